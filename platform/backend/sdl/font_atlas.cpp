#include "platform/backend/sdl/font_atlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "platform/core/log.h"

namespace engine {
namespace {

constexpr size_t kMaxFaces = 8;

// What the game's text uses: Latin-1 and a few signs.
std::vector<uint32_t> BakedCodePoints() {
  std::vector<uint32_t> cps;
  for (uint32_t c = 32; c < 127; ++c) cps.push_back(c);
  for (uint32_t c = 160; c < 256; ++c) cps.push_back(c);
  for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x2190u, 0x2191u,
                     0x2192u, 0x2193u, 0x2605u, 0x2713u, 0x2764u, 0xFFFDu})
    cps.push_back(c);
  std::sort(cps.begin(), cps.end());
  return cps;
}

// The glyphs of `codePoints` at a pixel size packed into the smallest square (a power of two)
// that holds them: their coverage, and where each went when `packed` is given.
struct Packing {
  int side = 0;
  std::vector<unsigned char> coverage;
};

Packing Pack(const std::vector<unsigned char>& font, int pixelSize, const std::vector<uint32_t>& codePoints,
             std::vector<stbtt_packedchar>* packed) {
  std::vector<int> cps(codePoints.begin(), codePoints.end());
  std::vector<stbtt_packedchar> places(cps.size());
  // Start from a square that should hold every glyph and grow until they fit.
  Packing p;
  p.side = 64;
  while (p.side * p.side < static_cast<int>(cps.size()) * pixelSize * pixelSize / 2) p.side *= 2;
  for (;; p.side *= 2) {
    p.coverage.assign(static_cast<size_t>(p.side) * p.side, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, p.coverage.data(), p.side, p.side, 0, 1, nullptr)) break;
    stbtt_pack_range range{};
    range.font_size = static_cast<float>(pixelSize);
    range.array_of_unicode_codepoints = cps.data();
    range.num_chars = static_cast<int>(cps.size());
    range.chardata_for_range = places.data();
    const bool fits = stbtt_PackFontRanges(&pack, font.data(), 0, &range, 1) != 0;
    stbtt_PackEnd(&pack);
    if (fits || p.side >= 4096) break;
  }
  if (packed) *packed = std::move(places);
  return p;
}

}  // namespace

uint32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  int extra = 0;
  uint32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + extra >= text.size()) {
    i = text.size();
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      i += k;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}

const GlyphQuad& BakedFace::Glyph(uint32_t codePoint) const {
  auto it = std::lower_bound(codePoints_.begin(), codePoints_.end(), codePoint);
  if (it == codePoints_.end() || *it != codePoint) it = std::lower_bound(codePoints_.begin(), codePoints_.end(), '?');
  return glyphs_[static_cast<size_t>(it - codePoints_.begin())];
}

float BakedFace::Width(std::string_view utf8) const {
  float width = 0;
  for (size_t i = 0; i < utf8.size();) width += Glyph(NextCodePoint(utf8, i)).advance;
  return width;
}

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Debug::LogError(file.string() + ": font not found; text is not drawn");
    return nullptr;
  }
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  // In one read, to its exact size: a byte at a time took longer than the rest of the renderer's
  // start, and a vector grown as it is read kept half as much again as the font.
  in.seekg(0, std::ios::end);
  std::vector<unsigned char> bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in) bytes.clear();  // refused below as not a font
  atlas->data_ = std::make_shared<const std::vector<unsigned char>>(std::move(bytes));
  // stb_truetype trusts its input, so only files that start like a font reach it.
  const auto& d = *atlas->data_;
  const bool fontTag = d.size() >= 12 && ((d[0] == 0 && d[1] == 1 && d[2] == 0 && d[3] == 0) ||
                                          std::equal(d.begin(), d.begin() + 4, "true") ||
                                          std::equal(d.begin(), d.begin() + 4, "OTTO"));
  stbtt_fontinfo info;
  if (!fontTag || !stbtt_InitFont(&info, d.data(), 0)) {
    Debug::LogError(file.string() + ": not a TrueType font; text is not drawn");
    return nullptr;
  }
  return atlas;
}

const BakedFace& FontAtlas::Face(float pixelSize) {
  const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256);
  for (auto it = faces_.begin(); it != faces_.end(); ++it)
    if ((*it)->pixelSize() == size) {
      faces_.splice(faces_.begin(), faces_, it);
      return *faces_.front();
    }
  faces_.push_front(Bake(size));
  if (faces_.size() > kMaxFaces) faces_.pop_back();
  return *faces_.front();
}

std::unique_ptr<BakedFace> FontAtlas::Bake(int pixelSize) const {
  auto face = std::make_unique<BakedFace>();
  face->pixelSize_ = pixelSize;
  face->codePoints_ = BakedCodePoints();
  std::vector<stbtt_packedchar> packed;

  stbtt_fontinfo info;
  stbtt_InitFont(&info, data_->data(), 0);
  const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  face->ascent_ = static_cast<float>(ascent) * scale;
  face->descent_ = static_cast<float>(descent) * scale;

  Packing first = Pack(*data_, pixelSize, face->codePoints_, &packed);
  const int side = first.side;
  // The face keeps no picture: the renderer drops the one it uploads, and one needed again is
  // packed again from the font, as the first was.
  face->texture_ = Texture::FromSource(
      side, side,
      [font = data_, pixelSize, side, codePoints = face->codePoints_, first = std::move(first.coverage)](
          const Texture::RowSink& row) mutable {
        const std::vector<unsigned char> coverage =
            first.empty() ? Pack(*font, pixelSize, codePoints, nullptr).coverage : std::move(first);
        first = {};
        // White, the coverage as alpha, a row at a time: the whole picture is four times the coverage.
        std::vector<uint8_t> rgba(static_cast<size_t>(side) * 4, 255);
        for (int y = 0; y < side; ++y) {
          for (int x = 0; x < side; ++x) rgba[static_cast<size_t>(x) * 4 + 3] = coverage[static_cast<size_t>(y) * side + x];
          row(y, rgba.data());
        }
      });

  const float inv = 1.0f / static_cast<float>(side);
  face->glyphs_.reserve(packed.size());
  for (const stbtt_packedchar& p : packed) {
    GlyphQuad g;
    g.x0 = p.xoff;
    g.x1 = p.xoff2;
    g.y0 = -p.yoff2;  // stb measures down from the baseline
    g.y1 = -p.yoff;
    g.u0 = static_cast<float>(p.x0) * inv;
    g.u1 = static_cast<float>(p.x1) * inv;
    g.v0 = 1.0f - static_cast<float>(p.y1) * inv;
    g.v1 = 1.0f - static_cast<float>(p.y0) * inv;
    g.advance = p.xadvance;
    face->glyphs_.push_back(g);
  }
  return face;
}

}  // namespace engine
