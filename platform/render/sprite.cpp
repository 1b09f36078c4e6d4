#include "platform/render/sprite.h"

#include "platform/core/strings.h"
#include "platform/render/json_values.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  sprite->texture = std::move(texture);
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

Vector2 Sprite::size() const {
  if (pixelsPerUnit <= 0) return {};
  return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit};
}

Rect Sprite::uvRect() const {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return Rect(0, 0, 1, 1);
  const float w = static_cast<float>(texture->width());
  const float h = static_cast<float>(texture->height());
  return Rect(rect.x / w, 1.0f - (rect.y + rect.height) / h, rect.width / w, rect.height / h);
}

std::shared_ptr<Sprite> ParseSpriteFile(const std::string& fileName, const std::string& text,
                                        const std::string& defaultTexturePath, const TextureLookup& loadTexture,
                                        std::string& error) {
  JsonReader reader(fileName);
  const auto doc = reader.ParseDocument(text, "sprite/1");
  auto sprite = std::make_shared<Sprite>();
  std::string texturePath = defaultTexturePath;
  bool ok = doc.has_value() && reader.ReadString(*doc, "", "texture", texturePath) &&
            reader.ReadVector2(*doc, "", "pivot", sprite->pivot) &&
            reader.ReadFloat(*doc, "", "pixelsPerUnit", sprite->pixelsPerUnit) &&
            reader.ReadVector4(*doc, "", "border", sprite->border);
  if (ok && sprite->pixelsPerUnit <= 0) ok = reader.Fail("pixelsPerUnit", "must be greater than 0");
  if (ok) {
    sprite->texture = loadTexture(texturePath);
    if (!sprite->texture) ok = reader.Fail("texture", Concat("no texture at \"", texturePath, "\""));
  }
  if (ok) {
    const float w = static_cast<float>(sprite->texture->width());
    const float h = static_cast<float>(sprite->texture->height());
    sprite->rect = Rect(0, 0, w, h);
    ok = reader.ReadRect(*doc, "", "rect", sprite->rect);
    const Rect& r = sprite->rect;
    if (ok && (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.xMax() > w || r.yMax() > h))
      ok = reader.Fail("rect", Concat("must lie inside the ", w, "x", h, " texture"));
  }
  if (!ok) {
    error = reader.error();
    return nullptr;
  }
  return sprite;
}

}  // namespace engine
