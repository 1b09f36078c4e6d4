/*
 * Checks that a project settings document takes effect completely or not at all. The tests write
 * JSON at the settings path, hand the store to ApplyProjectSettings, and then look either at
 * Physics and Time or at the error text it returned. Physics and Time are global state, so the
 * test of a refused document compares against values read just before the call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "platform/content/project_settings.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"

using namespace engine;
using testing::HasSubstr;

namespace {

class ProjectSettingsTest : public contenttest::ContentTest {
 protected:
  // The write comes first and the clear second, so nothing the store kept from an earlier text at
  // this same path can answer for the new one. The table of bad files below relies on that, since
  // it rewrites one path many times.
  bool Apply(const std::string& text, std::string& error) {
    Write(kProjectSettingsPath, text);
    store().Clear();
    return ApplyProjectSettings(store(), error);
  }
};

TEST_F(ProjectSettingsTest, LayersCollisionsGravityAndTheStepAreApplied) {
  std::string error;
  ASSERT_TRUE(Apply(R"({"format": "project/1", "layers": {"8": "Ground", "12": "Touch"},
      "ignoreCollisions": [["Touch", "Ground"], ["Touch", "Default"]],
      "gravity": [0, -5, 0], "fixedDeltaTime": 0.01})", error)) << error;
  EXPECT_EQ(Physics::NameToLayer("Ground"), 8);
  EXPECT_EQ(Physics::LayerToName(12), "Touch");
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 8));
  // "Default" has no entry under "layers" in the document and still resolves, to layer 0.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 0));
  // Ignoring is not passed on: Ground and Default both ignore Touch, yet they still collide with
  // each other.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 0));
  EXPECT_EQ(Physics::gravity(), Vector3(0, -5, 0));
  EXPECT_EQ(Time::fixedDeltaTime(), 0.01f);
}

TEST_F(ProjectSettingsTest, ABadFileNamesTheMemberAndTheValueAndAppliesNothing) {
  // The expected texts omit the file path, which the loop puts in front. "08" is refused although
  // it would parse as 8, so a layer number has one accepted spelling. Values are shown as parsed,
  // not as typed: -1e9 comes back as -1000000000.0.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"format": 5})", R"(member "format": expected "project/1", got the number 5)"},
      {R"({"layers": {}})", R"(member "format": missing (expected "project/1"))"},
      {R"({"format": "project/1", "layers": {"0": "Zero"}})",
       R"(member "layers.0": "0" is not a layer number from 1 to 31)"},
      {R"({"format": "project/1", "layers": {"08": "Ground"}})",
       R"(member "layers.08": "08" is not a layer number from 1 to 31)"},
      {R"({"format": "project/1", "layers": {"32": "Far"}})",
       R"(member "layers.32": "32" is not a layer number from 1 to 31)"},
      {R"({"format": "project/1", "layers": {"8": ""}})", R"(member "layers.8": expected a name, got "")"},
      {R"({"format": "project/1", "layers": {"8": 8}})", R"(member "layers.8": expected a string, got the number 8)"},
      {R"({"format": "project/1", "ignoreCollisions": [["Default"]]})",
       R"(member "ignoreCollisions[0]": expected an array of 2 strings, got ["Default"])"},
      {R"({"format": "project/1", "ignoreCollisions": [["Nowhere", "Default"]]})",
       R"(member "ignoreCollisions[0]": "Nowhere" names a layer that has no number)"},
      {R"({"format": "project/1", "gravity": [0, -1e9, 0]})",
       R"(member "gravity[1]": expected a number from -1000 to 1000, got -1000000000.0)"},
      {R"({"format": "project/1", "fixedDeltaTime": 0})",
       R"(member "fixedDeltaTime": expected a number above 0 and at most 1, got 0)"},
      {R"({"format": "project/1", "gravty": [0, -9.8, 0]})", R"(member "gravty": ProjectSettings has no such field)"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(Apply(text, error)) << text;
    EXPECT_EQ(error, std::string(kProjectSettingsPath) + ": " + expected) << text;
  }
  // Good members before a bad one are not applied either.
  const Vector3 gravity = Physics::gravity();
  // Read rather than assumed to be empty, so the comparison holds whatever name layer 9 has at
  // this point.
  const std::string layer9 = Physics::LayerToName(9);
  std::string error;
  // Gravity and layer 9 are valid here, and "Elsewhere" resolves through the same document. The
  // failure comes from "Nowhere", so the whole document has to be checked before the first value
  // is stored.
  EXPECT_FALSE(Apply(R"({"format": "project/1", "gravity": [0, -1, 0], "layers": {"9": "Elsewhere"},
                         "ignoreCollisions": [["Elsewhere", "Nowhere"]]})", error));
  EXPECT_EQ(Physics::gravity(), gravity);
  EXPECT_EQ(Physics::LayerToName(9), layer9);
}

TEST_F(ProjectSettingsTest, AMissingFileIsSaidToBeMissing) {
  std::string error;
  // Calls ApplyProjectSettings directly because the Apply helper would create the file.
  EXPECT_FALSE(ApplyProjectSettings(store(), error));
  EXPECT_EQ(error, "Settings/project.json: missing");
}

}  // namespace
