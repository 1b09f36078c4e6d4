/*
 * Gives a renderer its private material on demand and keeps its entry in the render world's list.
 */
#include "platform/render/renderer.h"

#include "platform/core/type_registry.h"
#include "platform/render/render_world.h"

namespace engine {

std::shared_ptr<Material> Renderer::material() {
  // False also after sharedMaterial was assigned directly, since it then differs from own_; the
  // stale copy is replaced.
  if (!hasOwnMaterial()) {
    own_ = sharedMaterial ? sharedMaterial->Copy() : std::make_shared<Material>();
    sharedMaterial = own_;
  }
  return own_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  own_ = m;
  sharedMaterial = std::move(m);
}

void Renderer::OnEnable() { RenderWorld::Current().renderers_.push_back(this); }

void Renderer::OnDisable() {
  // Looks the world up rather than calling Current(), which would make one just to leave it.
  if (auto* world = Engine::Current().FindModule<RenderWorld>()) RenderWorld::Remove(world->renderers_, this);
}

ENGINE_COMPONENT(Renderer, "Renderer") {
  t.Field("material", &Renderer::sharedMaterial);
  t.Field("castShadows", &Renderer::castShadows);
  t.Field("receiveShadows", &Renderer::receiveShadows);
  t.Field("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace engine
