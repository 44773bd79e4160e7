// The readout pane of the running frame: the cells written by the readout entries (blank rules,
// the doubling while drawing from the centre, the angle's form), nothing without a design, the
// selection's sizes written by the design view, and a pane that goes away leaving the program.
#include "apps/shapewright/editor/model_readouts.h"

#include <gtest/gtest.h>

#include <string>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/program/modeller_program.h"
#include "apps/shapewright/editor/view_points.h"
#include "apps/shapewright/editor/view_presses.h"
#include "apps/shapewright/testing/design_view_input.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "platform/ui/ui.h"
#include "services/status_readouts.h"

namespace {

class ModelReadoutsTest : public ModellerRunTest {};

std::string Cell(int c) { return ReadoutCellText(c); }

TEST_F(ModelReadoutsTest, CellsAsATable) {
  Run([&](HWND) {
    ASSERT_NE(ReadoutPaneWindow, nullptr);
    ASSERT_NE(ActiveModel, nullptr);
    ModelSettings* s = ActiveModel->settings;
    // Neither the setting nor the drag doubles a value alone: a width of 1.5 reads 3'-0" in the
    // one row that has both, and 1'-6" in the two rows that have just one.
    struct Case {
      const char* name;
      float w, h, d;
      bool fromCentre, drawing;
      const char *cw, *ch, *cd;
    };
    const Case cases[] = {
        {"feet, a zero blank, absolute values", 2, 0, -3, false, false, "2'-0\"", "", "3'-0\""},
        {"from the centre while drawing: doubled", 1.5f, 1, 1, true, true, "3'-0\"", "2'-0\"", "2'-0\""},
        {"from the centre outside a drag", 1.5f, 1, 1, true, false, "1'-6\"", "1'-0\"", "1'-0\""},
        {"drawing, from the corner", 1.5f, 1, 1, false, true, "1'-6\"", "1'-0\"", "1'-0\""},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      s->Set<uint8_t>(ModelCommandField::kDrawFromCentre, c.fromCentre ? 1 : 0);
      ToolDragActive = c.drawing ? 1 : 0;
      CurrentModelTool = c.drawing ? 300 : 200;
      ShowDimensionReadouts(c.w, c.h, c.d);
      EXPECT_EQ(Cell(kReadoutCellW), c.cw);
      EXPECT_EQ(Cell(kReadoutCellH), c.ch);
      EXPECT_EQ(Cell(kReadoutCellD), c.cd);
    }
    // The last row leaves a drag active, so the tool state and the setting go back to rest here;
    // the single writes below expect plain lengths, 2 giving 2'-0".
    ToolDragActive = 0;
    CurrentModelTool = 200;
    s->Set<uint8_t>(ModelCommandField::kDrawFromCentre, 0);
    ShowElevationReadout(32000);
    EXPECT_EQ(Cell(kReadoutCellE), "");
    // A float holds 32000.5 exactly, so this value does differ from the blank mark and shows that
    // the comparison has no tolerance of half a unit.
    ShowElevationReadout(32000.5f);
    EXPECT_NE(Cell(kReadoutCellE), "") << "only 32000 itself is blank";
    // The elevation is taken in model points, not design units, hence the conversion; two feet
    // above zero is a negative model y and reads as a positive 2'-0".
    ShowElevationReadout(-ModelDesignToPoints(2, s));
    EXPECT_EQ(Cell(kReadoutCellE), "2'-0\"") << "model y grows downward";
    ShowAngleReadout(45);
    EXPECT_EQ(Cell(kReadoutCellAngle), "45.0\xB0");
    ShowAngleReadout(32000);
    EXPECT_EQ(Cell(kReadoutCellAngle), "");
    // The pane shows the text it keeps.
    ShowWidthReadout(2);
    ShowHeightReadout(0);
    ShowDepthReadout(-1);
    EXPECT_EQ(Cell(kReadoutCellW), "2'-0\"");
    EXPECT_EQ(Cell(kReadoutCellH), "");
    EXPECT_EQ(Cell(kReadoutCellD), "1'-0\"");
    // Without a design nothing is written.
    ModelDocument* kept = ActiveModel;
    // The cells hold 2'-0" and a blank at this point, so a write of 5 or 10 that got through would
    // show. The design is put back before the checks, and before the frame runs on.
    ActiveModel = nullptr;
    ShowWidthReadout(5);
    ShowAngleReadout(10);
    ActiveModel = kept;
    EXPECT_EQ(Cell(kReadoutCellW), "2'-0\"");
    EXPECT_EQ(Cell(kReadoutCellAngle), "");
  });
}

TEST_F(ModelReadoutsTest, TheSelectionsSizesReachTheCells) {
  Run([&](HWND) {
    // The loop frees the head until the list is empty, so it relies on FreeModelObject unlinking
    // the object; nothing left in this layer can then add to the sizes.
    ModelLayer* layer = ActiveModel->firstLayer;
    while (layer->firstObject) FreeModelObject(layer->firstObject);
    ModelSettings* s = ActiveModel->settings;
    const float foot = ModelDesignToPoints(1, s);
    ModelObject* o = FrontSquare(0, -foot, 2 * foot, layer);
    ForEachPointInTree(o, [](ModelPoint* p) { p->selected = 1; });
    // Selection is a flag on each point and setting it writes no cell, so the update is called by
    // hand. The square is flat, so D is 0 and blank; its largest y is -foot, which E shows as
    // 1'-0".
    UpdateModelReadouts();
    EXPECT_EQ(Cell(kReadoutCellW), "2'-0\"");
    EXPECT_EQ(Cell(kReadoutCellH), "2'-0\"");
    EXPECT_EQ(Cell(kReadoutCellD), "");
    EXPECT_EQ(Cell(kReadoutCellE), "1'-0\"");
    ForEachPointInTree(o, [](ModelPoint* p) { p->selected = 0; });
    UpdateModelReadouts();
    EXPECT_EQ(Cell(kReadoutCellW), "");
    EXPECT_EQ(Cell(kReadoutCellE), "");
  });
}

TEST_F(ModelReadoutsTest, DestroyingThePaneLeavesTheProgramRunning) {
  Run([&](HWND frame) {
    ASSERT_NE(ReadoutPaneWindow, nullptr);
    ASSERT_TRUE(DestroyWindow(ReadoutPaneWindow));
    MSG msg;
    // Looks for a quit message without taking it from the queue; a pane that ended the program on
    // its destruction, as a main window does, would have one waiting here.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_EQ(ReadoutPaneWindow, nullptr);
    ShowWidthReadout(3);  // no pane: nothing drawn, nothing breaks
  });
}


// The readouts follow the metric display unit the Options menu chooses.
TEST_F(ModelReadoutsTest, MetricCellsInTheDisplayUnit) {
  Run([&](HWND) {
    const bool metric = ModellerMetricUnits;
    const int16_t unit = MetricDisplayUnit;
    ModellerMetricUnits = true;
    ModelSettings* s = ActiveModel->settings;
    const int16_t precision = s->I16(ModelCommandField::kPrecision);
    const int16_t designUnit = s->I16(ModelField::kDesignUnit);
    s->Set<int16_t>(ModelCommandField::kPrecision, 5060);  // two decimals
    s->Set<int16_t>(ModelField::kDesignUnit, 7);           // decimetres, a metric design's unit
    const struct {
      int16_t unit;
      const char* text;
    } cases[] = {{kDisplayCentimetres, "150.00cm"}, {kDisplayDecimetres, "15.00dm"}, {kDisplayMetres, "1.50m"}};
    // The length is written again for each unit, since the cell's text is made at the write: 15
    // decimetres are 150 centimetres or 1.5 metres.
    for (const auto& c : cases) {
      MetricDisplayUnit = c.unit;
      ShowWidthReadout(15);  // 15 decimetres
      EXPECT_EQ(Cell(kReadoutCellW), c.text) << c.unit;
    }
    s->Set<int16_t>(ModelCommandField::kPrecision, precision);
    s->Set<int16_t>(ModelField::kDesignUnit, designUnit);
    ModellerMetricUnits = metric;
    MetricDisplayUnit = unit;
  });
}

}  // namespace
