/*
 * Checks the text functions against expected bytes written out in the tests, with tables of cases
 * for the conversions and the formatter. Each test makes its own buffers, so their order does not
 * matter. The bounded calls get buffers too small for their text, to check the cut and the
 * terminating NUL.
 */
#include "platform/base/text.h"

#include <gtest/gtest.h>

using namespace casarix;

namespace {

TEST(Text, Cp1252RoundTripsThroughUtf8) {
  struct Case {
    std::string cp1252;
    std::string utf8;
  };
  const Case cases[] = {
      {"Plan", "Plan"},
      {"Caf\xE9", "Caf\xC3\xA9"},
      {"\x80 5", "\xE2\x82\xAC 5"},          // euro sign
      {"\x93Q\x94", "\xE2\x80\x9CQ\xE2\x80\x9D"},  // curly quotes
      {"\x8A\x9F", "\xC5\xA0\xC5\xB8"},
      {"\x81", "\xC2\x81"},  // undefined in 1252: kept as the C1 control
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
    // Starts as the opposite of the expected value, so the check fails unless the call writes it.
    bool lossless = false;
    EXPECT_EQ(Utf8ToCp1252(c.utf8, &lossless), c.cp1252);
    EXPECT_TRUE(lossless);
  }
  bool lossless = true;
  // The literal is split because "\xADb" would read as one hex escape. The three CJK bytes yield a
  // single '?'.
  EXPECT_EQ(Utf8ToCp1252("a\xE4\xB8\xAD" "b\xFF", &lossless), "a?b?");  // CJK and a stray byte
  EXPECT_FALSE(lossless);
}

TEST(Text, CaseInsensitiveCompareCoversAccentedLetters) {
  EXPECT_EQ(lstrcmpi("TEXTURES", "Textures"), 0);
  EXPECT_EQ(_stricmp("\xC9t\xE9", "\xE9T\xC9"), 0);  // E-acute in both cases
  EXPECT_LT(lstrcmpi("abc", "ABD"), 0);
  EXPECT_GT(lstrcmpi("abcd", "ABC"), 0);
  // Four characters match as "plug"; the fifth, 'i' against 'o', differs.
  EXPECT_EQ(_strnicmp("PlugIns", "PLUGOUT", 4), 0);
  EXPECT_NE(_strnicmp("PlugIns", "PLUGOUT", 5), 0);
  EXPECT_EQ(lstrcmpi(nullptr, ""), 0);
}

TEST(Text, BoundedCopiesNeverOverflow) {
  char buf[6];
  // The filling exposes a missing NUL, which zeroed memory would hide.
  memset(buf, 'x', sizeof buf);
  lstrcpyn(buf, "Casarix", sizeof buf);
  EXPECT_STREQ(buf, "Casar");
  char small[4];
  lstrcpy(small, "abcdef");
  EXPECT_STREQ(small, "abc");
  char cat[8] = "ab";
  lstrcat(cat, "cdefghij");
  EXPECT_STREQ(cat, "abcdefg");
  EXPECT_EQ(lstrlen(nullptr), 0);
  char num[4];
  EXPECT_EQ(_itoa_s(-12, num, sizeof num, 10), 0);
  EXPECT_STREQ(num, "-12");
  EXPECT_EQ(_itoa_s(-123, num, sizeof num, 10), -1);  // needs 5 bytes
  EXPECT_STREQ(num, "");
  char hex[12];
  EXPECT_STREQ(_itoa(255, hex, 16), "ff");
  EXPECT_STREQ(_ltoa(-1L, hex, 16), "ffffffff");
}

TEST(Text, FormattingIsBoundedAndTakes32BitLongs) {
  struct Case {
    std::string expected;
    std::string got;
  };
  LONG n = -42;
  // Above the largest signed 32-bit value, so reading it as signed would print a negative number.
  DWORD u = 4000000000u;
  long long big = 1234567890123ll;
  const Case cases[] = {
      {"Tool-42.AVI", FormatString("Tool%ld.AVI", n)},
      {"4000000000", FormatString("%lu", u)},
      {"RecentPath07", FormatString("RecentPath%02d", 7)},
      {"[  ab]", FormatString("[%4s]", "ab")},
      {"[ab  ]", FormatString("[%-*s]", 4, "ab")},
      {"1.50 x", FormatString("%.2f %c", 1.5, 'x')},
      {"1234567890123", FormatString("%I64d", big)},
      {"0x1F 100%", FormatString("0x%X 100%%", 31u)},
      {"(null)", FormatString("%s", (const char*)nullptr)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);

  char buf[8];
  memset(buf, 'x', sizeof buf);
  EXPECT_EQ(wsprintf(buf, "%s-%d", "Casarix", 12345), 7);
  EXPECT_STREQ(buf, "Casarix");
  char* p = buf;
  // Through a pointer the size is passed by hand: 3 bytes hold "12" and the NUL.
  EXPECT_EQ(wnsprintf(p, 3, "%d", 12345), 2);
  EXPECT_STREQ(buf, "12");
  EXPECT_EQ(wnsprintf(p, 0, "%d", 1), 0);
  // Longer than FormatString's first buffer, so this covers its second pass.
  std::string longText(3000, 'a');
  EXPECT_EQ(FormatString("%s!", longText.c_str()).size(), 3001u);
}

}  // namespace
