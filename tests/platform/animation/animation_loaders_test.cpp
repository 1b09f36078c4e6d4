// Clips and controllers through the asset store, and animated templates.
#include <gtest/gtest.h>

#include "platform/animation/animation.h"
#include "platform/animation/animator.h"
#include "platform/core/clone.h"
#include "tests/platform/content/content_fixture.h"

using namespace engine;
using contenttest::ContentTest;
using ::testing::HasSubstr;

namespace animationloaderstest {

// Stands for the component a finished animation tells (as a coin-flight's end closes a screen).
class FlightEnd : public Component {
 public:
  int calls = 0;
  void OnAnimFinished() { ++calls; }
};

}  // namespace animationloaderstest

// The registered name is what a template writes as the component's "type", and the handler name is
// what a clip event asks for. Both must match the JSON in the tests below.
ENGINE_COMPONENT(animationloaderstest::FlightEnd, "AnimationLoadersTest.FlightEnd") {
  t.Handler("OnAnimFinished", &animationloaderstest::FlightEnd::OnAnimFinished);
}

namespace animationloaderstest {
namespace {

class AnimationLoadersTest : public ContentTest {
 protected:
  // Must run before the first load of either path, as the loads read these files.
  void WriteCoinAnimations() {
    // The event sits exactly at the clip's length, so it fires as the clip finishes.
    Write("Animations/coin_get.anim.json", R"({"format": "animation/1", "length": 0.5, "curves": [
        {"property": "localPosition.y", "keys": [[0, 0], [0.5, 1]]}],
        "events": [{"time": 0.5, "handler": "OnAnimFinished"}]})");
    // No transition leads into Get, so a test has to call Play for it. The exit time counts in
    // clip lengths: 1 is the end of Get, at 0.5 s. Idle has no curves or events and adds no calls.
    Write("Animations/Coin.controller.json", R"({"format": "animator/1", "layers": [{"defaultState": "Idle",
        "states": [{"name": "Idle", "clip": {"loop": true, "length": 1}},
                   {"name": "Get", "clip": "Animations/coin_get"}],
        "transitions": [{"from": "Get", "to": "Idle", "exitTime": 1}]}]})");
  }
};

TEST_F(AnimationLoadersTest, ControllersLoadTheirClipsByPath) {
  WriteCoinAnimations();
  // Paths carry no suffix; the type asked for tells a controller file from a clip file.
  const auto controller = store().Load<AnimatorController>("Animations/Coin");
  ASSERT_NE(controller, nullptr) << NewLog();
  const auto clip = store().Load<AnimationClip>("Animations/coin_get");
  EXPECT_EQ(clip->name, "coin_get");
  EXPECT_EQ(controller->layers[0].states[1].clip, clip);  // the same clip, loaded once
}

TEST_F(AnimationLoadersTest, BadFilesAreLoggedWithTheirFileAndMember) {
  Write("Animations/bad.anim.json", R"({"format": "animation/1", "curves": [{"keys": [[0, 1]]}]})");
  Write("Animations/Bad.controller.json", R"({"format": "animator/1", "layers": [{"states": [
      {"name": "A", "clip": "Animations/bad"}]}]})");
  // Read and dropped, so the next read holds the lines of the load below.
  NewLog();
  EXPECT_EQ(store().Load<AnimatorController>("Animations/Bad"), nullptr);
  const std::string log = NewLog();
  // One broken clip gives two messages: the clip's own, with the real cause, and the controller's,
  // which only knows that the path gave no clip.
  EXPECT_THAT(log, HasSubstr(R"(animation clip: Animations/bad.anim.json: member "curves[0].property": missing)"));
  EXPECT_THAT(log, HasSubstr(R"(animator controller: Animations/Bad.controller.json: member "layers[0].states[0].clip": )"
                             R"(no animation clip at "Animations/bad")"));
}

TEST_F(AnimationLoadersTest, AnimatedTemplatesPlayAndCallTheirHandlers) {
  WriteCoinAnimations();
  Write("Items/Coin.json", R"({"format": "template/1", "root": {"name": "Coin", "components": [
      {"type": "AnimationLoadersTest.FlightEnd"},
      {"type": "Animator", "fields": {"controller": "Animations/Coin", "updateMode": "UnscaledTime"}},
      {"type": "Animation", "fields": {"clip": "Animations/coin_get", "playAutomatically": false}}]}})");
  GameObject* templ = store().LoadTemplate("Items/Coin");
  ASSERT_NE(templ, nullptr) << NewLog();
  GameObject* coin = Instantiate(*templ);
  auto* animator = coin->GetComponent<Animator>();
  EXPECT_EQ(animator->updateMode, AnimationUpdateMode::UnscaledTime);
  EXPECT_TRUE(animator->IsInState("Idle"));
  // Get plays to its end, calls the handler once and leaves for Idle by its exit time.
  animator->Play("Get");
  Frames(31);  // a little over 0.5 s
  EXPECT_EQ(coin->GetComponent<FlightEnd>()->calls, 1);
  EXPECT_TRUE(animator->IsInState("Idle"));
  // This component holds the same clip but does not start by itself. Had it played, the handler
  // would have been called a second time.
  EXPECT_FALSE(coin->GetComponent<Animation>()->isPlaying());
  EXPECT_EQ(coin->GetComponent<Animation>()->clip, store().Load<AnimationClip>("Animations/coin_get"));
}

}  // namespace
}  // namespace animationloaderstest
