// The app store page the "Rate" event opens: built from the settings, refused when they are not a
// bare https store and a package identifier.
#include "framework/store_settings.h"

#include <gtest/gtest.h>

#include "support/game_test.h"

namespace {

class StoreSettingsTest : public gametest::GameTest {};

TEST_F(StoreSettingsTest, TheDetailsPageIsTheStoresDetailsPathWithThePackageAsId) {
  // One component serves all the cases: its two fields are overwritten before each call, so an
  // address must come from the current values and not from an earlier result.
  StoreSettings& s = *engine::GameObject::Create("Store")->AddComponent<StoreSettings>();
  struct Case {
    const char* store;
    const char* package;
    const char* address;  // nullptr: refused
    // A piece of text the refusal must contain. Accepted cases leave it empty because they do not
    // look at the error.
    const char* errorNames = "";
  };
  // A trailing slash is absorbed and a port is kept, but a path, a user part or a query in the
  // store address is refused. The package is held to dotted names: "app&next=..." would add a
  // second parameter to the query, and "a..b" has an empty part between its dots.
  const Case cases[] = {
      {"https://store.example", "org.vandrel.parking", "https://store.example/store/apps/details?id=org.vandrel.parking"},
      {"https://store.example/", "a_1.b", "https://store.example/store/apps/details?id=a_1.b"},
      {"https://store.example:8443", "app", "https://store.example:8443/store/apps/details?id=app"},
      {"http://store.example", "app", nullptr, "storeAddress \"http://store.example\""},
      {"https://store.example/other/path", "app", nullptr, "storeAddress"},
      {"https://user@elsewhere.example", "app", nullptr, "storeAddress"},
      {"https://store.example?x=1", "app", nullptr, "storeAddress"},
      {"", "app", nullptr, "storeAddress \"\""},
      {"https://store.example", "app&next=https://elsewhere.example", nullptr, "packageId"},
      {"https://store.example", "a..b", nullptr, "packageId \"a..b\""},
      {"https://store.example", ".a", nullptr, "packageId"},
      {"https://store.example", "", nullptr, "packageId \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.store) + " " + c.package);
    s.storeAddress = c.store;
    s.packageId = c.package;
    std::string error;
    const std::optional<std::string> address = s.DetailsAddress(error);
    if (c.address) {
      // An empty optional compares unequal to the text, so a refusal fails here too.
      EXPECT_EQ(address, c.address);
    } else {
      EXPECT_FALSE(address);
      EXPECT_NE(error.find("Settings/Store: "), std::string::npos) << error;
      EXPECT_NE(error.find(c.errorNames), std::string::npos) << error;
    }
  }
}

TEST_F(StoreSettingsTest, TheShippedSettingsNameAnHttpsStore) {
  // The shipped settings are looked up under the content root, so it has to be set first.
  engine::AssetStore::Current().SetRoot(gametest::ShippedContent());
  const StoreSettings* shipped = StoreSettings::Shipped();
  ASSERT_TRUE(shipped);
  std::string error;
  EXPECT_TRUE(shipped->DetailsAddress(error)) << error;
}

}  // namespace
