// The import of DXF-extracted entity files into the plan: each entity type's object, the fields
// taken from the record, circles and arcs through their box, text boxes, the centring, the zoom
// kept, one undo step, and damaged files refused with the design as it was.
#include "tools/dxf_binary_import.h"

#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/program/model_events.h"
#include "core/program/preferences_store.h"
#include "platform/base/testing/temp_folder.h"
#include "core/records/selection.h"
#include "files/testing/dxf_binary_bytes.h"
#include "files/testing/fuzz_findings.h"
#include "files/undo_push.h"
#include "files/undo_ring.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/testing/msgbox_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using dxf_bin::Entity;
using plan_testing::PlanTest;

class DxfBinaryImportTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("dxf_bin_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    PlanTest::TearDown();
  }
  // Writes the bytes and imports them; the objects of the working floor afterwards.
  bool Import(const std::string& bytes) {
    const std::string path = (dir_ / "in.bin").string();
    std::ofstream(path, std::ios::binary) << bytes;
    return ImportDxfBinaryFile(path.c_str());
  }
  std::vector<ObjectRecord*> Objects(LayerRecord* layer) const {
    std::vector<ObjectRecord*> v;
    for (ObjectRecord* o = layer ? layer->firstObject : nullptr; o; o = o->next) v.push_back(o);
    return v;
  }
  // Every object of the design, of every layer.
  std::vector<ObjectRecord*> AllObjects() const {
    std::vector<ObjectRecord*> v;
    for (LayerRecord* l = design_->firstFloor; l; l = l->next)
      for (ObjectRecord* o : Objects(l)) v.push_back(o);
    return v;
  }
  void FreeAll() {
    for (ObjectRecord* o : AllObjects()) FreeObject(o);
  }
  // The file under testing/dxf_binary/, written anew from its layout when CASARIX_WRITE_GOLDEN is
  // set and otherwise checked against it.
  static std::string Fixture(const std::string& name, const std::string& built) {
    const std::filesystem::path folder =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "files" / "testing" / "dxf_binary";
    if (std::getenv("CASARIX_WRITE_GOLDEN")) {
      std::filesystem::create_directories(folder);
      std::ofstream(folder / name, std::ios::binary) << built;
    }
    std::ifstream in(folder / name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes, built) << name;
    return bytes;
  }
  static bool Finite(const ObjectRecord* o) {
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
      for (int i = 0; i < 3; ++i)
        if (!std::isfinite(p->position[i])) return false;
    return true;
  }
  static int Points(const ObjectRecord* o) {
    int n = 0;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) ++n;
    return n;
  }
  std::filesystem::path dir_;
};

// The entity types: kind and subtype, closed or open, and the dropped type 700.
TEST_F(DxfBinaryImportTest, EachTypeBecomesItsObject) {
  const struct {
    int32_t type;
    int16_t kind;  // 0: nothing made
    int32_t subtype;
    bool closed;
  } rows[] = {
      {100, ObjectKind::Detail, 6, false}, {200, ObjectKind::Detail, 3, false}, {600, ObjectKind::Detail, 3, false},
      {300, ObjectKind::Detail, 2, true},  {400, ObjectKind::Detail, 5, false}, {700, 0, 0, false},
      {999, ObjectKind::Detail, 3, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.type);
    Entity e;
    e.type = r.type;
    e.points = {{0, 0, 0}, {60, 40, 0}, {0, 90, 0}};  // an arc's angles in the third point
    ASSERT_TRUE(Import(dxf_bin::File({e})));
    std::vector<ObjectRecord*> made = Objects(floor(0));
    if (!r.kind) {
      EXPECT_TRUE(made.empty());
      continue;
    }
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->kind, r.kind);
    EXPECT_EQ(made[0]->subtype, r.subtype);
    EXPECT_EQ(made[0]->closed != 0, r.closed);
    EXPECT_EQ(made[0]->planCategories, int32_t(settings()->currentPlan));
    EXPECT_EQ(made[0]->alignment & 1, 1);
    EXPECT_FALSE(IsObjectSelected(made[0])) << "left unselected";
    if (r.type == 300) EXPECT_GE(Points(made[0]), 4) << "an ellipse of four spans";
    FreeObject(made[0]);
  }
}

// The record's fields: colours times 257, a width below 1 as -1, the line style codes, fill style
// 1 as 2; a polyline whose last point repeats its first is closed on four points; the points as
// x, -y, with the line's own shape whatever the centring did.
TEST_F(DxfBinaryImportTest, TheRecordsFieldsAndPoints) {
  Entity line;
  line.fill = 0x102030;
  line.pen = 0x0000FF;
  line.width = 0.5f;
  line.lineStyle = 4;
  line.fillStyle = 1;
  line.points = {{10, 20, 0}, {50, 20, 0}};
  Entity ring;
  ring.type = 200;
  ring.width = 3;
  ring.lineStyle = 9;
  ring.points = {{0, 0, 0}, {30, 0, 0}, {30, 30, 0}, {0, 30, 0}, {0, 0, 0}};
  ASSERT_TRUE(Import(dxf_bin::File({line, ring})));
  std::vector<ObjectRecord*> made = Objects(floor(0));
  ASSERT_EQ(made.size(), 2u);
  const ObjectRecord* l = made[0];
  EXPECT_EQ(l->fillColour.red, 0x30 * 257);
  EXPECT_EQ(l->fillColour.green, 0x20 * 257);
  EXPECT_EQ(l->fillColour.blue, 0x10 * 257);
  EXPECT_EQ(l->penColour.red, 0xFF * 257);
  EXPECT_FLOAT_EQ(l->width, -1.0f);
  EXPECT_EQ(l->penStyle, 8);
  EXPECT_EQ(l->fillStyle, 2);
  ASSERT_EQ(Points(l), 2);
  EXPECT_FLOAT_EQ(l->firstPoint->next->position[0] - l->firstPoint->position[0], 40.0f);
  EXPECT_FLOAT_EQ(l->firstPoint->next->position[2], l->firstPoint->position[2]);
  const ObjectRecord* r = made[1];
  EXPECT_EQ(Points(r), 4);
  EXPECT_EQ(r->closed, 1);
  EXPECT_FLOAT_EQ(r->width, 3.0f);
  EXPECT_EQ(r->penStyle, 6);
  // y becomes the negated depth: the ring's second point lies beside the first, its fourth
  // 30 further up the plan (depth - 30).
  const OutlinePoint* a = r->firstPoint;
  EXPECT_FLOAT_EQ(a->next->next->next->position[2] - a->position[2], -30.0f);
}

// Texts become text boxes holding the text (a blank for an empty one), in an EDIT window of the
// canvas, on the view layer when the design has one.
TEST_F(DxfBinaryImportTest, TextsBecomeTextBoxes) {
  Entity kitchen;
  kitchen.type = 500;
  kitchen.text = "Kitchen";
  kitchen.points = {{0, 0, 0}};
  Entity empty = kitchen;
  empty.type = 800;
  empty.text = "";
  empty.alignment = 1;
  ASSERT_TRUE(Import(dxf_bin::File({kitchen, empty})));
  std::vector<ObjectRecord*> boxes = Objects(floor(0));
  ASSERT_EQ(boxes.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    ObjectRecord* box = boxes[i];
    EXPECT_EQ(box->kind, ObjectKind::TextEditor);
    EXPECT_EQ(Points(box), 4);
    ASSERT_NE(box->kindData, nullptr);
    HWND edit = static_cast<HWND>(box->kindData);
    char text[64] = "";
    GetWindowText(edit, text, sizeof text);
    EXPECT_STREQ(text, i == 0 ? "Kitchen" : " ");
    EXPECT_EQ(GetParent(edit), canvas_);
    EXPECT_FALSE(IsWindowEnabled(edit));
    EXPECT_GT(box->box[4] - box->box[1], 0.0f) << "as wide as its text";
  }
  EXPECT_EQ(boxes[1]->alignment, 1);
  for (ObjectRecord* box : boxes) FreeObject(box);
}

// A file of only the header and the end tag imports nothing and succeeds; the zoom is the same
// afterwards; the imported objects come centred in the plan area, one undo step "Import".
TEST_F(DxfBinaryImportTest, CentredZoomKeptAndOneStep) {
  settings()->planZoom = 1.75f;
  const int steps = UndoStepCount;
  ASSERT_TRUE(Import(dxf_bin::File({})));
  EXPECT_TRUE(Objects(floor(0)).empty());
  EXPECT_EQ(UndoStepCount, steps) << "nothing came in";
  Entity far;
  far.points = {{5000, 3000, 0}, {5100, 3000, 0}};
  ASSERT_TRUE(Import(dxf_bin::File({far})));
  EXPECT_FLOAT_EQ(settings()->planZoom, 1.75f);
  EXPECT_EQ(UndoStepCount, steps + 1);
  EXPECT_STREQ(LastUndoLabel, "Import");
  ObjectRecord* o = floor(0)->firstObject;
  ASSERT_NE(o, nullptr);
  const float cx = (settings()->planLeft + settings()->planRight) / 2;
  EXPECT_NEAR((o->box[1] + o->box[4]) / 2, cx, 1.0f) << "centred in the plan area";
}

// Damaged files change nothing: no object, no step; a missing file fails too.
TEST_F(DxfBinaryImportTest, DamagedFilesChangeNothing) {
  const std::string sound = dxf_bin::File({Entity{}, Entity{}});
  const int steps = UndoStepCount;
  for (const std::string& bytes : {sound.substr(0, 8), sound.substr(0, sound.size() - 10), std::string()}) {
    EXPECT_FALSE(Import(bytes));
    EXPECT_TRUE(Objects(floor(0)).empty());
  }
  EXPECT_EQ(UndoStepCount, steps);
  EXPECT_FALSE(ImportDxfBinaryFile((dir_ / "missing.bin").string().c_str()));
  EXPECT_FALSE(ImportDxfBinaryFile(nullptr));
}

// Regression: coordinates that are no numbers, infinite or beyond any design's size were kept,
// and the centring then moved every imported object by them: a file of three lines whose second
// had x = +inf imported "successfully" with all three lines non-finite. The entity that holds
// such a value is left out (and counted, once); the others come in where they were.
TEST_F(DxfBinaryImportTest, AnEntityOfUnusableNumbersIsLeftOutAndTheRestComeIn) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  auto threeLines = [](float x) {
    Entity a, b, c;
    a.points = {{0, 0, 0}, {400, 0, 0}};
    b.points = {{x, 0, 0}, {400, 300, 0}};
    c.points = {{0, 300, 0}, {400, 300, 0}};
    return dxf_bin::File({a, b, c});
  };
  const struct {
    const char* fixture;  // null: built here only
    std::string bytes;
  } cases[] = {
      {"three_lines_second_infinite.BIN", threeLines(inf)},
      {"three_lines_second_3e38.BIN", threeLines(3e38f)},
      {nullptr, threeLines(nan)},
      {nullptr, threeLines(-inf)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture ? c.fixture : "built");
    casarix::ScopedMessageBoxScript boxes;
    boxes.expect("were left out", IDOK);
    ASSERT_TRUE(Import(c.fixture ? Fixture(c.fixture, c.bytes) : c.bytes));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text.rfind("1 entity", 0), 0u) << boxes.shown()[0].text;
    std::vector<ObjectRecord*> made = Objects(floor(0));
    ASSERT_EQ(made.size(), 2u);
    for (ObjectRecord* o : made) EXPECT_TRUE(Finite(o));
    EXPECT_FLOAT_EQ(made[1]->firstPoint->position[2] - made[0]->firstPoint->position[2], -300.0f)
        << "the good lines keep their places";
    FreeAll();
  }
  // Every entity kind, every value it carries: each left out alone.
  Entity circle;
  circle.type = 300;
  Entity arc;
  arc.type = 400;
  arc.points = {{0, 0, 0}, {60, 40, 0}, {0, 90, 0}};
  Entity polyline;
  polyline.type = 200;
  polyline.points = {{0, 0, 0}, {30, 0, 0}, {30, 30, 0}};
  Entity text;
  text.type = 500;
  text.text = "Hall";
  text.points = {{5, 5, 0}};
  std::vector<Entity> bad;
  for (Entity e : {circle, arc, polyline, text}) {
    for (size_t p = 0; p < e.points.size(); ++p)
      for (int k = 0; k < 3; ++k) {
        Entity b = e;
        b.points[p][size_t(k)] = k == 1 ? -inf : nan;
        bad.push_back(b);
      }
    Entity wide = e;
    wide.width = inf;
    bad.push_back(wide);
  }
  Entity tall = text, turned = text, nowhere = text;
  tall.textHeight = 3e38f;
  turned.textAngle = nan;
  nowhere.points.clear();
  bad.insert(bad.end(), {tall, turned, nowhere});
  Entity good;
  bad.push_back(good);
  casarix::ScopedMessageBoxScript boxes;
  boxes.expect("were left out", IDOK);
  ASSERT_TRUE(Import(dxf_bin::File(bad)));
  EXPECT_EQ(boxes.shown()[0].text.rfind(std::to_string(bad.size() - 1) + " entity", 0), 0u) << boxes.shown()[0].text;
  ASSERT_EQ(AllObjects().size(), 1u) << "only the good line";
  EXPECT_TRUE(Finite(AllObjects()[0]));
}

// Inputs that once hung or broke the import (files/testing/fuzz-findings/dxf_*): an arc whose
// angles lay turns apart was sampled point by point round every turn (a 100-byte file took 12 s
// and 889 MB) before it was refused; a text whose insertion point or height was NaN or beyond int
// was converted to int. An arc goes round once at the most; such a text is left out.
TEST_F(DxfBinaryImportTest, InputsThatOnceHungOrBrokeTheImport) {
  const struct {
    const char* name;
    size_t objects;  // what comes in
    int mostPoints;  // of any of them
  } cases[] = {
      // The end angles of these arcs lie a billion degrees on: no arc of a design's.
      {"dxf_arc_sweep_unbounded_slow", 0, 0},       {"dxf_arc_sweep_unbounded_slow_x4", 0, 0},
      {"dxf_arc_sweep_timeout_minimised", 0, 0},    {"dxf_text_nan_insertion", 0, 0},
      {"dxf_text_height_beyond_int", 0, 0},         {"dxf_text_height_beyond_int_minimised", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    casarix::ScopedMessageBoxScript boxes;
    boxes.allowLeftovers();
    Import(FuzzFinding(c.name));
    const std::vector<ObjectRecord*> made = AllObjects();
    EXPECT_EQ(made.size(), c.objects);
    for (ObjectRecord* o : made) {
      EXPECT_LE(Points(o), c.mostPoints);
      EXPECT_TRUE(Finite(o));
    }
    FreeAll();
  }
  // Angles three turns apart within a design's numbers: the arc goes round once.
  Entity arc;
  arc.type = 400;
  arc.points = {{0, 0, 0}, {60, 40, 0}, {0, 1080, 0}};
  ASSERT_TRUE(Import(dxf_bin::File({arc})));
  ASSERT_EQ(AllObjects().size(), 1u);
  EXPECT_LE(Points(AllObjects()[0]), 5);
}

// Regression: the text of an imported text box showed nowhere (its edit window stood where the
// box had been before the centring, at coordinates of the plan taken as pixels, above the
// canvas), and the undo ring and a crash rescue wrote the box empty, so that its place read
// "(empty)". The window stands over the box once the plan is painted, and the snapshot the import
// records brings the text back.
TEST_F(DxfBinaryImportTest, AnImportedTextShowsOverItsBoxAndTravelsThroughTheUndoRing) {
  // The ring's snapshots in a folder of the test, restored by the model alone.
  struct Ring {
    casarix::TempFolder folder;
    ModelEvents events = TheModelEvents();
    Ring() {
      folder.mkdir("Data");
      SetUndoSnapshotFolder(folder.program().c_str());
      SetPreferencesLocation(folder.program().c_str());
      ActiveUndoRing = UndoRing{};
      TheModelEvents().mayReplaceDesign = nullptr;
      ResetUndoRing(ActiveUndoRing);
    }
    ~Ring() {
      TheModelEvents() = events;
      ActiveUndoRing = UndoRing{};
      SetPreferencesLocation(nullptr);
      SetUndoSnapshotFolder(nullptr);
    }
  } ring;
  Entity line;
  line.points = {{0, 0, 0}, {400, 0, 0}};
  Entity kitchen;
  kitchen.type = 500;
  kitchen.text = "Kitchen";
  kitchen.textHeight = 24;
  kitchen.points = {{100, 150, 0}};
  ASSERT_TRUE(Import(dxf_bin::File({line, kitchen})));
  ObjectRecord* box = nullptr;
  for (ObjectRecord* o : AllObjects())
    if (o->kind == ObjectKind::TextEditor) box = o;
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->kindData, nullptr);
  EXPECT_STREQ(box->extraText, "Kitchen") << "the box keeps its text";
  InvalidateRect(canvas_, nullptr, TRUE);
  casarix::testing::Pump();
  HWND edit = static_cast<HWND>(box->kindData);
  RECT shown{};
  GetWindowRect(edit, &shown);
  MapWindowPoints(nullptr, canvas_, reinterpret_cast<POINT*>(&shown), 2);
  RECT client{};
  GetClientRect(canvas_, &client);
  EXPECT_GE(shown.left, client.left);
  EXPECT_GE(shown.top, client.top);
  EXPECT_LE(shown.right, client.right);
  EXPECT_LE(shown.bottom, client.bottom) << "within the canvas";
  HDC dc = GetDC(canvas_);
  POINT corner = {LONG(std::lround(box->viewRect[1])) + 3, LONG(std::lround(box->viewRect[0])) + 3};
  LPtoDP(dc, &corner, 1);
  ReleaseDC(canvas_, dc);
  EXPECT_EQ(shown.left, corner.x);
  EXPECT_EQ(shown.top, corner.y) << "over its box";
  // The snapshot of the step "Import", restored as an undo or a rescue restores it.
  const std::string snapshot = UndoSnapshotPath(ActiveUndoRing, ActiveUndoRing.current);
  ASSERT_FALSE(snapshot.empty());
  ASSERT_TRUE(ReadDesignSnapshot(snapshot.c_str()));
  std::vector<std::string> texts;
  for (ObjectRecord* o : AllObjects())
    if (o->kind == ObjectKind::TextBlock) texts.push_back(static_cast<const char*>(o->kindData));
  EXPECT_EQ(texts, std::vector<std::string>{"Kitchen"});
}

}  // namespace
