// Entry point: the command line, then the headless runner or the desktop game.
#include <iostream>

#include "app/analytics_dump.h"
#include "app/desktop/desktop_game.h"
#include "app/game_options.h"
#include "app/headless/runner.h"

int main(int argc, char** argv) {
  std::string error;
  const std::optional<GameOptions> options = ParseOptions(argc, argv, error);
  if (!options) {
    std::cerr << "vandrel: " << error << "\n";
    return 2;
  }
  if (options->help) {
    std::cout << UsageText();
    return 0;
  }
  if (options->analyticsDump) return DumpAnalytics(options->dataDir, std::cout);
  if (!options->headless) return RunDesktop(*options);
  return headless::RunHeadless(*options);
}
