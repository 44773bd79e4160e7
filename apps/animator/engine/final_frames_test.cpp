// The animator's final frames against the editor's, through the GL recorder: the item faces (no
// roof filter for trims, no floors in the line styles, style 1 as the single-colour lines, the
// brightness gradient by material-source kind), the cut-outs by camera mode, the stencil
// references of holed items, the pass counts and their jitter, and the Escape and mouse poll.
#include "apps/animator/engine/final_frames.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/engine/record_edits.h"
#include "apps/animator/engine/render_progress.h"
#include "core/records/layer.h"
#include "core/geometry/mesh.h"
#include "core/program/program_profile.h"
#include "platform/base/clock.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/ui.h"
#include "services/status_bar.h"
#include "apps/casarix/program/casarix_profile.h"
#include "view3d/compiled_scene.h"
#include "view3d/final_faces.h"
#include "view3d/final_passes.h"
#include "view3d/reflection_filters.h"
#include "view3d/render_frame.h"
#include "view3d/sun_shading.h"
#include "view3d/testing/emitter_fixture.h"

namespace {

struct Sent {
  std::vector<double> position, colour;
};
std::vector<Sent> SentVertices(const GlRecorder& recorder) {
  std::vector<Sent> sent;
  std::vector<double> colour;
  for (const GlCall& call : recorder.calls()) {
    if (call.name == "glColor4ub") colour = call.args;
    else if (call.name == "glVertex3f") sent.push_back({call.args, colour});
  }
  return sent;
}
// The colour's value (its largest channel) sent with the first vertex at height y.
double ValueAt(const std::vector<Sent>& sent, double y) {
  for (const Sent& v : sent)
    if (v.position[1] == y && v.colour.size() >= 3) return std::max({v.colour[0], v.colour[1], v.colour[2]});
  return -1;
}

class AnimatorFinalFramesTest : public EmitterTest {
 protected:
  void SetUp() override {
    EmitterTest::SetUp();
    kept_ = CurrentProgramProfile();
    UpdateSunDirection();
    StencilRefCounter = 2;
  }
  void TearDown() override {
    SetProgramProfile(kept_);
    EmitterTest::TearDown();
  }
  // What drawing the item sends under each program.
  template <typename Draw>
  std::vector<Sent> Under(bool animator, Draw draw) {
    SetProgramProfile(animator ? DadarazaProfile() : CasarixProfile());
    GlRecorder recorder(GlRecorder::kRecordOnly);
    draw();
    SetProgramProfile(kept_);
    return SentVertices(recorder);
  }
  ProgramProfile kept_;
};

TEST_F(AnimatorFinalFramesTest, ItemFacesFollowTheAnimatorsRules) {
  ObjectRecord* wall = Object(ObjectKind::Wall);
  ObjectRecord* roofless = Object(ObjectKind::Wall);
  s->ForegroundColor = {0, 0, 65535};
  struct Case {
    const char* what;
    int16_t kind;
    int16_t style;
    int32_t hide;
    size_t editorVertices, animatorVertices;
  } cases[] = {
      // A floor in the line and single-colour styles: the animator leaves it out.
      {"floor, lines", ObjectKind::Floor, kStyleSingleColourLines, 0, 4, 0},
      {"floor, single colour", ObjectKind::Floor, kStyleSingleColourFill, 0, 6, 0},
      {"floor, textured", ObjectKind::Floor, kStyleTextured, 0, 6, 6},
      // Trims off the roofs under the hide-trims option: the animator has no such filter.
      {"trim, trims hidden", 1, kStyleTextured, kHideTrims, 0, 6},
      {"trim", 1, kStyleTextured, 0, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s->RenderStyle = c.style;
    s->DisplayToggles3D = c.hide;
    RenderItem* item = Item(c.kind, wall, roofless, 0, Square());
    EXPECT_EQ(Under(false, [&] { DrawItemFacesImmediate(item, 0); }).size(), c.editorVertices);
    EXPECT_EQ(Under(true, [&] { DrawItemFacesImmediateForDadaraza(item, 0); }).size(), c.animatorVertices);
  }
  // Style 1 is the line colour, untextured, in the animator.
  s->RenderStyle = kStyleWireframe;
  s->DisplayToggles3D = 0;
  RenderItem* item = Item(0, wall, wall, 0, Square());
  item->colour2 = {65535, 0, 0};
  const auto lines = Under(true, [&] { DrawItemFacesImmediateForDadaraza(item, 0); });
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].colour[0], 0);
  EXPECT_EQ(lines[0].colour[2], 255);
}

// The texture plane of a mesh triangle from the recorded s and t planes: 1 (x, y), 2 (x, z) or
// 3 (z, y).
int PlaneAxis(const GlRecorder& recorder) {
  for (const GlCall& call : recorder.CallsNamed("glTexGenfv")) {
    if (call.args[0] == GL_T && call.args[2 + 2] != 0) return 2;
    if (call.args[0] == GL_S && call.args[2 + 2] != 0) return 3;
  }
  return recorder.CallsNamed("glTexGenfv").empty() ? 0 : 1;
}

// A mesh triangle without coordinates of its own takes its plane from its smallest bounding-box
// extent in the animator (ties to y, then z, then x), from its largest normal component in the
// editor.
TEST_F(AnimatorFinalFramesTest, MeshTrianglesTakeThePlaneOfTheirSmallestExtent) {
  ObjectRecord* owner = Object(ObjectKind::Group);
  owner->subtype = kSubtypeMeshGroup;
  struct Case {
    const char* what;
    float positions[9];
    int editorAxis, animatorAxis;
  } cases[] = {
      {"a long thin sliver, tilted out of a wall", {0, 0, 0, 100, 0, 10, 0, 5, 0}, 1, 2},
      {"three equal extents", {0, 0, 0, 10, 0, 0, 0, 10, 10}, 1, 2},
      {"x and z equal and smallest", {0, 0, 0, 2, 40, 0, 0, 20, 2}, 3, 1},
      {"across x", {0, 0, 0, 0, 10, 0, 1, 0, 10}, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeshPart* mesh = CreateMeshPart(3);
    std::copy(c.positions, c.positions + 9, mesh->positions);
    for (int k = 0; k < 3; ++k) mesh->normals[3 * k + 1] = 1;
    RenderItem* item = Item(194, owner, owner, 4, Square());
    item->look1.materialId = 4;
    item->kindData = mesh;
    int axis[2];
    for (bool animator : {false, true}) {
      SetProgramProfile(animator ? DadarazaProfile() : CasarixProfile());
      GlRecorder recorder(GlRecorder::kRecordOnly);
      animator ? DrawMeshFacesGeneratedUvForDadaraza(item) : DrawMeshFacesGeneratedUv(item);
      SetProgramProfile(kept_);
      axis[animator] = PlaneAxis(recorder);
    }
    EXPECT_EQ(axis[0], c.editorAxis);
    EXPECT_EQ(axis[1], c.animatorAxis);
    item->kindData = nullptr;
    FreeMeshPart(mesh);
  }
}

// Floors (kinds 13 and 50) are left out of the line and single-colour styles by the animator's
// outline and model-object drawers too; the editor draws them.
TEST_F(AnimatorFinalFramesTest, OutlineAndModelDrawersLeaveFloorsOutOfTheLineStyles) {
  ObjectRecord* window = Object(ObjectKind::Window);
  using Drawer = void (*)(RenderItem*, int16_t);
  struct Pair {
    const char* what;
    Drawer editor, animator;
  } drawers[] = {
      {"outline", DrawOutlineFacesImmediate, DrawOutlineFacesImmediateForDadaraza},
      {"model", DrawModelObjectFacesImmediate, DrawModelObjectFacesImmediateForDadaraza},
  };
  for (const Pair& d : drawers)
    for (int16_t kind : {int16_t(13), int16_t(50), int16_t(1)})
      for (int16_t style : {kStyleWireframe, kStyleSingleColourLines, kStyleSingleColourFill, kStyleTextured}) {
        SCOPED_TRACE(testing::Message() << d.what << ", kind " << kind << ", style " << style);
        s->RenderStyle = style;
        RenderItem* item = Item(kind, window, window, 0, Square());
        const bool left = kind != 1 && style != kStyleTextured;
        EXPECT_FALSE(Under(false, [&] { d.editor(item, 0); }).empty());
        EXPECT_EQ(Under(true, [&] { d.animator(item, 0); }).empty(), left);
      }
}

// The vertical gradient by material-source kind: fixtures, 0 and 33 darken from the foot in the
// animator whatever their owner's subtype; kind 158 is flat; accessories take the subtype's rule.
TEST_F(AnimatorFinalFramesTest, TheGradientGoesBySourceKind) {
  s->AmbientIntensity = 32767.5f;
  struct Case {
    int16_t sourceKind;
    bool editorDarkerAtTop, animatorDarkerAtTop, animatorFlat;
  } cases[] = {
      {ObjectKind::WallFixture, true, false, false},  // subtype 30000: V - A v in the editor
      {0, true, false, false},
      {ObjectKind::WallAccessory, true, true, false},
      {158, false, false, true},
  };
  ObjectRecord* owner = Object(ObjectKind::Wall);
  owner->subtype = 30000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sourceKind);
    ObjectRecord* source = Object(c.sourceKind);
    source->layer = FloorAtPosition(0);
    RenderItem* item = Item(0, source, owner, 0, {{0, 0, 0}, {10, 0, 0}, {10, -10, 0}, {0, -10, 0}});
    // v runs from 0 at the foot (y 0) to 1 at the top (y -10).
    for (int k : {0, 1}) item->faces->vertices[k].v = 0;
    for (int k : {2, 3}) item->faces->vertices[k].v = 1;
    const auto editor = Under(false, [&] { DrawItemFacesImmediate(item, 0); });
    const auto animator = Under(true, [&] { DrawItemFacesImmediateForDadaraza(item, 0); });
    // Heights go out negated: the top at y 10.
    if (c.editorDarkerAtTop) EXPECT_LT(ValueAt(editor, 10), ValueAt(editor, 0));
    if (c.animatorFlat) {
      EXPECT_EQ(ValueAt(animator, 10), ValueAt(animator, 0));
    } else if (c.animatorDarkerAtTop) {
      EXPECT_LT(ValueAt(animator, 10), ValueAt(animator, 0));
    } else {
      EXPECT_GT(ValueAt(animator, 10), ValueAt(animator, 0));
    }
  }
}

// Kind 42 grades by the height of its floor: a floor of no height grades as one of 96.
TEST_F(AnimatorFinalFramesTest, AFloorOfNoHeightGradesAsTheDefaultHeight) {
  s->AmbientIntensity = 32767.5f;
  ObjectRecord* source = Object(42);
  LayerRecord* floor = FloorAtPosition(0);
  source->layer = floor;
  RenderItem* item = Item(0, source, source, 0, {{0, 0, 0}, {10, 0, 0}, {10, -48, 0}, {0, -48, 0}});
  std::vector<std::vector<Sent>> sent;
  for (float height : {96.0f, 0.0f}) {
    floor->floorHeight = height;
    sent.push_back(Under(true, [&] { DrawItemFacesImmediateForDadaraza(item, 0); }));
  }
  ASSERT_FALSE(sent[0].empty());
  EXPECT_EQ(ValueAt(sent[1], 48), ValueAt(sent[0], 48));
  EXPECT_LT(ValueAt(sent[0], 0), ValueAt(sent[0], 48)) << "graded over the floor's height";
}

// A cut-out is tested against the eye height unless flying around; the editor tests it only
// while walking.
TEST_F(AnimatorFinalFramesTest, CutoutsCountByTheCameraMode) {
  LayerRecord* floor = FloorAtPosition(0);
  ObjectRecord* surfaceOwner = Object(ObjectKind::Floor);
  surfaceOwner->layer = floor;
  surfaceOwner->kindValues[2] = 10;
  ObjectRecord* above = Object(48), *below = Object(127);
  for (ObjectRecord* o : {above, below}) o->layer = floor, o->kindValues[2] = 10;
  RenderItem* surface = Item(ObjectKind::Floor, surfaceOwner, surfaceOwner, 0, Square());
  // The cut-outs lie at height 100, above an eye at 60.
  RenderItem* cutAbove = Item(48, above, above, 0, {{0, -100, 0}, {1, -100, 0}, {1, -100, 1}});
  RenderItem* cutBelow = Item(127, below, below, 0, {{0, -100, 0}, {1, -100, 0}, {1, -100, 1}});
  s->eyeElevation = 60;
  struct Case {
    int16_t mode;
    bool editorAbove, animatorAbove;  // whether the kind-48 cut-out counts (else the 127 one)
  } cases[] = {{kWalkCamera, false, false}, {kFlyAroundCamera, true, true}, {3, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    s->viewingMethod = c.mode;
    for (bool animator : {false, true}) {
      SetProgramProfile(animator ? DadarazaProfile() : CasarixProfile());
      const bool aboveCounts = animator ? c.animatorAbove : c.editorAbove;
      EXPECT_EQ(CutoutCutsSurface(cutAbove, surface, floor), aboveCounts) << animator;
      EXPECT_EQ(CutoutCutsSurface(cutBelow, surface, floor), !aboveCounts) << animator;
    }
    SetProgramProfile(kept_);
  }
}

// Two holed items in one pass take stencil references 2 and 3; the opening-group pieces are
// never drawn.
TEST_F(AnimatorFinalFramesTest, HoledItemsTakeTheirOwnStencilReferences) {
  ObjectRecord* wall = Object(ObjectKind::Wall);
  wall->layer = FloorAtPosition(0);
  RenderItem* first = Item(0, wall, wall, 0, Square());
  RenderItem* second = Item(0, wall, wall, 0, Square());
  RenderItem* piece = Item(900, wall, wall, 0, Square());
  for (RenderItem* item : {first, second}) {
    RenderItem* hole = ItemWithFace(0, {{1, 0, 0}, {2, 0, 0}, {2, -1, 0}});
    hole->owner = hole->host = wall;
    item->holes = hole;
  }
  first->next = second;
  second->next = piece;
  SetProgramProfile(DadarazaProfile());
  GlRecorder recorder(GlRecorder::kRecordOnly);
  DrawRenderItemsFinalForDadaraza(first);
  SetProgramProfile(kept_);
  std::vector<double> references;
  for (const GlCall& call : recorder.CallsNamed("glStencilFunc"))
    if (call.args[0] == GL_ALWAYS) references.push_back(call.args[1]);
  ASSERT_GE(references.size(), 2u);
  EXPECT_EQ(references[0], 2);
  EXPECT_EQ(references[1], 3);
  size_t pieceVertices = 0;
  for (const Sent& v : SentVertices(recorder)) pieceVertices += v.colour.size() == 4 && v.colour[3] == 0;
  EXPECT_EQ(pieceVertices, 0u) << "an opening group's piece is drawn transparent or not at all";
  first->next = second->next = nullptr;
  EXPECT_EQ(InterruptChecksSuspended, 0);
}

// The pass counts the export panel offers are kept, any other is 8; 1 and 2 take the first
// entries of the 8-sample table.
TEST_F(AnimatorFinalFramesTest, PassCountsAndTheirJitter) {
  SetProgramProfile(DadarazaProfile());
  const struct {
    int32_t stored, used;
  } cases[] = {{0, 8}, {1, 1}, {2, 2}, {3, 8}, {4, 4}, {8, 8}, {15, 15}, {16, 8}, {24, 24}, {-5, 8}, {100000, 8}};
  for (const auto& c : cases) EXPECT_EQ(NormalisedPassCount(c.stored), c.used) << c.stored;
  const JitterOffset one = JitterForPass(1, 0), two = JitterForPass(2, 1), eight = JitterForPass(8, 1);
  EXPECT_DOUBLE_EQ(one.x, -0.334818);
  EXPECT_DOUBLE_EQ(one.y, 0.435331);
  EXPECT_DOUBLE_EQ(two.x, eight.x);
  EXPECT_DOUBLE_EQ(two.y, eight.y);
  EXPECT_DOUBLE_EQ(JitterForPass(4, 0).x, -0.208147);
  EXPECT_DOUBLE_EQ(JitterForPass(15, 0).x, 0.285561);
  EXPECT_DOUBLE_EQ(JitterForPass(24, 0).y, 0.136384);
  SetProgramProfile(CasarixProfile());
  EXPECT_EQ(NormalisedPassCount(1), 4) << "the editor's nearest table";
  SetProgramProfile(kept_);
}

// The poll: Escape stops an export (hiding the 3D view), a photo-realistic render or a
// final-quality frame but not ordinary drawing; a mouse button stops any of them; nothing new
// is seen while suspended or capturing, but a cancel made before still is.
// The corners a plant billboard sends and the colour of its top edge (its first corner).
struct Billboard {
  std::vector<std::vector<double>> corners;
  double topGrey = -1;
};
Billboard BillboardSent(const GlRecorder& recorder) {
  Billboard b;
  std::vector<double> colour;
  for (const GlCall& call : recorder.calls()) {
    if (call.name == "glColor4ub") colour = call.args;
    if (call.name != "glVertex3d") continue;
    b.corners.push_back(call.args);
    if (b.corners.size() == 1 && !colour.empty()) b.topGrey = colour[0];
  }
  return b;
}

class AnimatorPlantsTest : public AnimatorFinalFramesTest {
 protected:
  RenderItem* Plant(float cx) {
    ObjectRecord* plant = Object(ObjectKind::Plant);
    RenderItem* item = Item(0, nullptr, plant, 0,
                            {{cx - 4, 0, -4}, {cx + 4, 0, -4}, {cx + 4, 0, 4}, {cx - 4, 0, 4}});
    item->role = RenderRole::kPlantBillboard;
    item->look1.materialId = 4;
    item->plantHalfWidth = 4;
    item->plantHeight = 12;
    return item;
  }
  Billboard Drawn(bool animator, RenderItem* item) {
    SetProgramProfile(animator ? DadarazaProfile() : CasarixProfile());
    GlRecorder recorder(GlRecorder::kRecordOnly);
    if (animator) DrawPlantBillboardsForAddOns(item);
    else DrawPlantBillboards(item);
    SetProgramProfile(kept_);
    return BillboardSent(recorder);
  }
};

// The animator's billboards stand upright in every camera mode and style, vanish in the
// see-through mode in every style and ignore the mirror passes' item filter; their grey goes by
// the ambient brightness and stops at white above the lighting dialog's range.
TEST_F(AnimatorPlantsTest, BillboardsByTheAnimatorsRules) {
  RenderItem* item = Plant(16);
  struct Case {
    const char* what;
    int16_t camera, style;
    uint8_t seeThrough, depthOnlyMirror;
    float ambient;
    size_t editorCorners, animatorCorners;
    double animatorGrey;
  } cases[] = {
      {"walking", 1, kStyleTextured, 0, 0, 1.0f, 4, 4, 191},
      {"from the air: the editor's top view is flat", kAerialCamera, kStyleTextured, 0, 0, 1.0f, 4, 4, 191},
      {"see-through, textured", 1, kStyleTextured, 1, 0, 1.0f, 0, 0, -1},
      {"see-through, wireframe", 1, kStyleWireframe, 1, 0, 1.0f, 4, 0, -1},
      {"wireframe: the picture, filled", 1, kStyleWireframe, 0, 0, 1.0f, 4, 4, 191},
      {"a mirror's depth pass", 1, kStyleTextured, 0, 1, 1.0f, 0, 4, 191},
      {"the dialog's brightest", 1, kStyleTextured, 0, 0, 2.5f, 4, 4, 255},
      {"brighter than the dialog allows", 1, kStyleTextured, 0, 0, 3.0f, 4, 4, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::tie(s->viewingMethod, s->RenderStyle, s->seeThrough, s->AmbientBrightness) =
        std::make_tuple(c.camera, c.style, c.seeThrough, c.ambient);
    ReflectionPassActive = MirrorOnlyDepthPass = c.depthOnlyMirror;
    const Billboard editor = Drawn(false, item);
    const Billboard animator = Drawn(true, item);
    ReflectionPassActive = MirrorOnlyDepthPass = 0;
    EXPECT_EQ(editor.corners.size(), c.editorCorners);
    ASSERT_EQ(animator.corners.size(), c.animatorCorners);
    if (c.animatorCorners == 0) continue;
    EXPECT_EQ(animator.topGrey, c.animatorGrey);
    // Upright: the top edge at another height than the bottom one, also where the editor lays
    // the top view flat.
    EXPECT_NE(animator.corners[0][1], animator.corners[3][1]);
  }
}

// The plant pass: stopped before any plant once a stop is recorded, each plant counted while the
// passes are counted, none drawn while plants are hidden.
TEST_F(AnimatorPlantsTest, ThePlantPassStopsCountsAndHides) {
  RenderItem* first = Plant(8);
  RenderItem* wall = Item(0, nullptr, Object(ObjectKind::Wall), 0, Square());
  RenderItem* second = Plant(24);
  first->next = wall;
  wall->next = second;
  struct Case {
    const char* what;
    uint8_t interrupted, counting;
    int32_t hide;
    size_t corners;
    int32_t counted;
  } cases[] = {
      {"drawn", 0, 0, 0, 8, 0},
      {"counted and drawn", 0, 1, 0, 8, 2},
      {"stopped", 1, 0, 0, 0, 0},
      {"plants hidden", 0, 1, 0x4, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenderInterrupted = c.interrupted;
    CountingRenderSteps = c.counting;
    RenderStepsPerPass = 0;
    s->DisplayToggles3D = c.hide;
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawPlantRenderItems(first);
    EXPECT_EQ(ArgsOf(recorder, "glVertex3d").size(), c.corners);
    EXPECT_EQ(RenderStepsPerPass, c.counted);
  }
  first->next = wall->next = nullptr;
  RenderInterrupted = CountingRenderSteps = 0;
  RenderStepsPerPass = 0;
  s->DisplayToggles3D = 0;
}

TEST(AnimatorEscapePollTest, EscapeAndButtonsByWhatRuns) {
  casarix::ScopedVirtualClock clock(1000);
  casarix::testing::RegisterTestClass("EscapePollTest");
  HWND window = CreateWindowEx(0, "EscapePollTest", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  SetFocus(window);
  struct Case {
    const char* what;
    bool escape, button;
    uint8_t exporting, photo, final, suspended, capturing;
    bool stops, exportCancelled, finalAfter;
  } cases[] = {
      {"Escape over plain drawing", true, false, 0, 0, 0, 0, 0, false, false, false},
      {"a button over plain drawing", false, true, 0, 0, 0, 0, 0, true, false, false},
      {"Escape in a final frame", true, false, 0, 0, 1, 0, 0, true, false, false},
      {"Escape in a photo render", true, false, 0, 1, 0, 0, 0, true, false, false},
      {"Escape in an export", true, false, 1, 0, 1, 0, 0, true, true, true},
      {"a button in an export", false, true, 1, 0, 1, 0, 0, true, false, false},
      {"suspended", true, true, 0, 0, 1, 1, 0, false, false, true},
      {"capturing", true, true, 0, 0, 1, 0, 1, false, false, true},
      {"nothing", false, false, 0, 0, 1, 0, 0, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenderInterrupted = 0;
    VideoExportCancelled = 0;
    VideoExportActive = c.exporting;
    PhotoRenderActive = c.photo;
    FinalRenderRunning = c.final;
    InterruptChecksSuspended = c.suspended;
    ImageCaptureActive = c.capturing;
    PhotoRenderBlocked = 1;
    if (c.escape) casarix::InjectKeyDown(VK_ESCAPE);
    if (c.button) casarix::InjectMouseDown(window, VK_LBUTTON, 10, 10);
    casarix::FlushInjected();
    clock.advance(100);
    EXPECT_EQ(PollEscapeKey(), c.stops);
    EXPECT_EQ(RenderInterrupted != 0, c.stops);
    EXPECT_EQ(VideoExportCancelled != 0, c.exportCancelled);
    EXPECT_EQ(FinalRenderRunning != 0, c.finalAfter);
    if (c.stops) EXPECT_EQ(PhotoRenderBlocked, 0);
    // Once stopped, every later poll says so at once.
    if (c.stops) EXPECT_TRUE(PollEscapeKey());
    if (c.button) casarix::InjectMouseUp(window, VK_LBUTTON, 10, 10);
    if (c.escape) casarix::InjectKeyUp(VK_ESCAPE);
    casarix::FlushInjected();
    MSG msg;
    while (PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE) ||
           PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
    }
  }
  RenderInterrupted = VideoExportActive = VideoExportCancelled = PhotoRenderActive = FinalRenderRunning = 0;
  InterruptChecksSuspended = ImageCaptureActive = PhotoRenderBlocked = 0;
  DestroyWindow(window);
}

TEST(AnimatorRenderTimeTest, SecondsUpToAMinuteThenMinutes) {
  EXPECT_EQ(ElapsedRenderTimeText(1000, 2500), "1.50 Seconds To Render");
  EXPECT_EQ(ElapsedRenderTimeText(0, 60000), "60.00 Seconds To Render");
  EXPECT_EQ(ElapsedRenderTimeText(0, 90000), "1.50 Minutes To Render");
}

}  // namespace
