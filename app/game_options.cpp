/*
 * Turns the argument list into a GameOptions by way of one table, whose rows name an option, the
 * member it sets and, for numbers, its bounds. ParseOptions looks up each option, lets Apply
 * convert and store the value, and checks combinations once all are read. UsageText prints the
 * same table, so a new row is both parsed and documented. The first fault ends parsing with its
 * message in error.
 */
#include "app/game_options.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <variant>

namespace {

using Path = std::filesystem::path;

// What an option sets: a switch, a path, or a whole number in [min, max].
using OptionTarget = std::variant<bool GameOptions::*, Path GameOptions::*, std::optional<Path> GameOptions::*,
                                  int GameOptions::*, std::optional<int> GameOptions::*>;

// The type of target decides how the value is read. min and max matter only for numbers, and a
// numeric row left at their defaults would accept only 0.
struct Option {
  const char* name;
  const char* value;  // what follows it in the usage text; nullptr for a switch
  OptionTarget target;
  const char* help;
  long long min = 0, max = 0;
};

constexpr long long kMostFrames = 100000;

// value must be null exactly for the bool rows: ParseOptions goes by it to take the next argument
// or not, while Apply goes by the target's type.
const Option kOptions[] = {
    {"--headless", nullptr, &GameOptions::headless, "run without a window (for scripts, checks and bots)"},
    {"--data-dir", "DIR", &GameOptions::dataDir, "the player's profile folder (default: $XDG_DATA_HOME/vandrel)"},
    {"--content", "DIR", &GameOptions::contentDir, "the content folder (default: the build's own, else PREFIX/share/vandrel)"},
    {"--level", "N", &GameOptions::level, "start on level N: the profile's level number is set to N", 1, INT_MAX},
    {"--level-file", "FILE", &GameOptions::levelFile, "play this one level file instead of the level bundle"},
    {"--script", "FILE", &GameOptions::script,
     "headless: run this script and print its snapshots; with --screenshot: play it first"},
    {"--solve", "FILE", &GameOptions::solve, "headless: play the level file's reference solution and report"},
    {"--check-level", "FILE", &GameOptions::checkLevel, "check a level file: its figures and what fails (no window)"},
    {"--fps", "N", &GameOptions::fps, "headless: frames per second of game time (default 60)", 1, kMostFrames},
    {"--screenshot", "FILE", &GameOptions::screenshot, "write a PNG of the window after --frames frames, then quit"},
    {"--frames", "N", &GameOptions::frames, "frames to render before the screenshot (default 1)", 1, kMostFrames},
    {"--fullscreen", nullptr, &GameOptions::fullscreen, "open the window full screen"},
    {"--from-notification", nullptr, &GameOptions::fromNotification, "the game is opened from its reminder notification"},
    {"--analytics-dump", nullptr, &GameOptions::analyticsDump,
     "print the queued analytics events of --data-dir as JSON lines, then quit"},
    {"--help", nullptr, &GameOptions::help, "this text"},
};

// Matches the full name exactly, so neither "--frame" nor "--frames=3" finds the --frames row.
const Option* FindOption(std::string_view name) {
  for (const Option& o : kOptions)
    if (name == o.name) return &o;
  return nullptr;
}

// Applies one option with its value (nullptr for a switch).
bool Apply(const Option& option, const char* value, GameOptions& o, std::string& error) {
  // Switches leave here first because their value is null and the checks below read through it.
  if (const auto* flag = std::get_if<bool GameOptions::*>(&option.target)) {
    o.*(*flag) = true;
    return true;
  }
  // An empty name would resolve against the current folder: the profile would be written there.
  if (*value == '\0' && (std::holds_alternative<Path GameOptions::*>(option.target) ||
                         std::holds_alternative<std::optional<Path> GameOptions::*>(option.target))) {
    error = std::string(option.name) + ": expected " + option.value + ", got an empty name";
    return false;
  }
  if (const auto* path = std::get_if<Path GameOptions::*>(&option.target)) {
    o.*(*path) = value;
    return true;
  }
  if (const auto* path = std::get_if<std::optional<Path> GameOptions::*>(&option.target)) {
    o.*(*path) = value;
    return true;
  }
  char* end = nullptr;
  errno = 0;
  const long long n = std::strtoll(value, &end, 10);
  // strtoll stops at the first character it cannot use: for "12x" end points at the x and the
  // value is refused. An empty string leaves end on its terminator, so it has its own test.
  if (*value == '\0' || *end != '\0' || errno == ERANGE || n < option.min || n > option.max) {
    error = std::string(option.name) + ": expected a whole number from " + std::to_string(option.min) + " to " +
            std::to_string(option.max) + ", got \"" + value + "\"";
    return false;
  }
  if (const auto* number = std::get_if<int GameOptions::*>(&option.target)) {
    o.*(*number) = static_cast<int>(n);
  } else {
    // The four other member types are handled by now, so std::get cannot throw. The table's bounds
    // fit an int, so the cast loses nothing.
    o.*std::get<std::optional<int> GameOptions::*>(option.target) = static_cast<int>(n);
  }
  return true;
}

}  // namespace

std::string UsageText() {
  std::string text = "usage: vandrel [options]\n";
  for (const Option& o : kOptions) {
    std::string left = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
    // Pads the left part to 22 characters: "  --help" has 8 and gets 14 spaces. A longer one would
    // still keep one space before its help.
    left.resize(std::max<size_t>(left.size() + 1, 22), ' ');
    text += left + o.help + "\n";
  }
  return text +
         "\n"
         "Playing (desktop): drag from a car's start marker to the bay of its colour and let go.\n"
         "  Ctrl+Z              undo the last run, then routes (the undo button)\n"
         "  R                   reset the level (the reset button)\n"
         "  Enter               next level, once the success screen shows (its next button)\n"
         "  Escape              pause, or go on\n"
         "  F11                 full screen on and off\n"
         "\n"
         "Start on a given level with --level N: the profile's level number becomes N.\n";
}

std::filesystem::path DefaultDataDir() {
  // A variable that is set but empty counts as unset; otherwise the profile would land in a path
  // relative to the current folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "vandrel";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "vandrel";
  return std::filesystem::current_path() / "vandrel-data";
}

std::optional<GameOptions> ParseOptions(int argc, const char* const* argv, std::string& error) {
  GameOptions o;
  o.dataDir = DefaultDataDir();
  // argv[0] is the program's name. A repeated option overwrites its earlier value: "--fps 30 --fps
  // 60" leaves 60.
  for (int i = 1; i < argc; ++i) {
    const Option* option = FindOption(argv[i]);
    if (!option) {
      error = "unknown option " + std::string(argv[i]) + " (try --help)";
      return std::nullopt;
    }
    if (option->value && i + 1 >= argc) {
      error = std::string(option->name) + " needs a value";
      return std::nullopt;
    }
    // The next argument is taken whatever it looks like: "--level --headless" tries to read
    // "--headless" as the number and fails.
    if (!Apply(*option, option->value ? argv[++i] : nullptr, o, error)) return std::nullopt;
  }
  // Combinations are tested after the loop so that the order of the options does not matter.
  if (o.checkLevel && (o.script || o.solve || o.levelFile || o.screenshot)) {
    error = "--check-level cannot be used with --script, --solve, --level-file or --screenshot";
    return std::nullopt;
  }
  if (o.script && o.solve) {
    error = "--script and --solve cannot be used together";
    return std::nullopt;
  }
  if (o.solve && !o.headless) {
    error = "--solve needs --headless";
    return std::nullopt;
  }
  if (o.script && !o.headless && !o.screenshot) {
    error = "--script needs --headless or --screenshot";
    return std::nullopt;
  }
  return o;
}
