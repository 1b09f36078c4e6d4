// A player's way through the shipped levels: the coins of each level, the coin reward of the
// double-reward levels and the parking-lot reward of a full gauge, all taken with the videos, then
// the shop, page 1 bought out draw by draw, and a skin chosen that the level's cars then wear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shipped_levels.h"
#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/car.h"
#include "gameplay/car_skin.h"
#include "gameplay/goal.h"
#include "gameplay/level.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "screens/screens_test.h"
#include "screens/succ_screen.h"
#include "shop/car_skin_item_ui.h"
#include "shop/shop_screen.h"
#include "skins/skin_manager.h"

namespace {

using engine::Json;

class ShopScenarioTest : public gametest::ScreensTest {
 protected:
  int Coins() { return GGame::Game::User().Coins.Value(); }
  bool SceneOpen(const char* name) { return engine::Engine::Current().scenes().GetSceneByName(name) != nullptr; }

  // Plays the current level's reference solution and goes on to the next level through whatever
  // follows the pass, taking every reward; what was taken is counted.
  void PlayLevel() {
    const int level = game().CurrentLevel();
    SCOPED_TRACE(level);
    const Json file = leveltest::ReadJsonFile(leveltest::LevelFile(bundle[static_cast<size_t>(level - 1)]));
    ASSERT_TRUE(file.is_object());
    for (const Json& drag : file["solution"]) {
      std::vector<engine::Vector2> points;
      for (size_t i = 1; i < drag["path"].size(); ++i) points.push_back({drag["path"][i][0], drag["path"][i][1]});
      DragFrom(drag["id"], points);
    }
    ASSERT_TRUE(RunUntilState(GameState::Result, 30)) << "the solution did not pass the level";
    Seconds(1.1);
    if (SceneOpen("CoinReward")) {
      ++coinRewards;
      const int before = Coins();
      Click("BtnGet");
      Seconds(2.5);
      EXPECT_GE(Coins() - before, 5) << "the coin reward pays";
    } else {
      ASSERT_TRUE(SuccScreen::Instance);
      Seconds(0.6);  // the gauge
      if (ButtonShown("BtnNextLevel")) {
        Click("BtnNextLevel");
      } else {
        Seconds(0.5);
        ASSERT_TRUE(SceneOpen("Parking")) << "a full gauge opens the parking-lot reward";
        const int look = GGame::Game::SkinManager().CurrentParking.Value() + 1;
        Click("BtnGet");
        Seconds(1.5);
        EXPECT_EQ(GGame::Game::SkinManager().CurrentParking.Value(), look);
        parkingLooks.push_back(look);
      }
    }
    for (int i = 0; i < 300 && !(game().CurrentLevel() == level + 1 && game().IsStageReady()); ++i) Frames(1);
    ASSERT_EQ(game().CurrentLevel(), level + 1) << "the next level did not come";
    Seconds(0.7);  // the camera slide
  }

  std::vector<std::string> bundle = leveltest::BundleLevelNames();
  int coinRewards = 0;
  std::vector<int> parkingLooks;
};

TEST_F(ShopScenarioTest, CoinsOfTheLevelsBuyPageOneAndTheCarsWearTheChosenSkin) {
  StartShipped();
  ASSERT_GE(bundle.size(), 20u);
  const int pageOne = 52;  // docs/content.md: 5, 5, 6, 6, 7, 7, 8, 8 for the eight locked skins
  for (int n = 0; n < 40 && Coins() < pageOne && !HasFatalFailure(); ++n) PlayLevel();
  ASSERT_GE(Coins(), pageOne) << "the levels did not pay for page 1";
  const int levelsPlayed = game().CurrentLevel() - 1;
  EXPECT_LE(levelsPlayed, 20) << "page 1 comes within the first twenty levels";
  EXPECT_GE(coinRewards, 2);
  ASSERT_FALSE(parkingLooks.empty()) << "the gauge filled on the way";
  EXPECT_EQ(parkingLooks.front(), 1);
  for (const auto& goal : game().Level->Goals)
    EXPECT_EQ(goal->_mark->sprite->path().rfind("Parking/img_parking_" + std::to_string(parkingLooks.back()) + "_", 0), 0u)
        << "the goals wear the look won";

  Click("SkinButton");
  Frames(2);
  ASSERT_TRUE(ShopScreen::Instance && ShopScreen::Instance->IsBuilt());
  ShopScreen& shop = *ShopScreen::Instance;
  for (int draw = 0; draw < 8; ++draw) {
    SCOPED_TRACE(draw);
    const int before = Coins();
    EXPECT_EQ(Snapshot()["shop"]["price"], shop.Page1Costs[static_cast<size_t>(draw)]);
    Click("BtnBuy1");
    for (int i = 0; i < 600 && shop.TouchMask->activeSelf(); ++i) Frames(1);
    EXPECT_EQ(Coins(), before - shop.Page1Costs[static_cast<size_t>(draw)]);
  }
  for (const CarSkinItemUI* cell : shop.PageCells(0)) EXPECT_TRUE(cell->IsOwned());
  EXPECT_FALSE(ButtonShown("BtnBuy1"));

  Click("Item4");
  Seconds(0.5);
  EXPECT_EQ(GGame::Game::SkinManager().CurrentSkinId.Value(), 4);
  Click("BtnClose");
  Frames(2);
  for (const auto& car : game().Level->Cars) EXPECT_EQ(car->_defaultCarSkin->_id, 4) << "the level's cars wear it";
}

}  // namespace
