/*
 * Checks that mouse positions, given in window units, and touch positions, given as fractions of
 * the window, both become pixels counted from the bottom-left.
 */
#include "platform/backend/sdl/pointer_mapping.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(PointerMappingTest, MouseAndTouchBecomeBottomLeftPixels) {
  const SurfaceSize plain{540, 960, 540, 960};
  // Two pixels to each window unit, so the mouse at (100, 200) lands on x = 200 and y = 1920 - 400
  // = 1520.
  const SurfaceSize doubled{540, 960, 1080, 1920};  // a high-DPI screen
  const struct {
    const char* what;
    bool touch;
    float x, y;
    SurfaceSize size;
    Vector2 expected;
  } cases[] = {
      {"mouse top-left", false, 0, 0, plain, {0, 960}},
      {"mouse bottom-right", false, 540, 960, plain, {540, 0}},
      {"mouse middle", false, 270, 480, plain, {270, 480}},
      {"mouse on high DPI", false, 100, 200, doubled, {200, 1520}},
      {"touch top-left", true, 0, 0, doubled, {0, 1920}},
      {"touch near bottom-right", true, 0.75f, 0.25f, doubled, {810, 1440}},
  };
  for (const auto& c : cases) {
    const Vector2 p = c.touch ? TouchToScreenPoint(c.x, c.y, c.size) : MouseToScreenPoint(c.x, c.y, c.size);
    EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.what;
  }
}

TEST(PointerMappingTest, ZeroWindowSizeDoesNotDivideByZero) {
  // A window of 0 x 0 over 100 x 100 pixels: a bare pixels-per-unit ratio would be infinite here.
  const Vector2 p = MouseToScreenPoint(10, 10, {0, 0, 100, 100});
  EXPECT_FALSE(std::isnan(p.x) || std::isinf(p.x));
}

}  // namespace
