// Entry point: the command line, then the level check, the headless runner or the desktop game
// (from its module, loaded only for the window).
#include <iostream>

#include "app/analytics_dump.h"
#include "app/content_location.h"
#include "app/game_options.h"
#include "app/headless/level_check.h"
#include "app/headless/runner.h"
#include "app/install_layout.h"
#include "app/module_loader.h"

namespace {

int RunDesktopModule(const GameOptions& options) {
  std::string error;
  using Run = int (*)(const GameOptions&);
  const auto run = reinterpret_cast<Run>(ModuleSymbol("vandrel_desktop", "VandrelRunDesktop", error));
  if (!run) {
    std::cerr << "vandrel: cannot load the desktop front end: " << error << "\n";
    return 1;
  }
  return run(options);
}

}  // namespace

namespace {

int Run(int argc, char** argv) {
  std::string error;
  std::optional<GameOptions> options = ParseOptions(argc, argv, error);
  if (!options) {
    std::cerr << "vandrel: " << error << "\n";
    return 2;
  }
  if (options->help) {
    std::cout << UsageText();
    return 0;
  }
  if (options->analyticsDump) return DumpAnalytics(options->dataDir, std::cout);
  const std::optional<std::filesystem::path> content = FindContent(options->contentDir, ProgramFile(), error);
  if (!content) {
    std::cerr << "vandrel: " << error << "\n";
    return 2;
  }
  options->contentDir = *content;
  if (options->checkLevel) return levelcheck::RunCheckLevel(*options);
  if (!options->headless) return RunDesktopModule(*options);
  return headless::RunHeadless(*options);
}

}  // namespace

int main(int argc, char** argv) {
  // What nothing else caught ends the run with a message and status 2, not an abort.
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "vandrel: stopped by an unexpected error: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "vandrel: stopped by an unexpected error\n";
  }
  return 2;
}
