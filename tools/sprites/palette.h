// The colours the content tools paint with, taken from the lot: the four car colours, the
// asphalt's blue-grey and the white of the walls.
#pragma once

#include "paint_canvas.h"

namespace palette {

// Same order as the game's colours: red, blue, green, yellow.
inline constexpr paint::Rgba kCarColors[4] = {
    {0.93f, 0.26f, 0.26f, 1}, {0.22f, 0.5f, 0.95f, 1}, {0.25f, 0.78f, 0.36f, 1}, {0.98f, 0.8f, 0.18f, 1}};
inline constexpr paint::Rgba kWhite{1, 1, 1, 1};
inline constexpr paint::Rgba kOrange{1.0f, 0.58f, 0.16f, 1};
inline constexpr paint::Rgba kAsphalt{0.6f, 0.65f, 0.74f, 1};
inline constexpr paint::Rgba kInk{0.16f, 0.19f, 0.28f, 1};  // dark blue-grey for shadows and rims

}  // namespace palette
