// Picking in the 3D view: the nearest-hit rule of the selection buffer, real picks of a small
// scene, the Select Objects in 3D tool and the eye-dropper's reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/appearance/render_style.h"
#include "core/testing/selection_fixture.h"
#include "platform/base/paths.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/gl/pick_names.h"
#include "platform/gl/testing/gl_test_window.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/messages.h"
#include "services/preferences.h"
#include "shell/startup.h"
#include "files/design_file.h"
#include "tools/plan_drag_protocol.h"
#include "view3d/compiled_scene.h"
#include "view3d/interactive_frame.h"
#include "view3d/render_state.h"
#include "view3d/testing/render_item_fixture.h"
#include "window3d/eye_dropper_3d.h"
#include "window3d/pick_3d.h"
#include "window3d/render_window_services.h"
#include "window3d/surface_drops.h"
#include "window3d/trim_drops.h"
#include "core/geometry/mesh.h"
#include "core/kinds/opening_data.h"
#include "core/appearance/palettes.h"
#include "core/appearance/texture_table.h"

namespace {

// ----- the nearest hit of a selection buffer -----

struct Record {
  uint32_t minDepth;
  std::vector<uint32_t> names;
};

// Flattens records into the layout GL writes: name count, minimum depth, maximum depth, names. The
// record {500, {7}} becomes 1, 500, 0xFFFFFFFF, 7. The maximum is a constant because
// NearestPickName never reads it.
std::vector<uint32_t> Buffer(const std::vector<Record>& records) {
  std::vector<uint32_t> b;
  for (const Record& r : records) {
    b.push_back(uint32_t(r.names.size()));
    b.push_back(r.minDepth);
    b.push_back(0xFFFFFFFFu);
    b.insert(b.end(), r.names.begin(), r.names.end());
  }
  return b;
}

TEST(NearestPickNameTest, SmallestMinimumDepthWinsAndTiesGoToTheFirst) {
  struct Case {
    const char* what;
    std::vector<Record> records;
    // A value of -3 also uses the number of records, but the loop below then corrupts the second
    // record's count. Other values are passed on unchanged, so -1 imitates the result GL gives for
    // an overflowed buffer.
    int32_t hits;  // -2: as many as records
    uint32_t expected;
  };
  const Case cases[] = {
      {"no record", {}, 0, 0},
      {"one record", {{500, {7}}}, -2, 7},
      {"nearer later record", {{900, {7}}, {300, {9}}}, -2, 9},
      {"tie: first record", {{300, {7}}, {300, {9}}}, -2, 7},
      {"tie within a record: first name", {{300, {11, 12}}}, -2, 11},
      {"a nameless record is the empty name", {{100, {0}}, {300, {9}}}, -2, 0},
      {"the ground", {{400, {8}}, {200, {kGroundPickName}}}, -2, kGroundPickName},
      {"overflow runs no record", {{300, {9}}}, -1, 0},
      {"a depth of 1.0 still beats the start", {{0xFFFFFFFFu, {5}}}, -2, 5},
      {"a count past the buffer ends the walk", {{300, {9}}, {100, {4}}}, -3, 9},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> b = Buffer(c.records);
    int32_t hits = c.hits == -2 || c.hits == -3 ? int32_t(c.records.size()) : c.hits;
    // The first record has one name and fills words 0 to 3, so word 4 is the second record's name
    // count. Of the 8 words only 1 is left for names there, and 1000 > 1 ends the walk. The answer
    // stays 9 although the second record has the smaller depth, 100.
    if (c.hits == -3) b[4] = 1000;  // the second record claims 1000 names
    EXPECT_EQ(NearestPickName(b.data(), b.size(), hits), c.expected) << c.what;
  }
  // The null check comes before the hit count is looked at, so claiming 3 hits reads no memory.
  EXPECT_EQ(NearestPickName(nullptr, 0, 3), 0u);
}

// ----- picks of a small scene -----

// A 64 x 32 render window looking from 200 in front of the origin at eye height 50: a panel at
// z = 0 fills the centre (40 to 100 high), the ground the bottom rows, the sky the top rows.
class Pick3DTest : public SelectionTest {
 protected:
  // Sets the camera, the style and the toggles explicitly, so that the pixel coordinates in the
  // tests keep their meaning whatever defaults the design starts with. The GL context has to be
  // current before a test draws or creates a texture.
  void SetUp() override {
    SelectionTest::SetUp();
    rc_ = window_.CreateCurrentContext();
    ASSERT_NE(rc_, nullptr);
    DesignSettings* s = settings();
    s->RenderStyle = kStyleTextured;
    // The pick switches to speed 8 while it draws. Starting from 7 makes a missing restore
    // visible, which a start value of 8 would hide.
    s->clickMode3D = 7;
    s->DisplayToggles3D = 0;
    s->seeThrough = 0;
    s->orthographicView = 0;
    s->viewingMethod = kWalkCamera;
    s->walkViewerX = 0, s->walkViewerZ = 200, s->eyeElevation = 50, s->walkHeading = 0, s->ArrowKeyMode = 0;
    s->flag3D2953 = 0;
    s->visiblePlans = 0xFFFFFFFFu;
    // The preferences are shared by the whole program and outlive the test, so the old value is
    // kept for TearDown.
    savedManual_ = Prefs().propertiesManualUpdate;
    Prefs().propertiesManualUpdate = true;
    PlanConstraintKeys = 0;
  }
  void TearDown() override {
    // Items and lists are released while the context is still current, because GL calls have no
    // effect without one. Only afterwards is the context detached and deleted. The key releases
    // run even when a test stopped early with Shift or Ctrl held, so the next test starts with
    // both keys up.
    FreeAllItems();
    DeleteInteractiveLists();
    casarix::InjectKeyUp(VK_SHIFT);
    casarix::InjectKeyUp(VK_CONTROL);
    casarix::FlushInjected();
    PlanConstraintKeys = 0;
    Prefs().propertiesManualUpdate = savedManual_;
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc_);
    SelectionTest::TearDown();
  }
  // An item with one upright face across x0..x1, heights h0..h1, at depth z, at the list's end.
  RenderItem* Panel(float x0, float x1, float h0, float h1, float z, ObjectRecord* owner, ObjectRecord* part) {
    // Up is negative y in item coordinates, so the heights change sign here: a panel from 40 to
    // 100 high spans y = -40 to y = -100. Its four corners run along the bottom edge and back
    // along the top.
    RenderItem* item = ItemWithFace(0, {{x0, -h0, z}, {x1, -h0, z}, {x1, -h1, z}, {x0, -h1, z}});
    item->owner = owner;
    item->part = part;
    item->host = owner;
    item->role = RenderRole::kWall;
    // Walking a pointer to the link instead of a pointer to the item lets the same assignment
    // serve an empty list and a filled one. Appending at the end keeps the drawing order equal to
    // the order of the Panel calls.
    RenderItem** at = &RenderItemList;
    while (*at) at = &(*at)->next;
    *at = item;
    return item;
  }
  // Frees every item of the list (the test's own and any the drop's rebuild made).
  static void FreeAllItems() {
    // The successor is read before the item is freed. Both links are cleared first so that
    // FreeRenderItem receives an item on its own, with no neighbours that are already gone or
    // still to be freed.
    for (RenderItem* item = RenderItemList; item;) {
      RenderItem* next = item->next;
      item->prev = item->next = nullptr;
      FreeRenderItem(item);
      item = next;
    }
    RenderItemList = nullptr;
  }
  // Presses or releases one key by injected input. The flush comes before returning, so the click
  // that follows in the test is made with the key change already delivered.
  static void HoldKey(int vk, bool down) {
    if (down) casarix::InjectKeyDown(vk);
    else casarix::InjectKeyUp(vk);
    casarix::FlushInjected();
  }
  // Lists the selected points by their position along the outline, counted from 0. The walk starts
  // at the first point, so the result is in ascending order even when a selected segment wraps
  // around: the last segment of a closed wall with four points reads {0, 3}, not {3, 0}.
  static std::vector<int> SelectedPoints(const ObjectRecord* o) {
    std::vector<int> picked;
    int k = 0;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next, ++k)
      if (p->selected) picked.push_back(k);
    return picked;
  }

  TestGlWindow window_{64, 32};
  HGLRC rc_ = nullptr;
  bool savedManual_ = false;
};

// The eye is at z = 200, so the back panel is 200 away and the front one at z = 50 only 150. At
// pixel (20, 16) both lie under the point. The front panel comes second in the list, so depth has
// to decide there and not list order.
TEST_F(Pick3DTest, PickAnswersTheNearestItemTheGroundOrNothing) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  RenderItem* back = Panel(-50, 50, 40, 100, 0, wall, wall);
  // A narrower, lower panel in front of the back one, on the left half.
  RenderItem* front = Panel(-50, 0, 40, 60, 50, wall, wall);
  // Read once before the loop, so each row is compared with the speed from before the first pick.
  // A speed left changed by one row therefore shows up at once.
  const int16_t speed = settings()->clickMode3D;
  struct Case {
    const char* what;
    int x, y;
    PickResult::Kind kind;
    RenderItem* item;
  };
  const Case cases[] = {
      {"right of centre: the back panel", 40, 16, PickResult::kItem, back},
      {"left of centre: the nearer panel", 20, 16, PickResult::kItem, front},
      {"bottom row: the ground", 32, 31, PickResult::kGround, nullptr},
      {"top row: the sky is not drawn", 32, 0, PickResult::kNoHit, nullptr},
  };
  for (const Case& c : cases) {
    const PickResult r = PickRenderItemAt(c.x, c.y, false);
    EXPECT_EQ(r.kind, c.kind) << c.what;
    EXPECT_EQ(r.item, c.item) << c.what;
    EXPECT_EQ(settings()->clickMode3D, speed) << c.what;
    EXPECT_EQ(PickPassActive, 0) << c.what;
    EXPECT_EQ(PlantsInPick, 0) << c.what;
    EXPECT_EQ(PlanDragInProgress, 0) << c.what;
  }
  // A context left in selection mode would produce no pixels in any later drawing, so the mode
  // itself is checked after the last pick.
  GLint mode = 0;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  EXPECT_EQ(mode, GL_RENDER);
}

// The plant stands nearer to the eye than the wall panel, at 100 against 200. The panel can only
// win the first pick because plants are left out of it; with plants included, the same pixel gives
// the tree.
TEST_F(Pick3DTest, PlantsTakePartOnlyWithCtrl) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  RenderItem* back = Panel(-50, 50, 40, 100, 0, wall, wall);
  ObjectRecord* plant = Make(ObjectKind::Plant, {{0, 0, 100}});
  plant->planCategories = 1;
  // A billboard 200 high and 60 wide standing 100 in front of the eye.
  RenderItem* tree = ItemWithFace(0, {{-10, 0, 90}, {10, 0, 100}, {10, 0, 110}, {-10, 0, 100}});
  tree->role = RenderRole::kPlantBillboard;
  tree->owner = tree->part = tree->host = plant;
  tree->plantHalfWidth = 30;
  tree->plantHeight = 200;
  tree->look1.materialId = 3401;
  // Four opaque white pixels, one 32-bit word each, for the 2 x 2 texture. It is uploaded under
  // the name 3401, the same number as the billboard's material id.
  const GLuint white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  glBindTexture(GL_TEXTURE_2D, 3401);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // Linked by hand because the tree was not made by Panel. From here on the list holds it, so the
  // cleanup in TearDown frees it together with the panel.
  back->next = tree;
  EXPECT_EQ(PickRenderItemAt(32, 16, false).item, back);
  EXPECT_EQ(PickRenderItemAt(32, 16, true).item, tree);
  // The select tool reads Ctrl from the keys recorded at the press.
  PlanConstraintKeys = 8;
  EXPECT_TRUE(SelectObjectIn3DView(32, 16));
  EXPECT_EQ(SelectedPoints(plant), std::vector<int>({0}));
  EXPECT_TRUE(SelectedPoints(wall).empty());
  // The texture was created by this test and not by the fixture, so it is deleted here while the
  // context is still current.
  const GLuint name = 3401;
  glDeleteTextures(1, &name);
}

// With no settings the pick returns before it touches GL or the pick globals. The pointer is put
// back at the end so that the fixture tears down a complete design.
TEST_F(Pick3DTest, PickWithoutSettingsFails) {
  DesignSettings* s = design()->settings;
  design()->settings = nullptr;
  EXPECT_EQ(PickRenderItemAt(32, 16, false).kind, PickResult::kFailed);
  design()->settings = s;
}

// A face names its segment by the segment's first point, and the click selects that point and the
// one after it. Segment 1 gives points 1 and 2. Segment 3 of a closed wall runs from point 3 back
// to point 0. On an open wall point 3 has no successor, so nothing is selected, yet the click
// still counts as having hit the object and returns true.
TEST_F(Pick3DTest, ClickOnAWallFaceSelectsTheTwoPointsOfItsSegment) {
  struct Case {
    const char* what;
    uint8_t closed;
    int segment;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"middle segment of an open wall", 0, 1, {1, 2}},
      {"last segment of a closed wall wraps to the first point", 1, 3, {0, 3}},
      {"after the last point of an open wall: nothing", 0, 3, {}},
  };
  for (const Case& c : cases) {
    ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, c.closed);
    RenderItem* face = Panel(-50, 50, 40, 100, 0, wall, wall);
    face->segment = PointAtIndex(wall, c.segment);
    EXPECT_TRUE(SelectObjectIn3DView(32, 16)) << c.what;
    EXPECT_EQ(SelectedPoints(wall), c.expected) << c.what;
    // The list head is cleared before the item is freed, so the list never refers to freed memory.
    // The item goes before the wall because it holds pointers to the wall and to one of its
    // points.
    RenderItemList = nullptr;
    FreeRenderItem(face);
    FreeObject(wall);
  }
}

// Goes through one sequence of clicks in which every step starts from the selection the previous
// one left. The return value tells an object hit from a miss: the sky and the ground return false
// but still clear the selection.
TEST_F(Pick3DTest, ShiftKeepsTheEarlierSelectionAndTheSkyClearsIt) {
  ObjectRecord* other = Make(ObjectKind::Wall, {{500, 0, 500}, {600, 0, 500}});
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  Panel(-50, 50, 40, 100, 0, wall, wall)->segment = wall->firstPoint;
  // Gives the other wall a selected point before the first click, so there is something for Shift
  // to keep.
  SetPointSelection(other->firstPoint, 1, false);

  HoldKey(VK_SHIFT, true);
  EXPECT_TRUE(SelectObjectIn3DView(32, 16));
  EXPECT_EQ(SelectedPoints(other), std::vector<int>({0}));
  EXPECT_EQ(SelectedPoints(wall), std::vector<int>({0, 1}));
  // The sky clears everything, Shift or not.
  EXPECT_FALSE(SelectObjectIn3DView(32, 0));
  EXPECT_TRUE(SelectedPoints(other).empty());
  EXPECT_TRUE(SelectedPoints(wall).empty());

  HoldKey(VK_SHIFT, false);
  // The sky click has just cleared this point. Without selecting it again, the next click could
  // not show that a click without Shift drops the earlier selection.
  SetPointSelection(other->firstPoint, 1, false);
  EXPECT_TRUE(SelectObjectIn3DView(32, 16));
  EXPECT_TRUE(SelectedPoints(other).empty());
  EXPECT_EQ(SelectedPoints(wall), std::vector<int>({0, 1}));
  // So does the ground.
  EXPECT_FALSE(SelectObjectIn3DView(32, 31));
  EXPECT_TRUE(SelectedPoints(wall).empty());
}

// The panel is drawn and hit as usual; what differs is the layer its owner belongs to. The
// selection made beforehand on the active floor has to go, and nothing on the upper layer may
// replace it.
TEST_F(Pick3DTest, AnObjectOfAnotherFloorClearsTheSelectionAndSelectsNothing) {
  LayerRecord* upper = FloorAtPosition(1);
  if (!upper) {
    upper = CreateLayer("Upper", 1, 1, nullptr);
    AppendLayer(upper);
  }
  // If both were the same layer, the wall would be an ordinary selectable one and the test would
  // show nothing about other floors.
  ASSERT_NE(upper, floor());
  ObjectRecord* mine = MakeWall({{500, 0, 500}, {600, 0, 500}});
  ObjectRecord* theirs = Make(ObjectKind::Wall, {{0, 0, 0}, {100, 0, 0}}, 0, false);
  AppendObjectToLayer(theirs, upper);
  Panel(-50, 50, 40, 100, 0, theirs, theirs)->segment = theirs->firstPoint;
  SetPointSelection(mine->firstPoint, 1, false);
  EXPECT_FALSE(SelectObjectIn3DView(32, 16));
  EXPECT_TRUE(SelectedPoints(mine).empty());
  EXPECT_TRUE(SelectedPoints(theirs).empty());
}

// The panel's owner is the wall while its part is the door. The selection has to follow the part,
// so the door's points are selected and the wall's are left alone.
TEST_F(Pick3DTest, OpeningsOfAWallAreSelectedThemselves) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  ObjectRecord* door = Make(ObjectKind::Door, {{40, 0, 0}, {60, 0, 0}}, 0, false);
  AppendChildObject(door, wall);
  Panel(-50, 50, 40, 100, 0, wall, door);
  EXPECT_TRUE(SelectObjectIn3DView(32, 16));
  EXPECT_TRUE(SelectedPoints(wall).empty());
  EXPECT_FALSE(SelectedPoints(door).empty());
}

// Gives the sky, the ground and the wall different materials, colours and value pairs, so a
// reading from the wrong source cannot match by chance. The pixels are those of the pick test:
// centre for the panel, bottom row for the ground, top row for the background.
TEST_F(Pick3DTest, EyeDropperReadsThePickedSourcesTheGroundAndTheBackground) {
  DesignSettings* s = settings();
  s->skyMaterial = 1234;
  s->skyColour = {1, 2, 3};
  s->skyMaterialValues[0] = 50, s->skyMaterialValues[1] = 60;
  s->groundMaterial = -1;  // a custom ground
  s->groundColour = {4, 5, 6};
  s->groundMaterialValues[0] = 70, s->groundMaterialValues[1] = 80;
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
  wall->material2 = 20010;
  wall->colour2 = {7, 8, 9};
  wall->valuePairs[0] = {90, 95};
  RenderItem* face = Panel(-50, 50, 40, 100, 0, wall, wall);
  // The look does not hold the appearance itself but points to the wall's own fields. The
  // eye-dropper therefore reports what the object holds at the moment of the click.
  face->look2.materialRef = &wall->material2;
  face->look2.colourRef = &wall->colour2;
  // Only the first value's address is stored. The expected 95 is the second value of the pair,
  // which lies directly after the 90 this points to.
  face->look2.scaleRef = &wall->valuePairs[0].first;

  struct Case {
    const char* what;
    int x, y;
    int32_t material;
    RGB16 colour;
    ValuePair values;
  };
  const Case cases[] = {
      {"the wall's slot", 32, 16, 20010, {7, 8, 9}, {90, 95}},
      {"the ground, widened with its sign", 32, 31, -1, {4, 5, 6}, {70, 80}},
      {"the background", 32, 0, 1234, {1, 2, 3}, {50, 60}},
  };
  for (const Case& c : cases) {
    int32_t material = 0;
    RGB16 colour{};
    ValuePair values{};
    EXPECT_TRUE(PickSurfaceAppearance3D(c.x, c.y, &material, &colour, &values)) << c.what;
    EXPECT_EQ(material, c.material) << c.what;
    EXPECT_EQ(colour.red, c.colour.red) << c.what;
    EXPECT_EQ(colour.blue, c.colour.blue) << c.what;
    EXPECT_EQ(values.first, c.values.first) << c.what;
    EXPECT_EQ(values.second, c.values.second) << c.what;
  }
  // Without a material source the caller's value stays.
  face->look2.materialRef = nullptr;
  // The 42 is a marker: it has to survive a reading that has no material source but still succeeds
  // for the colour and the values.
  int32_t material = 42;
  RGB16 colour{};
  ValuePair values{};
  EXPECT_TRUE(PickSurfaceAppearance3D(32, 16, &material, &colour, &values));
  EXPECT_EQ(material, 42);
  // Without a place for the material the reading is refused, even though the other two outputs are
  // given.
  EXPECT_FALSE(PickSurfaceAppearance3D(32, 16, nullptr, &colour, &values));
}

// ----- drops of colours, materials and palette swatches -----

TEST_F(Pick3DTest, DropsOnTheBackgroundAndTheGround) {
  // A material and a colour exclude each other on the same surface. The material drop replaces the
  // sky's colour by the no-colour value, and the colour drop after it sets the material back to 0.
  DesignSettings* s = settings();
  s->skyColour = {1, 2, 3};
  s->skyMaterial = 0;
  EXPECT_TRUE(DropMaterialIn3DView(32, 0, 1500));
  EXPECT_EQ(s->skyMaterial, 1500);
  EXPECT_TRUE(IsNoColour(s->skyColour));
  EXPECT_EQ(s->skyMaterialValues[0], 100);
  // Channels are widened from 8 to 16 bits by multiplying by 257, which maps the full range
  // exactly: 255 becomes 65535, or 0xFFFF, and 16 becomes 4112.
  EXPECT_TRUE(DropColorIn3DView(32, 0, RGB(255, 0, 16), false, 0));
  EXPECT_EQ(s->skyMaterial, 0);
  EXPECT_EQ(s->skyColour.red, 0xFFFF);
  EXPECT_EQ(s->skyColour.blue, 16 * 257);

  // A paint colour keeps -1 and its paint id as the value pair.
  EXPECT_TRUE(DropColorIn3DView(32, 31, RGB(10, 20, 30), true, 77));
  EXPECT_EQ(s->groundMaterial, 0);
  EXPECT_EQ(s->groundColour.green, 20 * 257);
  EXPECT_EQ(s->groundMaterialValues[0], -1);
  EXPECT_EQ(s->groundMaterialValues[1], 77);
  // The ground's material is 16 bits wide: a larger id is refused and nothing changes.
  const DesignSettings before = *s;
  EXPECT_FALSE(DropMaterialIn3DView(32, 31, 40000));
  EXPECT_EQ(std::memcmp(&before, s, sizeof before), 0);
  EXPECT_TRUE(DropMaterialIn3DView(32, 31, 1200));
  EXPECT_EQ(s->groundMaterial, 1200);
  EXPECT_FALSE(DropMaterialIn3DView(32, 31, -5));
}

// A palette drop stores the reference to the entry as the sky's material, not the entry's colour,
// while the value pair is copied from the entry. The entry is filled with 55 and 66 so that the
// copied pair can be recognised.
TEST_F(Pick3DTest, PaletteDropsNeedTheirEntry) {
  ASSERT_NE(CreateDefaultPalette(), nullptr);
  MarkPaletteSelected("Default Palette");
  PaletteEntry* entry = FindPaletteEntry(3);
  ASSERT_NE(entry, nullptr);
  entry->kind = kSwatchColour;
  entry->values[0] = 55, entry->values[1] = 66;
  entry->colour[0] = 10, entry->colour[1] = 20, entry->colour[2] = 30;
  DesignSettings* s = settings();
  EXPECT_TRUE(DropPaletteEntryIn3DView(32, 0, PaletteReference(3)));
  EXPECT_EQ(s->skyMaterial, PaletteReference(3));
  EXPECT_EQ(s->skyMaterialValues[0], 55);
  EXPECT_EQ(s->skyMaterialValues[1], 66);
  // Reset so that the two refused drops can be checked: one names an entry that cannot be found,
  // the other is a plain material id and no palette reference. Either one writing anything would
  // replace this 0.
  s->skyMaterial = 0;
  EXPECT_FALSE(DropPaletteEntryIn3DView(32, 0, PaletteReference(151)));
  EXPECT_FALSE(DropPaletteEntryIn3DView(32, 0, 1500));
  EXPECT_EQ(s->skyMaterial, 0);
}

// The face refers to side A of the wall's first segment. The drop writes through these references,
// then marks the wall for rebuilding, since its drawn items no longer match its fields.
TEST_F(Pick3DTest, ADropOnAWallFaceChangesThatSideOfThatSegmentOnly) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
  OutlinePoint* a = wall->firstPoint;
  RenderItem* face = Panel(-50, 50, 40, 100, 0, wall, wall);
  face->segment = a;
  face->look2.materialRef = &a->materials[0];
  face->look2.colourRef = &a->colourA;
  face->look2.scaleRef = &a->valuePairs[0].first;
  // Markers on the two nearest neighbours: the other side of the same segment and the same side of
  // the next one. A drop that reached too far would overwrite a 1 or a 9.
  a->colourB = a->next->colourA = {1, 1, 1};
  a->materials[1] = a->next->materials[0] = 9;
  EXPECT_TRUE(DropMaterialIn3DView(32, 16, 1400));
  EXPECT_EQ(a->materials[0], 1400);
  EXPECT_TRUE(IsNoColour(a->colourA));
  EXPECT_EQ(a->materials[1], 9);
  EXPECT_EQ(a->next->materials[0], 9);
  EXPECT_EQ(a->colourB.red, 1);
  EXPECT_EQ(wall->rebuild3D, 1);
  // A material drop writes no material of 0 or less; a colour drop always does.
  EXPECT_TRUE(DropColorIn3DView(32, 16, RGB(1, 2, 3), false, 0));
  EXPECT_EQ(a->materials[0], 0);
  EXPECT_EQ(a->colourA.green, 2 * 257);
}

// The design file as it would be saved now.
std::string SavedDesignBytes() {
  std::string bytes;
  // The sink writes into a local string by reference, so the previous sink must be back in place
  // before the function returns. A failed save is reported without leaving early, which keeps that
  // step certain to run.
  DesignFileSink previous =
      SetDesignFileSink([&bytes](const std::string&, std::string_view b) { bytes.assign(b); return true; });
  EXPECT_TRUE(StoreDesignFile("drop-check.tmp"));
  SetDesignFileSink(previous);
  return bytes;
}

// The appearance fields of an object and its points, to put back after a drop.
struct AppearanceSnapshot {
  ObjectRecord* object;
  int32_t materials[5];
  RGB16 colours[6];
  ValuePair pairs[5];
  uint8_t rebuild;
  std::vector<OutlinePoint> points;
  explicit AppearanceSnapshot(ObjectRecord* o)
      : object(o),
        materials{o->material1, o->material2, o->material3, o->material4, o->material5},
        colours{o->penColour, o->fillColour, o->colour2, o->colour3, o->colour4, o->colour5},
        pairs{o->valuePairs[0], o->valuePairs[1], o->valuePairs[2], o->valuePairs[3], o->valuePairs[4]},
        rebuild(o->rebuild3D) {
    // Whole points are copied here, including their links. Restore takes only the appearance
    // fields from the copies, so the outline's own chain is never overwritten by old pointers.
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) points.push_back(*p);
  }
  // Goes through the live points and the copies in step and stops at the shorter of the two, so an
  // outline whose length has changed causes no read past the copies.
  void Restore() const {
    ObjectRecord* o = object;
    o->material1 = materials[0], o->material2 = materials[1], o->material3 = materials[2];
    o->material4 = materials[3], o->material5 = materials[4];
    o->penColour = colours[0], o->fillColour = colours[1], o->colour2 = colours[2], o->colour3 = colours[3];
    o->colour4 = colours[4], o->colour5 = colours[5];
    for (int k = 0; k < 5; ++k) o->valuePairs[k] = pairs[k];
    o->rebuild3D = rebuild;
    size_t k = 0;
    for (OutlinePoint* p = o->firstPoint; p && k < points.size(); p = p->next, ++k) {
      const OutlinePoint& old = points[k];
      p->materials[0] = old.materials[0], p->materials[1] = old.materials[1];
      p->colourA = old.colourA, p->colourB = old.colourB;
      p->valuePairs[0] = old.valuePairs[0], p->valuePairs[1] = old.valuePairs[1];
    }
  }
};

// Each row drops the same material on a face of a different kind of object and checks what changes
// besides the picked surface. Afterwards the appearance is put back and the saved design compared
// with its earlier bytes, which exposes any write the row did not look for.
TEST_F(Pick3DTest, PerKindRulesOfTheMaterialDrop) {
  // Surfaces outside the picked one, by the owning object's kind and the part's kind and subtype.
  struct Case {
    const char* what;
    int16_t ownerKind;
    int32_t ownerSubtype;
    int16_t partKind;
    int32_t partSubtype;
    bool pickedKeepsOld;               // the picked surface is put back
    std::vector<int> slots;            // slots of the owner that take the material
    bool bothSidesOfEveryPoint;
  };
  const Case cases[] = {
      {"ground fill: both sides of every point", ObjectKind::GroundFill, 0, ObjectKind::GroundFill, 0, false, {}, true},
      {"area: both sides", ObjectKind::Area, 0, ObjectKind::Area, 0, false, {}, true},
      {"point list of subtype 191, flat face: slot 2", 10, 191, 10, 0, false, {2}, false},
      {"point list of another subtype: nothing", 10, 5, 10, 0, false, {}, false},
      {"modeller part without keys: nothing", ObjectKind::ModellerPart, 0, 0, 0, false, {}, false},
      {"another kind: nothing", ObjectKind::Plant, 0, 0, 0, false, {}, false},
  };
  for (const Case& c : cases) {
    ObjectRecord* o = Make(c.ownerKind, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
    o->subtype = c.ownerSubtype;
    ObjectRecord* part = o;
    // When the kinds agree, the object is its own part. Otherwise a child is added as the part,
    // and a part kind of 0 in the table becomes kind 1 for the child.
    if (c.partKind != c.ownerKind) {
      part = Make(c.partKind ? c.partKind : 1, {{0, 0, 0}}, 0, false);
      part->subtype = c.partSubtype;
      AppendChildObject(part, o);
    }
    // The picked surface is a local variable, not a field of the design. All changes found in the
    // object's own slots and points are therefore those made by the rule for its kind.
    int32_t picked = 7;
    RenderItem* face = Panel(-50, 50, 40, 100, 0, o, part);
    // Only the first look is given a material source, and a flat face takes its appearance from
    // that one, where the wall faces of the other tests use the second.
    face->role = RenderRole::kFlatFace;
    face->look1.materialRef = &picked;
    const std::string before = SavedDesignBytes();
    const AppearanceSnapshot owner(o), source(part);
    EXPECT_TRUE(DropMaterialIn3DView(32, 16, 1400)) << c.what;
    EXPECT_EQ(picked, c.pickedKeepsOld ? 7 : 1400) << c.what;
    // The leading 0 fills index 0, so that a slot number from the table can be used directly as an
    // index.
    const int32_t slots[6] = {0, o->material1, o->material2, o->material3, o->material4, o->material5};
    for (int slot = 1; slot <= 5; ++slot) {
      const bool want = std::find(c.slots.begin(), c.slots.end(), slot) != c.slots.end();
      EXPECT_EQ(slots[slot] == 1400, want) << c.what << " slot " << slot;
    }
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
      EXPECT_EQ(p->materials[1] == 1400, c.bothSidesOfEveryPoint) << c.what;
      const bool sideA = c.ownerSubtype == 191 || c.bothSidesOfEveryPoint;
      EXPECT_EQ(p->materials[0] == 1400, sideA) << c.what;
    }
    // Nothing else of the design changed.
    source.Restore();
    owner.Restore();
    EXPECT_EQ(SavedDesignBytes(), before) << c.what;
    RenderItemList = nullptr;
    FreeRenderItem(face);
    FreeObject(o);
  }
}

// A drop on a part of a custom ceiling: the part's number names the ceiling slot it shows. Each
// row checks what the drop wrote, puts it back and finds the saved design byte for byte as it was.
TEST_F(Pick3DTest, CustomCeilingPartsPassTheDropToTheSlotTheirNumberNames) {
  struct Case {
    const char* what;
    int32_t ceilingSubtype;
    int32_t partNumber;
    // A slot is the part's number plus one where the number names one: part 1 writes slot 2 and
    // gable or hip part 4 writes slot 5. Barrel parts pass the material to their own points as
    // well, even with number 0, which names no slot.
    int slot;          // the ceiling slot that takes the material, 0 none
    bool partsPoints;  // both sides of the part's points
  };
  const Case cases[] = {
      {"barrel shell", 180, 1, 2, true},
      {"barrel end cap, first row", 180, 2, 3, true},
      {"barrel end cap, second row", 188, 3, 4, true},
      {"barrel part without a number", 180, 0, 0, true},
      {"gable plane 1", 186, 1, 2, false},
      {"hip plane 4", 187, 4, 5, false},
      {"gable part of another number", 186, 5, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectRecord* ceiling = Make(ObjectKind::CustomCeiling, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, 1);
    ceiling->subtype = c.ceilingSubtype;
    ObjectRecord* part = Make(10, {{0, 0, 0}, {100, 0, 0}}, 0, false);
    // The number that selects the slot is read from this field of the part, so it is the only
    // thing that tells two parts of the same ceiling apart here.
    part->kindValue = c.partNumber;
    AppendChildObject(part, ceiling);
    int32_t picked = 7;
    RenderItem* face = Panel(-50, 50, 40, 100, 0, ceiling, part);
    // Both looks lead to the same variable, so the row does not depend on which of them the face's
    // role selects.
    face->look1.materialRef = face->look2.materialRef = &picked;
    const std::string before = SavedDesignBytes();
    const AppearanceSnapshot ceilingLook(ceiling), partLook(part);
    // The ceiling is rebuilt after the drop: its new parts take ids of their own.
    const int32_t ids[2] = {ActiveSettings()->nextObjectId, ActiveSettings()->nextPointId};
    EXPECT_TRUE(DropMaterialIn3DView(32, 16, 1400));
    EXPECT_EQ(picked, 1400);
    const int32_t slots[4] = {ceiling->material2, ceiling->material3, ceiling->material4, ceiling->material5};
    for (int slot = 2; slot <= 5; ++slot) EXPECT_EQ(slots[slot - 2] == 1400, slot == c.slot) << "slot " << slot;
    for (OutlinePoint* p = part->firstPoint; p; p = p->next)
      EXPECT_EQ(p->materials[0] == 1400 && p->materials[1] == 1400, c.partsPoints);
    ceilingLook.Restore();
    partLook.Restore();
    // The id counters are saved with the design. Left advanced by the rebuild, they would make the
    // bytes differ even when the drop had written nothing else.
    ActiveSettings()->nextObjectId = ids[0], ActiveSettings()->nextPointId = ids[1];
    EXPECT_EQ(SavedDesignBytes(), before) << "the drop wrote something else";
    // Frees the whole list and not just the panel, because the rebuild may have added items that
    // refer to the ceiling, which is freed next.
    FreeAllItems();
    FreeObject(ceiling);
  }
}

// An imported mesh: a drop changes the picked part, with Shift every part of its material group
// and with Ctrl every part.
TEST_F(Pick3DTest, ImportedMeshPartsChangeByMaterialGroupWithShiftAndAllWithCtrl) {
  struct Case {
    const char* what;
    int key;  // 0, VK_SHIFT or VK_CONTROL
    // One flag per part, in the order they are appended below with the material groups 3, 4, 3 and
    // 5. The first part is the picked one, so Shift also reaches the third, which shares group 3.
    std::vector<bool> changed;
  };
  const Case cases[] = {
      {"no key: the picked part alone", 0, {true, false, false, false}},
      {"Shift: its material group", VK_SHIFT, {true, false, true, false}},
      {"Ctrl: every part", VK_CONTROL, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectRecord* group = Make(ObjectKind::Group, {});
    group->subtype = kSubtypeMeshGroup;
    auto* header = static_cast<MeshHeader*>(std::calloc(1, sizeof(MeshHeader)));
    group->kindData = header;
    std::vector<MeshPart*> parts;
    for (uint32_t materialGroup : {3u, 4u, 3u, 5u}) {
      MeshPart* part = CreateMeshPart(3);
      ASSERT_NE(part, nullptr);
      part->value = 9;
      part->moreValues[0] = materialGroup;
      ASSERT_TRUE(AppendMeshPart(header, part));
      parts.push_back(part);
    }
    RenderItem* face = Panel(-50, 50, 40, 100, 0, group, group);
    // The object is the same for all four parts. This pointer is what tells the drop which of them
    // was hit.
    face->kindData = parts[0];
    face->look1.materialRef = face->look2.materialRef = &parts[0]->value;
    // The part's colour occupies three 16-bit values starting at index 2. The check below copies
    // them out with memcpy instead of reading them through a cast pointer.
    face->look1.colourRef = face->look2.colourRef = reinterpret_cast<RGB16*>(&parts[0]->shortValues[2]);
    const std::string before = SavedDesignBytes();
    const uint8_t oldRebuild = group->rebuild3D;
    // The key is down only during the drop, so one row's modifier cannot affect the next row.
    if (c.key) HoldKey(c.key, true);
    EXPECT_TRUE(DropColorIn3DView(32, 16, RGB(255, 0, 0), false, 0));
    if (c.key) HoldKey(c.key, false);
    for (size_t k = 0; k < parts.size(); ++k) {
      RGB16 colour;
      std::memcpy(&colour, &parts[k]->shortValues[2], sizeof colour);
      EXPECT_EQ(parts[k]->value == 0 && colour.red == 0xFFFF && colour.green == 0, c.changed[k]) << "part " << k;
    }
    // Undoes the drop on all parts, changed or not, before the byte comparison. What still differs
    // then must have been written somewhere else.
    for (MeshPart* part : parts) {
      part->value = 9;
      std::memset(part->shortValues, 0, sizeof part->shortValues);
    }
    group->rebuild3D = oldRebuild;
    EXPECT_EQ(SavedDesignBytes(), before) << "the drop wrote something else";
    FreeAllItems();
    FreeObject(group);
  }
}

// A custom texture dropped on an image panel becomes its picture and the material of its faces
// and points; a texture name too short to be a file leaves the picture; other drops leave the panel.
TEST_F(Pick3DTest, ACustomTextureOnAnImagePanelBecomesItsPicture) {
  // The new picture's path is built from the program folder: folder, then Textures\CustomTextures,
  // then the file name. A fixed folder makes the expected path predictable, and the old one is put
  // back after the last row.
  const std::string savedFolder = TheProgram().folder;
  TheProgram().folder = "C:\\Casarix";
  enum class What { kCustom, kBuiltIn, kColour };
  struct Case {
    const char* what;
    What drop;
    const char* texture;
    const char* path;    // the panel's picture afterwards
    bool panelMaterials;  // slots 2 to 4 and the points take the new id
  };
  const Case cases[] = {
      {"a custom texture", What::kCustom, "brick_red.jpg", "C:\\Casarix\\Textures\\CustomTextures\\brick_red.jpg", true},
      {"a name under four characters", What::kCustom, "a.b", "C:\\old.png", true},
      {"a built-in material", What::kBuiltIn, nullptr, "C:\\old.png", false},
      {"a colour", What::kColour, nullptr, "C:\\old.png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectRecord* panel = Make(ObjectKind::ImagePanel, {{0, 0, 0}, {100, 0, 0}});
    // The path is allocated on the heap because the drop may replace the panel's buffer. Its size
    // counts the terminating zero: ten characters and one more make 11.
    panel->buffer = strdup("C:\\old.png");
    panel->bufferSize = 11;
    // All four slots start at 5. The drop of a custom texture changes slots 2 to 4 and must leave
    // slot 5, which serves as the control value.
    panel->material2 = panel->material3 = panel->material4 = panel->material5 = 5;
    panel->colour3 = RGB16{1, 2, 3};
    RenderItem* face = Panel(-50, 50, 40, 100, 0, panel, panel);
    int32_t picked = 7;
    face->look1.materialRef = face->look2.materialRef = &picked;
    switch (c.drop) {
      case What::kCustom: EXPECT_TRUE(DropCustomMaterialIn3DView(32, 16, c.texture, nullptr)); break;
      case What::kBuiltIn: EXPECT_TRUE(DropMaterialIn3DView(32, 16, 1400)); break;
      case What::kColour: EXPECT_TRUE(DropColorIn3DView(32, 16, RGB(9, 9, 9), false, 0)); break;
    }
    // The id is looked up only after the drop, because the drop is what enters the texture in the
    // table. This happens for the three-character name too: it gets an id and reaches the slots,
    // but the picture stays as it was.
    const int32_t id = c.drop == What::kCustom ? FindTableTextureId(c.texture) : 0;
    if (c.drop == What::kCustom) EXPECT_GE(id, 20000);
    if (c.drop == What::kBuiltIn) EXPECT_EQ(picked, 1400);
    const int32_t expected = c.panelMaterials ? id : 5;
    EXPECT_EQ(panel->material2, expected);
    EXPECT_EQ(panel->material3, expected);
    EXPECT_EQ(panel->material4, expected);
    EXPECT_EQ(panel->material5, 5);
    EXPECT_EQ(panel->colour3.red, 1) << "colours stay";
    for (OutlinePoint* p = panel->firstPoint; p; p = p->next) {
      if (c.panelMaterials) {
        EXPECT_EQ(p->materials[0], id);
        EXPECT_EQ(p->materials[1], id);
      }
    }
    ASSERT_NE(panel->buffer, nullptr);
    EXPECT_STREQ(static_cast<const char*>(panel->buffer), c.path);
    // Holds for a replaced and for a kept picture alike: the recorded size must match the current
    // string with its terminating zero.
    EXPECT_EQ(panel->bufferSize, static_cast<int32_t>(std::strlen(c.path) + 1));
    FreeAllItems();
    FreeObject(panel);
  }
  TheProgram().folder = savedFolder;
}

// The pieces carry the codes 4020, 4021, 4020 and 4030, so a drop for 4020 should reach the first
// and third only.
TEST_F(Pick3DTest, CabinetPiecesOfTheSameCodeTakeTheAppearance) {
  ObjectRecord* cabinet = Make(ObjectKind::Group, {});
  cabinet->subtype = kSubtypeCabinetGroup;
  std::vector<ObjectRecord*> pieces;
  for (int32_t code : {4020, 4021, 4020, 4030}) {
    ObjectRecord* piece = Make(136, {{0, 0, 0}, {10, 0, 0}}, 0, false);
    piece->subtype = code;
    AppendChildObject(piece, cabinet);
    pieces.push_back(piece);
  }
  const RGB16 red{0xFFFF, 0, 0};
  // The piece passed in has code 4021 and stays unchanged. The code argument decides which pieces
  // are written, while the piece leads to the cabinet whose children are searched.
  ApplyAppearanceToCabinetParts(4020, 1300, ValuePair{50, 50}, red, pieces[1]);
  const bool expected[4] = {true, false, true, false};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(pieces[k]->material2 == 1300 && pieces[k]->material3 == 1300, expected[k]) << k;
    EXPECT_EQ(pieces[k]->firstPoint->materials[1] == 1300, expected[k]) << k;
  }
  // A second drop of the same piece code replaces the first on the same pieces only.
  const int32_t other = pieces[1]->material2;
  // Starts from another piece of the same cabinet and must still reach the same two. The new
  // values, 1302 and 70, differ from the first drop's, so leftovers would be noticed.
  ApplyAppearanceToCabinetParts(4020, 1302, ValuePair{70, 70}, red, pieces[2]);
  for (int k : {0, 2}) {
    EXPECT_EQ(pieces[k]->material2, 1302) << k;
    EXPECT_EQ(pieces[k]->valuePairs[0].first, 70) << k;
  }
  EXPECT_EQ(pieces[1]->material2, other);
  // Excluded codes change nothing, even when pieces carry them.
  ApplyAppearanceToCabinetParts(4030, 1301, ValuePair{50, 50}, red, pieces[0]);
  EXPECT_NE(pieces[3]->material2, 1301);
}

// ----- mouldings -----

TEST(TrimCodeTest, OperationCodesByTable) {
  // Both fields start with values that no changing row expects, 3 and 5, so a field left alone can
  // be told from one that was written. The new code replaces the old one and is not combined with
  // it: 100 gives a lower code of 11, and 400 gives the same 11 as the crown code.
  struct Case {
    int32_t code;
    int32_t lower, crown;
    bool changed;
  };
  const Case cases[] = {
      {100, 11, 5, true},   {101, 19, 5, true},     {102, 35, 5, true},     {103, 67, 5, true},
      {104, 0, 5, true},    {200, 132, 5, true},    {203, 1028, 5, true},   {204, 0, 5, true},
      {300, 6144, 5, true}, {303, 34816, 5, true},  {304, 0, 5, true},      {400, 3, 11, true},
      {403, 3, 67, true},   {404, 3, 0, true},      {105, 3, 5, false},     {99, 3, 5, false},
      {405, 3, 5, false},
  };
  for (const Case& c : cases) {
    WallSideRecord r{};
    r.lowerCode = 3;
    r.crownCode = 5;
    EXPECT_EQ(ApplyTrimCode(&r, c.code), c.changed) << c.code;
    // Codes below 400 may change only the lower field and codes from 400 only the crown. The other
    // field must keep its start value, as must both when the code is refused.
    EXPECT_EQ(r.lowerCode, c.changed && c.code < 400 ? c.lower : 3) << c.code;
    EXPECT_EQ(r.crownCode, c.changed && c.code >= 400 ? c.crown : 5) << c.code;
  }
  // In the 100 and 400 groups the last digit sets the width: 0 gives 3, 1 gives 4, 2 gives 6, 3
  // gives 8 and 4 gives 0. A code of the 200 group has no casing width and gives 0.
  const std::pair<int32_t, float> widths[] = {{100, 3}, {401, 4}, {102, 6}, {403, 8}, {104, 0}, {200, 0}};
  for (auto [code, width] : widths) EXPECT_EQ(CasingWidthForCode(code), width) << code;
}

TEST_F(Pick3DTest, MouldingOnAWallFaceChangesTheHitSideOrWithShiftTheWholeWall) {
  casarix::TempFolder program;
  casarix::SetProgramFolder(program.program().c_str());
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}});
  // Two records for each of the three points. The outline points into this vector, so it must not
  // grow once the addresses have been taken.
  std::vector<WallSideRecord> records(6);
  int k = 0;
  // Records are handed out in pairs, so an even index belongs to side 0 and an odd one to side 1
  // of the same point.
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next) p->sides[0] = &records[k++], p->sides[1] = &records[k++];
  RenderItem* face = Panel(-50, 50, 40, 100, 0, wall, wall);
  face->segment = wall->firstPoint;
  // Marks side 1 of the first segment as the one that was hit. That is records[1], the only record
  // the drop without Shift may change.
  face->trimListRef = &wall->firstPoint->sides[1];
  EXPECT_TRUE(DropMouldingIn3DView(32, 16, 102));
  EXPECT_EQ(records[1].lowerCode, 35);
  for (int j : {0, 2, 3, 4, 5}) EXPECT_EQ(records[j].lowerCode, 0) << j;
  HoldKey(VK_SHIFT, true);
  EXPECT_TRUE(DropMouldingIn3DView(32, 16, 401));
  // With Shift the hit side is changed along the whole wall and the opposite side is left alone,
  // so code 401 writes 19 to the odd indexes only.
  for (int j = 0; j < 6; ++j) EXPECT_EQ(records[j].crownCode, j % 2 ? 19 : 0) << j;
  HoldKey(VK_SHIFT, false);
  // A code that names no change records nothing.
  EXPECT_FALSE(DropMouldingIn3DView(32, 16, 150));
  // Without a record on the hit side nothing changes and no undo step is asked for.
  wall->firstPoint->sides[1] = nullptr;
  EXPECT_FALSE(DropMouldingIn3DView(32, 16, 100));
  // The records belong to the vector in this test. They are detached here so that nothing reaches
  // them through the wall once the vector is gone.
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next) p->sides[0] = p->sides[1] = nullptr;
  // Over the ground or the sky: false.
  EXPECT_FALSE(DropMouldingIn3DView(32, 31, 100));
  EXPECT_FALSE(DropMouldingIn3DView(32, 0, 100));
  casarix::SetProgramFolder(nullptr);
}

// On a door the code sets a casing width instead of a trim code on a wall side. Code 401 changes
// the width from 2.5 to 4 and clears the attachment flag set beforehand.
TEST_F(Pick3DTest, MouldingOnADoorSetsItsCasingWidth) {
  ObjectRecord* door = Make(ObjectKind::Door, {{0, 0, 0}, {30, 0, 0}});
  auto* data = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
  door->kindData = data;
  data->trimWidth = 2.5f;
  data->sides[0].hasAttachment = 1;
  RenderItem* face = Panel(-50, 50, 40, 100, 0, door, door);
  face->kind = 1;
  EXPECT_TRUE(DropMouldingIn3DView(32, 16, 401));
  EXPECT_EQ(data->trimWidth, 4.0f);
  EXPECT_EQ(data->sides[0].hasAttachment, 0);
  // Another face code only refreshes the door.
  face->kind = 7;
  // Code 103 stands for a width of 8, so the 4 that remains shows that the face code stopped the
  // change and not the moulding code.
  EXPECT_FALSE(DropMouldingIn3DView(32, 16, 103));
  EXPECT_EQ(data->trimWidth, 4.0f);
  // A floor takes no moulding.
  ObjectRecord* floorObject = Make(ObjectKind::Floor, {{0, 0, 0}, {10, 0, 0}});
  // Owner, part and host are all switched to the floor, so that no reference from the same face
  // still leads to the door.
  face->owner = face->part = face->host = floorObject;
  EXPECT_FALSE(DropMouldingIn3DView(32, 16, 100));
}

}  // namespace
