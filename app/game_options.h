#pragma once
// The command line of the game.
#include <filesystem>
#include <optional>
#include <string>

struct GameOptions {
  bool headless = false;
  bool help = false;
  std::filesystem::path dataDir;     // the player's profile; default: the XDG data folder
  std::filesystem::path contentDir;  // empty: found as content_location.h says
  std::optional<std::filesystem::path> levelFile;  // play this level file instead of the bundle
  std::optional<int> level;                        // the profile's level number, set before play starts
  std::optional<std::filesystem::path> script;     // headless: the script to run
  std::optional<std::filesystem::path> solve;      // headless: play a level file's reference solution
  std::optional<std::filesystem::path> checkLevel;  // check a level file for its author (no window)
  int fps = 60;                                    // headless frame rate
  std::optional<std::filesystem::path> screenshot;  // desktop: write the frame to this PNG ...
  int frames = 1;                                   // ... after this many frames, then quit
  bool fullscreen = false;
  bool fromNotification = false;  // desktop: started from the reminder's action
  bool analyticsDump = false;     // print the analytics queue of --data-dir and quit
};

// The options, or nullopt with `error` naming the option at fault.
std::optional<GameOptions> ParseOptions(int argc, const char* const* argv, std::string& error);
std::string UsageText();
// $XDG_DATA_HOME/vandrel, else ~/.local/share/vandrel.
std::filesystem::path DefaultDataDir();
