#pragma once
// AnimatorController: the states an Animator moves between, in layers, and the transitions that
// move it. Shared by every animator that uses it; the animators keep their own runtime state.
//
// A transition leaves its state (or any state) when all its triggers are set and, when it has
// an exit time, once the state has played that far (normalized: 1 is the end of the clip; on a
// looping state an exit time below 1 is met once per lap). Taking it consumes its triggers and
// enters the target state at its start; there is no blending between states. Transitions from
// any state are tried first, then those of the current state, each in file order; at most one
// is taken per layer per frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/core/asset.h"

namespace engine {

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // none: an empty state that holds no pose
  float speed = 1;
};

struct AnimatorTransition {
  int from = -1;  // state index; -1 for any state
  int to = 0;
  std::vector<int> triggers;  // indexes into AnimatorController::triggers
  std::optional<float> exitTime;
  bool toSelf = false;  // from any state: may re-enter the state it leads to
};

struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  int defaultState = 0;
  std::vector<AnimatorTransition> transitions;

  int FindState(std::string_view stateName) const;  // -1 if none
};

class AnimatorController : public Asset {
 public:
  static constexpr const char* kAssetType = "animator_controller";

  std::vector<AnimatorLayer> layers;
  // Every trigger a transition uses.
  std::vector<std::string> triggers;

  int FindTrigger(std::string_view triggerName) const;  // -1 if none
};

// Turns a content path into a clip (the asset store, or a test's table).
using ClipLookup = std::function<std::shared_ptr<AnimationClip>(const std::string& contentPath)>;

// Reads an "animator/1" JSON file. A state's clip is a content path or a clip written in place.
// nullptr with `error` set on a problem.
std::shared_ptr<AnimatorController> ParseAnimatorControllerFile(const std::string& fileName, const std::string& text,
                                                                const ClipLookup& loadClip, std::string& error);

}  // namespace engine
