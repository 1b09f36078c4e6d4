#pragma once
// Reading a whole file, for every file the game takes in: content, scripts, level files given on
// the command line. Only regular files are read (a FIFO would block, a device such as /dev/zero
// never ends), and none past kMaxFileBytes, so that a wrong path cannot stall or exhaust the game.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

inline constexpr size_t kMaxFileBytes = size_t{32} << 20;  // 32 MiB

// The file's bytes, or nullopt with `error` saying why ("is not a regular file", ...).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
