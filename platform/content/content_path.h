#pragma once
// Content paths are '/'-separated and relative to the content root ("Theme/Scene_1"). Table and
// remote values end up in them, so resolution refuses anything that would reach outside the root:
// "..", absolute paths, NUL bytes, and links (anywhere along the path) that lead out of it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct ResolvedContentPath {
  std::string normalized;      // "a/./b//c" becomes "a/b/c"; the extension is included
  std::filesystem::path file;  // the file under the root (it need not exist)
};

// `root` must be absolute and canonical. On refusal: nullopt, with `problem` saying why.
std::optional<ResolvedContentPath> ResolveContentPath(const std::filesystem::path& root, std::string_view contentPath,
                                                      std::string_view extension, std::string& problem);

// The path as it may be shown in a log line: control characters written as \xNN.
std::string PrintableContentPath(std::string_view contentPath);

}  // namespace engine
