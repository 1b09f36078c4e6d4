/*
 * Checks the tween library by stepping an engine through frames of chosen length and reading the
 * animated values between them. The tests cover exact end values, easing, delays, time scale,
 * killing and completing by handle or by target, sequences and camera shakes. Tweens advance only
 * when the engine steps, so each expected number follows from frame count times frame length.
 * Several tests count callbacks as well, to show that a tween ends once and in the right order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../core/engine_fixture.h"
#include "platform/core/random.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_runner.h"

using namespace engine;
using namespace enginetest;

namespace {

class TweenTest : public EngineTest {
 protected:
  Transform& NewTransform(const char* name = "t") { return GameObject::Create(name)->transform(); }
  // Runs frames until nothing tweens any more (at most `limit`).
  void RunOut(int limit = 10000) {
    // The limit keeps a tween that never ends from hanging the test.
    for (int i = 0; i < limit && TweenRunner::Current().runningCount() > 0; ++i) engine.Step(1.0 / 60.0);
  }
};

TEST_F(TweenTest, LandsExactlyOnTheEndValueWhateverTheFrameTimes) {
  // Frame lengths are used in a repeating cycle, so the second pattern mixes ordinary, zero-length
  // and very short frames.
  const std::vector<double> pattern[] = {
      {1.0 / 60.0},
      {1.0 / 30.0, 0.0, 0.001},
      {0.07, 0.0131, 0.33, 0.002},
      {5.0},  // one frame longer than the tween
  };
  for (const Ease ease : {Ease::OutQuad, Ease::Linear, Ease::InOutBack, Ease::OutElastic, Ease::OutBounce}) {
    for (const auto& frames : pattern) {
      float value = 0.1f;
      bool completed = false;
      // A tween made with To has no value of its own: it reads its start through the getter and
      // writes through the setter. The null target ties it to no object.
      Tweens::To<float>(nullptr, [&] { return value; }, [&](const float& v) { value = v; }, 0.7f, 0.45f)
          .SetEase(ease)
          .OnComplete([&] { completed = true; });
      Transform& t = NewTransform();
      t.SetLocalPosition({0.1f, 0.2f, 0.3f});
      // Same duration and ease as the float tween, so both must end in the same frame: the loop
      // below stops as soon as the float one completes. The end values are ones that adding up
      // increments would be likely to miss by rounding, which is why the checks use exact
      // equality.
      Tweens::LocalMove(t, {1.0f / 3.0f, -7.77f, 1e6f}, 0.45f).SetEase(ease);
      for (size_t i = 0; !completed && i < 1000; ++i) engine.Step(frames[i % frames.size()]);
      EXPECT_TRUE(completed);
      EXPECT_EQ(value, 0.7f);
      EXPECT_EQ(t.localPosition(), Vector3(1.0f / 3.0f, -7.77f, 1e6f));
    }
  }
}

TEST_F(TweenTest, EveryEaseStartsAtZeroEndsAtOneAndTheDefaultIsOutQuad) {
  for (const auto& [name, value] : EnumTraits<Ease>::Info().values) {
    const auto ease = static_cast<Ease>(value);
    EXPECT_EQ(EaseValue(ease, 0), 0) << name;
    EXPECT_EQ(EaseValue(ease, 1), 1) << name;
    // Progress outside 0 to 1 is clamped, so a frame that runs past the end cannot push a value
    // beyond its target.
    EXPECT_EQ(EaseValue(ease, -2), 0) << name;
    EXPECT_EQ(EaseValue(ease, 3), 1) << name;
  }
  EXPECT_EQ(EnumTraits<Ease>::Info().ValueOf("Linear"), static_cast<int>(Ease::Linear));
  // OutQuad is 1 - (1 - t)^2, so t = 0.5 gives 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);  // overshoots are kept
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1);

  // No ease is set here. Half of a one-second tween from 0 to 1 reaches 0.75 with OutQuad, where a
  // linear one would be at 0.5.
  float value = 0;
  Tweens::To<float>(nullptr, [&] { return value; }, [&](const float& v) { value = v; }, 1, 1);
  Frames(30, 1.0 / 60.0);
  EXPECT_NEAR(value, 0.75f, 1e-4);
}

TEST_F(TweenTest, DelayedTweensTakeTheirStartValueWhenTheirDelayEnds) {
  // A pole rises to 0.3 in 0.2 s, then a second tween, made at the same time with a 0.2 s delay,
  // settles it at 0 in 0.1 s from wherever the first one left it.
  Transform& offset = NewTransform("offset");
  Tweens::LocalMoveY(offset, 0.3f, 0.2f).SetEase(Ease::Linear);
  Tweens::LocalMoveY(offset, 0.0f, 0.1f).SetEase(Ease::Linear).SetDelay(0.2f);
  // 0.12 s of the 0.2 s rise: 0.3 * 0.6 = 0.18. The second tween is still waiting and must not
  // write to the offset.
  Frames(6, 0.02);
  EXPECT_NEAR(offset.localPosition().y, 0.18f, 1e-5);
  Frames(4, 0.02);
  EXPECT_NEAR(offset.localPosition().y, 0.3f, 1e-5);
  // 0.05 s into the 0.1 s fall, halfway from 0.3 to 0. Had the second tween taken its start when
  // it was made, it would run from 0 to 0 and this would read 0.
  Frames(2, 0.025);
  EXPECT_NEAR(offset.localPosition().y, 0.15f, 1e-5);
  Frames(2, 0.025);
  EXPECT_EQ(offset.localPosition().y, 0.0f);
}

TEST_F(TweenTest, TimeScaleStopsScaledTweensButNotRealTimeOnesOrDelayedCalls) {
  Time::SetTimeScale(0);
  float scaled = 0, real = 0;
  int calls = 0;
  Tweens::To<float>(nullptr, [&] { return scaled; }, [&](const float& v) { scaled = v; }, 1, 0.5f);
  Tweens::To<float>(nullptr, [&] { return real; }, [&](const float& v) { real = v; }, 1, 0.5f).SetIgnoreTimeScale();
  // A delayed call ignores the time scale unless told otherwise, the opposite of a tween. So with
  // time stopped this one fires and the next waits until the scale is 1 again.
  Tweens::DelayedCall(0.25f, [&] { ++calls; });
  Tweens::DelayedCall(0.25f, [&] { ++calls; }, /*ignoreTimeScale=*/false);
  Frames(60);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(calls, 1);
  Time::SetTimeScale(1);
  Frames(60);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
  Transform& a = NewTransform("a");
  Transform& b = NewTransform("b");
  int completedA = 0, completedB = 0;
  // Two identical tweens on separate objects, stopped halfway in the two different ways, so that
  // any difference below comes from the kill alone.
  Tween ta = Tweens::LocalMoveX(a, 10, 1).OnComplete([&] { ++completedA; });
  Tween tb = Tweens::LocalMoveX(b, 10, 1).OnComplete([&] { ++completedB; });
  Frames(30);
  const float midA = a.localPosition().x;
  ASSERT_GT(midA, 0);
  ASSERT_LT(midA, 10);

  ta.Kill();
  tb.Kill(/*complete=*/true);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(tb.IsActive());
  EXPECT_EQ(a.localPosition().x, midA);  // stays where it was, no call
  EXPECT_EQ(completedA, 0);
  EXPECT_EQ(b.localPosition().x, 10);  // jumped to the end, with its call
  EXPECT_EQ(completedB, 1);
  Frames(60);
  EXPECT_EQ(a.localPosition().x, midA);
  EXPECT_EQ(completedA, 0);
  EXPECT_EQ(completedB, 1);
  tb.Kill(true);  // over already: nothing happens twice
  EXPECT_EQ(completedB, 1);
}

TEST_F(TweenTest, KillAndCompleteByTargetFindTheObjectsTweens) {
  GameObject* camera = GameObject::Create("camera");
  Transform& other = NewTransform("other");
  int completions = 0;
  Tweens::ShakePosition(camera->transform(), 1, 0.6f).OnComplete([&] { ++completions; });
  Tweens::LocalScale(camera->transform(), 2, 1).OnComplete([&] { ++completions; });
  Tween untouched = Tweens::LocalMoveX(other, 5, 1);
  Frames(10);
  EXPECT_EQ(Tweens::ActiveCount(&camera->transform()), 2);
  EXPECT_EQ(Tweens::ActiveCount(camera), 2);  // an object finds its components' tweens

  // Completing by target returns how many tweens it ended and takes each to its end value with its
  // callback: the scale reaches 2, and the shake's end is the rest position.
  EXPECT_EQ(Tweens::Complete(camera), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(camera->transform().localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(camera->transform().localPosition(), Vector3::Zero());
  EXPECT_EQ(Tweens::Kill(camera), 0);  // completed ones are over
  EXPECT_TRUE(untouched.IsActive());

  Tweens::LocalMoveY(camera->transform(), 3, 1).OnComplete([&] { ++completions; });
  Frames(5);
  // Killing by target does not complete, so the count stays at 2.
  EXPECT_EQ(Tweens::Kill(&camera->transform()), 1);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(Tweens::ActiveCount(camera), 0);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEnds) {
  GameObject* go = GameObject::Create("doomed");
  bool completed = false;
  Tween t = Tweens::LocalMoveX(go->transform(), 4, 0.5f).OnComplete([&] { completed = true; });
  Sequence s = Tweens::CreateSequence();
  bool later = false;
  // This part lasts 0.2 s and its object is destroyed after 3 frames, about 0.05 s, so it is cut
  // off while running. The callback behind it must still come.
  s.Append(Tweens::LocalMoveY(go->transform(), 1, 0.2f)).AppendCallback([&] { later = true; });
  Frames(3);
  Destroy(go);
  Frames(60);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_TRUE(later);  // the sequence goes on without the gone part
  EXPECT_EQ(TweenRunner::Current().runningCount(), 0u);
}

TEST_F(TweenTest, ASequencesCallbacksAndTweensRunInOrder) {
  Transform& cam = NewTransform("camera");
  std::vector<std::string> order;
  Sequence s = Tweens::CreateSequence();
  s.AppendCallback([&] { order.push_back("start"); })
      .Append(Tweens::MoveX(cam, 2, 0.3f).OnComplete([&] { order.push_back("slid out at " + std::to_string(cam.position().x)); }))
      .AppendCallback([&] { order.push_back("swap"); })
      .Append(Tweens::MoveX(cam, -2, 0))  // a jump
      .Append(Tweens::MoveX(cam, 0, 0.3f))
      .AppendInterval(0.1f)
      .AppendCallback([&] { order.push_back("end"); })
      .InsertCallback(0.15f, [&] { order.push_back("halfway out"); })
      .OnComplete([&] { order.push_back("complete"); });
  // 0.3 + 0 + 0.3 + 0.1. Callbacks take no time, and the one inserted at 0.15 falls inside the
  // first slide, so it adds nothing.
  EXPECT_FLOAT_EQ(s.duration(), 0.7f);
  float xAfterJump = 99;
  Frames(19);  // 0.317 s: the jump has happened and the last slide has just begun
  xAfterJump = cam.position().x;
  // The last slide is about 0.017 s into its 0.3 s, so OutQuad has covered some 11 percent and x
  // is near -1.78. That holds only if the slide takes its start when its turn comes, after the
  // jump to -2.
  EXPECT_LT(xAfterJump, -1.5f);
  Frames(40);
  // The 2.000000 shows that a tween's value is already at its end when its OnComplete runs.
  EXPECT_THAT(order, testing::ElementsAre("start", "halfway out", "slid out at 2.000000", "swap", "end", "complete"));
  EXPECT_EQ(cam.position().x, 0);

  // A single huge frame keeps the same order.
  order.clear();
  Sequence again = Tweens::CreateSequence();
  again.AppendCallback([&] { order.push_back("a"); })
      .Append(Tweens::MoveX(cam, 1, 0.2f).OnComplete([&] { order.push_back("b"); }))
      .AppendCallback([&] { order.push_back("c"); });
  // One step far longer than the whole sequence has to run every part, including the tween's own
  // callback, in its place.
  engine.Step(3.0);
  EXPECT_THAT(order, testing::ElementsAre("a", "b", "c"));
}

TEST_F(TweenTest, KillingASequenceStopsWhatItRuns) {
  Transform& t = NewTransform();
  int calls = 0;
  Tween inner = Tweens::LocalMoveX(t, 1, 0.5f);
  Sequence s = Tweens::CreateSequence();
  // The handle to the inner tween stays usable after it is appended, which lets the test see it
  // end along with its sequence.
  s.Append(inner).AppendCallback([&] { ++calls; });
  Frames(10);
  s.Kill();
  EXPECT_FALSE(inner.IsActive());
  Frames(60);
  EXPECT_EQ(calls, 0);
  EXPECT_LT(t.localPosition().x, 1);

  // Completing one runs everything left, in order.
  std::vector<int> seen;
  Sequence c = Tweens::CreateSequence();
  c.AppendCallback([&] { seen.push_back(1); }).AppendInterval(2).AppendCallback([&] { seen.push_back(2); });
  // No frame has run yet, so both callbacks come from this call, and the 2 s interval is skipped
  // instead of waited for.
  c.Kill(/*complete=*/true);
  EXPECT_THAT(seen, testing::ElementsAre(1, 2));
}

TEST_F(TweenTest, TheShakeReturnsTheCameraToRest) {
  GameObject* camera = GameObject::Create("camera");
  Transform& t = camera->transform();
  t.SetLocalPosition({0, 12, -6});
  const Vector3 rest = t.localPosition();
  bool done = false;
  Tweens::ShakePosition(t, 0.25f, 0.6f, 5, 90, true).OnComplete([&] { done = true; });
  float largest = 0;
  // The shake lasts 0.25 s, about 15 frames, so 40 leave ample room while still ending the loop if
  // it never completes.
  for (int i = 0; i < 40 && !done; ++i) {
    engine.Step(1.0 / 60.0);
    const Vector3 off = t.localPosition() - rest;
    largest = std::max(largest, off.Magnitude());
    // The strength of 0.6 bounds each axis separately, so the whole offset may be longer, up to
    // about 1.04.
    EXPECT_LE(std::fabs(off.x), 0.6f + 1e-5f);
    EXPECT_LE(std::fabs(off.y), 0.6f + 1e-5f);
    EXPECT_LE(std::fabs(off.z), 0.6f + 1e-5f);
  }
  EXPECT_TRUE(done);
  EXPECT_GT(largest, 0.05f);  // it did move
  EXPECT_EQ(t.localPosition(), rest);

  // Completed halfway, it is back at rest at once.
  Tweens::ShakePosition(t, 1, 2, 20);
  Frames(20);
  EXPECT_NE(t.localPosition(), rest);
  Tweens::Complete(camera);
  EXPECT_EQ(t.localPosition(), rest);
}

TEST_F(TweenTest, OverlappingShakesReturnToWhereTheFirstBegan) {
  // Two crashes a few frames apart: the second shake starts from a jolt of the first.
  for (const int apart : {1, 3, 10}) {
    Transform& t = NewTransform();
    t.SetLocalPosition({0, 12, -6});
    const Vector3 rest = t.localPosition();
    Tweens::ShakePosition(t, 0.25f, 0.6f, 5, 90, true);
    Frames(apart);
    // The second shake must begin away from rest for the test to mean anything. If it took the
    // current position as its rest, the camera would end displaced, so it has to return to where
    // the first one began.
    ASSERT_NE(t.localPosition(), rest);
    Tweens::ShakePosition(t, 0.25f, 0.6f, 5, 90, true);
    RunOut();
    EXPECT_EQ(t.localPosition(), rest) << apart << " frames apart";
  }
}

TEST_F(TweenTest, ShakesLeaveTheGamesRandomSequenceAlone) {
  Random::InitState(7);
  const float expected = Random::value();
  Random::InitState(7);
  Tweens::ShakePosition(NewTransform(), 0.5f, 1);
  Frames(40);
  // The same seed gives the same first number only if the shake drew nothing from the shared
  // generator in between.
  EXPECT_EQ(Random::value(), expected);
}

TEST_F(TweenTest, ColoursAndVectorsTweenThroughGettersAndSetters) {
  GameObject* flash = GameObject::Create("flash");
  Color colour = Color::White();
  Vector2 anchored{0, 0};
  Tweens::To<Color>(flash, [&] { return colour; }, [&](const Color& c) { colour = c; }, Color(1, 1, 1, 0.5f), 0.6f)
      .SetEase(Ease::Linear);
  Tweens::To<Vector2>(flash, [&] { return anchored; }, [&](const Vector2& v) { anchored = v; }, {700, 0}, 0.2f);
  // 18 frames are 0.3 s: the colour is halfway through its 0.6 s, so alpha is 1 - 0.5 * 0.5 =
  // 0.75, while the 0.2 s vector tween is already over.
  Frames(18);
  EXPECT_NEAR(colour.a, 0.75f, 1e-4);
  EXPECT_EQ(anchored, Vector2(700, 0));
  Frames(30);
  EXPECT_EQ(colour, Color(1, 1, 1, 0.5f));
}

}  // namespace
