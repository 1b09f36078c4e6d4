#pragma once
// Texture: an RGBA image. Loaded textures know their size from the file header and decode their
// pixels only when something asks for them, so a headless run that never draws decodes nothing.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/asset.h"
#include "platform/render/texel_rect.h"

namespace engine {

class Texture : public Asset {
 public:
  static constexpr const char* kAssetType = "texture";

  // A texture backed by an image file (PNG); reads only the header. nullptr (with a log line
  // naming the file) when the file is missing or not an image.
  static std::shared_ptr<Texture> FromFile(const std::filesystem::path& file);
  // A texture made at run time from RGBA8 pixels, rows from the top; the pixel count must be
  // width × height.
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
  // Where a row of RGBA8 pixels goes: its place from the top, and 4 bytes for each pixel of the
  // width (of the box's width, for rows of a box).
  using RowSink = std::function<void(int y, const uint8_t* rgba)>;
  // Hands the rows of a box (inside the texture) to the sink, each once from the box's top.
  using BoxSource = std::function<void(const TexelRect& box, const RowSink& row)>;
  // A texture whose pixels `rows` makes when they are first asked for and again whenever they
  // are asked for after ReleasePixels or a change (SourceChanged): for pixels kept more compactly
  // elsewhere. nullptr (logged) for a size that is not positive.
  static std::shared_ptr<Texture> FromSource(int width, int height, BoxSource rows);

  int width() const { return width_; }
  int height() const { return height_; }

  // RGBA8 pixels, rows from the top of the image. Decodes the file (or asks the source) on first
  // use; empty if the file can no longer be decoded or the source gives too few rows (logged once).
  const std::vector<uint8_t>& pixels() const;
  bool pixelsDecoded() const { return decoded_; }
  // Hands the pixels to `row` a row at a time from the top (width × 4 bytes each): from memory
  // when they are there, else straight from the file as it decodes, without keeping them or
  // holding the whole picture. false (logged once) when there are none; rows handed out before a
  // damaged file's end are not taken back.
  bool ReadRows(const RowSink& row) const;
  // The same for the rows of a box inside the texture, (x1 - x0) × 4 bytes each.
  bool ReadBox(const TexelRect& box, const RowSink& row) const;
  // Drops the pixels when they are the file's or the source's, to be made again if asked for: a
  // renderer that holds them on the GPU needs no copy. Pixels given or set at run time have nowhere
  // to come back from and are kept.
  void ReleasePixels() const;
  // Replaces the pixels (same size rules as FromPixels); false when the size does not match.
  bool SetPixels(std::vector<uint8_t> rgba);
  // Grows whenever the pixels change, so a renderer knows when to upload again.
  uint64_t version() const { return version_; }
  // The source's pixels changed within `box` (clipped to the texture): the version grows, and a
  // renderer that holds an earlier version may take only the boxes changed since
  // (ChangedSince). Nothing for a texture without a source, or whose pixels were set since.
  void SourceChanged(const TexelRect& box);
  // The smallest box holding every change since `version` (empty when there was none), when all
  // of them were boxes still remembered (the last few dozen); nullopt when the whole picture must
  // be taken again.
  std::optional<TexelRect> ChangedSince(uint64_t version) const;
  // How many mipmap levels a renderer makes, the picture itself the first; 0 for all of them
  // down to 1 x 1. Text drawn at the size it was baked for needs only a few.
  int mipLevels() const { return mipLevels_; }
  void SetMipLevels(int levels) { mipLevels_ = std::max(levels, 0); }

 private:
  bool DecodeFile(const TexelRect& box, const RowSink& row) const;
  bool AskSource(const TexelRect& box, const RowSink& row) const;
  TexelRect all() const { return {0, 0, width_, height_}; }

  std::filesystem::path file_;
  int width_ = 0, height_ = 0;
  mutable std::vector<uint8_t> pixels_;
  mutable bool decoded_ = false;
  BoxSource source_;
  bool remakable_ = false;  // the pixels are the file's or the source's, not ones set since
  uint64_t version_ = 1;
  std::vector<std::pair<uint64_t, TexelRect>> changes_;  // the latest SourceChanged boxes, by the version each made
  int mipLevels_ = 0;
};

}  // namespace engine
