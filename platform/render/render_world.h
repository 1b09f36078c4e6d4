#pragma once
// RenderWorld: what there is to draw in an engine. Renderers and lights enter it when they are
// switched on and leave it when switched off, so it holds exactly the visible ones; templates
// (never switched on) are never in it. It also advances particle systems in the Animation phase.
//
// A desktop renderer reads, each frame: renderers() (by type: MeshRenderer with its MeshFilter,
// LineRenderer, SpriteRenderer, ParticleSystemRenderer with its ParticleSystem), each one's
// transform().localToWorldMatrix() and material, lights() and ambientColor(). The headless
// runner reads the same and draws nothing.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/math/color.h"

namespace engine {

class Renderer;
class Light;
class ParticleSystem;

class RenderWorld : public EngineModule {
 public:
  explicit RenderWorld(Engine& engine);
  ~RenderWorld() override;

  // The world of the current engine (made on first use).
  static RenderWorld& Current();

  // In the order they were switched on.
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }

  // The sum of the ambient lights that are on, or `defaultAmbient` when there is none.
  Color ambientColor() const;
  Color defaultAmbient{0.3f, 0.3f, 0.3f, 1.0f};

  // A distinct seed for each particle system that has none authored; the sequence depends only
  // on creation order, so runs repeat.
  uint32_t NextParticleSeed() { return ++seedCounter_ * 2654435761u; }

 private:
  friend class Renderer;
  friend class Light;
  friend class ParticleSystem;
  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
  }
  void SimulateParticles();

  Engine& engine_;
  Engine::HookId hook_ = 0;
  std::vector<Renderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<ParticleSystem*> particleSystems_;
  uint32_t seedCounter_ = 0;
};

}  // namespace engine
