#pragma once
// Writing a picture as a PNG file.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// RGBA8 pixels, rows from the top. False when the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
