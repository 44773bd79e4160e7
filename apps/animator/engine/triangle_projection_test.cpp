// The projection plane the animator's textured mesh drawing takes for a triangle: across its
// thinnest extent, ties to y, then z, then x, the first corner held within -32000..32000 as the
// box starts.
#include "view3d/face_texture_axis.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

struct ProjectionCase {
  const char* name;
  std::array<float, 9> corners;
  int16_t code;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }

const ProjectionCase kCases[] = {
    {"FlatAcrossY", {0, 0, 0, 10, 0, 0, 0, 0, 10}, 2},
    {"FlatAcrossZ", {0, 0, 0, 10, 0, 0, 0, 10, 0}, 1},
    {"FlatAcrossX", {0, 0, 0, 0, 10, 0, 0, 0, 10}, 3},
    {"AllEqualGoToY", {0, 0, 0, 10, 10, 10, 5, 5, 5}, 2},
    {"XAndZTiedGoToZ", {0, 0, 0, 5, 10, 5, 0, 0, 0}, 1},
    // A first corner at 32000 or more starts the minimum at 32000: the x extent is 8000, not 0.
    {"AFarFirstCornerStartsTheMinimumAt32000", {40000, 0, 0, 40000, 0, 10, 40000, 10, 0}, 2},
    // One at -32000 or less starts the maximum at -32000.
    {"AFarNegativeFirstCornerStartsTheMaximumAtMinus32000", {-40000, 0, 0, -40000, 0, 10, -40000, 10, 0}, 2},
    // The other corners grow the box as they are: x reaches 40000 (held, it would be the thinnest).
    {"TheOtherCornersAreNotHeld", {0, 0, 0, 40000, 35000, 0, 40000, 0, 35000}, 2},
};

class TriangleProjection : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(TriangleProjection, TakesThePlaneAcrossTheThinnestExtent) {
  const auto& c = GetParam().corners;
  EXPECT_EQ(TriangleProjectionCode(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Codes, TriangleProjection, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
