#include "app/game_options.h"

#include <cstdlib>
#include <string_view>

#include "platform/content/asset_store.h"

std::string UsageText() {
  return "usage: vandrel [options]\n"
         "  --headless          run without a window (for scripts, checks and bots)\n"
         "  --data-dir DIR      the player's profile folder (default: $XDG_DATA_HOME/vandrel)\n"
         "  --content DIR       the content folder (default: the content shipped with the game)\n"
         "  --level-file FILE   play this one level file instead of the level bundle\n"
         "  --script FILE       headless: run this script and print its snapshots as JSON lines;\n"
         "                      with --screenshot: play it first, then take the picture\n"
         "  --solve FILE        headless: play the level file's reference solution and report\n"
         "  --fps N             headless: frames per second of game time (default 60)\n"
         "  --screenshot FILE   write a PNG of the window after --frames frames, then quit\n"
         "  --frames N          frames to render before the screenshot (default 1)\n"
         "  --fullscreen        open the window full screen\n"
         "  --help              this text\n";
}

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "vandrel";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "vandrel";
  return std::filesystem::current_path() / "vandrel-data";
}

std::optional<GameOptions> ParseOptions(int argc, const char* const* argv, std::string& error) {
  GameOptions o;
  o.dataDir = DefaultDataDir();
  o.contentDir = engine::AssetStore::DefaultRoot();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    auto number = [&](int& out, int min) {
      const char* v = value();
      if (!v) return false;
      char* end = nullptr;
      const long n = std::strtol(v, &end, 10);
      if (*v == '\0' || *end != '\0' || n < min || n > 100000) {
        error = std::string(arg) + ": expected a whole number of at least " + std::to_string(min) + ", got \"" + v + "\"";
        return false;
      }
      out = static_cast<int>(n);
      return true;
    };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--help") {
      o.help = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--data-dir" || arg == "--content" || arg == "--level-file" || arg == "--script" ||
               arg == "--solve" || arg == "--screenshot") {
      const char* v = value();
      if (!v) return std::nullopt;
      if (arg == "--data-dir") o.dataDir = v;
      if (arg == "--content") o.contentDir = v;
      if (arg == "--level-file") o.levelFile = v;
      if (arg == "--script") o.script = v;
      if (arg == "--solve") o.solve = v;
      if (arg == "--screenshot") o.screenshot = v;
    } else if (arg == "--fps") {
      if (!number(o.fps, 1)) return std::nullopt;
    } else if (arg == "--frames") {
      if (!number(o.frames, 1)) return std::nullopt;
    } else {
      error = "unknown option " + std::string(arg) + " (try --help)";
      return std::nullopt;
    }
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
