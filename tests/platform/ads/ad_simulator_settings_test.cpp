// The simulator's settings: read from JSON with errors that name the member, laid in layers, and
// resolved per unit over the kind's settings and the defaults.
#include "platform/ads/ad_simulator_settings.h"

#include <gtest/gtest.h>

#include "platform/content/json.h"

using namespace engine;

namespace {

Json Doc(const std::string& text) {
  std::string error;
  auto doc = ParseJson(text, &error);
  EXPECT_TRUE(doc) << error;
  // Unreadable text gives a null document, so the caller can go on while the failed EXPECT marks
  // the test.
  return doc ? *doc : Json();
}

// Rewarded placements "SkipReward" (units s1, s2) and "Parking" (p1); no other placement.
std::optional<std::vector<std::string>> Placements(AdKind kind, const std::string& name) {
  // An empty optional means that the kind has no such placement, which the parser reports as an
  // error. That is why "SkipReward" is refused below for banners.
  if (kind != AdKind::RewardedVideo) return std::nullopt;
  if (name == "SkipReward") return std::vector<std::string>{"s1", "s2"};
  if (name == "Parking") return std::vector<std::string>{"p1"};
  return std::nullopt;
}

TEST(AdSimulatorSettingsTest, MistakesAreRefusedNamingTheMember) {
  // Pairs of a document and the whole message expected for it. Values are matched exactly, so "eu"
  // is not "EU". Zero is refused for the video's length though other times accept it, and the
  // outcomes allowed depend on the kind: "shown" suits an interstitial but not a rewarded video.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"([])", "expected an object of ad settings, got []"},
      {R"({"init": "maybe"})", R"(member "init": expected "success" or "fail", got the string "maybe")"},
      {R"({"initSeconds": -1})", R"(member "initSeconds": expected seconds (0 or more), got the number -1)"},
      {R"({"region": "eu"})", R"(member "region": expected "EU", "outsideEU" or "unknown", got the string "eu")"},
      {R"({"desktop": {"videoSeconds": 0}})",
       R"(member "desktop.videoSeconds": expected seconds (more than 0), got the number 0)"},
      {R"({"desktop": {"speed": 1}})", R"(member "desktop.speed": no such setting)"},
      {R"({"interstitial": {"outcome": "rewarded"}})",
       R"(member "interstitial.outcome": expected "shown" or "failed", got the string "rewarded")"},
      {R"({"rewarded": {"outcome": "shown"}})",
       R"(member "rewarded.outcome": expected "rewarded", "closedEarly" or "failed", got the string "shown")"},
      {R"({"rewarded": {"ready": 1}})", R"(member "rewarded.ready": expected true or false, got the number 1)"},
      {R"({"banner": {"SkipReward": {}}})",
       R"(member "banner.SkipReward": no such setting, nor a placement of the banner kind)"},
      {R"({"rewarded": {"SkipReward": {"fill": true}}})", R"(member "rewarded.SkipReward.fill": no such setting)"},
      {R"({"rewarded": {"SkipReward": {"showSeconds": "long"}}})",
       R"(member "rewarded.SkipReward.showSeconds": expected seconds (0 or more), got the string "long")"},
      {R"({"rewarded": []})", R"(member "rewarded": expected an object, got [])"},
      {R"({"videos": {}})", R"(member "videos": no such setting)"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(ParseAdSimulatorSettings(Doc(text), Placements, error));
    // The full text is compared, so the dotted path to the member and the description of the value
    // found are both part of the contract.
    EXPECT_EQ(error, expected);
  }
}

TEST(AdSimulatorSettingsTest, AMemberOfAnotherDocumentIsNamedFromThere) {
  std::string error;
  // The last argument is where the settings sit in the outer document. It is put before the
  // member's path, giving "steps[2].ads.init"; if the settings as a whole are wrong, it is named
  // alone.
  EXPECT_FALSE(ParseAdSimulatorSettings(Doc(R"({"init": 1})"), Placements, error, "steps[2].ads"));
  EXPECT_EQ(error, R"(member "steps[2].ads.init": expected "success" or "fail", got the number 1)");
  EXPECT_FALSE(ParseAdSimulatorSettings(Doc("7"), Placements, error, "ads"));
  EXPECT_EQ(error, R"(member "ads": expected an object of ad settings, got the number 7)");
}

TEST(AdSimulatorSettingsTest, APlacementSetsEachOfItsUnitsOverTheKind) {
  std::string error;
  // The placement's name is turned into its units while parsing, so Resolve is asked by unit and
  // needs no lookup. A value is taken from the unit first, then from the kind, then from the
  // defaults.
  const auto s = ParseAdSimulatorSettings(
      Doc(R"({"rewarded": {"loadSeconds": 2, "SkipReward": {"ready": false, "outcome": "closedEarly"}}})"), Placements,
      error);
  ASSERT_TRUE(s) << error;
  for (const char* unit : {"s1", "s2"}) {
    const ResolvedAdBehaviour r = s->Resolve(AdKind::RewardedVideo, unit);
    EXPECT_FALSE(r.ready);
    EXPECT_EQ(r.outcome, AdOutcome::ClosedEarly);
    EXPECT_EQ(r.loadSeconds, 2) << "from the kind";
  }
  // p1 belongs to the other placement, so nothing set for s1 and s2 reaches it and it falls back
  // to ready and rewarded.
  const ResolvedAdBehaviour parking = s->Resolve(AdKind::RewardedVideo, "p1");
  EXPECT_TRUE(parking.ready);
  EXPECT_EQ(parking.outcome, AdOutcome::Rewarded);
}

TEST(AdSimulatorSettingsTest, TheDefaultsAreFilledInstantAndShownOrRewarded) {
  const AdSimulatorSettings s;
  for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::RewardedVideo}) {
    // No settings exist for this or any other unit, so what comes back are the bare defaults of
    // the kind.
    const ResolvedAdBehaviour r = s.Resolve(kind, "any");
    EXPECT_TRUE(r.ready);
    EXPECT_EQ(r.loadSeconds, 0);
    EXPECT_EQ(r.showSeconds, 0);
    EXPECT_FALSE(r.duplicate);
    // The default outcome is the one value here that differs by kind, as a rewarded video has no
    // "shown" outcome.
    EXPECT_EQ(r.outcome, kind == AdKind::RewardedVideo ? AdOutcome::Rewarded : AdOutcome::Shown);
  }
  EXPECT_TRUE(s.InitSucceeds());
  EXPECT_EQ(s.Region(), MediationSdk::kLocationOutOfEU);
  EXPECT_EQ(s.VideoSeconds(), 5);
}

TEST(AdSimulatorSettingsTest, ALaterLayerChangesOnlyWhatItNames) {
  std::string error;
  AdSimulatorSettings base = *ParseAdSimulatorSettings(
      Doc(R"({"init": "fail", "interstitial": {"ready": false, "showSeconds": 3}, "rewarded": {"Parking": {"showSeconds": 4}}})"),
      Placements, error);
  // Layers merge member by member, also inside a unit. The new layer turns the interstitial's
  // ready from false to true but leaves its 3 seconds, and p1 loses its fill but keeps its 4
  // seconds.
  base.Apply(*ParseAdSimulatorSettings(Doc(R"({"interstitial": {"ready": true}, "rewarded": {"Parking": {"ready": false}}})"),
                                       Placements, error));
  // The second layer says nothing about init, so the failure set by the first still holds.
  EXPECT_FALSE(base.InitSucceeds());
  const ResolvedAdBehaviour inter = base.Resolve(AdKind::Interstitial, "i");
  EXPECT_TRUE(inter.ready);
  EXPECT_EQ(inter.showSeconds, 3);
  const ResolvedAdBehaviour parking = base.Resolve(AdKind::RewardedVideo, "p1");
  EXPECT_FALSE(parking.ready);
  EXPECT_EQ(parking.showSeconds, 4);
}

}  // namespace
