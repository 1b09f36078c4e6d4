/*
 * Passes one input through a reader or a short headless game and returns the reason it was
 * refused, or an empty string. ReadLevelFile and ReadHierarchy work inside a QuietEngine,
 * ReadScript sets up no engine, and PlayScript runs a whole GameSession on a scratch folder that
 * it clears before and after.
 */
#include "fuzz/fuzz_inputs.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/game_session.h"
#include "app/headless/runner.h"
#include "app/headless/script.h"
#include "gameplay/level_file.h"
#include "platform/content/asset_store.h"
#include "platform/content/json.h"
#include "platform/content/template_reader.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace fuzz {
namespace {

// An engine on the shipped content, quiet: a fuzzer runs thousands of inputs a second.
struct QuietEngine {
  // The engine member is constructed before this body runs, so it exists by the time the asset
  // store is asked for.
  QuietEngine() {
    engine::Debug::SetEcho(false);
    engine::AssetStore::Current().SetRoot(engine::AssetStore::DefaultRoot());
  }
  engine::Engine engine;
};

std::optional<engine::Json> Parse(std::string_view input, std::string& error) {
  return engine::ParseJson(std::string(input), &error);
}

// The frames a script asks for, counted until they pass `limit`.
int FramesOf(const headless::Script& script, int limit) {
  // Wider than int, so that a huge step can't overflow the sum before the limit is checked.
  long long frames = 0;
  for (const headless::Step& step : script.steps) {
    if (const auto* run = std::get_if<headless::RunFrames>(&step)) frames += run->frames;
    else if (const auto* drag = std::get_if<headless::Drag>(&step))
      frames += static_cast<long long>(drag->points.size()) * std::max(1, drag->framesPerPoint) + 1;
    else if (!std::holds_alternative<headless::Snapshot>(step)) frames += 1;
    if (frames > limit) break;
  }
  // Capped at one past the limit, which fits an int and still tells the caller it was passed: with
  // a limit of 600, a script of 5000 frames gives 601.
  return static_cast<int>(std::min<long long>(frames, limit + 1));
}

}  // namespace

std::string ReadLevelFile(std::string_view input) {
  QuietEngine quiet;
  std::string error;
  if (!engine::AssetStore::Current().AddTemplate("fuzz/level", "level.json", std::string(input), error)) return error;
  // AddTemplate took the raw text, but ReadSolution needs a parsed document, so the input is
  // parsed again.
  const std::optional<engine::Json> doc = Parse(input, error);
  if (doc && !LevelFile::ReadSolution(*doc, error)) return error;
  return "";
}

std::string ReadHierarchy(std::string_view input) {
  QuietEngine quiet;
  std::string error;
  const std::optional<engine::Json> doc = Parse(input, error);
  if (!doc) return error;
  engine::AssetStore& store = engine::AssetStore::Current();
  // An object with a "roots" key is built as a scene; other JSON, arrays and bare numbers
  // included, goes to AddTemplate. The is_object test comes first so that the key is looked up in
  // objects only.
  const bool built = doc->is_object() && doc->contains("roots")
                         ? engine::BuildSceneObjects(store, *doc, quiet.engine.scenes().CreateScene("fuzz"), error)
                         : store.AddTemplate("fuzz/template", "template.json", std::string(input), error) != nullptr;
  return built ? "" : error;
}

std::string ReadScript(std::string_view input) {
  std::string error;
  const std::optional<engine::Json> doc = Parse(input, error);
  if (doc && !headless::ParseScript(*doc, 1.0 / 60, error)) return error;
  return doc ? "" : error;
}

std::string PlayScript(std::string_view input) {
  std::string error;
  const std::optional<engine::Json> doc = Parse(input, error);
  const std::optional<headless::Script> script = doc ? headless::ParseScript(*doc, 1.0 / 60, error) : std::nullopt;
  if (!script) return error;
  // Checked before the folder and the session are made, so an overlong script costs little more
  // than its parsing.
  if (FramesOf(*script, kGameFrames) > kGameFrames) return "longer than the frames a fuzzed game may take";
  engine::Debug::SetEcho(false);
  // A fresh profile for every input, in memory-backed storage where there is one.
  const std::filesystem::path shm = "/dev/shm";
  std::error_code ec;
  // The process id keeps fuzzers running side by side out of each other's profiles. Removing the
  // folder first clears what an earlier process with the same id may have left.
  const std::filesystem::path scratch =
      (std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path()) /
      ("vandrel-fuzz-" + std::to_string(::getpid()));
  std::filesystem::remove_all(scratch, ec);
  {
    // The inner block destroys the session and its runner before the scratch folder beneath them
    // is removed.
    GameOptions options;
    options.headless = true;
    options.dataDir = scratch;
    options.contentDir = engine::AssetStore::DefaultRoot();
    GameSession session(options);
    if (session.Start(error, [&] { headless::PrepareForScript(*script); })) {
      // Snapshots are serialised and the text dropped, so that this path is exercised too.
      headless::Runner runner(session, script->dt, [](const engine::Json& snapshot) { (void)snapshot.dump(); });
      // An empty string means accepted, so text left in error by a successful run must go.
      if (runner.Run(*script, error)) error.clear();
    }
  }
  std::filesystem::remove_all(scratch, ec);
  return error;
}

}  // namespace fuzz
