#pragma once
// Flat pictures built in world space each frame: sprite renderers (in their object's x-y plane,
// facing -z) and the particles of a particle system renderer.
#include "platform/backend/sdl/draw_vertex.h"

namespace engine {

class SpriteRenderer;
class ParticleSystemRenderer;

// The camera's axes in world space, which billboards face.
struct ViewAxes {
  Vector3 right{1, 0, 0};
  Vector3 up{0, 1, 0};
  Vector3 forward{0, 0, 1};
};

// Simple and tiled sprites are one quad at drawnSize(); sliced ones are nine, keeping their
// borders at the sprite's own scale. Nothing without a sprite.
void AppendSprite(const SpriteRenderer& sprite, GeometryBuffer& out);
// Every particle in world space, as the renderer's render mode asks.
void AppendParticles(const ParticleSystemRenderer& renderer, const ViewAxes& view, GeometryBuffer& out);

}  // namespace engine
