// The settings asset: the shipped one loads, and the four documents a new asset has are the texts
// content authors keep (CR LF, two-space indentation) and read as the order and ruler tables.
#include <gmock/gmock.h>

#include "platform/content/asset_store.h"
#include "platform/content/json.h"
#include "remote/third_part_asset.h"
#include "support/game_test.h"

namespace {

// Holds the settings asset in the shipped content against a newly built ThirdPartAsset, whose
// member defaults are the reference. The first test loads the asset from the store, the second
// checks the layout and keys of the default texts, and the third follows Settings() from having no
// instance to having one.
class ThirdPartAssetTest : public gametest::GameTest {
 protected:
  // The shipped content has to be in place for the asset store to find the template.
  ThirdPartAssetTest() : GameTest(gametest::ShippedContent()) {}
};

TEST_F(ThirdPartAssetTest, TheShippedAssetLoadsWithTheDocumentsANewAssetHas) {
  engine::GameObject* root = engine::AssetStore::Current().LoadTemplate(ThirdPartAsset::kAssetPath);
  ASSERT_TRUE(root);
  const ThirdPartAsset* asset = root->GetComponent<ThirdPartAsset>();
  ASSERT_TRUE(asset);
  const ThirdPartAsset fresh;
  EXPECT_EQ(asset->local_banner_order_str, fresh.local_banner_order_str);
  EXPECT_EQ(asset->local_interstitial_ruler_str, fresh.local_interstitial_ruler_str);
  EXPECT_TRUE(asset->EnableRemoteConfig);
  EXPECT_EQ(asset->default_config, "a1,a2,f1,f2,u");
}

TEST_F(ThirdPartAssetTest, TheDocumentsAreCrLfTextsOfCountryTables) {
  const ThirdPartAsset fresh;
  const std::pair<const std::string*, std::vector<std::string>> documents[] = {
      {&fresh.local_banner_order_str, {"default", "tr", "br", "us", "local"}},
      {&fresh.local_interstitial_order_str, {"default", "tr", "br", "cn", "local"}},
      {&fresh.local_rewarded_video_order_str, {"default", "tr", "br", "cn", "local"}},
      {&fresh.local_interstitial_ruler_str, {"3|15", "local"}},
  };
  for (const auto& [text, keys] : documents) {
    SCOPED_TRACE(*text);
    size_t lines = 0;
    for (size_t at = text->find('\n'); at != std::string::npos; at = text->find('\n', at + 1)) {
      ++lines;
      // Stops before the lookup of the previous character would run off the front of the text.
      ASSERT_GT(at, 0u);
      EXPECT_EQ((*text)[at - 1], '\r') << "every line break is CR LF";
      // The closing brace is not indented, so its line is left out.
      if (at + 1 < text->size() && (*text)[at + 1] != '}') {
        // Three characters are compared: two spaces and the key's opening quote, which also rules
        // out deeper indentation.
        EXPECT_EQ(text->substr(at + 1, 3), "  \"") << "two spaces";
      }
    }
    // One break follows the opening brace and one each member, and the closing brace has none:
    // five keys make six.
    EXPECT_EQ(lines, keys.size() + 1);
    EXPECT_NE(text->back(), '\n');
    const std::optional<engine::Json> doc = engine::ParseJson(*text);
    ASSERT_TRUE(doc && doc->is_object());
    std::vector<std::string> found;
    for (const auto& [key, value] : doc->items()) found.push_back(key);
    // The comparison is ordered, so keys must come in the order written.
    EXPECT_EQ(found, keys);
  }
  // The values line up after the keys.
  EXPECT_NE(fresh.local_banner_order_str.find("\r\n  \"us\":      \"a2,a1,f1,f2,u\",\r\n"), std::string::npos);
}

TEST_F(ThirdPartAssetTest, WithoutAnInstanceReadersSeeTheValuesOfANewAsset) {
  EXPECT_FALSE(ThirdPartAsset::Instance);
  EXPECT_FALSE(ThirdPartAsset::Settings().ShowDetailAdLog);
  EXPECT_EQ(ThirdPartAsset::Settings().default_interstitial_start_interval, 15);
  ThirdPartAsset* asset = engine::GameObject::Create("Settings")->AddComponent<ThirdPartAsset>();
  // A value other than the default 15 shows that Settings() now reads the instance.
  asset->default_interstitial_start_interval = 40;
  ThirdPartAsset::Instance = asset;
  EXPECT_EQ(ThirdPartAsset::Settings().default_interstitial_start_interval, 40);
  EXPECT_FLOAT_EQ(asset->BannerAreaHeight(), 70);
}

}  // namespace
