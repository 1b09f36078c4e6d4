#pragma once
// Where the app's page in the app store is: the store's https address and the app's package
// identifier, kept as content (ContentPaths::StoreSettings).
#include <optional>
#include <string>

#include "platform/core/component.h"

class StoreSettings : public engine::Component {
 public:
  // The shipped settings, or nullptr (with a log line) when the content has none.
  static const StoreSettings* Shipped();

  // The app's details page: the store's details path with the package as `id`. Nothing, with
  // `error` naming the field and the value, when the store is not a bare https address
  // ("https://host" or "https://host:port") or the package is not a dotted identifier.
  std::optional<std::string> DetailsAddress(std::string& error) const;

  std::string storeAddress;
  std::string packageId;
};
