/*
 * Reads an animator controller from JSON, turning names into the indices that playback uses. The
 * text first fills plain structs that mirror the document, with simple limits checked by their
 * field definitions. ControllerBuilder then checks what depends on several members and fills the
 * controller layer by layer. The first problem stops the build, and its message carries the place
 * in the document and the file name.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>

#include "platform/animation/clip_json.h"
#include "platform/content/json.h"
#include "platform/core/strings.h"

namespace engine {
namespace {

struct StateJson {
  std::string name;
  float speed = 1;
  std::optional<std::variant<std::string, ClipJson>> clip;  // a content path or a clip written in place
};
struct TransitionJson {
  bool anyState = false;
  // State names within the same layer, turned into indices once all of that layer's states are
  // known.
  std::string from, to;
  std::optional<float> exitTime;
  bool toSelf = false;
  std::vector<std::string> triggers;
};
struct LayerJson {
  std::string name;
  std::vector<StateJson> states;
  std::string defaultState;
  std::vector<TransitionJson> transitions;
};
struct ControllerJson {
  std::vector<LayerJson> layers;
};

}  // namespace
}  // namespace engine

ENGINE_DECLARE_STRUCT(engine::StateJson);
ENGINE_DECLARE_STRUCT(engine::TransitionJson);
ENGINE_DECLARE_STRUCT(engine::LayerJson);
ENGINE_DECLARE_STRUCT(engine::ControllerJson);
ENGINE_DEFINE_STRUCT(engine::StateJson, "AnimatorState") {
  t.Field("name", &engine::StateJson::name).Required().NonEmpty();
  t.Field("speed", &engine::StateJson::speed);
  t.Field("clip", &engine::StateJson::clip);
}
ENGINE_DEFINE_STRUCT(engine::TransitionJson, "AnimatorTransition") {
  t.Field("anyState", &engine::TransitionJson::anyState);
  t.Field("from", &engine::TransitionJson::from);
  t.Field("to", &engine::TransitionJson::to);
  // Counted in clip lengths, not seconds: 1 is the end of the clip and 2 the end of the second
  // lap.
  t.Field("exitTime", &engine::TransitionJson::exitTime).AtLeast(0);
  t.Field("toSelf", &engine::TransitionJson::toSelf);
  t.Field("triggers", &engine::TransitionJson::triggers);
}
ENGINE_DEFINE_STRUCT(engine::LayerJson, "AnimatorLayer") {
  t.Field("name", &engine::LayerJson::name);
  t.Field("states", &engine::LayerJson::states).Required().NonEmpty();
  t.Field("defaultState", &engine::LayerJson::defaultState);
  t.Field("transitions", &engine::LayerJson::transitions);
}
ENGINE_DEFINE_STRUCT(engine::ControllerJson, "AnimatorController") {
  t.Field("layers", &engine::ControllerJson::layers).Required().NonEmpty();
}

namespace engine {
namespace {

// Turns the read document into the controller; the checks here are those between members.
class ControllerBuilder {
 public:
  // Keeps references only, so all three arguments must outlive the builder.
  ControllerBuilder(const ClipLookup& loadClip, AnimatorController& out, std::string& error)
      : loadClip_(loadClip), out_(out), error_(error) {}

  // A failure leaves `out_` partly filled; the caller has to discard it.
  bool Layers(const ControllerJson& json) {
    for (size_t i = 0; i < json.layers.size(); ++i)
      if (!Layer(json.layers[i], Concat("layers[", i, "]"))) return false;
    return true;
  }

 private:
  // Returns false so that a check can report its problem and leave in one statement.
  bool Fail(const std::string& member, const std::string& problem) {
    error_ = MemberError(member, problem);
    return false;
  }

  // States are built before the default state and the transitions are looked up, so a transition
  // may name any state of its layer, wherever it stands in the list.
  bool Layer(const LayerJson& json, const std::string& at) {
    AnimatorLayer& layer = out_.layers.emplace_back();
    layer.name = json.name;
    for (size_t i = 0; i < json.states.size(); ++i)
      if (!State(layer, json.states[i], Concat(at, ".states[", i, "]"))) return false;
    // Left empty, the layer keeps the default index it was created with.
    if (!json.defaultState.empty()) {
      layer.defaultState = layer.FindState(json.defaultState);
      if (layer.defaultState < 0) return Fail(at + ".defaultState", "no state \"" + json.defaultState + "\"");
    }
    for (size_t i = 0; i < json.transitions.size(); ++i)
      if (!Transition(layer, json.transitions[i], Concat(at, ".transitions[", i, "]"))) return false;
    return true;
  }

  bool State(AnimatorLayer& layer, const StateJson& json, const std::string& at) {
    // Lookups by name return the first match, so a second state of the same name could never be
    // reached.
    if (layer.FindState(json.name) >= 0) return Fail(at + ".name", "a second state named \"" + json.name + "\"");
    AnimatorState state{json.name, nullptr, json.speed};
    // A clip is either a content path, loaded through the lookup, or written in place and built
    // here. A state with neither is allowed and plays nothing; its exit times count from a
    // normalized time of 1.
    if (const std::string* path = json.clip ? std::get_if<std::string>(&*json.clip) : nullptr) {
      state.clip = loadClip_(*path);
      if (!state.clip) return Fail(at + ".clip", "no animation clip at \"" + *path + "\"");
    } else if (json.clip) {
      state.clip = MakeClip(std::get<ClipJson>(*json.clip), at + ".clip", error_);
      // MakeClip has already set the error with its full place in the document, so Fail is not
      // called over it.
      if (!state.clip) return false;
      // A clip written in place has no file to name it, and the name appears in the warning about
      // unhandled events.
      state.clip->name = state.name;
    }
    layer.states.push_back(std::move(state));
    return true;
  }

  bool Transition(AnimatorLayer& layer, const TransitionJson& json, const std::string& at) {
    // The two sides are equal when both members are given or when neither is, and both cases are
    // rejected. With `anyState` alone, the lookup of `from` below is skipped.
    if (json.anyState == !json.from.empty()) return Fail(at, "give either \"from\" (a state) or \"anyState\": true");
    AnimatorTransition t;
    if (!json.anyState && (t.from = layer.FindState(json.from)) < 0)
      return Fail(at + ".from", "no state \"" + json.from + "\"");
    if ((t.to = layer.FindState(json.to)) < 0) return Fail(at + ".to", "no state \"" + json.to + "\"");
    t.exitTime = json.exitTime;
    t.toSelf = json.toSelf;
    for (size_t i = 0; i < json.triggers.size(); ++i) {
      if (json.triggers[i].empty()) return Fail(Concat(at, ".triggers[", i, "]"), "expected a trigger name, got \"\"");
      t.triggers.push_back(TriggerIndex(json.triggers[i]));
    }
    // Without either it would be taken every frame.
    if (t.triggers.empty() && !t.exitTime) return Fail(at, "needs triggers or an exit time");
    layer.transitions.push_back(std::move(t));
    return true;
  }

  // Adds each name once for the whole controller, so the first new name gets index 0 and later
  // uses get the same number. Layers naming the same trigger share one flag: an earlier layer that
  // takes a transition on it clears it before later layers look.
  int TriggerIndex(const std::string& name) {
    int index = out_.FindTrigger(name);
    if (index >= 0) return index;
    out_.triggers.push_back(name);
    return static_cast<int>(out_.triggers.size()) - 1;
  }

  const ClipLookup& loadClip_;
  AnimatorController& out_;
  std::string& error_;
};

}  // namespace

// Returns the position in `states`, which is what transitions and the animator's layers store, so
// reordering the states would invalidate those indices.
int AnimatorLayer::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

// The position found is also the index of the trigger's flag in each animator that runs this
// controller.
int AnimatorController::FindTrigger(std::string_view triggerName) const {
  const auto it = std::find(triggers.begin(), triggers.end(), triggerName);
  return it == triggers.end() ? -1 : static_cast<int>(it - triggers.begin());
}

std::shared_ptr<AnimatorController> ParseAnimatorControllerFile(const std::string& fileName, const std::string& text,
                                                                const ClipLookup& loadClip, std::string& error) {
  ControllerJson json;
  auto controller = std::make_shared<AnimatorController>();
  // The builder runs only if reading succeeded, so it can rely on the required members being
  // there. Either failure leaves its message in `error`, which gets the file name in front.
  if (!ParseJsonDocument(text, "animator/1", json, error) || !ControllerBuilder(loadClip, *controller, error).Layers(json)) {
    error = fileName + ": " + error;
    return nullptr;
  }
  return controller;
}

}  // namespace engine
