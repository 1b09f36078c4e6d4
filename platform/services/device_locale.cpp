/*
 * Cuts POSIX locale names, given directly or taken from the environment, into language and country
 * without checking either.
 */
#include "platform/services/device_locale.h"

#include <cstdlib>

namespace engine {

std::optional<Locale> LocaleFromName(std::string_view name) {
  // language[_territory][.codeset][@modifier]
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty()) return std::nullopt;
  const size_t bar = name.find('_');
  if (bar == std::string_view::npos) return Locale{std::string(name), ""};
  return Locale{std::string(name.substr(0, bar)), std::string(name.substr(bar + 1))};
}

std::optional<Locale> LocaleFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first non-empty variable decides, even when its name yields no locale; later ones are
    // not tried.
    if (value && *value) return LocaleFromName(value);
  }
  return std::nullopt;
}

}  // namespace engine
