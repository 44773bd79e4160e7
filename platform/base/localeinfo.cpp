#include "platform/base/localeinfo.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"

#include <langinfo.h>
#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace casarix {
namespace {

std::mutex localeMutex;
std::map<LCTYPE, std::string> overrides;

// The locale name in force for one category, as the C library would pick it: LC_ALL, then the
// category's own variable, then LANG, the first that is set and not empty. Numbers are formatted
// by the ten thousand in a plan's paint, each asking for the separator: the environment is read
// in one pass rather than once for each of the three names.
std::string localeName(const char* category) {
  const size_t categoryLength = std::strlen(category);
  const char* found[3] = {nullptr, nullptr, nullptr};  // LC_ALL, the category, LANG
  for (char** e = environ; e && *e; ++e) {
    const char* entry = *e;
    if (entry[0] != 'L') continue;
    if (entry[1] == 'C' && entry[2] == '_') {
      // The first entry of a name counts, as getenv reads it.
      if (std::strncmp(entry, "LC_ALL=", 7) == 0) {
        if (!found[0]) found[0] = entry + 7;
      } else if (std::strncmp(entry, category, categoryLength) == 0 && entry[categoryLength] == '=') {
        if (!found[1]) found[1] = entry + categoryLength + 1;
      }
    } else if (std::strncmp(entry, "LANG=", 5) == 0) {
      if (!found[2]) found[2] = entry + 5;
    }
  }
  for (const char* v : found)
    if (v && *v) return v;
  return "C";
}

// The separators of the last locale asked about: finding them can mean loading the locale.
struct KnownSeparators {
  std::string name;
  bool known[2] = {false, false};  // thousands, decimal
  std::string value[2];
};

// "de_DE.UTF-8@euro" -> language "de", territory "DE".
void splitName(const std::string& name, std::string& language, std::string& territory) {
  size_t end = name.find_first_of(".@");
  std::string base = name.substr(0, end);
  size_t us = base.find('_');
  language = base.substr(0, us);
  territory = us == std::string::npos ? std::string() : base.substr(us + 1);
}

bool neutral(const std::string& name) { return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0; }

// Used when the named locale is not installed: the common conventions by language.
std::string tableSeparator(const std::string& name, bool decimal) {
  std::string language, territory;
  splitName(name, language, territory);
  static const char* const comma[] = {"de", "fr", "es", "it", "nl", "pt", "ru", "pl", "sv", "da", "fi", "nb", "nn",
                                      "no", "cs", "sk", "tr", "el", "hu", "ro", "bg", "uk", "hr", "sl", "sr", "lt",
                                      "lv", "et", "id", "vi", "ca", "eu", "gl", "is", "be", "kk", "az"};
  static const char* const spaced[] = {"fr", "ru", "pl", "sv", "fi", "nb", "nn", "no", "cs", "sk", "hu", "bg",
                                       "uk", "lt", "lv", "et", "be", "kk", "az"};
  bool usesComma = false;
  for (const char* l : comma) usesComma |= language == l;
  if (territory == "CH" || (language == "es" && (territory == "MX" || territory == "US"))) usesComma = false;
  if (decimal) return usesComma ? "," : ".";
  if (territory == "CH") return "'";
  if (!usesComma) return ",";
  for (const char* l : spaced)
    if (language == l) return "\xA0";
  return ".";
}

std::string lookUpSeparator(const std::string& name, bool decimal) {
  if (neutral(name)) return decimal ? "." : ",";
  if (locale_t loc = newlocale(LC_NUMERIC_MASK, name.c_str(), locale_t(0))) {
    std::string utf8 = nl_langinfo_l(decimal ? RADIXCHAR : THOUSEP, loc);
    freelocale(loc);
    bool lossless = true;
    std::string text = Utf8ToCp1252(utf8, &lossless);
    // Narrow and thin spaces have no CP1252 form: a no-break space stands in for them.
    return lossless ? text : std::string("\xA0");
  }
  return tableSeparator(name, decimal);
}

std::string separator(bool decimal) {
  static KnownSeparators known;  // guarded by localeMutex
  std::string name = localeName("LC_NUMERIC");
  std::lock_guard lock(localeMutex);
  if (known.name != name) known = KnownSeparators{name, {false, false}, {}};
  if (!known.known[decimal]) {
    known.value[decimal] = lookUpSeparator(name, decimal);
    known.known[decimal] = true;
  }
  return known.value[decimal];
}

std::string measurement() {
  std::string name = localeName("LC_MEASUREMENT");
  if (neutral(name)) return "1";  // the neutral locale behaves like U.S. English
#ifdef _NL_MEASUREMENT_MEASUREMENT
  if (locale_t loc = newlocale(LC_MEASUREMENT_MASK, name.c_str(), locale_t(0))) {
    const char* m = nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, loc);
    std::string result = m && m[0] == 2 ? "1" : "0";
    freelocale(loc);
    return result;
  }
#endif
  std::string language, territory;
  splitName(name, language, territory);
  return territory == "US" || territory == "LR" || territory == "MM" ? "1" : "0";
}

}  // namespace

void SetLocaleOverride(LCTYPE type, const std::string& value) {
  std::lock_guard lock(localeMutex);
  overrides[type] = value;
}

void ClearLocaleOverrides() {
  std::lock_guard lock(localeMutex);
  overrides.clear();
}

void RestoreNumericLocale() { setlocale(LC_NUMERIC, "C"); }

}  // namespace casarix

int GetLocaleInfo(LCID, LCTYPE type, LPSTR buffer, int size) {
  type &= ~LOCALE_NOUSEROVERRIDE;
  std::string value;
  bool overridden = false;
  {
    std::lock_guard lock(casarix::localeMutex);
    auto it = casarix::overrides.find(type);
    if (it != casarix::overrides.end()) {
      value = it->second;
      overridden = true;
    }
  }
  if (!overridden) {
    switch (type) {
      case LOCALE_SDECIMAL: value = casarix::separator(true); break;
      case LOCALE_STHOUSAND: value = casarix::separator(false); break;
      case LOCALE_IMEASURE: value = casarix::measurement(); break;
      default: return (SetLastError(ERROR_INVALID_FLAGS), 0);
    }
  }
  int need = int(value.size()) + 1;
  if (size == 0) return need;
  if (!buffer || size < need) return (SetLastError(ERROR_INSUFFICIENT_BUFFER), 0);
  memcpy(buffer, value.c_str(), size_t(need));
  return need;
}
