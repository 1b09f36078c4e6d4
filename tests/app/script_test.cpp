/*
 * Checks how a script's JSON becomes typed steps and how a command line becomes options. Bad input
 * is run from tables that pair it with the message it must give: script errors are compared whole,
 * option errors by a part. Good input is read back field by field, including the defaults that
 * apply when something is not given.
 */
#include <gtest/gtest.h>

#include "app/game_options.h"
#include "app/headless/script.h"
#include "platform/content/json.h"

namespace {

// Returns the message for a script that is valid JSON but not a valid script. The first check
// guards the table itself: a typing slip in a row would otherwise look like a refusal by
// ParseScript.
std::string ScriptError(const std::string& text) {
  std::string error;
  const auto doc = engine::ParseJson(text, &error);
  EXPECT_TRUE(doc) << error;
  // One sixtieth of a second is the frame time used unless the script sets its own dt.
  EXPECT_FALSE(headless::ParseScript(*doc, 1.0 / 60, error)) << text;
  return error;
}

// The path in a message counts steps from 0 and goes down to the element, as in
// steps[0].drag[1][1], so an author can find the fault in a long script.
TEST(Script, BadScriptsNameTheMemberAndQuoteTheValue) {
  // The number 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits, so it must be
  // refused as too large for an int before the range is looked at. The row with dt 0.001 passes
  // the limit of 3600 seconds but needs 3,600,000 frames, more than the 1,000,000 allowed. The
  // last row shows that an ads step takes up an index like other steps: the bad one after it is
  // steps[1]. Neighbouring string literals join into one message.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"steps": [{"run": 2}, {"walk": 3}]})", R"(member "steps[1].walk": ScriptStep has no such field)"},
      {R"({"steps": [{"down": [1]}]})", R"(member "steps[0].down": expected an array of 2 numbers, got [1])"},
      {R"({"steps": [{"move": [0, 500]}]})", R"(member "steps[0].move[1]": expected a number from -100 to 100, got 500)"},
      {R"({"steps": [{"run": -1}]})", R"(member "steps[0].run": expected a whole number from 0 to 1000000, got -1)"},
      {R"({"steps": [{"run": 4294967297}]})", R"(member "steps[0].run": the number 4294967297 does not fit in an int)"},
      {R"({"steps": [{"run": 1000001}]})",
       R"(member "steps[0].run": expected a whole number from 0 to 1000000, got 1000001)"},
      {R"({"steps": [{"runSeconds": 4e7}]})",
       R"(member "steps[0].runSeconds": expected a number from 0 to 3600, got 40000000.0)"},
      {R"({"dt": 0.001, "steps": [{"runSeconds": 3600}]})",
       R"(member "steps[0].runSeconds": 3600 s at a frame time of 0.001 s are more than 1000000 frames)"},
      {R"({"steps": [{"call": "Explode"}]})",
       R"(member "steps[0].call": "Explode" is not one of Undo, ResetGame, EnterGameState, Play, Restart, )"
       R"(EnterHallState, Revive, NextLevel, GameSuccess, GameFail, ShowSkinScene, CloseSkinScene, )"
       R"(ShowParkingScene, CloseParkingScene, ShowCoinRewardScene, CloseCoinRewardScene, ShowHallUI, ShowGuideScreen)"},
      {R"({"steps": [{"drag": [[0, 0], [1, "x"]]}]})",
       R"(member "steps[0].drag[1][1]": expected a number, got the string "x")"},
      {R"({"steps": [{"drag": []}]})", R"(member "steps[0].drag": expected a non-empty array, got [])"},
      {R"({"steps": [{"drag": [[0, 0]], "framesPerPoint": 0}]})",
       R"(member "steps[0].framesPerPoint": expected a whole number from 1 to 1000, got 0)"},
      {R"({"steps": [{"run": 1, "framesPerPoint": 2}]})",
       R"(member "steps[0].framesPerPoint": only a drag holds its points)"},
      {R"({"steps": [{"run": 1, "snapshot": "x"}]})",
       R"(member "steps[0]": expected only one of run, runSeconds, down, move, up, downScreen, moveScreen, upScreen, )"
       R"(drag, call, click, key, snapshot, got run and snapshot)"},
      {R"({"steps": [{}]})",
       R"(member "steps[0]": expected one of run, runSeconds, down, move, up, downScreen, moveScreen, upScreen, drag, )"
       R"(call, click, key, snapshot)"},
      {R"({"steps": [{"up": false}]})", R"(member "steps[0].up": expected true or [x, z], got false)"},
      {R"({"steps": [{"up": "now"}]})",
       R"(member "steps[0].up": expected true or false or an array of 2 numbers, got the string "now")"},
      {R"({"steps": [{"click": ""}]})", R"(member "steps[0].click": expected a non-empty string, got the string "")"},
      {R"({"steps": [{"key": "Space"}]})", R"(member "steps[0].key": "Space" is not one of Ctrl+Z, R, Enter, Escape)"},
      {R"({"prefs": {"Coins": 1.5}, "steps": []})",
       R"(member "prefs.Coins": expected a whole number or a string, got the number 1.5)"},
      {R"({"prefs": {"Coins": 4294967297}, "steps": []})",
       R"(member "prefs.Coins": the number 4294967297 does not fit in an int)"},
      {R"({"dt": 0, "steps": []})", R"(member "dt": expected a number above 0 and at most 1, got 0)"},
      {R"({"step": []})", R"(member "step": Script has no such field)"},
      {R"({"prefs": {}})", R"(member "steps": missing)"},
      {R"([{"run": 1}])", R"(expected an object (Script), got [{"run":1}])"},
      {R"({"ads": {"rewarded": {"outcome": "shown"}}, "steps": []})",
       R"(member "ads.rewarded.outcome": expected "rewarded", "closedEarly" or "failed", got the string "shown")"},
      {R"({"ads": [], "steps": []})", R"(member "ads": expected an object of ad settings, got [])"},
      {R"({"steps": [{"run": 1}, {"ads": {"banner": {"SkipReward": {"ready": true}}}}]})",
       R"(member "steps[1].ads.banner.SkipReward": no such setting, nor a placement of the banner kind)"},
      {R"({"steps": [{"ads": {}, "run": 1}]})", R"(member "steps[0]": an ads step holds nothing else, got {"ads":{},"run":1})"},
      {R"({"steps": [{"ads": {}}, {"walk": 1}]})", R"(member "steps[1].walk": ScriptStep has no such field)"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ScriptError(text), expected) << text;
}

// Settings at the top level are kept apart from the steps, while those in a step hold their place
// between the others, so they take effect at that point of the run.
TEST(Script, AdSettingsAreKeptForTheStartAndAsStepsInTheirPlace) {
  std::string error;
  const auto doc = engine::ParseJson(R"({"ads": {"init": "fail"},
    "steps": [{"run": 2}, {"ads": {"rewarded": {"SkipReward": {"ready": false}}}}, {"snapshot": "s"}]})", &error);
  const auto script = headless::ParseScript(*doc, 1.0 / 60, error);
  ASSERT_TRUE(script) << error;
  ASSERT_TRUE(script->ads);
  // The settings are stored as the JSON that was written, with no defaults filled in.
  EXPECT_EQ(*script->ads, engine::Json::parse(R"({"init": "fail"})"));
  ASSERT_EQ(script->steps.size(), 3u);
  // std::get throws if the step is of another kind, so these lines check the type as well as the
  // value.
  EXPECT_EQ(std::get<headless::RunFrames>(script->steps[0]).frames, 2);
  const auto& step = std::get<headless::AdSettings>(script->steps[1]);
  EXPECT_EQ((*step.settings)["rewarded"]["SkipReward"]["ready"], false);
  EXPECT_EQ(std::get<headless::Snapshot>(script->steps[2]).label, "s");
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
  // Eight steps from eight objects: framesPerPoint is a setting of its drag and not a step.
  ASSERT_EQ(script->steps.size(), 8u);
  // One second at 0.05 s a frame is 20 frames; the 1/60 passed in would have given 60, so the
  // script's dt wins.
  EXPECT_EQ(std::get<headless::RunFrames>(script->steps[0]).frames, 20) << "seconds at the script's frame time";
  // An up written as true carries no position of its own, unlike one given as [x, z].
  EXPECT_FALSE(std::get<headless::Touch>(script->steps[2]).hasPoint);
  EXPECT_EQ(std::get<headless::Drag>(script->steps[3]).framesPerPoint, 3);
  // The screen forms share the Touch type with the ground forms, and this flag tells them apart.
  EXPECT_TRUE(std::get<headless::Touch>(script->steps[4]).screen);
}

// Goes through one full command line, then the level check, the bare program name and a long table
// of refusals.
TEST(Options, TheCommandLineIsCheckedAndDefaultsApply) {
  std::string error;
  // Laid out like argv, with the program's name first; the count passed below includes it.
  const char* good[] = {"vandrel", "--headless", "--fps", "30", "--data-dir", "/tmp/x", "--solve", "a.json", "--level", "7"};
  const auto o = ParseOptions(10, good, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->fps, 30);
  EXPECT_EQ(o->dataDir, "/tmp/x");
  EXPECT_FALSE(o->checkLevel);
  const char* check[] = {"vandrel", "--check-level", "a.json"};
  const auto c = ParseOptions(3, check, error);
  ASSERT_TRUE(c) << error;
  // Accepted without --headless, which --solve does require.
  EXPECT_EQ(c->checkLevel, std::filesystem::path("a.json"));
  // These two still read the first command line's result, which the second parse must leave alone.
  EXPECT_EQ(o->solve, "a.json");
  EXPECT_EQ(o->level, 7);
  const char* plain[] = {"vandrel"};
  const auto defaults = ParseOptions(1, plain, error);
  ASSERT_TRUE(defaults) << error;
  EXPECT_FALSE(defaults->headless);
  EXPECT_EQ(defaults->fps, 60);
  EXPECT_EQ(defaults->frames, 1);
  EXPECT_FALSE(defaults->level) << "the profile's own level unless asked";
  const char* picture[] = {"vandrel", "--script", "s.json", "--screenshot", "x.png"};
  EXPECT_TRUE(ParseOptions(5, picture, error)) << "a script plays before a screenshot";
  // Numbers have to be whole and in range from the first character to the last: "3x" is not read
  // as 3, and an empty text is not 0. The level's upper limit is the largest 32-bit int, so
  // 2147483648 is the first value past it, and the row of twenty nines does not even fit in 64
  // bits. The last rows are options that are each valid but cannot stand alone or together.
  const std::pair<std::vector<const char*>, const char*> bad[] = {
      {{"vandrel", "--fps", "zero"}, R"(--fps: expected a whole number from 1 to 100000, got "zero")"},
      {{"vandrel", "--frames", "100001"}, R"(--frames: expected a whole number from 1 to 100000, got "100001")"},
      {{"vandrel", "--level", "0"}, R"(--level: expected a whole number from 1 to 2147483647, got "0")"},
      {{"vandrel", "--level", "2147483648"}, R"(--level: expected a whole number from 1 to 2147483647, got "2147483648")"},
      {{"vandrel", "--level", "99999999999999999999"}, "--level: expected a whole number from 1 to 2147483647"},
      {{"vandrel", "--level", "3x"}, R"(--level: expected a whole number from 1 to 2147483647, got "3x")"},
      {{"vandrel", "--level", ""}, R"(--level: expected a whole number from 1 to 2147483647, got "")"},
      {{"vandrel", "--data-dir"}, "--data-dir needs a value"},
      {{"vandrel", "--data-dir", ""}, "--data-dir: expected DIR, got an empty name"},
      {{"vandrel", "--level-file", ""}, "--level-file: expected FILE, got an empty name"},
      {{"vandrel", "--bogus"}, "unknown option --bogus (try --help)"},
      {{"vandrel", "--script", "s.json"}, "--script needs --headless or --screenshot"},
      {{"vandrel", "--solve", "a.json", "--screenshot", "x.png"}, "--solve needs --headless"},
      {{"vandrel", "--check-level", "a.json", "--headless", "--solve", "b.json"}, "--check-level cannot be used with"},
      {{"vandrel", "--headless", "--script", "s.json", "--solve", "l.json"}, "--script and --solve cannot be used together"},
  };
  for (const auto& [args, message] : bad) {
    EXPECT_FALSE(ParseOptions(static_cast<int>(args.size()), args.data(), error)) << message;
    // A part of the message is enough, which lets some rows leave out the quoted value or the name
    // of the other option.
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

// Looks only for the presence of each piece, so the layout and order of the help text can change
// freely.
TEST(Options, TheHelpListsEveryOptionTheKeysAndHowToStartOnALevel) {
  const std::string help = UsageText();
  for (const char* part : {"--headless", "--data-dir DIR", "--content DIR", "--level N", "--level-file FILE",
                           "--script FILE", "--solve FILE", "--fps N", "--screenshot FILE", "--frames N", "--fullscreen",
                           "--help", "Ctrl+Z", "R ", "Enter", "F11", "Start on a given level with --level N"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
}

}  // namespace
