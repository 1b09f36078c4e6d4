// The headless runner as scripts use it: operations called by name act inside a frame, as the
// button that stands for them would; content that cannot be played stops the run with status 2.
#include <gtest/gtest.h>


#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/level_bundle.h"
#include "gameplay/manager.h"
#include "platform/content/asset_store.h"
#include "support/scenario_test.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

class RunnerTest : public gametest::ScenarioTest {};

// A coin the car stands on is taken as the lot is set up: each lot in play takes it once.
constexpr const char* kCoinUnderTheCar = R"({
  "format": "level/1",
  "ground": [{"center": [0, 0], "size": [12, 20]}],
  "cars": [{"id": "red", "color": "Red", "pos": [0, -6]}],
  "goals": [{"id": "bayRed", "color": "Red", "pos": [0, 6]}],
  "coins": [{"id": "coin", "pos": [0, -6]}]
})";

// The coin sounds tell the lots apart: one pickup when the first lot is set up, one more for the
// lot that the operation brings, 2 in all. If a car of one lot met a coin of the other in a shared
// physics step, the count would go past 2.
TEST_F(RunnerTest, ACalledResetNeverLetsTheOldLotShareAPhysicsStepWithTheNew) {
  for (const char* operation : {"Restart", "ResetGame", "NextLevel"}) {
    StartLevel(kCoinUnderTheCar);
    ASSERT_EQ(SoundCount("coin_get"), 1);
    // Read after the first pickup, so the later check allows for the new lot's coin alone.
    const int coins = GGame::Game::User().Coins.Value();
    Steps(std::string(R"([{"call": ")") + operation + R"("}, {"runSeconds": 1}])");
    EXPECT_EQ(SoundCount("coin_get"), 2) << operation << ": only the new lot's car takes the new lot's coin";
    EXPECT_EQ(GGame::Game::User().Coins.Value(), coins + 1) << operation;
    // The next operation starts from a new session, where the first pickup must again count as 1.
    runner.reset();
    session.reset();
  }
}

TEST_F(RunnerTest, ALevelWithoutATemplateStopsTheRunAndTheOldLotGoes) {
  StartShipped();
  // A reference, not a copy: the change below has to reach the bundle that the game reads.
  std::vector<std::string>& names = game().Manager->_levelBundle->_levelNames;
  const std::string saved = names[1];
  names[1] = "no_such_level";  // the bundle is the store's template: put it back below
  // Levels count from 1 and the names from 0, so level 2 looks up names[1].
  GGame::Game::User().SetLevelNum(2);
  std::string error;
  std::string script = R"({"steps": [{"call": "NextLevel"}, {"runSeconds": 1}, {"snapshot": "after"}]})";
  const auto doc = engine::ParseJson(script, &error);
  // Parsed at the runner's own frame time, which turns runSeconds into frames.
  const bool ran = runner->Run(*headless::ParseScript(*doc, runner->dt(), error), error);
  // Restored before the first check, so a failing one cannot leave the broken name to later tests.
  names[1] = saved;
  EXPECT_FALSE(ran);
  EXPECT_EQ(error, "level 2: no level template at \"levels/no_such_level\"");
  // The runner's error and the session's must be the same text.
  EXPECT_EQ(session->ContentError(), error);
  EXPECT_FALSE(game().Level) << "the previous lot is not left in play";
  EXPECT_FALSE(game().IsStageReady());
  EXPECT_TRUE(snapshots.empty()) << "the run stopped before its snapshot";
}

// Runs the headless entry point in this process; its status, and what it printed.
struct HeadlessRun {
  int status = 0;
  std::string out, err;
};

// Points std::cout and std::cerr at local string streams for the length of the run. Both get their
// old buffers back before the function returns, as they would otherwise write into streams that no
// longer exist.
HeadlessRun RunHeadlessWith(const GameOptions& options) {
  std::ostringstream out, err;
  std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
  std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
  HeadlessRun run;
  run.status = headless::RunHeadless(options);
  std::cout.rdbuf(oldOut);
  std::cerr.rdbuf(oldErr);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// Changes the first occurrence only. A text that is not found fails the test, so a case cannot
// quietly run on content it did not break.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::ifstream in(file);
  // The extra parentheses keep this from being read as a function declaration. The whole text is
  // in memory before the same file is truncated below.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << file << " has no " << from;
  text.replace(at, from.size(), to);
  std::ofstream(file, std::ios::trunc) << text;
}

TEST(HeadlessContent, ContentThatCannotBePlayedEndsTheRunWithStatus2AndSaysWhat) {
  const enginetest::ScratchDir scratch("runner");
  const fs::path work = scratch.path();
  struct Case {
    const char* what;
    // Damages the case's own copy of the content or changes the options; it runs last before the
    // start, so its settings win.
    std::function<void(const fs::path& content, GameOptions&)> breakIt;
    const char* message;
  };
  const Case cases[] = {
      {"a level file with no level in it",
       [&](const fs::path&, GameOptions& o) {
         o.levelFile = work / "empty.json";
         std::ofstream(*o.levelFile) << R"({"format":"template/1","root":{}})";
       },
       "empty.json: not a level: its root has no Level component"},
      {"no skin table", [](const fs::path& c, GameOptions&) { fs::remove(c / "Table/skin.0.json"); },
       "Table/skin.0.json: the skin table is missing"},
      {"no level table", [](const fs::path& c, GameOptions&) { fs::remove(c / "Table/level.0.json"); },
       "Table/level.0.json: the level table is missing"},
      {"a level table without rows",
       [](const fs::path& c, GameOptions&) { std::ofstream(c / "Table/level.0.json", std::ios::trunc) << "[]"; },
       "Table/level.0.json: the level table has no rows"},
      {"a bundle row naming no template",
       [](const fs::path& c, GameOptions&) { Replace(c / "Settings/LevelBundle.json", "\"level_001\"", "\"gone\""); },
       "level 1: no level template at \"levels/gone\""},
      {"a bundle folder that is refused",
       [](const fs::path& c, GameOptions&) { Replace(c / "Settings/LevelBundle.json", "\"Levels\"", "\"../../etc\""); },
       "level 1: no level template at \"../../etc/level_001\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case begins with an empty data folder and a whole copy of the shipped content, since
    // the one before damaged its copy. On the first round there is nothing to remove, which
    // remove_all does not treat as an error.
    fs::remove_all(work / "data");
    fs::remove_all(work / "content");
    fs::create_directories(work / "data");
    fs::copy(engine::AssetStore::DefaultRoot(), work / "content", fs::copy_options::recursive);
    GameOptions options;
    options.headless = true;
    options.dataDir = work / "data";
    options.contentDir = work / "content";
    c.breakIt(options.contentDir, options);
    const HeadlessRun run = RunHeadlessWith(options);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // The run must not have reported a playable stage on its way to the error.
    EXPECT_EQ(run.out.find("\"IsStageReady\":true"), std::string::npos) << run.out;
  }
}

TEST(HeadlessDataFolder, AFolderThatCannotBeMadeEndsTheRunWithStatus2) {
  const enginetest::ScratchDir scratch("datadir");
  const fs::path work = scratch.path();
  // A plain file where the second case needs a folder, so nothing can be created beneath it.
  scratch.Write("a file", "in the way");
  // The reasons are the system's own error texts. Common Linux file systems allow 255 bytes in a
  // name, so 300 is refused.
  const std::pair<fs::path, const char*> cases[] = {
      {work / std::string(300, 'x'), "File name too long"},  // longer than a name may be
      {work / "a file" / "data", "Not a directory"},
  };
  for (const auto& [folder, reason] : cases) {
    GameOptions options;
    options.headless = true;
    options.dataDir = folder;
    options.contentDir = engine::AssetStore::DefaultRoot();
    const HeadlessRun run = RunHeadlessWith(options);
    EXPECT_EQ(run.status, 2) << reason;
    EXPECT_NE(run.err.find("cannot be made: " + std::string(reason)), std::string::npos) << run.err;
    // Standard output stays empty, so a script that reads snapshots from it gets no partial
    // result.
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

TEST(HeadlessScript, ACallBeforeAnyFrameActsOnAStartedGame) {
  // The success sequence plays a sound: once before the sound manager's first run, it crashed.
  const enginetest::ScratchDir scratch("first-call");
  GameOptions options;
  options.headless = true;
  // This folder does not exist yet; the run has to make it.
  options.dataDir = scratch.path() / "data";
  options.contentDir = engine::AssetStore::DefaultRoot();
  options.script =
      scratch.Write("script.json", R"({"steps": [{"call": "GameSuccess"}, {"runSeconds": 1.5}, {"snapshot": "after"}]})");
  const HeadlessRun run = RunHeadlessWith(options);
  EXPECT_EQ(run.status, 0) << run.err;
  std::string error;
  // The snapshot is the first line printed; anything after the line break is left out of the
  // parse.
  const auto snapshot = engine::ParseJson(run.out.substr(0, run.out.find('\n')), &error);
  ASSERT_TRUE(snapshot) << error << run.out;
  EXPECT_EQ((*snapshot)["LevelNum"], 2) << "the level was passed";
  // The background music from the start, the celebration's sound, then the success screen's
  // gauge ticking up.
  const engine::Json& sounds = (*snapshot)["sounds"];
  // Fatal, because the two lines below index into the list.
  ASSERT_GE(sounds.size(), 2u);
  EXPECT_EQ(sounds[0], "music");
  EXPECT_EQ(sounds[1], "level_complete");
  // The number of ticks is left open; what matters is that no other sound comes after the
  // celebration.
  for (size_t i = 2; i < sounds.size(); ++i) EXPECT_EQ(sounds[i], "point_gauge") << i;
}

}  // namespace
