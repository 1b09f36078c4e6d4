/*
 * Builds sprites from a whole texture or from "sprite/1" JSON, and converts their pixel rects to
 * world size and texture coordinates. ParseSpriteFile reads the JSON into a plain SpriteFile
 * first, then loads the texture, because the rect can only be defaulted and checked once the
 * texture's size is known. A Sprite is returned only when each step has passed.
 */
#include "platform/render/sprite.h"

#include "platform/content/json.h"
#include "platform/core/strings.h"

namespace engine {
namespace {

// A "sprite/1" file: the texture is a content path, the rect in pixels of it.
struct SpriteFile {
  std::optional<std::string> texture;
  // Left empty when not authored, so that the whole texture can stand in once its size is known.
  std::optional<Rect> rect;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  Vector4 border;
};

}  // namespace
}  // namespace engine

ENGINE_DECLARE_STRUCT(engine::SpriteFile);
ENGINE_DEFINE_STRUCT(engine::SpriteFile, "SpriteFile") {
  t.Field("texture", &engine::SpriteFile::texture);
  t.Field("rect", &engine::SpriteFile::rect);
  t.Field("pivot", &engine::SpriteFile::pivot);
  t.Field("pixelsPerUnit", &engine::SpriteFile::pixelsPerUnit).Above(0);
  t.Field("border", &engine::SpriteFile::border);
}

namespace engine {

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  // Must come before the move below, which leaves the texture parameter null.
  sprite->rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  sprite->texture = std::move(texture);
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

Vector2 Sprite::size() const {
  // pixelsPerUnit is a public field and Whole() takes it unchecked, so a zero or negative one
  // gives a zero size instead of a division.
  if (pixelsPerUnit <= 0) return {};
  return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
}

Rect Sprite::uvRect() const {
  // Without a usable texture the full unit square stands in, which avoids dividing by zero.
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return Rect(0, 0, 1, 1);
  const float w = static_cast<float>(texture->width());
  const float h = static_cast<float>(texture->height());
  // The rect's y runs down but v runs up, so v starts at the region's bottom edge. In a 100 x 200
  // texture, the rect (10, 20, 30, 40) gives u 0.1, v 1 - 60/200 = 0.7, width 0.3 and height 0.2.
  return Rect(rect.x / w, 1.0f - (rect.y + rect.height) / h, rect.width / w, rect.height / h);
}

std::shared_ptr<Sprite> ParseSpriteFile(const std::string& fileName, const std::string& text,
                                        const std::string& defaultTexturePath, const TextureLookup& loadTexture,
                                        std::string& error) {
  SpriteFile file;
  const auto fail = [&](const std::string& member, const std::string& problem) -> std::shared_ptr<Sprite> {
    error = fileName + ": " + MemberError(member, problem);
    return nullptr;
  };
  if (!ParseJsonDocument(text, "sprite/1", file, error)) {
    error = fileName + ": " + error;
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  const std::string texturePath = file.texture.value_or(defaultTexturePath);
  sprite->texture = loadTexture(texturePath);
  if (!sprite->texture) return fail("texture", Concat("no texture at \"", texturePath, "\""));
  const float w = static_cast<float>(sprite->texture->width());
  const float h = static_cast<float>(sprite->texture->height());
  const Rect r = file.rect.value_or(Rect(0, 0, w, h));
  // Touching the far edge is allowed: in a texture 64 wide, x 32 with width 32 passes and width 33
  // fails.
  if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.xMax() > w || r.yMax() > h)
    return fail("rect", Concat("[", r.x, ", ", r.y, ", ", r.width, ", ", r.height, "] does not lie inside the ", w, "x", h,
                               " texture"));
  sprite->rect = r;
  sprite->pivot = file.pivot;
  sprite->pixelsPerUnit = file.pixelsPerUnit;
  sprite->border = file.border;
  return sprite;
}

}  // namespace engine
