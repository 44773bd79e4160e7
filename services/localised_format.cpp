#include "services/localised_format.h"

#include <cstring>
#include <string>

#include "core/text/localisation.h"

namespace {

// The conversions of a format in order, each with its flags, width, precision and length; a
// "%" at the end counts as a conversion of its own.
std::string ConversionsOf(const char* format) {
  std::string out;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') continue;
    if (p[1] == '%') {
      ++p;
      continue;
    }
    out += '%';
    ++p;
    while (*p && std::strchr("-+ #0123456789.*hlLqjzt", *p)) out += *p++;
    if (!*p) {
      out += '!';
      break;
    }
    out += *p;
  }
  return out;
}

}  // namespace

const char* LookupFormatText(const char* format) {
  if (!format) return "";
  const char* translated = LookupUiText(format);
  return ConversionsOf(translated) == ConversionsOf(format) ? translated : format;
}
