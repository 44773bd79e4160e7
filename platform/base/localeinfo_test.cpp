/*
 * Checks GetLocaleInfo's answers from the environment and from overrides. Each table case sets its
 * own locale variables through a scope object, reads three values through one helper and compares
 * them with fixed strings. The C library's numeric locale must come out unchanged. Environment and
 * overrides belong to the whole process, so each test undoes its changes.
 */
#include "platform/base/localeinfo.h"

#include "platform/base/errors.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

using namespace casarix;

namespace {

// The returned count includes the NUL, so even an empty value gives 1 and cannot be mistaken for
// the 0 of a failure.
std::string info(LCTYPE type) {
  char buf[11];
  return GetLocaleInfo(LOCALE_USER_DEFAULT, type, buf, sizeof buf) ? std::string(buf) : std::string("<error>");
}

// Sets the locale variables for one case and puts the old ones back.
class EnvScope {
 public:
  EnvScope(const char* numeric, const char* measurement) {
    for (const char* v : {"LC_ALL", "LC_NUMERIC", "LC_MEASUREMENT", "LANG"}) {
      const char* old = getenv(v);
      // Presence is kept apart from the value: a variable set to an empty string must come back
      // set, not removed.
      saved_.push_back({v, old ? old : "", old != nullptr});
      // A leftover LC_ALL would win over both variables set below.
      unsetenv(v);
    }
    setenv("LC_NUMERIC", numeric, 1);
    setenv("LC_MEASUREMENT", measurement, 1);
  }
  ~EnvScope() {
    for (const Saved& s : saved_) {
      if (s.present)
        setenv(s.name, s.value.c_str(), 1);
      else
        unsetenv(s.name);
    }
  }

 private:
  struct Saved {
    const char* name;
    std::string value;
    bool present;
  };
  std::vector<Saved> saved_;
};

TEST(Locale, SeparatorsAndMeasureFollowTheEnvironment) {
  struct Case {
    const char* numeric;
    const char* measurement;
    std::string decimal, thousands, measure;
  };
  const Case cases[] = {
      {"C", "C", ".", ",", "1"},
      {"en_US.UTF-8", "en_US.UTF-8", ".", ",", "1"},
      {"de_DE.UTF-8", "de_DE.UTF-8", ",", ".", "0"},
      {"fr_FR.UTF-8", "en_GB.UTF-8", ",", "\xA0", "0"},
      {"it_IT.UTF-8", "en_US.UTF-8", ",", ".", "1"},
      {"es_MX.UTF-8", "es_MX.UTF-8", ".", ",", "0"},
  };
  // Copied, because a later setlocale call may overwrite the returned string.
  const std::string before = setlocale(LC_NUMERIC, nullptr);
  for (const Case& c : cases) {
    EnvScope env(c.numeric, c.measurement);
    EXPECT_EQ(info(LOCALE_SDECIMAL), c.decimal) << c.numeric;
    EXPECT_EQ(info(LOCALE_STHOUSAND), c.thousands) << c.numeric;
    EXPECT_EQ(info(LOCALE_IMEASURE), c.measure) << c.measurement;
    char text[16];
    snprintf(text, sizeof text, "%.1f", 2.5);
    EXPECT_STREQ(text, "2.5");  // the C library's formatting is untouched
  }
  EXPECT_EQ(before, setlocale(LC_NUMERIC, nullptr));
}

TEST(Locale, OverridesAndBufferRules) {
  SetLocaleOverride(LOCALE_SDECIMAL, ",");
  SetLocaleOverride(LOCALE_IMEASURE, "0");
  EXPECT_EQ(info(LOCALE_SDECIMAL), ",");
  EXPECT_EQ(info(LOCALE_IMEASURE), "0");
  // One character for "," plus the NUL makes 2.
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, nullptr, 0), 2);
  char one[1];
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, one, 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // The type is rejected before the buffer size is checked, hence the different error for the same
  // one-byte buffer.
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, 0x1234, one, 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
  ClearLocaleOverrides();
}

}  // namespace
