// The cabinet exported for the modeller: each generated piece a closed prism of eight points, three
// times the plan's coordinates, heights negative; the design untouched, the palette colours the
// pieces go out with worked out beside them.
#include "apps/carcassa/files/cabinet_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/carcassa/model/cabinet_pieces.h"
#include "apps/carcassa/program/carcassa_program.h"
#include "apps/carcassa/testing/cabinet_fixture.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/program_profile.h"
#include "core/testing/design_fixture.h"
#include "core/text/units.h"
#include "files/object_exchange_file.h"
#include "platform/base/testing/temp_folder.h"

namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(CabinetExportTest, EachPieceIsAPrismOfEightPointsAndTheDesignStaysAsItWas) {
  ScopedProgramProfile carcassa(CarcassaProfile());
  ScopedActiveDesign design;
  casarix::TempFolder folder;
  carcassa_testing::MakeCabinet(kBaseCabinet, 2);
  struct Piece {
    float elevation, height, x, z;
  };
  std::vector<Piece> pieces;
  ObjectRecord* tinted = nullptr;
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
    if (o->kind == ObjectKind::Floor) {
      pieces.push_back({DesignToPlanPoints(o->elevation, ActiveSettings(), 0),
                        DesignToPlanPoints(o->kindValues[2], ActiveSettings(), 0), o->firstPoint->position[0],
                        o->firstPoint->position[2]});
      if (!tinted) tinted = o;
    }
  ASSERT_GT(pieces.size(), 5u);
  // Exporting once wrote the palette colours into the live pieces, so a later Save stored them.
  tinted->material2 = -1001;
  tinted->material3 = -1002;
  const RGB16 pen = tinted->penColour, fill = tinted->fillColour;
  const std::string path = folder.program("cabinet.QOB");
  ASSERT_TRUE(ExportCabinetObjectFile(path.c_str()));
  EXPECT_EQ(tinted->penColour.red, pen.red);
  EXPECT_EQ(tinted->penColour.blue, pen.blue);
  EXPECT_EQ(tinted->fillColour.green, fill.green);
  EXPECT_EQ(tinted->material2, -1001);
  const std::string bytes = ReadBytes(folder.disk("cabinet.QOB"));
  ASSERT_GT(bytes.size(), 12u);
  EXPECT_EQ(bytes.substr(0, 10), std::string("\x00\x00\x27\x10\x00\x02\x00\x00\x00\x00", 10)) << "version 10000";
  EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string("\x01\x90", 2));
  // Read back as the engine's object file reader takes a version-10000 file: one object a piece.
  const size_t before = [] {
    size_t n = 0;
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) ++n;
    return n;
  }();
  std::vector<ObjectRecord*> made;
  ASSERT_TRUE(InsertObjectFileForAddOns(path.c_str(), &made));
  ASSERT_EQ(made.size(), pieces.size());
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<const OutlinePoint*> points;
    for (const OutlinePoint* p = made[i]->firstPoint; p; p = p->next) points.push_back(p);
    ASSERT_EQ(points.size(), 8u);
    EXPECT_EQ(made[i]->rows, 2);
    // Back at plan scale: the bottom ring at -e, the top ring at -(e + t).
    EXPECT_NEAR(points[0]->position[0], pieces[i].x, 1e-3);
    EXPECT_NEAR(points[0]->position[2], pieces[i].z, 1e-3);
    EXPECT_NEAR(points[0]->position[1], -pieces[i].elevation, 1e-3);
    EXPECT_NEAR(points[4]->position[1], -(pieces[i].elevation + pieces[i].height), 1e-3);
  }
  size_t after = 0;
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) ++after;
  EXPECT_EQ(after, before + made.size());
}

}  // namespace
namespace {

// The base cabinet of 24 pieces (two doors, drawers, a backsplash, shaker trim) exports as the file
// kept in testing/, which Shapewright's tests open in its own object reader.
TEST(CabinetExportTest, TheTwentyFourPieceCabinetExportsAsTheKeptFile) {
  ScopedProgramProfile carcassa(CarcassaProfile());
  ScopedActiveDesign design;
  CabinetRecord& r = carcassa_testing::MakeCabinet(kBaseCabinet, 2);
  r.bytes[static_cast<size_t>(CabinetFlag::hasDrawers)] = 1;
  r.bytes[static_cast<size_t>(CabinetFlag::hasBacksplash)] = 1;
  SetCabinetField(r, CabinetInt::trimStyle, kShakerTrim);
  BuildCabinetPieces();
  RebuildCabinetPieces();
  int pieces = 0;
  for (const ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
    pieces += o->kind == ObjectKind::Floor;
  ASSERT_EQ(pieces, 24);
  casarix::TempFolder folder;
  const std::string path = folder.program("cabinet.QOB");
  ASSERT_TRUE(ExportCabinetObjectFile(path.c_str()));
  const std::string kept = ReadBytes(std::string(CARCASSA_TESTDATA) + "/base_cabinet_24_pieces.QOB");
  EXPECT_EQ(ReadBytes(folder.disk("cabinet.QOB")), kept);
}

}  // namespace
