/*
 * Finds the store settings in the content and turns their two fields into the address of the
 * details page. Both fields are checked before they are joined, so malformed content yields an
 * error text instead of an address. Missing settings are logged here; a bad field is left for the
 * caller to report.
 */
#include "framework/store_settings.h"

#include <algorithm>
#include <cctype>

#include "framework/content_paths.h"
#include "platform/content/asset_store.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"

ENGINE_COMPONENT(StoreSettings, "StoreSettings") {
  t.Field("storeAddress", &StoreSettings::storeAddress);
  t.Field("packageId", &StoreSettings::packageId);
}

namespace {

constexpr const char* kDetailsPath = "/store/apps/details";

// The cast matters because isalnum is undefined for a negative char. The colon is let through for
// a port.
bool IsHostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':'; }

// "https://" and a host (with a port, maybe), and nothing after it but one slash.
bool IsStoreOrigin(const std::string& address) {
  const std::string scheme = "https://";
  if (address.compare(0, scheme.size(), scheme) != 0) return false;
  std::string host = address.substr(scheme.size());
  // Only one slash is dropped: "host/" becomes "host" and passes, while "host/path" and "host//"
  // still contain a slash, which is no host character, and are refused.
  if (!host.empty() && host.back() == '/') host.pop_back();
  return !host.empty() && host.front() != ':' && std::all_of(host.begin(), host.end(), IsHostChar);
}

// Parts of letters, digits and underscores, joined by dots.
bool IsPackageId(const std::string& id) {
  // Rules out empty parts: "a.b" passes, "a..b" and ".a" don't.
  if (id.empty() || id.front() == '.' || id.back() == '.' || id.find("..") != std::string::npos) return false;
  return std::all_of(id.begin(), id.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; });
}

}  // namespace

const StoreSettings* StoreSettings::Shipped() {
  engine::GameObject* root = engine::AssetStore::Current().LoadTemplate(ContentPaths::StoreSettings);
  const StoreSettings* settings = root ? root->GetComponent<StoreSettings>() : nullptr;
  if (!settings) engine::Debug::LogError(std::string(ContentPaths::StoreSettings) + ": no store settings");
  return settings;
}

std::optional<std::string> StoreSettings::DetailsAddress(std::string& error) const {
  const std::string where = std::string(ContentPaths::StoreSettings) + ": ";
  if (!IsStoreOrigin(storeAddress)) {
    error = where + "storeAddress \"" + storeAddress + "\" is not an https address of a store (https://host)";
    return std::nullopt;
  }
  if (!IsPackageId(packageId)) {
    error = where + "packageId \"" + packageId + "\" is not a package identifier (parts of letters, digits and _ joined by dots)";
    return std::nullopt;
  }
  std::string origin = storeAddress;
  // The path begins with a slash, so one kept here would be doubled. The id needs no escaping,
  // since its permitted characters can stand in a query as they are.
  if (origin.back() == '/') origin.pop_back();
  return origin + kDetailsPath + "?id=" + packageId;
}
