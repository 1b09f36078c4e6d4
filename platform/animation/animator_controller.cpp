#include "platform/animation/animator_controller.h"

#include <algorithm>

#include "platform/animation/clip_json.h"
#include "platform/core/strings.h"

namespace engine {
namespace {


class ControllerReader {
 public:
  ControllerReader(JsonReader& reader, const ClipLookup& loadClip, AnimatorController& out)
      : reader_(reader), loadClip_(loadClip), out_(out) {}

  bool Layers(const Json& doc) {
    const auto layers = doc.find("layers");
    if (layers == doc.end() || !layers->is_array() || layers->empty())
      return reader_.Fail("layers", "expected an array of at least one layer");
    for (size_t i = 0; i < layers->size(); ++i)
      if (!Layer((*layers)[i], Concat("layers[", i, "]"))) return false;
    return true;
  }

 private:
  bool Layer(const Json& obj, const std::string& at) {
    if (!obj.is_object()) return reader_.Fail(at, "expected an object");
    AnimatorLayer& layer = out_.layers.emplace_back();
    if (!reader_.ReadString(obj, at, "name", layer.name)) return false;
    const auto states = obj.find("states");
    if (states == obj.end() || !states->is_array() || states->empty())
      return reader_.Fail(JsonReader::Member(at, "states"), "expected an array of at least one state");
    for (size_t i = 0; i < states->size(); ++i)
      if (!State(layer, (*states)[i], Concat(JsonReader::Member(at, "states"), "[", i, "]"))) return false;
    std::string defaultState;
    if (!reader_.ReadString(obj, at, "defaultState", defaultState)) return false;
    if (!defaultState.empty()) {
      layer.defaultState = layer.FindState(defaultState);
      if (layer.defaultState < 0)
        return reader_.Fail(JsonReader::Member(at, "defaultState"), "no state \"" + defaultState + "\"");
    }
    if (const auto transitions = obj.find("transitions"); transitions != obj.end()) {
      if (!transitions->is_array()) return reader_.Fail(JsonReader::Member(at, "transitions"), "expected an array");
      for (size_t i = 0; i < transitions->size(); ++i)
        if (!Transition(layer, (*transitions)[i], Concat(JsonReader::Member(at, "transitions"), "[", i, "]")))
          return false;
    }
    return true;
  }

  bool State(AnimatorLayer& layer, const Json& obj, const std::string& at) {
    if (!obj.is_object()) return reader_.Fail(at, "expected an object");
    AnimatorState state;
    if (!reader_.ReadString(obj, at, "name", state.name) || !reader_.ReadFloat(obj, at, "speed", state.speed))
      return false;
    if (state.name.empty()) return reader_.Fail(JsonReader::Member(at, "name"), "missing");
    if (layer.FindState(state.name) >= 0)
      return reader_.Fail(JsonReader::Member(at, "name"), "a second state named \"" + state.name + "\"");
    if (const auto clip = obj.find("clip"); clip != obj.end()) {
      const std::string member = JsonReader::Member(at, "clip");
      if (clip->is_string()) {
        state.clip = loadClip_(clip->get<std::string>());
        if (!state.clip) return reader_.Fail(member, "no animation clip at \"" + clip->get<std::string>() + "\"");
      } else if (clip->is_object()) {
        state.clip = ReadClip(reader_, *clip, member);
        if (!state.clip) return false;
        state.clip->name = state.name;
      } else {
        return reader_.Fail(member, "expected a content path or a clip");
      }
    }
    layer.states.push_back(std::move(state));
    return true;
  }

  bool Transition(AnimatorLayer& layer, const Json& obj, const std::string& at) {
    if (!obj.is_object()) return reader_.Fail(at, "expected an object");
    AnimatorTransition t;
    bool anyState = false;
    std::string from, to;
    float exitTime = -1;
    if (!reader_.ReadBool(obj, at, "anyState", anyState) || !reader_.ReadString(obj, at, "from", from) ||
        !reader_.ReadString(obj, at, "to", to) || !reader_.ReadFloat(obj, at, "exitTime", exitTime) ||
        !reader_.ReadBool(obj, at, "toSelf", t.toSelf))
      return false;
    if (anyState == !from.empty())
      return reader_.Fail(at, "give either \"from\" (a state) or \"anyState\": true");
    if (!anyState && (t.from = layer.FindState(from)) < 0)
      return reader_.Fail(JsonReader::Member(at, "from"), "no state \"" + from + "\"");
    if ((t.to = layer.FindState(to)) < 0) return reader_.Fail(JsonReader::Member(at, "to"), "no state \"" + to + "\"");
    if (obj.contains("exitTime")) {
      if (exitTime < 0) return reader_.Fail(JsonReader::Member(at, "exitTime"), "must not be negative");
      t.exitTime = exitTime;
    }
    if (const auto triggers = obj.find("triggers"); triggers != obj.end()) {
      const std::string member = JsonReader::Member(at, "triggers");
      if (!triggers->is_array()) return reader_.Fail(member, "expected an array of trigger names");
      for (const Json& name : *triggers) {
        if (!name.is_string() || name.get<std::string>().empty())
          return reader_.Fail(member, "expected an array of trigger names");
        t.triggers.push_back(TriggerIndex(name.get<std::string>()));
      }
    }
    // Without either it would be taken every frame.
    if (t.triggers.empty() && !t.exitTime) return reader_.Fail(at, "needs triggers or an exit time");
    layer.transitions.push_back(std::move(t));
    return true;
  }

  int TriggerIndex(const std::string& name) {
    int index = out_.FindTrigger(name);
    if (index >= 0) return index;
    out_.triggers.push_back(name);
    return static_cast<int>(out_.triggers.size()) - 1;
  }

  JsonReader& reader_;
  const ClipLookup& loadClip_;
  AnimatorController& out_;
};

}  // namespace

int AnimatorLayer::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindTrigger(std::string_view triggerName) const {
  const auto it = std::find(triggers.begin(), triggers.end(), triggerName);
  return it == triggers.end() ? -1 : static_cast<int>(it - triggers.begin());
}

std::shared_ptr<AnimatorController> ParseAnimatorControllerFile(const std::string& fileName, const std::string& text,
                                                                const ClipLookup& loadClip, std::string& error) {
  JsonReader reader(fileName);
  const auto doc = reader.ParseDocument(text, "animator/1");
  auto controller = std::make_shared<AnimatorController>();
  if (!doc || !ControllerReader(reader, loadClip, *controller).Layers(*doc)) {
    error = reader.error();
    return nullptr;
  }
  return controller;
}

}  // namespace engine
