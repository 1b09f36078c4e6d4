#include "platform/render/texture.h"

#include <png.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/core/read_file.h"
#include "platform/core/strings.h"

// For the header alone. Internal linkage, so the desktop back end may carry its own copy without
// clashing symbols.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {
namespace {

size_t PixelBytes(int width, int height) { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }

// Decodes a PNG of the given size straight into `rgba`, a row at a time: a decoder that inflates
// the whole image first and then unfilters it into a second buffer held two copies of the
// interface atlas at once, the largest heap the game needed. Any PNG colour type becomes RGBA8.
bool DecodePng(const std::string& bytes, int width, int height, std::vector<uint8_t>& rgba, std::string& problem) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {  // frees the image on failure
    problem = Concat("cannot decode the image (", image.message, ")");
    return false;
  }
  if (image.width != static_cast<png_uint_32>(width) || image.height != static_cast<png_uint_32>(height)) {
    png_image_free(&image);
    problem = Concat("the image is ", image.width, "x", image.height, " now, not ", width, "x", height);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  rgba.resize(PixelBytes(width, height));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {  // frees the image either way
    problem = Concat("cannot decode the image (", image.message, ")");
    rgba.clear();
    return false;
  }
  return true;
}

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
  if (!bytes || !DecodePng(*bytes, width_, height_, pixels_, problem))
    Debug::LogError(Concat("texture ", file_.string(), ": ", problem));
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
