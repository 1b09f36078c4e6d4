/*
 * Drives Animator components on real objects in frames of 0.1 s and reads back the transforms,
 * renderers, log lines and handler calls that result. The controllers are JSON texts parsed in the
 * test, with their clips written in place. A typical test makes an object, asks for a state or
 * sets a trigger, runs some frames and then checks. Triggers take effect only when a frame runs,
 * while Play changes the state at once. Log checks take a sequence mark first and then read only
 * the lines after it.
 */
#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/core/engine_fixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace animatortest {

// Receives clip events by handler name.
class Listener : public Component {
 public:
  // Kept in order of arrival, as several tests check the sequence and not just the count.
  std::vector<std::string> heard;
  // Set by the test in which a handler switches its own object off in the middle of a step.
  bool switchOffOnHear = false;
  void Finished() {
    // Noted before the object goes off, so the call that switches it off is counted too.
    heard.push_back("Finished");
    if (switchOffOnHear) gameObject().SetActive(false);
  }
  void Blink() { heard.push_back("Blink"); }
};

}  // namespace animatortest

// Clip events find their methods by these strings, so they must equal the "handler" values in the
// JSON.
ENGINE_COMPONENT(animatortest::Listener, "AnimatorTest.Listener") {
  t.Handler("Finished", &animatortest::Listener::Finished);
  t.Handler("Blink", &animatortest::Listener::Blink);
}

namespace animatortest {
namespace {

// Clip lengths and times are chosen to fit this step, so five frames are half of a one-second
// clip. The sums are not exact in floating point, hence the tolerances.
constexpr double kFrame = 0.1;

// An undo button: Idle loops a nudge, Crash shakes until Click, Restore holds at rest.
constexpr const char* kUndoButton = R"({"format": "animator/1", "layers": [{"name": "Base",
  "states": [
    {"name": "Idle", "clip": {"loop": true, "length": 1, "curves": [
        {"property": "localPosition.x", "keys": [[0, 0], [1, 1]]}]}},
    {"name": "Crash", "clip": {"loop": true, "length": 0.4, "curves": [
        {"property": "localEulerAngles.z", "keys": [[0, 0], [0.4, 40]]}]}},
    {"name": "Click", "clip": {"length": 0.3, "curves": [
        {"property": "localScale.x", "keys": [[0, 1], [0.3, 2]]}],
        "events": [{"time": 0.3, "handler": "Finished"}]}},
    {"name": "Restore", "clip": {"length": 1, "curves": [
        {"property": "localPosition.y", "keys": [[0, 5], [1, 10]]}]}}],
  "transitions": [
    {"anyState": true, "to": "Crash", "triggers": ["Crash"]},
    {"from": "Crash", "to": "Click", "triggers": ["Click"]},
    {"from": "Click", "to": "Idle", "exitTime": 1}]}]})";

// The resolver finds no clip for any path, so controllers here must write their clips in place. A
// parse failure is reported with its reason, but the null is still returned.
std::shared_ptr<AnimatorController> Controller(const char* text) {
  std::string error;
  auto c = ParseAnimatorControllerFile("test.controller.json", text, [](const std::string&) { return nullptr; }, error);
  EXPECT_NE(c, nullptr) << error;
  return c;
}

class AnimatorTest : public EngineTest {
 protected:
  // The object is already active when the Animator is added, and the controller comes afterwards.
  // The animator must therefore pick it up later, and tests ask for its state before any frame.
  // With two calls, listener points to the second object's.
  Animator* Make(const char* controllerText, const char* name = "button") {
    GameObject* go = GameObject::Create(name);
    listener = go->AddComponent<Listener>();
    auto* a = go->AddComponent<Animator>();
    a->controller = Controller(controllerText);
    return a;
  }
  // Hides the base version, so that tests here give only a count and always run at kFrame.
  void Frames(int n) { EngineTest::Frames(n, kFrame); }
  Listener* listener = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndMovesItsObject) {
  Animator* a = Make(kUndoButton);
  EXPECT_TRUE(a->IsInState("Idle"));
  Frames(5);
  EXPECT_NEAR(a->transform().localPosition().x, 0.5f, 1e-4f);
  EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-4f);
  Frames(7);  // loops
  // The pose wraps with the clip but the normalized time keeps counting laps: 1.2 means 0.2 into
  // the second.
  EXPECT_NEAR(a->transform().localPosition().x, 0.2f, 1e-4f);
  EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 1.2f, 1e-4f);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTime) {
  Animator* a = Make(kUndoButton);
  // The arguments are state, layer and normalized time. Starting at 1 puts a clip that does not
  // loop at its end, so the next frame shows y at 10.
  a->Play("Restore", 0, 1.0f);
  EXPECT_TRUE(a->IsInState("Restore"));  // at once
  Frames(1);
  EXPECT_FLOAT_EQ(a->transform().localPosition().y, 10);  // the end pose
  a->Play("Restore", 0, 0.5f);
  Frames(1);
  // The frame first moves on from 0.5 to 0.6, then writes the pose: 5 + 0.6 × 5 = 8.
  EXPECT_NEAR(a->transform().localPosition().y, 8.0f, 1e-4f);
  a->Play("Restore");  // already there: time kept
  EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.6f, 1e-4f);
  a->Play("Idle");  // another state: from its start
  EXPECT_EQ(a->GetCurrentStateInfo().normalizedTime, 0);
}

TEST_F(AnimatorTest, TriggersMoveAlongTransitionsAndAreConsumed) {
  Animator* a = Make(kUndoButton);
  Frames(1);
  // As a crash does: clear a pending click, ask for the shake.
  a->ResetTrigger("Click");
  a->SetTrigger("Crash");
  EXPECT_TRUE(a->IsTriggerSet("Crash"));
  // The trigger stays set until a frame takes the transition, which uses it up.
  Frames(1);
  EXPECT_TRUE(a->IsInState("Crash"));
  EXPECT_FALSE(a->IsTriggerSet("Crash"));
  a->SetTrigger("Crash");  // from any state, but not into itself
  Frames(3);
  EXPECT_TRUE(a->IsInState("Crash"));
  EXPECT_TRUE(a->IsTriggerSet("Crash"));  // waits for a transition that can take it
  // Still pending, it would pull the animator out of Click again through the any-state transition.
  a->ResetTrigger("Crash");
  a->SetTrigger("Click");
  // The frame that takes the transition does not yet advance the new state, so Click's 0.3 s are
  // counted from the next frame.
  Frames(1);
  EXPECT_TRUE(a->IsInState("Click"));
  Frames(3);  // just short of the end of Click (0.1 s frames add up to a little under 0.3 s)
  EXPECT_TRUE(a->IsInState("Click"));
  EXPECT_TRUE(listener->heard.empty());
  Frames(1);  // its end: the event, then back to Idle by the exit time
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_EQ(listener->heard, std::vector<std::string>{"Finished"});
}

TEST_F(AnimatorTest, UnknownStatesAndTriggersAreReportedAndChangeNothing) {
  Animator* a = Make(kUndoButton);
  const uint64_t mark = Debug::LastSequence();
  a->Play("Missing");
  // The controller has one layer, so layer 3 does not exist.
  a->Play("Idle", 3);
  a->SetTrigger("Jump");
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_FALSE(a->IsTriggerSet("Jump"));
  const auto lines = Debug::Since(mark);
  // One line for each of the three bad calls.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "animator on \"button\": cannot play \"Missing\": no such state");
  EXPECT_EQ(lines[2].text, "animator on \"button\": no trigger \"Jump\"");

  auto* bare = GameObject::Create("bare")->AddComponent<Animator>();
  bare->Play("Idle");  // no controller: reported, nothing else
  // With no state to describe, the info has an empty name, and the frame after it must cope with
  // the missing controller too.
  EXPECT_EQ(bare->GetCurrentStateInfo().name, "");
  Frames(1);
}

TEST_F(AnimatorTest, ExitTimeOfALoopingStateIsMetOncePerLap) {
  // The first transition has both a trigger and an exit time, and it needs both to be met.
  Animator* a = Make(R"({"format": "animator/1", "layers": [{"states": [
      {"name": "Spin", "clip": {"loop": true, "length": 1}}, {"name": "Pop", "clip": {"length": 10}}],
      "transitions": [{"from": "Spin", "to": "Pop", "triggers": ["Go"], "exitTime": 0.5},
                      {"from": "Pop", "to": "Spin", "triggers": ["Back"]}]}]})");
  Frames(7);  // past 0.5 of the first lap
  // At 0.7 this lap's exit point has gone by, so the trigger must wait for the next one, at 1.5.
  a->SetTrigger("Go");
  Frames(7);  // 1.4: before 0.5 of the second lap
  EXPECT_TRUE(a->IsInState("Spin"));
  // Reaches 1.5, where the waiting trigger and the exit point meet.
  Frames(1);
  EXPECT_TRUE(a->IsInState("Pop"));
}

TEST_F(AnimatorTest, EventsFireAtTheirTimeEachLapAndAtTheStart) {
  Animator* a = Make(R"({"format": "animator/1", "layers": [{"states": [
      {"name": "Twinkle", "clip": {"loop": true, "length": 0.5, "events": [
          {"time": 0, "handler": "Blink"}, {"time": 0.25, "handler": "Finished"}]}}]}]})");
  // A state's first step includes its starting time, so the event at 0 is not lost.
  Frames(1);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"Blink"});
  // Starting a new lap brings the event at 0 again. The second Finished would be due at 0.75,
  // which is not reached.
  Frames(5);  // to 0.6 s: Finished at 0.25, Blink at 0.5
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"Blink", "Finished", "Blink"}));
  EXPECT_TRUE(a->isActiveAndEnabled());
}

TEST_F(AnimatorTest, EventWithoutAReceiverIsReported) {
  Make(R"({"format": "animator/1", "layers": [{"states": [
      {"name": "A", "clip": {"length": 1, "events": [{"time": 0.05, "handler": "Nobody"}]}}]}]})");
  const uint64_t mark = Debug::LastSequence();
  Frames(1);
  const auto lines = Debug::Since(mark);
  ASSERT_EQ(lines.size(), 1u);
  // The clip was written in place and so goes by its state's name, "A".
  EXPECT_EQ(lines[0].text, "animation \"A\" on \"button\": no component handles the event \"Nobody\"");
}

TEST_F(AnimatorTest, HandlerThatSwitchesItsObjectOffEndsTheStep) {
  // Both events fall within the first 0.1 s step, so the second would be heard if the step went on
  // after the first handler.
  Animator* a = Make(R"({"format": "animator/1", "layers": [{"states": [
      {"name": "Fly", "clip": {"length": 1, "events": [{"time": 0.05, "handler": "Finished"},
                                                        {"time": 0.06, "handler": "Blink"}],
       "curves": [{"property": "localPosition.z", "keys": [[0, 0], [1, 1]]}]}}]}]})");
  listener->switchOffOnHear = true;
  Frames(1);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"Finished"});
  EXPECT_FALSE(a->gameObject().activeSelf());
  // A full step would have written 0.1 here.
  EXPECT_EQ(a->transform().localPosition().z, 0);  // no pose written after it went off
  // Frames go on running over the object that is now switched off.
  Frames(2);
}

TEST_F(AnimatorTest, ClipsMoveRendererColoursChildrenAndActiveFlags) {
  // Paths start at the animator's object and go down by child name, so "Icon/Glow" is a
  // grandchild. A curve with no type drives the Transform.
  Animator* a = Make(R"({"format": "animator/1", "layers": [{"states": [{"name": "Fade", "clip": {
      "length": 1, "curves": [
        {"path": "Icon", "type": "SpriteRenderer", "property": "color.a", "keys": [[0, 1], [1, 0]]},
        {"path": "Icon/Glow", "type": "GameObject", "property": "active", "interpolation": "Step",
         "keys": [[0, 1], [0.5, 0]]},
        {"path": "Body", "type": "Renderer", "property": "material.color.g", "keys": [[0, 1], [1, 0]]},
        {"path": "Body", "property": "localScale.x", "keys": [[0, 1], [1, 3]]},
        {"path": "Body", "property": "localScale.y", "keys": [[0, 1], [1, 5]]}]}}]}]})");
  // The children are in place before the first frame, because curves look up their targets by path
  // and a missing child is reported instead of animated.
  GameObject* icon = GameObject::Create("Icon");
  icon->transform().SetParent(&a->transform());
  auto* sprite = icon->AddComponent<SpriteRenderer>();
  sprite->color = Color(1, 0, 0, 1);
  GameObject* glow = GameObject::Create("Glow");
  glow->transform().SetParent(&icon->transform());
  GameObject* body = GameObject::Create("Body");
  body->transform().SetParent(&a->transform());
  // The curve says "Renderer", and it must find this MeshRenderer.
  auto* mesh = body->AddComponent<MeshRenderer>();
  auto shared = std::make_shared<Material>();
  mesh->sharedMaterial = shared;

  // At 0.3 s both colour values have gone from 1 to 0.7. The step curve keeps Glow active until
  // 0.5. The scales are 1 + 0.3 × 2 = 1.6 and 1 + 0.3 × 4 = 2.2.
  Frames(3);
  EXPECT_NEAR(sprite->color.a, 0.7f, 1e-4f);
  EXPECT_EQ(sprite->color.r, 1);  // other channels untouched
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_NEAR(mesh->sharedMaterial->color.g, 0.7f, 1e-4f);
  // Animating the colour gives the renderer a material of its own, so others that use the shared
  // one do not change with it.
  EXPECT_TRUE(mesh->hasOwnMaterial());
  EXPECT_EQ(shared->color, Color::White());  // the shared material stays as it was
  // Two curves write separate axes of one scale, and neither may undo the other's value.
  EXPECT_NEAR(body->transform().localScale().x, 1.6f, 1e-4f);
  EXPECT_NEAR(body->transform().localScale().y, 2.2f, 1e-4f);
  Frames(3);
  EXPECT_FALSE(glow->activeSelf());
}

TEST_F(AnimatorTest, CurvesWithoutATargetAreReportedOnce) {
  // Each curve fails at a different point: no such child, no such component on the object, no such
  // property, no such component type.
  Make(R"({"format": "animator/1", "layers": [{"states": [{"name": "A", "clip": {"length": 1, "curves": [
      {"path": "Nope", "property": "localScale.x", "keys": [[0, 1]]},
      {"type": "SpriteRenderer", "property": "color.a", "keys": [[0, 1]]},
      {"property": "localScale.w", "keys": [[0, 1]]},
      {"type": "Gadget", "property": "x", "keys": [[0, 1]]}]}}]}]})");
  const uint64_t mark = Debug::LastSequence();
  // Several frames, yet four lines: a curve is reported once, not on each frame.
  Frames(3);
  const auto lines = Debug::Since(mark);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text, "animation \"A\" on \"button\": curve Transform localScale.x at \"Nope\": no such child");
  EXPECT_EQ(lines[1].text,
            "animation \"A\" on \"button\": curve SpriteRenderer color.a at \"\": the object has no such component");
  EXPECT_EQ(lines[2].text,
            "animation \"A\" on \"button\": curve Transform localScale.w at \"\": no animatable property of that name");
  EXPECT_EQ(lines[3].text, "animation \"A\" on \"button\": curve Gadget x at \"\": no component type of that name");
}

TEST_F(AnimatorTest, SwitchedOffAndOnItStartsOverUnlessItKeepsItsState) {
  // By default, switching off forgets both the state that was played and the pending triggers.
  Animator* a = Make(kUndoButton);
  a->Play("Restore", 0, 0.5f);
  a->SetTrigger("Crash");
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_FALSE(a->IsTriggerSet("Crash"));

  // This time the component itself is switched off, not its object, and the state must survive.
  a->keepStateOnDisable = true;
  a->Play("Restore", 0, 0.5f);
  a->SetEnabled(false);
  a->SetEnabled(true);
  EXPECT_TRUE(a->IsInState("Restore"));
}

TEST_F(AnimatorTest, PlayBeforeItIsFirstSwitchedOnIsKept) {
  GameObject* go = GameObject::Create("complete");
  // Off before the Animator is added, so Play reaches a component that has never been switched on.
  go->SetActive(false);
  auto* a = go->AddComponent<Animator>();
  a->controller = Controller(kUndoButton);
  a->Play("Restore", 0, 0);
  go->SetActive(true);
  // Waking must not replace the requested state with the default one, Idle.
  EXPECT_TRUE(a->IsInState("Restore"));
}

TEST_F(AnimatorTest, APlayWhileSwitchedOffIsWhereItStartsWhenSwitchedOnAgain) {
  Animator* a = Make(kUndoButton);
  a->SetTrigger("Crash");
  a->gameObject().SetActive(false);
  // Called after the switch-off, so the reset to the default state must not swallow it. A Play
  // made before the switch-off is forgotten, as shown further up.
  a->Play("Restore", 0, 1);
  a->gameObject().SetActive(true);
  EXPECT_TRUE(a->IsInState("Restore"));
  EXPECT_GE(a->GetCurrentStateInfo(0).normalizedTime, 1.0f);
  EXPECT_FALSE(a->IsTriggerSet("Crash")) << "triggers are still cleared";
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsPaused) {
  Animator* paused = Make(kUndoButton, "hud");
  Animator* menu = Make(kUndoButton, "menu");
  menu->updateMode = AnimationUpdateMode::UnscaledTime;
  // Game time now stands still, so only the animator on unscaled time moves: five frames take it
  // to 0.5.
  Time::SetTimeScale(0);
  Frames(5);
  EXPECT_EQ(paused->transform().localPosition().x, 0);
  EXPECT_NEAR(menu->transform().localPosition().x, 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, LaterLayersWriteOverEarlierOnesAndPlayFindsTheLayer) {
  // Both layers drive the same property with constant values, so the number read back tells which
  // layer wrote last.
  Animator* a = Make(R"({"format": "animator/1", "layers": [
      {"states": [{"name": "Low", "clip": {"length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 1], [1, 1]]}]}}]},
      {"states": [{"name": "Off", "clip": {"length": 1}},
                  {"name": "High", "clip": {"length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 9], [1, 9]]}]}}]}]})");
  Frames(1);
  // The second layer starts in Off, which has no curves, so the first layer's value stands.
  EXPECT_EQ(a->transform().localPosition().x, 1);
  // No layer is given, so the state is searched for by name and found in layer 1.
  a->Play("High");
  EXPECT_TRUE(a->IsInState("High", 1));
  EXPECT_TRUE(a->HasState(1, "Off"));
  EXPECT_FALSE(a->HasState(0, "Off"));
  Frames(1);
  // Low still writes its 1 in this frame, but the later layer's 9 is what remains.
  EXPECT_EQ(a->transform().localPosition().x, 9);
}

}  // namespace
}  // namespace animatortest
