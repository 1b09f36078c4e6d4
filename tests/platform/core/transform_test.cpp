/*
 * Checks how local and world placement follow from each other through parents, and what a change
 * of parent does to placement, child order and active state. Objects are built with Make, and
 * expected positions are worked out by hand from small numbers. Yaw of 90 degrees recurs: it turns
 * forward to world +x and right to world -z.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "tests/support/expect_near.h"

using namespace engine;
using namespace enginetest;

namespace {

class TransformTest : public EngineTest {
 protected:
  Transform& Make(const char* name, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    // With false the local placement is kept, so a new child starts out at its parent's position
    // and rotation.
    if (parent) go->transform().SetParent(parent, false);
    return go->transform();
  }
};

TEST_F(TransformTest, WorldValuesComposeThroughParents) {
  Transform& p = Make("p");
  p.SetPosition({10, 0, 0});
  p.SetRotation(Quaternion::Euler(0, 90, 0));
  p.SetLocalScale({2, 2, 2});
  Transform& c = Make("c", &p);
  c.SetLocalPosition({0, 0, 1});
  ExpectNear(c.position(), {12, 0, 0});  // local forward of p is world +x, scaled by 2
  ExpectNear(c.forward(), Vector3::Right());
  ExpectNear(c.lossyScale(), {2, 2, 2});
  c.SetPosition({10, 0, -4});
  // The child lies 4 along world -z from p, which is p's local +x; divided by the scale of 2 this
  // gives 2.
  ExpectNear(c.localPosition(), {2, 0, 0});
  ExpectNear(p.InverseTransformPoint(p.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, SetParentKeepsOrDropsWorldPlacement) {
  Transform& p = Make("p");
  p.SetPosition({5, 0, 0});
  Transform& a = Make("a");
  a.SetPosition({1, 1, 1});
  // Keeping the world position means a new local one: 1 - 5 = -4 along x.
  a.SetParent(&p, true);
  ExpectNear(a.position(), {1, 1, 1});
  ExpectNear(a.localPosition(), {-4, 1, 1});
  Transform& b = Make("b");
  b.SetPosition({1, 1, 1});
  // Here the local position (1, 1, 1) is kept instead, so the parent's 5 is added and the world x
  // becomes 6.
  b.SetParent(&p, false);
  ExpectNear(b.position(), {6, 1, 1});
  // The second argument defaults to keeping the world placement, so b stays at 6 after it is
  // detached.
  b.SetParent(nullptr);
  ExpectNear(b.position(), {6, 1, 1});
  EXPECT_EQ(p.childCount(), 1);
}

TEST_F(TransformTest, ChildrenKeepTheirOrder) {
  Transform& p = Make("p");
  Make("a", &p);
  Make("b", &p);
  Transform& c = Make("c", &p);
  // Moves c from last to first and shifts the others back, so the order becomes c, a, b.
  c.SetSiblingIndex(0);
  EXPECT_EQ(p.GetChild(0)->gameObject().name(), "c");
  EXPECT_EQ(p.GetChild(2)->gameObject().name(), "b");
  EXPECT_EQ(p.GetChild(1)->GetSiblingIndex(), 1);
  Make("deep", p.Find("b"));
  // A slash steps down one level, so this finds "deep" below "b".
  EXPECT_EQ(p.Find("b/deep")->gameObject().name(), "deep");
  EXPECT_EQ(p.Find("nope"), nullptr);
}

TEST_F(TransformTest, ParentingUnderItsOwnChildIsRefused) {
  Transform& p = Make("p");
  Transform& c = Make("c", &p);
  // Accepting this would close a loop in which each is the other's parent; the call leaves both
  // links as they were.
  p.SetParent(&c);
  EXPECT_EQ(p.parent(), nullptr);
  EXPECT_EQ(c.parent(), &p);
}

TEST_F(TransformTest, AxesAndEuler) {
  Transform& t = Make("t");
  t.SetLocalEulerAngles({0, 90, 0});
  ExpectNear(t.forward(), Vector3::Right());
  ExpectNear(t.right(), Vector3::Back());
  EXPECT_NEAR(t.localEulerAngles().y, 90.0f, 1e-3f);
  t.SetForward({0, 0, -1});
  ExpectNear(t.forward(), {0, 0, -1});
  ExpectNear(t.up(), Vector3::Up());
  t.SetUp(Vector3::Up());  // already up: the heading is kept
  ExpectNear(t.forward(), {0, 0, -1});
  t.SetRight(Vector3::Right());
  ExpectNear(t.forward(), Vector3::Forward());
}

// A placement written again (as the physics world writes back a body at rest) moves nothing; any
// real change of position or rotation still reaches the children.
TEST_F(TransformTest, PlacementWrittenAgainMovesNothingAndChangesStillReachChildren) {
  const Vector3 start{1, 0, 0};
  const Quaternion turned = Quaternion::Euler(0, 90, 0);
  const struct {
    const char* name;
    Vector3 position;
    Quaternion rotation;
    // Expected hasChanged for the parent and the child alike, since a parent's move counts as a
    // change for its children.
    bool moves;
    Vector3 child;  // the child's world position after the write
  } cases[] = {
      {"same placement", start, turned, false, {2, 0, 0}},
      {"new position", {1, 0, 5}, turned, true, {2, 0, 5}},
      {"new rotation", start, Quaternion::Identity(), true, {1, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& p = Make("p");
    p.SetPositionAndRotation(start, turned);
    Transform& child = Make("c", &p);
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.position(), {2, 0, 0});
    // The placing above counts as a change too, so the flags are cleared to show only what the
    // next write does.
    p.hasChanged = child.hasChanged = false;
    p.SetPositionAndRotation(c.position, c.rotation);
    EXPECT_EQ(p.hasChanged, c.moves);
    EXPECT_EQ(child.hasChanged, c.moves);
    ExpectNear(child.position(), c.child);
  }
}

TEST_F(TransformTest, ParentingUnderAnInactiveObjectSwitchesOff) {
  Transform& off = Make("off");
  off.gameObject().SetActive(false);
  Transform& c = Make("c");
  EXPECT_TRUE(c.gameObject().activeInHierarchy());
  c.SetParent(&off);
  // activeInHierarchy takes the parents into account, while activeSelf is the object's own switch
  // and stays on.
  EXPECT_FALSE(c.gameObject().activeInHierarchy());
  EXPECT_TRUE(c.gameObject().activeSelf());
}

}  // namespace
