// The headless runner's stand-ins for the outside world (clock, country, remote configuration, a
// start from a notification) and what snapshots report of them; the controller's analytics.
#include <gmock/gmock.h>

#include <unistd.h>

#include "app/game_session.h"
#include "app/headless/runner.h"
#include "app/headless/script.h"
#include "gameplay/game_play.h"
#include "platform/content/asset_store.h"
#include "platform/content/json.h"
#include "platform/services/services.h"
#include "support/remote_values.h"
#include "support/scenario_test.h"

namespace {

using engine::Json;
using testing::Contains;

// Runs the game headless from JSON scripts and checks what the snapshots say, then checks which
// analytics events a passed level sends. Play takes a script through the parser, a fresh session
// and the runner, and returns the snapshots in script order; ScriptError stops at the parser and
// returns its message. The second fixture uses no script: it acts on the controller directly and
// reads the analytics log by sequence number.
class ServiceScriptTest : public ::testing::Test {
 protected:
  // Members are destroyed only after this body, so the runner and the session it was built on are
  // released by hand first. The directory is then removed with no session left on it.
  ~ServiceScriptTest() override {
    runner_.reset();
    session_.reset();
    std::filesystem::remove_all(dataDir_);
  }
  // Runs a whole script on the shipped game and answers its snapshots.
  std::vector<Json> Play(const std::string& scriptText) {
    std::string error;
    const std::optional<Json> doc = engine::ParseJson(scriptText, &error);
    EXPECT_TRUE(doc) << error;
    const std::optional<headless::Script> script = headless::ParseScript(*doc, 1.0 / 60, error);
    EXPECT_TRUE(script) << error;
    // EXPECT_TRUE records a failure and carries on, so a rejected script has to be stopped here
    // before it is dereferenced below.
    if (!script) return {};
    GameOptions options;
    options.headless = true;
    options.dataDir = dataDir_;
    options.contentDir = engine::AssetStore::DefaultRoot();
    session_ = std::make_unique<GameSession>(options);
    EXPECT_TRUE(session_->Start(error, [&] { script->services.Install(); })) << error;
    std::vector<Json> snapshots;
    runner_ = std::make_unique<headless::Runner>(*session_, script->dt, [&](const Json& s) { snapshots.push_back(s); });
    EXPECT_TRUE(session_->RunUntilReady(script->dt)) << "the launch opens the main scene, as the runner waits for";
    EXPECT_TRUE(runner_->Run(*script, error)) << error;
    return snapshots;
  }
  static std::string ScriptError(const std::string& text) {
    std::string error;
    EXPECT_FALSE(headless::ParseScript(*engine::ParseJson(text), 1.0 / 60, error)) << text;
    return error;
  }

  std::filesystem::path dataDir_ = std::filesystem::temp_directory_path() / ("vandrel-service-script-" + std::to_string(::getpid()));
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<headless::Runner> runner_;
};

TEST_F(ServiceScriptTest, AStartFromANotificationAtAScriptedMomentIsReportedAndTheReminderSetForNoon) {
  const std::vector<Json> snaps = Play(R"({"clock": "2026-03-03T11:59:00", "country": "tr",
      "remote": {"values": {"show_ad": "0"}, "fetch": "ok"}, "openedFromNotification": true,
      "steps": [{"run": 2}, {"snapshot": "started"}, {"runSeconds": 2}, {"snapshot": "later"}]})");
  ASSERT_EQ(snaps.size(), 2u);
  const Json& start = snaps[0];
  EXPECT_THAT(start["analytics"], Contains(Json{{"kind", "design"}, {"id", "push:enter"}}));
  EXPECT_THAT(start["analytics"], Contains(Json{{"kind", "design"}, {"id", "homepage:enter"}}));
  EXPECT_THAT(start["analytics"],
              Contains(Json{{"kind", "progression"}, {"status", "start"}, {"strings", {"game", "level", "1"}}}));
  ASSERT_EQ(start["notifications"].size(), 1u);
  // The clock starts at 11:59 on the 3rd, a minute before noon, yet the reminder is due at noon on
  // the 4th: the next day's noon, not the coming one.
  EXPECT_EQ(start["notifications"][0]["fireTime"], "2026-03-04T12:00:00");
  EXPECT_EQ(start["notifications"][0]["channel"], "channel_id");
  // The ads facade starts remote configuration in the main scene's first frame; its fetch, answered
  // a frame later, is over before the launch has the level ready to play.
  EXPECT_EQ(start["remote"], Json({{"isServiceInitialized", true}, {"lastFetchStatus", "Success"}}));
  EXPECT_EQ(snaps[1]["remote"], Json({{"isServiceInitialized", true}, {"lastFetchStatus", "Success"}}));
  EXPECT_TRUE(snaps[1]["analytics"].empty()) << "each event is reported once";
  EXPECT_THAT(start["log"], Contains("onRemoteConfigsUpdate"));
}

TEST_F(ServiceScriptTest, ScriptedMembersThatCannotBeUsedAreNamed) {
  // Each script has one wrong member and an empty step list, so the message can only be about that
  // member; nested ones are named by their dotted path. The 30th of February is well formed but no
  // real day, and show_ad has to be a string such as "0", not a boolean.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"clock": "2026-02-30T10:00:00", "steps": []})", R"(member "clock":)"},
      {R"({"clock": 5, "steps": []})", R"(member "clock":)"},
      {R"({"country": ["tr"], "steps": []})", R"(member "country":)"},
      {R"({"openedFromNotification": "yes", "steps": []})", R"(member "openedFromNotification":)"},
      {R"({"remote": {"fetch": "sometimes"}, "steps": []})", R"(member "remote.fetch":)"},
      {R"({"remote": {"values": {"show_ad": false}}, "steps": []})", R"(member "remote.values.show_ad":)"},
      {R"({"remote": {"documents": []}, "steps": []})", R"(member "remote.documents":)"},
      {R"({"remote": {"document": {}}, "steps": []})", R"(member "remote.document":)"},
  };
  for (const auto& [text, where] : cases) EXPECT_THAT(ScriptError(text), testing::StartsWith(where)) << text;
}

class ControllerAnalyticsTest : public gametest::ScenarioTest {
 protected:
  // Notes the last sequence number before the level is passed and returns only the events after
  // it, so the launch and earlier levels do not show up. An empty log has no last entry, and 0
  // then takes in everything.
  std::vector<Json> EventsOfASuccess() {
    const uint64_t from = engine::Services::Analytics().EventsSince(0).empty()
                              ? 0
                              : engine::Services::Analytics().EventsSince(0).back().sequence;
    game().GameSuccess();
    Seconds(1.2);
    std::vector<Json> events;
    for (const engine::SentEvent& e : engine::Services::Analytics().EventsSince(from)) events.push_back(Json::parse(e.json));
    return events;
  }
  static Json Complete(std::vector<std::string> strings) {
    return {{"kind", "progression"}, {"status", "complete"}, {"strings", strings}};
  }
};

TEST_F(ControllerAnalyticsTest, PassingLevel12ReportsTheCompletionAndTheResetsAndAnUndoOnlyWhenUsed) {
  StartShipped({{"LevelNum", 12}});
  // ElementsAre fixes both the number and the order of the events. The reset event is sent even
  // with a count of 0, while the undo event is missing altogether.
  EXPECT_THAT(EventsOfASuccess(), testing::ElementsAre(Complete({"game", "level", "12"}), Complete({"continuePage2", "0", "12"})));
  game().NextLevel();
  Seconds(1);
  // Set once the next level has had a second to come up, so that nothing done on the way into
  // level 13 overwrites them.
  game().ResetCount = 2;
  game().HasUndo = true;
  EXPECT_THAT(EventsOfASuccess(), testing::ElementsAre(Complete({"game", "level", "13"}), Complete({"continuePage2", "2", "13"}),
                                                       Complete({"continuePage3", "Undo", "13"})));
}

TEST_F(ControllerAnalyticsTest, TheStartLevelsOfPointsAndDoubleRewardAreRemoteValues) {
  StartShipped({{"LevelNum", 7}});
  EXPECT_EQ(game().GetLevelPoint(), 30) << "the level's own row by default";
  EXPECT_FALSE(game().HasDoubleReward());
  // The expected rows fit level - start + 1: at level 7 a start of 2 gives row 6, and a start of 0
  // gives row 8.
  gametest::UseRemoteValues({{"parking_lv", "2"}, {"d_rw_lv", "0"}});
  Frames(1);
  EXPECT_EQ(game().GetLevelPoint(), 25) << "row 6";
  EXPECT_TRUE(game().HasDoubleReward()) << "row 8";
}

}  // namespace
