#pragma once
// What animation curves can move, and the writer that applies a clip's pose to an object.
//
// A curve's property is a property name, followed by a channel when the property has several:
//   Transform       localPosition.x|y|z, localScale.x|y|z, localEulerAngles.x|y|z (degrees)
//   GameObject      active (on above 0.5)
//   any Renderer    material.color.r|g|b|a (gives the renderer its own material copy)
//   any component   an authored field of kind float, int, bool, Vector2/3/4 (.x .y .z .w) or
//                   Color (.r .g .b .a), e.g. SpriteRenderer color.a; written directly
// Other code may register more (a widget's colour that needs a redraw, say).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/type_registry.h"

namespace engine {

struct AnimatedProperty {
  std::vector<std::string> channels;  // {""} for a single value
  // Read and write every channel at once (at most 4); the target is the component, or the
  // GameObject for the type "GameObject".
  std::function<void(Object& target, float* values)> read;
  std::function<void(Object& target, const float* values)> write;
};

namespace AnimatedProperties {

// Makes `property` animatable on components of the registered type `typeName` and of the
// types derived from it ("GameObject" for object properties). A later registration of the same
// pair replaces the earlier one.
void Register(const std::string& typeName, const std::string& property, AnimatedProperty accessor);
// The registered property of a component type or one of its bases; nullptr if none.
const AnimatedProperty* Find(const ComponentType& type, std::string_view property);

}  // namespace AnimatedProperties

// Applies clips to an object's hierarchy. The targets of a clip's curves are looked up once and
// remembered; a target that has been destroyed makes the clip's targets be looked up again.
// Curves whose target cannot be found are reported once (warning) and skipped.
class PoseWriter {
 public:
  void Apply(const std::shared_ptr<AnimationClip>& clip, float clipTime, GameObject& root);
  // Drops the remembered targets (the hierarchy may have changed).
  void Forget() { entries_.clear(); }

 private:
  struct Channel {
    int index;
    const PropertyCurve* curve;
  };
  struct Target {
    RefBase object;
    std::string property;
    AnimatedProperty accessor;
    std::vector<Channel> channels;
  };
  struct Entry {
    std::shared_ptr<AnimationClip> clip;  // held, so that the key cannot be reused
    std::vector<Target> targets;
  };

  Entry& Resolve(const std::shared_ptr<AnimationClip>& clip, GameObject& root);
  void Report(const AnimationClip& clip, const PropertyCurve& curve, GameObject& root, const std::string& problem);

  std::vector<Entry> entries_;
  std::vector<const PropertyCurve*> reported_;
};

}  // namespace engine
