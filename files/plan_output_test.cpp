// The numbers of a DXF export: every float prints as "%0.4f" prints it.
#include "files/plan_output.h"

#include "files/design_stream.h"
#include "platform/base/files.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string Printed(float v) {
  // The longest float has 39 digits before the point; with sign, point, four decimals and
  // terminator that makes 46 bytes.
  char text[64];
  std::snprintf(text, sizeof text, "%0.4f", static_cast<double>(v));
  return text;
}

std::string Formatted(float v) {
  char text[66];
  const size_t n = FormatDxfNumber(v, text);
  // The returned length must agree with the terminator, since callers pass the length on without
  // measuring the text again.
  EXPECT_EQ(n, std::strlen(text)) << v;
  return std::string(text, n);
}

TEST(DxfNumbers, EveryFloatPrintsAsPrintfPrintsIt) {
  const float inf = std::numeric_limits<float>::infinity();
  // Ties at the fourth decimal, values rounding to a signed zero, the extremes, what is no number.
  const float table[] = {0.0f,     -0.0f,    0.00005f, -0.00005f, 0.00015f, 0.12345f,  -0.12345f, 1.0f,
                         -1.0f,    0.5f,     1e-8f,    -1e-8f,    1e-45f,   123456.7f, 3.4e38f,   -3.4e38f,
                         16777216.0f, 0.99995f, 2.00005f, inf,     -inf,     std::nanf(""), -std::nanf("")};
  // The texts are compared, not the values: a NaN never equals itself, and -0.0 equals 0.0
  // although the two print differently.
  for (float v : table) EXPECT_EQ(Formatted(v), Printed(v)) << v;
  // The fixed seed makes a failing value come up again on the next run.
  std::mt19937 random(11);
  std::uniform_int_distribution<uint32_t> bits;
  // Random bit patterns spread over all exponents, and only about 6 percent of them lie between 1
  // and 40000 in size, so ordinary coordinates are drawn separately.
  std::uniform_real_distribution<float> plan(-40000.0f, 40000.0f);
  for (int i = 0; i < 200000; ++i) {
    const uint32_t b = bits(random);
    float any;
    std::memcpy(&any, &b, sizeof any);
    // The bit pattern is reported because a NaN's printed value would not identify it.
    ASSERT_EQ(Formatted(any), Printed(any)) << b;
    const float p = plan(random);
    ASSERT_EQ(Formatted(p), Printed(p)) << p;
  }
}

// Each entity's lines as the file holds them, whatever their length: a text longer than the room
// an entity is made in comes whole, on one line, between the groups around it.
TEST(DxfEntities, EachEntityIsItsLinesInOrder) {
  // Longer than the writer's 1024-byte buffer even when that is empty, so this text takes the path
  // that bypasses it.
  const std::string longText(3000, 'w');
  // Stops before the colour number, so that a case can add 7 or 8.
  const std::string head = "0\r\nLINE\r\n8\r\n1\r\n6\r\nCONTINUOUS\r\n62\r\n";
  const std::string flat = "10\r\n1.0000\r\n20\r\n-2.0000\r\n30\r\n0.0000\r\n11\r\n3.5000\r\n21\r\n-4.0000\r\n31\r\n0.0000\r\n";
  struct Case {
    const char* what;
    std::function<bool()> write;
    std::string bytes;
  };
  // In the expected bytes y changes sign (2 becomes -2.0000) while depths keep theirs. The text's
  // CR and LF each become one blank, hence the two blanks before the x.
  const Case cases[] = {
      {"line", [] { return WriteDxfLine2D(1, 2, 3.5f, 4, HFILE_ERROR); }, head + "7\r\n" + flat},
      {"plain line", [] { return WriteDxfLine2D(1, 2, 3.5f, 4, HFILE_ERROR, true); }, "0\r\nLINE\r\n" + flat},
      {"line of another floor",
       [] {
         // The writer reads this global while it makes the head, so it is set just around the
         // call; left at 1, it would turn the later cases to colour 8.
         PlanDrawingOtherFloor = 1;
         const bool ok = WriteDxfLine3D(1, 2, 0.25f, 3.5f, 4, -1, HFILE_ERROR);
         PlanDrawingOtherFloor = 0;
         return ok;
       },
       head + "8\r\n10\r\n1.0000\r\n20\r\n-2.0000\r\n30\r\n0.2500\r\n11\r\n3.5000\r\n21\r\n-4.0000\r\n31\r\n-1.0000\r\n"},
      {"circle", [] { return WriteDxfCircle(5, 6, 2, HFILE_ERROR); },
       "0\r\nCIRCLE\r\n8\r\n1\r\n6\r\nCONTINUOUS\r\n62\r\n7\r\n10\r\n5.0000\r\n20\r\n-6.0000\r\n30\r\n0.0000\r\n40\r\n2.0000\r\n"},
      {"arc", [] { return WriteDxfArc(5, 6, 2, 0, 90, HFILE_ERROR); },
       "0\r\nARC\r\n8\r\n1\r\n6\r\nCONTINUOUS\r\n62\r\n7\r\n10\r\n5.0000\r\n20\r\n-6.0000\r\n30\r\n0.0000\r\n40\r\n2.0000\r\n"
       "50\r\n0.0000\r\n51\r\n90.0000\r\n"},
      {"long text with a line break", [&] { return WriteDxfText(1, 2, 8, 0, (longText + "\r\nx").c_str(), HFILE_ERROR); },
       "0\r\nTEXT\r\n8\r\n1\r\n6\r\nCONTINUOUS\r\n62\r\n7\r\n10\r\n1.0000\r\n20\r\n-2.0000\r\n30\r\n0.0000\r\n40\r\n8.0000\r\n"
       "1\r\n" + longText + "  x\r\n50\r\n0.0000\r\n"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh stream state and buffer, so neither bytes nor a failure carry over to
    // the next. The output is collected in memory, which is why HFILE_ERROR serves as the file.
    ResetStreamState();
    BeginBufferedWrite();
    EXPECT_TRUE(c.write()) << c.what;
    EXPECT_EQ(std::string(BufferedWriteBytes()), c.bytes) << c.what;
    ReleaseFileBuffer();
    ResetStreamState();
  }
}

}  // namespace
