// What the player sees of the feedback effects, as the desktop game draws them on level 11 (the
// light theme): the route's warning where it runs into a wall, and the success confetti.
// VANDREL_RENDER_TEST_OUT=file.png keeps the picture of the test run (filter to one test).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "gameplay/item.h"
#include "gameplay/route_hint.h"
#include "platform/backend/sdl/png_file.h"
#include "platform/core/strings.h"
#include "platform/render/particle_system.h"
#include "platform/render/particle_system_renderer.h"
#include "tests/desktop/desktop_fixture.h"

using namespace engine;

namespace {

class EffectsRenderTest : public desktoptest::DesktopTest {
 protected:
  void Keep(const gltest::Picture& p) {
    if (const char* out = std::getenv("VANDREL_RENDER_TEST_OUT")) WritePng(out, p.width, p.height, p.rgba);
  }
  Color PixelAt(const gltest::Picture& p, const Vector3& world) const {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return p.At(s.x, s.y);
  }
  static bool Reddish(const Color& c) { return c.r > c.g + 0.2f && c.r > c.b + 0.2f; }
  static float Saturation(const Color& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
};

// Level 11's blue car drawn up through the inner wall on the left, the finger still down: beside
// the line, the lane shows red where it meets the wall and not elsewhere.
TEST_F(EffectsRenderTest, TheLaneShowsTheWarningWhereTheRouteMeetsAWall) {
  StartAt(11);
  if (IsSkipped() || HasFatalFailure()) return;
  for (const auto& coin : GamePlay::Instance->Level->Coins) coin->gameObject().SetActive(false);
  MouseDrag(StartMarkerOf("blue"), {{-3, -3}, {-2.6f, 0}, {-2.6f, 3}, {-1, 5}}, false);
  Frames(2);
  const gltest::Picture p = Picture();
  Keep(p);

  const auto& vehicles = GamePlay::Instance->Level->Vehicles;
  const auto found = std::find_if(vehicles.begin(), vehicles.end(), [](const auto& v) { return v->gameObject().name() == "blue"; });
  ASSERT_NE(found, vehicles.end());
  const Vandrel::Game::Vehicle& blue = **found;
  const Vandrel::Game::RouteHint& hint = *blue.RouteLineHint;
  int warned = 0, clear = 0;
  for (size_t i = 1; i + 1 < blue.RoutePoints.size(); ++i) {
    const Vector3 at = blue.RoutePoints[i];
    // Only where the neighbours agree, and on the near side of the wall (z 0.5..1.5), which hides
    // the ground just behind it from the camera.
    const bool blocked = hint.IsBlocked(i);
    if (hint.IsBlocked(i - 1) != blocked || hint.IsBlocked(i + 1) != blocked || (at.z > 0.4f && at.z < 2.4f)) continue;
    const Color beside = PixelAt(p, at + Vector3{0.38f, 0, 0});  // within the lane, off the line
    SCOPED_TRACE(Concat("point ", i, " at (", at.x, ", ", at.z, "): ", beside.r, " ", beside.g, " ", beside.b));
    EXPECT_EQ(Reddish(beside), blocked);
    ++(blocked ? warned : clear);
  }
  EXPECT_GE(warned, 1) << "no warned point in sight";
  EXPECT_GE(clear, 10);
}

// The confetti on the light theme: most of what it covers shows a strong colour, not white, and
// the pieces come in several colours.
TEST_F(EffectsRenderTest, ConfettiReadsInSeveralColoursOnALightTheme) {
  StartAt(11);
  if (IsSkipped() || HasFatalFailure()) return;
  GamePlay& play = *GamePlay::Instance;
  ASSERT_TRUE(play.ResultParticle);
  play.GameSuccess();
  Frames(30);
  const gltest::Picture shown = Picture();
  Keep(shown);
  std::vector<ParticleSystem*> pieces = play.ResultParticle->gameObject().GetComponentsInChildren<ParticleSystem>();
  std::vector<Color> colors;
  for (ParticleSystem* s : pieces)
    if (s->particleCount() > 0) colors.push_back(s->startColor);
  ASSERT_GE(colors.size(), 4u) << "the celebration has fewer than four colours";
  for (ParticleSystem* s : pieces) s->GetComponent<ParticleSystemRenderer>()->SetEnabled(false);
  const gltest::Picture hidden = Redrawn();

  int covered = 0, strong = 0, white = 0;
  std::map<size_t, int> byColor;  // pixels whose hue is nearest each piece colour's
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) {
      const Color a = shown.At(static_cast<float>(x), static_cast<float>(y));
      const Color b = hidden.At(static_cast<float>(x), static_cast<float>(y));
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.15f) continue;
      ++covered;
      white += a.r > 0.9f && a.g > 0.9f && a.b > 0.9f;
      if (Saturation(a) < 0.3f) continue;
      ++strong;
      for (size_t k = 0; k < colors.size(); ++k)
        if (gltest::SameHue(a, colors[k], 0.15f)) ++byColor[k];
    }
  ASSERT_GT(covered, 500) << "the confetti covers almost nothing";
  EXPECT_GT(strong, covered * 6 / 10) << "the pieces wash out: " << strong << " strong of " << covered;
  EXPECT_LT(white, covered / 20) << "the pieces wash to white";
  int seen = 0;
  for (const auto& [k, n] : byColor) seen += n >= 30;
  EXPECT_GE(seen, 4) << "fewer than four colours show";
}

}  // namespace
