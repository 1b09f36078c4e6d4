#pragma once
// Sprite: a region of a texture drawn as a flat picture. It carries no colour of its own; the
// sprite renderer or widget that shows it does.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/asset.h"
#include "platform/math/rect.h"
#include "platform/math/vector.h"
#include "platform/render/texture.h"

namespace engine {

class Sprite : public Asset {
 public:
  static constexpr const char* kAssetType = "sprite";

  // The whole texture, pivot at the centre.
  static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);

  std::shared_ptr<Texture> texture;
  // Region in pixels, measured from the top-left corner of the image (x right, y down).
  Rect rect;
  // Pivot as a fraction of the region, from its bottom-left corner: (0.5, 0.5) is the centre.
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  // Borders in pixels (left, bottom, right, top) kept unstretched when drawn sliced.
  Vector4 border;

  // Size in world units at scale 1.
  Vector2 size() const;
  // The region in texture coordinates (u right, v up, origin at the image's bottom-left).
  Rect uvRect() const;
};

// Turns a content path into a texture (the asset store, or a test's table).
using TextureLookup = std::function<std::shared_ptr<Texture>(const std::string& contentPath)>;

// Reads a sprite description ("sprite/1" JSON: texture path, rect, pivot, pixels per unit,
// border). The texture defaults to `defaultTexturePath`; the rect defaults to the whole texture
// and must lie inside it. nullptr with `error` set on a problem.
std::shared_ptr<Sprite> ParseSpriteFile(const std::string& fileName, const std::string& text,
                                        const std::string& defaultTexturePath, const TextureLookup& loadTexture,
                                        std::string& error);

}  // namespace engine
