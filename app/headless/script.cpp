/*
 * Turns a script's JSON into the typed steps the runner plays, in several passes. Service members
 * and ad settings are lifted out first, the rest goes through declared field tables that check
 * form and ranges, and ToStep makes the checks that need the frame time or the lists of known
 * names. Ad steps leave placeholders behind until the end, so positions and error paths keep
 * matching the source. The first fault ends the reading.
 */
#include "app/headless/script.h"

#include <cmath>
#include <map>
#include <optional>

#include "app/ad_network_setup.h"
#include "app/game_keys.h"
#include "app/headless/runner_operations.h"
#include "gameplay/level_file.h"
#include "platform/content/json.h"
#include "platform/core/read_file.h"
#include "platform/core/strings.h"

using engine::Concat;
using engine::Json;
using engine::MemberError;
using engine::Vector2;

namespace headless {
namespace {

// One step as written: exactly one of its kinds, and a drag's frames per point.
struct StepJson {
  std::optional<int> run;
  std::optional<double> runSeconds;
  std::optional<Vector2> down, move, downScreen, moveScreen, upScreen;
  std::optional<std::variant<bool, Vector2>> up;  // true lifts the finger where it is
  std::optional<std::vector<Vector2>> drag;
  std::optional<int> framesPerPoint;
  std::optional<std::string> call, click, key, snapshot;
};
struct ScriptJson {
  engine::NamedValues<std::variant<int, std::string>> prefs;
  std::optional<double> dt;
  std::vector<StepJson> steps;
};

}  // namespace
}  // namespace headless

ENGINE_DECLARE_STRUCT(headless::StepJson);
ENGINE_DECLARE_STRUCT(headless::ScriptJson);
ENGINE_DEFINE_STRUCT(headless::StepJson, "ScriptStep") {
  using S = headless::StepJson;
  constexpr double ground = LevelFile::kMaxCoordinate, screen = headless::kMaxScreenCoordinate;
  t.Field("run", &S::run).Range(0, headless::kMaxRunFrames);
  t.Field("runSeconds", &S::runSeconds).Range(0, headless::kMaxRunSeconds);
  t.Field("down", &S::down).Range(-ground, ground);
  t.Field("move", &S::move).Range(-ground, ground);
  t.Field("up", &S::up).Range(-ground, ground);
  t.Field("downScreen", &S::downScreen).Range(-screen, screen);
  t.Field("moveScreen", &S::moveScreen).Range(-screen, screen);
  t.Field("upScreen", &S::upScreen).Range(-screen, screen);
  t.Field("drag", &S::drag).NonEmpty().Range(-ground, ground);
  t.Field("framesPerPoint", &S::framesPerPoint).Range(1, headless::kMaxFramesPerPoint);
  t.Field("call", &S::call);
  t.Field("click", &S::click).NonEmpty();
  t.Field("key", &S::key);
  t.Field("snapshot", &S::snapshot);
  // framesPerPoint is left out because it accompanies a drag; ToStep refuses it elsewhere. ToStep
  // also relies on this rule when it takes the last kind for granted.
  t.ExactlyOneOf({"run", "runSeconds", "down", "move", "up", "downScreen", "moveScreen", "upScreen", "drag", "call",
                  "click", "key", "snapshot"});
}
ENGINE_DEFINE_STRUCT(headless::ScriptJson, "Script") {
  t.Field("prefs", &headless::ScriptJson::prefs);
  // The frame time has to be above zero because ToStep divides by it.
  t.Field("dt", &headless::ScriptJson::dt).Above(0, 1);
  t.Field("steps", &headless::ScriptJson::steps).Required();
}

namespace headless {
namespace {

struct TouchMember {
  std::optional<Vector2> StepJson::*member;
  PointerKind kind;
  bool screen;
};
// The touches that differ only in member, kind and coordinate space. "up" is handled apart since
// it may also hold a boolean.
constexpr TouchMember kTouches[] = {
    {&StepJson::down, PointerKind::Down, false},         {&StepJson::move, PointerKind::Move, false},
    {&StepJson::downScreen, PointerKind::Down, true},    {&StepJson::moveScreen, PointerKind::Move, true},
    {&StepJson::upScreen, PointerKind::Up, true},
};

// The step a read step stands for; the checks left are those between members and the frame time.
std::optional<Step> ToStep(const StepJson& s, double dt, const std::string& at, std::string& error) {
  const auto fail = [&](const std::string& member, const std::string& problem) -> std::optional<Step> {
    error = MemberError(Concat(at, ".", member), problem);
    return std::nullopt;
  };
  // This has to come first: the branches below return as soon as they meet their kind, and a stray
  // framesPerPoint would go unnoticed.
  if (s.framesPerPoint && !s.drag) return fail("framesPerPoint", "only a drag holds its points");
  if (s.run) return RunFrames{*s.run};
  if (s.runSeconds) {
    // Seconds become the nearest whole number of frames: 0.5 s at 0.02 s is 25, while 0.004 s
    // rounds to 0 and runs none.
    const double frames = std::round(*s.runSeconds / dt);
    // Compared as a double, before the cast, since converting a value too large for int is
    // undefined. At a frame time of 0.001 s, 3600 s would be 3600000 frames and is refused, though
    // the seconds are in range.
    if (frames > kMaxRunFrames)
      return fail("runSeconds", Concat(*s.runSeconds, " s at a frame time of ", dt, " s are more than ", kMaxRunFrames,
                                       " frames"));
    return RunFrames{static_cast<int>(frames)};
  }
  for (const TouchMember& t : kTouches)
    if (s.*t.member) return Touch{t.kind, t.screen, *(s.*t.member), true};
  if (s.up) {
    // A point lifts the finger there. True carries no point, which the runner answers with its
    // last pointer position, and false is refused.
    if (const Vector2* point = std::get_if<Vector2>(&*s.up)) return Touch{PointerKind::Up, false, *point, true};
    if (!std::get<bool>(*s.up)) return fail("up", "expected true or [x, z], got false");
    return Touch{PointerKind::Up, false, {}, false};
  }
  if (s.drag) return Drag{*s.drag, s.framesPerPoint.value_or(1)};
  if (s.call) {
    // Checking the name here reports a misspelt operation before the game starts, with the known
    // names in the message.
    if (!FindRunnerOperation(*s.call)) return fail("call", engine::NotOneOf(*s.call, RunnerOperationNames()));
    return Call{*s.call};
  }
  if (s.click) return Click{*s.click};
  if (s.key) {
    if (!GameKeyNamed(*s.key)) return fail("key", engine::NotOneOf(*s.key, GameKeyNames()));
    return KeyPress{*s.key};
  }
  // The table demanded exactly one kind and the others have returned by now, so the snapshot label
  // must be present.
  return Snapshot{*s.snapshot};
}

// Ad settings checked for their form; the placements' units are known only once the content is open.
std::shared_ptr<const Json> ReadAdSettings(const Json& v, const std::string& where, std::string& error) {
  if (!engine::ParseAdSimulatorSettings(v, adsetup::AnyPlacement(), error, where)) return nullptr;
  // The settings are copied because the caller then erases or overwrites the JSON they came from;
  // the shared pointer lets a copied Step refer to the same settings.
  return std::make_shared<const Json>(v);
}

}  // namespace

std::optional<Script> ParseScript(const Json& doc, double defaultDt, std::string& error) {
  // The stand-ins for the outside world are read on their own; the rest through the table.
  Script script;
  if (!script.services.Read(doc, error)) return std::nullopt;
  Json rest = doc;
  // erase returns the iterator after the removed member, so the loop steps forward itself only
  // past members it keeps. A document that is no object passes through untouched for the table
  // reader to judge.
  if (rest.is_object())
    for (auto it = rest.begin(); it != rest.end();) it = ServiceScript::IsMember(it.key()) ? rest.erase(it) : std::next(it);
  // So are the ad settings, which are no record (placement names sit among their members): the
  // top-level member, and each step of that one member, which leaves a step of no frames in its
  // place so that every step keeps its index.
  std::map<size_t, std::shared_ptr<const Json>> adSteps;
  if (rest.is_object() && rest.contains("ads")) {
    if (!(script.ads = ReadAdSettings(rest["ads"], "ads", error))) return std::nullopt;
    rest.erase("ads");
  }
  if (rest.is_object() && rest.contains("steps") && rest["steps"].is_array()) {
    Json& steps = rest["steps"];
    for (size_t i = 0; i < steps.size(); ++i) {
      Json& step = steps[i];
      // Steps that are not objects are left in place, so the table reader deals with them.
      if (!step.is_object() || !step.contains("ads")) continue;
      const std::string at = Concat("steps[", i, "]");
      if (step.size() != 1) {
        error = MemberError(at, "an ads step holds nothing else, got " + step.dump());
        return std::nullopt;
      }
      if (!(adSteps[i] = ReadAdSettings(step["ads"], at + ".ads", error))) return std::nullopt;
      // Zero frames lies within the range allowed for "run", so the placeholder passes the table
      // and ToStep.
      step = Json{{"run", 0}};
    }
  }
  ScriptJson json;
  if (!engine::ReadJsonValue(rest, json, error)) return std::nullopt;
  // Settled before the steps are converted, because runSeconds is counted in frames of this
  // length.
  script.dt = json.dt.value_or(defaultDt);
  for (auto& [key, value] : json.prefs) script.prefs.push_back({key, std::move(value)});
  for (size_t i = 0; i < json.steps.size(); ++i) {
    std::optional<Step> step = ToStep(json.steps[i], script.dt, Concat("steps[", i, "]"), error);
    if (!step) return std::nullopt;
    script.steps.push_back(std::move(*step));
  }
  // Each JSON step has produced exactly one entry, so the indexes noted earlier still point at the
  // placeholders being replaced.
  for (auto& [i, settings] : adSteps) script.steps[i] = AdSettings{std::move(settings)};
  return script;
}

std::optional<Script> LoadScriptFile(const std::filesystem::path& file, double defaultDt, std::string& error) {
  const std::optional<std::string> text = engine::ReadWholeFile(file, error);
  // Each stage runs only if the one before it succeeded, so the error kept is that of the first
  // failure, and the file name is put in front once at the end.
  const std::optional<engine::Json> doc = text ? engine::ParseJson(*text, &error) : std::nullopt;
  std::optional<Script> script = doc ? ParseScript(*doc, defaultDt, error) : std::nullopt;
  if (!script) error = file.string() + ": " + error;
  return script;
}

}  // namespace headless
