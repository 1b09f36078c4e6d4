#pragma once
// Opening a web address on the device (the desktop's browser). Only https addresses are handed
// on; the device's way to open them is set by the front end, and with none nothing opens.
#include <functional>
#include <string>

#include "platform/core/engine.h"

namespace engine {

class AddressOpener : public EngineModule {
 public:
  // Opens the address; false when the device could not.
  using Handler = std::function<bool(const std::string& address)>;

  explicit AddressOpener(Engine&) {}
  static AddressOpener& Current();

  void SetHandler(Handler handler) { handler_ = std::move(handler); }
  // False, with a log line, when the address is refused or cannot be opened here.
  bool Open(const std::string& address);
  // An https address with a host and no blanks or control characters.
  static bool IsHttpsAddress(const std::string& address);

 private:
  Handler handler_;
};

}  // namespace engine
