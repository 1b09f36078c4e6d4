// Level 1 as the desktop game draws it at the phone-sized default window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

#include "framework/game.h"
#include "framework/user.h"
#include "gameplay/car.h"
#include "gameplay/color_mark.h"
#include "gameplay/goal.h"
#include "gameplay/item.h"
#include "gameplay/level.h"
#include "gameplay/manager.h"
#include "gameplay/start_line.h"
#include "gameplay/vehicle.h"
#include "platform/backend/sdl/png_file.h"
#include "platform/core/engine.h"
#include "platform/render/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "presentation/rounded_quad_mesh.h"
#include "tests/desktop/desktop_fixture.h"

using namespace engine;

namespace {

class LevelRenderTest : public desktoptest::DesktopTest {
 protected:
  // Pixels of the colour within `radius` pixels of where the camera shows `world`.
  int PixelsNear(const gltest::Picture& p, const Vector3& world, const Color& color, int radius) const {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    int n = 0;
    for (int dx = -radius; dx <= radius; ++dx)
      for (int dy = -radius; dy <= radius; ++dy)
        if (gltest::SameHue(p.At(s.x + static_cast<float>(dx), s.y + static_cast<float>(dy)), color)) ++n;
    return n;
  }
};

TEST_F(LevelRenderTest, LevelOneShowsItsGroundCarAndBay) {
  StartAt(1);
  if (IsSkipped() || HasFatalFailure()) return;
  Frames(30);
  const gltest::Picture p = Picture();
  if (const char* out = std::getenv("VANDREL_RENDER_TEST_OUT")) WritePng(out, p.width, p.height, p.rgba);
  ASSERT_EQ(p.width, 540);
  ASSERT_EQ(p.height, 960);
  EXPECT_GT(p.DistinctColors(), 30u) << "the picture is nearly blank";

  GamePlay& play = *GamePlay::Instance;
  Vandrel::Game::Level& level = *play.Level;
  // The ground: the rounded slab that replaced the level's ground box.
  const RoundedQuadMesh* slab = level.GetComponentInChildren<RoundedQuadMesh>();
  ASSERT_NE(slab, nullptr);
  const MeshRenderer* slabRenderer = slab->GetComponent<MeshRenderer>();
  ASSERT_TRUE(slabRenderer && slabRenderer->sharedMaterial);
  const Color ground = slabRenderer->sharedMaterial->color;
  int groundPixels = 0, middlePixels = 0;
  for (int x = p.width / 4; x < p.width * 3 / 4; x += 4)
    for (int y = p.height * 3 / 8; y < p.height * 5 / 8; y += 4, ++middlePixels)
      if (gltest::SameHue(p.At(static_cast<float>(x), static_cast<float>(y)), ground)) ++groundPixels;
  EXPECT_GT(groundPixels, middlePixels * 8 / 10) << "ground colour " << ground.r << " " << ground.g << " " << ground.b;

  ASSERT_FALSE(level.Vehicles.empty());
  for (const auto& vehicle : level.Vehicles) {
    ASSERT_TRUE(vehicle && vehicle->car);
    EXPECT_GT(PixelsNear(p, vehicle->transform().position(), vehicle->Color, 12), 40)
        << vehicle->gameObject().name() << " is not where the camera shows it";
  }
  ASSERT_FALSE(level.Goals.empty());
  for (const auto& goal : level.Goals) {
    ASSERT_TRUE(goal);
    const Color color = play.Manager->Colors.at(static_cast<size_t>(goal->_color));
    // The painted mark is an outline: its colour shows around the bay's centre.
    EXPECT_GT(PixelsNear(p, goal->transform().position(), color, 40), 60)
        << goal->gameObject().name() << " is not where the camera shows it";
  }
}

// The colour marks drawn: on the roofs, the start markers and the bays of level 6 (a red and a blue
// car), where the camera shows them, only once the player turns them on; the red bay's mark round,
// the blue bay's square.
TEST_F(LevelRenderTest, ColourMarksShowOnRoofsMarkersAndBaysInTheShapeOfTheirColour) {
  StartAt(6);
  if (IsSkipped() || HasFatalFailure()) return;
  // Level 6's coin floats beside the blue start marker, over part of its mark from this camera.
  for (const auto& coin : GamePlay::Instance->Level->Coins) coin->gameObject().SetActive(false);
  Frames(30);
  // Each vehicle's start plays the route's gravel dust at its marker, over the mark in some frames.
  if (ParticleSystem* gravel = GamePlay::Instance->Manager->_gravelEffect.Get()) {
    gravel->Stop();
    gravel->Clear();
  }
  Frames(2);
  const gltest::Picture off = Picture();
  GGame::Game::User().ColorMarks.SetValue(true);
  Frames(2);
  const gltest::Picture on = Picture();
  if (const char* out = std::getenv("VANDREL_RENDER_TEST_OUT")) WritePng(out, on.width, on.height, on.rgba);

  // The marks are dark (their rim white): how many pixels are dark within `r` pixels of a point.
  const auto dark = [](const gltest::Picture& p, const Vector3& world, int r = 3) {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    int n = 0;
    for (int dx = -r; dx <= r; ++dx)
      for (int dy = -r; dy <= r; ++dy) {
        const Color c = p.At(s.x + static_cast<float>(dx), s.y + static_cast<float>(dy));
        n += c.r + c.g + c.b < 0.9f;
      }
    return n;
  };
  const Vandrel::Game::Level& level = *GamePlay::Instance->Level;
  std::vector<const Vandrel::Game::ColorMark*> marks;
  for (const auto& car : level.Cars) {
    marks.push_back(car->GetComponentInChildren<Vandrel::Game::ColorMark>());
    marks.push_back(car->StartLine->GetComponentInChildren<Vandrel::Game::ColorMark>());
  }
  for (const auto& goal : level.Goals) marks.push_back(goal->GetComponentInChildren<Vandrel::Game::ColorMark>());
  ASSERT_EQ(marks.size(), 6u);
  for (const Vandrel::Game::ColorMark* mark : marks) {
    ASSERT_NE(mark, nullptr);
    const Vector3 centre = mark->transform().position();
    const std::string where = mark->transform().parent()->gameObject().name();
    EXPECT_GE(dark(on, centre), 30) << "no mark on " << where;
    EXPECT_LE(dark(off, centre), 5) << "a mark on " << where << " while they are off";
  }
  // How far the dark shape reaches from the mark's centre, in the mark's own units: as far along a
  // diagonal as along an axis for a circle, 1.41 times as far for a square.
  const auto reach = [&](const Transform& mark, float dx, float dy) {
    float t = 0;
    while (t < 1 && dark(on, mark.TransformPoint({dx * t, dy * t, 0}), 0) == 1) t += 0.005f;
    return t;
  };
  for (const auto& goal : level.Goals) {
    const Transform& mark = goal->GetComponentInChildren<Vandrel::Game::ColorMark>()->transform();
    const float axis = (reach(mark, 1, 0) + reach(mark, -1, 0)) / 2;
    const float diagonal = (reach(mark, 0.7071f, 0.7071f) + reach(mark, -0.7071f, -0.7071f)) / 2;
    ASSERT_GT(axis, 0.2f) << goal->gameObject().name();
    if (goal->_color == Vandrel::Game::GameColor::Blue) {
      EXPECT_GT(diagonal / axis, 1.25f) << "the blue bay's mark is a square: " << diagonal << " / " << axis;
    } else {
      EXPECT_LT(diagonal / axis, 1.12f) << "the red bay's mark is a circle: " << diagonal << " / " << axis;
    }
  }
}

// The "P" of every bay reads upright on the screen, its stem on the left and its bowl at the top, not
// sideways or upside down with the bay: level 7 turns a bay to 90, level 8 one to 180.
class BayLetterTest : public LevelRenderTest, public ::testing::WithParamInterface<int> {};

TEST_P(BayLetterTest, EveryBaysLetterReadsUprightWhateverItsHeading) {
  StartAt(GetParam());
  if (IsSkipped() || HasFatalFailure()) return;
  for (const auto& coin : GamePlay::Instance->Level->Coins) coin->gameObject().SetActive(false);
  Frames(10);
  const gltest::Picture p = Picture();
  if (const char* out = std::getenv("VANDREL_RENDER_TEST_OUT")) WritePng(out, p.width, p.height, p.rgba);

  GamePlay& play = *GamePlay::Instance;
  std::set<float> headings;
  for (const auto& goal : play.Level->Goals) {
    ASSERT_TRUE(goal && goal->_sign && goal->_sign->sprite);
    // The default look paints its letter in the bay's colour.
    ASSERT_NE(goal->_sign->sprite->path().find("img_parking_sign_0_"), std::string::npos) << goal->_sign->sprite->path();
    const Vector3 ahead = goal->transform().forward();
    headings.insert(std::round(std::atan2(ahead.x, ahead.z) * 180 / 3.14159265f));
    const Color color = play.Manager->Colors.at(static_cast<size_t>(goal->_color));
    const Vector3 centre = goal->transform().position();
    const Vector3 s = Camera::main()->WorldToScreenPoint(centre);
    // The letter's square on the screen, inside the bay's paint whatever the heading.
    const float r = Camera::main()->WorldToScreenPoint(centre + Vector3{0.5f, 0, 0}).x - s.x;
    ASSERT_GT(r, 8.f);
    int left = 0, right = 0, top = 0, bottom = 0;
    for (float dx = -r; dx <= r; dx += 1)
      for (float dy = -r; dy <= r; dy += 1) {
        if (!gltest::SameHue(p.At(s.x + dx, s.y + dy), color)) continue;
        left += dx < -r / 3;
        right += dx > r / 3;
        top += dy > 0;
        bottom += dy < 0;
      }
    const std::string name = goal->gameObject().name();
    EXPECT_GT(left + right, static_cast<int>(r * r / 4)) << "no letter on " << name;
    EXPECT_GT(left, right * 3 / 2) << name << ": the stem is not on the left (" << left << " / " << right << ")";
    EXPECT_GT(top, bottom * 6 / 5) << name << ": the bowl is not at the top (" << top << " / " << bottom << ")";
  }
  EXPECT_GE(headings.size(), 2u) << "the level no longer has a bay turned from the others";
}

INSTANTIATE_TEST_SUITE_P(TurnedBays, BayLetterTest, ::testing::Values(7, 8));

// The ground's rounded corners leave wedges where the walls meet square; what shows there is the
// concrete under the asphalt, not the field around the lot (level 1's green), with the kerbs that
// cover most of them switched off.
TEST_F(LevelRenderTest, TheGroundsRoundedCornersShowNoFieldWhereWallsMeet) {
  StartAt(1);
  if (IsSkipped() || HasFatalFailure()) return;
  Frames(30);
  if (Transform* markings = GamePlay::Instance->Level->transform().Find("Markings"))
    markings->gameObject().SetActive(false);
  const gltest::Picture p = Redrawn();
  if (const char* out = std::getenv("VANDREL_RENDER_TEST_OUT")) WritePng(out, p.width, p.height, p.rgba);
  // Level 1's field is green; asphalt, concrete and walls are greys and creams.
  const auto green = [](const Color& c) { return c.g - std::max(c.r, c.b) > 0.08f; };
  // Level 1's ground runs from -5.5 to 5.5 across and up to 9.5; its corners are rounded 0.7, so a
  // point up to 0.2 in from a corner along the diagonal lies outside the asphalt.
  for (const float side : {-1.0f, 1.0f})
    for (const float in : {0.1f, 0.14f}) {
      const Vector3 s = Camera::main()->WorldToScreenPoint({side * (5.5f - in), 0, 9.5f - in});
      const Color c = p.At(s.x, s.y);
      EXPECT_FALSE(green(c)) << "the field shows " << in << " in from the " << (side < 0 ? "left" : "right")
                             << " corner: " << c.r << " " << c.g << " " << c.b;
    }
}

// A lot loaded during a frame (by the reset key, or by a next level that changes the theme) is
// dressed by its objects' first run, at the start of the next frame. No picture of those frames
// shows it bare (no rounded asphalt, no bay paint, the default car bodies): each is the picture from
// before the load or that of the dressed lot, give or take the markers' pulse and the coins' turn.
TEST_F(LevelRenderTest, NoPictureShowsALotBeforeItIsDressed) {
  struct Case {
    const char* what;
    int level;
    std::function<void(DesktopGame&)> act;
  };
  const Case cases[] = {
      {"the reset key", 3, [](DesktopGame&) { PushKey(SDLK_r); }},
      {"the next level, into the next theme", 5,
       [](DesktopGame& g) {
         GGame::Game::User().SetLevelNum(6);
         Engine& engine = g.session().engine();
         auto hook = std::make_shared<Engine::HookId>(0);
         *hook = engine.AddHook(EnginePhase::Input, [&engine, hook] {
           engine.RemoveHook(*hook);
           GamePlay::Instance->NextLevel();
         });
       }},
  };
  // The share of the picture's middle where two pictures plainly differ.
  const auto differing = [](const gltest::Picture& a, const gltest::Picture& b) {
    int differ = 0, all = 0;
    for (int x = a.width / 4; x < a.width * 3 / 4; x += 4)
      for (int y = a.height / 4; y < a.height * 3 / 4; y += 4, ++all) {
        const Color p = a.At(static_cast<float>(x), static_cast<float>(y)), q = b.At(static_cast<float>(x), static_cast<float>(y));
        differ += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.25f;
      }
    return static_cast<double>(differ) / all;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.reset();
    StartAt(c.level);
    if (IsSkipped() || HasFatalFailure()) return;
    Frames(30);
    const gltest::Picture before = Picture();
    const Ref<Vandrel::Game::Level> old = GamePlay::Instance->Level;
    c.act(*game);
    std::vector<gltest::Picture> shown;
    for (int frame = 0; frame < 3; ++frame) {
      Frames(1);
      shown.push_back(Picture());
    }
    ASSERT_FALSE(old) << "the lot was not loaded again";
    Frames(15);
    const gltest::Picture dressed = Picture();
    for (size_t i = 0; i < shown.size(); ++i)
      EXPECT_LT(std::min(differing(shown[i], before), differing(shown[i], dressed)), 0.08)
          << "frame " << i + 1 << " after the load is neither the picture before it nor the dressed lot";
  }
}

}  // namespace
