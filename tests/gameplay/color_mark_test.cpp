// Colour marks: a shape per colour on each car's roof, its start marker and its bay, shown while
// the player has them on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/content_paths.h"
#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/car.h"
#include "gameplay/car_skin.h"
#include "gameplay/color_mark.h"
#include "gameplay/game_play.h"
#include "gameplay/goal.h"
#include "gameplay/level.h"
#include "gameplay/start_line.h"
#include "gameplay/vehicle.h"
#include "platform/content/asset_store.h"
#include "platform/core/clone.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "skins/skin_manager.h"
#include "support/scenario_test.h"

using Vandrel::Game::ColorMark;
using Vandrel::Game::GameColor;

namespace {

// Every colour on a car and a bay, and a bulldozer, whose start marker has no colour to mark.
constexpr const char* kFourColours = R"({"format": "level/1", "ground": [{"center": [0, 0], "size": [16, 20]}],
  "cars": [{"id": "red", "color": "Red", "pos": [-6, -6]}, {"id": "blue", "color": "Blue", "pos": [-2, -6]},
           {"id": "green", "color": "Green", "pos": [2, -6]}, {"id": "yellow", "color": "Yellow", "pos": [6, -6]}],
  "bulldozers": [{"id": "dozer", "pos": [0, 0], "heading": 90}],
  "goals": [{"id": "gRed", "color": "Red", "pos": [-6, 6]}, {"id": "gBlue", "color": "Blue", "pos": [-2, 6]},
            {"id": "gGreen", "color": "Green", "pos": [2, 6]}, {"id": "gYellow", "color": "Yellow", "pos": [6, 6]}]})";

// Collects the marks of a running level along with the colour each should show, so that the tests
// can check roofs, start markers and bays in one loop.
class ColorMarkTest : public gametest::ScenarioTest {
 protected:
  // The mark of a car's roof, a bay or a start marker, with the colour it should show.
  struct Marked {
    std::string what;
    GameColor color;
    // Null when the search finds no mark, so tests check it before looking further.
    ColorMark* mark;
  };
  std::vector<Marked> Marks() {
    std::vector<Marked> out;
    const Vandrel::Game::Level& level = *game().Level;
    for (const auto& car : level.Cars) {
      out.push_back({car->gameObject().name() + "'s roof", car->_bodyColor, car->GetComponentInChildren<ColorMark>()});
      // A start marker takes its expected colour from its car, since it belongs to that car's
      // route.
      out.push_back({car->gameObject().name() + "'s start marker", car->_bodyColor,
                     car->StartLine->GetComponentInChildren<ColorMark>(true)});
    }
    for (const auto& goal : level.Goals)
      out.push_back({goal->gameObject().name(), goal->_color, goal->GetComponentInChildren<ColorMark>(true)});
    return out;
  }
  // Reads the renderer's own switch, so both the mark and its renderer must exist.
  static bool Shown(const ColorMark* mark) { return mark->_renderer->enabled(); }
  // Loads the sprite by the path for the colour's number. Tests compare the pointers, which works
  // because loading the same path again yields the same sprite.
  static std::shared_ptr<engine::Sprite> ShapeOf(GameColor color) {
    return engine::AssetStore::Current().Load<engine::Sprite>(ContentPaths::ColorMark(static_cast<int>(color)));
  }
};

TEST_F(ColorMarkTest, EachCarMarkerAndBayWearsTheShapeOfItsColourOnlyWhileTheSettingIsOn) {
  // Taken before the level starts, so that the check at the end also covers anything logged while
  // the marks were being set up.
  const uint64_t since = engine::Debug::LastSequence();
  StartLevel(kFourColours);
  const std::vector<Marked> marks = Marks();
  // Four cars with a roof and a start marker each make eight, and the four bays bring it to
  // twelve.
  ASSERT_EQ(marks.size(), 12u);
  for (const Marked& m : marks) {
    SCOPED_TRACE(m.what);
    ASSERT_TRUE(m.mark && m.mark->_renderer);
    EXPECT_FALSE(Shown(m.mark)) << "off by default";
    ASSERT_TRUE(m.mark->_renderer->sprite);
    EXPECT_EQ(m.mark->_renderer->sprite, ShapeOf(m.color));
  }
  // Without this, one shape shared by two colours would still pass the loop above.
  EXPECT_NE(ShapeOf(GameColor::Red), ShapeOf(GameColor::Blue));
  EXPECT_NE(ShapeOf(GameColor::Green), ShapeOf(GameColor::Yellow));

  User& user = GGame::Game::User();
  user.ColorMarks.SetValue(true);
  // No frame runs between the change and this check, so the marks must react to the setting's
  // event and not wait for an update.
  for (const Marked& m : marks) EXPECT_TRUE(Shown(m.mark)) << m.what << " follows the setting at once";
  EXPECT_EQ(engine::Prefs::GetInt("ColorMarks"), 1) << "kept in the profile";
  const ColorMark* dozerMark = vehicle("dozer").GetComponentInChildren<ColorMark>(true);
  EXPECT_EQ(dozerMark, nullptr) << "a bulldozer has no roof mark";
  int unmarked = 0;
  for (const auto& start : game().Level->StartLines) {
    // A start marker with no car is the bulldozer's; the count afterwards makes sure that the loop
    // really met one.
    if (start->Car) continue;
    ++unmarked;
    EXPECT_FALSE(Shown(start->GetComponentInChildren<ColorMark>(true))) << "nor its start marker";
  }
  EXPECT_EQ(unmarked, 1) << "the bulldozer's start marker";
  user.ColorMarks.SetValue(false);
  for (const Marked& m : marks) EXPECT_FALSE(Shown(m.mark)) << m.what;
  for (const engine::LogEntry& e : engine::Debug::Since(since))
    EXPECT_EQ(e.text.find("colour mark"), std::string::npos) << e.text;
}

TEST_F(ColorMarkTest, AStoredSettingMarksTheLevelFromItsStartAndANewSkinIsMarkedToo) {
  // The setting is stored before the level loads, so the marks have to read it as they start, with
  // no change event to prompt them.
  StartLevel(kFourColours, {{"ColorMarks", 1}});
  for (const Marked& m : Marks()) EXPECT_TRUE(Shown(m.mark)) << m.what;
  GGame::Game::SkinManager().CurrentSkinId.SetValue(6);  // the police car, a light bar on its roof
  Frames(2);
  // Collected again after the frames, since the new skin brings a roof of its own and marks found
  // earlier may no longer be the ones on show.
  const std::vector<Marked> marks = Marks();
  for (const Marked& m : marks) {
    ASSERT_TRUE(m.mark) << m.what;
    EXPECT_TRUE(Shown(m.mark)) << m.what;
    EXPECT_EQ(m.mark->_renderer->sprite, ShapeOf(m.color)) << m.what;
  }
}

// A body shown where no car wears it (the shop's display stand clones one) is marked in the colour
// it is painted in; a mark on anything else is a content error.
TEST_F(ColorMarkTest, ABodyNoCarWearsIsMarkedInItsPaintAndAStrayMarkIsReported) {
  StartLevel(kFourColours, {{"ColorMarks", 1}});
  // Taken after the level has started, so only messages about the bodies made below are counted.
  const uint64_t since = engine::Debug::LastSequence();
  const engine::GameObject* templ = engine::AssetStore::Current().LoadTemplate("cars/car_03");
  ASSERT_NE(templ, nullptr);
  struct Case {
    const char* what;
    int paint;  // an index of the body's colour materials, or -1 for none of them
    GameColor shape;
  };
  const Case cases[] = {{"as authored (red)", -1, GameColor::Red}, {"painted green", 2, GameColor::Green},
                        {"painted yellow", 3, GameColor::Yellow}};
  // Keeps each body beside its case; the pointers stay valid because the cases array outlives this
  // list.
  std::vector<std::pair<const Case*, Vandrel::CarSkinMaterial*>> bodies;
  for (const Case& c : cases) {
    auto* body = engine::Instantiate(*templ)->GetComponent<Vandrel::CarSkinMaterial>();
    ASSERT_TRUE(body && body->_renderer && body->_materials.size() == 4);
    // The paint is applied before the first frame, so it is in place when the shapes are checked.
    // With -1 the clone keeps the template's own material, which should read as red.
    if (c.paint >= 0) body->_renderer->sharedMaterial = body->_materials[static_cast<size_t>(c.paint)];
    bodies.emplace_back(&c, body);
  }
  auto* unpainted = engine::Instantiate(*templ)->GetComponent<Vandrel::CarSkinMaterial>();
  // Glass is not among the body's colour materials, so no colour can be worked out from it.
  unpainted->_renderer->sharedMaterial = engine::AssetStore::Current().Load<engine::Material>("Materials/glass");
  engine::GameObject* stray = engine::GameObject::Create("Stray");
  auto* strayMark = stray->AddComponent<ColorMark>();
  // The object is built by hand, so the mark must be given its renderer here. With that in place,
  // the missing car, bay or marker is what remains to be reported.
  strayMark->_renderer = stray->AddComponent<engine::SpriteRenderer>();
  Frames(1);

  for (const auto& [c, body] : bodies) {
    SCOPED_TRACE(c->what);
    const ColorMark* mark = body->GetComponentInChildren<ColorMark>(true);
    ASSERT_TRUE(mark && mark->_renderer);
    ASSERT_TRUE(mark->_renderer->sprite) << "no shape";
    EXPECT_EQ(mark->_renderer->sprite->path(), ContentPaths::ColorMark(static_cast<int>(c->shape)));
    EXPECT_TRUE(Shown(mark)) << "it follows the setting like a car's";
  }
  const ColorMark* unpaintedMark = unpainted->GetComponentInChildren<ColorMark>(true);
  EXPECT_FALSE(unpaintedMark->_renderer->sprite) << "a body in none of its colours has no shape to show";
  // The setting is on, yet the mark stays hidden because it has no sprite to draw.
  EXPECT_FALSE(Shown(unpaintedMark));

  std::vector<std::string> errors;
  for (const engine::LogEntry& e : engine::Debug::Since(since))
    if (e.text.find("colour mark") != std::string::npos) errors.push_back(e.text);
  // The glass body is not counted as an error, although it too ends up without a shape.
  ASSERT_EQ(errors.size(), 1u) << "only the stray mark is reported";
  EXPECT_NE(errors[0].find("\"Stray\": not on a car, a bay or a start marker"), std::string::npos) << errors[0];
}

}  // namespace
