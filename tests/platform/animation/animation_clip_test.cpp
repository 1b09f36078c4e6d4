/*
 * Feeds JSON text straight to the clip and controller parsers and checks the structures they
 * build, with no scene, frames or asset store. Parse and ParseController pass a fixed file name,
 * so the expected errors begin with that name and go on with the path of the faulty member. The
 * accepting tests look at what the parser filled in itself: default types, lengths, order, and
 * names turned into indices. One test skips the parser and builds a clip by hand, to check which
 * events a span of play time meets.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"

using namespace engine;

namespace {

// A failed parse gives a null clip and its reason in the error text. The reason reaches the caller
// only through errorOut, so tests that leave it out see just the null.
std::shared_ptr<AnimationClip> Parse(const std::string& text, std::string* errorOut = nullptr) {
  std::string error;
  auto clip = ParseAnimationClipFile("clip.anim.json", text, error);
  if (errorOut) *errorOut = error;
  return clip;
}

TEST(AnimationClipTest, KeysInterpolateAsAsked) {
  // The first curve leaves out path, type and interpolation, so it shows the defaults: the
  // animated object itself, its Transform, and linear interpolation.
  const auto clip = Parse(R"({"format": "animation/1", "loop": true, "curves": [
      {"property": "localPosition.x", "keys": [[0, 0], [1, 2], [2, 0]]},
      {"path": "Icon", "type": "SpriteRenderer", "property": "color.a", "interpolation": "Step",
       "keys": [[0, 1], [0.5, 0]]},
      {"property": "localScale.y", "interpolation": "Smooth", "keys": [[0, 0], [1, 1]]},
      {"property": "localScale.z", "keys": [[0, 0, 0, 0], [1, 1, 3, 3]]}]})");
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->loop);
  EXPECT_EQ(clip->length, 2);  // the last key
  ASSERT_EQ(clip->curves.size(), 4u);
  const PropertyCurve& linear = clip->curves[0];
  EXPECT_EQ(linear.type, "Transform");
  // At 0.25 the value is a quarter of the way from 0 to 2, so 0.5. At 1.5 it is halfway down from
  // 2 to 0, so 1.
  EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 1.0f);
  const PropertyCurve& step = clip->curves[1];
  EXPECT_EQ(step.path, "Icon");
  // A step holds the earlier key's value right up to the next key, whose own time already has the
  // new value. Before the first key, the first value holds.
  EXPECT_EQ(step.Evaluate(0.49f), 1);
  EXPECT_EQ(step.Evaluate(0.5f), 0);
  EXPECT_EQ(step.Evaluate(-1), 1);
  const PropertyCurve& smooth = clip->curves[2];
  EXPECT_LT(smooth.Evaluate(0.1f), 0.1f);  // eases in
  EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
  // A key of four numbers carries its tangents after the time and value. They must survive parsing
  // although the curve names no interpolation.
  const PropertyCurve& tangents = clip->curves[3];
  EXPECT_EQ(tangents.curve.keys[1].inTangent, 3);  // given tangents are kept
}

TEST(AnimationClipTest, LengthEventsAndTheirOrder) {
  // The later event is written first, and it lies exactly at the clip's length, which is still
  // allowed.
  const auto clip = Parse(R"({"format": "animation/1", "length": 1.5, "events": [
      {"time": 1.5, "handler": "OnAnimFinished"}, {"time": 0.25, "handler": "Blink"}]})");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->length, 1.5f);
  ASSERT_EQ(clip->events.size(), 2u);
  // Events are sorted by time, whatever their order in the file: 0.25 comes before 1.5.
  EXPECT_EQ(clip->events[0].handler, "Blink");
  // With neither a length nor curves, the clip is as long as its last event's time.
  const auto fromEvent = Parse(R"({"format": "animation/1", "events": [{"time": 0.75, "handler": "A"}]})");
  EXPECT_EQ(fromEvent->length, 0.75f);
}

TEST(AnimationClipTest, ProblemsNameTheMember) {
  // Each text has one fault, so one message is expected. The file name is left out here and put in
  // front in the loop. Texts that differ only in an index or a type still matter, as the message
  // must name the exact member.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"format": "animation/1", "curves": {}})", R"(member "curves": expected an array (List<ClipCurve>), got {})"},
      {R"({"format": "animation/1", "curves": [{"keys": [[0, 1]]}]})", R"(member "curves[0].property": missing)"},
      {R"({"format": "animation/1", "curves": [{"property": "localScale.x"}]})",
       R"(member "curves[0].keys": missing)"},
      {R"({"format": "animation/1", "curves": [{"property": "p", "keys": [[0, 1], [0, 2]]}]})",
       R"(member "curves[0].keys[1]": key times must increase, got 0 after 0)"},
      {R"({"format": "animation/1", "curves": [{"property": "p", "keys": [[0, 1, 2]]}]})",
       R"(member "curves[0].keys[0]": expected an array of 2 numbers or an array of 4 numbers, got [0,1,2])"},
      {R"({"format": "animation/1", "curves": [{"property": "p", "interpolation": "cubic", "keys": [[0, 1]]}]})",
       R"(member "curves[0].interpolation": "cubic" is not one of Linear, Smooth, Step)"},
      {R"({"format": "animation/1", "events": [{"time": 1}]})", R"(member "events[0].handler": missing)"},
      {R"({"format": "animation/1", "events": [{"time": -1, "handler": "A"}]})", R"(member "events[0].time": expected a number of at least 0, got -1)"},
      {R"({"format": "animation/1", "length": 1, "events": [{"time": 2, "handler": "A"}]})",
       R"(member "events": an event at 2 s lies after the clip's length of 1 s)"},
      {R"({"format": "animation/1", "loop": "yes"})", R"(member "loop": expected true or false, got the string "yes")"},
  };
  for (const auto& c : cases) {
    std::string error;
    // The rows share this line, so the text is printed to show which one failed.
    EXPECT_EQ(Parse(c.text, &error), nullptr) << c.text;
    EXPECT_EQ(error, std::string("clip.anim.json: ") + c.error);
  }
}

TEST(AnimationClipTest, EventsMetWhilePlaying) {
  // Built without the parser, so the events are listed in time order by hand.
  AnimationClip clip;
  clip.length = 1;
  clip.events = {{0, "start"}, {0.5f, "middle"}, {1, "end"}};
  // Joins the handler names of the events met, each followed by a space, so order and repeats show
  // in one string. An empty string means that no event was met.
  const auto met = [&](double from, double to, bool includeFrom) {
    std::vector<const ClipEvent*> out;
    clip.EventsBetween(from, to, includeFrom, out);
    std::string names;
    for (const ClipEvent* e : out) names += e->handler + " ";
    return names;
  };
  // The flag decides whether an event exactly at the start of the span counts. One exactly at the
  // end counts either way, as "middle" at 0.5 shows below. Spans that follow each other can so
  // share a boundary without firing its event twice.
  EXPECT_EQ(met(0, 0.1, true), "start ");
  EXPECT_EQ(met(0, 0.1, false), "");
  EXPECT_EQ(met(0.1, 0.5, false), "middle ");
  EXPECT_EQ(met(0.5, 2, false), "end ");  // a clip that does not loop ends once
  // The end at 1 belonged to the span before, and without a loop nothing comes later.
  EXPECT_EQ(met(1, 3, false), "");
  clip.loop = true;
  // Play time runs on over the laps of this one-second clip. From 0.9 to 2.6 it meets the end at
  // 1, the next lap's start also at 1, the middle at 1.5, then the same three at 2, 2 and 2.5. At
  // a lap boundary the end comes before the start.
  EXPECT_EQ(met(0.9, 2.6, false), "end start middle end start middle ");
  EXPECT_EQ(met(0.2, 0.2, false), "");

  // A looping clip wraps the play time, 2.25 to 0.25. Otherwise the time is held within the clip,
  // so 2.25 gives 1 and -1 gives 0.
  EXPECT_EQ(clip.ClipTime(2.25), 0.25f);
  clip.loop = false;
  EXPECT_EQ(clip.ClipTime(2.25), 1.0f);
  EXPECT_EQ(clip.ClipTime(-1), 0.0f);
}

// Clips by content path for the controller parser.
std::shared_ptr<AnimatorController> ParseController(const std::string& text, std::string* errorOut = nullptr) {
  // Static, so the lambda below can use it without a capture, and all calls share one clip.
  static const auto spin = [] {
    auto c = std::make_shared<AnimationClip>();
    c->name = "spin";
    c->length = 2;
    return c;
  }();
  std::string error;
  // The parser asks this function for clips given by path. Null for any other path is what leads
  // to the "no animation clip at" error.
  auto controller = ParseAnimatorControllerFile(
      "undo.controller.json", text,
      [](const std::string& path) { return path == "Animations/spin" ? spin : nullptr; }, error);
  if (errorOut) *errorOut = error;
  return controller;
}

TEST(AnimatorControllerTest, LayersStatesClipsAndTransitions) {
  // The default state is not the first one, so index 1 can't come from a fallback. The second
  // layer has no default, to show that fallback.
  const auto c = ParseController(R"({"format": "animator/1", "layers": [
      {"name": "Base", "defaultState": "Idle",
       "states": [{"name": "Crash", "clip": {"length": 0.5, "loop": true}},
                  {"name": "Idle", "clip": "Animations/spin", "speed": 2}, {"name": "Empty"}],
       "transitions": [{"anyState": true, "to": "Crash", "triggers": ["Crash"]},
                       {"from": "Crash", "to": "Idle", "triggers": ["Click", "Crash"], "exitTime": 0.5}]},
      {"states": [{"name": "Glow"}]}]})");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->layers.size(), 2u);
  const AnimatorLayer& base = c->layers[0];
  // The name "Idle" is stored as its index among the layer's states.
  EXPECT_EQ(base.defaultState, 1);
  EXPECT_EQ(base.states[0].clip->name, "Crash");  // a clip written in place takes its state's name
  EXPECT_TRUE(base.states[0].clip->loop);
  EXPECT_EQ(base.states[1].clip->name, "spin");
  EXPECT_EQ(base.states[1].speed, 2);
  EXPECT_EQ(base.states[2].clip, nullptr);
  // Trigger names are gathered over the transitions in the order first met, each once. The first
  // transition adds Crash; the second lists Click and Crash but adds only Click.
  EXPECT_EQ(c->triggers, (std::vector<std::string>{"Crash", "Click"}));
  ASSERT_EQ(base.transitions.size(), 2u);
  // An any-state transition has no source, and -1 marks that.
  EXPECT_EQ(base.transitions[0].from, -1);
  EXPECT_FALSE(base.transitions[0].exitTime.has_value());
  // Transitions hold indices into the controller's trigger list, in the order written: Click is 1,
  // Crash is 0.
  EXPECT_EQ(base.transitions[1].triggers, (std::vector<int>{1, 0}));
  EXPECT_EQ(base.transitions[1].exitTime, 0.5f);
  // Without a defaultState the layer starts in its first state.
  EXPECT_EQ(c->layers[1].defaultState, 0);
}

TEST(AnimatorControllerTest, ProblemsNameTheMember) {
  // Besides wrong types, these rows cover names that must resolve or be unique: states, clip paths
  // and transition ends. A transition also needs a source and at least one of triggers or an exit
  // time. Faults inside a clip written in place are reported with the full path from the
  // controller's root.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"format": "animator/1"})", R"(member "layers": missing)"},
      {R"({"format": "animator/1", "layers": [{"states": []}]})",
       R"(member "layers[0].states": expected a non-empty array, got [])"},
      {R"({"format": "animator/1", "layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})",
       R"(member "layers[0].states[1].name": a second state named "A")"},
      {R"({"format": "animator/1", "layers": [{"states": [{"clip": "x"}]}]})", R"(member "layers[0].states[0].name": missing)"},
      {R"({"format": "animator/1", "layers": [{"states": [{"name": "A", "clip": "Animations/none"}]}]})",
       R"(member "layers[0].states[0].clip": no animation clip at "Animations/none")"},
      {R"({"format": "animator/1", "layers": [{"states": [{"name": "A", "clip": {"loop": 3}}]}]})",
       R"(member "layers[0].states[0].clip.loop": expected true or false, got the number 3)"},
      {R"({"format": "animator/1", "layers": [{"defaultState": "B", "states": [{"name": "A"}]}]})",
       R"(member "layers[0].defaultState": no state "B")"},
      {R"({"format": "animator/1", "layers": [{"states": [{"name": "A"}], "transitions": [{"to": "A", "exitTime": 1}]}]})",
       R"(member "layers[0].transitions[0]": give either "from" (a state) or "anyState": true)"},
      {R"({"format": "animator/1", "layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]}]})",
       R"(member "layers[0].transitions[0].to": no state "B")"},
      {R"({"format": "animator/1", "layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})",
       R"(member "layers[0].transitions[0]": needs triggers or an exit time)"},
      {R"({"format": "animator/1", "layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "triggers": [""]}]}]})",
       R"(member "layers[0].transitions[0].triggers[0]": expected a trigger name, got "")"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(ParseController(c.text, &error), nullptr) << c.text;
    EXPECT_EQ(error, std::string("undo.controller.json: ") + c.error);
  }
}

}  // namespace
