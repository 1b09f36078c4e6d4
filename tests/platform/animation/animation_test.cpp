// The single-clip player, driven the way the game's helpers drive it.
#include <gtest/gtest.h>

#include "platform/animation/animation.h"
#include "platform/core/log.h"
#include "tests/platform/core/engine_fixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace animationtest {

class Counter : public Component {
 public:
  int ends = 0;
  void End() { ++ends; }
};

}  // namespace animationtest

ENGINE_COMPONENT(animationtest::Counter, "AnimationTest.Counter") { t.Handler("End", &animationtest::Counter::End); }

namespace animationtest {
namespace {

constexpr double kFrame = 0.1;

// The coin icon's pop: scale 1 → 2 over one second, an event at the end.
std::shared_ptr<AnimationClip> Pop(bool loop = false) {
  std::string error;
  auto clip = ParseAnimationClipFile("pop.anim.json", R"({"format": "animation/1", "length": 1,
      "curves": [{"property": "localScale.x", "keys": [[0, 1], [1, 2]]}],
      "events": [{"time": 1, "handler": "End"}]})", error);
  clip->name = "pop";
  clip->loop = loop;
  return clip;
}

class AnimationTest : public EngineTest {
 protected:
  Animation* Make(bool playAutomatically) {
    GameObject* go = GameObject::Create("coin");
    counter = go->AddComponent<Counter>();
    go->SetActive(false);  // so that the fields are in place when it wakes
    auto* a = go->AddComponent<Animation>();
    a->clip = Pop();
    a->playAutomatically = playAutomatically;
    go->SetActive(true);
    return a;
  }
  float ScaleX(const Animation* a) const { return a->transform().localScale().x; }
  void Frames(int n) { EngineTest::Frames(n, kFrame); }
  Counter* counter = nullptr;
};

TEST_F(AnimationTest, PlaysItsClipWhenSwitchedOnAndStopsAtTheEndPose) {
  Animation* a = Make(true);
  EXPECT_TRUE(a->isPlaying());
  EXPECT_TRUE(a->IsPlaying("pop"));
  Frames(5);
  EXPECT_NEAR(ScaleX(a), 1.5f, 1e-4f);
  Frames(6);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FLOAT_EQ(ScaleX(a), 2.0f);  // holds the last pose
  EXPECT_EQ(a->GetState("pop")->time, 0);  // rewound
  EXPECT_EQ(counter->ends, 1);
  Frames(3);
  EXPECT_EQ(counter->ends, 1);
}

TEST_F(AnimationTest, MovingToANormalizedTimeShowsThatPoseWithoutAnimating) {
  Animation* a = Make(false);
  EXPECT_FALSE(a->isPlaying());
  // Set the time, play, sample at once, stop.
  AnimationState* state = a->GetState(a->clip->name);
  ASSERT_NE(state, nullptr);
  state->SetNormalizedTime(0.25f);
  a->Play();
  a->Sample();
  a->Stop();
  EXPECT_NEAR(ScaleX(a), 1.25f, 1e-5f);
  EXPECT_FALSE(a->isPlaying());
  Frames(5);
  EXPECT_NEAR(ScaleX(a), 1.25f, 1e-5f);
  EXPECT_EQ(counter->ends, 0);
}

TEST_F(AnimationTest, PlayingFromTheStartAfterItWasHalfWay) {
  Animation* a = Make(true);
  Frames(5);
  // Switch off and on, stop, rewind the default clip's state, play it by name.
  a->SetEnabled(false);
  EXPECT_FALSE(a->isPlaying());
  a->SetEnabled(true);
  a->Stop();
  a->GetState(a->clip->name)->SetNormalizedTime(0);
  EXPECT_TRUE(a->Play(a->clip->name));
  Frames(2);
  EXPECT_NEAR(ScaleX(a), 1.2f, 1e-4f);
}

TEST_F(AnimationTest, PlayKeepsTheTimeStopRewinds) {
  Animation* a = Make(false);
  a->Play();
  Frames(3);
  a->Play();  // already playing: goes on
  Frames(1);
  EXPECT_NEAR(a->GetState("pop")->normalizedTime(), 0.4f, 1e-4f);
  a->Stop("pop");
  EXPECT_EQ(a->GetState("pop")->time, 0);
  a->Rewind();
  EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimationTest, OtherClipsByNameAndUnknownNames) {
  Animation* a = Make(false);
  auto spin = Pop(true);
  spin->name = "spin";
  a->clips = {spin};
  EXPECT_TRUE(a->Play("spin"));
  Frames(15);
  EXPECT_TRUE(a->IsPlaying("spin"));  // loops
  EXPECT_EQ(counter->ends, 1);
  EXPECT_TRUE(a->Play("pop"));  // stops the other
  EXPECT_FALSE(a->IsPlaying("spin"));
  const uint64_t mark = Debug::LastSequence();
  EXPECT_FALSE(a->Play("jump"));
  EXPECT_EQ(Debug::Since(mark).size(), 1u);
  a->clip = nullptr;
  a->clips.clear();
  EXPECT_FALSE(a->Play());
  EXPECT_EQ(a->GetState("pop"), nullptr);
}

}  // namespace
}  // namespace animationtest
