/*
 * Checks a web address and passes it to the handler the front end set. Open logs and returns false
 * at the first step that fails: the address check, a missing handler, or the handler's own result.
 */
#include "platform/device/address_opener.h"

#include <algorithm>

#include "platform/core/log.h"

namespace engine {
namespace {
constexpr std::string_view kHttps = "https://";
}  // namespace

AddressOpener& AddressOpener::Current() { return Engine::Current().GetModule<AddressOpener>(); }

bool AddressOpener::IsHttpsAddress(const std::string& address) {
  if (address.compare(0, kHttps.size(), kHttps) != 0) return false;
  const std::string_view rest = std::string_view(address).substr(kHttps.size());
  if (rest.empty() || rest.front() == '/') return false;
  // Without the unsigned cast, bytes above 0x7f would be negative where char is signed and count
  // as blanks.
  return std::none_of(rest.begin(), rest.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

bool AddressOpener::Open(const std::string& address) {
  if (!IsHttpsAddress(address)) {
    Debug::LogError("refused to open \"" + address + "\": only https addresses are opened");
    return false;
  }
  if (!handler_) {
    Debug::LogWarning("nothing opens addresses on this device: " + address);
    return false;
  }
  if (handler_(address)) return true;
  Debug::LogWarning("the device could not open " + address);
  return false;
}

}  // namespace engine
