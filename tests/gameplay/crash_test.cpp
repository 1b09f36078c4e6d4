/*
 * Drives vehicles along drawn routes through small lots written as JSON and checks what happens
 * when they meet walls, blocks, poles, coins and one another. A test loads a lot with StartLevel,
 * draws routes with DragFrom and then lets frames or seconds pass before it reads positions,
 * sounds, effects and flags. A crash shows as a vehicle that no longer moves although its route
 * has not ended. Drawing a new route or tapping a marker rewinds the lot, so checks on the outcome
 * of a run come before the next touch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/block.h"
#include "gameplay/car.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/pole.h"
#include "gameplay/vehicle.h"
#include "platform/camera/camera.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/tween/tween.h"
#include "support/scenario_test.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// A walled 12 x 20 lot with the given entity members.
std::string Lot(const std::string& members) {
  // The walls' inner faces lie on the edge of the ground: the top wall is centred at z 10.5 and 1
  // deep, so its face is at z 10, and the side walls' faces are at x -6 and 6. The members are
  // pasted in after a comma, so they must not be empty or end in a comma themselves.
  return R"({"format": "level/1", "ground": [{"center": [0, 0], "size": [12, 20]}],
    "walls": [{"center": [0, 10.5], "size": [13, 1]}, {"center": [0, -10.5], "size": [13, 1]},
              {"center": [-6.5, 0], "size": [1, 20]}, {"center": [6.5, 0], "size": [1, 20]}],)" +
         members + "}";
}

class CrashTest : public gametest::ScenarioTest {
 protected:
  int CrashEffects() {
    int n = 0;
    // Effects are found as root objects of the scene whose name starts with "CrashParticles";
    // rfind with position 0 can match only at the start, so a suffix on the name does not matter.
    for (engine::GameObject* root : session->engine().scenes().GetActiveScene()->rootObjects())
      n += root->name().rfind("CrashParticles", 0) == 0 ? 1 : 0;
    return n;
  }
  void RunUntilStopped(const std::string& id, double maxSeconds = 3) {
    // Gives up after maxSeconds x 60 frames, 180 by default, without reporting it. A caller that
    // needs the stop has to check Moving afterwards.
    for (int i = 0; i < maxSeconds * 60 && vehicle(id).Moving; ++i) Frames(1);
  }
  // Counts whatever tweens run on the camera's transform, so it stands for the shake only while
  // nothing else, such as a slide between levels, moves the camera.
  int ShakeTweens() { return engine::Tweens::ActiveCount(&game().GameCamera->transform()); }
};

TEST_F(CrashTest, ACarDrivingIntoAWallIsThrownAndAsksForANewRoute) {
  StartLevel(Lot(R"("cars": [{"id": "red", "color": "Red", "pos": [0, 4], "heading": 0}],
                     "goals": [{"id": "bay", "color": "Red", "pos": [-4, -6]}])"));
  // The route ends at z 9.8, just 0.2 short of the wall's face, so the front of the car reaches
  // the wall before its centre reaches the end of the route.
  DragFrom("red", {{0, 9.8f}});
  const Vector3 before = vehicle("red").transform().position();
  RunUntilStopped("red");
  Vandrel::Game::Vehicle& v = vehicle("red");
  ASSERT_FALSE(v.Moving);
  EXPECT_FALSE(v.IsMoveEnd()) << "stopped by the crash, not by the route's end";
  EXPECT_EQ(CrashEffects(), 1);
  EXPECT_EQ(SoundCount("car_contact"), 1);
  EXPECT_GT(ShakeTweens(), 0);
  EXPECT_EQ(Snapshot()["vehicles"][0]["marker"], "big");
  EXPECT_EQ(game().GameState, GameState::Gaming) << "a crash does not end the level";
  Frames(10);
  // The car starts at z 4, so the limit is about z 10, the inner face of the wall.
  EXPECT_LT(v.transform().position().z, before.z + 6) << "thrown back off the wall, not through it";
  EXPECT_GT(v._rigidbody->velocity().Magnitude(), 0.5f);
  // The speed is checked twice: above 0.5 shortly after the crash, so the car was really thrown,
  // and below 0.3 here, so it does not slide on for ever. The camera's shake has to be over by
  // then too.
  Seconds(2.5);
  EXPECT_LT(v._rigidbody->velocity().Magnitude(), 0.3f) << "settles within about two seconds";
  EXPECT_EQ(ShakeTweens(), 0);
}

// The crash leaves a puff of smoke where the car met the wall: drawn blended (a dark puff that an
// additive blend would wash out), swelling and rising as it thins, gone with the effect.
TEST_F(CrashTest, ACrashPuffsSmokeAtTheContactThatRisesAndSwells) {
  StartLevel(Lot(R"("cars": [{"id": "red", "color": "Red", "pos": [0, 4], "heading": 0}],
                     "goals": [{"id": "bay", "color": "Red", "pos": [-4, -6]}])"));
  DragFrom("red", {{0, 9.8f}});
  RunUntilStopped("red");
  ASSERT_FALSE(vehicle("red").Moving);
  // Looked up afresh each time: the effect destroys itself once it has played.
  const auto findSmoke = [&]() -> engine::ParticleSystem* {
    // The smoke is a child named "Smoke" of the effect's root object. A null result means that the
    // effect is gone or has no such child, and the two are not told apart.
    for (engine::GameObject* root : session->engine().scenes().GetActiveScene()->rootObjects())
      if (root->name().rfind("CrashParticles", 0) == 0)
        if (engine::Transform* t = root->transform().Find("Smoke")) return t->gameObject().GetComponent<engine::ParticleSystem>();
    return nullptr;
  };
  engine::ParticleSystem* smoke = findSmoke();
  ASSERT_NE(smoke, nullptr) << "no smoke in the crash effect";
  const auto* look = smoke->GetComponent<engine::ParticleSystemRenderer>();
  ASSERT_TRUE(look && look->sharedMaterial);
  EXPECT_EQ(look->sharedMaterial->blend, engine::MaterialBlend::Transparent);
  // Gives the mean position, size and alpha over the live particles. It divides by their number,
  // so both calls come after an assertion that there are some.
  const auto average = [&] {
    Vector3 at;
    float size = 0, alpha = 0;
    for (const engine::Particle& p : smoke->particles()) at += p.position, size += p.size, alpha += p.color.a;
    const float n = static_cast<float>(smoke->particleCount());
    return std::tuple{at / n, size / n, alpha / n};
  };
  ASSERT_GT(smoke->particleCount(), 5);
  const auto [at, size, alpha] = average();
  EXPECT_GT(at.z, 8.5f) << "the puff is at the wall the car met (its face at z 10)";
  EXPECT_LT(std::fabs(at.x), 1.0f);
  Seconds(0.5);
  ASSERT_GT(smoke->particleCount(), 0);
  const auto [later, laterSize, laterAlpha] = average();
  EXPECT_GT(later.y, at.y + 0.1f) << "the smoke rises";
  // The means are compared with those from half a second earlier, so the test pins the trend and
  // not exact sizes. A fifth more is asked for, which a small random change in the mix of
  // particles would hardly reach.
  EXPECT_GT(laterSize, size * 1.2f) << "and swells";
  EXPECT_LT(laterAlpha, alpha) << "and thins";
  Seconds(2);
  smoke = findSmoke();
  EXPECT_TRUE(smoke == nullptr || smoke->particleCount() == 0) << "gone with the effect";
}

TEST_F(CrashTest, TwoCarsMeetingHeadOnCrashOnce) {
  StartLevel(Lot(R"("cars": [{"id": "red", "color": "Red", "pos": [0, -6], "heading": 0},
                              {"id": "blue", "color": "Blue", "pos": [0, 6], "heading": 180}],
                     "goals": [{"id": "bayR", "color": "Red", "pos": [-4, 6]}, {"id": "bayB", "color": "Blue", "pos": [4, -6]}])"));
  // The routes overlap between z -2 and z 2, so neither car can finish without passing through the
  // other.
  DragFrom("red", {{0, 2}});
  DragFrom("blue", {{0, -2}});
  RunUntilStopped("red");
  // The loop above ends when red stops. These extra frames give blue's side of the same contact
  // time to be handled, so a second effect or sound would be counted below.
  Frames(3);
  EXPECT_FALSE(vehicle("red").Moving);
  EXPECT_FALSE(vehicle("blue").Moving);
  EXPECT_EQ(CrashEffects(), 1);
  EXPECT_EQ(SoundCount("car_contact"), 1);
  // The snapshot is kept in a variable because the loop walks a part of it; a temporary would be
  // destroyed before the first pass.
  const engine::Json snap = Snapshot();
  for (const auto& v : snap["vehicles"]) EXPECT_EQ(v["marker"], "big") << v["id"];
}

TEST_F(CrashTest, ACarHittingABlockThrowsBothAndABulldozerPushesItInstead) {
  StartLevel(Lot(R"("cars": [{"id": "red", "color": "Red", "pos": [-3, -6], "heading": 0}],
                     "bulldozers": [{"id": "dozer", "pos": [3, -6], "heading": 0}],
                     "blocks": [{"id": "crateL", "pos": [-3, 0]}, {"id": "crateR", "pos": [3, 0]}],
                     "goals": [{"id": "bay", "color": "Red", "pos": [-3, 6]}])"));
  auto blockPos = [&](int i) { return game().Level->Blocks[static_cast<size_t>(i)]->transform().position(); };
  // The level lists its blocks in the reverse of the order in the lot: index 1 is crateL and index
  // 0 is crateR. The assertion on x below stops the test if that order changes, before the two are
  // mixed up.
  const Vector3 leftStart = blockPos(1), rightStart = blockPos(0);
  ASSERT_LT(leftStart.x, 0);
  DragFrom("red", {{-3, 6}});
  DragFrom("dozer", {{3, 4}});
  Seconds(2);
  EXPECT_FALSE(vehicle("red").Moving) << "the car crashed into its block";
  EXPECT_GT(Vector3::Distance(blockPos(1), leftStart), 0.3f) << "and threw it";
  // Either state is fine for the bulldozer after two seconds, still driving or arrived; a crash
  // would leave it with neither.
  EXPECT_TRUE(vehicle("dozer").Moving || vehicle("dozer").IsMoveEnd());
  EXPECT_FALSE(!vehicle("dozer").Moving && !vehicle("dozer").IsMoveEnd()) << "the bulldozer never crashes on a block";
  EXPECT_GT(blockPos(0).z, rightStart.z + 2) << "the bulldozer pushed its block ahead";
  // One sound for two contacts: the car's crash is heard, while pushing a block makes no crash
  // sound.
  EXPECT_EQ(SoundCount("car_contact"), 1);
  // Rewinding puts both blocks back exactly where they were authored.
  runner->Pointer(headless::PointerKind::Down, runner->ScreenPointOf(MarkerOf("red")));
  // Pressed and released with no move between, so no new route is drawn: touching the marker is
  // enough to rewind the lot.
  runner->Pointer(headless::PointerKind::Up, runner->lastPointer());
  EXPECT_LT(Vector3::Distance(blockPos(1), leftStart), 0.01f);
  EXPECT_LT(Vector3::Distance(blockPos(0), rightStart), 0.01f);
}

// Both poles belong to group 1 and share one count of entries. It goes from 0 to 2 while red is
// over them and back to 0 behind it, and they rise at 0, so one pole cannot come up while the car
// still covers the other.
TEST_F(CrashTest, PolesRiseBehindTheLastVehicleAndOnlyThenCrashTheNext) {
  StartLevel(Lot(R"("cars": [{"id": "red", "color": "Red", "pos": [0, -6], "heading": 0},
                              {"id": "blue", "color": "Blue", "pos": [4, -6], "heading": 0}],
                     "poles": [{"group": 1, "pos": [0, -1]}, {"group": 1, "pos": [0.6, -1]}],
                     "goals": [{"id": "bayR", "color": "Red", "pos": [0, 6]}, {"id": "bayB", "color": "Blue", "pos": [-4, 6]}])"));
  Vandrel::Game::Level& level = *game().Level;
  ASSERT_EQ(level.Poles.size(), 2u);
  for (const auto& p : level.Poles) EXPECT_TRUE(p->_collider->isTrigger());
  // Red drives over the lowered poles: no crash, they press, and rise once it has left them.
  DragFrom("red", {{0, 6}});
  Seconds(0.2);
  EXPECT_TRUE(vehicle("red").Moving) << "a lowered pole is a trigger";
  EXPECT_EQ(level._poleGroupEnterCountMap[1], 2) << "one car over two poles of a group counts two entries";
  Seconds(0.8);
  EXPECT_EQ(level._poleGroupEnterCountMap[1], 0);
  for (const auto& p : level.Poles) EXPECT_FALSE(p->_collider->isTrigger()) << "risen and solid";
  Seconds(1.5);
  // Red must have arrived before blue is drawn, as this flag shows that the poles rose behind it
  // without stopping it.
  ASSERT_TRUE(car("red").IsInGoal);
  // Blue, drawn through the risen poles: the drag rewinds the lot, which lowers them again.
  DragFrom("blue", {{4, -3}, {0.3f, -1}, {-4, 6}});
  for (const auto& p : level.Poles) EXPECT_TRUE(p->_collider->isTrigger()) << "restored with the lot";
  // The rewind removes the counts altogether, so an entry left over from a run that was broken off
  // cannot keep a group down later.
  EXPECT_TRUE(level._poleGroupEnterCountMap.empty());
  EXPECT_EQ(SoundCount("car_contact"), 0);
}

TEST_F(CrashTest, ARisenPoleCrashesACarWithThePoleForce) {
  StartLevel(Lot(R"("cars": [{"id": "red", "color": "Red", "pos": [0, -6], "heading": 0}],
                     "poles": [{"group": 1, "pos": [0, 0]}],
                     "goals": [{"id": "bayR", "color": "Red", "pos": [0, 6]}])"));
  Vandrel::Game::Pole& pole = *game().Level->Poles[0];
  DragFrom("red", {{0, 6}});
  // Something crossed the group and left it: the pole rises in front of the driving car.
  game().Level->OnPoleEnter(1);
  game().Level->OnPoleExit(1);
  EXPECT_FALSE(pole._collider->isTrigger());
  RunUntilStopped("red");
  EXPECT_FALSE(vehicle("red").Moving);
  EXPECT_FALSE(vehicle("red").IsMoveEnd());
  EXPECT_EQ(SoundCount("car_contact"), 1);
  // An exit for a group with no entry changes nothing.
  game().Level->Restore();
  // Restore has lowered the pole and cleared the counts, so this exit has no entry to match. If it
  // were taken as the count reaching 0, the pole would rise with nothing having crossed it.
  game().Level->OnPoleExit(1);
  EXPECT_TRUE(pole._collider->isTrigger());
}

// Both routes contain the coin's own place, (0, 2). Red has about 8.5 units to drive to it and the
// bulldozer about 9.9, so they pass one after the other. The sound counts passes while the profile
// and the level count the coin, which is why 2 stands beside 1.
TEST_F(CrashTest, ACoinPassedByTwoVehiclesIsCreditedOnce) {
  StartLevel(Lot(R"("cars": [{"id": "red", "color": "Red", "pos": [-3, -6], "heading": 0}],
                     "bulldozers": [{"id": "dozer", "pos": [3, -6], "heading": 0}],
                     "coins": [{"id": "coin", "pos": [0, 2]}],
                     "goals": [{"id": "bayR", "color": "Red", "pos": [-3, 6]}])"));
  // The car goes through the coin early, the bulldozer later.
  DragFrom("red", {{-1, -1}, {0, 2}, {-3, 6}});
  DragFrom("dozer", {{3, -1}, {1.5f, 2}, {0, 2}, {-1, 3}});
  Seconds(3);
  EXPECT_EQ(GGame::Game::User().Coins.Value(), 1);
  EXPECT_EQ(SoundCount("coin_get"), 2) << "each pass plays the pick-up again";
  EXPECT_EQ(game().Level->GetEatCoins(), 1);
}

}  // namespace
