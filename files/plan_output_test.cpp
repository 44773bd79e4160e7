// The numbers of a DXF export: every float prints as "%0.4f" prints it.
#include "files/plan_output.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string Printed(float v) {
  char text[64];
  std::snprintf(text, sizeof text, "%0.4f", static_cast<double>(v));
  return text;
}

std::string Formatted(float v) {
  char text[66];
  const size_t n = FormatDxfNumber(v, text);
  EXPECT_EQ(n, std::strlen(text)) << v;
  return std::string(text, n);
}

TEST(DxfNumbers, EveryFloatPrintsAsPrintfPrintsIt) {
  const float inf = std::numeric_limits<float>::infinity();
  // Ties at the fourth decimal, values rounding to a signed zero, the extremes, what is no number.
  const float table[] = {0.0f,     -0.0f,    0.00005f, -0.00005f, 0.00015f, 0.12345f,  -0.12345f, 1.0f,
                         -1.0f,    0.5f,     1e-8f,    -1e-8f,    1e-45f,   123456.7f, 3.4e38f,   -3.4e38f,
                         16777216.0f, 0.99995f, 2.00005f, inf,     -inf,     std::nanf(""), -std::nanf("")};
  for (float v : table) EXPECT_EQ(Formatted(v), Printed(v)) << v;
  std::mt19937 random(11);
  std::uniform_int_distribution<uint32_t> bits;
  std::uniform_real_distribution<float> plan(-40000.0f, 40000.0f);
  for (int i = 0; i < 200000; ++i) {
    const uint32_t b = bits(random);
    float any;
    std::memcpy(&any, &b, sizeof any);
    ASSERT_EQ(Formatted(any), Printed(any)) << b;
    const float p = plan(random);
    ASSERT_EQ(Formatted(p), Printed(p)) << p;
  }
}

}  // namespace
