#pragma once
// Small text helpers (the toolchain has no std::format).
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class... Args>
std::string Concat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

std::string ToLower(std::string_view s);
bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
// Empty or white space only.
bool IsBlank(std::string_view s);
// Without the white space at either end.
std::string_view Trim(std::string_view s);
// A 32-bit decimal integer with an optional sign and white space around it; nullopt for anything
// else (other characters, no digits, out of range).
std::optional<int> ParseDecimalInt(std::string_view s);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);

}  // namespace engine
