#include "platform/backend/sdl/ui_geometry.h"

#include <cmath>

#include "platform/backend/sdl/font_atlas.h"
#include "platform/backend/sdl/sprite_slices.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

constexpr float kLineHeight = 1.2f;  // times the font size
// Sprites are authored for the 1080-wide reference canvas: at this many pixels per unit, one
// pixel of a sprite is one canvas unit.
constexpr float kReferencePixelsPerUnit = 100.0f;

void UseTexture(const std::shared_ptr<Texture>& texture, UiGeometry& out) {
  if (out.batches.empty() || out.batches.back().texture != texture)
    out.batches.push_back({texture, static_cast<uint32_t>(out.indices.size()), 0});
}

void AddIndices(UiGeometry& out, std::initializer_list<uint32_t> indices) {
  out.indices.insert(out.indices.end(), indices);
  out.batches.back().indexCount += static_cast<uint32_t>(indices.size());
}

void AddQuad(UiGeometry& out, Rect at, Rect uv, const Color& color) {
  const uint32_t first = static_cast<uint32_t>(out.vertices.size());
  out.vertices.push_back({{at.xMin(), at.yMin()}, {uv.xMin(), uv.yMin()}, color});
  out.vertices.push_back({{at.xMin(), at.yMax()}, {uv.xMin(), uv.yMax()}, color});
  out.vertices.push_back({{at.xMax(), at.yMax()}, {uv.xMax(), uv.yMax()}, color});
  out.vertices.push_back({{at.xMax(), at.yMin()}, {uv.xMax(), uv.yMin()}, color});
  AddIndices(out, {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Nine quads; the spans the borders leave empty are skipped.
void AddSliced(const Sprite& sprite, const Rect& r, float scale, const Color& color, UiGeometry& out) {
  const float unitsPerPixel = kReferencePixelsPerUnit / sprite.pixelsPerUnit * scale;
  const SpriteCut cut = CutSprite(sprite, {r.size(), unitsPerPixel, true});
  for (int iy = 0; iy < 3; ++iy)
    for (int ix = 0; ix < 3; ++ix) {
      const float x0 = cut.x.position[ix], x1 = cut.x.position[ix + 1];
      const float y0 = cut.y.position[iy], y1 = cut.y.position[iy + 1];
      if (x1 <= x0 || y1 <= y0) continue;
      AddQuad(out, {r.x + x0, r.y + y0, x1 - x0, y1 - y0},
              {cut.x.uv[ix], cut.y.uv[iy], cut.x.uv[ix + 1] - cut.x.uv[ix], cut.y.uv[iy + 1] - cut.y.uv[iy]}, color);
    }
}

void AddImage(const Image& image, const UiDrawItem& item, UiGeometry& out) {
  const Sprite* sprite = image.sprite().get();
  const Rect r = image.DrawnRect(item.screenRect);
  if (r.width <= 0 || r.height <= 0) return;
  if (image.type() == ImageType::Sliced && sprite && sprite->pixelsPerUnit > 0) {
    UseTexture(sprite->texture, out);
    AddSliced(*sprite, r, item.scale, item.color, out);
    return;
  }
  const std::vector<Vector2> shape = image.VisibleShape();
  if (shape.size() < 3) return;
  UseTexture(sprite ? sprite->texture : nullptr, out);
  // The shape's fractions of the rectangle are fractions of the sprite's region too.
  const Rect uv = sprite ? sprite->uvRect() : Rect(0, 0, 1, 1);
  const uint32_t first = static_cast<uint32_t>(out.vertices.size());
  for (const Vector2& f : shape)
    out.vertices.push_back({{r.x + f.x * r.width, r.y + f.y * r.height},
                            {uv.x + f.x * uv.width, uv.y + f.y * uv.height},
                            item.color});
  for (uint32_t i = 1; i + 1 < shape.size(); ++i) AddIndices(out, {first, first + i, first + i + 1});
}

// A glyph where it is drawn, in screen pixels, with its place in the atlas (texture coordinates
// once every glyph of the text is baked: baking one may move the others to a larger texture).
struct PlacedGlyph {
  Rect at, uv;
  const GlyphQuad* glyph = nullptr;
};

std::vector<PlacedGlyph> LayOutText(const Text& text, const UiDrawItem& item, FontAtlas& font, BakedFace*& face) {
  std::vector<PlacedGlyph> glyphs;
  // A text shrunk to nothing (a closing panel's, say) draws nothing.
  const float scale = item.scale;
  const float pixelSize = static_cast<float>(text.fontSize()) * scale;
  if (pixelSize < 1 || text.text().empty()) return glyphs;
  const TextMeasure measure = [&font, scale](std::string_view s, int fontSize) {
    return font.Face(static_cast<float>(fontSize) * scale).Width(s) / scale;
  };
  const Rect& r = item.screenRect;
  const std::vector<std::string> lines = text.Lines(r.width / scale, measure);
  BakedFace& drawFace = font.Face(pixelSize);  // after measuring, which may make other sizes
  face = &drawFace;
  // Glyphs are baked at a whole pixel size; this stretches them to the exact one.
  const float stretch = pixelSize / static_cast<float>(drawFace.pixelSize());
  // Glyphs drawn at their baked size land on whole pixels, so they stay sharp.
  const auto snap = [stretch](float v) { return stretch == 1.0f ? std::round(v) : v; };
  const float lineHeight = pixelSize * kLineHeight;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  const int anchor = static_cast<int>(text.alignment());
  const int row = anchor / 3, column = anchor % 3;  // upper / middle / lower, left / centre / right
  float top = r.yMax();
  if (row == 1) top = r.y + (r.height + blockHeight) * 0.5f;
  if (row == 2) top = r.y + blockHeight;
  // The glyphs' ascent to descent, centred in the line.
  const float glyphHeight = (drawFace.ascent() - drawFace.descent()) * stretch;
  const float baselineInLine = (lineHeight - glyphHeight) * 0.5f + drawFace.ascent() * stretch;

  for (size_t l = 0; l < lines.size(); ++l) {
    const std::string& line = lines[l];
    const float width = drawFace.Width(line) * stretch;
    float x = r.x;
    if (column == 1) x = r.x + (r.width - width) * 0.5f;
    if (column == 2) x = r.xMax() - width;
    const float baseline = snap(top - static_cast<float>(l) * lineHeight - baselineInLine);
    for (size_t i = 0; i < line.size();) {
      const GlyphQuad& g = drawFace.Glyph(NextCodePoint(line, i));
      if (g.x1 > g.x0 && g.y1 > g.y0) {
        const float x0 = snap(x + g.x0 * stretch);
        glyphs.push_back({{x0, baseline + g.y0 * stretch, (g.x1 - g.x0) * stretch, (g.y1 - g.y0) * stretch}, {}, &g});
      }
      x += g.advance * stretch;
    }
  }
  for (PlacedGlyph& g : glyphs) g.uv = drawFace.TextureRect(*g.glyph);
  return glyphs;
}

void AddGlyphs(const std::vector<PlacedGlyph>& glyphs, Vector2 offset, const Color& color, UiGeometry& out) {
  for (const PlacedGlyph& g : glyphs)
    AddQuad(out, {g.at.x + offset.x, g.at.y + offset.y, g.at.width, g.at.height}, g.uv, color);
}

// Behind the letters: the shadow (of the outlined letters, when outlined), then the outline as
// copies of the letters moved round a circle of its width.
void AddText(const Text& text, const UiDrawItem& item, FontAtlas& font, UiGeometry& out) {
  BakedFace* face = nullptr;
  const std::vector<PlacedGlyph> glyphs = LayOutText(text, item, font, face);
  if (glyphs.empty()) return;
  UseTexture(face->texture(), out);
  const float scale = item.scale > 0 ? item.scale : 1.0f;
  const float alpha = item.color.a;

  std::vector<Vector2> rim;
  if (const float w = text.outlineWidth() * scale; w > 0 && text.outlineColor().a > 0) {
    const float d = w * 0.70710678f;
    rim = {{w, 0}, {d, d}, {0, w}, {-d, d}, {-w, 0}, {-d, -d}, {0, -w}, {d, -d}};
  }
  const Vector2 shadow = text.shadowOffset() * scale;
  if ((shadow.x != 0 || shadow.y != 0) && text.shadowColor().a > 0) {
    const Color c = text.shadowColor().WithAlpha(text.shadowColor().a * alpha);
    AddGlyphs(glyphs, shadow, c, out);
    for (const Vector2& o : rim) AddGlyphs(glyphs, shadow + o, c, out);
  }
  const Color outline = text.outlineColor().WithAlpha(text.outlineColor().a * alpha);
  for (const Vector2& o : rim) AddGlyphs(glyphs, o, outline, out);
  AddGlyphs(glyphs, {}, item.color, out);
}

}  // namespace

void BuildUiGeometry(const std::vector<UiDrawItem>& items, FontAtlas* font, UiGeometry& out) {
  out.vertices.clear();
  out.indices.clear();
  out.batches.clear();
  out.pieces.clear();
  for (const UiDrawItem& item : items) {
    if (item.color.a <= 0 || !item.graphic) continue;
    const auto first = static_cast<uint32_t>(out.vertices.size());
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) AddImage(*image, item, out);
    else if (const auto* text = dynamic_cast<const Text*>(item.graphic); text && font) AddText(*text, item, *font, out);
    const auto count = static_cast<uint32_t>(out.vertices.size()) - first;
    if (count) out.pieces.push_back({item.graphic, first, count, static_cast<uint32_t>(out.batches.size() - 1)});
  }
}

}  // namespace engine
