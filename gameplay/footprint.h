#pragma once
// Footprints on the ground plane: the rectangle an object's box covers seen from above, and the
// gap between two of them. The level checks use them to see how closely a run passes and what
// overlaps where a level starts; the route line, where a drawn route runs into something.
#include <array>

#include "platform/math/vector.h"

namespace engine {
class BoxCollider;
}

namespace Vandrel::Game {

struct Footprint {
  engine::Vector2 center;  // (x, z)
  engine::Vector2 axis;    // unit direction of the depth, in (x, z); the width runs across it
  float halfWidth = 0, halfDepth = 0;

  std::array<engine::Vector2, 4> Corners() const;
};

// A box of `size` (width, depth) at `center`, turned by `yawDegrees` (0 faces +z, 90 faces +x).
Footprint MakeFootprint(engine::Vector2 center, engine::Vector2 size, float yawDegrees);

// The ground rectangle of a box collider as it stands now.
Footprint FootprintOf(const engine::BoxCollider& box);

// The shortest distance between the two rectangles; 0 when they overlap.
float Gap(const Footprint& a, const Footprint& b);
// How deep the two rectangles reach into each other along the axis that separates them best; 0
// when they only touch or stay apart.
float Overlap(const Footprint& a, const Footprint& b);
// The distance from a point to the rectangle; 0 inside it.
float Distance(const Footprint& f, engine::Vector2 point);
// The distance from the segment a-b to the rectangle; 0 where the segment touches or crosses it.
float Distance(const Footprint& f, engine::Vector2 a, engine::Vector2 b);

}  // namespace Vandrel::Game
