// Level 1 as the desktop game draws it at the phone-sized default window.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gameplay/car.h"
#include "gameplay/goal.h"
#include "gameplay/level.h"
#include "gameplay/manager.h"
#include "gameplay/vehicle.h"
#include "platform/backend/sdl/png_file.h"
#include "platform/render/mesh_renderer.h"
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

}  // namespace
