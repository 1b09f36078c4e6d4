/*
 * Registers both components and finds the mesh to draw through the MeshFilter on each call, so a
 * replaced sharedMesh is picked up.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/type_registry.h"

namespace engine {

Mesh* MeshRenderer::mesh() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return filter ? filter->sharedMesh.get() : nullptr;
}

ENGINE_COMPONENT(MeshFilter, "MeshFilter") { t.Field("mesh", &MeshFilter::sharedMesh); }
ENGINE_COMPONENT_DERIVED(MeshRenderer, Renderer, "MeshRenderer") {}

}  // namespace engine
