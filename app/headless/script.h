#pragma once
// Scripts of the headless runner: preferences to start with, the frame time, and steps
// (docs/headless.md, with the limits below).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/headless/service_script.h"
#include "platform/content/json_fwd.h"
#include "platform/math/vector.h"

namespace headless {

inline constexpr int kMaxRunFrames = 1000000;     // frames one run or runSeconds step may take
inline constexpr double kMaxRunSeconds = 3600;    // seconds of game time one runSeconds step may take
inline constexpr int kMaxFramesPerPoint = 1000;   // a drag's hold at each point
inline constexpr double kMaxScreenCoordinate = 100000;  // pixels from the screen's corner, either way

enum class PointerKind { Down, Move, Up };

struct RunFrames {
  int frames = 0;
};
// A touch at a ground point (x, z) as the camera sees it, or at a screen point; one frame.
struct Touch {
  PointerKind kind;
  bool screen = false;
  engine::Vector2 point;
  bool hasPoint = true;  // "up": true lifts the finger where it is
};
struct Drag {
  std::vector<engine::Vector2> points;  // ground points
  int framesPerPoint = 1;
};
struct Call {
  std::string operation;
};
struct Click {
  std::string objectName;
};
// A key of the game's shortcuts (app/game_keys.h), by name.
struct KeyPress {
  std::string name;
};
struct Snapshot {
  std::string label;
};
// Settings laid on the ad network simulator (platform/ads/ad_simulator_settings.h); runs no frame.
struct AdSettings {
  std::shared_ptr<const engine::Json> settings;
};

using Step = std::variant<RunFrames, Touch, Drag, Call, Click, KeyPress, Snapshot, AdSettings>;

struct PrefValue {
  std::string key;
  std::variant<int, std::string> value;
};

struct Script {
  std::vector<PrefValue> prefs;
  ServiceScript services;
  double dt = 0;  // 0: the runner's --fps
  std::shared_ptr<const engine::Json> ads;  // ad network settings from the start, or none
  std::vector<Step> steps;
};

// The script, or nullopt with `error` naming the step and member at fault.
std::optional<Script> ParseScript(const engine::Json& doc, double defaultDt, std::string& error);
// A script file, or nullopt with `error` naming the file and what is wrong in it.
std::optional<Script> LoadScriptFile(const std::filesystem::path& file, double defaultDt, std::string& error);

}  // namespace headless
