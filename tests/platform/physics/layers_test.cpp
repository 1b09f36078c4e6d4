/*
 * Checks the table that maps layer numbers to names and records which pairs of layers collide,
 * first on a bare LayerTable and then through the static Physics calls. Those calls need a live
 * engine, which the fixture creates afresh for each test, so names set in one test do not reach
 * the next. Complaints are checked by noting Debug::LastSequence() and counting the entries logged
 * after it.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/core/log.h"

using namespace engine;
using namespace physicstest;

namespace {

TEST(LayerTableTest, NamesAndNumbers) {
  LayerTable layers;
  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  EXPECT_EQ(layers.LayerToName(0), "Default");
  EXPECT_EQ(layers.NameToLayer("Wall"), -1);
  EXPECT_EQ(layers.NameToLayer(""), -1);  // unnamed layers are not found by an empty name
  EXPECT_TRUE(layers.SetLayerName(31, "Wall"));
  EXPECT_EQ(layers.NameToLayer("Wall"), 31);
  EXPECT_EQ(layers.LayerToName(31), "Wall");
  EXPECT_EQ(layers.LayerToName(5), "");
  EXPECT_EQ(layers.LayerToName(32), "");
  EXPECT_EQ(layers.LayerToName(-1), "");
}

TEST(LayerTableTest, NumbersOutsideTheTableAreRefusedWithAnError) {
  LayerTable layers;
  // Three bad calls follow, two names and one pair, and together they must log exactly three
  // entries.
  const uint64_t before = Debug::LastSequence();
  EXPECT_FALSE(layers.SetLayerName(32, "Item"));
  EXPECT_FALSE(layers.SetLayerName(-1, "Item"));
  layers.SetCollision(3, 40, false);
  EXPECT_EQ(Debug::Since(before).size(), 3u);
  EXPECT_EQ(layers.NameToLayer("Item"), -1);
  // 40 is 8 modulo 32, so a layer number that wrapped instead of being refused would have switched
  // off the pair 3 and 8.
  EXPECT_TRUE(layers.Collide(3, 8));
}

TEST(LayerTableTest, CollisionMatrixIsSymmetricAndAllOnByDefault) {
  LayerTable layers;
  for (int a = 0; a < kLayerCount; ++a)
    for (int b = 0; b < kLayerCount; ++b) ASSERT_TRUE(layers.Collide(a, b));
  layers.SetCollision(4, 9, false);
  EXPECT_FALSE(layers.Collide(4, 9));
  EXPECT_FALSE(layers.Collide(9, 4));
  EXPECT_TRUE(layers.Collide(4, 4));
  EXPECT_TRUE(layers.Collide(9, 8));
  layers.SetCollision(9, 4, true);
  EXPECT_TRUE(layers.Collide(4, 9));
  // An object on a layer number outside the table counts as layer 0.
  layers.SetCollision(0, 7, false);
  EXPECT_FALSE(layers.Collide(99, 7));
}

using PhysicsLayersTest = PhysicsTest;

TEST_F(PhysicsLayersTest, MasksFromNamesLeaveOutUnknownNames) {
  Physics::SetLayerName(6, "Item");
  Physics::SetLayerName(7, "Wall");
  EXPECT_EQ(Physics::GetLayerMask({"Item", "Wall"}), (1 << 6) | (1 << 7));
  const uint64_t before = Debug::LastSequence();
  // An unknown name adds no bit and one log entry that names it; the known names still count.
  EXPECT_EQ(Physics::GetLayerMask({"Wall", "Nowhere"}), 1 << 7);
  ASSERT_EQ(Debug::Since(before).size(), 1u);
  EXPECT_NE(Debug::Since(before)[0].text.find("Nowhere"), std::string::npos);
  EXPECT_EQ(Physics::LayerToName(6), "Item");
  Physics::IgnoreLayerCollision(6, 7);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(7, 6));
}

TEST_F(PhysicsLayersTest, EachEngineHasItsOwnTable) {
  Physics::SetLayerName(12, "Block");
  {
    // The static calls go to this engine while it lives, and back to the fixture's engine once the
    // block ends.
    Engine other;
    EXPECT_EQ(Physics::NameToLayer("Block"), -1);
  }
  EXPECT_EQ(Physics::NameToLayer("Block"), 12);
}

}  // namespace
