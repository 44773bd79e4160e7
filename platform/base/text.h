// Strings of the program: code page 1252 everywhere, converted to UTF-8 only at the edges
// (file names, the windowing toolkit). Bounded copies, case-insensitive compares and a
// printf-style formatter that never writes past the caller's buffer.
#pragma once

#include "platform/wintypes.h"

#include <cstdarg>
#include <string>
#include <string_view>

namespace casarix {

// CP1252 -> UTF-8. The five bytes 1252 leaves undefined map to the C1 controls of the same value,
// so every byte string survives a round trip.
std::string Cp1252ToUtf8(std::string_view text);
// UTF-8 -> CP1252. Characters outside 1252 and malformed bytes become '?', and *lossless (when
// given) turns false.
std::string Utf8ToCp1252(std::string_view text, bool* lossless = nullptr);

// Lower case of one CP1252 byte (ASCII and the accented letters of 1252).
unsigned char Cp1252Lower(unsigned char c);
// Case-insensitive three-way compare in CP1252 (<0, 0, >0).
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualNoCase(std::string_view a, std::string_view b);
// The text with '&', '<', '>' and '"' written as XML and HTML entities.
std::string MarkupEscaped(std::string_view text);

// Formats into `buffer` of `size` bytes, always NUL-terminated when size > 0, and returns the
// number of characters written (without the NUL). Conversions: d i u x X o c s p % and the
// floating e f g E G, with flags, width and precision (also '*'). 'l' and 'h' give 32-bit
// values, as the programs' "%ld" with 32-bit LONG arguments expects; "ll" and "I64" give 64-bit.
int FormatBounded(LPSTR buffer, size_t size, LPCSTR format, va_list args);
// The same into a std::string.
std::string FormatString(LPCSTR format, ...);

}  // namespace casarix

// Bounded copy: at most size - 1 characters and a NUL. Returns dst.
LPSTR lstrcpyn(LPSTR dst, LPCSTR src, int size);
int lstrlen(LPCSTR s);  // 0 for NULL
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);
int _stricmp(LPCSTR a, LPCSTR b);
int _strnicmp(LPCSTR a, LPCSTR b, size_t n);

// Array destinations only: the bound is the array's size. For a pointer use lstrcpyn.
template <size_t N>
LPSTR lstrcpy(char (&dst)[N], LPCSTR src) {
  return lstrcpyn(dst, src, int(N));
}
template <size_t N>
LPSTR lstrcat(char (&dst)[N], LPCSTR src) {
  size_t used = 0;
  while (used < N && dst[used]) ++used;
  if (used < N) lstrcpyn(dst + used, src, int(N - used));
  return dst;
}

// wsprintf with an explicit size; returns the characters written.
int wnsprintf(LPSTR buffer, int size, LPCSTR format, ...);
int wvnsprintf(LPSTR buffer, int size, LPCSTR format, va_list args);
// wsprintf into an array, bounded by the array's size (a pointer destination does not compile:
// use wnsprintf there).
template <size_t N, typename... Args>
int wsprintf(char (&buffer)[N], LPCSTR format, Args... args) {
  return wnsprintf(buffer, int(N), format, args...);
}

// Integer to text in radix 2..36 into a sized buffer; returns 0, or EINVAL-like -1 when the
// buffer is too small or the radix is invalid (then the buffer holds "").
int _itoa_s(int value, LPSTR buffer, size_t size, int radix);
int _ltoa_s(long value, LPSTR buffer, size_t size, int radix);
int _ultoa_s(unsigned long value, LPSTR buffer, size_t size, int radix);
template <size_t N>
LPSTR _itoa(int value, char (&buffer)[N], int radix) {
  _itoa_s(value, buffer, N, radix);
  return buffer;
}
template <size_t N>
LPSTR _ltoa(long value, char (&buffer)[N], int radix) {
  _ltoa_s(value, buffer, N, radix);
  return buffer;
}
