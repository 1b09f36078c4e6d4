/*
 * Stateless helpers that compare, trim, parse and join text byte by byte, with letter case and
 * white space judged by the current C locale.
 */
#include "platform/core/strings.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

std::string ToLower(std::string_view s) {
  std::string out(s);
  // A plain char may be negative, which std::tolower does not accept, hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool IsBlank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

// The result points into the caller's characters, so it must not outlive them.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::optional<int> ParseDecimalInt(std::string_view s) {
  s = Trim(s);
  // from_chars takes a minus but not a plus.
  if (s.size() > 1 && s.front() == '+' && std::isdigit(static_cast<unsigned char>(s[1]))) s.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Leftover characters reject the whole text: "12x" stops at the x, and "+-5" keeps its plus,
  // which from_chars refuses.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

}  // namespace engine
