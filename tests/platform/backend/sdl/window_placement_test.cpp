// A remembered window place is used again only where the player can see and grab the window.
#include "platform/backend/sdl/window_placement.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using engine::IsUsablePlace;
using engine::WindowRect;

// Two displays side by side, the right one smaller and lower, as a laptop beside a monitor.
const std::vector<WindowRect> kDisplays = {{0, 0, 1920, 1040}, {1920, 200, 1366, 728}};

// The cases pin each limit from both sides. With x at -444 a 540 wide window keeps 540 - 444 = 96
// pixels on the display and passes; one pixel further left leaves 95 and fails. With y at 1040 -
// 48 the top has 48 pixels of display below it and passes, though a height of 160 hangs off the
// bottom; 47 fails. The two rows at the ends of the int range matter because INT_MAX - 100 + 540
// does not fit an int, so a right edge computed in int would overflow.
TEST(WindowPlacement, APlaceIsUsedOnlyWhereTheWindowFitsAndItsTopCanBeGrabbed) {
  const struct {
    WindowRect place;
    bool usable;
    const char* why;
  } cases[] = {
      {{100, 50, 540, 960}, true, "well inside the first display"},
      {{2000, 250, 540, 700}, true, "inside the second display"},
      {{0, 0, 1920, 1040}, true, "exactly the first display"},
      {{-444, 50, 540, 960}, true, "hanging off the left edge with 96 pixels of its top on the display"},
      {{-445, 50, 540, 960}, false, "hanging off the left edge with 95 pixels of its top on the display"},
      {{1800, 250, 540, 700}, true, "across the seam between the displays, 120 pixels of its top on the first"},
      {{100, -1, 540, 960}, false, "its top above the display"},
      {{100, 1040 - 48, 540, 160}, true, "its top just above the display's bottom edge"},
      {{100, 1040 - 47, 540, 160}, false, "its top too near the display's bottom edge to grab"},
      {{2000, 100, 540, 600}, false, "above the second display, where there is no screen"},
      {{4000, 300, 540, 600}, false, "right of every display (a display unplugged)"},
      {{100, 50, 2000, 960}, false, "wider than any display"},
      {{2000, 250, 540, 800}, false, "taller than the display it is on"},
      {{100, 50, 159, 600}, false, "narrower than the smallest window"},
      {{100, 50, 540, 0}, false, "no height"},
      {{100, 50, -540, 960}, false, "a negative width"},
      {{INT_MAX - 100, 50, 540, 960}, false, "a corner near the end of the int range"},
      {{INT_MIN, 50, 540, 960}, false, "a corner at the start of the int range"},
  };
  // EXPECT rather than ASSERT, so one failing row does not hide the others.
  for (const auto& c : cases)
    EXPECT_EQ(IsUsablePlace(c.place, kDisplays), c.usable)
        << c.why << ": " << c.place.x << "," << c.place.y << " " << c.place.width << "x" << c.place.height;
}

// The same place passes in the table above, so the empty display list alone decides here.
TEST(WindowPlacement, WithoutDisplaysNoPlaceIsUsable) {
  EXPECT_FALSE(IsUsablePlace({100, 50, 540, 960}, {}));
}

}  // namespace
