#include "app/headless/script.h"

#include <cmath>

#include "app/ad_network_setup.h"
#include "platform/content/json.h"
#include "platform/core/strings.h"

using engine::Concat;
using engine::Json;

namespace headless {
namespace {

// Ad settings checked for their form; the placements' units are known only once the content is open.
std::shared_ptr<const Json> ReadAdSettings(const Json& v, const std::string& where, std::string& error) {
  std::string problem;
  if (!engine::ParseAdSimulatorSettings(v, adsetup::AnyPlacement(), problem, where)) {
    error = "script: " + problem;
    return nullptr;
  }
  return std::make_shared<const Json>(v);
}

bool ReadPoint(const Json& v, engine::Vector2& out) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>()};
  return std::isfinite(out.x) && std::isfinite(out.y);
}

}  // namespace

const std::vector<std::string>& CallableOperations() {
  static const std::vector<std::string> ops = {"Undo",         "ResetGame",      "EnterGameState", "Play",
                                               "Restart",      "EnterHallState", "Revive",         "NextLevel",
                                               "GameSuccess",  "GameFail",       "ShowSkinScene",  "CloseSkinScene",
                                               "ShowParkingScene", "CloseParkingScene", "ShowCoinRewardScene",
                                               "CloseCoinRewardScene"};
  return ops;
}

std::optional<Script> ParseScript(const Json& doc, double defaultDt, std::string& error) {
  auto fail = [&](const std::string& where, const std::string& what) {
    error = "script: " + where + ": " + what;
    return std::nullopt;
  };
  if (!doc.is_object()) return fail("(document)", "expected an object with \"steps\"");
  for (const auto& [key, value] : doc.items())
    if (key != "prefs" && key != "dt" && key != "ads" && key != "steps") return fail(key, "unknown member");
  Script script;
  script.dt = defaultDt;
  if (doc.contains("dt")) {
    if (!doc["dt"].is_number() || doc["dt"].get<double>() <= 0 || doc["dt"].get<double>() > 1)
      return fail("dt", "expected a frame time in seconds above 0 and at most 1");
    script.dt = doc["dt"].get<double>();
  }
  if (doc.contains("prefs")) {
    if (!doc["prefs"].is_object()) return fail("prefs", "expected an object of key to int or string");
    for (const auto& [key, value] : doc["prefs"].items()) {
      if (value.is_number_integer()) {
        script.prefs.push_back({key, value.get<int>()});
      } else if (value.is_string()) {
        script.prefs.push_back({key, value.get<std::string>()});
      } else {
        return fail("prefs." + key, "expected an int or a string");
      }
    }
  }
  if (doc.contains("ads")) {
    script.ads = ReadAdSettings(doc["ads"], "ads", error);
    if (!script.ads) return std::nullopt;
  }
  if (!doc.contains("steps") || !doc["steps"].is_array()) return fail("steps", "expected an array of steps");
  const Json& steps = doc["steps"];
  for (size_t i = 0; i < steps.size(); ++i) {
    const Json& s = steps[i];
    const std::string at = Concat("steps[", i, "]");
    if (!s.is_object() || s.empty()) return fail(at, "expected an object with one step");
    const std::string kind = s.begin().key();
    const Json& v = s.begin().value();
    const std::string where = at + "." + kind;
    if (s.size() != 1 && kind != "drag") return fail(at, "expected exactly one member");
    if (kind == "run") {
      if (!v.is_number_integer() || v.get<int>() < 0) return fail(where, "expected a number of frames");
      script.steps.push_back(RunFrames{v.get<int>()});
    } else if (kind == "runSeconds") {
      if (!v.is_number() || v.get<double>() < 0) return fail(where, "expected seconds");
      script.steps.push_back(RunFrames{static_cast<int>(std::lround(v.get<double>() / script.dt))});
    } else if (kind == "down" || kind == "move" || kind == "downScreen" || kind == "moveScreen" || kind == "upScreen") {
      Touch t{kind.rfind("down", 0) == 0 ? PointerKind::Down : kind.rfind("move", 0) == 0 ? PointerKind::Move : PointerKind::Up,
              kind.find("Screen") != std::string::npos, {}, true};
      if (!ReadPoint(v, t.point)) return fail(where, t.screen ? "expected [px, py]" : "expected [x, z]");
      script.steps.push_back(t);
    } else if (kind == "up") {
      if (v.is_boolean() && v.get<bool>()) {
        script.steps.push_back(Touch{PointerKind::Up, false, {}, false});
      } else {
        Touch t{PointerKind::Up, false, {}, true};
        if (!ReadPoint(v, t.point)) return fail(where, "expected true or [x, z]");
        script.steps.push_back(t);
      }
    } else if (kind == "drag") {
      Drag d;
      for (const auto& [key, value] : s.items())
        if (key != "drag" && key != "framesPerPoint") return fail(at + "." + key, "unknown member");
      if (!s.contains("drag")) return fail(at, "expected \"drag\" first");
      const Json& pts = s["drag"];
      if (!pts.is_array() || pts.empty()) return fail(at + ".drag", "expected an array of [x, z] points");
      for (size_t k = 0; k < pts.size(); ++k) {
        engine::Vector2 p;
        if (!ReadPoint(pts[k], p)) return fail(Concat(at, ".drag[", k, "]"), "expected [x, z]");
        d.points.push_back(p);
      }
      if (s.contains("framesPerPoint")) {
        const Json& f = s["framesPerPoint"];
        if (!f.is_number_integer() || f.get<int>() < 1) return fail(at + ".framesPerPoint", "expected at least 1");
        d.framesPerPoint = f.get<int>();
      }
      script.steps.push_back(std::move(d));
    } else if (kind == "call") {
      if (!v.is_string()) return fail(where, "expected the name of a controller operation");
      const std::string op = v.get<std::string>();
      bool known = false;
      for (const std::string& o : CallableOperations()) known = known || o == op;
      if (!known) return fail(where, "\"" + op + "\" is not an operation the runner can call");
      script.steps.push_back(Call{op});
    } else if (kind == "click") {
      if (!v.is_string() || v.get<std::string>().empty()) return fail(where, "expected the name of a button's object");
      script.steps.push_back(Click{v.get<std::string>()});
    } else if (kind == "ads") {
      std::shared_ptr<const Json> settings = ReadAdSettings(v, where, error);
      if (!settings) return std::nullopt;
      script.steps.push_back(AdSettings{std::move(settings)});
    } else if (kind == "snapshot") {
      if (!v.is_string()) return fail(where, "expected a label");
      script.steps.push_back(Snapshot{v.get<std::string>()});
    } else {
      return fail(at + "." + kind, "unknown step");
    }
  }
  return script;
}

}  // namespace headless
