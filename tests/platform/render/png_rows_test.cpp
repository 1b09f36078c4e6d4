// PNG rows as textures take them: RGBA8 from the top, from any colour type, interlaced or not.
#include "platform/render/png_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/render/test_png.h"

using namespace engine;

namespace {

// What one decoding delivered. The row numbers are kept apart from the pixels, so the order of the
// calls can be checked as well as the content.
struct Decoded {
  bool ok = false;
  std::vector<int> rowsSeen;
  std::vector<uint8_t> rgba;
  std::string problem;
};

Decoded Decode(std::string_view bytes, int width, int height) {
  Decoded d;
  d.ok = DecodePngRows(
      bytes, width, height,
      [&](int y, const uint8_t* row) {
        d.rowsSeen.push_back(y);
        // The row pointer covers width × 4 bytes, and they are copied during the call.
        d.rgba.insert(d.rgba.end(), row, row + width * 4);
      },
      d.problem);
  return d;
}

// Six RGBA pixels, the 3x2 picture row by row. Two have partial alpha, so multiplying the colours
// by alpha or dropping it would change the bytes.
const std::vector<uint8_t> kCells = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                     255, 255, 255, 128, 0, 0, 0, 255, 10, 20, 30, 40};

TEST(PngRowsTest, RowsComeFromTheTopAsRgba) {
  struct Case {
    const char* name;
    std::string_view bytes;
    int width, height;
    std::vector<uint8_t> rgba;
  };
  // The plain and the interlaced image must give identical pixels. A grey value of 7 widens to 7,
  // 7, 7 with alpha 255.
  const Case cases[] = {
      {"rgba", enginetest::PngBytes(), 3, 2, kCells},
      {"interlaced", enginetest::InterlacedPngBytes(), 3, 2, kCells},
      {"grey", enginetest::GreyPngBytes(), 2, 1, {7, 7, 7, 255, 200, 200, 200, 255}},
  };
  for (const Case& c : cases) {
    const Decoded d = Decode(c.bytes, c.width, c.height);
    ASSERT_TRUE(d.ok) << c.name << ": " << d.problem;
    EXPECT_EQ(d.rgba, c.rgba) << c.name;
    std::vector<int> order(static_cast<size_t>(c.height));
    for (int y = 0; y < c.height; ++y) order[static_cast<size_t>(y)] = y;
    EXPECT_EQ(d.rowsSeen, order) << c.name;
  }
}

TEST(PngRowsTest, WhatIsNotAPngOfThatSizeIsRefusedSayingWhy) {
  const std::string_view png = enginetest::PngBytes();
  struct Case {
    const char* name;
    std::string_view bytes;
    int width, height;
    const char* problem;
  };
  // A PNG starts with an 8-byte signature, so 20 bytes pass as a PNG but end inside the header
  // chunk. Cutting 30 bytes off the end reaches past the 12-byte closing chunk.
  const Case cases[] = {
      {"not a PNG", "GIF89a and so on", 3, 2, "not a PNG image"},
      {"empty", "", 3, 2, "not a PNG image"},
      {"another size", png, 2, 2, "the image is 3x2 now, not 2x2"},
      {"cut in its header", png.substr(0, 20), 3, 2, "cannot decode the image"},
      {"cut in its pixels", png.substr(0, png.size() - 30), 3, 2, "cannot decode the image"},
  };
  for (const Case& c : cases) {
    const Decoded d = Decode(c.bytes, c.width, c.height);
    EXPECT_FALSE(d.ok) << c.name;
    // Matched as a part of the message, which leaves room for further detail after it.
    EXPECT_NE(d.problem.find(c.problem), std::string::npos) << c.name << ": " << d.problem;
  }
}

}  // namespace
