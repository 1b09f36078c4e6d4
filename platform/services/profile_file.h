#pragma once
// Small JSON files the services keep in the player's data folder. A write replaces the file as a
// whole (a temporary file, flushed, then renamed over it), so a process killed mid-write leaves
// the old file or the new one, never half of one.
#include <filesystem>
#include <optional>

#include "platform/content/json_fwd.h"

namespace engine {

// The document, or nullopt when the file is absent; a file that cannot be read as JSON is logged
// (naming it) and also gives nullopt.
std::optional<Json> ReadProfileFile(const std::filesystem::path& file);
// False (with a log line naming the file) when it could not be written.
bool WriteProfileFile(const std::filesystem::path& file, const Json& doc);

}  // namespace engine
