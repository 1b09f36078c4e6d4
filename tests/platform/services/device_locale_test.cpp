/*
 * Checks how a locale name is split into language and country, and which environment variable
 * supplies that name. The name cases call LocaleFromName directly. The environment case changes
 * the process's own variables, so it first makes a guard that records them and puts them back when
 * the test's scope ends.
 */
#include "platform/services/device_locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(DeviceLocale, ALocaleNameGivesItsLanguageAndCountry) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"tr_TR.UTF-8", "tr", "TR"}, {"pt_BR", "pt", "BR"}, {"de_DE@euro", "de", "DE"},
      {"C.UTF-8", "C", ""},       {"POSIX", "POSIX", ""},
  };
  for (const auto& [name, language, country] : cases) {
    const std::optional<engine::Locale> locale = engine::LocaleFromName(name);
    ASSERT_TRUE(locale) << name;
    EXPECT_EQ(locale->language, language) << name;
    EXPECT_EQ(locale->country, country) << name;
  }
  // With nothing before the codeset dot there is no locale at all, whereas "C.UTF-8" gives one
  // with an empty country.
  EXPECT_FALSE(engine::LocaleFromName(""));
  EXPECT_FALSE(engine::LocaleFromName(".UTF-8"));
}

// Puts the locale variables back as they were.
struct SavedLocaleEnvironment {
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  SavedLocaleEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* value = std::getenv(name);
      // Unset is kept as nullopt, distinct from set but empty, so the destructor can restore
      // either state.
      saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~SavedLocaleEnvironment() {
    for (const auto& [name, value] : saved) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
};

TEST(DeviceLocale, TheEnvironmentIsReadInTheOrderThePlatformUses) {
  const SavedLocaleEnvironment restore;
  ::setenv("LC_ALL", "", 1);
  ::setenv("LC_MESSAGES", "tr_TR.UTF-8", 1);
  ::setenv("LANG", "en_US.UTF-8", 1);
  // LC_ALL is set but empty, so it is passed over; LC_MESSAGES then wins over LANG, giving TR and
  // not US.
  EXPECT_EQ(engine::LocaleFromEnvironment()->country, "TR");
  ::setenv("LC_ALL", "pt_BR", 1);
  EXPECT_EQ(engine::LocaleFromEnvironment()->country, "BR");
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::unsetenv("LANG");
  EXPECT_FALSE(engine::LocaleFromEnvironment());
}

}  // namespace
