// The animator's select and rotate tools on the objects of the design it was handed: each kind of
// object, pressed on its outline, is clicked, dragged, dragged with Shift and turned, and each
// gesture that changes it is one undo step.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <string>
#include <tuple>
#include <vector>

#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/files/exchange_client.h"
#include "apps/animator/program/frame_dispatcher.h"
#include "apps/animator/files/handed_design.h"
#include "files/addon_exchange.h"
#include "files/exchange_file.h"
#include "apps/casarix/program/casarix_profile.h"
#include "core/testing/design_fixture.h"
#include "core/testing/program_folder.h"
#include "platform/base/testing/msgbox_script.h"
#include "services/program_services.h"
#include "apps/animator/engine/walk_navigation.h"
#include "core/geometry/curve_rows.h"
#include "core/geometry/mapping_bounds.h"
#include "core/records/operation_dispatch.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "plan/testing/plan_objects.h"
#include "tools/testing/tool_canvas.h"

namespace {

using Points3 = std::vector<std::array<float, 3>>;
constexpr int32_t kRotateTool = 202;

enum class Kind { Wall, Fence, FloorSegment, Deck, Door, Window, RoofPlane, ImagePanel };
enum class Gesture { Click, Drag, ShiftDrag, Rotate };
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const Gesture& c, std::ostream* os) {
  const char* names[] = {"Click", "Drag", "ShiftDrag", "Rotate"};
  *os << names[static_cast<int>(c)];
}

struct KindCase {
  const char* name;
  Kind kind;
  POINT press;              // on the object's outline, logical units
  std::vector<int> moved;   // the points a drag moves; empty: all of them
  bool stays = false;       // an attachment: picked, but it follows its host and moves by no drag
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

const KindCase kKinds[] = {
    // A two-point wall pressed on its segment moves whole.
    {"Wall", Kind::Wall, {50, 0}, {}},
    // A fence is taken whole by its segment.
    {"Fence", Kind::Fence, {50, 0}, {}},
    // A floor's segment is dragged by itself.
    {"FloorSegment", Kind::FloorSegment, {0, -100}, {0, 1}},
    {"Deck", Kind::Deck, {0, -100}, {}},
    // Regression: doors, windows and a freehand roof's plane direction kept the editor's slides
    // (along their wall, about their roof's centre). The animator has none: they are picked as
    // any other object, and the move leaves them to their host, which they follow.
    {"Door", Kind::Door, {0, 0}, {}, true},
    {"Window", Kind::Window, {0, 0}, {}, true},
    {"RoofPlane", Kind::RoofPlane, {0, -40}, {}, true},
    {"ImagePanel", Kind::ImagePanel, {50, 0}, {}},
};

class AnimatorDesignObjectTest : public tool_testing::ToolCanvasTest,
                                 public ::testing::WithParamInterface<std::tuple<KindCase, Gesture>> {
 protected:
  void SetUp() override {
    ToolCanvasTest::SetUp();
    FreeThePlan();
    keptHeader_ = LastAddOnExchangeHeader;
    LastAddOnExchangeHeader.read = true;
    LastAddOnExchangeHeader.version = 12000;
    // Started by Casarix: the reply is a reply, not the file's design written back.
    keptHeld_ = std::move(AddOnExchangeHeldDesign);
    AddOnExchangeHeldDesign.clear();
    // No box may wait for an answer: each is told.
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord& box) {
      ADD_FAILURE() << box.caption << ": " << box.text;
      return IDOK;
    });
    DadarazaUndoRing.enabled = true;
    // The undo snapshots go under a program folder of the test's own.
    keptFolder_ = TheProgram().folder;
    TheProgram().folder = casarix::GetProgramFolder();
  }
  void TearDown() override {
    ForgetHandedDesign();
    RemoveAnimatorTemporaryFiles();
    std::remove(reply_.c_str());
    LastAddOnExchangeHeader = keptHeader_;
    AddOnExchangeHeldDesign = std::move(keptHeld_);
    casarix::SetMessageBoxResponder(nullptr);
    TheProgram().folder = keptFolder_;
    ToolCanvasTest::TearDown();
  }
  // The design as Casarix handed it over: noted, and the undo ring started on it.
  void Handed() {
    NoteHandedDesign();
    ResetUndoRingForDadaraza();
  }
  // The object of the id, or (a part its host makes again when it is read) the first of its kind.
  ObjectRecord* ById(int32_t id) const {
    ObjectRecord* ofKind = nullptr;
    for (LayerRecord* f = design_->firstFloor; f; f = f->next)
      for (ObjectRecord* o = f->firstObject; o; o = o->next) {
        if (o->objectId == id) return o;
        if (o->kind == kind_ && !ofKind) ofKind = o;
        for (ObjectRecord* c = o->firstChild; c; c = c->next) {
          if (c->objectId == id) return c;
          if (c->kind == kind_ && !ofKind) ofKind = c;
        }
      }
    return ofKind;
  }
  int16_t kind_ = 0;
  // What the checks compare of an object: its points and its first kind value (a freehand roof's
  // angle).
  struct State {
    Points3 points;
    float value = 0;
  };
  static State StateOf(const ObjectRecord* o) { return {Points(o), o->kindValues[0]}; }
  static void ExpectState(const ObjectRecord* o, const State& want) {
    ASSERT_TRUE(o);
    ExpectPoints(o, want.points);
    if (o->kind == ObjectKind::FreehandRoof) EXPECT_FLOAT_EQ(o->kindValues[0], want.value);
  }
  State handedState_;

  // The gesture's one step taken back, made again and taken back, the object as it was handed
  // over and as the gesture left it by turns; and Casarix, given the reply written after the
  // gesture on the design as it handed it over, has the object as the gesture left it.
  void ExpectUndoneRedoneAndHandedBack(ObjectRecord* checked) {
    ASSERT_TRUE(checked);
    const int32_t id = checked->objectId;
    kind_ = checked->kind;
    const State after = StateOf(checked);
    ASSERT_TRUE(WriteExchangeReply(reply_.c_str()));
    UndoLastActionForAddOns();
    ASSERT_TRUE(ById(id));
    ExpectState(ById(id), handedState_);
    RedoLastActionForAddOns();
    ExpectState(ById(id), after);
    UndoLastActionForAddOns();
    ExpectState(ById(id), handedState_);
    {
      ScopedProgramProfile casarix(CasarixProfile());
      ASSERT_TRUE(ReadExchangeFile(reply_.c_str()));
    }
    ExpectState(ById(id), after);
  }
  ObjectRecord* Outline(int16_t kind, std::initializer_list<std::pair<float, float>> points, bool closed) {
    ObjectRecord* o = plan_testing::MakeOutline(kind, points, closed, floor(0));
    RecomputeObjectExtents(o);
    return o;
  }
  // The object of the case on the working floor (a door or window on a wall 400 long).
  ObjectRecord* Make(Kind kind) {
    switch (kind) {
      case Kind::Wall: return BuiltWall({{-100, 0}, {100, 0}});
      case Kind::Fence: return Outline(ObjectKind::Fence, {{-100, 0}, {0, 0}, {100, 0}}, false);
      case Kind::FloorSegment:
        return Outline(ObjectKind::Floor, {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, true);
      case Kind::Deck: return Outline(ObjectKind::Deck, {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, true);
      case Kind::Door:
      case Kind::Window: {
        ObjectRecord* wall = BuiltWall({{-200, 0}, {200, 0}});
        plan_testing::OpeningSpec spec;
        spec.kind = kind == Kind::Door ? ObjectKind::Door : ObjectKind::Window;
        spec.distance = 200;
        ObjectRecord* o = plan_testing::MakeOpening(wall, wall->firstPoint, spec);
        RecomputeObjectExtents(o);
        RecomputeObjectExtents(wall);
        return o;
      }
      case Kind::RoofPlane: {
        ObjectRecord* roof =
            Outline(ObjectKind::FreehandRoof, {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, true);
        ObjectRecord* line = plan_testing::MakeOutline(ObjectKind::RoofPlane, {{0, 0}, {0, -80}}, false, nullptr);
        AppendChildObject(line, roof);
        RecomputeObjectExtents(line);
        // As the exchange reader leaves a roof read from Casarix's file.
        for (ObjectRecord* r : {roof, line}) {
          ComputeOutlineBounds(r);
          AssignRowValuesToPoints(r);
        }
        RebuildGeneratedParts(roof);
        RecomputeObjectExtents(roof);
        return line;
      }
      case Kind::ImagePanel: return Outline(ObjectKind::ImagePanel, {{-100, 0}, {100, 0}}, false);
    }
    return nullptr;
  }
  // The points moved by (dx, dz), only those named (all when none are).
  static Points3 Moved(Points3 p, const std::vector<int>& which, float dx, float dz) {
    for (size_t i = 0; i < p.size(); ++i) {
      if (!which.empty() && std::find(which.begin(), which.end(), int(i)) == which.end()) continue;
      p[i][0] += dx, p[i][2] += dz;
    }
    return p;
  }
  // The points turned a quarter turn about (cx, cz): the plan's (x, z) at angle h goes to h + 90
  // degrees, (x, z) -> (z, -x) about the centre.
  static Points3 Turned(Points3 p, float cx, float cz) {
    for (auto& q : p) {
      const float x = q[0] - cx, z = q[2] - cz;
      q[0] = cx + z, q[2] = cz - x;
    }
    return p;
  }
  static int SelectedPoints(const ObjectRecord* o) {
    int n = 0;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) n += p->selected ? 1 : 0;
    return n;
  }
  AsAnimator animator_;
  AddOnExchangeHeader keptHeader_;
  std::string keptHeld_;
  ScopedProgramFolder folder_;
  std::string keptFolder_;
  std::string reply_ = (std::filesystem::temp_directory_path() / ("animator_reply_" + std::to_string(getpid()) + ".qxf")).string();
};

std::string CaseName(const KindCase& c, Gesture g) {
  static const char* const kGestures[] = {"Click", "Drag", "ShiftDrag", "Rotate"};
  return std::string(c.name) + kGestures[int(g)];
}

TEST_P(AnimatorDesignObjectTest, TheGestureMovesWhatThePressTook) {
  const auto& [c, gesture] = GetParam();
  ObjectRecord* o = Make(c.kind);
  ASSERT_TRUE(o);
  Handed();
  handedState_ = StateOf(o);
  const Points3 before = Points(o);
  const POINT at = c.press;
  // The first press selects what it hit and drags nothing.
  Drag(kAnimatorSelectTool, at, {{at.x + 30, at.y - 40}});
  ExpectPoints(o, before);
  EXPECT_EQ(UndoStepsOfLastDrag(), 0);
  EXPECT_GT(SelectedPoints(o), 0) << "picked";
  switch (gesture) {
    case Gesture::Click:
      Drag(kAnimatorSelectTool, at, {at});
      ExpectPoints(o, before);
      EXPECT_EQ(UndoStepsOfLastDrag(), 0);
      break;
    case Gesture::Drag:
      Drag(kAnimatorSelectTool, at, {{at.x + 15, at.y - 20}, {at.x + 30, at.y - 40}});
      ExpectPoints(o, c.stays ? before : Moved(before, c.moved, 30, -40));
      EXPECT_EQ(UndoStepsOfLastDrag(), c.stays ? 0 : 1);
      break;
    case Gesture::ShiftDrag:
      // Shift keeps the press's z when the drag went farther in x.
      Drag(kAnimatorSelectTool, at, {{at.x + 15, at.y + 5}, {at.x + 30, at.y + 10}}, {}, nullptr, {VK_SHIFT});
      ExpectPoints(o, c.stays ? before : Moved(before, c.moved, 30, 0));
      EXPECT_EQ(UndoStepsOfLastDrag(), c.stays ? 0 : 1);
      break;
    case Gesture::Rotate:
      break;
  }
  if (gesture == Gesture::Click || c.stays) return;
  ExpectUndoneRedoneAndHandedBack(o);
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndGestures, AnimatorDesignObjectTest,
    ::testing::Combine(::testing::ValuesIn(kKinds),
                       ::testing::Values(Gesture::Click, Gesture::Drag, Gesture::ShiftDrag)),
    [](const auto& info) { return CaseName(std::get<0>(info.param), std::get<1>(info.param)); });

}  // namespace

namespace {

class AnimatorDesignObjectGestures : public AnimatorDesignObjectTest {};

// The rotate tool turns a selected object about its centre to the direction of the drag from it,
// to the nearest of the eight directions (a press at 0 degrees, a release near 90).
TEST_F(AnimatorDesignObjectGestures, TheRotateToolTurnsTheSelectedObject) {
  for (Kind kind : {Kind::Wall, Kind::Fence, Kind::Deck, Kind::ImagePanel}) {
    SCOPED_TRACE(int(kind));
    ClearWorkingFloor();
    ObjectRecord* o = Make(kind);
    Handed();
    handedState_ = StateOf(o);
    SelectPlanObject(o, 1, false);
    Drag(kRotateTool, {100, 0}, {{80, -30}, {8, -100}});
    ExpectPoints(o, Turned(handedState_.points, 0, 0));
    EXPECT_EQ(UndoStepsOfLastDrag(), 1);
    ExpectUndoneRedoneAndHandedBack(o);
  }
}

// A press on a corner of the box of a selected object that is not edited point by point (a 2D
// object) stretches it from the opposite corner: the sides through that corner stay, the others
// follow the drag.
TEST_F(AnimatorDesignObjectGestures, ACornerDragStretchesFromTheOppositeCorner) {
  for (int16_t kind : {ObjectKind::FlatObject2D}) {
    SCOPED_TRACE(kind);
    ClearWorkingFloor();
    ObjectRecord* o = Outline(kind, {{0, -100}, {100, 0}, {0, 100}, {-100, 0}}, true);
    Handed();
    handedState_ = StateOf(o);
    SelectPlanObject(o, 1, false);
    Drag(kAnimatorSelectTool, {100, 100}, {{120, 120}, {150, 150}});
    const Points3 p = Points(o);
    EXPECT_FLOAT_EQ(p[0][2], -100.0f);
    EXPECT_FLOAT_EQ(p[3][0], -100.0f);
    EXPECT_FLOAT_EQ(p[1][0], 150.0f);
    EXPECT_GT(p[2][2], 140.0f);
    EXPECT_EQ(UndoStepsOfLastDrag(), 1);
    ExpectUndoneRedoneAndHandedBack(o);
  }
}

}  // namespace

namespace {

// A room's wall pressed on a segment moves that segment across, its ends sliding along the walls
// beside it, and the wall's body follows.
TEST_F(AnimatorDesignObjectGestures, ARoomWallsSegmentMovesAcrossAndItsBodyFollows) {
  ObjectRecord* wall = BuiltWall({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, true);
  Handed();
  handedState_ = StateOf(wall);
  const ObjectRecord* body = static_cast<const ObjectRecord*>(wall->kindData);
  ASSERT_TRUE(body);
  const Points3 bodyBefore = Points(body);
  Drag(kAnimatorSelectTool, {0, -100}, {{0, -100}});
  Drag(kAnimatorSelectTool, {0, -100}, {{0, -80}, {0, -60}});
  ExpectPoints(wall, {{-100, 0, -60}, {100, 0, -60}, {100, 0, 100}, {-100, 0, 100}});
  EXPECT_EQ(UndoStepsOfLastDrag(), 1);
  body = static_cast<const ObjectRecord*>(wall->kindData);
  ASSERT_TRUE(body);
  EXPECT_NE(Points(body), bodyBefore) << "the body is built again where the wall is";
  ExpectUndoneRedoneAndHandedBack(wall);
}

}  // namespace

namespace {

// A wall's end dropped on another wall's end joins the two walls into one, in one undo step; the
// reply carries the joined wall, and the wall it absorbed is gone from Casarix's design too.
TEST_F(AnimatorDesignObjectGestures, AWallEndDroppedOnAnotherWallsEndJoinsThem) {
  ObjectRecord* a = BuiltWall({{-200, 0}, {-100, -50}, {-100, 50}, {-150, 0}});
  ObjectRecord* b = BuiltWall({{0, 0}, {0, 100}});
  const int32_t idA = a->objectId, idB = b->objectId;
  Handed();
  const auto walls = [this] {
    std::vector<ObjectRecord*> w;
    for (ObjectRecord* o = floor(0)->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::Wall) w.push_back(o);
    return w;
  };
  // The press on the selected wall's end drags that end onto the other's end.
  SelectPlanObject(a, 1, false);
  Drag(kAnimatorSelectTool, {-150, 0}, {{-50, 0}, {0, 0}});
  EXPECT_EQ(UndoStepsOfLastDrag(), 1);
  std::vector<ObjectRecord*> now = walls();
  ASSERT_EQ(now.size(), 1u);
  const int32_t remaining = now[0]->objectId;
  EXPECT_TRUE(remaining == idA || remaining == idB);
  const Points3 joined = Points(now[0]);
  ASSERT_EQ(joined.size(), 5u);
  EXPECT_NE(now[0]->kindData, nullptr) << "its body built again";
  ASSERT_TRUE(WriteExchangeReply(reply_.c_str()));
  // Taken back: both walls as they came.
  UndoLastActionForAddOns();
  now = walls();
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(Points(now[0]).size() + Points(now[1]).size(), 6u);
  // Casarix, on the design as it handed it over, takes the one wall.
  {
    ScopedProgramProfile casarix(CasarixProfile());
    ASSERT_TRUE(ReadExchangeFile(reply_.c_str()));
  }
  now = walls();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0]->objectId, remaining);
  EXPECT_EQ(Points(now[0]), joined);
}

// Regression: a door or window picked by a click stayed where it was on Delete (or Backspace),
// though Edit > Clear deleted it: the keys deleted only objects selected whole, and an opening is
// picked by its points, inside its wall. The keys delete what Clear deletes, in one undo step, and
// the reply hands the wall back without it.
TEST_F(AnimatorDesignObjectGestures, TheDeleteKeysDeleteAPickedOpeningAsClearDoes) {
  for (const int key : {VK_DELETE, VK_BACK}) {
    for (Kind kind : {Kind::Door, Kind::Window}) {
      SCOPED_TRACE(std::to_string(key) + " " + std::to_string(int(kind)));
      ClearWorkingFloor();
      ObjectRecord* opening = Make(kind);
      ObjectRecord* wall = opening->parent;
      ASSERT_TRUE(wall);
      const int32_t wallId = wall->objectId;
      Handed();
      Drag(kAnimatorSelectTool, {0, 0}, {{0, 0}});
      ASSERT_GT(SelectedPoints(opening), 0) << "picked";
      const int steps = UndoStepCount;
      HandleEditKeys(key, 0);
      EXPECT_EQ(wall->firstChild, nullptr) << "the opening is deleted";
      EXPECT_EQ(UndoStepCount, steps + 1);
      ASSERT_TRUE(WriteExchangeReply(reply_.c_str()));
      UndoLastActionForAddOns();
      kind_ = ObjectKind::Wall;
      ASSERT_TRUE(ById(wallId));
      EXPECT_NE(ById(wallId)->firstChild, nullptr) << "undo puts it back";
      {
        ScopedProgramProfile casarix(CasarixProfile());
        ASSERT_TRUE(ReadExchangeFile(reply_.c_str()));
      }
      ASSERT_TRUE(ById(wallId));
      EXPECT_EQ(ById(wallId)->firstChild, nullptr) << "Casarix takes the wall without it";
    }
  }
}

// The reply names the design objects the user deleted by a run of replacements that ends its
// objects; what is as it came is not named at all.
TEST_F(AnimatorDesignObjectGestures, TheReplyNamesTheDeletedObjectsLast) {
  ObjectRecord* wall = BuiltWall({{-100, 0}, {100, 0}});
  ObjectRecord* fence = Outline(ObjectKind::Fence, {{-100, 50}, {0, 50}, {100, 50}}, false);
  ObjectRecord* floorSlab = Outline(ObjectKind::Floor, {{-50, -50}, {50, -50}, {50, 50}}, true);
  const int32_t wallId = wall->objectId, fenceId = fence->objectId, slabId = floorSlab->objectId;
  Handed();
  FreeObject(floorSlab);
  FreeObject(fence);
  ASSERT_TRUE(WriteExchangeReply(reply_.c_str()));
  std::ifstream in(reply_, std::ios::binary);
  const std::string reply((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto le = [](int16_t tag, const int32_t* id) {
    std::string b(reinterpret_cast<const char*>(&tag), 2);
    if (id) b.append(reinterpret_cast<const char*>(id), 4);
    return b;
  };
  const std::string tail = le(ExchangeTag::Replace, &std::min(fenceId, slabId)) +
                           le(ExchangeTag::Replace, &std::max(fenceId, slabId)) + le(ExchangeTag::ObjectsEnd, nullptr);
  EXPECT_NE(reply.find(tail), std::string::npos);
  EXPECT_EQ(reply.find(le(ExchangeTag::Replace, &wallId)), std::string::npos) << "the wall is as it came";
  // A design made active since names none of them: they were never in it.
  {
    ScopedActiveDesign other;
    ASSERT_TRUE(WriteExchangeReply(reply_.c_str()));
    std::ifstream again(reply_, std::ios::binary);
    const std::string elsewhere((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_EQ(elsewhere.find(le(ExchangeTag::Replace, &fenceId)), std::string::npos);
  }
}

}  // namespace

namespace {

// Regression: once the select tool learned the design's objects, every hit test and the drag
// rectangle took them as the paths; and a roof's plane, hip line or pitch arrow could not be
// picked by a click at all (only its eaves). A press of the select tool takes a path first; where
// none lies under it, the design's object the plan shows there, and last a roof by a click
// anywhere over it while the roofing plan is shown (a wall under it is taken first).
TEST_F(AnimatorDesignObjectGestures, APressTakesAPathFirstAndElseWhatThePlanShowsThere) {
  settings()->visiblePlans |= PlanRoofing;
  ObjectRecord* wall = BuiltWall({{-100, 0}, {100, 0}});
  ObjectRecord* path = Outline(ObjectKind::AnimationPath, {{0, 0}, {100, 0}}, false);
  ObjectRecord* under = BuiltWall({{-140, -80}, {-60, -80}});  // drawn before the roof: the roof lies over it
  ObjectRecord* roof = Outline(ObjectKind::Roof, {{-150, -150}, {-50, -150}, {-50, -50}, {-150, -50}}, true);
  roof->planCategories = PlanRoofing;
  Handed();
  struct Press {
    const char* what;
    POINT at;
    const ObjectRecord* taken;  // null: nothing
  };
  const Press presses[] = {
      {"where the path lies over the wall", {50, 0}, path},
      {"on the wall alone", {-50, 0}, wall},
      {"on a wall under the roof", {-100, -80}, under},
      {"on the roof's hip line", {-125, -125}, roof},
      {"in the roof's middle", {-100, -100}, roof},
      {"beside everything", {50, 100}, nullptr},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.what);
    Drag(kAnimatorSelectTool, p.at, {p.at});
    for (const ObjectRecord* o : std::vector<const ObjectRecord*>{wall, path, under, roof})
      EXPECT_EQ(SelectedPoints(o) > 0, o == p.taken) << o->kind;
    EXPECT_EQ(UndoStepsOfLastDrag(), 0);
  }
  // The roofing plan hidden, the roof is not drawn: a press over it takes nothing.
  settings()->visiblePlans &= ~uint32_t(PlanRoofing);
  Drag(kAnimatorSelectTool, {-100, -100}, {{-100, -100}});
  EXPECT_EQ(SelectedPoints(roof), 0);
}

// Regression: a point of the design's objects dragged alone only at the end of an open wall; the
// select tool drags single points of the editor's point-edited kinds (a room's corner, a floor's
// corner) once they are selected, one undo step each, and the reply carries what was moved.
TEST_F(AnimatorDesignObjectGestures, SinglePointsOfThePointEditedKindsAreDragged) {
  struct Case {
    const char* what;
    int16_t kind;  // 0: a room's wall
  };
  for (const Case& c : {Case{"a room's corner", 0}, Case{"a floor's corner", ObjectKind::Floor}}) {
    SCOPED_TRACE(c.what);
    ClearWorkingFloor();
    ObjectRecord* o = c.kind ? Outline(c.kind, {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, true)
                             : BuiltWall({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, true);
    Handed();
    handedState_ = StateOf(o);
    Drag(kAnimatorSelectTool, {100, -100}, {{100, -100}});  // the corner selected
    Drag(kAnimatorSelectTool, {100, -100}, {{115, -120}, {130, -140}});
    // The corner alone moves (the point drag's angle snap decides where to); the others stay.
    const Points3 now = Points(o);
    ASSERT_EQ(now.size(), 4u);
    EXPECT_GT(std::hypot(now[1][0] - 100.0f, now[1][2] + 100.0f), 20.0f) << "the corner moved";
    for (int i : {0, 2, 3}) EXPECT_EQ(now[i], handedState_.points[i]) << "point " << i;
    EXPECT_EQ(UndoStepsOfLastDrag(), 1);
    ExpectUndoneRedoneAndHandedBack(o);
  }
}

}  // namespace
