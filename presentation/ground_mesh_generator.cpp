/*
 * Swaps the look of a ground piece for a clone of a rounded slab fitted to its footprint. A
 * missing meshFilter is logged and the work goes on; a missing template is logged and ends it, by
 * which time the old renderer is already off.
 */
#include "presentation/ground_mesh_generator.h"

#include "platform/core/clone.h"
#include "platform/core/log.h"
#include "platform/core/strings.h"
#include "platform/core/type_registry.h"
#include "platform/render/material.h"

void GroundMeshGenerator::GenRoundMesh() {
  if (meshFilter) {
    if (auto* renderer = meshFilter->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
  } else {
    engine::Debug::LogError(engine::Concat("ground piece \"", gameObject().name(), "\": meshFilter is not set"));
  }
  if (!RoundMeshTemplate) {
    engine::Debug::LogError(engine::Concat("ground piece \"", gameObject().name(), "\": RoundMeshTemplate is not set"));
    return;
  }
  RoundedQuadMesh* slab = engine::Instantiate(*RoundMeshTemplate, transform().parent());
  if (!slab) return;
  slab->transform().SetPosition(transform().position());
  const engine::Vector3 scale = transform().localScale();
  // The rectangle is centred on the slab's origin: a scale of (4, 1, 10) gives x -2, y -5, width
  // 4, height 10. With a TextureTile of 2 the texture then repeats 2 by 5 times.
  slab->rect = engine::Rect(-scale.x / 2, -scale.z / 2, scale.x, scale.z);
  if (TextureTile > 0)
    if (auto* renderer = slab->GetComponent<engine::MeshRenderer>())
      renderer->material()->textureScale = {scale.x / TextureTile, scale.z / TextureTile};
}

ENGINE_COMPONENT(GroundMeshGenerator, "GroundMeshGenerator") {
  t.Field("meshFilter", &GroundMeshGenerator::meshFilter);
  t.Field("RoundMeshTemplate", &GroundMeshGenerator::RoundMeshTemplate);
  t.Field("TextureTile", &GroundMeshGenerator::TextureTile);
}
