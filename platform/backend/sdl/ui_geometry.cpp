#include "platform/backend/sdl/ui_geometry.h"

#include "platform/backend/sdl/font_atlas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

constexpr float kLineHeight = 1.2f;  // times the font size

void UseTexture(const std::shared_ptr<Texture>& texture, UiGeometry& out) {
  if (out.batches.empty() || out.batches.back().texture != texture)
    out.batches.push_back({texture, static_cast<uint32_t>(out.indices.size()), 0});
}

void AddIndices(UiGeometry& out, std::initializer_list<uint32_t> indices) {
  out.indices.insert(out.indices.end(), indices);
  out.batches.back().indexCount += static_cast<uint32_t>(indices.size());
}

void AddImage(const Image& image, const UiDrawItem& item, UiGeometry& out) {
  const std::vector<Vector2> shape = image.VisibleShape();
  if (shape.size() < 3) return;
  UseTexture(nullptr, out);
  const uint32_t first = static_cast<uint32_t>(out.vertices.size());
  const Rect& r = item.screenRect;
  for (const Vector2& f : shape) out.vertices.push_back({{r.x + f.x * r.width, r.y + f.y * r.height}, f, item.color});
  for (uint32_t i = 1; i + 1 < shape.size(); ++i) AddIndices(out, {first, first + i, first + i + 1});
}

void AddText(const Text& text, const UiDrawItem& item, FontAtlas& font, UiGeometry& out) {
  const float scale = item.scale > 0 ? item.scale : 1.0f;
  const float pixelSize = static_cast<float>(text.fontSize()) * scale;
  if (pixelSize < 1 || text.text().empty()) return;
  const TextMeasure measure = [&font, scale](std::string_view s, int fontSize) {
    return font.Face(static_cast<float>(fontSize) * scale).Width(s) / scale;
  };
  const Rect& r = item.screenRect;
  const std::vector<std::string> lines = text.Lines(r.width / scale, measure);
  const BakedFace& drawFace = font.Face(pixelSize);  // after measuring, which may bake other sizes
  // Glyphs are baked at a whole pixel size; this stretches them to the exact one.
  const float stretch = pixelSize / static_cast<float>(drawFace.pixelSize());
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

  UseTexture(drawFace.texture(), out);
  for (size_t l = 0; l < lines.size(); ++l) {
    const std::string& line = lines[l];
    const float width = drawFace.Width(line) * stretch;
    float x = r.x;
    if (column == 1) x = r.x + (r.width - width) * 0.5f;
    if (column == 2) x = r.xMax() - width;
    const float baseline = top - static_cast<float>(l) * lineHeight - baselineInLine;
    for (size_t i = 0; i < line.size();) {
      const GlyphQuad& g = drawFace.Glyph(NextCodePoint(line, i));
      if (g.x1 > g.x0 && g.y1 > g.y0) {
        const uint32_t first = static_cast<uint32_t>(out.vertices.size());
        const float x0 = x + g.x0 * stretch, x1 = x + g.x1 * stretch;
        const float y0 = baseline + g.y0 * stretch, y1 = baseline + g.y1 * stretch;
        out.vertices.push_back({{x0, y0}, {g.u0, g.v0}, item.color});
        out.vertices.push_back({{x0, y1}, {g.u0, g.v1}, item.color});
        out.vertices.push_back({{x1, y1}, {g.u1, g.v1}, item.color});
        out.vertices.push_back({{x1, y0}, {g.u1, g.v0}, item.color});
        AddIndices(out, {first, first + 1, first + 2, first, first + 2, first + 3});
      }
      x += g.advance * stretch;
    }
  }
}

}  // namespace

void BuildUiGeometry(const std::vector<UiDrawItem>& items, FontAtlas* font, UiGeometry& out) {
  out.vertices.clear();
  out.indices.clear();
  out.batches.clear();
  for (const UiDrawItem& item : items) {
    if (item.color.a <= 0 || !item.graphic) continue;
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) AddImage(*image, item, out);
    else if (const auto* text = dynamic_cast<const Text*>(item.graphic); text && font) AddText(*text, item, *font, out);
  }
}

}  // namespace engine
