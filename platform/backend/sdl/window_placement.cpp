#include "platform/backend/sdl/window_placement.h"

#include <algorithm>

namespace engine {

bool IsUsablePlace(const WindowRect& place, const std::vector<WindowRect>& displays) {
  if (place.width < kSmallestWindowSide || place.height < kSmallestWindowSide) return false;
  return std::any_of(displays.begin(), displays.end(), [&](const WindowRect& d) {
    if (place.width > d.width || place.height > d.height) return false;
    if (place.y < d.y || place.y > d.y + d.height - kTitleBarHeight) return false;
    // 64-bit sums: a stored corner near the int range must not wrap round onto the display.
    const long long left = std::max<long long>(place.x, d.x);
    const long long right = std::min<long long>(static_cast<long long>(place.x) + place.width,
                                                static_cast<long long>(d.x) + d.width);
    return right - left >= std::min(place.width, kGrabbableWidth);
  });
}

}  // namespace engine
