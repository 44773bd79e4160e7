// Roof, floor and single templates: the roof nets of every style as vertex lists (a table), the
// shed roof's plane and a style without a net, freehand roofs flattened at three slope
// directions and in a front view, then through Scalekit's commands to a printer that keeps every
// document: every roof, a floor's base with its numbered circles (also for a design shown in a
// front view), and one template asked for by its label number, valid or not.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/scalekit/testing/template_print_fixture.h"
#include "apps/scalekit/files/design_handover.h"
#include "apps/scalekit/editor/material_sheets.h"
#include "apps/scalekit/editor/roof_templates.h"
#include "apps/scalekit/editor/template_printing.h"
#include "builders/roof_builder.h"
#include "core/records/group.h"
#include "core/appearance/palettes.h"
#include "platform/base/paths.h"
#include "platform/image/image.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "files/plan_output.h"
#include "platform/ui/testing/dialog_driver.h"
#include "services/program_services.h"
#include "view3d/design_model.h"

namespace {

using namespace template_print_testing;

// A four-cornered roof 480 along its eave and 240 across, of the style and pitch.
ObjectRecord* NetRoof(LayerRecord* floor, int32_t style, float pitch) {
  ObjectRecord* roof = plan_testing::MakeOutline(ObjectKind::Roof, {{0, 0}, {480, 0}, {480, 240}, {0, 240}}, true, floor);
  roof->material1 = style;
  roof->width = pitch;
  return roof;
}

struct NetCase {
  const char* name;
  int32_t style;
  double right, bottom;
  size_t pieces, strips;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const NetCase& c, std::ostream* os) { *os << c.name; }

class RoofNetTest : public ::testing::TestWithParam<NetCase> {
 protected:
  void SetUp() override {
    // One printer pixel per plan unit and a material thickness of 18 pixels.
    PlanPrintState.factorX = PlanPrintState.factorY = 1.0f;
    TemplatePointFactorX = TemplatePointFactorY = 1.0f;
    MaterialThickness = 18.0f;
  }
};

// L 480, W 240, pitch 12: H 120, R 120, S 169.706, d 49.706.
TEST_P(RoofNetTest, ExtentsAndPieces) {
  const NetCase& c = GetParam();
  DesignScope scope;
  LayerRecord* floor = LayerAtPosition(0);
  ObjectRecord* roof = NetRoof(floor, c.style, 12);
  float e[4] = {0, 0, 0, 0};
  MeasureRoofNetTemplate(floor, roof, e);
  EXPECT_NEAR(e[kExtentRight], c.right, 0.01);
  EXPECT_NEAR(e[kExtentBottom], c.bottom, 0.01);
  const RoofNet net = UnfoldRoofNet(roof);
  EXPECT_EQ(net.pieces.size(), c.pieces);
  EXPECT_EQ(net.strips.size(), c.strips);
  // Every piece lies inside the net's extents.
  for (const auto& piece : net.pieces)
    for (const NetPoint& p : piece) {
      EXPECT_GE(p.x, 0);
      EXPECT_LE(p.x, std::lround(c.right) + 1);
      EXPECT_GE(p.y, 0);
      EXPECT_LE(p.y, std::lround(c.bottom) + 1);
    }
}

const double S = std::sqrt(120.0 * 120.0 * 2), d = S - 120;
INSTANTIATE_TEST_SUITE_P(Styles, RoofNetTest,
                         ::testing::Values(NetCase{"Hip", kRoofHip, 480 + 2 * d, 2 * S, 4, 0},
                                           NetCase{"Gable", kRoofGable, 768, 2 * S, 4, 2},
                                           NetCase{"HipGable", kRoofHipGable, 480 + d + 120 + 24, 2 * S, 4, 1},
                                           NetCase{"GableConnector", kRoofGableConnector, 480 + 240 + 24, 2 * S, 3, 1},
                                           NetCase{"HipConnector", kRoofHipConnector, 480 + S, 2 * S, 3, 0},
                                           NetCase{"CrossConnector", kRoofCrossConnector, 720, 2 * S, 2, 0},
                                           // The shed roof's one plane: the eave by the slope's
                                           // true length across the span.
                                           NetCase{"Shed", kRoofShed, 480, std::hypot(240.0, 240.0), 1, 0},
                                           NetCase{"UnknownStyle", 9, 480, 240, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoofNetTest, HipAndGableVerticesAsTheDeviceRoundsThem) {
  DesignScope scope;
  LayerRecord* floor = LayerAtPosition(0);
  RoofNet net = UnfoldRoofNet(NetRoof(floor, kRoofHip, 12));
  ASSERT_EQ(net.pieces.size(), 4u);
  // The upper plane: (d, 0), (d + L, 0), (d + L - H, S), (S, S); the ridge from S to d + L - H.
  EXPECT_EQ(net.pieces[0], (std::vector<NetPoint>{{50, 0}, {530, 0}, {410, 170}, {170, 170}}));
  EXPECT_EQ(net.pieces[2], (std::vector<NetPoint>{{0, 50}, {170, 170}, {0, 290}}));
  net = UnfoldRoofNet(NetRoof(floor, kRoofGable, 12));
  ASSERT_EQ(net.pieces.size(), 4u);
  EXPECT_EQ(net.pieces[0][0], (NetPoint{120, 0})) << "panels 528 long from x = 120";
  EXPECT_EQ(net.pieces[0][1], (NetPoint{648, 0}));
  // The gable end: base 240 less a thickness at each corner, apex a thickness nearer the base.
  EXPECT_EQ(net.pieces[2], (std::vector<NetPoint>{{0, 68}, {102, 170}, {0, 272}}));
  ASSERT_EQ(net.strips.size(), 2u);
  EXPECT_EQ(net.strips[0][0].x, 144);
  EXPECT_EQ(net.strips[1][1].x, 624);
  // Pitch 0: no rise, the hip triangles reach H into the net.
  net = UnfoldRoofNet(NetRoof(floor, kRoofHip, 0));
  EXPECT_EQ(net.pieces[2], (std::vector<NetPoint>{{0, 0}, {120, 120}, {0, 240}}));
}

struct FlattenCase {
  const char* name;
  float direction, pitch;
  int16_t orientation;
  float width, height;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const FlattenCase& c, std::ostream* os) { *os << c.name; }

class FreehandRoofTest : public ::testing::TestWithParam<FlattenCase> {};

// A plane 200 along x and 100 along z, turned so that its slope runs along z and stretched by
// the true length of the slope.
TEST_P(FreehandRoofTest, TurnedAndStretchedInPlanCoordinates) {
  const FlattenCase& c = GetParam();
  DesignScope scope;
  scope.settings()->viewOrientation = c.orientation;
  ObjectRecord* roof =
      plan_testing::MakeOutline(ObjectKind::FreehandRoof, {{0, 0}, {200, 0}, {200, 100}, {0, 100}}, true, nullptr);
  RecomputeObjectExtents(roof);
  roof->kindValues[0] = c.direction;
  roof->width = c.pitch;
  float e[4];
  ASSERT_TRUE(FlattenFreehandRoof(roof, e, nullptr));
  EXPECT_NEAR(e[kExtentRight] - e[kExtentLeft], c.width, 0.05);
  EXPECT_NEAR(e[kExtentBottom] - e[kExtentTop], c.height, 0.05);
  FreeObject(roof);
}

INSTANTIATE_TEST_SUITE_P(Directions, FreehandRoofTest,
                         ::testing::Values(FlattenCase{"SlopeAlongZ", 270, 12, 2, 200, 100 * std::sqrt(2.0f)},
                                           FlattenCase{"SlopeAlongX", 0, 12, 2, 100, 200 * std::sqrt(2.0f)},
                                           FlattenCase{"SlopeTheOtherWay", 180, 12, 2, 100, 200 * std::sqrt(2.0f)},
                                           FlattenCase{"Flat", 0, 0, 2, 100, 200},
                                           FlattenCase{"InAFrontView", 0, 12, 1, 100, 200 * std::sqrt(2.0f)}),
                         [](const auto& info) { return std::string(info.param.name); });

class TemplateCommandsTest : public TemplatePrintTest {};

// Every roof prints: the hip roof's net and the freehand roof's plane each as their own document;
// the style without a net is named once at the end.
TEST_F(TemplateCommandsTest, EveryRoofPrintsAndAStyleWithoutANetIsNamed) {
  InScalekit([&](HWND frame) {
    NetRoof(LayerAtPosition(0), kRoofHip, 6);
    NetRoof(LayerAtPosition(0), kRoofShed, 6);
    NetRoof(LayerAtPosition(1), 9, 6);
    ObjectRecord* freehand = plan_testing::MakeOutline(ObjectKind::FreehandRoof, {{0, 0}, {200, 0}, {200, 100}}, true,
                                                       LayerAtPosition(1));
    freehand->width = 6;
    HandOver(frame);
    auto printer = Answer();
    casarix::ClearMessageBoxLog();
    EXPECT_EQ(PrintAllRoofTemplates(TheProgram().instance, frame), 1);
    ASSERT_EQ(printer->docs.size(), 3u) << "hip, shed and freehand";
    for (const auto& doc : printer->docs) {
      ASSERT_FALSE(doc.pages.empty());
      const Page& page = doc.pages[0];
      EXPECT_GT(DarkIn(page, 0, 0, page.width, page.height - 60), 1000) << "a hatched piece";
      EXPECT_GT(DarkIn(page, 0, page.height - 60, page.width, page.height), 50) << "the label";
    }
    const auto log = casarix::MessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].text.find("cannot unfold"), std::string::npos) << log[0].text;
    EXPECT_NE(log[0].text.find("#3."), std::string::npos) << log[0].text;
  });
}

TEST(FloorTemplateHeaderTest, UpperCaseAndBounded) {
  LayerRecord floor{};
  std::strcpy(floor.name, "Second Floor");
  EXPECT_EQ(FloorTemplateHeader(1, 2, &floor), "BASE TEMPLATE (SECOND FLOOR) - PAGE 1 OF 2");
  std::memset(floor.name, 'a', sizeof floor.name);
  EXPECT_EQ(FloorTemplateHeader(3, 4, &floor), "BASE TEMPLATE (" + std::string(sizeof floor.name, 'A') + ") - PAGE 3 OF 4");
}

// The page pixel of a plan place on the floor template's first page.
struct FloorPage {
  float extents[4];
  float kx, ky;
  int X(float x) const { return int(x * kx + 0.5f) - int(extents[kExtentLeft] * kx + 0.5f); }
  int Y(float z) const { return int(z * ky + 0.5f) - int(extents[kExtentTop] * ky + 0.5f); }
};

// A closed room of four points and an open wall of four points: seven numbered circles at the
// segments' middles on the base, the same when the design was shown in a front view; the zoom is
// 1.0 afterwards.
TEST_F(TemplateCommandsTest, TheFloorBaseHasANumberedCircleAtEverySegmentsMiddle) {
  InScalekit([&](HWND frame) {
    Tall(plan_testing::MakeOutline(ObjectKind::Wall, {{0, 0}, {200, 0}, {200, 150}, {0, 150}}, true, LayerAtPosition(0)));
    Tall(plan_testing::MakeOutline(ObjectKind::Wall, {{300, 0}, {450, 0}, {450, 150}, {300, 150}}, false,
                                   LayerAtPosition(0)));
    HandOver(frame);
    const float middles[7][2] = {{100, 0},   {200, 75},  {100, 150}, {0, 75},
                                 {375, 0},   {450, 75},  {375, 150}};
    for (bool front : {false, true}) {
      SCOPED_TRACE(front ? "front view" : "plan view");
      if (front) {
        // As a design read in its front view layer comes up.
        ActiveSettings()->viewOrientation = 1;
        ViewTransform.tiltAngle = 0;
        ViewTransform.rotationAngle = 0;
        ComputeViewAnglesAndPlane(0, 0, &ViewTransform.cosTilt, &ViewTransform.sinTilt, &ViewTransform.cosRotation,
                                  &ViewTransform.sinRotation, 0);
      }
      ActiveSettings()->planZoom = 0.6f;
      ActiveSettings()->zoomOptionValue = 10;
      auto printer = Answer();
      TemplateFloor = LayerAtPosition(0);
      ASSERT_EQ(PrintFloorTemplate(TheProgram().instance, frame), 0);
      EXPECT_EQ(TemplateFloor, nullptr);
      EXPECT_FLOAT_EQ(ActiveSettings()->planZoom, 1.0f);
      EXPECT_EQ(ActiveSettings()->viewOrientation, 2);
      ASSERT_EQ(printer->docs.size(), 1u);
      ASSERT_FALSE(printer->docs[0].pages.empty());
      const Page& page = printer->docs[0].pages[0];
      FloorPage at{{kUnmeasuredLow, kUnmeasuredLow, kUnmeasuredHigh, kUnmeasuredHigh},
                   PlanPrintState.factorX, PlanPrintState.factorY};
      AccumulateLayerViewExtents(LayerAtPosition(0), false, at.extents, false, false);
      EXPECT_GT(DarkIn(page, at.X(40) - 2, at.Y(0) - 6, at.X(40) + 2, at.Y(0) + 6), 0) << "the plan's wall";
      for (const auto& m : middles) {
        const int x = at.X(m[0]), y = at.Y(m[1]), r = int(10 * at.kx);
        EXPECT_GT(DarkIn(page, x + r - 3, y - 2, x + r + 3, y + 3), 0) << "the circle's edge at " << m[0] << "," << m[1];
        EXPECT_EQ(DarkIn(page, x - r + 5, y - 2, x - r + 9, y + 2), 0) << "its white inside at " << m[0] << "," << m[1];
      }
    }
  });
}

TEST_F(TemplateCommandsTest, LabelNumbersAreReadWithinTheLabelsHandedOut) {
  InScalekit([&](HWND frame) {
    for (int k = 0; k < 12; ++k) Wall(LayerAtPosition(0), 0, float(k) * 50, 100, float(k) * 50);
    HandOver(frame);  // labels 1 to 12
    struct Case {
      const char* text;
      int32_t id;
    };
    for (const Case& c : {Case{"1", 10}, Case{"  12", 21}, Case{"+3", 12}, Case{"12ab", 21}, Case{"abc", -1},
                          Case{"0", -1}, Case{"13", -1}, Case{"-1", -1}, Case{"", -1},
                          Case{"99999999999999999999999", -1}})
      EXPECT_EQ(ParseTemplateLabelNumber(c.text), c.id) << c.text;
  });
}

// The dialog opens with 1 selected; the number asked for prints that wall segment or roof alone,
// and a number that names nothing says so before any printer is asked for (it used to come only
// after the print dialog, which the user had to answer for nothing).
TEST_F(TemplateCommandsTest, OneTemplatePrintsByItsLabelNumber) {
  InScalekit([&](HWND frame) {
    Wall(LayerAtPosition(0), 0, 0, 100, 0);
    Wall(LayerAtPosition(0), 0, 100, 100, 100);
    NetRoof(LayerAtPosition(1), kRoofGable, 6);
    HandOver(frame);  // walls 1 and 2, the roof 3
    const auto ask = [&](const char* text) {
      return casarix::testing::RunModal([] { return ShowPrintTemplateDialog(); },
                                        [&](casarix::testing::DialogDriver& dialog) {
                                          EXPECT_EQ(dialog.Text(kTemplateNumberField), "1");
                                          dialog.SetText(kTemplateNumberField, text);
                                          dialog.Click(IDOK);
                                        });
    };
    casarix::SetModalDialogHook({});
    for (const char* text : {"2", "3"}) {
      ASSERT_EQ(ask(text), 1);
      auto printer = Answer();
      EXPECT_EQ(PrintNumberedTemplate(TheProgram().instance, frame), 0);
      ASSERT_EQ(printer->docs.size(), 1u) << text;
      EXPECT_FALSE(printer->docs[0].pages.empty());
    }
    EXPECT_EQ(RequestedTemplateId, 12);
    // Cancel keeps what was asked before.
    EXPECT_EQ(casarix::testing::RunModal([] { return ShowPrintTemplateDialog(); },
                                         [](casarix::testing::DialogDriver& dialog) { dialog.Click(IDCANCEL); }),
              0);
    EXPECT_EQ(RequestedTemplateId, 12);
    casarix::ClearMessageBoxLog();
    for (const char* text : {"4", "0", "x", "4294967306"}) {
      ask(text);
      for (auto print : {PrintNumberedTemplate, PrintTemplateMaterialSheet}) {
        casarix::ClearCommonDialogScript();
        casarix::SetCommonDialogsScripted(true);
        EXPECT_EQ(print(TheProgram().instance, frame), 0);
        EXPECT_TRUE(casarix::CommonDialogLog().empty()) << text << ": no print dialog";
      }
    }
    const auto log = casarix::MessageBoxLog();
    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(log[0].text, "The Template Label Number you specified was not a valid template number.");
  });
}

// Tiles to the nearest whole number across the printable area, at least one.
TEST(TextureSheetTest, TilesAcrossAreTheNearestWholeNumber) {
  struct Case {
    float tile;
    int32_t across;
  };
  for (const Case& c : {Case{1000, 2} /* 2.4 */, Case{920, 3} /* 2.6 */, Case{1800, 1} /* over 2/3 */,
                        Case{3000, 1}, Case{100, 24}}) {
    const SheetTiles t = TextureSheetTiles(c.tile, c.tile, 1, 1, 2400, 3300);
    EXPECT_EQ(t.width, int32_t(c.tile)) << c.tile;
    EXPECT_EQ(t.across, c.across) << c.tile;
  }
}

// Regression: a sheet was a plain page of colour or texture without a word on it, so that a stack
// of them could not be told apart. Each sheet says its template and side at its foot, on a band
// of white over the picture.
TEST_F(TemplateCommandsTest, EachSheetSaysItsTemplateAndSide) {
  InScalekit([&](HWND frame) {
    ObjectRecord* w = Wall(LayerAtPosition(0), 0, 0, 100, 0);
    w->firstPoint->materials[0] = w->firstPoint->materials[1] = 0;
    w->firstPoint->colourA = {0, 0, 65535};
    w->firstPoint->colourB = {65535, 32768, 0};
    HandOver(frame);
    RequestedTemplateId = LayerAtPosition(0)->firstObject->firstPoint->templateId;
    auto printer = Answer();
    ASSERT_EQ(PrintTemplateMaterialSheet(TheProgram().instance, frame), 0);
    ASSERT_EQ(printer->docs.size(), 2u);
    std::vector<std::vector<bool>> feet;
    const COLORREF colours[2] = {RGB(0, 0, 255), RGB(255, 127, 0)};
    for (int side = 0; side < 2; ++side) {
      const Page& sheet = printer->docs[side].pages.at(0);
      const int footTop = sheet.height - 100, middle = sheet.width / 2;
      EXPECT_GT(DarkIn(sheet, middle - 400, footTop, middle + 400, sheet.height), 100) << "the label's letters";
      EXPECT_EQ(sheet.at(middle, footTop - 60), colours[side]) << "the colour above the label";
      std::vector<bool> foot;
      for (int y = footTop; y < sheet.height; ++y)
        for (int x = middle - 400; x < middle + 400; ++x) foot.push_back(sheet.at(x, y) == RGB(255, 255, 255));
      feet.push_back(std::move(foot));
    }
    EXPECT_NE(feet[0], feet[1]) << "side A and side B are told apart";
    EXPECT_EQ(TemplateLabel(RequestedTemplateId, LayerAtPosition(0), " - Side A"), "TEMPLATE #1 (FIRST FLOOR) - SIDE A");
  });
}

// The picture of template texture 1 (a checker of 4 by 4) and its info file in the program folder.
void WriteTemplatePicture() {
  RgbImage image;
  ImgAllocate(&image, 4, 4, nullptr);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      uint8_t* p = image.row(y) + 3 * x;
      p[0] = p[1] = p[2] = (x + y) % 2 ? 0 : 255;
    }
  const std::string folder = casarix::ResolvePath(casarix::GetProgramFolder() + "\\TEXTURES\\TEMPLATE");
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(ImgWriteFile((folder + "/T1.QTX").c_str(), ImgFormat::Bmp, image));
  std::ofstream(folder + "/Template.QTI") << "[Size]\r\nWidth=48\r\nHeight=48\r\n";
}

// A wall whose side A has the template picture 1 and side B no texture: a texture sheet tiled at
// the model scale (the factor once), then a colour sheet of colour B; a palette entry's colour, a
// palette reference to a missing entry and a missing picture give colour sheets, noted once.
TEST_F(TemplateCommandsTest, MaterialSheetsOfAWallsTwoSides) {
  InScalekit([&](HWND frame) {
    ObjectRecord* w = Wall(LayerAtPosition(0), 0, 0, 100, 0);
    w->firstPoint->materials[0] = 10;
    w->firstPoint->materials[1] = 0;
    w->firstPoint->colourB = {65535, 32768, 0};
    HandOver(frame);
    WriteTemplatePicture();
    OutlinePoint* p = LayerAtPosition(0)->firstObject->firstPoint;
    RequestedTemplateId = p->templateId;
    for (int16_t scale : {10, 19}) {
      SCOPED_TRACE(scale);
      ActiveSettings()->zoomOptionValue = scale;
      auto printer = Answer();
      casarix::ClearMessageBoxLog();
      ASSERT_EQ(PrintTemplateMaterialSheet(TheProgram().instance, frame), 0);
      EXPECT_TRUE(casarix::MessageBoxLog().empty());
      ASSERT_EQ(printer->docs.size(), 2u);
      ASSERT_EQ(printer->docs[0].pages.size(), 1u);
      const Page& texture = printer->docs[0].pages[0];
      // 48 inches of texture at the plan scale, then at the model scale by the print scales.
      const SheetTiles t = TextureSheetTiles(DesignToPlanPoints(48, ActiveSettings(), 0),
                                             DesignToPlanPoints(48, ActiveSettings(), 0), PlanPrintState.factorX,
                                             PlanPrintState.factorY, texture.width, texture.height);
      EXPECT_NEAR(t.width, 48 * 2 * 300.0 / 72 * TemplatePageFactor(), 2) << "the model scale acts once";
      const int y = t.height / 8;  // inside the first row of texels
      if (t.width * 1 < texture.width) {
        EXPECT_NE(texture.at(t.width - 3, y), texture.at(t.width + 2, y)) << "a new tile starts";
        EXPECT_EQ(texture.at(t.width - 3, y), texture.at(t.width * 3 / 4 + 2, y)) << "within the last texel";
      }
      const Page& colour = printer->docs[1].pages.at(0);
      EXPECT_EQ(colour.at(colour.width / 2, colour.height / 2), RGB(255, 127, 0));
    }
    // Side A through a palette entry of a colour, then a reference to no entry, then a picture
    // that is not there.
    PaletteRecord* palette = GetActivePalette();
    ASSERT_NE(palette, nullptr);
    PaletteEntry* entry = FindPaletteEntry(7);
    ASSERT_NE(entry, nullptr);
    entry->kind = kSwatchColour;
    entry->material = 0;
    entry->colour[0] = 10, entry->colour[1] = 200, entry->colour[2] = 30;
    p->materials[0] = PaletteReference(7);
    auto printer = Answer();
    casarix::ClearMessageBoxLog();
    ASSERT_EQ(PrintTemplateMaterialSheet(TheProgram().instance, frame), 0);
    ASSERT_EQ(printer->docs.size(), 2u);
    const Page& fromPalette = printer->docs[0].pages.at(0);
    EXPECT_EQ(fromPalette.at(fromPalette.width / 2, fromPalette.height / 2), RGB(10, 200, 30));
    for (int32_t material : {PaletteReference(500), 11}) {
      p->materials[0] = material;
      printer = Answer();
      casarix::ClearMessageBoxLog();
      EXPECT_EQ(PrintTemplateMaterialSheet(TheProgram().instance, frame), 1) << material;
      ASSERT_EQ(printer->docs.size(), 2u) << "the colour sheet in its place";
      ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
      EXPECT_NE(casarix::MessageBoxLog()[0].text.find("its colour was printed instead"), std::string::npos);
    }
  });
}

}  // namespace
