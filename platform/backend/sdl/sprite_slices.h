#pragma once
// Where a sprite's picture is cut along each axis when drawn at a size: whole, or nine-sliced,
// its borders kept at their own scale and only its middle stretched. Used by the world's sprites
// and the interface's images alike.
#include "platform/math/vector.h"

namespace engine {

class Sprite;

// Four stops along one axis, from 0 to the drawn length, with their texture coordinates. The
// picture runs between neighbouring stops; a span of zero length draws nothing.
struct SliceStops {
  float position[4];
  float uv[4];
};

struct SpriteCut {
  SliceStops x, y;
};

struct SpriteCutSettings {
  Vector2 size;              // drawn size
  float unitsPerPixel = 1;   // drawn units per pixel of the sprite, for the borders
  bool sliced = false;       // keep the borders; without borders the sprite is cut whole
  bool flipX = false, flipY = false;
};

// Borders wider than the drawn size shrink together so that they meet.
SpriteCut CutSprite(const Sprite& sprite, const SpriteCutSettings& settings);

}  // namespace engine
