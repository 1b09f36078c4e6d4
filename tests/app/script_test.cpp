#include <gtest/gtest.h>

#include "app/game_options.h"
#include "app/headless/script.h"
#include "platform/content/json.h"

namespace {

std::string ScriptError(const std::string& text) {
  std::string error;
  const auto doc = engine::ParseJson(text, &error);
  EXPECT_TRUE(doc) << error;
  EXPECT_FALSE(headless::ParseScript(*doc, 1.0 / 60, error)) << text;
  return error;
}

TEST(Script, MalformedStepsAreNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"steps": [{"run": 2}, {"walk": 3}]})", "steps[1].walk"},
      {R"({"steps": [{"down": [1]}]})", "steps[0].down"},
      {R"({"steps": [{"run": -1}]})", "steps[0].run"},
      {R"({"steps": [{"call": "Explode"}]})", "steps[0].call"},
      {R"({"steps": [{"drag": [[0, 0], [1, "x"]]}]})", "steps[0].drag[1]"},
      {R"({"steps": [{"drag": [[0, 0]], "framesPerPoint": 0}]})", "steps[0].framesPerPoint"},
      {R"({"steps": [{"run": 1, "snapshot": "x"}]})", "steps[0]"},
      {R"({"prefs": {"Coins": 1.5}, "steps": []})", "prefs.Coins"},
      {R"({"dt": 0, "steps": []})", "dt"},
      {R"({"step": []})", "step"},
      {R"({"ads": {"rewarded": {"outcome": "shown"}}, "steps": []})", "ads.rewarded.outcome"},
      {R"({"ads": [], "steps": []})", "ads"},
      {R"({"steps": [{"ads": {"banner": {"SkipReward": {"ready": true}}}}]})", "steps[0].ads.banner.SkipReward"},
      {R"({"steps": [{"ads": {"rewarded": {"SkipReward": {"fill": true}}}}]})", "steps[0].ads.rewarded.SkipReward.fill"},
  };
  for (const auto& [text, where] : cases) {
    const std::string error = ScriptError(text);
    EXPECT_NE(error.find(std::string("script: ") + where + ":"), std::string::npos) << error;
  }
}

TEST(Script, StepsAndPrefsAreRead) {
  std::string error;
  const auto doc = engine::ParseJson(R"({"prefs": {"LevelNum": 3, "UserName": "x"}, "dt": 0.05,
    "steps": [{"runSeconds": 1}, {"down": [1, 2]}, {"up": true}, {"drag": [[0, 0], [1, 1]], "framesPerPoint": 3},
              {"downScreen": [10, 20]}, {"call": "Undo"}, {"click": "BtnUndo"}, {"snapshot": "s"}]})",
                                     &error);
  const auto script = headless::ParseScript(*doc, 1.0 / 60, error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->dt, 0.05);
  ASSERT_EQ(script->prefs.size(), 2u);
  ASSERT_EQ(script->steps.size(), 8u);
  EXPECT_EQ(std::get<headless::RunFrames>(script->steps[0]).frames, 20) << "seconds at the script's frame time";
  EXPECT_FALSE(std::get<headless::Touch>(script->steps[2]).hasPoint);
  EXPECT_EQ(std::get<headless::Drag>(script->steps[3]).framesPerPoint, 3);
  EXPECT_TRUE(std::get<headless::Touch>(script->steps[4]).screen);
}

TEST(Options, TheCommandLineIsCheckedAndDefaultsApply) {
  std::string error;
  const char* good[] = {"vandrel", "--headless", "--fps", "30", "--data-dir", "/tmp/x", "--solve", "a.json"};
  const auto o = ParseOptions(8, good, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->fps, 30);
  EXPECT_EQ(o->dataDir, "/tmp/x");
  const std::pair<std::vector<const char*>, const char*> bad[] = {
      {{"vandrel", "--fps", "zero"}, "--fps"},
      {{"vandrel", "--data-dir"}, "--data-dir needs a value"},
      {{"vandrel", "--bogus"}, "unknown option --bogus"},
      {{"vandrel", "--script", "s.json"}, "--script needs --headless"},
  };
  for (const auto& [args, message] : bad) {
    EXPECT_FALSE(ParseOptions(static_cast<int>(args.size()), args.data(), error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

}  // namespace
