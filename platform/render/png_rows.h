#pragma once
// PNG pixels decoded a row at a time, so that a reader that passes them on (to the GPU, into a
// texture's own buffer) never holds a second copy of the whole picture beside its own.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Hands the rows of the PNG in `bytes`, which must be `width` x `height`, to `row` from the top,
// each as width x 4 bytes of RGBA8 (any colour type and depth is expanded; 16-bit samples keep
// their high byte; no gamma is applied). Interlaced images are decoded whole first. false, with
// `problem` saying why, when the bytes are not such a PNG or end early; rows handed out before a
// failure are not taken back.
bool DecodePngRows(std::string_view bytes, int width, int height,
                   const std::function<void(int y, const uint8_t* rgba)>& row, std::string& problem);

}  // namespace engine
