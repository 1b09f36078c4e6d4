#include "platform/render/texture.h"

#include <fstream>

#include "platform/core/log.h"
#include "platform/core/read_file.h"
#include "platform/core/strings.h"

// Internal linkage, so the desktop back end may carry its own copy without clashing symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {
namespace {

size_t PixelBytes(int width, int height) { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }

}  // namespace

std::shared_ptr<Texture> Texture::FromFile(const std::filesystem::path& file) {
  // The header is within the first few dozen bytes of a PNG.
  std::vector<unsigned char> head(64);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Debug::LogError(Concat("texture ", file.string(), ": file not found"));
    return nullptr;
  }
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(head.data(), static_cast<int>(in.gcount()), &w, &h, &channels) || w <= 0 || h <= 0) {
    Debug::LogError(Concat("texture ", file.string(), ": not a PNG image"));
    return nullptr;
  }
  auto texture = std::make_shared<Texture>();
  texture->file_ = file;
  texture->width_ = w;
  texture->height_ = h;
  texture->remakable_ = true;
  return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != PixelBytes(width, height)) {
    Debug::LogError(Concat("texture of ", width, "x", height, ": ", rgba.size(), " bytes of pixels do not fit"));
    return nullptr;
  }
  auto texture = std::make_shared<Texture>();
  texture->width_ = width;
  texture->height_ = height;
  texture->pixels_ = std::move(rgba);
  texture->decoded_ = true;
  return texture;
}

std::shared_ptr<Texture> Texture::FromSource(int width, int height, std::function<std::vector<uint8_t>()> make) {
  if (width <= 0 || height <= 0 || !make) {
    Debug::LogError(Concat("texture of ", width, "x", height, ": no pixels can be made"));
    return nullptr;
  }
  auto texture = std::make_shared<Texture>();
  texture->width_ = width;
  texture->height_ = height;
  texture->source_ = std::move(make);
  texture->remakable_ = true;
  return texture;
}

const std::vector<uint8_t>& Texture::pixels() const {
  if (decoded_) return pixels_;
  decoded_ = true;
  if (source_) {
    pixels_ = source_();
    if (pixels_.size() != PixelBytes(width_, height_)) {
      Debug::LogError(Concat("texture of ", width_, "x", height_, ": its source made ", pixels_.size(), " bytes"));
      pixels_.clear();
    }
    return pixels_;
  }
  std::string problem = "cannot decode the image";
  const std::optional<std::string> bytes = ReadWholeFile(file_, problem);
  int w = 0, h = 0, channels = 0;
  unsigned char* data =
      !bytes || bytes->empty()
          ? nullptr
          : stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<int>(bytes->size()),
                                  &w, &h, &channels, 4);
  if (!data || w != width_ || h != height_) {
    Debug::LogError(Concat("texture ", file_.string(), ": ", problem));
  } else {
    pixels_.assign(data, data + PixelBytes(w, h));
  }
  stbi_image_free(data);
  return pixels_;
}

bool Texture::SetPixels(std::vector<uint8_t> rgba) {
  if (rgba.size() != PixelBytes(width_, height_)) {
    Debug::LogError(Concat("texture ", path().empty() ? std::string("(made at run time)") : path(), ": ", rgba.size(),
                           " bytes do not fit ", width_, "x", height_));
    return false;
  }
  pixels_ = std::move(rgba);
  decoded_ = true;
  remakable_ = false;
  ++version_;
  return true;
}

void Texture::ReleasePixels() const {
  if (!remakable_ || pixels_.empty()) return;  // an undecodable file is not read (nor logged) again
  std::vector<uint8_t>().swap(pixels_);
  decoded_ = false;
}

}  // namespace engine
