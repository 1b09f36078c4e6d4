// A bulldozer shoves the blocks it meets out of its way, on the shipped settings.
#include <gtest/gtest.h>

#include "gameplay/block.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/vehicle.h"
#include "support/scenario_test.h"

namespace {

constexpr const char* kLot = R"({"format": "level/1",
  "ground": [{"center": [0, 0], "size": [12, 20]}],
  "walls": [{"center": [0, 10.5], "size": [13, 1]}, {"center": [0, -10.5], "size": [13, 1]},
            {"center": [-6.5, 0], "size": [1, 20]}, {"center": [6.5, 0], "size": [1, 20]}],
  "bulldozers": [{"id": "dozer", "pos": [0, -6]}],
  "blocks": [{"id": "crate", "pos": [0, 0]}]})";

class BulldozerPushTest : public gametest::ScenarioTest {};

TEST_F(BulldozerPushTest, ABlockInThePathEndsAheadOfTheBulldozerOnTheGround) {
  StartLevel(kLot);
  DragFrom("dozer", {{0, 3}});
  Seconds(3);
  const Vandrel::Game::Vehicle& dozer = vehicle("dozer");
  const engine::Vector3 block = game().Level->Blocks.at(0)->transform().position();
  const engine::Vector3 end = dozer.transform().position();
  EXPECT_TRUE(dozer.Moving) << "a bulldozer does not crash into blocks";
  EXPECT_NEAR(end.z, 3, 0.3) << "the bulldozer drove its whole route";
  // Its blade reaches 1.25 ahead of its centre; the block (half a unit deep) lies beyond it.
  EXPECT_GT(block.z, end.z + 1.25f + 0.5f);
  EXPECT_NEAR(block.x, 0, 0.5);
  EXPECT_NEAR(block.y, 0.5, 0.05) << "resting on the ground, not lifted onto the bulldozer";
  const engine::Json reported = Snapshot()["blocks"];
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]["id"], "crate");
  EXPECT_NEAR(reported[0]["pos"][2].get<float>(), block.z, 1e-4) << "the snapshot reports where the block is";
}

}  // namespace
