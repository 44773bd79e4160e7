// Template paging and wall templates: the paging arithmetic as a table, the page set-up in
// floating point, the page origins of a job past 16 bits, the labels, the outline of a face
// with a hidden edge; then walls of a handed-over design printed through Scalekit's command to a
// printer that keeps every document (a plain wall, openings left white, a long wall over several
// pages and its copies, hidden floors and unbuilt segments named once, a cancelled dialog and a
// refused document), and a print to a PDF file read back by poppler's pdfinfo.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/scalekit/model/scalekit_profile.h"
#include "apps/scalekit/testing/template_print_fixture.h"
#include "apps/scalekit/program/scalekit_program.h"
#include "apps/scalekit/files/design_handover.h"
#include "apps/scalekit/model/model_scale.h"
#include "apps/scalekit/editor/template_paging.h"
#include "apps/scalekit/editor/template_printing.h"
#include "apps/scalekit/editor/roof_templates.h"
#include "apps/scalekit/editor/wall_templates.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "builders/wall_segment.h"
#include "files/design_file.h"
#include "files/plan_output.h"
#include "plan/testing/plan_objects.h"
#include "platform/base/msgbox.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/testing/recording_printer.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/pdf_printer.h"
#include "services/program_services.h"
#include "apps/casarix/program/casarix_profile.h"
#include "shell/printing.h"
#include "shell/startup.h"
#include "shell/testing/program_run.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"

namespace {

using namespace template_print_testing;

struct PagingCase {
  const char* name;
  float width, height;
  float pageWidth, pageHeight;
  int16_t scaleId;
  float planScale;
  bool first, second;
  int16_t across, down;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }

class TemplatePagingTest : public ::testing::TestWithParam<PagingCase> {
 protected:
  void TearDown() override { MaterialThickness = 18.0f; }
};

TEST_P(TemplatePagingTest, PagesAcrossAndDown) {
  const PagingCase& c = GetParam();
  DesignScope scope;
  scope.settings()->zoomOptionValue = c.scaleId;
  scope.settings()->planScale = c.planScale;
  PlanPrintState.resolutionX = PlanPrintState.resolutionY = 300;
  float extents[4] = {0, 0, c.height, c.width};
  const float page[4] = {0, 0, c.pageHeight, c.pageWidth};
  int16_t across = -1, down = -1;
  float sx = 0, sy = 0;
  ComputeTemplatePaging(extents, page, &across, &down, &sx, &sy, &c.first, &c.second);
  EXPECT_EQ(across, c.across);
  EXPECT_EQ(down, c.down);
  const float f = c.planScale / ModelScaleDivisor(c.scaleId);
  EXPECT_FLOAT_EQ(sx, 300.0f / 72 * f);
  EXPECT_FLOAT_EQ(sy, 300.0f / 72 * f);
  EXPECT_FLOAT_EQ(extents[kExtentRight], c.width + 18.0f * (c.first + c.second)) << "the allowance widens the right";
}

INSTANTIATE_TEST_SUITE_P(
    Table, TemplatePagingTest,
    ::testing::Values(PagingCase{"WiderThanAPage", 600, 96, 540, 720, 10, 36, false, false, 2, 1},
                      PagingCase{"ExactlyAPageWide", 540, 96, 540, 720, 10, 36, false, false, 1, 1},
                      PagingCase{"BothAllowancesFit", 504, 96, 540, 720, 10, 36, true, true, 1, 1},
                      PagingCase{"BothAllowancesOverflow", 505, 96, 540, 720, 10, 36, true, true, 2, 1},
                      PagingCase{"OneAllowance", 522, 96, 540, 720, 10, 36, true, false, 1, 1},
                      PagingCase{"LargeModelScale", 160, 96, 540, 720, 19, 36, false, false, 2, 1},
                      PagingCase{"ShortWallAtFullScale", 160, 96, 540, 720, 10, 36, false, false, 1, 1},
                      // Plan units at 1/4" = 1' are twice the length of those at 1/2": the factor
                      // is the plan scale over the model's divisor, not 36 over it.
                      PagingCase{"PlanScaleOtherThan36", 300, 96, 540, 720, 10, 72, false, false, 2, 1},
                      // A page 8.5 inches wide is 612 points, not a whole number of inches.
                      PagingCase{"PageOfHalfAnInch", 612, 96, 612, 792, 10, 36, false, false, 1, 1},
                      PagingCase{"PastAPageOfHalfAnInch", 613, 96, 612, 792, 10, 36, false, false, 2, 1},
                      PagingCase{"ZeroHeight", 300, 0, 540, 720, 10, 36, false, false, 1, 0},
                      PagingCase{"ModelScaleOutsideTheTable", 600, 96, 540, 720, 99, 36, false, false, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TemplatePagingEdgesTest, UnmeasuredExtentsTakeThePlanBoundsAndMissingArgumentsWriteNothing) {
  DesignScope scope;
  DesignSettings* s = scope.settings();
  s->zoomOptionValue = 10;
  s->planScale = 36;
  s->planTop = 0, s->planLeft = 0, s->planBottom = 700, s->planRight = 1000;
  float extents[4] = {kUnmeasuredLow, kUnmeasuredLow, kUnmeasuredHigh, kUnmeasuredHigh};
  const float page[4] = {0, 0, 720, 540};
  const bool no = false;
  int16_t across = -1, down = -1;
  float sx = 0, sy = 0;
  ComputeTemplatePaging(extents, page, &across, &down, &sx, &sy, &no, &no);
  EXPECT_EQ(across, 2);
  EXPECT_EQ(down, 1);
  EXPECT_FLOAT_EQ(extents[kExtentBottom], 700);
  across = down = -1;
  ComputeTemplatePaging(extents, nullptr, &across, &down, &sx, &sy, &no, &no);
  EXPECT_EQ(across, -1);
  ActiveDesign = nullptr;
  ComputeTemplatePaging(extents, page, &across, &down, &sx, &sy, &no, &no);
  EXPECT_EQ(down, -1) << "without a design nothing is written";
}

TEST(TemplatePageSetUpTest, ThePageInPointsIsWorkedOutInFloatingPoint) {
  auto printer = std::make_shared<casarix::RecordingPrinter>();
  PrinterCaps caps;
  caps.dpiX = caps.dpiY = 600;
  caps.width = caps.paperWidth = 5100;
  caps.height = caps.paperHeight = 6600;
  HDC dc = casarix::CreateRecordingPrinterDC(printer, caps);
  PlanPrintState.resolutionX = PlanPrintState.resolutionY = 600;
  const TemplatePageMetrics m = MeasureTemplatePage(dc);
  EXPECT_EQ(m.widthPixels, 5100);
  EXPECT_EQ(m.heightPixels, 6600);
  EXPECT_FLOAT_EQ(m.points[kExtentRight], 612);
  EXPECT_FLOAT_EQ(m.points[kExtentBottom], 792);
  EXPECT_FLOAT_EQ(TemplatePointFactorY, 600.0f / 72);
  DeleteDC(dc);
}

TEST(TemplateLabelTest, LabelsAreUpperCaseAndTheFloorNameIsBounded) {
  LayerRecord floor{};
  std::strcpy(floor.name, "First Floor");
  EXPECT_EQ(TemplatePageLabel(12, 2, 4, &floor), "TEMPLATE #3 (FIRST FLOOR) - PAGE 2 OF 4");
  EXPECT_EQ(TemplatePageLabel(10, 1, 6, &floor), "TEMPLATE #1 (FIRST FLOOR) - PAGE 1 OF 6");
  std::memset(floor.name, 'x', sizeof floor.name);  // a name from a file without its end
  const std::string label = TemplatePageLabel(10, 1, 1, &floor);
  EXPECT_EQ(label, "TEMPLATE #1 (" + std::string(sizeof floor.name, 'X') + ") - PAGE 1 OF 1");
}

// Draws the unrolled polygons on one page of a recording printer.
Page DrawOnPage(const UnrolledTemplate& t) {
  auto printer = std::make_shared<casarix::RecordingPrinter>();
  PrinterCaps caps;
  caps.width = caps.paperWidth = 400;
  caps.height = caps.paperHeight = 400;
  HDC dc = casarix::CreateRecordingPrinterDC(printer, caps);
  DOCINFO doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = "test";
  StartDoc(dc, &doc);
  StartPage(dc);
  CurrentTemplatePage = TemplatePage{0, 0, 400, 400};
  DrawUnrolledTemplate(dc, t);
  EndPage(dc);
  EndDoc(dc);
  DeleteDC(dc);
  return printer->pages.at(0);
}

UnrolledPolygon Square(int64_t x0, int64_t y0, int64_t x1, int64_t y1, bool hole) {
  UnrolledPolygon p;
  p.x = {x0, x1, x1, x0};
  p.y = {y0, y0, y1, y1};
  p.hiddenAfter = {1, 0, 0, 0};  // the first edge is hidden
  p.hole = hole;
  return p;
}

// A face whose first edge is hidden still closes from its last vertex to its first; a face is
// hatched inside its outline, a hole white inside its own.
TEST(WallTemplateDrawingTest, HiddenEdgesAreLeftOutAndTheFaceClosesToItsFirstVertex) {
  UnrolledTemplate t;
  t.polygons.push_back(Square(100, 100, 300, 300, true));
  Page page = DrawOnPage(t);
  EXPECT_FALSE(Dark(page, 200, 100)) << "the hidden edge";
  EXPECT_TRUE(Dark(page, 300, 200));
  EXPECT_TRUE(Dark(page, 200, 300));
  EXPECT_TRUE(Dark(page, 100, 200)) << "the closing edge back to the first vertex";
  EXPECT_EQ(DarkIn(page, 110, 110, 290, 290), 0) << "a hole is white";

  t.polygons.clear();
  t.polygons.push_back(Square(50, 50, 350, 350, false));
  t.polygons.push_back(Square(150, 150, 250, 250, true));
  page = DrawOnPage(t);
  EXPECT_GT(DarkIn(page, 60, 60, 140, 140), 200) << "hatched";
  EXPECT_EQ(DarkIn(page, 160, 160, 240, 240), 0) << "the hole over it is white";
  EXPECT_EQ(DarkIn(page, 360, 360, 400, 400), 0) << "nothing outside";
}

// The index keeps each id's items in list order, and a segment's measure made of its items'
// measures is the measure of one walk over all their vertices: an extreme two items reach alike
// stays the earlier item's, with that item's other plan coordinate.
TEST(TemplateItemIndexTest, ItemsKeepTheirOrderAndTheirMeasuresMergeAsOneWalk) {
  struct Made {
    int32_t id;
    std::vector<std::array<float, 3>> vertices;  // x, y, z
  };
  const Made made[] = {
      {11, {{0, -96, 5}, {144, -96, 5}, {144, 0, 7}}},
      {12, {{500, -10, 500}}},
      {11, {{0, -120, 9}, {144, 0, 2}, {60, 10, 3}}},
      {13, {{1, 1, 1}}},
  };
  RenderItem* first = nullptr;
  RenderItem* previous = nullptr;
  std::vector<RenderItem*> items;
  for (const Made& m : made) {
    RenderItem* item = NewRenderItem();
    item->look1.materialId = m.id;
    auto* v = static_cast<OutlineVertex*>(std::calloc(m.vertices.size(), sizeof(OutlineVertex)));
    for (size_t k = 0; k < m.vertices.size(); ++k) v[k].x = m.vertices[k][0], v[k].y = m.vertices[k][1], v[k].z = m.vertices[k][2];
    item->faces = NewRenderFace(v, static_cast<int32_t>(m.vertices.size()), 0, 0, 1);
    (previous ? previous->next : first) = item;
    previous = item;
    items.push_back(item);
  }
  const TemplateItemIndex index(first);
  const std::span<RenderItem* const> elevens = index.ItemsOf(11);
  ASSERT_EQ(elevens.size(), 2u);
  EXPECT_EQ(elevens[0], items[0]);
  EXPECT_EQ(elevens[1], items[2]);
  EXPECT_EQ(index.ItemsOf(13).size(), 1u);
  EXPECT_TRUE(index.ItemsOf(99).empty());

  float merged[4], walked[4];
  const float mergedZ = MeasureWallTemplateItems(MeasureTemplateItems(elevens), merged);
  // The same vertices as one item's.
  RenderItem* whole = NewRenderItem();
  auto* v = static_cast<OutlineVertex*>(std::calloc(6, sizeof(OutlineVertex)));
  int n = 0;
  for (int k : {0, 2})
    for (const auto& p : made[k].vertices) v[n].x = p[0], v[n].y = p[1], v[n].z = p[2], ++n;
  whole->faces = NewRenderFace(v, n, 0, 0, 1);
  const std::vector<RenderItem*> one{whole};
  const float walkedZ = MeasureWallTemplateItems(MeasureTemplateItems(one), walked);
  for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(merged[k], walked[k]) << k;
  EXPECT_FLOAT_EQ(mergedZ, walkedZ);
  EXPECT_FLOAT_EQ(mergedZ, 5) << "x 0 is reached first at z 5, then again at z 9";
  EXPECT_FLOAT_EQ(merged[kExtentTop], -120);
  EXPECT_FLOAT_EQ(merged[kExtentBottom], 10);
  FreeRenderItem(whole);
  for (RenderItem* item : items) {
    item->next = nullptr;
    FreeRenderItem(item);
  }
}

class WallTemplatePrintTest : public TemplatePrintTest {};

// A job's pages abut and their origins go on past 16 bits; copies number their pages afresh.
TEST_F(WallTemplatePrintTest, JobPagesAbutPastSixteenBitOriginsAndCopiesStartAgain) {
  InScalekit([&](HWND) {
    auto printer = std::make_shared<casarix::RecordingPrinter>();
    PrinterCaps caps;
    caps.width = caps.paperWidth = 300;
    caps.height = caps.paperHeight = 200;
    HDC dc = casarix::CreateRecordingPrinterDC(printer, caps);
    PlanPrintState.resolutionX = PlanPrintState.resolutionY = 300;
    const TemplatePageMetrics page = MeasureTemplatePage(dc);
    PlanPrintState.factorX = PlanPrintState.factorY = 1.0f;
    PrintDialogRecord.nCopies = 2;
    const float extents[4] = {0, 0, 300, 120 * 300};
    std::vector<TemplatePage> drawn;
    ASSERT_TRUE(RunTemplatePrintJob(dc, extents, 120, 2, page, 10, nullptr,
                                    [&](HDC) { drawn.push_back(CurrentTemplatePage); }));
    ASSERT_EQ(drawn.size(), 2u * 120 * 2);
    EXPECT_EQ(printer->pages.size(), drawn.size());
    EXPECT_EQ(drawn[119].originX, 119 * 300) << "past 32767";
    EXPECT_EQ(drawn[120].originX, 0);
    EXPECT_EQ(drawn[120].originY, 200);
    EXPECT_EQ(drawn[240].originX, 0) << "the second copy starts again";
    EXPECT_EQ(drawn[240].originY, 0);
    EXPECT_TRUE(TemplatePrintStateCleared());
    PrintDialogRecord.nCopies = 1;
    DeleteDC(dc);
  });
}

// Through the File menu's command: one document named "Scalekit" with one page, the unrolled
// wall from the page's corner at its model size.
TEST_F(WallTemplatePrintTest, APlainWallPrintsOnOnePageAtItsModelSize) {
  InScalekit([&](HWND frame) {
    Wall(LayerAtPosition(0), 0, 0, 100, 0);
    HandOver(frame);
    auto printer = Answer();
    casarix::ClearMessageBoxLog();
    SendMessage(frame, WM_COMMAND, kTemplateCmdPrintWalls, 0);
    EXPECT_TRUE(casarix::MessageBoxLog().empty());
    ASSERT_EQ(printer->docs.size(), 1u);
    EXPECT_EQ(printer->docs[0].name, "Scalekit");
    EXPECT_TRUE(printer->docs[0].ended);
    ASSERT_EQ(printer->docs[0].pages.size(), 1u);
    float e[4];
    Measured(LayerAtPosition(0)->firstObject->firstPoint, e);
    EXPECT_NEAR(e[kExtentRight] - e[kExtentLeft], 100, 20) << "the segment's length";
    EXPECT_GT(e[kExtentBottom] - e[kExtentTop], 40) << "and its height";
    const RECT box = DarkBox(printer->docs[0].pages[0]);
    EXPECT_LE(box.left, 1);
    EXPECT_LE(box.top, 1);
    EXPECT_NEAR(box.right - box.left, (e[kExtentRight] - e[kExtentLeft]) * Scale(), 3);
    EXPECT_NEAR(box.bottom - box.top, (e[kExtentBottom] - e[kExtentTop]) * Scale(), 3);
    EXPECT_TRUE(TemplatePrintStateCleared());
  });
}

// The door's and the window's holes are white inside the hatched wall.
TEST_F(WallTemplatePrintTest, DoorsAndWindowsLeaveWhiteHoles) {
  InScalekit([&](HWND frame) {
    ObjectRecord* w = Wall(LayerAtPosition(0), 0, 0, 240, 0);
    Opening(w, ObjectKind::Door, 60);
    Opening(w, ObjectKind::Window, 170);
    HandOver(frame);
    auto printer = Answer();
    ASSERT_EQ(PrintAllWallTemplates(TheProgram().instance, frame), 0);
    ASSERT_EQ(printer->docs.size(), 1u);
    const Page& page = printer->docs[0].pages.at(0);
    float e[4];
    Measured(LayerAtPosition(0)->firstObject->firstPoint, e);
    const float k = Scale(), wallHeight = e[kExtentBottom] - e[kExtentTop];
    // Page pixels of a place along the wall (from its start) and a height above its foot.
    const auto X = [&](float along) { return int(along * k); };
    const auto Y = [&](float height) { return int((wallHeight - height) * k); };
    EXPECT_EQ(DarkIn(page, X(60) - 10, Y(40) - 10, X(60) + 10, Y(40) + 10), 0) << "the door";
    EXPECT_EQ(DarkIn(page, X(170) - 10, Y(50) - 10, X(170) + 10, Y(50) + 10), 0) << "the window";
    EXPECT_GT(DarkIn(page, X(120) - 10, Y(40) - 10, X(120) + 10, Y(40) + 10), 20) << "the wall between";
    EXPECT_GT(DarkIn(page, X(170) - 10, Y(15) - 10, X(170) + 10, Y(15) + 10), 20) << "below the window";
  });
}

// Regression: a wall running along z laid its sides out from their plan x, not from where they
// start along the wall, so the inner side of a room's wall (shortened by the corners) landed a
// wall's thickness the wrong way and its window's hole beside the outer side's: part of the hole
// showed hatched (template 2 of the test house). Both sides start where they start along the
// wall, their holes fall on one another, and the window is white through.
TEST_F(WallTemplatePrintTest, AWindowInAWallAlongZIsCutThroughBothSides) {
  InScalekit([&](HWND frame) {
    ObjectRecord* room = Tall(plan_testing::MakeOutline(ObjectKind::Wall, {{0, 0}, {240, 0}, {240, 200}, {0, 200}},
                                                        true, LayerAtPosition(0)));
    Opening(room, ObjectKind::Window, 100, 1);
    HandOver(frame);
    OutlinePoint* along = LayerAtPosition(0)->firstObject->firstPoint->next;
    RequestedTemplateId = along->templateId;
    auto printer = Answer();
    ASSERT_EQ(PrintNumberedTemplate(TheProgram().instance, frame), 0);
    ASSERT_EQ(printer->docs.size(), 1u);
    const Page& page = printer->docs[0].pages.at(0);
    float e[4];
    Measured(along, e);
    const float k = Scale(), wallHeight = e[kExtentBottom] - e[kExtentTop];
    const auto X = [&](float a) { return int(a * k); };
    const auto Y = [&](float height) { return int((wallHeight - height) * k); };
    // The window, 32 wide and 40 high at 30 (its top arched), centred 100 along the wall from its
    // first corner, which the outer side starts half a thickness before.
    const float centre = 100 + ((e[kExtentRight] - e[kExtentLeft]) - 200) / 2;
    EXPECT_EQ(DarkIn(page, X(centre - 12), Y(60), X(centre + 12), Y(32)), 0) << "the window's hole";
    EXPECT_GT(DarkIn(page, X(centre - 40), Y(60), X(centre - 24), Y(32)), 20) << "the wall beside it";
    // The window's hole in each side of the wall lies where the other side's lies.
    UnrolledTemplate unrolled;
    ASSERT_TRUE(UnrollWallTemplate(MeasureTemplateItems(TemplateItemIndex(RenderItemList).ItemsOf(along->templateId)), &unrolled));
    std::vector<std::pair<int64_t, int64_t>> holes;
    for (const UnrolledPolygon& p : unrolled.polygons)
      if (p.hole) holes.emplace_back(*std::min_element(p.x.begin(), p.x.end()), *std::max_element(p.x.begin(), p.x.end()));
    ASSERT_EQ(holes.size(), 2u) << "one hole a side";
    EXPECT_NEAR(double(holes[0].first), double(holes[1].first), 1.0);
    EXPECT_NEAR(double(holes[0].second), double(holes[1].second), 1.0);
  });
}

// At 1:10 a wall 1000 long is 3600 points: six letter pages across, one down, each labelled
// and abutting; two copies print the six again.
TEST_F(WallTemplatePrintTest, ALongWallTilesOverLabelledPagesAndCopiesRepeatThem) {
  InScalekit([&](HWND frame) {
    Wall(LayerAtPosition(0), 0, 0, 1000, 0);
    ActiveSettings()->zoomOptionValue = 19;
    HandOver(frame);
    auto printer = Answer(2);
    ASSERT_EQ(PrintAllWallTemplates(TheProgram().instance, frame), 0);
    ASSERT_EQ(printer->docs.size(), 1u);
    const auto& pages = printer->docs[0].pages;
    ASSERT_EQ(pages.size(), 12u);
    for (size_t i = 0; i < 6; ++i) {
      const Page& p = pages[i];
      EXPECT_GT(DarkIn(p, p.width / 2 - 300, p.height - 60, p.width / 2 + 300, p.height), 50) << "label " << i;
      // The wall runs on across every page but the last, to its right edge.
      if (i < 5) EXPECT_GT(DarkIn(p, p.width - 20, 100, p.width, 300), 10) << i;
      EXPECT_EQ(p.pixels, pages[i + 6].pixels) << "the copy of page " << i;
    }
  });
}

// Segments with nothing built (a hidden floor, a wall whose faces are gone) print no page: they
// are named once, and the command gives failure; the rest prints.
TEST_F(WallTemplatePrintTest, SegmentsWithoutFacesAreNamedNotPrintedBlank) {
  InScalekit([&](HWND frame) {
    Wall(LayerAtPosition(0), 0, 0, 100, 0);
    Wall(LayerAtPosition(0), 0, 100, 100, 100);
    Wall(LayerAtPosition(1), 0, 0, 100, 0);
    HandOver(frame);
    LayerAtPosition(1)->shown = 0;
    RebuildDesign3D();
    ObjectRecord* unbuilt = LayerAtPosition(0)->firstObject->next;
    ASSERT_TRUE(FreeObjectRenderItems(unbuilt));
    const int32_t unbuiltId = unbuilt->firstPoint->templateId;
    const int32_t hiddenId = LayerAtPosition(1)->firstObject->firstPoint->templateId;
    auto printer = Answer();
    casarix::ClearMessageBoxLog();
    EXPECT_EQ(PrintAllWallTemplates(TheProgram().instance, frame), 1);
    EXPECT_EQ(printer->docs.size(), 1u) << "the built wall alone";
    const auto log = casarix::MessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    for (int32_t id : {unbuiltId, hiddenId})
      EXPECT_NE(log[0].text.find("#" + std::to_string(id - kTemplateLabelOffset)), std::string::npos) << log[0].text;
    EXPECT_EQ(log[0].caption, "Tarvo Scalekit");
  });
}

// Print All Wall Templates on a design without walls asked for a printer and then did nothing
// a user could see. The print dialog is still shown; then the user is told there is nothing to
// print, and nothing goes to the printer. Print All Roof Templates does the same without roofs.
TEST_F(WallTemplatePrintTest, ADesignWithoutWallsOrRoofsSaysThereIsNothingToPrint) {
  InScalekit([&](HWND frame) {
    HandOver(frame);
    for (bool walls : {true, false}) {
      SCOPED_TRACE(walls ? "walls" : "roofs");
      auto printer = Answer();
      casarix::ClearMessageBoxLog();
      EXPECT_EQ(walls ? PrintAllWallTemplates(TheProgram().instance, frame)
                      : PrintAllRoofTemplates(TheProgram().instance, frame),
                1);
      EXPECT_TRUE(printer->docs.empty());
      const auto log = casarix::MessageBoxLog();
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].text, walls ? kNoWallTemplatesText : kNoRoofTemplatesText);
      EXPECT_TRUE(TemplatePrintStateCleared());
    }
  });
}

TEST_F(WallTemplatePrintTest, CancelPrintsNothingAndRefusedDocumentsOrPagesAreToldOnce) {
  InScalekit([&](HWND frame) {
    Wall(LayerAtPosition(0), 0, 0, 100, 0);
    Wall(LayerAtPosition(0), 0, 100, 100, 100);
    HandOver(frame);
    casarix::SetCommonDialogsScripted(true);
    casarix::CancelPrintDialog();
    casarix::ClearMessageBoxLog();
    EXPECT_EQ(PrintAllWallTemplates(TheProgram().instance, frame), 1);
    EXPECT_TRUE(casarix::MessageBoxLog().empty());

    auto printer = Answer();
    printer->refuseDoc = true;
    EXPECT_EQ(PrintAllWallTemplates(TheProgram().instance, frame), 1);
    EXPECT_TRUE(printer->docs.empty());
    const auto log = casarix::MessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].text.find("#1, #2"), std::string::npos) << log[0].text;
    EXPECT_TRUE(TemplatePrintStateCleared());

    // A page the printer cannot take: told once for both templates, the command failing.
    casarix::ClearMessageBoxLog();
    printer = Answer();
    printer->failPages = true;
    EXPECT_EQ(PrintAllWallTemplates(TheProgram().instance, frame), 1);
    ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
    EXPECT_NE(casarix::MessageBoxLog()[0].text.find("not printed completely"), std::string::npos);
    EXPECT_TRUE(TemplatePrintStateCleared());
  });
}

// A closed room of four points prints four templates, as does the same room drawn open with its
// last point on its first.
TEST_F(WallTemplatePrintTest, ClosedAndOpenRoomsPrintFourTemplatesEach) {
  InScalekit([&](HWND frame) {
    Tall(plan_testing::MakeOutline(ObjectKind::Wall, {{0, 0}, {100, 0}, {100, 80}, {0, 80}}, true,
                                   LayerAtPosition(0)));
    Tall(plan_testing::MakeOutline(ObjectKind::Wall, {{200, 0}, {300, 0}, {300, 80}, {200, 80}, {200, 0}}, false,
                                   LayerAtPosition(0)));
    HandOver(frame);
    auto printer = Answer();
    ASSERT_EQ(PrintAllWallTemplates(TheProgram().instance, frame), 0);
    ASSERT_EQ(printer->docs.size(), 8u);
    for (const auto& doc : printer->docs) EXPECT_EQ(doc.pages.size(), 1u);
  });
}

// The real output: the long wall printed to a PDF file, one letter page per tile.
TEST_F(WallTemplatePrintTest, APdfPrintHasOnePagePerTile) {
  if (std::system("pdfinfo -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "poppler-utils is not installed";
  InScalekit([&](HWND frame) {
    Wall(LayerAtPosition(0), 0, 0, 1000, 0);
    ActiveSettings()->zoomOptionValue = 19;
    HandOver(frame);
    const std::string pdf = folder_.disk("walls.pdf");
    casarix::CommonDialogAnswer a;
    a.printer = casarix::NewPdfPrinterOutput(pdf, &a.printerCaps);
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerCommonDialog(a);
    ASSERT_EQ(PrintAllWallTemplates(TheProgram().instance, frame), 0);
    const std::string info = folder_.disk("info.txt");
    ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + info + "'").c_str()), 0);
    std::ifstream in(info);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Pages:           6\n"), std::string::npos) << text;
    EXPECT_NE(text.find("612 x 792 pts"), std::string::npos) << text;
  });
}

}  // namespace
