#pragma once
// SpriteRenderer: a sprite drawn flat in the object's x-y plane, facing -z, tinted by `color`
// (times the material's colour, when it has a material).
//
// Size: in Simple mode the sprite is drawn at its own size (pixels / pixels per unit); in
// Sliced and Tiled modes at `size`, its borders kept (Sliced) or its middle repeated (Tiled).
#include <memory>

#include "platform/core/type_registry.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vector2 size{1, 1};

  // The size it is drawn at, in local units (zero without a sprite in Simple mode).
  Vector2 drawnSize() const;
};

}  // namespace engine

ENGINE_DECLARE_ENUM(engine::SpriteDrawMode);
