/*
 * Supplies a texture's pixels from a PNG file, from a callback that makes rows, or from a buffer
 * given at run time. FromFile and FromSource store only the size and the origin; pixels() later
 * fills a cache, while ReadRows and ReadBox stream past it through DecodeFile or AskSource.
 * decoded_ means no further making is needed, even when a failure left the cache empty, and
 * remakable_ means the cache may be dropped. SourceChanged and SetPixels raise the version that
 * ChangedSince compares with.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/read_file.h"
#include "platform/core/strings.h"
#include "platform/render/png_rows.h"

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

// Widened before multiplying: 30000 x 30000 x 4 is 3.6 billion, more than a 32-bit int holds.
size_t PixelBytes(int width, int height) { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }

// Enough for the glyphs a busy frame bakes; a renderer further behind takes the whole picture.
constexpr size_t kRememberedChanges = 64;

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
  // gcount() is the number of bytes really read, so a file shorter than 64 bytes is not judged by
  // the zeros behind it.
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

std::shared_ptr<Texture> Texture::FromSource(int width, int height, BoxSource rows) {
  if (width <= 0 || height <= 0 || !rows) {
    Debug::LogError(Concat("texture of ", width, "x", height, ": no pixels can be made"));
    return nullptr;
  }
  auto texture = std::make_shared<Texture>();
  texture->width_ = width;
  texture->height_ = height;
  texture->source_ = std::move(rows);
  texture->remakable_ = true;
  return texture;
}

const std::vector<uint8_t>& Texture::pixels() const {
  if (decoded_) return pixels_;
  // Set before the attempt, so a failure is remembered as an empty buffer and not tried at each
  // call.
  decoded_ = true;
  pixels_.resize(PixelBytes(width_, height_));
  const size_t row = static_cast<size_t>(width_) * 4;
  const RowSink keep = [&](int y, const uint8_t* rgba) {
    // AskSource passes on rows that run past the box as long as they are in order, so the bounds
    // check keeps them out of the buffer.
    if (y >= 0 && y < height_) std::copy_n(rgba, row, pixels_.data() + row * static_cast<size_t>(y));
  };
  // A partly filled picture is thrown away: callers get all the rows or an empty vector.
  if (!(source_ ? AskSource(all(), keep) : DecodeFile(all(), keep))) pixels_.clear();
  return pixels_;
}

bool Texture::AskSource(const TexelRect& box, const RowSink& row) const {
  int rows = 0;
  source_(box, [&](int y, const uint8_t* rgba) {
    if (y == box.y0 + rows) row(y, rgba), ++rows;  // a source that skips or repeats rows is cut off there
  });
  if (rows == box.y1 - box.y0) return true;
  Debug::LogError(Concat("texture of ", width_, "x", height_, ": its source gave ", rows, " rows in order"));
  return false;
}

bool Texture::DecodeFile(const TexelRect& box, const RowSink& row) const {
  std::string problem = "cannot decode the image";
  const std::optional<std::string> bytes = ReadWholeFile(file_, problem);
  const bool whole = box == all();
  // The decoder gives full-width rows; this drops those outside the box and moves the pointer to
  // column x0, at 4 bytes a pixel.
  const RowSink part = [&](int y, const uint8_t* rgba) {
    if (y >= box.y0 && y < box.y1) row(y, rgba + static_cast<size_t>(box.x0) * 4);
  };
  if (bytes && DecodePngRows(*bytes, width_, height_, whole ? row : part, problem)) return true;
  Debug::LogError(Concat("texture ", file_.string(), ": ", problem));
  return false;
}

bool Texture::ReadRows(const RowSink& row) const { return ReadBox(all(), row); }

bool Texture::ReadBox(const TexelRect& box, const RowSink& row) const {
  // Refused without a log line, and without marking the texture undecodable, as the request is at
  // fault.
  if (box.x0 < 0 || box.y0 < 0 || box.x1 > width_ || box.y1 > height_ || box.empty()) return false;
  if (!decoded_) {
    if (source_ ? AskSource(box, row) : DecodeFile(box, row)) return true;
    decoded_ = true;  // undecodable: no pixels, and not read (nor logged) again
    return false;
  }
  const std::vector<uint8_t>& rgba = pixels();
  if (rgba.empty()) return false;
  const size_t bytes = static_cast<size_t>(width_) * 4;
  for (int y = box.y0; y < box.y1; ++y) row(y, rgba.data() + bytes * static_cast<size_t>(y) + static_cast<size_t>(box.x0) * 4);
  return true;
}

void Texture::SourceChanged(const TexelRect& box) {
  if (!source_ || !remakable_) return;
  const TexelRect clipped = box.Within(width_, height_);
  if (clipped.empty()) return;
  // Pixels made before the change are stale: the next read asks the source again.
  if (decoded_) {
    std::vector<uint8_t>().swap(pixels_);
    // Also lifts a remembered failure, so a source that gave too few rows gets another try after a
    // change.
    decoded_ = false;
  }
  changes_.emplace_back(++version_, clipped);
  if (changes_.size() > kRememberedChanges) changes_.erase(changes_.begin());
}

std::optional<TexelRect> Texture::ChangedSince(uint64_t version) const {
  if (version == version_) return TexelRect{};
  // The oldest remembered box must be no later than the change right after `version`. With 65
  // changes from version 1, the boxes for 3 to 66 remain: version 2 can be answered, but version 1
  // cannot, as the box for 2 is gone.
  if (version > version_ || changes_.empty() || version + 1 < changes_.front().first) return std::nullopt;
  TexelRect united;
  for (const auto& [made, box] : changes_)
    if (made > version) united = united.United(box);
  return united;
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
  // With no boxes left, ChangedSince answers nullopt for any earlier version, so the whole picture
  // is taken again.
  changes_.clear();
  ++version_;
  return true;
}

void Texture::ReleasePixels() const {
  if (!remakable_ || pixels_.empty()) return;  // an undecodable file is not read (nor logged) again
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<uint8_t>().swap(pixels_);
  decoded_ = false;
}

}  // namespace engine
