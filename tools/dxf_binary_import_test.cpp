// The import of DXF-extracted entity files into the plan: each entity type's object, the fields
// taken from the record, circles and arcs through their box, text boxes, the centring, the zoom
// kept, one undo step, and damaged files refused with the design as it was.
#include "tools/dxf_binary_import.h"

#include "core/group.h"
#include "core/selection.h"
#include "files/testing/dxf_binary_bytes.h"
#include "files/undo_push.h"
#include "plan/testing/plan_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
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

}  // namespace
