/*
 * Builds animation clips from JSON and answers what playback asks of them: where in the clip a
 * play time falls, what a curve is worth there, and which events a step has met.
 * ParseAnimationClipFile reads the text into a ClipJson and hands it to MakeClip, which builds
 * each curve through MakeCurve. A problem ends the build at once, with its text in `error` and
 * nullptr as the result. Evaluation relies on keys in increasing time and events sorted by time,
 * and both are established here while building.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/clip_json.h"
#include "platform/content/json.h"
#include "platform/core/strings.h"

ENGINE_DEFINE_ENUM(engine::ClipInterpolation, "Interpolation",
                   {{"Linear", engine::ClipInterpolation::Linear},
                    {"Smooth", engine::ClipInterpolation::Smooth},
                    {"Step", engine::ClipInterpolation::Step}});
ENGINE_DEFINE_STRUCT(engine::ClipCurveJson, "ClipCurve") {
  t.Field("path", &engine::ClipCurveJson::path);
  t.Field("type", &engine::ClipCurveJson::type);
  t.Field("property", &engine::ClipCurveJson::property).Required().NonEmpty();
  t.Field("interpolation", &engine::ClipCurveJson::interpolation);
  t.Field("keys", &engine::ClipCurveJson::keys).Required().NonEmpty();
}
ENGINE_DEFINE_STRUCT(engine::ClipEventJson, "ClipEvent") {
  t.Field("time", &engine::ClipEventJson::time).AtLeast(0);
  t.Field("handler", &engine::ClipEventJson::handler).Required().NonEmpty();
}
ENGINE_DEFINE_STRUCT(engine::ClipJson, "Clip") {
  t.Field("length", &engine::ClipJson::length).AtLeast(0);
  t.Field("loop", &engine::ClipJson::loop);
  t.Field("curves", &engine::ClipJson::curves);
  t.Field("events", &engine::ClipJson::events);
}

namespace engine {
namespace {

// Laps of a looping clip looked at in one step; more only happens with absurd frame times.
constexpr double kMaxLapsPerStep = 1000;

// Copies the keys first and fills in tangents afterwards, because a linear tangent needs the next
// key as well as the previous one. `at` is the curve's place in the document, used only in the
// error text.
bool MakeCurve(const ClipCurveJson& json, const std::string& at, PropertyCurve& curve, std::string& error) {
  curve.path = json.path;
  curve.type = json.type;
  curve.property = json.property;
  std::vector<bool> explicitTangents;
  for (size_t i = 0; i < json.keys.size(); ++i) {
    Keyframe k;
    std::visit(
        [&](const auto& key) {
          k.time = key[0];
          k.value = key[1];
          if constexpr (std::tuple_size_v<std::decay_t<decltype(key)>> == 4) {
            k.inTangent = key[2];
            k.outTangent = key[3];
          }
        },
        json.keys[i]);
    // Strictly increasing times keep the slope divisions below from dividing by zero, and keep the
    // keys in the order the binary search in PropertyCurve::Evaluate needs.
    if (!curve.curve.keys.empty() && k.time <= curve.curve.keys.back().time) {
      error = MemberError(Concat(at, ".keys[", i, "]"), Concat("key times must increase, got ", k.time, " after ",
                                                                curve.curve.keys.back().time));
      return false;
    }
    curve.curve.keys.push_back(k);
    explicitTangents.push_back(json.keys[i].index() == 1);
  }
  curve.step = json.interpolation == ClipInterpolation::Step;
  if (json.interpolation != ClipInterpolation::Linear) return true;  // smooth: flat tangents, the default
  std::vector<Keyframe>& keys = curve.curve.keys;
  // Each tangent is the slope towards the neighbour on that side, in value per second: keys (0 s,
  // 1) and (0.5 s, 2) give (2 - 1) / 0.5 = 2 for both the out tangent of the first and the in
  // tangent of the second. The outer tangents of the end keys keep their defaults.
  for (size_t i = 0; i < keys.size(); ++i) {
    if (explicitTangents[i]) continue;
    if (i > 0) keys[i].inTangent = (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
    if (i + 1 < keys.size()) keys[i].outTangent = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
  }
  return true;
}

// Joins a member name to its place in the document. A clip file passes an empty `where` and gets
// "curves"; a clip inside a controller gets "layers[0].states[1].clip.curves".
std::string Member(const std::string& where, const std::string& name) { return where.empty() ? name : where + "." + name; }

}  // namespace

float PropertyCurve::Evaluate(float time) const {
  if (!step || curve.keys.empty()) return curve.Evaluate(time);
  // Finds the first key later than `time`, so the key before it is the one in force. With keys at
  // 0 and 1, time 1 already gives the second key's value; a time before the first key gives the
  // first key's value.
  const auto after = std::upper_bound(curve.keys.begin(), curve.keys.end(), time,
                                      [](float t, const Keyframe& k) { return t < k.time; });
  return after == curve.keys.begin() ? curve.keys.front().value : (after - 1)->value;
}

// With a length of 2, a play time of 5 gives 1 when looping and 2 when not. A looping clip at
// exactly its length is back at 0, so its end is not held.
float AnimationClip::ClipTime(double playTime) const {
  if (length <= 0 || playTime <= 0) return 0;
  if (!loop) return static_cast<float>(std::min(playTime, static_cast<double>(length)));
  return static_cast<float>(std::fmod(playTime, static_cast<double>(length)));
}

// Leaving out `from` lets consecutive steps share a boundary without firing an event twice. A step
// that runs backwards meets nothing.
void AnimationClip::EventsBetween(double from, double to, bool includeFrom, std::vector<const ClipEvent*>& out) const {
  if (events.empty() || to < from) return;
  const auto met = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
  if (!loop || length <= 0) {
    for (const ClipEvent& e : events)
      if (met(e.time)) out.push_back(&e);
    return;
  }
  // Shifts the events by whole laps. With length 2, a step from 1.5 to 4.5 covers laps 0 to 2, so
  // an event at 0.5 is tried at 0.5, 2.5 and 4.5, and the last two are met.
  const double firstLap = std::floor(from / length);
  const double lastLap = std::min(std::floor(to / length), firstLap + kMaxLapsPerStep);
  for (double lap = firstLap; lap <= lastLap; ++lap)
    for (const ClipEvent& e : events)
      if (met(lap * length + e.time)) out.push_back(&e);
}

std::shared_ptr<AnimationClip> MakeClip(const ClipJson& json, const std::string& where, std::string& error) {
  auto clip = std::make_shared<AnimationClip>();
  clip->loop = json.loop;
  float lastTime = 0;
  for (size_t i = 0; i < json.curves.size(); ++i) {
    PropertyCurve curve;
    if (!MakeCurve(json.curves[i], Concat(Member(where, "curves"), "[", i, "]"), curve, error)) return nullptr;
    lastTime = std::max(lastTime, curve.curve.keys.back().time);
    clip->curves.push_back(std::move(curve));
  }
  for (const ClipEventJson& e : json.events) {
    clip->events.push_back({e.time, e.handler});
    lastTime = std::max(lastTime, e.time);
  }
  // The stable sort keeps events at the same time in the order they were written, which is then
  // their firing order.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  // Play time is held or wrapped at the length, so an event beyond it is rejected. One exactly at
  // the length is accepted; curve keys are not checked here.
  if (json.length && !clip->events.empty() && clip->events.back().time > *json.length) {
    error = MemberError(Member(where, "events"), Concat("an event at ", clip->events.back().time,
                                                        " s lies after the clip's length of ", *json.length, " s"));
    return nullptr;
  }
  // Without a given length the clip lasts until its last key or event: keys ending at 1.5 s and an
  // event at 2 s make it 2 s long.
  clip->length = json.length.value_or(lastTime);
  return clip;
}

std::shared_ptr<AnimationClip> ParseAnimationClipFile(const std::string& fileName, const std::string& text,
                                                      std::string& error) {
  ClipJson json;
  std::shared_ptr<AnimationClip> clip = ParseJsonDocument(text, "animation/1", json, error) ? MakeClip(json, "", error) : nullptr;
  if (!clip) error = fileName + ": " + error;
  return clip;
}

}  // namespace engine
