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
#include "platform/core/strings.h"

namespace engine {
namespace {

constexpr size_t kMaxFaces = 8;
constexpr int kMaxSide = 4096;
// Glyphs are drawn at about the size they were baked for, so three levels (down to a quarter)
// are plenty; each glyph sits in whole 4 x 4 blocks with a clear texel round it, so neither a
// filtered texel nor a block of the levels below takes in a neighbour.
constexpr int kMipLevels = 3;
constexpr int kBlock = 1 << (kMipLevels - 1);

// What the game's text uses: Latin-1 and a few signs. Other code points draw as '?'.
bool Carried(uint32_t c) {
  static constexpr uint32_t kSigns[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,
                                        0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2713, 0x2764, 0xFFFD};
  return (c >= 32 && c < 127) || (c >= 160 && c < 256) || std::binary_search(std::begin(kSigns), std::end(kSigns), c);
}

// The smallest power of two from 64 up that is at least `v`, within the largest side.
int PowerOfTwo(int v) {
  int p = 64;
  while (p < v && p < kMaxSide) p *= 2;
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

BakedFace::BakedFace(std::shared_ptr<const std::vector<unsigned char>> font, int pixelSize)
    : font_(std::move(font)),
      info_(std::make_unique<stbtt_fontinfo>()),
      pixelSize_(pixelSize),
      // Room for a line of a dozen letters to start with; it grows as glyphs come.
      packer_(PowerOfTwo(6 * pixelSize), PowerOfTwo(pixelSize + 2 * kBlock), kBlock) {
  stbtt_InitFont(info_.get(), font_->data(), 0);
  scale_ = stbtt_ScaleForPixelHeight(info_.get(), static_cast<float>(pixelSize));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * scale_;
  descent_ = static_cast<float>(descent) * scale_;
  coverage_ = std::make_shared<std::vector<unsigned char>>(static_cast<size_t>(packer_.width()) * packer_.height(), 0);
  MakeTexture();
}

BakedFace::~BakedFace() = default;

// The texture over the face's coverage as it is now: white, the coverage as alpha.
void BakedFace::MakeTexture() {
  const int side = packer_.width();
  texture_ = Texture::FromSource(side, packer_.height(), [coverage = coverage_, side](const TexelRect& box, const Texture::RowSink& row) {
    std::vector<uint8_t> rgba(static_cast<size_t>(box.x1 - box.x0) * 4, 255);
    for (int y = box.y0; y < box.y1; ++y) {
      const unsigned char* from = coverage->data() + static_cast<size_t>(y) * side + box.x0;
      for (int x = 0; x < box.x1 - box.x0; ++x) rgba[static_cast<size_t>(x) * 4 + 3] = from[x];
      row(y, rgba.data());
    }
  });
  texture_->SetMipLevels(kMipLevels);
}

std::optional<TexelRect> BakedFace::Room(int w, int h) {
  for (;;) {
    if (std::optional<TexelRect> place = packer_.Place(w, h)) return place;
    const int oldWidth = packer_.width(), oldHeight = packer_.height();
    if (oldWidth >= kMaxSide && oldHeight >= kMaxSide) return std::nullopt;
    // The shorter side doubles; what is baked keeps its texels, in a new texture.
    if (oldHeight < oldWidth || oldWidth >= kMaxSide) packer_.Grow(oldWidth, oldHeight * 2);
    else packer_.Grow(oldWidth * 2, oldHeight);
    auto grown = std::make_shared<std::vector<unsigned char>>(static_cast<size_t>(packer_.width()) * packer_.height(), 0);
    for (int y = 0; y < oldHeight; ++y)
      std::copy_n(coverage_->begin() + static_cast<std::ptrdiff_t>(y) * oldWidth, oldWidth,
                  grown->begin() + static_cast<std::ptrdiff_t>(y) * packer_.width());
    coverage_ = std::move(grown);
    MakeTexture();
  }
}

const GlyphQuad& BakedFace::Glyph(uint32_t codePoint) {
  if (const auto found = glyphs_.find(codePoint); found != glyphs_.end()) return found->second;
  if (!Carried(codePoint)) return Glyph('?');
  const int index = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codePoint));
  auto baked = baked_.find(index);
  if (baked == baked_.end()) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0, advance = 0, lsb = 0;
    stbtt_GetGlyphBitmapBox(info_.get(), index, scale_, scale_, &x0, &y0, &x1, &y1);
    stbtt_GetGlyphHMetrics(info_.get(), index, &advance, &lsb);
    GlyphQuad g;
    // stb measures down from the baseline.
    g.x0 = static_cast<float>(x0);
    g.x1 = static_cast<float>(x1);
    g.y0 = static_cast<float>(-y1);
    g.y1 = static_cast<float>(-y0);
    g.advance = scale_ * static_cast<float>(advance);
    const int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0) {
      if (const std::optional<TexelRect> cell = Room(w + 2, h + 2)) {
        g.texels = {cell->x0 + 1, cell->y0 + 1, cell->x0 + 1 + w, cell->y0 + 1 + h};
        const int stride = packer_.width();
        stbtt_MakeGlyphBitmap(info_.get(), coverage_->data() + static_cast<size_t>(g.texels.y0) * stride + g.texels.x0,
                              w, h, stride, scale_, scale_, index);
        texture_->SourceChanged(*cell);
      } else {
        Debug::LogError(Concat("the font at ", pixelSize_, " pixels has no room left for the glyph of code point ",
                               codePoint, ": it is not drawn"));
      }
    }
    baked = baked_.emplace(index, g).first;
  }
  return glyphs_.emplace(codePoint, baked->second).first->second;
}

Rect BakedFace::TextureRect(const GlyphQuad& glyph) const {
  const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  const TexelRect& t = glyph.texels;
  return {static_cast<float>(t.x0) / w, 1.0f - static_cast<float>(t.y1) / h, static_cast<float>(t.x1 - t.x0) / w,
          static_cast<float>(t.y1 - t.y0) / h};
}

float BakedFace::Width(std::string_view utf8) {
  float width = 0;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t c = NextCodePoint(utf8, i);
    if (!Carried(c)) c = '?';
    auto known = advances_.find(c);
    if (known == advances_.end()) {
      int advance = 0, lsb = 0;
      stbtt_GetCodepointHMetrics(info_.get(), static_cast<int>(c), &advance, &lsb);
      known = advances_.emplace(c, scale_ * static_cast<float>(advance)).first;
    }
    width += known->second;
  }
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

BakedFace& FontAtlas::Face(float pixelSize) {
  const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256);
  for (auto it = faces_.begin(); it != faces_.end(); ++it)
    if ((*it)->pixelSize() == size) {
      faces_.splice(faces_.begin(), faces_, it);
      return *faces_.front();
    }
  faces_.push_front(std::unique_ptr<BakedFace>(new BakedFace(data_, size)));
  if (faces_.size() > kMaxFaces) faces_.pop_back();
  return *faces_.front();
}

}  // namespace engine
