#include "files/design_stream.h"
#include "files/plan_output.h"
#include "files/testing/stream_capture.h"

#include "core/testing/design_fixture.h"
#include "platform/base/files.h"
#include "platform/base/testing/temp_folder.h"
#include "core/appearance/texture_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct PrimitiveCase {
  const char* name;
  std::function<void()> write;
  std::vector<uint8_t> bytes;
};

TEST(DesignStream, PrimitivesWriteBigEndianAndLittleEndianBytes) {
  ScopedActiveDesign design;
  int32_t custom = RegisterTextureName("Brick.bmp");
  ASSERT_EQ(custom, NextTextureId - 1);
  const PrimitiveCase cases[] = {
      {"int16", [] { WriteInt16BE(0x1234); }, {0x12, 0x34}},
      {"uint16", [] { WriteUInt16BE(0xFEDC); }, {0xFE, 0xDC}},
      {"int32 -1", [] { WriteInt32BE(-1); }, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"uint32", [] { WriteUInt32BE(0x01020304u); }, {1, 2, 3, 4}},
      {"float 1.0", [] { WriteFloatBE(1.0f); }, {0x3F, 0x80, 0x00, 0x00}},
      {"int16 LE", [] { WriteInt16LE(0x1234); }, {0x34, 0x12}},
      {"int32 LE", [] { WriteInt32LE(0x01020304); }, {4, 3, 2, 1}},
      {"material 19999", [] { WriteMaterialRef(19999); }, {0x00, 0x00, 0x4E, 0x1F}},
      {"material without name", [] { WriteMaterialRef(29999); }, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
      {"custom material", [custom] { WriteMaterialRef(custom); },
       {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 9, 'B', 'r', 'i', 'c', 'k', '.', 'b', 'm', 'p'}},
      {"custom material LE", [custom] { WriteMaterialRefLE(custom); },
       {0xFF, 0xFF, 0xFF, 0xFF, 9, 0, 0, 0, 'B', 'r', 'i', 'c', 'k', '.', 'b', 'm', 'p'}},
  };
  for (const PrimitiveCase& c : cases) {
    EXPECT_EQ(CaptureBufferedWrite(c.write), c.bytes) << c.name;
  }
}

TEST(DesignStream, MaterialIdOf20000IsWrittenByName) {
  ScopedActiveDesign design;
  int32_t saved = NextTextureId;
  NextTextureId = 20000;
  ASSERT_EQ(RegisterTextureName("Oak.bmp"), 20000);
  std::vector<uint8_t> bytes = CaptureBufferedWrite([] { WriteMaterialRef(20000); });
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 7, 'O', 'a', 'k', '.', 'b', 'm', 'p'}));
  // Read back into a design that does not know the name yet: a new id of the same name.
  int32_t id = 0;
  ReadFromBytes(bytes, [&] { id = ReadMaterialRef(); });
  EXPECT_STREQ(GetTextureName(id), "Oak.bmp");
  NextTextureId = saved > NextTextureId ? saved : NextTextureId;
}

// The material -1, which a design read from an older file can hold, was written as a plain -1:
// the reader took it for the escape of a named material, read the next field as the name's length,
// and the rest of the file out of step. Every id is written as what the reader reads back the same:
// -1 and a custom id without a name as the escape without a name (no material), and an id that
// the reference form cannot carry plainly (a custom id nobody named) is read as no material.
TEST(DesignStream, EveryMaterialIdIsWrittenAsTheReaderReadsItBack) {
  ScopedActiveDesign design;
  const int32_t named = RegisterTextureName("Slate.bmp");
  struct Case {
    int32_t written, read;
    size_t bytes;
  };
  const Case cases[] = {{-1, 0, 8}, {-2, -2, 4}, {-1001, -1001, 4}, {0, 0, 4}, {2213, 2213, 4},
                        {19999, 19999, 4}, {named, named, 17}, {named + 1000, 0, 8}};
  for (const Case& c : cases) {
    for (bool littleEndian : {false, true}) {
      const std::vector<uint8_t> bytes = CaptureBufferedWrite([&] {
        if (littleEndian) WriteMaterialRefLE(c.written); else WriteMaterialRef(c.written);
        WriteInt32BE(0x7A7A7A7A);
      });
      EXPECT_EQ(bytes.size(), c.bytes + 4) << c.written;
      int32_t id = 77, after = 0;
      ReadFromBytes(bytes, [&] {
        id = littleEndian ? ReadMaterialRefLE() : ReadMaterialRef();
        ReadInt32BE(&after);
      });
      EXPECT_EQ(id, c.read) << c.written << (littleEndian ? " little-endian" : "");
      EXPECT_EQ(after, 0x7A7A7A7A) << c.written << ": the field after it is read in step";
    }
  }
  // Stored plainly (ids below 20000 are stored so), a custom id is no material unless the design
  // names it: custom ids are numbers of one run of the program.
  for (const Case& c : {Case{named + 1000, 0, 4}, Case{named, named, 4}, Case{-1, 0, 4}}) {
    std::vector<uint8_t> bytes = {uint8_t(uint32_t(c.written) >> 24), uint8_t(uint32_t(c.written) >> 16),
                                  uint8_t(uint32_t(c.written) >> 8), uint8_t(c.written)};
    if (c.written == -1) bytes.insert(bytes.end(), {0, 0, 0, 0});
    int32_t id = 77;
    ReadFromBytes(bytes, [&] { id = ReadMaterialRef(); });
    EXPECT_EQ(id, c.read) << c.written;
    EXPECT_EQ(MaterialOfPlainId(c.written), c.read) << c.written;
  }
}

TEST(DesignStream, ReadsRoundTripAndMaterialWithoutNameReadsAsNone) {
  ScopedActiveDesign design;
  std::vector<uint8_t> bytes = CaptureBufferedWrite([] {
    WriteInt16BE(-2);
    WriteInt32BE(-123456);
    WriteFloatBE(-2.5f);
    WriteUInt8(7);
    WriteMaterialRef(42);
  });
  bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xAB});
  int16_t a = 0;
  int32_t b = 0;
  float c = 0;
  uint8_t d = 0, tail = 0;
  int32_t m1 = -5, m2 = -5;
  ReadFromBytes(bytes, [&] {
    ReadInt16BE(&a);
    ReadInt32BE(&b);
    ReadFloatBE(&c);
    ReadUInt8(&d);
    m1 = ReadMaterialRef();
    m2 = ReadMaterialRef();
    ReadUInt8(&tail);
    EXPECT_EQ(ReadInt16BE(nullptr), 0);
  });
  EXPECT_EQ(a, -2);
  EXPECT_EQ(b, -123456);
  EXPECT_EQ(c, -2.5f);
  EXPECT_EQ(d, 7);
  EXPECT_EQ(m1, 42);
  EXPECT_EQ(m2, 0);
  EXPECT_EQ(tail, 0xAB) << "the nameless reference consumes exactly 8 bytes";
  EXPECT_FALSE(Stream.overrun);
}

TEST(DesignStream, ReadPastTheEndSetsOverrunAndLeavesDestination) {
  std::vector<uint8_t> bytes = {1, 2, 3};
  int32_t value = 77;
  int16_t later = 55;
  ReadFromBytes(bytes, [&] {
    EXPECT_EQ(ReadInt32BE(&value), 77);
    EXPECT_TRUE(Stream.overrun);
    EXPECT_EQ(Stream.buffer, nullptr);
    ReadInt16BE(&later);
  });
  EXPECT_EQ(value, 77);
  EXPECT_EQ(later, 55) << "reads after an overrun deliver nothing";
}

TEST(DesignStream, MemoryStreamAppendsAndItsReadsAreBounded) {
  ResetStreamState();
  ResetMemoryStream();
  Stream.memoryMode = true;
  WriteInt32BE(1);
  WriteInt16BE(2);
  EXPECT_EQ(Stream.memoryLength, 6);
  WriteInt16BE(3);  // a second pass without a reset appends
  EXPECT_EQ(Stream.memoryLength, 8);
  Stream.memoryLength = 0;
  EXPECT_EQ(NextInt32BE(), 1);
  EXPECT_EQ(NextInt16BE(), 2);
  EXPECT_EQ(NextInt16BE(), 3);
  int32_t beyond = 9;
  ReadInt32BE(&beyond);
  EXPECT_EQ(beyond, 9);
  EXPECT_TRUE(Stream.overrun);
  ResetMemoryStream();
  ResetStreamState();
}

TEST(DesignStream, FirstBufferedWriteLargerThanTheGrowthStepIsKeptWhole) {
  std::vector<uint8_t> big(kStreamGrowthStep + 100, 0x5A);
  big.back() = 0x11;
  std::vector<uint8_t> bytes =
      CaptureBufferedWrite([&] { WriteStreamBytes(big.data(), static_cast<int32_t>(big.size())); WriteInt16BE(7); });
  ASSERT_EQ(bytes.size(), big.size() + 2);
  EXPECT_EQ(bytes[big.size() - 1], 0x11);
  EXPECT_EQ(bytes.back(), 7);
}

TEST(DesignStream, CountedLengthsBeyondTheStreamAreRefused) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    bool ok;
  };
  const Case cases[] = {
      {"fits", {0, 0, 0, 2, 'h', 'i'}, true},
      {"one too many", {0, 0, 0, 3, 'h', 'i'}, false},
      {"huge", {0x7F, 0xFF, 0xFF, 0xFF, 'h'}, false},
      {"negative is empty", {0xFF, 0xFF, 0xFF, 0xF0}, true},
  };
  ScopedActiveDesign design;
  for (const Case& c : cases) {
    bool ok = false;
    ReadFromBytes(c.bytes, [&] {
      char* text = ReadCountedString(1 << 20, &ok);
      if (ok && c.bytes[3] == 2) {
        EXPECT_STREQ(text, "hi");
      }
      free(text);
    });
    EXPECT_EQ(ok, c.ok) << c.name;
  }
  // A material name longer than the rest of the stream: no material, stream marked damaged.
  ReadFromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0x10, 0, 'x'}, [] {
    EXPECT_EQ(ReadMaterialRef(), 0);
    EXPECT_TRUE(Stream.overrun);
  });
}

// The read window over a file of about a megabyte: values read one by one, across the fetches,
// a block far larger than one fetch, a skip beyond the window and a peek all see the file's bytes
// at their places, and the bytes left and the position count the whole file, not the window.
TEST(DesignStream, ReadsThroughTheWindowSeeTheWholeFileInOrder) {
  constexpr int32_t kValues = 300000;  // 1.2 MB of int32 counting up
  std::string bytes;
  for (int32_t i = 0; i < kValues; ++i)
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(char(uint32_t(i) >> shift));
  casarix::TempFolder folder;
  folder.write("count.bin", bytes);
  HFILE file = _lopen(folder.program("count.bin").c_str(), OF_READ);
  ASSERT_NE(file, HFILE_ERROR);
  ResetStreamState();
  ASSERT_TRUE(LoadWholeFileBuffer(file));
  EXPECT_EQ(StreamBytesLeft(), kValues * 4);
  bool inOrder = true;
  for (int32_t i = 0; i < 100000; ++i) inOrder = inOrder && NextInt32BE() == i;
  EXPECT_TRUE(inOrder) << "across the first fetches";
  std::vector<uint8_t> block(600000);
  ASSERT_TRUE(ReadStreamBytes(block.data(), int32_t(block.size())));
  EXPECT_EQ(block[3], uint8_t(100000 & 0xFF)) << "a block larger than a fetch starts where the reads stopped";
  EXPECT_EQ(GetStreamPosition(file), 400000 + 600000);
  ASSERT_TRUE(SkipStreamBytes(4 * 40000));
  const uint8_t* next = PeekStreamBytes(4);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next[3], uint8_t(290000 & 0xFF)) << "a skip beyond the window fetches nothing it passes";
  EXPECT_EQ(NextInt32BE(), 290000) << "a peek takes nothing";
  EXPECT_EQ(StreamBytesLeft(), (kValues - 290001) * 4);
  EXPECT_EQ(PeekStreamBytes(StreamBytesLeft() + 1), nullptr);
  EXPECT_FALSE(Stream.overrun) << "a peek too far changes nothing";
  ASSERT_TRUE(SkipStreamBytes(StreamBytesLeft() - 2));
  int32_t last = 7;
  EXPECT_EQ(ReadInt32BE(&last), 7);
  EXPECT_TRUE(Stream.overrun) << "the end of the file is the end, however far the window reaches";
  ReleaseFileBuffer();
  _lclose(file);
  ResetStreamState();
}

TEST(DesignStream, DirectWriteToAFullDeviceIsReported) {
  HFILE file = _lopen("/dev/full", OF_WRITE);
  if (file == HFILE_ERROR) GTEST_SKIP() << "no /dev/full";
  ResetStreamState();
  Stream.file = file;
  WriteInt32BE(1);
  EXPECT_TRUE(Stream.writeFailed);
  BeginBufferedWrite();
  WriteInt32BE(1);
  EXPECT_FALSE(FlushBufferedWrite(file));
  _lclose(file);
  ResetStreamState();
}

TEST(PlanOutput, DxfLinesAreWrittenAsTwentyTextLines) {
  struct Case {
    const char* name;
    std::function<void(HFILE)> emit;
    std::string text;
  };
  const std::string head = "0\r\nLINE\r\n8\r\n1\r\n6\r\nCONTINUOUS\r\n62\r\n7\r\n";
  const Case cases[] = {
      {"2D", [](HFILE f) { EmitDxfLine2D(10, 20, 30.5f, 40, kExportFormatDxf, f); },
       head + "10\r\n10.0000\r\n20\r\n-20.0000\r\n30\r\n0.0000\r\n11\r\n30.5000\r\n21\r\n-40.0000\r\n31\r\n0.0000\r\n"},
      {"3D", [](HFILE f) { EmitDxfLine3D(10, 20, 5, 30.5f, 40, -2.25f, kExportFormatDxf, f); },
       head + "10\r\n10.0000\r\n20\r\n-20.0000\r\n30\r\n5.0000\r\n11\r\n30.5000\r\n21\r\n-40.0000\r\n31\r\n-2.2500\r\n"},
      {"no export running", [](HFILE f) { EmitDxfLine2D(1, 2, 3, 4, 0, f); }, ""},
      {"3D, no export running", [](HFILE f) { EmitDxfLine3D(1, 2, 3, 4, 5, 6, 0, f); }, ""},
  };
  casarix::TempFolder folder;
  for (const Case& c : cases) {
    std::string path = folder.program("out.dxf");
    HFILE file = _lcreat(path.c_str(), 0);
    ASSERT_NE(file, HFILE_ERROR);
    ResetStreamState();
    c.emit(file);
    _lclose(file);
    EXPECT_EQ(folder.read("out.dxf"), c.text) << c.name;
  }
  ResetStreamState();
}

}  // namespace
