/*
 * Recolours the material of each renderer listed in PsrColorNeedSets and hands the changed
 * material back to that renderer, skipping entries that refer to nothing.
 */
#include "presentation/particle_modify.h"

#include "platform/core/type_registry.h"
#include "platform/render/particle_system_renderer.h"

ENGINE_COMPONENT(ParticleModify, "ParticleModify") { t.Field("PsrColorNeedSets", &ParticleModify::PsrColorNeedSets); }

void ParticleModify::SetColor(const engine::Color& c) {
  for (const engine::Ref<engine::ParticleSystemRenderer>& r : PsrColorNeedSets) {
    if (!r) continue;
    std::shared_ptr<engine::Material> own = r->material();
    own->color = c;
    r->SetMaterial(own);
  }
}
