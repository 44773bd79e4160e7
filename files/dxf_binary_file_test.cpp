// The DXF-extracted entity file's reader: records as the layout has them, other tags passed
// over, a file that ends between records kept, a cut or overcounted one refused whole.
#include "files/dxf_binary_file.h"

#include "files/testing/dxf_binary_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using dxf_bin::Entity;

TEST(DxfBinaryFileTest, ReadsEntitiesAndTexts) {
  Entity line;
  Entity text;
  text.type = 500;
  text.text = "Kitchen";
  text.alignment = 2;
  text.points = {{5, 6, 7}};
  dxf_bin::Bytes b = dxf_bin::Header(2);
  dxf_bin::Append(b, line);
  b.i32(77);  // a tag that is not an entity: passed over
  dxf_bin::Append(b, text);
  b.i32(10000).i32(1000);  // nothing after the end tag is read
  DxfBinaryFile file;
  ASSERT_TRUE(ReadDxfBinaryFile(b.str(), &file));
  EXPECT_EQ(file.entityCount, 2);
  ASSERT_EQ(file.entities.size(), 2u);
  EXPECT_EQ(file.entities[0].type, 100);
  EXPECT_EQ(file.entities[0].penColour, 0x00FF00);
  ASSERT_EQ(file.entities[0].points.size(), 2u);
  EXPECT_EQ(file.entities[0].points[1], (std::array<float, 3>{50, 20, 0}));
  EXPECT_EQ(file.entities[1].text, "Kitchen");
  EXPECT_EQ(file.entities[1].textAlignment, 2);
  EXPECT_FLOAT_EQ(file.entities[1].textHeight, 12);
}

TEST(DxfBinaryFileTest, DamageIsRefusedWholeAnEndWithoutItsTagIsKept) {
  const std::string sound = dxf_bin::File({Entity{}, Entity{}});
  struct Case {
    const char* what;
    std::string bytes;
    bool read;
    size_t entities;
  };
  dxf_bin::Bytes overcount = dxf_bin::Header(1);
  overcount.i32(1000).i32(100).i32(0).i32(0).i32(0).i32(0).f32(1).i32(0).i32(0).i32(0x7FFFFFFF);
  dxf_bin::Bytes negative = dxf_bin::Header(1);
  negative.i32(1000).i32(100).i32(0).i32(0).i32(0).i32(0).f32(1).i32(0).i32(0).i32(-3);
  Entity longText;
  longText.type = 800;
  longText.text = "abc";
  std::string textBeyond = dxf_bin::File({longText});
  // The text length (after two points, the height and the angle) says far more than is left.
  const size_t lengthAt = 16 + 4 + 36 + 24 + 8;
  textBeyond[lengthAt] = '\x7F';
  const Case cases[] = {
      {"sound", sound, true, 2},
      {"only the header and the end", dxf_bin::File({}), true, 0},
      {"no end tag", dxf_bin::File({Entity{}}, false), true, 1},
      {"a stray byte after the records", dxf_bin::File({Entity{}}, false) + "x", true, 1},
      {"shorter than the header", sound.substr(0, 10), false, 0},
      {"empty", "", false, 0},
      {"cut inside an entity", sound.substr(0, sound.size() - 20), false, 0},
      {"a point count beyond the bytes", overcount.str(), false, 0},
      {"a negative point count", negative.str(), false, 0},
      {"a text length beyond the bytes", textBeyond, false, 0},
  };
  for (const Case& c : cases) {
    DxfBinaryFile file;
    EXPECT_EQ(ReadDxfBinaryFile(c.bytes, &file), c.read) << c.what;
    EXPECT_EQ(file.entities.size(), c.entities) << c.what;
  }
}

}  // namespace
