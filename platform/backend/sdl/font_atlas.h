#pragma once
// FontAtlas: a TrueType font baked into textures, one per pixel size in use (white pixels whose
// alpha is the glyph's coverage), for the text of the user interface.
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math/vector.h"
#include "platform/render/texture.h"

namespace engine {

struct GlyphQuad {
  // Corners relative to the pen on the baseline, in pixels, y up.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Texture coordinates (v up from the texture's bottom).
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float advance = 0;
};

// A font at one pixel size.
class BakedFace {
 public:
  int pixelSize() const { return pixelSize_; }
  float ascent() const { return ascent_; }  // above the baseline, pixels
  float descent() const { return descent_; }  // below it (negative)
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // The glyph of a code point; a glyph the atlas lacks draws as '?'.
  const GlyphQuad& Glyph(uint32_t codePoint) const;
  float Width(std::string_view utf8) const;

 private:
  friend class FontAtlas;
  int pixelSize_ = 0;
  float ascent_ = 0, descent_ = 0;
  std::shared_ptr<Texture> texture_;
  std::vector<uint32_t> codePoints_;  // sorted
  std::vector<GlyphQuad> glyphs_;     // same order
};

class FontAtlas {
 public:
  // nullptr (logged, naming the file) when the file is missing or not a font.
  static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& file);

  // The face at this size (rounded to whole pixels, 4 .. 256), baked on first use; the least
  // recently used faces are dropped beyond a handful.
  const BakedFace& Face(float pixelSize);

 private:
  FontAtlas() = default;
  std::unique_ptr<BakedFace> Bake(int pixelSize) const;

  std::shared_ptr<const std::vector<unsigned char>> data_;  // shared with the faces' textures, which pack again from it
  std::list<std::unique_ptr<BakedFace>> faces_;  // most recently used first
};

// The next code point of UTF-8 text, advancing `i`; malformed bytes give U+FFFD.
uint32_t NextCodePoint(std::string_view text, size_t& i);

}  // namespace engine
