/*
 * Starts lots from JSON text and checks the objects the level makes of them: lists of active
 * entities, colours, skins, pole groups, coins and moving parts. The tests reach the level through
 * game().Level, change shared state such as the current skin or the coin balance, and read the
 * effect back from the scene's objects. The level's lists run from the last child to the first, so
 * Goals[0] or Coins[0] is the last one written in the JSON.
 */
#include <gtest/gtest.h>

#include "framework/game.h"
#include "gameplay/car.h"
#include "gameplay/car_skin.h"
#include "gameplay/game_play.h"
#include "gameplay/goal.h"
#include "gameplay/item.h"
#include "gameplay/item_motion.h"
#include "gameplay/level.h"
#include "gameplay/manager.h"
#include "gameplay/pole.h"
#include "framework/user.h"
#include "platform/render/line_renderer.h"
#include "gameplay/start_line.h"
#include "gameplay/vehicle.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "skins/skin_manager.h"
#include "support/scenario_test.h"

using Vandrel::Game::Level;

namespace {

class LevelModelTest : public gametest::ScenarioTest {
 protected:
  // Turns a list of components into the names of their objects, so that one comparison checks
  // membership and order together and a failure prints readable ids.
  static std::vector<std::string> Names(const auto& list) {
    std::vector<std::string> out;
    for (const auto& e : list) out.push_back(e->gameObject().name());
    return out;
  }
};

// Of the four cars one is inactive, so the level should list 3 cars and, with the bulldozer, 4
// vehicles. The expected orders in the tests follow the order of the entries here; moving an entry
// changes them.
constexpr const char* kMixedLevel = R"({"format": "level/1", "ground": [{"center": [0, 0], "size": [12, 20]}],
  "cars": [{"id": "a", "color": "Red", "pos": [-4, -6]}, {"id": "b", "color": "Blue", "pos": [0, -6]},
           {"id": "c", "color": "Green", "pos": [4, -6]}, {"id": "off", "color": "Yellow", "pos": [0, -9]}],
  "bulldozers": [{"id": "dozer", "pos": [4, 0], "heading": 90}],
  "goals": [{"id": "gA", "color": "Red", "pos": [-4, 6]}, {"id": "gB", "color": "Blue", "pos": [0, 6]}],
  "coins": [{"id": "coin1", "pos": [1, 1]}, {"id": "coin2", "pos": [-1, 1]}],
  "keys": [{"id": "key", "pos": [2, 2]}],
  "inactive": ["off"]})";

TEST_F(LevelModelTest, InitFindsTheActiveEntitiesInSearchOrder) {
  StartLevel(kMixedLevel);
  const Level& level = *game().Level;
  // The last child is visited first: the builder lists cars, bulldozers, goals, coins, keys.
  EXPECT_EQ(Names(level.Vehicles), (std::vector<std::string>{"dozer", "c", "b", "a"}));
  EXPECT_EQ(Names(level.Cars), (std::vector<std::string>{"c", "b", "a"})) << "the inactive car is left out";
  EXPECT_EQ(level.StartLines.size(), 4u);
  // Markers run in step with Vehicles, so index 0 is the bulldozer's in both lists.
  EXPECT_EQ(level.StartLines[0]->Vehicle.Get(), level.Vehicles[0].Get());
  EXPECT_EQ(Names(level.Coins), (std::vector<std::string>{"coin2", "coin1"}));
  EXPECT_EQ(Names(level.Goals), (std::vector<std::string>{"gB", "gA"}));
  // The key is switched off, the inactive car has no marker and no route line.
  engine::Transform* key = level.transform().Find("key");
  ASSERT_NE(key, nullptr);
  EXPECT_FALSE(key->gameObject().activeSelf());
  EXPECT_FALSE(level.transform().Find("off")->gameObject().GetComponent<Vandrel::Game::Vehicle>()->RouteLinePath);
  EXPECT_EQ(level.GetEatCoins(), 0);
}

TEST_F(LevelModelTest, MarkersAndRouteLinesTakeTheVehiclesColours) {
  StartLevel(kMixedLevel);
  const Level& level = *game().Level;
  const auto& colors = game().Manager->Colors;
  for (const auto& s : level.StartLines) {
    const Vandrel::Game::Vehicle& v = *s->Vehicle;
    // A vehicle without a car part is a bulldozer and takes the manager's one bulldozer colour;
    // for a car, the body colour is the index into Colors.
    const engine::Color expected = v.car ? colors[static_cast<size_t>(v.car->_bodyColor)] : game().Manager->BulldozerColor;
    SCOPED_TRACE(v.gameObject().name());
    EXPECT_EQ(v.Color, expected);
    const engine::Color sprite = s->_startPointSprite->color;
    // Both colours are rebuilt from r, g and b to leave alpha out, so a translucent marker or line
    // still matches.
    EXPECT_EQ(engine::Color(sprite.r, sprite.g, sprite.b), engine::Color(expected.r, expected.g, expected.b));
    // 2.5 units ahead of the vehicle along its forward axis.
    const engine::Vector3 ahead = v.transform().position() + v.transform().forward() * 2.5f;
    EXPECT_LT(engine::Vector3::Distance(s->transform().position(), ahead), 1e-4f);
    EXPECT_TRUE(v.RouteLinePath->hasOwnMaterial()) << "each route line has its own material";
    const engine::Color line = v.RouteLinePath->sharedMaterial->color;
    EXPECT_EQ(engine::Color(line.r, line.g, line.b), engine::Color(expected.r, expected.g, expected.b));
  }
}

TEST_F(LevelModelTest, CarsWearTheCurrentSkinAndGoalsTheParkingLook) {
  StartLevel(kMixedLevel);
  Vandrel::Game::Car& b = car("b");
  ASSERT_TRUE(b._defaultCarSkin);
  EXPECT_EQ(b._defaultCarSkin->_id, 1);
  // Kept for its address, which is compared below to show that the skin change made a new object.
  // It is not read through after the change.
  const engine::GameObject* original = &b._defaultCarSkin->gameObject();
  SkinManager& skins = GGame::Game::SkinManager();
  skins.CurrentSkinId.SetValue(5);
  // The new skin is checked after a frame has run, whereas the goal's mark further down is checked
  // straight after its value is set.
  Frames(1);
  ASSERT_TRUE(b._defaultCarSkin);
  EXPECT_EQ(b._defaultCarSkin->_id, 5);
  EXPECT_EQ(b._defaultCarSkin->gameObject().name(), "car_05") << "the clone takes the template's name";
  EXPECT_NE(&b._defaultCarSkin->gameObject(), original);
  auto* body = dynamic_cast<Vandrel::CarSkinMaterial*>(b._defaultCarSkin.Get());
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->_renderer->sharedMaterial, body->_materials[1]) << "the blue car takes the blue body material";
  EXPECT_EQ(b.transform().Find("car_05")->parent(), &b.transform());

  skins.CurrentParking.SetValue(2);
  const Vandrel::Game::Goal& gB = *game().Level->Goals[0];
  ASSERT_TRUE(gB._mark->sprite);
  EXPECT_EQ(gB._mark->sprite->path(), "Parking/img_parking_2_1");
  skins.CurrentParking.SetValue(42);  // a look with no picture leaves the mark empty
  EXPECT_FALSE(gB._mark->sprite);
}

// Each pole group has a colour of its own on its pads and caps, by rank of group number, so that a
// lone pole elsewhere shows which gate it raises; the number itself (7 or 12) does not pick it.
TEST_F(LevelModelTest, PoleGroupsWearAColourEachByRankOfGroupNumber) {
  // In rising order the groups are 3, 7 and 12, so they take colours 0, 1 and 2. Group 7 comes
  // first in the list yet expects colour 1, which shows that the order of the entries does not
  // decide either.
  StartLevel(R"({"format": "level/1", "ground": [{"center": [0, 0], "size": [12, 20]}],
    "poles": [{"id": "p7", "group": 7, "pos": [-2, 0]}, {"id": "p3", "group": 3, "pos": [0, 0]},
              {"id": "q7", "group": 7, "pos": [2, 0]}, {"id": "p12", "group": 12, "pos": [4, 0]}]})");
  const std::vector<engine::Color>& colors = game().Manager->PoleGroupColors;
  ASSERT_GE(colors.size(), 3u);
  const auto pad = [&](const char* id) {
    const auto* pole = game().Level->transform().Find(id)->gameObject().GetComponent<Vandrel::Game::Pole>();
    EXPECT_TRUE(pole && pole->_pad && pole->_cap) << id;
    // The pad may have an alpha of its own, so it is raised to 1 before it is compared with the
    // cap or the colour table.
    EXPECT_EQ(pole->_cap->sharedMaterial->color, pole->_pad->color.WithAlpha(1)) << id << ": the cap matches the pad";
    return pole->_pad->color;
  };
  EXPECT_EQ(pad("p3").WithAlpha(1), colors[0]);
  EXPECT_EQ(pad("p7").WithAlpha(1), colors[1]);
  EXPECT_EQ(pad("q7"), pad("p7"));
  EXPECT_EQ(pad("p12").WithAlpha(1), colors[2]);
}

TEST_F(LevelModelTest, CoinsAreCreditedOnceAndTakenBackOnRestore) {
  StartLevel(kMixedLevel);
  Vandrel::Game::Item& coin = *game().Level->Coins[0];
  IntAttrValue& coins = GGame::Game::User().Coins;
  // Collecting the same coin twice must add 1, not 2, to both the user's balance and the level's
  // count.
  coin.GetCoin();
  coin.GetCoin();
  EXPECT_EQ(coins.Value(), 1);
  EXPECT_EQ(game().Level->GetEatCoins(), 1);
  game().Level->Restore();
  EXPECT_EQ(coins.Value(), 0);
  EXPECT_EQ(game().Level->GetEatCoins(), 0);
  // The first restore already brought the level's count to 0, so this one must not push the
  // balance down to -1.
  game().Level->Restore();
  EXPECT_EQ(coins.Value(), 0) << "nothing to give back twice";
}

TEST_F(LevelModelTest, ALevelWithoutVehiclesLoadsAndTakesTouches) {
  StartLevel(R"({"format": "level/1", "ground": [{"center": [0, 0], "size": [12, 20]}]})");
  EXPECT_TRUE(game().Level->Vehicles.empty());
  // A whole touch on bare ground: with no marker to take hold of, it must record neither a route
  // nor a run.
  runner->Pointer(headless::PointerKind::Down, runner->ScreenPointOf({0, 0}));
  runner->Pointer(headless::PointerKind::Move, runner->ScreenPointOf({1, 1}));
  runner->Pointer(headless::PointerKind::Up, runner->ScreenPointOf({1, 1}));
  EXPECT_TRUE(game().UndoStack().empty());
}

TEST_F(LevelModelTest, MotionComponents) {
  StartLevel(kMixedLevel);
  engine::GameObject* host = engine::GameObject::Create("spinner");
  auto* rotate = host->AddComponent<ItemRotate>();
  // One frame before the timed stretch. At 10 degrees a second it can add at most about 0.17
  // degrees, well inside the tolerance of 0.5.
  Frames(1);
  Seconds(40);
  // 10 degrees a second passes 360 and wraps: about 40 degrees after 40 seconds.
  EXPECT_NEAR(host->transform().localEulerAngles().y, 40.0f, 0.5f);
  rotate->Rotate = false;

  engine::GameObject* a = engine::GameObject::Create("a");
  engine::GameObject* b = engine::GameObject::Create("b");
  // Once both ends are brought to height 0.5 they lie 4 apart along z, so one leg at speed 2 takes
  // 2 seconds.
  a->transform().SetPosition({2, 5, 0});
  b->transform().SetPosition({2, 1, 4});  // the same x as a: the mover starts at the start point
  engine::GameObject* mover = engine::GameObject::Create("mover");
  mover->transform().SetPosition({7, 0.5f, 9});
  auto* move = mover->AddComponent<ItemMove>();
  move->StartPoint = &a->transform();
  move->EndPoint = &b->transform();
  move->Speed = 2;
  Frames(1);  // its first run puts it on the start point, then it moves one frame
  EXPECT_EQ(mover->transform().position().x, 2.0f);
  EXPECT_NEAR(mover->transform().position().z, 2.0f / 60, 1e-4f);
  EXPECT_EQ(a->transform().position().y, 0.5f) << "the end points are brought to the mover's height";
  // With the frame already run this makes about 2.07 seconds, just over the 2 that the leg needs,
  // so the mover has landed and turned but is still on its first way back.
  Seconds(2.05);
  EXPECT_FALSE(move->Forward) << "turned back after landing on the end point";
}

}  // namespace
