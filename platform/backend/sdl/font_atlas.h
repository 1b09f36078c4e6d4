#pragma once
// FontAtlas: a TrueType font baked into textures, one per pixel size in use (white pixels whose
// alpha is the glyph's coverage), for the text of the user interface. A face bakes a glyph the
// first time a text needs it, so a screen of a few words costs those letters alone.
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/shelf_packer.h"
#include "platform/math/rect.h"
#include "platform/render/texture.h"

struct stbtt_fontinfo;

namespace engine {

struct GlyphQuad {
  // Corners relative to the pen on the baseline, in pixels, y up.
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Its coverage in the face's texture (empty for a glyph with nothing to draw).
  TexelRect texels;
  float advance = 0;
};

// A font at one pixel size.
class BakedFace {
 public:
  ~BakedFace();
  int pixelSize() const { return pixelSize_; }
  float ascent() const { return ascent_; }  // above the baseline, pixels
  float descent() const { return descent_; }  // below it (negative)
  // The glyphs baked so far. When they outgrow it, a larger texture takes its place; the one
  // replaced keeps its pixels, so text laid out on it still draws.
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // The glyph of a code point, baked into the texture the first time; a glyph the face does not
  // carry draws as '?'.
  const GlyphQuad& Glyph(uint32_t codePoint);
  // Where a glyph is in the texture as it is now, in texture coordinates (v up from the bottom).
  Rect TextureRect(const GlyphQuad& glyph) const;
  // From the font's metrics: measuring bakes nothing.
  float Width(std::string_view utf8);

 private:
  friend class FontAtlas;
  BakedFace(std::shared_ptr<const std::vector<unsigned char>> font, int pixelSize);
  // Packs a w x h coverage into the texture (made larger when full); nullopt when it cannot grow.
  std::optional<TexelRect> Room(int w, int h);
  void MakeTexture();

  std::shared_ptr<const std::vector<unsigned char>> font_;
  std::unique_ptr<stbtt_fontinfo> info_;
  float scale_ = 0;
  int pixelSize_ = 0;
  float ascent_ = 0, descent_ = 0;
  ShelfPacker packer_;
  // The texture's coverage, a byte a texel; shared with the texture, which makes its pixels from it.
  std::shared_ptr<std::vector<unsigned char>> coverage_;
  std::shared_ptr<Texture> texture_;
  std::unordered_map<uint32_t, GlyphQuad> glyphs_;  // by code point
  std::unordered_map<int, GlyphQuad> baked_;        // by the font's glyph index, which missing code points share
  std::unordered_map<uint32_t, float> advances_;    // measured, baked or not
};

class FontAtlas {
 public:
  // nullptr (logged, naming the file) when the file is missing or not a font.
  static std::unique_ptr<FontAtlas> Load(const std::filesystem::path& file);

  // The face at this size (rounded to whole pixels, 4 .. 256), made on first use; the least
  // recently used faces are dropped beyond a handful.
  BakedFace& Face(float pixelSize);

 private:
  FontAtlas() = default;

  std::shared_ptr<const std::vector<unsigned char>> data_;  // shared with the faces
  std::list<std::unique_ptr<BakedFace>> faces_;  // most recently used first
};

// The next code point of UTF-8 text, advancing `i`; malformed bytes give U+FFFD.
uint32_t NextCodePoint(std::string_view text, size_t& i);

}  // namespace engine
