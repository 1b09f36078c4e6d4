/*
 * Plays the shipped game through its screens to check the shop: which page opens, what a draw
 * costs, how the lottery runs, and what choosing a skin changes. Each test begins with OpenShop,
 * because the other helpers reach through the live ShopScreen instance and the skin manager.
 * Clicks and key steps go in through the runner, frames are then stepped by hand, and results are
 * read from the snapshot, the live objects, the sound records or the sent events. The touch mask
 * is the common signal: while it is active a slide or a draw is still running.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/content_paths.h"
#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/car.h"
#include "gameplay/car_skin.h"
#include "gameplay/color_mark.h"
#include "gameplay/level.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "screens/screens_test.h"
#include "shop/car_skin_item_ui.h"
#include "shop/shop_screen.h"
#include "skins/skin_manager.h"

namespace {

using engine::Json;

class ShopTest : public gametest::ScreensTest {
 protected:
  // Starts on level 3 (the first with the skin button) and opens the shop from the HUD.
  void OpenShop(std::vector<std::pair<std::string, int>> prefs = {}, const std::vector<int>& owned = {}) {
    prefs.push_back({"LevelNum", 3});
    StartShipped(prefs);
    // Unlocked after the start but before the shop opens, so the cells are built with these skins
    // already owned. Unlocking does not change the worn skin.
    for (int id : owned) skins().UnlockSkin(id);
    Click("SkinButton");
    Frames(2);
    ASSERT_TRUE(ShopScreen::Instance && shop().IsBuilt()) << "the shop did not open";
  }
  ShopScreen& shop() { return *ShopScreen::Instance; }
  SkinManager& skins() { return GGame::Game::SkinManager(); }
  int Coins() { return GGame::Game::User().Coins.Value(); }
  Json Shop() { return Snapshot()["shop"]; }
  // The body the shop's stand shows (the old one goes at the end of the frame it is replaced in).
  int StandSkinId() {
    // Searches from the newest child back and skips a body waiting to be destroyed, so in the
    // frame of a swap the new car is reported, not the old one. With no live body the result is 0.
    engine::Transform& stand = *shop().CarRoot;
    for (int i = stand.childCount() - 1; i >= 0; --i) {
      const engine::GameObject& body = stand.GetChild(i)->gameObject();
      if (!body.IsDestroyPending())
        if (const auto* skin = body.GetComponent<Vandrel::CarSkin>()) return skin->_id;
    }
    return 0;
  }
  // The cell of page 1 or 2 that shows this skin.
  CarSkinItemUI* CellOf(int skinId) {
    for (int page = 0; page < ShopScreen::kPageCount; ++page)
      for (CarSkinItemUI* cell : shop().PageCells(page))
        if (cell->Data->SkinId == skinId) return cell;
    // Tests use the result without checking it, so they must ask for a skin that one of the two
    // pages shows.
    return nullptr;
  }
  // Buys a draw on the visible page and runs until it is over; the skin it unlocked.
  int Draw() {
    // A copy, because the draw adds to the live list; the size before and after tells whether
    // exactly one skin was won.
    const std::vector<int> before = skins().UnlockedSkin.Value();
    Click(shop().CurrentPage() == 0 ? "BtnBuy1" : "BtnBuy2");
    // The bound of 600 frames, ten seconds at 60 frames a second, turns a draw that hangs into a
    // failed check instead of an endless test.
    for (int i = 0; i < 600 && shop().TouchMask->activeSelf(); ++i) Frames(1);
    EXPECT_FALSE(shop().TouchMask->activeSelf()) << "the draw did not end";
    const std::vector<int>& after = skins().UnlockedSkin.Value();
    EXPECT_EQ(after.size(), before.size() + 1);
    // A new unlock goes to the end of the list, so the last entry is the skin just won. 0 stands
    // for a draw that unlocked nothing.
    return after.size() > before.size() ? after.back() : 0;
  }
};

TEST_F(ShopTest, OpensOnThePageOfTheCurrentSkinWithoutASlide) {
  struct Case {
    int currentSkin, page;
    bool lastArrow, nextArrow;
  };
  // Each case starts the game anew, so the sound count below belongs to that opening alone.
  for (const Case c : {Case{1, 0, false, true}, Case{12, 1, true, false}}) {
    SCOPED_TRACE(c.currentSkin);
    OpenShop({{"CurrentSkinId", c.currentSkin}});
    const Json s = Shop();
    EXPECT_EQ(s["page"], c.page);
    // The root shifts left by one margin for each page: 0 for page 0, -PageMargin for page 1.
    EXPECT_FLOAT_EQ(shop().PageRoot->anchoredPosition().x, -c.page * shop().PageMargin);
    EXPECT_EQ(ButtonShown("BtnLastPage"), c.lastArrow);
    EXPECT_EQ(ButtonShown("BtnNextPage"), c.nextArrow);
    EXPECT_EQ(SoundCount("page_slide"), 0);
    ASSERT_EQ(s["cells"].size(), 9u);
    // Nine skins to a page: page 0 begins with skin 1, page 1 with 1 * 9 + 1 = 10, which puts skin
    // 12 on page 1.
    EXPECT_EQ(s["cells"][0]["skinId"], c.page * 9 + 1) << "the page lays out its nine rows in catalogue order";
    int selected = 0;
    for (const Json& cell : s["cells"]) selected += cell["selected"].get<bool>() ? 1 : 0;
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(StandSkinId(), c.currentSkin) << "the stand shows the current skin's car";
    EXPECT_FALSE(game().MainRoot->gameObject().activeSelf()) << "the lot is hidden under the shop";
  }
}

// The stand's car is a body no car wears: its roof mark takes the colour of its paint instead of
// being reported as a mark out of place, at the opening and after a change of car.
TEST_F(ShopTest, TheStandsCarIsMarkedInItsPaintAndNothingIsReported) {
  // Taken before the shop opens, so that messages logged during the opening are searched too.
  const uint64_t since = engine::Debug::LastSequence();
  OpenShop({{"ColorMarks", 1}}, {4});
  const auto standMark = [this]() -> const Vandrel::Game::ColorMark* {
    engine::Transform& stand = *shop().CarRoot;
    for (int i = stand.childCount() - 1; i >= 0; --i)
      if (!stand.GetChild(i)->gameObject().IsDestroyPending())
        return stand.GetChild(i)->gameObject().GetComponentInChildren<Vandrel::Game::ColorMark>(true);
    return nullptr;
  };
  for (const int skin : {1, 4}) {
    SCOPED_TRACE(skin);
    // Skin 1 is on the stand from the opening; only skin 4 has to be chosen, and the wait lets the
    // camera move and the swap finish.
    if (skin != 1) {
      shop().OnClickItem(CellOf(skin));
      Seconds(0.6);
      ASSERT_EQ(StandSkinId(), skin);
    }
    const Vandrel::Game::ColorMark* mark = standMark();
    ASSERT_TRUE(mark && mark->_renderer && mark->_renderer->sprite);
    EXPECT_EQ(mark->_renderer->sprite->path(), ContentPaths::ColorMark(0)) << "the bodies are painted red as authored";
    EXPECT_TRUE(mark->_renderer->enabled()) << "shown while the setting is on";
  }
  for (const engine::LogEntry& e : engine::Debug::Since(since))
    EXPECT_EQ(e.text.find("colour mark"), std::string::npos) << e.text;
}

TEST_F(ShopTest, TheSlideMovesOnePageAndBlocksInputWhileItRuns) {
  OpenShop({{"Coins", 100}});
  Click("BtnNextPage");
  EXPECT_EQ(shop().CurrentPage(), 1) << "the page changes at once";
  EXPECT_EQ(SoundCount("page_slide"), 1);
  std::string error;
  // Asks the runner directly, because here a refused click is the expected result.
  EXPECT_FALSE(runner->Click("BtnClose", error)) << "the touch mask covers the shop while it slides";
  // Fifteen frames, enough for the slide to end and the mask to go.
  Seconds(0.25);
  EXPECT_FLOAT_EQ(shop().PageRoot->anchoredPosition().x, -shop().PageMargin);
  EXPECT_FALSE(shop().TouchMask->activeSelf());
  EXPECT_TRUE(ButtonShown("BtnLastPage"));
  EXPECT_FALSE(ButtonShown("BtnNextPage"));
  EXPECT_TRUE(ButtonShown("BtnBuy2"));
  EXPECT_FALSE(ButtonShown("BtnBuy1"));
  // Each page has its own price array and draw counter; nothing was drawn on page 2, so its first
  // entry applies.
  EXPECT_EQ(Shop()["price"], shop().Page2Costs[0]);
  EXPECT_EQ(Shop()["cells"][0]["skinId"], 10);
  Click("BtnLastPage");
  Seconds(0.25);
  EXPECT_EQ(Shop()["page"], 0);
  EXPECT_FLOAT_EQ(shop().PageRoot->anchoredPosition().x, 0);
}

// Entry n of the price array is the price after n draws on that page; from the ninth on, entry 8.
TEST_F(ShopTest, ThePriceFollowsThePagesDrawCounterUpToItsNinthEntry) {
  struct Case {
    int bought, entry;
  };
  for (const Case c : {Case{0, 0}, Case{3, 3}, Case{8, 8}, Case{9, 8}, Case{40, 8}}) {
    SCOPED_TRACE(c.bought);
    // Only the counter is preset, without any unlocks, so even at 40 draws the page still has
    // locked skins and the draw can go through.
    OpenShop({{"Coins", 1000}, {"Page1BuyCount", c.bought}});
    EXPECT_EQ(Shop()["price"], shop().Page1Costs[c.entry]);
    EXPECT_EQ(TextOf("BtnBuy1Label"), std::to_string(shop().Page1Costs[c.entry]));
    const int price = shop().Page1Costs[c.entry];
    Draw();
    EXPECT_EQ(Coins(), 1000 - price);
    EXPECT_EQ(GGame::Game::User().Coins.Value(), 1000 - price);
    // The counter itself is not capped: 40 becomes 41 while the price stays at entry 8.
    EXPECT_EQ(shop().Page1BuyCount.Value(), c.bought + 1);
  }
}

TEST_F(ShopTest, BuyingDrawsUntilThePageIsCompleteThenTheButtonGoes) {
  OpenShop({{"Coins", 1000}});
  const std::vector<int>& costs = shop().Page1Costs;
  int coins = 1000;
  std::set<int> won;
  // Page 1 has nine cells and skin 1 is owned from the start, which leaves eight draws.
  for (int n = 0; n < 8; ++n) {
    SCOPED_TRACE(n);
    const Json before = Shop();
    EXPECT_EQ(before["price"], costs[n]);
    EXPECT_TRUE(before["buyInteractable"]);
    const int skin = Draw();
    coins -= costs[n];
    EXPECT_EQ(Coins(), coins);
    EXPECT_GE(skin, 2);
    EXPECT_LE(skin, 9) << "a page-1 draw unlocks a page-1 skin";
    EXPECT_TRUE(won.insert(skin).second) << "an owned skin is never drawn again";
    EXPECT_EQ(skins().CurrentSkinId.Value(), skin) << "the drawn skin is worn at once";
    EXPECT_TRUE(CellOf(skin)->IsOwned());
    // One matching event for each draw, carrying the won skin and the price paid for it.
    EXPECT_EQ(EventsSent({{"kind", "resource"}, {"itemId", "skin_" + std::to_string(skin)}, {"amount", costs[n]}}), 1);
  }
  EXPECT_FALSE(ButtonShown("BtnBuy1")) << "nothing is left to draw on page 1";
  EXPECT_FALSE(Shop()["buyInteractable"]);
  EXPECT_EQ(SoundCount("car_reward_get"), 8);
}

TEST_F(ShopTest, TooFewCoinsShowTheButtonButItCannotBePressed) {
  OpenShop({{"Coins", 4}});
  // Guards the test's own premise: if the first price fell to 4 or less, the button would rightly
  // work and the checks below would mean nothing.
  ASSERT_GT(shop().Page1Costs[0], 4);
  EXPECT_TRUE(ButtonShown("BtnBuy1"));
  EXPECT_FALSE(Shop()["buyInteractable"]);
  std::string error;
  EXPECT_FALSE(runner->Click("BtnBuy1", error));
  Frames(2);
  EXPECT_EQ(Coins(), 4);
  EXPECT_EQ(shop().Page1BuyCount.Value(), 0);
}

TEST_F(ShopTest, WithOneLockedSkinLeftTheDrawTakesAFifthOfASecond) {
  // With skin 1 owned from the start, these unlocks leave skin 8 as the only one to win.
  OpenShop({{"Coins", 100}}, {2, 3, 4, 5, 6, 7, 9});
  Click("BtnBuy1");
  EXPECT_TRUE(CellOf(8)->IsRandoming());
  // The two waits bracket the unlock: after 9 frames (0.15 s) the cell is still locked, after 15
  // frames (0.25 s) it is owned.
  Seconds(0.15);
  EXPECT_FALSE(CellOf(8)->IsOwned());
  Seconds(0.1);
  EXPECT_TRUE(CellOf(8)->IsOwned());
  EXPECT_EQ(skins().CurrentSkinId.Value(), 8);
  EXPECT_EQ(SoundCount("skin_unlock_select"), 0) << "no lottery for a single cell";
  Frames(2);
  EXPECT_FALSE(ButtonShown("BtnBuy1"));
  EXPECT_TRUE(CellOf(8)->IsRandoming()) << "its highlight stays until the shop is built again";
}

TEST_F(ShopTest, WithTwoLockedSkinsTheLotteryAlternatesAndEndsWhereItBegan) {
  // Leaves skins 8 and 9 locked, so each move of the lottery can only go to the other cell.
  OpenShop({{"Coins", 100}}, {2, 3, 4, 5, 6, 7});
  Click("BtnBuy1");
  std::vector<int> steps;  // the cell the lottery is on, each time it moves
  // Looks at the cells before each frame is stepped, starting right after the click, so the first
  // highlighted cell is recorded as well. Only a change of cell is noted; a step that stayed on
  // its cell would leave the list too short for the size check below.
  for (int i = 0; i < 900 && shop().TouchMask->activeSelf(); ++i) {
    for (CarSkinItemUI* cell : shop().PageCells(0))
      if (cell->IsRandoming() && (steps.empty() || steps.back() != cell->Data->SkinId)) steps.push_back(cell->Data->SkinId);
    Frames(1);
  }
  ASSERT_EQ(steps.size(), static_cast<size_t>(shop().RandomTurnCount + 1));
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_NE(steps[i], steps[i - 1]);
  EXPECT_EQ(SoundCount("skin_unlock_select"), shop().RandomTurnCount + 1);
  // Steps 1, 3, 5 and so on share one cell, so an odd number of steps ends where it began and the
  // second step's cell stays locked.
  EXPECT_TRUE(CellOf(steps.front())->IsOwned()) << "13 alternating steps end on the first step's cell";
  EXPECT_FALSE(CellOf(steps[1])->IsOwned());
  // A finished lottery clears its highlight, unlike the draw of a single remaining skin.
  for (CarSkinItemUI* cell : shop().PageCells(0)) EXPECT_FALSE(cell->IsRandoming());
}

TEST_F(ShopTest, TheLotterySlowsDownTowardItsEnd) {
  OpenShop({{"Coins", 100}});
  Click("BtnBuy1");
  std::vector<int> frames;  // frame of each step
  // No cell has skin 0, so the first highlighted cell counts as a step.
  int last = 0;
  for (int f = 0; f < 900 && shop().TouchMask->activeSelf(); ++f) {
    for (CarSkinItemUI* cell : shop().PageCells(0))
      if (cell->IsRandoming() && cell->Data->SkinId != last) {
        last = cell->Data->SkinId;
        frames.push_back(f);
      }
    Frames(1);
  }
  ASSERT_EQ(frames.size(), static_cast<size_t>(shop().RandomTurnCount + 1));
  // Lengths of the first and the last pause in frames; the size check above must come first, as
  // these indexes rely on it.
  const int first = frames[1] - frames[0], final = frames.back() - frames[frames.size() - 2];
  EXPECT_LT(first, final);
  // Divided by 60 to turn frames into seconds; the tolerance of 0.05 s is three frames.
  EXPECT_NEAR(final / 60.0, shop().RandomIntervalEnd, 0.05) << "the last pause is the longest";
}

TEST_F(ShopTest, ChoosingAnOwnedSkinMovesTheCameraAndDressesTheLevelsCars) {
  OpenShop({}, {5});
  const float rest = shop().Camera->position().x;
  // A locked cell and the current skin's cell do nothing.
  for (const char* name : {"Item2", "Item1"}) {
    Click(name);
    EXPECT_EQ(skins().CurrentSkinId.Value(), 1) << name;
    EXPECT_FALSE(shop().IsChangingCar()) << name;
  }
  EXPECT_EQ(SoundCount("car_select"), 0);
  Click("Item5");
  // The choice counts at the click: the skin id, the sound and the selected cell change at once,
  // while the stand's car follows later in the camera move.
  EXPECT_EQ(skins().CurrentSkinId.Value(), 5);
  EXPECT_EQ(SoundCount("car_select"), 1);
  EXPECT_TRUE(CellOf(5)->IsSelected());
  EXPECT_FALSE(CellOf(1)->IsSelected());
  EXPECT_TRUE(shop().IsChangingCar());
  Seconds(0.1);
  EXPECT_NE(shop().Camera->position().x, rest) << "the camera moves out";
  EXPECT_EQ(StandSkinId(), 1) << "the old car stays until the camera is out";
  Seconds(0.4);
  EXPECT_FALSE(shop().IsChangingCar());
  EXPECT_FLOAT_EQ(shop().Camera->position().x, shop().CamX2);
  EXPECT_EQ(StandSkinId(), 5);
  // The level's cars change while the lot is still hidden under the shop, so they are already
  // dressed when it closes.
  for (const auto& car : game().Level->Cars) EXPECT_EQ(car->_defaultCarSkin->_id, 5);

  Click("BtnClose");
  Frames(2);
  EXPECT_FALSE(ShopScreen::Instance);
  EXPECT_TRUE(game().MainRoot->gameObject().activeSelf());
  EXPECT_EQ(GGame::Game::User().LevelNum(), 3) << "closing the shop goes back to the same level";
}

TEST_F(ShopTest, EscapeLeavesTheShopButNotWhileADrawRuns) {
  OpenShop({{"Coins", 100}});
  Click("BtnBuy1");
  Steps(R"([{"key": "Escape"}])");
  EXPECT_TRUE(ShopScreen::Instance) << "the draw's touch mask covers the close button";
  EXPECT_EQ(Ui()["timeScale"], 1) << "and no pause overlay opens instead";
  // The same key closes the shop once the draw is over and the mask is gone.
  for (int i = 0; i < 600 && shop().TouchMask->activeSelf(); ++i) Frames(1);
  Steps(R"([{"key": "Escape"}])");
  Frames(2);
  EXPECT_FALSE(ShopScreen::Instance);
  EXPECT_TRUE(game().MainRoot->gameObject().activeSelf());
}

TEST_F(ShopTest, AChoiceDuringTheCameraMoveRestartsIt) {
  OpenShop({}, {5, 6});
  Click("Item5");
  // Six frames in, the first move is still under way when the second choice comes.
  Seconds(0.1);
  Click("Item6");
  Seconds(0.5);
  EXPECT_EQ(StandSkinId(), 6);
  EXPECT_FLOAT_EQ(shop().Camera->position().x, shop().CamX2);
  // Neither the opening car nor one for skin 5 may be left beside skin 6.
  EXPECT_EQ(shop().CarRoot->childCount(), 1) << "one car on the stand";
}

}  // namespace
