/*
 * Registers the renderer's settings and the names of its render modes, and links it to the
 * particles it draws, which stay in the ParticleSystem.
 */
#include "platform/render/particle_system_renderer.h"

#include "platform/render/particle_system.h"

ENGINE_DEFINE_ENUM(engine::ParticleRenderMode, "ParticleRenderMode",
                   {{"Billboard", engine::ParticleRenderMode::Billboard},
                    {"HorizontalBillboard", engine::ParticleRenderMode::HorizontalBillboard},
                    {"StretchedBillboard", engine::ParticleRenderMode::StretchedBillboard},
                    {"Mesh", engine::ParticleRenderMode::Mesh}});

namespace engine {

// Looked up on each call rather than stored, so no pointer can outlive the system; null when the
// object has none.
ParticleSystem* ParticleSystemRenderer::system() const { return GetComponent<ParticleSystem>(); }

ENGINE_COMPONENT_DERIVED(ParticleSystemRenderer, Renderer, "ParticleSystemRenderer") {
  t.Field("renderMode", &ParticleSystemRenderer::renderMode);
  t.Field("lengthScale", &ParticleSystemRenderer::lengthScale);
  t.Field("mesh", &ParticleSystemRenderer::mesh);
}

}  // namespace engine
