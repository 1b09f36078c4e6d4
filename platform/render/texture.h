#pragma once
// Texture: an RGBA image. Loaded textures know their size from the file header and decode their
// pixels only when something asks for them, so a headless run that never draws decodes nothing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/asset.h"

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

  int width() const { return width_; }
  int height() const { return height_; }

  // RGBA8 pixels, rows from the top of the image. Decodes the file on first use; empty if the
  // file can no longer be decoded (logged once).
  const std::vector<uint8_t>& pixels() const;
  bool pixelsDecoded() const { return decoded_; }
  // Replaces the pixels (same size rules as FromPixels); false when the size does not match.
  bool SetPixels(std::vector<uint8_t> rgba);
  // Grows whenever the pixels change, so a renderer knows when to upload again.
  uint64_t version() const { return version_; }

 private:
  std::filesystem::path file_;
  int width_ = 0, height_ = 0;
  mutable std::vector<uint8_t> pixels_;
  mutable bool decoded_ = false;
  uint64_t version_ = 1;
};

}  // namespace engine
