// The elevation pane in the running program: what it shows for the selection or the working
// elevation, and what a press or drag on its scale does to them.
#include <cmath>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/selection.h"
#include "services/testing/toolpod_guard_calls.h"
#include "services/peer_programs.h"
#include "files/undo_push.h"
#include "plan/testing/plan_objects.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/testing/ui_fixture.h"
#include "pages/elevation_support.h"
#include "plan/supporting_objects.h"
#include "shell/elevation_pane.h"
#include "shell/frame.h"
#include "shell/testing/frame_record.h"
#include "shell/testing/program_run.h"

namespace {

// Adds nothing to its base. The tests pass their bodies to InProgram as lambdas, so a failed
// ASSERT leaves only the lambda. The bodies work on process-wide state such as ActiveDesign,
// ElevationSlider and UndoStepCount, which is why each case sets up its own values before it
// checks anything.
class ElevationPaneTest : public casarix::testing::ProgramRunTest {};

// Turns a COLORREF, which holds red in its low byte, into the opaque 0xFFRRGGBB form WindowPixel
// results are compared with. RGB(255, 0, 0) is 0x000000FF and becomes 0xFFFF0000; green stays in
// the middle byte.
uint32_t Screen(COLORREF c) { return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// Empties the working floor, then adds one selected drawn line at each elevation (inches).
std::vector<ObjectRecord*> MakeSelection(const std::vector<float>& elevations) {
  // The loop below ends only because FreeObject takes the object off the floor's list. Pointers
  // returned by an earlier call are dangling once this has run.
  LayerRecord* floor = ActiveDesign->workingFloor;
  while (floor->firstObject) FreeObject(floor->firstObject);
  std::vector<ObjectRecord*> made;
  float x = 0;
  // Lines are 72 wide and start 200 apart (0 to 72, 200 to 272), so they do not overlap.
  for (float e : elevations) {
    ObjectRecord* line = plan_testing::MakeOutline(ObjectKind::Detail, {{x, 0.0f}, {x + 72.0f, 144.0f}}, false, floor);
    EXPECT_NE(line, nullptr);
    // A line that could not be made is skipped, so the result can be shorter than the list of
    // elevations; callers that index both must compare the sizes first.
    if (!line) continue;
    line->subtype = 1;
    // Stored in inches without conversion: 120 is shown as 10'-0".
    line->elevation = e;
    line->rebuild3D = 0;  // settled, as a drawn object is once shown
    RecomputeObjectExtents(line);
    SelectPlanObject(line, 1, false);
    made.push_back(line);
    x += 200.0f;
  }
  return made;
}

// The tip the marker carries.
std::string MarkerTip() {
  char text[128] = "";
  // The tool tip control finds a tool by its owner window and id together. The marker is
  // registered with its own window handle as the id and the pane as the owner, so both must be
  // filled in for the text to be found.
  TOOLINFO ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = ElevationPaneWindow;
  ti.uId = (UINT_PTR)ElevationMarkerWindow;
  ti.lpszText = text;
  // The control writes into the local buffer through lpszText; wParam gives it the buffer's size,
  // and the return makes a copy before the buffer goes.
  SendMessage(TheProgram().toolTip, TTM_GETTEXT, sizeof text, (LPARAM)&ti);
  return text;
}

// A client rectangle starts at 0, 0, so right and bottom are the width and height.
RECT ClientOf(HWND window) {
  RECT rc;
  GetClientRect(window, &rc);
  return rc;
}

// Only the top left corner is converted to the pane's coordinates; the width and height are taken
// from the screen rectangle, since moving the origin does not change them.
RECT MarkerInPane() {
  RECT rc;
  GetWindowRect(ElevationMarkerWindow, &rc);
  POINT corner{rc.left, rc.top};
  ScreenToClient(ElevationPaneWindow, &corner);
  return {corner.x, corner.y, corner.x + rc.right - rc.left, corner.y + rc.bottom - rc.top};
}

// The selection (or with nothing selected the working elevation) decides the marker, the bar
// along the right edge and the tool tip.
TEST_F(ElevationPaneTest, ShowsTheSelectionsElevationOrTheWorkingElevation) {
  InProgram([](HWND) {
    ASSERT_NE(ElevationPaneWindow, nullptr);
    ASSERT_NE(ElevationMarkerWindow, nullptr);
    DesignSettings* s = ActiveDesign->settings;
    const int h = ClientOf(ElevationPaneWindow).bottom;
    // 68 pixels over 34 steps is two pixels a step, the least at which neighbouring positions stay
    // clearly apart after rounding.
    ASSERT_GE(h, 68);
    // The bar's colour tells what is shown: white for the working elevation, the highlight colour
    // for a selection at a whole value, the shadow colour for a value between two whole ones.
    const COLORREF white = RGB(255, 255, 255), highlight = GetSysColor(COLOR_HIGHLIGHT),
                   shadow = GetSysColor(COLOR_BTNSHADOW);
    enum Edge { Inside, Above, Below };
    // Positions follow from 22 minus the value: 96 inches is 8 feet, so 14; -60 is -5 feet, so 27;
    // 42 is 3.5 feet, so 18.5, written 185. Values off the scale keep their unlimited position, -3
    // for 25 feet and 37 for -15 feet. Readout 3 shows feet and 4 metres, where 2.004 metres still
    // counts as the whole value 2.
    struct Case {
      const char* what;
      int16_t readout;
      float working;
      std::vector<float> elevations;
      // Null leaves the wording unchecked; the tip must still agree with ElevationPaneTipText.
      const char* tip;
      bool marker;       // shown at a whole value
      int position;      // of the marker, or the bar's fractional position times 10
      Edge edge;
      COLORREF bar;      // 0: no bar
    } cases[] = {
        {"nothing selected", 3, 96.0f, {}, "Working Elevation: 8'-0\"", true, 14, Inside, white},
        {"one object", 3, 96.0f, {120.0f}, "Elevation: 10'-0\"", true, 12, Inside, highlight},
        {"objects alike", 3, 0.0f, {-60.0f, -60.0f}, "Elevation: -5'-0\"", true, 27, Inside, highlight},
        {"between whole feet", 3, 0.0f, {42.0f}, "Elevation: 3'-6\"", false, 185, Inside, shadow},
        {"above the scale", 3, 0.0f, {300.0f}, "Elevation: 25'-0\"", true, -3, Above, highlight},
        {"below the scale", 3, 0.0f, {-180.0f}, "Elevation: -15'-0\"", true, 37, Below, highlight},
        {"almost whole metres", 4, 0.0f, {2.004f * 39.37f}, nullptr, true, 20, Inside, highlight},
        {"objects differ", 3, 0.0f, {24.0f, 36.0f}, "Multiple Elevations", false, 0, Inside, 0},
    };
    for (const Case& c : cases) {
      s->readoutSystem = c.readout;
      s->workingElevation = c.working;
      // With an empty list this only clears the floor, which leaves nothing selected and so brings
      // up the working elevation.
      MakeSelection(c.elevations);
      RefreshElevationState();
      // The tip, the marker window and the painted pixels are read only after pending messages
      // have been handled.
      casarix::testing::Pump();
      const ElevationSliderState& e = ElevationSlider;
      if (c.tip) {
        EXPECT_EQ(MarkerTip(), c.tip) << c.what;
      }
      EXPECT_EQ(MarkerTip(), ElevationPaneTipText()) << c.what;
      // The marker is hidden both for a value between whole feet and for differing elevations; the
      // two are told apart by the bar, which only the first has.
      EXPECT_EQ(IsWindowVisible(ElevationMarkerWindow) != 0, c.marker) << c.what;
      EXPECT_EQ(e.workingMode, c.elevations.empty() ? 1 : 0) << c.what;
      EXPECT_EQ(e.above, c.edge == Above) << c.what;
      EXPECT_EQ(e.below, c.edge == Below) << c.what;
      if (c.marker) {
        EXPECT_EQ(e.markerPosition, c.position) << c.what;
        const RECT m = MarkerInPane();
        // A 13-pixel marker has its middle row 6 below its top, hence the 6 taken off: in a pane
        // 340 high, position 14 lies at y 140 and the marker's top at 134. Off the scale it rests
        // against the top or bottom edge instead.
        const int y = c.edge == Above ? 0 : c.edge == Below ? h - 12 : (int)std::lround(c.position * h / 34.0) - 6;
        EXPECT_EQ(m.top, y) << c.what;
        EXPECT_EQ(m.right - m.left, 20) << c.what;
        EXPECT_EQ(m.bottom - m.top, 13) << c.what;
      } else if (c.bar) {
        // Multiplied by 10 to match the table's whole number: 18.5 against 185.
        EXPECT_FLOAT_EQ(e.fractionalPosition * 10, (float)c.position) << c.what;
      }
      const RECT rc = ClientOf(ElevationPaneWindow);
      // The bar runs from the value down to the pane's bottom, so this corner pixel has the bar's
      // colour wherever the bar begins. Right and bottom lie just outside the client area, hence
      // the -1.
      const uint32_t bottomRight = casarix::WindowPixel(ElevationPaneWindow, rc.right - 1, rc.bottom - 1);
      if (c.bar) {
        EXPECT_EQ(bottomRight, Screen(c.bar)) << c.what;
        // Off the scale the bar begins at the middle row of the resting marker: 6 with the
        // marker's top at 0, h - 6 with it at h - 12. Otherwise it begins at the value's own y;
        // the division by 10.0 undoes the table's scaling, so 185 in a pane 340 high gives 185
        // pixels.
        const int top = c.edge == Above   ? 6
                        : c.edge == Below ? h - 6
                        : (int)std::lround((c.marker ? c.position : c.position / 10.0) * h / 34.0);
        // Keeps top - 2 from going negative. The pixel directly above the bar is left unchecked.
        if (top > 1) {
          EXPECT_NE(casarix::WindowPixel(ElevationPaneWindow, rc.right - 1, top - 2), Screen(c.bar))
              << c.what << ": the bar begins at the value";
        }
      } else {
        EXPECT_EQ(bottomRight, Screen(GetSysColor(COLOR_BTNFACE))) << c.what;
      }
    }
    // The metric case changes the design's own settings; feet return here whichever case ran last.
    s->readoutSystem = 3;
  });
}

// A press on the scale, or a drag of the marker, moves the selection to the value let go at, or
// with nothing selected the working elevation; each records one step "Elevation Slider". Objects
// at different elevations move only when the user agrees.
TEST_F(ElevationPaneTest, PressOrDragSetsTheElevationWithOneStep) {
  InProgram([](HWND) {
    ASSERT_NE(ElevationPaneWindow, nullptr);
    DesignSettings* s = ActiveDesign->settings;
    const int h = ClientOf(ElevationPaneWindow).bottom;
    ASSERT_GE(h, 68);
    // The expected inches follow from the release position: 10 is 22 - 10 = 12 feet, or 144; 30 is
    // -8 feet, or -96. In metres, 20 is 2 metres, or 2 * 39.37. The bottom of the pane lies past
    // the last position allowed, 32, so it gives -10 feet, or -120.
    struct Case {
      const char* what;
      int16_t readout;
      std::vector<float> elevations;
      int position;          // where the mouse is let go; 99 is the pane's bottom
      bool fromMarker;       // the marker is pressed and dragged, rather than the scale pressed
      int answer;            // to the question; 0: no question expected
      // One elevation for each object, in the order they were made; empty when the working
      // elevation is the one to move.
      std::vector<float> after;
      // Each case starts at 12, so 12 afterwards shows that moving a selection leaves the working
      // elevation alone.
      float working;         // the working elevation after, from 12
      bool markerShown;
    } cases[] = {
        {"working elevation", 3, {}, 10, false, 0, {}, 144.0f, true},
        {"working elevation in metres", 4, {}, 20, false, 0, {}, 2 * 39.37f, true},
        {"one object", 3, {0.0f}, 10, false, 0, {144.0f}, 12.0f, true},
        {"dragging the marker", 3, {0.0f}, 30, true, 0, {-96.0f}, 12.0f, true},
        {"held at the bottom", 3, {0.0f}, 99, false, 0, {-120.0f}, 12.0f, true},
        {"one object in metres", 4, {0.0f}, 19, false, 0, {3 * 39.37f}, 12.0f, true},
        {"objects differ, yes", 3, {24.0f, 36.0f}, 18, false, IDYES, {48.0f, 48.0f}, 12.0f, true},
        {"objects differ, no", 3, {24.0f, 36.0f}, 18, false, IDNO, {24.0f, 36.0f}, 12.0f, false},
    };
    for (const Case& c : cases) {
      s->readoutSystem = c.readout;
      s->workingElevation = 12.0f;
      std::vector<ObjectRecord*> objects = MakeSelection(c.elevations);
      RefreshElevationState();
      casarix::testing::Pump();
      // The y of the position itself, or the last pixel row of the pane for 99.
      const int y = c.position == 99 ? h - 1 : (int)std::lround(c.position * h / 34.0);

      casarix::ScopedMessageBoxScript boxes;
      // The question is scripted only where it is due; the count of boxes shown, checked below,
      // also catches one that came up unasked for.
      if (c.answer) boxes.expect("move all selected objects", c.answer);
      const int steps = UndoStepCount;
      // All cases expect the same label, so the one left by the previous case is overwritten;
      // otherwise it could pass for this case's.
      std::strcpy(LastUndoLabel, "");
      if (c.fromMarker) {
        ASSERT_TRUE(IsWindowVisible(ElevationMarkerWindow)) << c.what;
        // The point 4, 6 lies on the middle row of the 20 by 13 marker. The press is in the
        // marker's coordinates, while the moves and the release are in the pane's.
        casarix::InjectMouseDown(ElevationMarkerWindow, VK_LBUTTON, 4, 6);
        casarix::FlushInjected();
        // Stops 20 pixels short first, so the result has to come from where the button is let go
        // and not from the first move.
        casarix::InjectMouseMove(ElevationPaneWindow, 21, y - 20);
        casarix::InjectMouseMove(ElevationPaneWindow, 21, y);
        casarix::InjectMouseUp(ElevationPaneWindow, VK_LBUTTON, 21, y);
      } else {
        casarix::InjectMouseDown(ElevationPaneWindow, VK_LBUTTON, 21, y);
        casarix::FlushInjected();
        casarix::InjectMouseUp(ElevationPaneWindow, VK_LBUTTON, 21, y);
      }
      casarix::testing::Pump();

      // One step whatever the number of objects, and also when the user answers no and nothing
      // moves.
      EXPECT_EQ(UndoStepCount - steps, 1) << c.what;
      EXPECT_STREQ(LastUndoLabel, "Elevation Slider") << c.what;
      EXPECT_EQ(boxes.shown().size(), c.answer ? 1u : 0u) << c.what;
      EXPECT_NEAR(s->workingElevation, c.working, 1e-3) << c.what;
      // Guards the indexing of c.after below; both are empty when nothing was selected.
      ASSERT_EQ(objects.size(), c.after.size()) << c.what;
      for (size_t i = 0; i < objects.size(); ++i) EXPECT_NEAR(objects[i]->elevation, c.after[i], 1e-3) << c.what;
      // After a no the elevations still differ, so the marker stays hidden.
      EXPECT_EQ(IsWindowVisible(ElevationMarkerWindow) != 0, c.markerShown) << c.what;
    }
    s->readoutSystem = 3;
  });
}

}  // namespace

namespace {

// A selected square object of the kind on the working floor, 240 plan units a side from (x, z).
ObjectRecord* AddSquare(int16_t kind, int32_t subtype, int32_t material, float x, float z, bool selected = true) {
  // Returns null when the outline could not be made. Kind, subtype and material1 together decide
  // what the square counts as: a wall of subtype 54 is an exterior wall, a group of material 185 a
  // custom ceiling.
  ObjectRecord* o = plan_testing::MakeOutline(
      kind, {{x, z}, {x + 240.0f, z}, {x + 240.0f, z + 240.0f}, {x, z + 240.0f}}, true, ActiveDesign->workingFloor);
  EXPECT_NE(o, nullptr);
  if (!o) return nullptr;
  o->subtype = subtype;
  o->material1 = material;
  o->rebuild3D = 0;
  RecomputeObjectExtents(o);
  // 1 puts the object into the selection, 2 keeps it out. The default selects, so the object to be
  // carried is itself selected along with its possible supports.
  SelectPlanObject(o, selected ? 1 : 2, false);
  return o;
}

// Separate bits, so that a case can combine them: F | X | D is 7, and 7 & C is 0, which leaves the
// ceiling unselected. B serves only as a support in the elevating test.
enum Candidate { F = 1, X = 2, D = 4, C = 8, B = 16 };

// The support is chosen among the selected floors, exterior walls, decks and custom ceilings by
// the kind of the object to carry.
TEST_F(ElevationPaneTest, FindsTheSupportByTheObjectsKind) {
  InProgram([](HWND) {
    // The object is selected too and must not be taken for its own support: in "floor on a deck"
    // it is a selected floor, yet the deck is expected. The two flags are passed straight to
    // FindSupportingObject and can rule out a support that is selected.
    struct Case {
      const char* what;
      int16_t kind;
      int32_t subtype, material;
      int candidates;  // which of F, X, D, C are selected
      bool floors, ceilings;
      int expected;    // one candidate, 0 for none
    } cases[] = {
        {"wall on a floor", ObjectKind::Wall, 0, 0, F | X | D, true, true, F},
        {"wall on an exterior wall", ObjectKind::Wall, 0, 0, X | D, true, true, X},
        {"wall never on a deck", ObjectKind::Wall, 0, 0, D | C, true, true, 0},
        {"floor on a deck", ObjectKind::Floor, 0, 0, D | C, true, true, D},
        {"railing without floors asked", ObjectKind::Railing, 0, 0, F | X | D, false, true, 0},
        {"deck cutout", ObjectKind::FloorCutout, 51, 0, F | D, true, true, D},
        {"floor cutout", ObjectKind::FloorCutout, 50, 0, D, true, true, 0},
        {"deck prefers a deck", ObjectKind::Deck, 0, 0, F | D, true, true, D},
        {"cabinet falls to the ceiling", ObjectKind::Group, 136, 0, C, true, true, 0},
        {"cabinet on a floor", ObjectKind::Group, 136, 0, F | C, true, true, F},
        {"imported mesh under a ceiling", ObjectKind::Group, 194, 0, C, true, true, C},
        {"listed item under a ceiling", ObjectKind::Group, 0, 148, C, true, true, C},
        {"listed item, ceilings not asked", ObjectKind::Group, 0, 148, C, true, false, 0},
        {"other group without parts", ObjectKind::Group, 0, 7, F, true, true, 0},
        {"other kind", ObjectKind::Detail, 0, 0, F | X | D | C, true, true, 0},
    };
    LayerRecord* floor = ActiveDesign->workingFloor;
    for (const Case& c : cases) {
      while (floor->firstObject) FreeObject(floor->firstObject);
      ObjectRecord* object = AddSquare(c.kind, c.subtype, c.material, 0, 0);
      // All four candidates exist in each case and only their selection differs. They are 240 wide
      // and start 300 apart, clear of the object and of each other, so the choice cannot come from
      // their position.
      std::vector<std::pair<int, ObjectRecord*>> made = {
          {F, AddSquare(ObjectKind::Floor, 0, 0, 300, 0, c.candidates & F)},
          {X, AddSquare(ObjectKind::Wall, 54, 0, 600, 0, c.candidates & X)},
          {D, AddSquare(ObjectKind::Deck, 0, 0, 900, 0, c.candidates & D)},
          {C, AddSquare(ObjectKind::Group, 0, 185, 1200, 0, c.candidates & C)},
      };
      // Stays null when the case expects 0, as no tag is 0.
      ObjectRecord* expected = nullptr;
      for (auto& [tag, o] : made)
        if (tag == c.expected) expected = o;
      EXPECT_EQ(FindSupportingObject(object, c.floors, c.ceilings), expected) << c.what;
    }
    EXPECT_EQ(FindSupportingObject(nullptr, 1, 1), nullptr);
  });
}

// The object takes the support's surface (or base) and the support leaves the selection; a kind
// the support cannot carry is left as it was.
TEST_F(ElevationPaneTest, ElevatesOntoTheSupport) {
  InProgram([](HWND) {
    // Expected heights add up from the supports made below: the floor's surface is 12 + 6 = 18,
    // the deck's 24 + 30 = 54. A deck cutout goes to 54 - 6 = 48, lower by the thickness it takes
    // over. The ceiling and the beam give 96 + 8 = 104 at the base and half an inch more at the
    // surface. A refused object keeps its 0.
    struct Case {
      const char* what;
      int16_t kind;
      int32_t subtype, material;
      int support;
      bool surface;
      bool ok;
      float elevation;  // of the object after (for railings: of its lowest point)
    } cases[] = {
        {"floor on a floor", ObjectKind::Floor, 0, 0, F, true, true, 18.0f},
        {"floor on a deck", ObjectKind::Floor, 0, 0, D, true, true, 54.0f},
        {"deck on a deck", ObjectKind::Deck, 0, 0, D, false, true, 54.0f},
        {"deck cutout on a deck", ObjectKind::FloorCutout, 51, 0, D, true, true, 48.0f},
        {"deck on an exterior wall", ObjectKind::Deck, 0, 0, X, true, false, 0.0f},
        {"railing to the floor's surface", ObjectKind::Railing, 0, 0, F, true, true, 18.0f},
        {"listed item below the deck's base", ObjectKind::Group, 0, 148, D, false, true, 44.0f},
        {"mesh on a floor", ObjectKind::Group, 194, 0, F, true, true, 18.0f},
        {"item on the ceiling shape's surface", ObjectKind::Group, 0, 120, C, true, true, 104.5f},
        {"item at the ceiling's base", ObjectKind::Group, 0, 120, C, false, true, 104.0f},
        {"item on a beam's band", ObjectKind::Group, 0, 120, B, true, true, 104.5f},
        {"exterior wall", ObjectKind::Wall, 54, 0, F, true, false, 0.0f},
        {"other kind", ObjectKind::Detail, 0, 0, F, true, false, 0.0f},
    };
    LayerRecord* floor = ActiveDesign->workingFloor;
    for (const Case& c : cases) {
      while (floor->firstObject) FreeObject(floor->firstObject);
      ObjectRecord* object = AddSquare(c.kind, c.subtype, c.material, 0, 0);
      if (c.kind == ObjectKind::Railing) {
        // The railing's four points get 10, 20, 30 and 40. On the floor's surface the lowest goes
        // to 18, so all rise by 8 and the second is expected at 28.
        float e = 10.0f;
        for (OutlinePoint* p = object->firstPoint; p; p = p->next, e += 10.0f) p->elevation = e;
      }
      ObjectRecord* support = nullptr;
      switch (c.support) {
        case F: support = AddSquare(ObjectKind::Floor, 0, 0, 0, 0); support->elevation = 12; support->kindValues[2] = 6; break;
        case X: support = AddSquare(ObjectKind::Wall, 54, 0, 0, 0); support->elevation = 12; break;
        case D: support = AddSquare(ObjectKind::Deck, 0, 0, 0, 0); support->elevation = 24; support->kindValues[0] = 30; break;
        case C: {
          // The group spans -120 to 120 both ways, centred on the origin, while the object spans 0
          // to 240 with its middle at 120, 120.
          support = AddSquare(ObjectKind::Group, 0, 185, -120, -120);
          support->elevation = 96;
          // One ceiling shape over the object's middle, one beside it.
          for (float at : {60.0f, 400.0f}) {
            // At 60 the shape spans 60 to 180 and covers the object's middle; at 400 it spans 400
            // to 520 and misses the object altogether.
            ObjectRecord* shape = plan_testing::MakeOutline(
                ObjectKind::Detail, {{at, at}, {at + 120, at}, {at + 120, at + 120}, {at, at + 120}}, true, nullptr);
            ASSERT_NE(shape, nullptr);
            shape->subtype = 180;
            RecomputeObjectExtents(shape);
            // Made without a layer, the shape is linked into the group's child list by hand, at
            // the front and in both directions. The shape beside the object thus ends up first, so
            // taking simply the first child would give the wrong height.
            shape->next = support->firstChild;
            if (shape->next) shape->next->prev = shape;
            shape->parent = support;
            support->firstChild = shape;
            // The covering shape gives 96 + 8 = 104; the other would give 146, so the expected
            // height shows which was used.
            shape->kindValues[2] = at < 100 ? 8.0f : 50.0f;
          }
          break;
        }
        case B: {
          // A beam 12 wide whose band covers the object's middle, its centre line 4 off it.
          support = AddSquare(ObjectKind::Group, 0, 185, -120, -120);
          support->elevation = 96;
          ObjectRecord* beam =
              plan_testing::MakeOutline(ObjectKind::Detail, {{0, 124}, {240, 124}}, false, nullptr);
          ASSERT_NE(beam, nullptr);
          beam->subtype = 182;
          // The band reaches 6 to each side of the line at 124, from 118 to 130, and so takes in
          // the object's middle at 120 although the line itself misses it.
          beam->kindValues[3] = 12;
          // The beam's height above the group comes from its own elevation, where the ceiling
          // shape has it in kindValues[2]; both come to 104.
          beam->elevation = 8;
          RecomputeObjectExtents(beam);
          beam->parent = support;
          support->firstChild = beam;
          break;
        }
      }
      ASSERT_NE(support, nullptr) << c.what;
      EXPECT_EQ(ElevateObjectToSupport(object, support, c.surface), c.ok) << c.what;
      float after = object->elevation;
      // A railing's height is in its points; the first is the lowest, as set above.
      if (c.kind == ObjectKind::Railing) after = object->firstPoint->elevation;
      EXPECT_FLOAT_EQ(after, c.elevation) << c.what;
      // AddSquare selected the support, so it must be out of the selection after success and still
      // in it after a refusal.
      EXPECT_EQ(IsObjectSelected(support), !c.ok) << c.what << ": the support leaves the selection";
      if (c.kind == ObjectKind::Railing) {
        EXPECT_FLOAT_EQ(object->firstPoint->next->elevation, c.elevation + 10) << c.what << ": the rise is kept";
      }
      if (c.kind == ObjectKind::FloorCutout) {
        EXPECT_FLOAT_EQ(object->kindValues[2], 6.0f) << c.what << ": the deck's thickness";
      }
    }
  });
}

}  // namespace

namespace {

// A right press offers the elevation dialogs that fit what is shown and hands the choice to the
// frame; while an add-on tool holds the design neither press does anything but say so.
TEST_F(ElevationPaneTest, RightPressOffersTheDialogsUnlessTheDesignIsHeld) {
  InProgram([](HWND) {
    DesignSettings* s = ActiveDesign->settings;
    // A nonzero addOn stands for a tool holding the design. An empty text among the items is the
    // menu's separator, and chosen is the command the scripted menu picks, which the frame must
    // then receive once.
    struct Case {
      const char* what;
      std::vector<float> elevations;
      int32_t addOn;
      std::vector<std::string> items;  // empty: no menu
      UINT chosen;
    } cases[] = {
        {"nothing selected", {}, 0, {"Set Working Elevation..."}, 5327},
        {"objects selected", {24.0f}, 0, {"Set Elevation...", "", "Float Above Topography"}, 5271},
        {"held by an add-on tool", {}, 123, {}, 0},
    };
    for (const Case& c : cases) {
      MakeSelection(c.elevations);
      RefreshElevationState();
      casarix::testing::Pump();
      // The menu log must hold this case's menu alone, as its size is compared with 1 and its
      // first entry read.
      casarix::ClearMenuScript();
      casarix::SetMenuScripted(true);
      if (c.chosen) casarix::ScriptMenuChoice(c.chosen);
      ClearRecordedFrameCommands();
      ToolpodOpenId = c.addOn;
      // The counter runs on through the program, so the check further down uses the difference.
      const int guards = ToolpodGuardCalls;
      casarix::ScopedMessageBoxScript boxes;
      // Each press while the design is held brings up one box; the left press below gets an
      // expectation of its own.
      if (c.addOn) boxes.expect("", IDNO);
      // SendMessage returns only after the pane has handled the press, menu and choice included,
      // so the logs can be read at once.
      SendMessage(ElevationPaneWindow, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 40));
      const auto& log = casarix::MenuTrackLog();
      // Must stop the test on a mismatch, because log[0] is read next.
      ASSERT_EQ(log.size(), c.items.empty() ? 0u : 1u) << c.what;
      if (!c.items.empty()) {
        std::vector<std::string> texts;
        for (const auto& item : log[0].items) texts.push_back(item.text);
        EXPECT_EQ(texts, c.items) << c.what;
      }
      const auto& sent = RecordedFrameCommands();
      EXPECT_EQ(std::count(sent.begin(), sent.end(), (int)c.chosen), c.chosen ? 1 : 0) << c.what;

      // A left press while held moves nothing and records no step.
      const float working = s->workingElevation;
      const int steps = UndoStepCount;
      if (c.addOn) {
        boxes.expect("", IDNO);
        // Nothing is selected in this case, so a press that was obeyed would change the working
        // elevation and record a step; both are checked.
        SendMessage(ElevationPaneWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 10));
        EXPECT_EQ(UndoStepCount, steps) << c.what;
        EXPECT_EQ(s->workingElevation, working) << c.what;
        EXPECT_EQ(ToolpodGuardCalls - guards, 2) << c.what << ": each press asks the guard";
      }
      // Lets go of the design, so that later cases and tests do not find it held.
      ToolpodOpenId = 0;
      casarix::ClearMenuScript();
    }
  });
}

}  // namespace
