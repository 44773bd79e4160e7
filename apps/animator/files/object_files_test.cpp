// The animator's object files: version 10000 written and read back, the "Object2D" style of the
// side file deciding the kind of what is read, and a file of another version refused with the
// animator's own message.
#include "apps/animator/files/object_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "apps/animator/testing/path_fixture.h"
#include "core/records/layer.h"
#include "core/records/selection.h"
#include "files/object_exchange_file.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"

namespace {

class ObjectFilesTest : public PathTest {
 protected:
  std::string File(const char* name) const { return std::string(casarix::GetProgramFolder()) + "\\" + name; }
  static std::string Bytes(const std::string& file) {
    std::ifstream in(casarix::ResolvePath(file), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void FreeAll() {
    while (floor()->firstObject) FreeObject(floor()->firstObject);
  }
};

TEST_F(ObjectFilesTest, TheSideFilesStyleDecidesTheKindOfWhatIsRead) {
  ObjectRecord* shape = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {48, 0, 0}, {48, 0, 36}}, 1);
  SetObjectPointsSelection(shape, 1);
  const std::string file = File("symbol.QOB");
  ASSERT_TRUE(WriteObjectFileForDadaraza(file.c_str()));
  const std::string bytes = Bytes(file);
  ASSERT_GE(bytes.size(), 6u);
  EXPECT_EQ(bytes.substr(0, 6), std::string("\0\0\x27\x10\0\x02", 6)) << "version 10000, then 2";
  const struct {
    const char* style;
    int16_t kind;
  } cases[] = {{nullptr, ObjectKind::ModellerPart}, {"[Style]\nObject2D=0\n", ObjectKind::ModellerPart},
               {"[Style]\nObject2D=1\n", ObjectKind::FlatObject2D}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style ? c.style : "no side file");
    FreeAll();
    std::remove(casarix::ResolvePath(File("symbol.OBD")).c_str());
    if (c.style) std::ofstream(casarix::ResolvePath(File("symbol.OBD"))) << c.style;
    ASSERT_TRUE(ReadObjectFileForDadaraza(file.c_str()));
    ASSERT_NE(floor()->firstObject, nullptr);
    EXPECT_EQ(floor()->firstObject->kind, c.kind);
    EXPECT_EQ(floor()->firstObject->pointCount, 3);
    EXPECT_FLOAT_EQ(floor()->firstObject->firstPoint->next->position[0], 48.0f);
  }
}

// A file of the modeller's later versions is refused with the animator's message; nothing is read.
TEST_F(ObjectFilesTest, AnotherVersionIsRefusedWithTheAnimatorsMessage) {
  ObjectRecord* shape = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {48, 0, 0}, {48, 0, 36}}, 1);
  SetObjectPointsSelection(shape, 1);
  const std::string file = File("later.QOB");
  {
    AsAnimator animator;
    ASSERT_TRUE(WriteObjectExchangeFile(file.c_str()));  // version 10002
  }
  FreeAll();
  casarix::ScopedMessageBoxScript boxes;
  boxes.expect("This file has been damaged, or was not created by Tarvo! Shapewright.", IDOK);
  EXPECT_FALSE(ReadObjectFileForDadaraza(file.c_str()));
  EXPECT_EQ(floor()->firstObject, nullptr);
  // The engine's own readers keep their text.
  boxes.expect(kObjectFileFormatText, IDOK);
  EXPECT_FALSE(InsertObjectFileForAddOns(file.c_str()));
}

// An object whose header counts 5 points over its 3 was once taken with the wrong count: the file
// is refused as damaged with the animator's message, and nothing is read.
TEST_F(ObjectFilesTest, AHeaderCountingOtherPointsIsRefusedWithTheAnimatorsMessage) {
  ObjectRecord* shape = Make(ObjectKind::ClosedPolygon, {{0, 0, 0}, {48, 0, 0}, {48, 0, 36}}, 1);
  SetObjectPointsSelection(shape, 1);
  const std::string file = File("counted.QOB");
  ASSERT_TRUE(WriteObjectFileForDadaraza(file.c_str()));
  std::string bytes = Bytes(file);
  // Past the header, the empty settings and the floors' records (tag 100 and 262 bytes each), the
  // object's tag and its header up to the count, big-endian.
  const auto be16 = [&](size_t at) { return (uint8_t(bytes[at]) << 8) | uint8_t(bytes[at + 1]); };
  size_t at = 4 + 2 + 4;
  while (at + 2 <= bytes.size() && be16(at) == 100) at += 2 + 262;
  ASSERT_EQ(be16(at), 200);
  at += 2 + 2 + 2 + 18 + 4 + 4 + 2;
  ASSERT_EQ(bytes.substr(at, 4), std::string("\0\0\0\x03", 4));
  bytes[at + 3] = 5;
  std::ofstream(casarix::ResolvePath(file), std::ios::binary) << bytes;
  FreeAll();
  casarix::ScopedMessageBoxScript boxes;
  boxes.expect("This file has been damaged, or was not created by Tarvo! Shapewright.", IDOK);
  EXPECT_FALSE(ReadObjectFileForDadaraza(file.c_str()));
  EXPECT_EQ(floor()->firstObject, nullptr);
}

}  // namespace
