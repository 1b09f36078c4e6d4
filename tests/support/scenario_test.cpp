/*
 * Runs a whole headless game for a test. Start creates the session, applies preferences and ad
 * settings, then builds the runner and steps until the level is ready. The other helpers work
 * through that runner or the live game, so a start must come first.
 */
#include "support/scenario_test.h"

#include <unistd.h>

#include <fstream>

#include "app/ad_network_setup.h"
#include "gameplay/car.h"
#include "gameplay/game_play.h"
#include "gameplay/level.h"
#include "gameplay/start_line.h"
#include "gameplay/vehicle.h"
#include "platform/audio/audio_system.h"
#include "platform/content/asset_store.h"
#include "platform/content/json.h"
#include "platform/prefs/pref_store.h"

namespace gametest {

ScenarioTest::ScenarioTest() = default;

ScenarioTest::~ScenarioTest() {
  // The runner was built on the session, so it goes first.
  runner.reset();
  session.reset();
}

void ScenarioTest::Start(GameOptions options, const std::vector<std::pair<std::string, int>>& prefs) {
  options.headless = true;
  options.dataDir = dataDir;
  options.contentDir = engine::AssetStore::DefaultRoot();
  session = std::make_unique<GameSession>(options);
  std::string error;
  // The callback runs inside the session's start, so these settings are in place before the main
  // scene loads.
  ASSERT_TRUE(session->Start(error, [&] {
    for (const auto& [key, value] : prefs) engine::Prefs::SetInt(key, value);
    if (!startAds.empty()) adsetup::ApplyAdSettings(*engine::ParseJson(startAds), true);
  })) << error;
  runner = std::make_unique<headless::Runner>(*session, 1.0 / 60,
                                              [this](const engine::Json& s) { snapshots.push_back(s); });
  ASSERT_TRUE(session->RunUntilReady(runner->dt()));
  runner->Frames(2);  // the level's entities have had their first run
}

void ScenarioTest::StartLevel(const std::string& nameOrJson, const std::vector<std::pair<std::string, int>>& prefs) {
  GameOptions options;
  // A leading brace marks level JSON, written to the scratch folder; other text is taken as a
  // fixture name.
  if (!nameOrJson.empty() && nameOrJson[0] == '{') {
    options.levelFile = dataDir / "level.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game reads it.
    std::ofstream(*options.levelFile) << nameOrJson;
  } else {
    options.levelFile = std::filesystem::path(VANDREL_TEST_FIXTURES) / "levels" / (nameOrJson + ".json");
  }
  Start(options, prefs);
}

void ScenarioTest::StartShipped(const std::vector<std::pair<std::string, int>>& prefs) { Start({}, prefs); }

void ScenarioTest::Steps(const std::string& stepsJson) {
  std::string error;
  // The parser expects an object, so the bare array is wrapped as its "steps" member.
  const auto doc = engine::ParseJson("{\"steps\": " + stepsJson + "}", &error);
  ASSERT_TRUE(doc) << error;
  const auto script = headless::ParseScript(*doc, runner->dt(), error);
  ASSERT_TRUE(script) << error;
  ASSERT_TRUE(runner->Run(*script, error)) << error;
}

void ScenarioTest::DragFrom(const std::string& vehicleId, const std::vector<engine::Vector2>& points) {
  runner->DragAlong(MarkerOf(vehicleId), points);
}

engine::Json ScenarioTest::Snapshot(const std::string& label) {
  runner->PrintSnapshot(label);
  // Printing hands the snapshot to the callback set in Start, which appends it; the last entry is
  // therefore this one.
  return snapshots.back();
}

GamePlay& ScenarioTest::game() { return *GamePlay::Instance; }

Vandrel::Game::Vehicle& ScenarioTest::vehicle(const std::string& id) {
  Vandrel::Game::Vehicle* v = runner->FindVehicle(id);
  // Throws because a function returning a reference cannot use ASSERT.
  if (!v) throw std::runtime_error("no vehicle " + id);
  return *v;
}

Vandrel::Game::Car& ScenarioTest::car(const std::string& id) { return *vehicle(id).car; }

engine::Vector2 ScenarioTest::MarkerOf(const std::string& id) {
  Vandrel::Game::Vehicle& v = vehicle(id);
  // Matches the vehicle by identity; ground points are x and z.
  for (const auto& s : game().Level->StartLines)
    if (s && s->Vehicle.Get() == &v) return {s->transform().position().x, s->transform().position().z};
  throw std::runtime_error("no marker for " + id);
}

int ScenarioTest::SoundCount(const std::string& clip) const {
  int n = 0;
  for (const engine::AudioPlayRecord& r : engine::AudioSystem::Current().PlaysSince(0)) n += r.clip == clip ? 1 : 0;
  return n;
}

}  // namespace gametest
