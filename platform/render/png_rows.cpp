#include "platform/render/png_rows.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/core/strings.h"

namespace engine {
namespace {

// libpng reports errors by a long jump back to the function that called it, so the functions that
// call it hold nothing with a destructor; the buffers live in DecodePngRows.
struct Reader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  const char* data = nullptr;
  size_t size = 0, at = 0;
  char message[200] = "";
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  if (count > r->size - r->at) png_error(png, "the file ends early");
  std::memcpy(out, r->data + r->at, count);
  r->at += count;
}

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  auto* r = static_cast<Reader*>(png_get_error_ptr(png));
  std::strncpy(r->message, message, sizeof(r->message) - 1);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Reads the header and asks for RGBA8 rows; false when the header cannot be read.
bool ReadHeader(Reader& r, png_uint_32& width, png_uint_32& height, bool& interlaced, size_t& rowBytes) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_set_read_fn(r.png, &r, ReadBytes);
  png_read_info(r.png, r.info);
  width = png_get_image_width(r.png, r.info);
  height = png_get_image_height(r.png, r.info);
  interlaced = png_get_interlace_type(r.png, r.info) != PNG_INTERLACE_NONE;
  png_set_expand(r.png);  // palette and low-depth grey to 8 bits, a transparent colour to alpha
  png_set_strip_16(r.png);
  png_set_gray_to_rgb(r.png);
  png_set_add_alpha(r.png, 0xff, PNG_FILLER_AFTER);
  if (interlaced) png_set_interlace_handling(r.png);
  png_read_update_info(r.png, r.info);
  rowBytes = png_get_rowbytes(r.png, r.info);
  return true;
}

bool ReadRow(Reader& r, uint8_t* row) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_read_row(r.png, row, nullptr);
  return true;
}

bool ReadImage(Reader& r, uint8_t** rows) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_read_image(r.png, rows);
  return true;
}

}  // namespace

bool DecodePngRows(std::string_view bytes, int width, int height,
                   const std::function<void(int y, const uint8_t* rgba)>& row, std::string& problem) {
  Reader r;
  r.data = bytes.data();
  r.size = bytes.size();
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
    problem = "not a PNG image";
    return false;
  }
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, OnError, OnWarning);
  if (r.png) r.info = png_create_info_struct(r.png);
  struct Release {
    Reader& r;
    ~Release() { png_destroy_read_struct(&r.png, &r.info, nullptr); }
  } release{r};
  if (!r.info) {
    problem = "cannot decode the image (out of memory)";
    return false;
  }
  png_uint_32 w = 0, h = 0;
  bool interlaced = false;
  size_t rowBytes = 0;
  const auto failed = [&] { return problem = Concat("cannot decode the image (", r.message, ")"), false; };
  if (!ReadHeader(r, w, h, interlaced, rowBytes)) return failed();
  if (w != static_cast<png_uint_32>(width) || h != static_cast<png_uint_32>(height)) {
    problem = Concat("the image is ", w, "x", h, " now, not ", width, "x", height);
    return false;
  }
  if (rowBytes != static_cast<size_t>(width) * 4) {
    problem = Concat("cannot decode the image (rows of ", rowBytes, " bytes, not RGBA)");
    return false;
  }
  if (!interlaced) {
    std::vector<uint8_t> line(rowBytes);
    for (int y = 0; y < height; ++y) {
      if (!ReadRow(r, line.data())) return failed();
      row(y, line.data());
    }
    return true;
  }
  // Each pass of an interlaced image fills in rows of the one before: it needs the whole picture.
  std::vector<uint8_t> image(rowBytes * static_cast<size_t>(height));
  std::vector<uint8_t*> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) rows[static_cast<size_t>(y)] = image.data() + rowBytes * static_cast<size_t>(y);
  if (!ReadImage(r, rows.data())) return failed();
  for (int y = 0; y < height; ++y) row(y, rows[static_cast<size_t>(y)]);
  return true;
}

}  // namespace engine
