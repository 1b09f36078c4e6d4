#pragma once
// AnimationClip: curves that move properties of an object and its children over time, and
// events that call a handler of the animated object's components at points of the clip.
//
// A curve names its target by `path` (children's names separated by '/', empty for the animated
// object itself), `type` ("Transform", "GameObject" or a registered component type) and
// `property` (see animated_property.h), e.g. ("Icon", "SpriteRenderer", "color.a").
#include <memory>
#include <string>
#include <vector>

#include "platform/core/asset.h"
#include "platform/math/curve.h"

namespace engine {

struct PropertyCurve {
  std::string path;
  std::string type = "Transform";
  std::string property;
  AnimationCurve curve;
  bool step = false;  // each key's value holds until the next key

  float Evaluate(float time) const;
};

struct ClipEvent {
  float time = 0;
  std::string handler;  // a handler registered on a component type (ComponentRegistry::Call)
};

class AnimationClip : public Asset {
 public:
  static constexpr const char* kAssetType = "animation_clip";

  std::string name;  // loaded clips take their file's name
  float length = 0;  // seconds
  bool loop = false;
  std::vector<PropertyCurve> curves;
  std::vector<ClipEvent> events;  // by time

  // The point of the clip reached after playing for `playTime` seconds: wrapped when looping,
  // held at the end otherwise.
  float ClipTime(double playTime) const;
  // Appends the events met while playing from `from` to `to` (seconds of play, not wrapped), in
  // order: those after `from` up to and including `to`, and one exactly at `from` when
  // `includeFrom` (the first step after entering the clip). Looping clips repeat their events
  // each time round.
  void EventsBetween(double from, double to, bool includeFrom, std::vector<const ClipEvent*>& out) const;
};

// Reads an "animation/1" JSON file. nullptr with `error` set on a problem.
std::shared_ptr<AnimationClip> ParseAnimationClipFile(const std::string& fileName, const std::string& text,
                                                      std::string& error);

}  // namespace engine
