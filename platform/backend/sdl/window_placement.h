#pragma once
// Whether a remembered window place can be used again. A place is refused when the window would
// not fit the display it is on, or could not be grabbed there: its top edge, where the title bar
// is, off the display (a display unplugged, a smaller screen, a profile from another machine).
#include <vector>

namespace engine {

// A window's place in screen coordinates: its top-left corner and size, as SDL counts them.
struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WindowRect&) const = default;
};

// The smallest window side the game opens, so a stored 1 x 1 window cannot hide it.
inline constexpr int kSmallestWindowSide = 160;
// How much of the window's top strip must lie on the display to be grabbed with the mouse.
inline constexpr int kGrabbableWidth = 96;
inline constexpr int kTitleBarHeight = 48;

// True when `place` is at least kSmallestWindowSide each way and, on one of `displays` (their
// usable bounds), fits inside and has its top strip on the display: the top edge at least
// kTitleBarHeight above the display's bottom, and kGrabbableWidth (or the window's whole width,
// when narrower) of it across the display.
bool IsUsablePlace(const WindowRect& place, const std::vector<WindowRect>& displays);

}  // namespace engine
