#pragma once
// The JSON form of a clip, shared by clip files ("animation/1") and clips written inside
// controller files.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/core/type_registry.h"

namespace engine {

// How a curve goes from key to key: straight, flat at the keys, or holding each key's value.
enum class ClipInterpolation { Linear, Smooth, Step };

// [time, value] or [time, value, inTangent, outTangent].
using ClipKey = std::variant<std::array<float, 2>, std::array<float, 4>>;

struct ClipCurveJson {
  std::string path;
  std::string type = "Transform";
  std::string property;
  ClipInterpolation interpolation = ClipInterpolation::Linear;
  std::vector<ClipKey> keys;
};

struct ClipEventJson {
  float time = 0;
  std::string handler;
};

// The members of a clip (the "animation/1" file without "format").
struct ClipJson {
  std::optional<float> length;  // default: the last key or event
  bool loop = false;
  std::vector<ClipCurveJson> curves;
  std::vector<ClipEventJson> events;
};

// The clip, or nullptr with `error` naming the member under `where` ("" in a clip file).
std::shared_ptr<AnimationClip> MakeClip(const ClipJson& json, const std::string& where, std::string& error);

}  // namespace engine

ENGINE_DECLARE_ENUM(engine::ClipInterpolation);
ENGINE_DECLARE_STRUCT(engine::ClipCurveJson);
ENGINE_DECLARE_STRUCT(engine::ClipEventJson);
ENGINE_DECLARE_STRUCT(engine::ClipJson);
