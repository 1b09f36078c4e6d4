#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/clip_json.h"
#include "platform/core/strings.h"

namespace engine {
namespace {

// Laps of a looping clip looked at in one step; more only happens with absurd frame times.
constexpr double kMaxLapsPerStep = 1000;

enum class Interpolation { Linear, Smooth, Step };

bool ReadKeys(JsonReader& reader, const JsonReader::Json& obj, const std::string& where, PropertyCurve& curve) {
  const std::string member = JsonReader::Member(where, "keys");
  const auto it = obj.find("keys");
  if (it == obj.end() || !it->is_array() || it->empty())
    return reader.Fail(member, "expected an array of keys [time, value] or [time, value, inTangent, outTangent]");
  Interpolation interpolation = Interpolation::Linear;
  if (!reader.ReadEnum(obj, where, "interpolation", interpolation,
                       {{"Linear", Interpolation::Linear}, {"Smooth", Interpolation::Smooth}, {"Step", Interpolation::Step}}))
    return false;
  std::vector<bool> explicitTangents;
  for (size_t i = 0; i < it->size(); ++i) {
    const JsonReader::Json& key = (*it)[i];
    const std::string keyMember = Concat(member, "[", i, "]");
    const bool shaped = key.is_array() && (key.size() == 2 || key.size() == 4) &&
                        std::all_of(key.begin(), key.end(), [](const JsonReader::Json& v) { return v.is_number(); });
    if (!shaped) return reader.Fail(keyMember, "expected [time, value] or [time, value, inTangent, outTangent]");
    Keyframe k;
    k.time = key[0].get<float>();
    k.value = key[1].get<float>();
    if (key.size() == 4) {
      k.inTangent = key[2].get<float>();
      k.outTangent = key[3].get<float>();
    }
    if (!curve.curve.keys.empty() && k.time <= curve.curve.keys.back().time)
      return reader.Fail(keyMember, "key times must increase");
    curve.curve.keys.push_back(k);
    explicitTangents.push_back(key.size() == 4);
  }
  curve.step = interpolation == Interpolation::Step;
  if (interpolation != Interpolation::Linear) return true;  // smooth: flat tangents, the default
  std::vector<Keyframe>& keys = curve.curve.keys;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (explicitTangents[i]) continue;
    if (i > 0) keys[i].inTangent = (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
    if (i + 1 < keys.size()) keys[i].outTangent = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
  }
  return true;
}

}  // namespace

float PropertyCurve::Evaluate(float time) const {
  if (!step || curve.keys.empty()) return curve.Evaluate(time);
  const auto after = std::upper_bound(curve.keys.begin(), curve.keys.end(), time,
                                      [](float t, const Keyframe& k) { return t < k.time; });
  return after == curve.keys.begin() ? curve.keys.front().value : (after - 1)->value;
}

float AnimationClip::ClipTime(double playTime) const {
  if (length <= 0 || playTime <= 0) return 0;
  if (!loop) return static_cast<float>(std::min(playTime, static_cast<double>(length)));
  return static_cast<float>(std::fmod(playTime, static_cast<double>(length)));
}

void AnimationClip::EventsBetween(double from, double to, bool includeFrom, std::vector<const ClipEvent*>& out) const {
  if (events.empty() || to < from) return;
  const auto met = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
  if (!loop || length <= 0) {
    for (const ClipEvent& e : events)
      if (met(e.time)) out.push_back(&e);
    return;
  }
  const double firstLap = std::floor(from / length);
  const double lastLap = std::min(std::floor(to / length), firstLap + kMaxLapsPerStep);
  for (double lap = firstLap; lap <= lastLap; ++lap)
    for (const ClipEvent& e : events)
      if (met(lap * length + e.time)) out.push_back(&e);
}

std::shared_ptr<AnimationClip> ReadClip(JsonReader& reader, const JsonReader::Json& obj, const std::string& where) {
  auto clip = std::make_shared<AnimationClip>();
  const auto fail = [&](const std::string& member, const std::string& problem) -> std::shared_ptr<AnimationClip> {
    reader.Fail(member, problem);
    return nullptr;
  };
  float authoredLength = -1;
  if (!reader.ReadFloat(obj, where, "length", authoredLength) || !reader.ReadBool(obj, where, "loop", clip->loop))
    return nullptr;
  float lastTime = 0;
  if (const auto curves = obj.find("curves"); curves != obj.end()) {
    if (!curves->is_array()) return fail(JsonReader::Member(where, "curves"), "expected an array");
    for (size_t i = 0; i < curves->size(); ++i) {
      const JsonReader::Json& c = (*curves)[i];
      const std::string at = Concat(JsonReader::Member(where, "curves"), "[", i, "]");
      if (!c.is_object()) return fail(at, "expected an object");
      PropertyCurve curve;
      if (!reader.ReadString(c, at, "path", curve.path) || !reader.ReadString(c, at, "type", curve.type) ||
          !reader.ReadString(c, at, "property", curve.property) || !ReadKeys(reader, c, at, curve))
        return nullptr;
      if (curve.property.empty()) return fail(JsonReader::Member(at, "property"), "missing");
      lastTime = std::max(lastTime, curve.curve.keys.back().time);
      clip->curves.push_back(std::move(curve));
    }
  }
  if (const auto events = obj.find("events"); events != obj.end()) {
    if (!events->is_array()) return fail(JsonReader::Member(where, "events"), "expected an array");
    for (size_t i = 0; i < events->size(); ++i) {
      const JsonReader::Json& e = (*events)[i];
      const std::string at = Concat(JsonReader::Member(where, "events"), "[", i, "]");
      if (!e.is_object()) return fail(at, "expected an object");
      ClipEvent event;
      if (!reader.ReadFloat(e, at, "time", event.time) || !reader.ReadString(e, at, "handler", event.handler))
        return nullptr;
      if (event.handler.empty()) return fail(JsonReader::Member(at, "handler"), "missing");
      if (event.time < 0) return fail(JsonReader::Member(at, "time"), "must not be negative");
      lastTime = std::max(lastTime, event.time);
      clip->events.push_back(std::move(event));
    }
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  }
  if (authoredLength >= 0 && !clip->events.empty() && clip->events.back().time > authoredLength)
    return fail(JsonReader::Member(where, "events"), "an event lies after the clip's length");
  clip->length = authoredLength >= 0 ? authoredLength : lastTime;
  return clip;
}

std::shared_ptr<AnimationClip> ParseAnimationClipFile(const std::string& fileName, const std::string& text,
                                                      std::string& error) {
  JsonReader reader(fileName);
  const auto doc = reader.ParseDocument(text, "animation/1");
  std::shared_ptr<AnimationClip> clip = doc ? ReadClip(reader, *doc, "") : nullptr;
  if (!clip) error = reader.error();
  return clip;
}

}  // namespace engine
