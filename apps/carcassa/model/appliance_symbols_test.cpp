// The appliance symbols of cabinets: the file of each type and subtype read from the program
// folder and placed at its height and depth, one copy after any number of rebuilds (a 2D symbol
// too), a missing file or one of another version giving the cabinet without it.
#include "apps/carcassa/model/appliance_symbols.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "apps/carcassa/model/cabinet_pieces.h"
#include "apps/carcassa/model/cabinet_state.h"
#include "core/kinds/cabinet_record.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/outline.h"
#include "core/kinds/polygon_factory.h"
#include "core/records/selection.h"
#include "core/testing/design_fixture.h"
#include "core/text/units.h"
#include "files/object_exchange_file.h"
#include "files/object_records.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/testing/temp_folder.h"

namespace {

using F = CabinetFloat;

class ApplianceSymbolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    casarix::SetProgramFolder(folder_.program().c_str());
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
    std::filesystem::create_directories(folder_.disk("Objects/Symbol3D"));
    saved_ = *EnsureCabinetRecord();
  }
  void TearDown() override {
    *TheCabinetRecord = saved_;
    casarix::SetMessageBoxResponder(nullptr);
    casarix::SetProgramFolder(nullptr);
  }
  // A symbol file of one 10-inch cube standing on y = 0, at `version`, 2D by its side file.
  void WriteSymbol(const char* name, int32_t version = kOldestObjectFileVersion, bool twoD = false) {
    {
      ScopedActiveDesign maker;
      const float h = DesignToPlanPoints(10, ActiveSettings(), 0);
      const float bottom[12] = {-h / 2, 0, -h / 2, h / 2, 0, -h / 2, h / 2, 0, h / 2, -h / 2, 0, h / 2};
      const float top[12] = {-h / 2, h, -h / 2, h / 2, h, -h / 2, h / 2, h, h / 2, -h / 2, h, h / 2};
      const float handles[12] = {};
      ObjectRecord* o = CreatePolygonObject(bottom, top, handles, handles, handles, handles, 4,
                                            ActiveDesign->workingFloor, true);
      SelectPlanObject(o, 1, false);
      ASSERT_TRUE(WriteObjectExchangeFile(folder_.program(std::string("Objects\\Symbol3D\\") + name).c_str(), version));
    }
    std::string side = folder_.disk(std::string("Objects/Symbol3D/") + name);
    side.replace(side.size() - 3, 3, "OBD");
    std::ofstream(side) << "[Style]\nObject2D=" << (twoD ? 1 : 0) << "\n";
  }
  static void Record(int32_t type, int16_t subtype) {
    CabinetRecord& r = *TheCabinetRecord;
    r = CabinetRecord{};
    FillCabinetDefaults(r, type, subtype, false);
    SetCabinetField(r, CabinetInt::cabinetType, type);
    SetApplianceSubtype(r, subtype);
    SetCabinetField(r, CabinetInt::doorCount, 1);
    SetCabinetField(r, CabinetInt::trimStyle, kNoTrim);
  }
  static int Symbols() {
    int n = 0;
    for (const LayerRecord* f = ActiveDesign->firstFloor; f; f = f->next)
      for (const ObjectRecord* o = f->firstObject; o; o = o->next) n += IsApplianceSymbolObject(o);
    return n;
  }
  static const ObjectRecord* Symbol() {
    for (const LayerRecord* f = ActiveDesign->firstFloor; f; f = f->next)
      for (const ObjectRecord* o = f->firstObject; o; o = o->next)
        if (IsApplianceSymbolObject(o)) return o;
    return nullptr;
  }

  casarix::TempFolder folder_;
  CabinetRecord saved_{};
};

// Every appliance of the table: its file read, one copy after two rebuilds, raised by the
// table's height (a negative y is up in the front elevation).
TEST_F(ApplianceSymbolsTest, EachApplianceStandsAtItsHeightOnceAfterEveryRebuild) {
  struct Case {
    int32_t type;
    int16_t subtype;
    const char* file;
    bool raisedToCounter;  // h = B + H - 1
  };
  const Case cases[] = {
      {kBaseCabinet, kBaseDishwasher, "dishwasher.qtm", true},   {kBaseCabinet, kRangeOvenCombo, "OvenRange.qtm", true},
      {kBaseCabinet, kBaseOven, "BaseOven.qtm", true},           {kBaseCabinet, kBaseRange, "Range.qtm", true},
      {kTopCabinet, kTopMicrowave, "Microwave.qtm", false},      {kIslandCabinet, kIslandRange, "Range.qtm", true},
      {kRefrigeratorCabinet, kSideBySideRefrigerator, "sidebysidefridge.qtm", false},
      {kRefrigeratorCabinet, kStackedRefrigerator, "stackedfridge.qtm", false},
      {kOvenCabinet, kDoubleOven, "DoubleOven.qtm", false},      {kOvenCabinet, kSingleOven, "SingleOven.qtm", false},
  };
  for (const Case& c : cases) WriteSymbol(c.file);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ScopedActiveDesign design;
    Record(c.type, c.subtype);
    BuildCabinetPieces();
    RebuildCabinetPieces();
    RebuildCabinetPieces();
    EXPECT_EQ(Symbols(), 1);
    const CabinetRecord& r = *TheCabinetRecord;
    const float h = c.raisedToCounter
                        ? GetCabinetField(r, F::baseHeight) + GetCabinetField(r, F::countertopThickness) - 1
                        : c.subtype == kTopMicrowave ? GetCabinetField(r, F::topBodyElevation)
                                                     : GetCabinetField(r, F::applianceElevation);
    EXPECT_NEAR(ApplianceOffset, -DesignToPlanPoints(h, ActiveSettings(), 0), 1e-3);
    const ObjectRecord* s = Symbol();
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->firstPoint->position[1], -DesignToPlanPoints(h, ActiveSettings(), 0), 1e-2);
  }
}

// A symbol the file says is 2D arrives as a 2D object; it is marked all the same, so a rebuild
// takes it away before it reads it again.
TEST_F(ApplianceSymbolsTest, A2DSymbolIsRemovedLikeAny) {
  WriteSymbol("stackedfridge.qtm", kOldestObjectFileVersion, true);
  ScopedActiveDesign design;
  Record(kRefrigeratorCabinet, kStackedRefrigerator);
  BuildCabinetPieces();
  for (int i = 0; i < 3; ++i) RebuildCabinetPieces();
  EXPECT_EQ(Symbols(), 1);
  EXPECT_EQ(Symbol()->kind, ObjectKind::FlatObject2D);
}

// A symbol file that cannot be read whole gives the cabinet without its symbol: a missing one
// without a word, one of another version or whose object header counts other points than follow
// it with the reader's message (such a symbol was once taken with its header's wrong count).
TEST_F(ApplianceSymbolsTest, WithoutItsFileTheCabinetIsBuiltAlone) {
  struct Case {
    const char* what;
    bool write;
    int32_t version;
    bool told;
    int32_t headerCount = -2;  // the first object's header count put in its place; -2 leaves it
  };
  for (const Case& c : {Case{"missing", false, 0, false}, Case{"of another version", true, 10002, true},
                        Case{"its header counting no points", true, kOldestObjectFileVersion, true, 0},
                        Case{"its header counting -1 points", true, kOldestObjectFileVersion, true, -1}}) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(folder_.disk("Objects/Symbol3D/DoubleOven.qtm"));
    if (c.write) WriteSymbol("DoubleOven.qtm", c.version);
    if (c.headerCount != -2) {
      const std::string file = folder_.disk("Objects/Symbol3D/DoubleOven.qtm");
      std::string bytes;
      {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
      }
      // Past the file header and the empty settings, the floors' records, the object's tag and
      // its header up to the count (big-endian).
      const auto be16 = [&](size_t at) { return int16_t((uint8_t(bytes[at]) << 8) | uint8_t(bytes[at + 1])); };
      size_t at = 4 + 2 + 4;
      while (at + 2 <= bytes.size() && be16(at) == kTagLayer) at += 2 + 262;
      ASSERT_EQ(be16(at), kTagObject);
      at += 2 + 2 + 2 + 18 + 4 + 4 + 2;
      ASSERT_LT(at + 4, bytes.size());
      for (size_t i = 0; i < 4; ++i) bytes[at + i] = char(uint32_t(c.headerCount) >> (24 - 8 * i));
      std::ofstream(file, std::ios::binary) << bytes;
    }
    casarix::ClearMessageBoxLog();
    ScopedActiveDesign design;
    Record(kOvenCabinet, kDoubleOven);
    BuildCabinetPieces();
    RebuildCabinetPieces();
    EXPECT_EQ(Symbols(), 0);
    EXPECT_NE(ActiveDesign->workingFloor->firstObject, nullptr) << "the pieces are there";
    EXPECT_EQ(!casarix::MessageBoxLog().empty(), c.told);
  }
  // A plain base cabinet has no symbol; placing moves nothing.
  ScopedActiveDesign design;
  Record(kBaseCabinet, kNoAppliance);
  BuildCabinetPieces();
  RebuildCabinetPieces();
  EXPECT_EQ(Symbols(), 0);
  EXPECT_EQ(ApplianceOffset, 0.0f);
}

}  // namespace
