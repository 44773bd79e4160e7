// Custom model files (".KSP") built byte by byte: the name test, a mesh group with its parts in
// both versions, the tags that are read and passed over, the group without members, the end of the
// data, and damaged files (a bad tag or version, a hostile private length) that add nothing.
#include "files/custom_model_file.h"

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/geometry/plan_view_state.h"
#include "core/records/selection.h"
#include "core/testing/object_fixture.h"
#include "core/testing/program_folder.h"
#include "files/testing/exchange_reply.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {


class CustomModelFileTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    savedCanvas_ = ActivePlanCanvas;
    ActivePlanCanvas = reinterpret_cast<HWND>(1);  // the reader asks only that there is one
  }
  void TearDown() override {
    ActivePlanCanvas = savedCanvas_;
    ObjectTest::TearDown();
  }
  std::string Put(const std::string& bytes) {
    const std::string path = casarix::GetProgramFolder() + "\\model.ksp";
    std::ofstream(casarix::ResolvePath(path), std::ios::binary) << bytes;
    return path;
  }
  std::vector<ObjectRecord*> Objects() const {
    std::vector<ObjectRecord*> v;
    for (ObjectRecord* o = floor()->firstObject; o; o = o->next) v.push_back(o);
    return v;
  }
  // A mesh group (an imported model) of two parts, its private section after it.
  static LeBytes Model(int32_t version, bool end = true) {
    LeBytes b = ReplyHeader(133, version);
    ReplyObject group;
    group.kind = ObjectKind::Group;
    group.subtype = kSubtypeMeshGroup;
    group.points.clear();
    // The mesh body: its marker, no name, a value, two flags, no parts.
    group.body = LeBytes().i32(8000).i32(0).f32(0).u8(0).u8(0).i16(651).str();
    AppendReplyObject(b, version, group, true);
    b.i16(302);
    for (float x : {0.0f, 40.0f}) {
      ReplyObject part;
      part.kind = ObjectKind::ModellerPart;
      part.points = {{x, 0, 0}, {x + 30, 0, 0}, {x + 30, 0, 30}};
      AppendReplyObject(b, version, part, true);
    }
    b.i16(303);
    if (end) b.i16(500).i16(600).i32(3).raw("abc").i16(601);
    return b;
  }
  ScopedProgramFolder folder_;
  HWND savedCanvas_ = nullptr;
};

TEST_F(CustomModelFileTest, TheNameTest) {
  const struct {
    const char* name;
    bool model;
  } rows[] = {{"chair.ksp", true}, {"Chair.KSP", true}, {"x.Ksp", true},     {".ksp", false},
              {"chairksp", false}, {"chair.ksp.bak", false}, {"chair.qob", false}, {"", false}};
  for (const auto& r : rows) EXPECT_EQ(IsCustomModelFileName(r.name), r.model) << r.name;
  EXPECT_FALSE(IsCustomModelFileName(nullptr));
}

// Both versions: the group with its two parts, marked as mesh parts, everything selected; the
// version-8000 headers carry their one further int32.
TEST_F(CustomModelFileTest, AMeshGroupArrivesWithItsPartsSelected) {
  for (int32_t version : {12000, 8000}) {
    SCOPED_TRACE(version);
    ASSERT_TRUE(ReadCustomModelFile(Put(Model(version).str()).c_str()));
    const std::vector<ObjectRecord*> objects = Objects();
    ASSERT_EQ(objects.size(), 1u);
    ObjectRecord* group = objects[0];
    EXPECT_EQ(group->kind, ObjectKind::Group);
    EXPECT_EQ(group->subtype, kSubtypeMeshGroup);
    int parts = 0;
    for (ObjectRecord* p = group->firstChild; p; p = p->next, ++parts) {
      EXPECT_EQ(p->flag53, 1);
      EXPECT_EQ(p->kindValue, 0);
      EXPECT_FLOAT_EQ(p->width, -1.0f);
      EXPECT_EQ(p->parent, group);
      EXPECT_TRUE(IsObjectSelected(p));
    }
    EXPECT_EQ(parts, 2);
    FreeObject(group);
  }
}

// The tags read and passed over, a group closed with no members, and the end of the data before
// the end tag.
TEST_F(CustomModelFileTest, TagsEmptyGroupsAndAnEarlyEnd) {
  // Only the end tag: nothing added, read.
  ASSERT_TRUE(ReadCustomModelFile(Put(ReplyHeader(133, 12000).i16(500).i16(601).str()).c_str()));
  EXPECT_TRUE(Objects().empty());
  // A floor name and an int32 are passed over; a group opened and closed at once goes.
  LeBytes b = ReplyHeader(133, 12000);
  b.i16(308).text("X_TOP_FIRST_FLOOR").i16(309).i32(77);
  ReplyObject empty;
  empty.kind = ObjectKind::Group;
  empty.points.clear();
  AppendReplyObject(b, 12000, empty);
  b.i16(302).i16(303);
  AppendReplyObject(b, 12000, ReplyObject{});
  b.i16(500).i16(601);
  ASSERT_TRUE(ReadCustomModelFile(Put(b.str()).c_str()));
  std::vector<ObjectRecord*> objects = Objects();
  ASSERT_EQ(objects.size(), 1u) << "the empty group was freed";
  EXPECT_NE(objects[0]->kind, ObjectKind::Group);
  FreeObject(objects[0]);
  // The data ends before the end tag: what was read stays, and it is no damage.
  ASSERT_TRUE(ReadCustomModelFile(Put(Model(12000, false).str()).c_str()));
  EXPECT_EQ(Objects().size(), 1u);
}

// Damage adds nothing: a bad tag, a private length beyond the bytes, an object cut short; a
// version other than 8000 and 12000 has its own message.
TEST_F(CustomModelFileTest, DamagedFilesAddNothing) {
  const std::string sound = Model(12000).str();
  LeBytes badTag = Model(12000, false);
  badTag.i16(777);
  LeBytes hostile = Model(12000, false);
  hostile.i16(500).i16(600).i32(0x7FFFFFF0).raw("x");
  const struct {
    const char* what;
    std::string bytes;
    const char* text;
  } rows[] = {
      {"a tag that is no record", badTag.str(), kCustomModelDamagedText},
      {"a private length beyond the bytes", hostile.str(), kCustomModelDamagedText},
      {"an object cut short", sound.substr(0, 120), kCustomModelDamagedText},
      {"version 9000", ReplyHeader(133, 9000).i16(500).str(), kCustomModelVersionText},
      {"too short for its header", sound.substr(0, 5), kCustomModelVersionText},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    casarix::ClearMessageBoxLog();
    casarix::ScopedMessageBoxScript boxes({IDOK});
    EXPECT_FALSE(ReadCustomModelFile(Put(r.bytes).c_str()));
    EXPECT_TRUE(Objects().empty()) << "nothing added";
    ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
    EXPECT_EQ(casarix::MessageBoxLog()[0].caption, "File Error - Unrecognized Format");
    EXPECT_EQ(casarix::MessageBoxLog()[0].text, r.text);
  }
  EXPECT_FALSE(ReadCustomModelFile((casarix::GetProgramFolder() + "\\missing.ksp").c_str()));
  ActivePlanCanvas = nullptr;
  EXPECT_FALSE(ReadCustomModelFile(Put(sound).c_str())) << "no plan canvas";
}

}  // namespace
