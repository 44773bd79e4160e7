#include "platform/base/localeinfo.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace casarix {
namespace {

std::mutex localeMutex;
std::map<LCTYPE, std::string> overrides;

// The locale name in force for one category, as the C library would pick it.
std::string localeName(const char* category) {
  for (const char* var : {"LC_ALL", category, "LANG"})
    if (const char* v = getenv(var); v && *v) return v;
  return "C";
}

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

std::string separator(bool decimal) {
  std::string name = localeName("LC_NUMERIC");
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
