#pragma once
// ParticleSystemRenderer: draws the particles of the ParticleSystem on the same object with its
// material (tinted by each particle's colour).
//   Billboard            squares facing the camera;
//   HorizontalBillboard  squares lying flat, facing up;
//   StretchedBillboard   stretched along the velocity, `lengthScale` times the size;
//   Mesh                 `mesh` at each particle, scaled by its size.
#include <memory>

#include "platform/core/type_registry.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace engine {

class ParticleSystem;

enum class ParticleRenderMode { Billboard, HorizontalBillboard, StretchedBillboard, Mesh };

class ParticleSystemRenderer : public Renderer {
 public:
  ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
  float lengthScale = 2.0f;
  std::shared_ptr<Mesh> mesh;

  ParticleSystem* system() const;
};

}  // namespace engine

ENGINE_DECLARE_ENUM(engine::ParticleRenderMode);
