/*
 * Reads the shipped levels from the default content root and plays a level's solution inside the
 * test process. Documents come through ReadJsonFile, whose null result the bundle reader turns
 * into an empty list. SolveInProcess captures what the solver prints and sorts those lines into
 * the closing report and the snapshots, skipping lines that are neither.
 */
#include "shipped_levels.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/game_options.h"
#include "app/headless/runner.h"
#include "platform/content/asset_store.h"

namespace leveltest {
namespace {

std::filesystem::path ContentRoot() { return engine::AssetStore::DefaultRoot(); }

// Sends std::cout to a buffer for as long as it lives.
class CaptureStdout {
 public:
  CaptureStdout() : saved_(std::cout.rdbuf(buffer_.rdbuf())) {}
  ~CaptureStdout() { std::cout.rdbuf(saved_); }
  std::string text() const { return buffer_.str(); }

 private:
  std::ostringstream buffer_;
  std::streambuf* saved_;
};

}  // namespace

std::vector<std::string> BundleLevelNames() {
  const engine::Json bundle = ReadJsonFile(ContentRoot() / "Settings" / "LevelBundle.json");
  std::vector<std::string> names;
  // A failed read gives null, and value() throws on anything but an object, so an empty object
  // stands in and the loops below find nothing.
  const engine::Json root = bundle.is_object() ? bundle.value("root", engine::Json::object()) : engine::Json::object();
  for (const engine::Json& component : root.value("components", engine::Json::array())) {
    if (component.value("type", "") != "LevelBundle") continue;
    const engine::Json fields = component.value("fields", engine::Json::object());
    for (const engine::Json& name : fields.value("_levelNames", engine::Json::array()))
      if (name.is_string()) names.push_back(name.get<std::string>());
  }
  return names;
}

std::vector<std::string> LevelFileNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(ContentRoot() / "levels"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // Directory order is unspecified. Sorting is by text, so it matches play order only with
  // zero-padded numbers: "level_2" would come after "level_010".
  std::sort(names.begin(), names.end());
  return names;
}

std::filesystem::path LevelFile(const std::string& name) { return ContentRoot() / "levels" / (name + ".json"); }

engine::Json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::optional<engine::Json> doc = in ? engine::ParseJson(text.str()) : std::nullopt;
  return doc ? *doc : engine::Json();
}

int ActiveCoinCount(const engine::Json& level) {
  const engine::Json inactive = level.value("inactive", engine::Json::array());
  int count = 0;
  // A coin without an id cannot be listed as inactive, so it counts. Coins a, b and one without an
  // id, with b inactive, give 2.
  for (const engine::Json& coin : level.value("coins", engine::Json::array()))
    if (!coin.contains("id") || std::find(inactive.begin(), inactive.end(), coin["id"]) == inactive.end()) ++count;
  return count;
}

SolveOutcome SolveInProcess(const std::filesystem::path& levelFile, const std::filesystem::path& dataDir) {
  GameOptions options;
  options.headless = true;
  options.dataDir = dataDir;
  options.contentDir = ContentRoot();
  options.solve = levelFile;
  SolveOutcome outcome;
  std::string printed;
  {
    // The block limits the capture to the solver's run, so later test output reaches the real
    // stream. The text is copied out before the buffer goes.
    CaptureStdout capture;
    outcome.exitCode = headless::RunSolve(options);
    printed = capture.text();
  }
  std::istringstream lines(printed);
  for (std::string line; std::getline(lines, line);)
    if (const std::optional<engine::Json> doc = engine::ParseJson(line); doc && doc->contains("solve")) {
      outcome.report = *doc;
    } else if (doc && doc->contains("label")) {
      outcome.snapshots.push_back(*doc);
    }
  return outcome;
}

}  // namespace leveltest
