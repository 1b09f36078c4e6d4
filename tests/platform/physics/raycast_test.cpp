/*
 * Fires rays at a small stack of boxes and checks which colliders are hit, in what order and at
 * what distance. SetUp builds the stack with one layer per box, so a test can pick boxes by mask
 * and recognise them by name. Most tests shoot the shared ray straight down from y = 20, where the
 * distance of a hit is 20 minus the height of the top it meets. The later tests change, nest or
 * destroy colliders, to check that queries follow the scene as it is now and that old hits do not
 * dangle.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "physics_fixture.h"

using namespace engine;
using namespace physicstest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

class RaycastTest : public PhysicsTest {
 protected:
  // A stack under a ray pointing down from y = 20: floor (top at 0), block (top at 2), a plate
  // (top at 4) and a trigger (top at 6), each on its own layer.
  void SetUp() override {
    // The names must be set before the boxes are built, because Stack turns each name into a
    // number with NameToLayer, which gives -1 for a name not yet known.
    Physics::SetLayerName(8, "Floor");
    Physics::SetLayerName(9, "Block");
    Physics::SetLayerName(10, "Plate");
    Physics::SetLayerName(11, "Marker");
    Stack("floor", "Floor", {0, -0.5f, 0}, {10, 1, 10}, false);
    block = Stack("block", "Block", {0, 1.5f, 0}, {1, 1, 1}, false);
    Stack("plate", "Plate", {0, 3.95f, 0}, {2, 0.1f, 2}, false);
    Stack("marker", "Marker", {0, 5.5f, 0}, {1, 1, 1}, true);
  }

  BoxCollider* Stack(const std::string& name, const char* layer, const Vector3& position, const Vector3& size,
                     bool trigger) {
    BoxCollider* box = Box(name, position, size);
    box->SetTrigger(trigger);
    box->gameObject().SetLayer(Physics::NameToLayer(layer));
    return box;
  }

  // Hits are dereferenced without a check, so n must be the count a query returned, and the
  // colliders must still exist.
  std::vector<std::string> NamesOf(const RaycastHit* hits, int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back(hits[i].gameObject()->name());
    return names;
  }

  const Ray down{{0, 20, 0}, {0, -1, 0}};
  BoxCollider* block = nullptr;
};

TEST_F(RaycastTest, AllHitsThroughAStackNearestFirst) {
  std::array<RaycastHit, 32> hits;
  const int n = Physics::RaycastAll(down, hits);
  ASSERT_EQ(n, 4);
  EXPECT_THAT(NamesOf(hits.data(), n), ElementsAre("marker", "plate", "block", "floor"));
  const float tops[] = {6, 4, 2, 0};
  for (int i = 0; i < n; ++i) {
    // The four distances are 14, 16, 18 and 20, nearest first.
    EXPECT_NEAR(hits[i].distance, 20 - tops[i], 1e-3f) << i;
    EXPECT_NEAR(hits[i].point.y, tops[i], 1e-3f) << i;
    EXPECT_NEAR(hits[i].normal.y, 1.0f, 1e-4f) << i;
    EXPECT_EQ(hits[i].rigidbody(), nullptr);
  }
  RaycastHit nearest;
  ASSERT_TRUE(Physics::Raycast(down, nearest));
  EXPECT_EQ(nearest.gameObject()->name(), "marker");  // triggers are hit too
}

TEST_F(RaycastTest, MasksChooseTheLayersHit) {
  struct Case {
    std::initializer_list<std::string_view> layers;
    std::vector<std::string> all;
  };
  const Case cases[] = {
      {{"Floor"}, {"floor"}},
      {{"Block", "Floor"}, {"block", "floor"}},
      {{"Plate", "Marker"}, {"marker", "plate"}},
      {{"Default"}, {}},
  };
  for (const Case& c : cases) {
    // "Default" is layer 0, so its mask is 1; no box of the stack is on that layer, and both
    // queries must come back empty.
    const int mask = Physics::GetLayerMask(c.layers);
    std::array<RaycastHit, 8> hits;
    const int n = Physics::RaycastAll(down, hits, kInfinity, mask);
    EXPECT_THAT(NamesOf(hits.data(), n), ElementsAreArray(c.all)) << mask;
    RaycastHit nearest;
    const bool found = Physics::Raycast(down, nearest, kInfinity, mask);
    // The single-hit query must agree with the full list: it finds something exactly when the list
    // is not empty, and that is the list's first entry.
    ASSERT_EQ(found, !c.all.empty()) << mask;
    if (found) {
      EXPECT_EQ(nearest.gameObject()->name(), c.all.front()) << mask;
    }
  }
}

TEST_F(RaycastTest, HitsBeyondTheArraySizeAreDropped) {
  std::array<RaycastHit, 2> hits;
  // Four boxes lie on the ray but there is room for two. The two nearest must be kept, not
  // whichever two were found first, and the return value counts what was stored.
  const int n = Physics::RaycastAll(down, hits);
  EXPECT_THAT(NamesOf(hits.data(), n), ElementsAre("marker", "plate"));
  EXPECT_EQ(Physics::RaycastAll(down, std::span<RaycastHit>()), 0);
}

TEST_F(RaycastTest, LengthIsUnlimitedUnlessGiven) {
  const Ray farAbove{{0, 1e5f, 0}, {0, -1, 0}};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(farAbove, hit, kMaxFloat));
  EXPECT_EQ(hit.gameObject()->name(), "marker");
  // Floats near 100000 are about 0.008 apart, hence the wider tolerance.
  EXPECT_NEAR(hit.distance, 1e5f - 6, 0.1f);
  EXPECT_TRUE(Physics::Raycast(down, hit, 14.1f));
  EXPECT_FALSE(Physics::Raycast(down, hit, 13.9f));  // the marker's top is 14 away
  EXPECT_FALSE(Physics::Raycast(Ray({0, 20, 0}, {0, 1, 0}), hit));
  // A ray without a direction hits nothing, even with no limit on its length.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 20, 0}, {0, 0, 0}), hit));
}

TEST_F(RaycastTest, RaysSeeCollidersWhereCodeLeftThemThisFrame) {
  // The top is now at 7.5 + 0.5 = 8, which is 12 below the ray's start. No step runs in this test,
  // so the query itself has to take up the new position, and later the disabled collider.
  block->transform().SetPosition({0, 7.5f, 0});  // now on top, not yet stepped
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(down, hit));
  EXPECT_EQ(hit.collider.Get(), block);
  EXPECT_NEAR(hit.distance, 12.0f, 1e-3f);
  block->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(down, hit));
  EXPECT_EQ(hit.gameObject()->name(), "marker");
}

TEST_F(RaycastTest, HitOnAPartOfABodyReportsThatColliderAndItsBody) {
  GameObject* car = GameObject::Create("car");
  car->transform().SetPosition({5, 1, 0});
  auto* body = car->AddComponent<Rigidbody>();
  body->SetKinematic(true);
  GameObject* cabin = GameObject::Create("cabin");
  cabin->transform().SetParent(&car->transform(), false);
  // The cabin's centre is at 1 + 1 = 2 in the world, so its top is at 2.5, above the chassis top
  // at 1.5.
  cabin->transform().SetLocalPosition({0, 1, 0});
  cabin->SetLayer(Physics::NameToLayer("Plate"));
  auto* cabinBox = cabin->AddComponent<BoxCollider>();
  auto* chassis = car->AddComponent<BoxCollider>();
  car->SetLayer(Physics::NameToLayer("Block"));
  const Ray ray{{5, 20, 0}, {0, -1, 0}};

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider.Get(), cabinBox);
  EXPECT_EQ(hit.rigidbody(), body);
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
  // The mask is matched against the layer of the object that carries the collider, not that of the
  // body: the cabin, on "Plate", is passed over although its body's object is on "Block".
  ASSERT_TRUE(Physics::Raycast(ray, hit, kInfinity, Physics::GetLayerMask({"Block"})));
  EXPECT_EQ(hit.collider.Get(), chassis);
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
}

TEST_F(RaycastTest, AHitOfADestroyedColliderReadsAsNone) {
  std::array<RaycastHit, 4> hits;
  ASSERT_EQ(Physics::RaycastAll(down, hits), 4);
  Destroy(hits[0].gameObject());
  // The step lets the destruction take effect. The hits are held by the test, so they must notice
  // by themselves that the marker is gone.
  Steps(1);
  EXPECT_EQ(hits[0].collider, nullptr);
  EXPECT_EQ(hits[0].gameObject(), nullptr);
  EXPECT_EQ(hits[0].rigidbody(), nullptr);
}

}  // namespace
