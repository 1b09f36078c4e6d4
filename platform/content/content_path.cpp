/*
 * Turns a content path into a normalized relative path and a file under the root, or says why it
 * refuses. The text is checked and split first, without touching the disk; then links are
 * followed, and the real location must still lie under the root. PrintableContentPath makes a
 * refused path fit for a log line.
 */
#include "platform/content/content_path.h"

#include <algorithm>
#include <system_error>

namespace engine {
namespace {

// Compares whole path elements, so with the root "/a/content" the path "/a/content2/x" is outside,
// though its text starts the same.
bool IsInside(const std::filesystem::path& root, const std::filesystem::path& p) {
  const auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
  return r == root.end();
}

}  // namespace

std::optional<ResolvedContentPath> ResolveContentPath(const std::filesystem::path& root, std::string_view contentPath,
                                                      std::string_view extension, std::string& problem) {
  if (contentPath.find('\0') != std::string_view::npos) {
    problem = "it holds a NUL byte";
    return std::nullopt;
  }
  // Refused here because the split below drops empty parts and would turn "/a" into "a".
  if (!contentPath.empty() && contentPath.front() == '/') {
    problem = "it is absolute";
    return std::nullopt;
  }
  std::string normalized;
  size_t start = 0;
  while (start <= contentPath.size()) {
    const size_t slash = std::min(contentPath.find('/', start), contentPath.size());
    const std::string_view part = contentPath.substr(start, slash - start);
    start = slash + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      problem = "it climbs out with \"..\"";
      return std::nullopt;
    }
    if (!normalized.empty()) normalized += '/';
    normalized += part;
  }
  if (normalized.empty()) {
    problem = "it names no file";
    return std::nullopt;
  }
  // Appended after the check for an empty name, so "" with ".json" is refused instead of naming
  // ".json".
  normalized += extension;

  std::filesystem::path file = root / normalized;
  // Links are followed as far as the path exists; wherever they lead must still be under the root.
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::weakly_canonical(file, ec);
  if (ec) {
    problem = "it cannot be examined (" + ec.message() + ")";
    return std::nullopt;
  }
  if (!IsInside(root, real)) {
    problem = "a link along it leads out of the content folder";
    return std::nullopt;
  }
  return ResolvedContentPath{std::move(normalized), std::move(file)};
}

std::string PrintableContentPath(std::string_view contentPath) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char ch : contentPath) {
    // Unsigned, so that bytes of UTF-8 text above 0x7f pass through unchanged.
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c != 0x7f) {
      out += ch;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace engine
