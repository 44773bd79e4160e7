// The straight wall tools by injected drags through the plan canvas: new walls and their fields,
// continuing, closing and merging open walls, face starts, stopping at and reaching other walls,
// the click selection and the custom length.
#include "builders/wall_segment.h"
#include "core/records/design.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/text/units.h"
#include "pages/segment_length_dialogs.h"
#include "platform/ui/dialog.h"
#include "tools/testing/tool_canvas.h"
#include "plan/snap.h"
#include "tools/tool_cleanup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using Xyz = std::array<float, 3>;

class WallToolTest : public tool_testing::ToolCanvasTest {
 protected:
  void SetUp() override {
    ToolCanvasTest::SetUp();
    ActiveSnapMode = kNoSnapMode;
    settings()->wallStyle = 0;
    t_ = DesignToPlanPoints(settings()->wallThickness, settings(), 0);
  }
  void TearDown() override {
    casarix::SetModalDialogHook({});
    ToolCanvasTest::TearDown();
  }
  // A drag of the tool from a to b (logical units), straight there; the wall made or changed is
  // the last object on the floor.
  void DrawWall(int32_t tool, POINT a, POINT b, const std::vector<int>& keys = {}) {
    const POINT middle{(a.x + b.x) / 2, (a.y + b.y) / 2};
    Drag(tool, a, {middle, b}, keys);
  }
  ObjectRecord* Only() const {
    const auto all = Objects();
    return all.size() == 1 ? all[0] : nullptr;
  }
  std::vector<ObjectRecord*> Walls() const {
    std::vector<ObjectRecord*> v;
    for (ObjectRecord* o : Objects())
      if (o->kind == ObjectKind::Wall) v.push_back(o);
    return v;
  }
  void ClearFloor() {
    FreeObjectList(design_->workingFloor->firstObject);
    design_->workingFloor->firstObject = nullptr;
  }
  // A window 10 wide on the wall's first segment, its centre `offset` from the segment's start.
  static const OpeningData* WindowOn(ObjectRecord* wall, float offset) {
    const RGB16 black{0, 0, 0};
    ObjectRecord* o = CreateObject(ObjectKind::Window, 0, 1, &black, &black, 1.0f, 0, 0, nullptr, nullptr, nullptr,
                                   nullptr, wall->layer, nullptr);
    auto* d = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
    d->kind = ObjectKind::Window;
    d->style = 600;
    d->hostPointA = wall->firstPoint;
    d->hostPointB = wall->firstPoint->next;
    const OutlinePoint* a = d->hostPointA;
    const OutlinePoint* b = d->hostPointB;
    d->centreFromA = offset;
    d->centreToB = std::hypot(b->position[0] - a->position[0], b->position[2] - a->position[2]) - offset;
    d->width = 10;
    d->height = 20;
    o->kindData = d;
    AppendChildObject(o, wall);
    return d;
  }
  float t_ = 0;
};

constexpr int kShift = VK_SHIFT;

TEST_F(WallToolTest, EachToolMakesItsWallWithItsFields) {
  settings()->autoFlooring = 0;
  settings()->autoFlooringDepth = 0.75f;
  settings()->footingWidth = 16.0f;
  settings()->wallFoundation = 1;
  settings()->DefaultStudSpacing = 16.0f;
  const struct Case {
    int32_t tool;
    int32_t subtype;
    int16_t noFlooring;
    float depth, footing;
    int32_t categories;
    int32_t sideFlags;
  } cases[] = {
      {7050, 54, 0, 0.75f, 16.0f, 1, 0},   {7051, 54, 0, 0.75f, 16.0f, 1, 0},
      {7052, 0, 1, 0.0f, 0.0f, 2, 3},      {7053, 0, 1, 0.0f, 0.0f, 2, 3},
      {7507, 0, 1, 0.0f, 0.0f, 128, 0},
  };
  // The custom-length tools' question is cancelled: the drawn length stays.
  casarix::ModalDialogHook cancel;
  cancel.opened = [](HWND dialog) { SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); };
  casarix::SetModalDialogHook(cancel);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    ClearFloor();
    DrawWall(c.tool, {-100, 0}, {100, 0});
    ObjectRecord* w = Only();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->kind, ObjectKind::Wall);
    EXPECT_EQ(w->closed, 0);
    EXPECT_EQ(w->subtype, c.subtype);
    EXPECT_EQ(w->interiorFlag, c.noFlooring);
    EXPECT_FLOAT_EQ(w->kindValues[kWallAutoFlooringDepth], c.depth);
    EXPECT_FLOAT_EQ(w->kindValues[kWallFootingWidth], c.footing);
    EXPECT_FLOAT_EQ(w->kindValues[1], 16.0f);
    EXPECT_EQ(w->planCategories, c.categories);
    EXPECT_FLOAT_EQ(w->width, settings()->wallThickness);
    EXPECT_EQ(w->material1, 1700);
    EXPECT_EQ(w->material2, 2213);
    ExpectPoints(w, {{-100, 0, 0}, {100, 0, 0}});
    int16_t flip = 0;
    for (const OutlinePoint* p = w->firstPoint; p; p = p->next, flip = flip ? 0 : 1) {
      EXPECT_EQ(p->shortValues[1], flip);
      EXPECT_EQ(p->selected, 0);
      for (void* side : p->sides) {
        const auto* r = static_cast<const WallSideRecord*>(side);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->lowerCode, c.sideFlags);
        EXPECT_EQ(r->materials[0], 2213);
        EXPECT_EQ(r->materials[3], 2212);
        EXPECT_EQ(r->materials[4], 850);
      }
      EXPECT_FLOAT_EQ(WallSegmentFloat(p, kWallBaseHeight), settings()->wallHeight);
      EXPECT_FLOAT_EQ(p->elevation, settings()->workingElevation);
    }
    EXPECT_EQ(UndoStepsOfLastDrag(), 1);
    EXPECT_EQ(PlanMouseCaptured, 0);
  }
}

TEST_F(WallToolTest, AClickSelectsTheSegmentOrPointAndMakesNoWall) {
  DrawWall(7050, {-100, 0}, {100, 0});
  ObjectRecord* w = Only();
  ASSERT_TRUE(w);
  Drag(7050, {100, 0}, {{101, 1}});
  EXPECT_EQ(Objects().size(), 1u);
  EXPECT_EQ(w->firstPoint->selected, 0);
  EXPECT_EQ(w->firstPoint->next->selected, 1);
  // (A press on a selected point or segment is the select tool's, through the snap engine.)
  Drag(7050, {-10, 2}, {{-12, 2}});
  EXPECT_EQ(Objects().size(), 1u);
  EXPECT_EQ(w->pointCount, 2);
  EXPECT_EQ(w->firstPoint->selected, 1);
  EXPECT_EQ(w->firstPoint->next->selected, 1);
  EXPECT_EQ(PlanMouseCaptured, 0);
}

TEST_F(WallToolTest, ADragFromAnEndContinuesTheWallAndStraightPointsGo) {
  DrawWall(7052, {-150, -100}, {0, -100});
  ObjectRecord* w = Only();
  ASSERT_TRUE(w);
  DrawWall(7052, {0, -100}, {0, 100});
  ASSERT_EQ(Only(), w);
  ExpectPoints(w, {{-150, 0, -100}, {0, 0, -100}, {0, 0, 100}});
  EXPECT_EQ(LastPoint(w)->shortValues[1], 0);  // alternating with the point before
  // From the first point: the new point goes in front.
  DrawWall(7052, {-150, -100}, {-150, 50});
  ExpectPoints(w, {{-150, 0, 50}, {-150, 0, -100}, {0, 0, -100}, {0, 0, 100}});
  // On in the same direction: the old end is no corner any more.
  DrawWall(7052, {0, 100}, {0, 140});
  ExpectPoints(w, {{-150, 0, 50}, {-150, 0, -100}, {0, 0, -100}, {0, 0, 140}});
  EXPECT_EQ(UndoStepsOfLastDrag(), 1);
}

TEST_F(WallToolTest, ADragFromTheLastPointToTheFirstClosesTheWall) {
  DrawWall(7050, {-100, -100}, {100, -100});
  ObjectRecord* w = Only();
  DrawWall(7050, {100, -100}, {100, 100});
  DrawWall(7050, {100, 100}, {-100, 100});
  ASSERT_EQ(Only(), w);
  DrawWall(7050, {-100, 100}, {-100, -100});
  ASSERT_EQ(Only(), w);
  EXPECT_EQ(w->closed, 1);
  ExpectPoints(w, {{-100, 0, -100}, {100, 0, -100}, {100, 0, 100}, {-100, 0, 100}});
}

// Two open walls and the drag from an end of the first to an end of the second: the first wall
// keeps the points of both, in the order the table gives (a0, a1 the first wall's points, b0, b1
// the second's).
TEST_F(WallToolTest, MergesKeepBothWallsInOneInTheirOrder) {
  const POINT far1{-150, -100}, near1{-50, -100}, near2{50, 0}, far2{50, 100};
  const struct Case {
    const char* name;
    POINT a0, a1, b0, b1;  // drawn a0 -> a1, b0 -> b1
    POINT from, to;
    std::vector<Xyz> result;
    int32_t reversedStyle;  // the style the second wall's segment ends with (-1 not reversed)
  } cases[] = {
      {"last to first", far1, near1, near2, far2, near1, near2,
       {{-150, 0, -100}, {-50, 0, -100}, {50, 0, 0}, {50, 0, 100}}, -1},
      {"first to last", near1, far1, far2, near2, near1, near2,
       {{50, 0, 100}, {50, 0, 0}, {-50, 0, -100}, {-150, 0, -100}}, -1},
      {"first to first", near1, far1, near2, far2, near1, near2,
       {{50, 0, 100}, {50, 0, 0}, {-50, 0, -100}, {-150, 0, -100}}, 3},
      {"last to last", far1, near1, far2, near2, near1, near2,
       {{-150, 0, -100}, {-50, 0, -100}, {50, 0, 0}, {50, 0, 100}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFloor();
    DrawWall(7052, c.a0, c.a1, {kShift});
    DrawWall(7050, c.b0, c.b1, {kShift});
    ASSERT_EQ(Walls().size(), 2u);
    ObjectRecord* first = Walls()[0];
    ObjectRecord* second = Walls()[1];
    // The second wall's segment is a shed sloping one way, of base height 90 and height C 110.
    SetWallStyle(second->firstPoint, 2);
    SetWallSegmentFloat(second->firstPoint, kWallBaseHeight, 90.0f);
    SetWallSegmentFloat(second->firstPoint, kWallHeightC, 110.0f);
    OutlinePoint* b0 = second->firstPoint;
    OutlinePoint* b1 = b0->next;
    const OpeningData* window = WindowOn(second, 30.0f);
    DrawWall(7052, c.from, c.to, {kShift});
    ASSERT_EQ(Walls().size(), 1u);
    ASSERT_EQ(Walls()[0], first);
    ExpectPoints(first, c.result);
    EXPECT_EQ(first->subtype, 54);  // the exterior one makes both exterior
    // The second wall's segment, wherever it is now: between its two points.
    const OutlinePoint* seg = nullptr;
    for (const OutlinePoint* p = first->firstPoint; p && p->next; p = p->next)
      if (std::fabs(p->position[0] - 50) < 0.01f && std::fabs(p->next->position[0] - 50) < 0.01f) seg = p;
    ASSERT_TRUE(seg);
    if (c.reversedStyle < 0) {
      EXPECT_EQ(WallStyleOf(seg), 2);
    } else {
      EXPECT_EQ(WallStyleOf(seg), c.reversedStyle);
    }
    EXPECT_FLOAT_EQ(WallSegmentFloat(seg, kWallBaseHeight), 90.0f);
    // The window went with its segment to the merged wall, its ends exchanged when reversed.
    ASSERT_TRUE(first->firstChild);
    EXPECT_EQ(static_cast<const OpeningData*>(first->firstChild->kindData), window);
    EXPECT_EQ(first->firstChild->parent, first);
    EXPECT_EQ(window->hostPointA, c.reversedStyle < 0 ? b0 : b1);
    EXPECT_EQ(window->hostPointB, c.reversedStyle < 0 ? b1 : b0);
    EXPECT_NEAR(window->centreFromA, c.reversedStyle < 0 ? 30.0f : 70.0f, 0.01f);
    EXPECT_EQ(UndoStepsOfLastDrag(), 1);
  }
}

TEST_F(WallToolTest, AReversedGableKeepsItsShapeWithItsHeightsExchanged) {
  DrawWall(7050, {-50, -100}, {-150, -100}, {kShift});
  DrawWall(7050, {50, 0}, {50, 100}, {kShift});
  ObjectRecord* first = Walls()[0];
  OutlinePoint* gable = Walls()[1]->firstPoint;
  SetWallStyle(gable, 1);
  SetWallSegmentFloat(gable, kWallBaseHeight, 90.0f);
  SetWallSegmentFloat(gable, kWallHeightC, 110.0f);
  SetWallSegmentFloat(gable, kWallPitchA, 4.0f);
  SetWallSegmentFloat(gable, kWallPitchB, 6.0f);
  DrawWall(7050, {-50, -100}, {50, 0}, {kShift});
  ASSERT_EQ(Walls().size(), 1u);
  // Reversed in front: (50, 100), (50, 0), then the first wall.
  const OutlinePoint* seg = first->firstPoint;
  EXPECT_EQ(WallStyleOf(seg), 1);
  EXPECT_FLOAT_EQ(WallSegmentFloat(seg, kWallBaseHeight), 110.0f);
  EXPECT_FLOAT_EQ(WallSegmentFloat(seg, kWallHeightC), 90.0f);
  EXPECT_FLOAT_EQ(WallSegmentFloat(seg, kWallPitchA), 6.0f);
  EXPECT_FLOAT_EQ(WallSegmentFloat(seg, kWallPitchB), 4.0f);
  EXPECT_FLOAT_EQ(seg->next->elevation, settings()->workingElevation);
}

TEST_F(WallToolTest, ADragToAnOpenEndLengthensThatWallBackToThePress) {
  DrawWall(7052, {0, -100}, {0, 100});
  ObjectRecord* w = Only();
  DrawWall(7052, {-150, -100}, {0, -100});
  ASSERT_EQ(Only(), w);
  ExpectPoints(w, {{-150, 0, -100}, {0, 0, -100}, {0, 0, 100}});
}

TEST_F(WallToolTest, NewWallsStopAtTheNearFaceOfTheWallTheyCrossOrReach) {
  DrawWall(7052, {0, -140}, {0, 140});
  const struct {
    POINT from, to;
  } cases[] = {{{-150, 50}, {150, 50}}, {{-150, -50}, {-12, -50}}, {{150, 80}, {40, 80}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to.x);
    DrawWall(7052, c.from, c.to, {kShift});
    ObjectRecord* w = Objects().back();
    ASSERT_EQ(w->pointCount, 2);
    const float face = c.from.x < 0 ? -t_ / 2 : t_ / 2;
    const float want = c.to.x == 40 ? 40.0f : face;
    ExpectPoints(w, {{float(c.from.x), 0, float(c.from.y)}, {want, 0, float(c.from.y)}});
  }
}

TEST_F(WallToolTest, AWallStartedOnASideStartsAtTheFaceNearThePointer) {
  DrawWall(7052, {0, -140}, {0, 140});
  DrawWall(7052, {4, 30}, {150, 30});
  ObjectRecord* w = Objects().back();
  ASSERT_EQ(Walls().size(), 2u);
  ExpectPoints(w, {{t_ / 2, 0, 30}, {150, 0, 30}});
  DrawWall(7052, {-4, -30}, {-150, -30});
  ExpectPoints(Objects().back(), {{-t_ / 2, 0, -30}, {-150, 0, -30}});
  EXPECT_EQ(TheSnapContext.directionSnapSuspended, 0);
}

TEST_F(WallToolTest, AWallStartedOnASideJoinsAnOpenWallEndingThere) {
  // An open wall starting just beside the side where the new wall will start, drawn first.
  DrawWall(7052, {-6, 40}, {-80, 120}, {kShift});
  ObjectRecord* open = Objects().back();
  DrawWall(7052, {0, -140}, {0, 140});
  DrawWall(7052, {19, 30}, {150, 30});
  ASSERT_EQ(Walls().size(), 2u);
  // The two made one: from the new wall's far end to the side's face, then the open wall.
  ExpectPoints(open, {{150, 0, 30}, {t_ / 2, 0, 30}, {-80, 0, 120}});
  EXPECT_EQ(UndoStepsOfLastDrag(), 1);
}

// The red pen in exclusive-or over the plan's background.
bool IsFeedbackRed(uint32_t pixel) {
  return ((pixel >> 16) & 0xFF) > 0xC0 && ((pixel >> 8) & 0xFF) < 0x40 && (pixel & 0xFF) < 0x40;
}

std::vector<uint32_t> ImageAtRelease;
int ImageWidth = 0;

TEST_F(WallToolTest, AFaceStartShowsTheDistancesAlongTheFaceToTheNearestWalls) {
  // The wall's feedback at the release, before the release takes it away.
  PlanDragObserver = [](const PlanDragCall& call) {
    if (call.phase == 3) ImageAtRelease = casarix::CaptureWindowImage(ActivePlanCanvas, &ImageWidth, nullptr);
  };
  int red[2] = {0, 0};
  for (bool neighbours : {true, false}) {
    ClearFloor();
    DrawWall(7052, {0, -140}, {0, 140});
    if (neighbours) {
      // Across the probe line on the pointer's side, 80 either way along the face.
      DrawWall(7052, {150, -80}, {-100, -80}, {kShift});
      DrawWall(7052, {150, 80}, {-100, 80}, {kShift});
    }
    DrawWall(7052, {4, 0}, {150, 0});
    // Along the probe line 50 from the face, away from the new wall's band.
    const int x = static_cast<int>(t_ / 2 + 50);
    for (int z = 20; z <= 70; ++z)
      for (int dx = -3; dx <= 3; ++dx) {
        const POINT c = Client({x + dx, z}), d = Client({x + dx, -z});
        for (POINT p : {c, d})
          if (IsFeedbackRed(ImageAtRelease[p.y * ImageWidth + p.x])) ++red[neighbours ? 0 : 1];
      }
  }
  PlanDragObserver = nullptr;
  EXPECT_GT(red[0], 10);
  EXPECT_EQ(red[1], 0);
}

TEST_F(WallToolTest, TheCustomLengthToolsAskForTheLength) {
  const struct {
    const char* typed;
    int button;
  } cases[] = {{"100", IDOK}, {"100", IDCANCEL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    ClearFloor();
    int asked = 0;
    casarix::ModalDialogHook hook;
    hook.opened = [&](HWND dialog) {
      ++asked;
      SetDlgItemText(dialog, kSegmentLengthEdit, c.typed);
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(c.button, BN_CLICKED), 0);
    };
    casarix::SetModalDialogHook(hook);
    DrawWall(7053, {-100, 0}, {100, 0});
    casarix::SetModalDialogHook({});
    EXPECT_EQ(asked, 1);
    ObjectRecord* w = Only();
    ASSERT_TRUE(w);
    const float endX = c.button == IDOK ? -100.0f + DesignToPlanPoints(100.0f, settings(), 0) : 100.0f;
    ExpectPoints(w, {{-100, 0, 0}, {endX, 0, 0}});
  }
}

}  // namespace
