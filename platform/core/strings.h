#pragma once
// Small text helpers (the toolchain has no std::format).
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
std::string Join(const std::vector<std::string>& parts, std::string_view separator);

}  // namespace engine
