/*
 * Converts between CP1252 and UTF-8, compares text without regard to case, and supplies bounded
 * versions of Win32 and C runtime string calls. Both conversions go one code point at a time and
 * share the kHigh table for the bytes 0x80..0x9F. The case-insensitive calls end in CompareNoCase,
 * the formatting calls in FormatBounded and the integer conversions in toText, so a change to one
 * of these reaches its wrappers. No state is kept between calls.
 */
#include "platform/base/text.h"

#include <cstdio>
#include <cstring>

namespace casarix {
namespace {

// Unicode of the CP1252 bytes 0x80..0x9F; the undefined ones map to themselves.
const char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The size of c picks the shortest form; the lead byte carries the length and top bits, each later
// byte six bits more. U+20AC gives 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C, that is E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// Returns -1 when CP1252 has no byte for c. Outside 0x80..0x9F byte and code point are equal; the
// rest is searched in kHigh, where U+20AC at index 0 gives 0x80.
int toCp1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}

// Decodes one UTF-8 sequence at text[i]; returns the code point or -1 (malformed), advancing i.
long decodeUtf8(std::string_view text, size_t& i) {
  unsigned char b = text[i];
  // The high bits of the lead byte tell how many bytes follow: 0xC3 >> 5 is 6, so one; 0xE4 >> 4
  // is 14, so two. A stray continuation byte or 0xFF fits no pattern and is skipped alone.
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra < 0) {
    ++i;
    return -1;
  }
  long c = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) >> 6) != 2) {
      // Stops at the byte that broke the sequence without consuming it, so it is decoded afresh:
      // E2 82 41 yields one failure and then 'A'.
      i += k;
      return -1;
    }
    c = (c << 6) | (text[i + k] & 0x3F);
  }
  i += extra + 1;
  static const long kMin[4] = {0, 0x80, 0x800, 0x10000};
  // Overlong forms, surrogates and values past U+10FFFF are malformed too: C0 80 decodes to 0,
  // below the two-byte minimum 0x80. The whole sequence is consumed by now, so it costs one '?'.
  if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
  return c;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char b : text)
    appendUtf8(out, b >= 0x80 && b < 0xA0 ? char32_t(kHigh[b - 0x80]) : char32_t(b));
  return out;
}

std::string Utf8ToCp1252(std::string_view text, bool* lossless) {
  std::string out;
  out.reserve(text.size());
  bool clean = true;
  for (size_t i = 0; i < text.size();) {
    long c = decodeUtf8(text, i);
    int b = c < 0 ? -1 : toCp1252(char32_t(c));
    if (b < 0) {
      clean = false;
      b = '?';
    }
    out += char(b);
  }
  if (lossless) *lossless = clean;
  return out;
}

unsigned char Cp1252Lower(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  // These capitals lie 32 below their small letters, so 0xC9 becomes 0xE9. 0xD7 among them is the
  // multiplication sign and stays.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

int CompareNoCase(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // The order is that of the lowered bytes as unsigned numbers, so accented letters sort after
    // 'z'. With a common prefix the shorter text comes first.
    int d = int(Cp1252Lower(a[i])) - int(Cp1252Lower(b[i]));
    if (d) return d;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool EqualNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareNoCase(a, b) == 0; }

std::string MarkupEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Builds the whole result in a string, then copies what fits. Each conversion is rebuilt in spec
// without its length modifier and handed to snprintf with an argument of the type the modifier
// selected. That type must match what the caller passed, or the later arguments are misread.
int FormatBounded(LPSTR buffer, size_t size, LPCSTR format, va_list args) {
  std::string out;
  const char* p = format ? format : "";
  char converted[512];
  while (*p) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    const char* start = p++;
    if (*p == '%') {
      out += '%';
      ++p;
      continue;
    }
    std::string spec = "%";
    while (*p && strchr("-+ #0", *p)) spec += *p++;
    auto number = [&]() {
      if (*p == '*') {
        ++p;
        // A '*' takes its int before the value itself and enters spec as digits: "%-*s" with 4
        // becomes "%-4s".
        spec += std::to_string(va_arg(args, int));
      } else {
        while (*p >= '0' && *p <= '9') spec += *p++;
      }
    };
    number();
    if (*p == '.') {
      spec += *p++;
      number();
    }
    bool wide64 = false, longDouble = false;
    if (p[0] == 'l' && p[1] == 'l') {
      wide64 = true;
      p += 2;
    } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
      wide64 = true;
      p += 3;
    } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
      p += 3;
    } else if (*p == 'h') {
      while (*p == 'h') ++p;
    } else if (*p == 'l' || *p == 'w') {
      ++p;
    } else if (*p == 'L') {
      longDouble = true;
      ++p;
    } else if (*p == 'z' || *p == 't' || *p == 'j') {
      wide64 = sizeof(size_t) == 8;
      ++p;
    }
    char conv = *p;
    if (!conv) {
      out.append(start);
      break;
    }
    ++p;
    spec += conv;
    int n = 0;
    switch (conv) {
      case 'd':
      case 'i':
        if (wide64) {
          spec.insert(spec.size() - 1, "ll");
          n = snprintf(converted, sizeof converted, spec.c_str(), va_arg(args, long long));
        } else {
          n = snprintf(converted, sizeof converted, spec.c_str(), va_arg(args, int));
        }
        break;
      case 'u':
      case 'x':
      case 'X':
      case 'o':
        if (wide64) {
          spec.insert(spec.size() - 1, "ll");
          n = snprintf(converted, sizeof converted, spec.c_str(), va_arg(args, unsigned long long));
        } else {
          n = snprintf(converted, sizeof converted, spec.c_str(), va_arg(args, unsigned));
        }
        break;
      case 'c':
        n = snprintf(converted, sizeof converted, spec.c_str(), va_arg(args, int));
        break;
      case 'p':
        n = snprintf(converted, sizeof converted, spec.c_str(), va_arg(args, void*));
        break;
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
        if (longDouble) {
          spec.insert(spec.size() - 1, "L");
          n = snprintf(converted, sizeof converted, spec.c_str(), va_arg(args, long double));
        } else {
          n = snprintf(converted, sizeof converted, spec.c_str(), va_arg(args, double));
        }
        break;
      case 's': {
        const char* s = va_arg(args, const char*);
        // Text can be longer than converted, so a first call measures and a second prints; the
        // extra byte in big takes the NUL.
        int need = snprintf(nullptr, 0, spec.c_str(), s ? s : "(null)");
        if (need > 0) {
          std::string big(size_t(need) + 1, '\0');
          snprintf(big.data(), big.size(), spec.c_str(), s ? s : "(null)");
          out.append(big.data(), size_t(need));
        }
        continue;
      }
      default:  // unknown conversion (including %n): copied as text, no argument taken
        out.append(start, size_t(p - start));
        continue;
    }
    // snprintf returns the length it wanted, which a large width can push past the array, so these
    // conversions are cut at 511 characters.
    if (n > 0) out.append(converted, std::min(size_t(n), sizeof converted - 1));
  }
  if (!buffer || size == 0) return 0;
  // The length returned is the one after cutting, unlike snprintf's: "Casarix-12345" into 8 bytes
  // gives "Casarix" and 7.
  size_t len = std::min(out.size(), size - 1);
  memcpy(buffer, out.data(), len);
  buffer[len] = '\0';
  return int(len);
}

std::string FormatString(LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // Large enough for nearly every message; longer results take a second, sized pass.
  char small[1024];
  int n = FormatBounded(small, sizeof small, format, args);
  va_end(args);
  std::string result(small, size_t(n));
  // A result that fills small may have been cut, so it is formatted again from copy, since the
  // first pass used up args. The 1 MiB buffer bounds the result at 1048575 characters.
  if (size_t(n) == sizeof small - 1) {
    std::string big(1 << 20, '\0');
    int m = FormatBounded(big.data(), big.size(), format, copy);
    big.resize(size_t(m));
    result = big;
  }
  va_end(copy);
  return result;
}

}  // namespace casarix

using casarix::Cp1252Lower;

LPSTR lstrcpyn(LPSTR dst, LPCSTR src, int size) {
  if (!dst || size <= 0) return dst;
  int i = 0;
  if (src)
    for (; i < size - 1 && src[i]; ++i) dst[i] = src[i];
  dst[i] = '\0';
  return dst;
}

int lstrlen(LPCSTR s) { return s ? int(strlen(s)) : 0; }

int lstrcmp(LPCSTR a, LPCSTR b) { return strcmp(a ? a : "", b ? b : ""); }

int lstrcmpi(LPCSTR a, LPCSTR b) { return casarix::CompareNoCase(a ? a : "", b ? b : ""); }

int _stricmp(LPCSTR a, LPCSTR b) { return lstrcmpi(a, b); }

int _strnicmp(LPCSTR a, LPCSTR b, size_t n) {
  // Both views span the full strings, so a and b must be NUL-terminated even when n is small.
  std::string_view x(a ? a : ""), y(b ? b : "");
  return casarix::CompareNoCase(x.substr(0, std::min(n, x.size())), y.substr(0, std::min(n, y.size())));
}

int wvnsprintf(LPSTR buffer, int size, LPCSTR format, va_list args) {
  // The test comes before the cast, as a negative size would become a huge size_t.
  return size <= 0 ? 0 : casarix::FormatBounded(buffer, size_t(size), format, args);
}

int wnsprintf(LPSTR buffer, int size, LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  int n = wvnsprintf(buffer, size, format, args);
  va_end(args);
  return n;
}

namespace {

// Collects the digits last to first and copies them reversed. The array holds 64 binary digits and
// a sign, and the do-while makes zero print as "0".
int toText(unsigned long long magnitude, bool negative, LPSTR buffer, size_t size, int radix) {
  if (!buffer || size == 0) return -1;
  buffer[0] = '\0';
  if (radix < 2 || radix > 36) return -1;
  char digits[72];
  int n = 0;
  do {
    int d = int(magnitude % unsigned(radix));
    digits[n++] = char(d < 10 ? '0' + d : 'a' + d - 10);
    magnitude /= unsigned(radix);
  } while (magnitude);
  if (negative) digits[n++] = '-';
  // -123 needs four characters and a NUL, so a 4-byte buffer fails and keeps the empty string set
  // above.
  if (size_t(n) + 1 > size) return -1;
  for (int i = 0; i < n; ++i) buffer[i] = digits[n - 1 - i];
  buffer[n] = '\0';
  return 0;
}

}  // namespace

// Negative values are signed only in radix 10, as the C runtime does; other radixes show the
// two's complement of the 32-bit value.
int _itoa_s(int value, LPSTR buffer, size_t size, int radix) {
  // Widening before negating gives the lowest int its magnitude, 2147483648, which an int cannot
  // hold.
  if (radix == 10 && value < 0) return toText(0ull - (unsigned long long)(long long)value, true, buffer, size, radix);
  return toText(unsigned(value), false, buffer, size, radix);
}

int _ltoa_s(long value, LPSTR buffer, size_t size, int radix) { return _itoa_s(int(value), buffer, size, radix); }

int _ultoa_s(unsigned long value, LPSTR buffer, size_t size, int radix) {
  return toText(unsigned(value), false, buffer, size, radix);
}
