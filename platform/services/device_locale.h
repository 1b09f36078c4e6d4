#pragma once
// The device's default locale: its language and country codes as the platform gives them
// ("tr" and "TR" for Turkish in Turkey). None when the platform has no locale to give.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Locale {
  std::string language;
  std::string country;  // empty when the locale names no country
};

// The locale of a POSIX locale name: "tr_TR.UTF-8" → tr, TR; "de_DE@euro" → de, DE; "C" → C with no
// country. None for an empty name.
std::optional<Locale> LocaleFromName(std::string_view name);
// The locale environment of this process: LC_ALL, else LC_MESSAGES, else LANG (the first that is
// set and not empty).
std::optional<Locale> LocaleFromEnvironment();

}  // namespace engine
