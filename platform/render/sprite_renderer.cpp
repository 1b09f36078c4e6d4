/*
 * Registers the sprite renderer's draw modes and fields, and works out the size a sprite is drawn
 * at from its mode.
 */
#include "platform/render/sprite_renderer.h"

ENGINE_DEFINE_ENUM(engine::SpriteDrawMode, "SpriteDrawMode",
                   {{"Simple", engine::SpriteDrawMode::Simple},
                    {"Sliced", engine::SpriteDrawMode::Sliced},
                    {"Tiled", engine::SpriteDrawMode::Tiled}});

namespace engine {

Vector2 SpriteRenderer::drawnSize() const {
  // Sliced and Tiled use the authored size even with no sprite; only Simple depends on the
  // sprite's pixels and pixelsPerUnit.
  if (drawMode != SpriteDrawMode::Simple) return size;
  return sprite ? sprite->size() : Vector2{};
}

ENGINE_COMPONENT_DERIVED(SpriteRenderer, Renderer, "SpriteRenderer") {
  t.Field("sprite", &SpriteRenderer::sprite);
  t.Field("color", &SpriteRenderer::color);
  t.Field("flipX", &SpriteRenderer::flipX);
  t.Field("flipY", &SpriteRenderer::flipY);
  t.Field("drawMode", &SpriteRenderer::drawMode);
  t.Field("size", &SpriteRenderer::size);
}

}  // namespace engine
