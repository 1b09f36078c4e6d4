#pragma once
// Small text helpers (the toolchain has no std::format).
#include <sstream>
#include <string>
#include <string_view>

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

}  // namespace engine
