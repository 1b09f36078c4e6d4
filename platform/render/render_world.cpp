/*
 * Sums the ambient lights and steps the particle systems from an engine hook held for the world's
 * lifetime.
 */
#include "platform/render/render_world.h"

#include "platform/render/light.h"
#include "platform/render/particle_system.h"

namespace engine {

RenderWorld::RenderWorld(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddHook(EnginePhase::Animation, [this] { SimulateParticles(); });
}

// The hook's lambda captures this, so it must be gone before the object is.
RenderWorld::~RenderWorld() { engine_.RemoveHook(hook_); }

RenderWorld& RenderWorld::Current() { return Engine::Current().GetModule<RenderWorld>(); }

Color RenderWorld::ambientColor() const {
  Color sum(0, 0, 0, 1);
  // Tells no ambient light from black ones: a single light of intensity 0 gives black, not
  // defaultAmbient.
  bool any = false;
  for (const Light* light : lights_) {
    if (light->type != LightType::Ambient) continue;
    any = true;
    // Not clamped: reds 0.8 and 0.6 at intensity 1 sum to 1.4.
    sum.r += light->color.r * light->intensity;
    sum.g += light->color.g * light->intensity;
    sum.b += light->color.b * light->intensity;
  }
  return any ? sum : defaultAmbient;
}

void RenderWorld::SimulateParticles() {
  const TimeState& time = engine_.time();
  // Stepping calls no game code, so the list cannot change under the loop.
  for (ParticleSystem* system : particleSystems_)
    system->Simulate(system->useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
}

}  // namespace engine
