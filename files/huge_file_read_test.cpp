// Files far larger than any design: the readers fetch what the records lead to and no more.
// Regression: every reader of the design family read its whole file into memory before looking at
// its first bytes, so a gigabyte of zeros took a gigabyte of memory and seconds before its
// message, and a design followed by 300 MB of rubbish was read whole to open silently.
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/testing/object_fixture.h"
#include "files/cabinet_file.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/exchange_file.h"
#include "files/object_exchange_file.h"
#include "files/symbol_file.h"
#include "files/template_file.h"
#include "files/topography_file.h"
#include "files/undo_ring.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The bytes this process has read from files so far, as the kernel counts them.
int64_t BytesReadByProcess() {
  std::ifstream io("/proc/self/io");
  std::string key;
  int64_t value = -1;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

constexpr int64_t kGigabyte = int64_t(1) << 30;
// Far more than the header and records of a small design, far less than the files here.
constexpr int64_t kMostBytesFetched = int64_t(4) << 20;

class HugeFileReadTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    if (BytesReadByProcess() < 0) GTEST_SKIP() << "the system does not count the bytes a process reads";
    casarix::ClearMessageBoxLog();
  }
  void TearDown() override {
    ResetStreamState();
    casarix::ClearMessageBoxLog();
    ObjectTest::TearDown();
  }
  // Grows the file to `size` bytes with zeros; the file system keeps them as a hole, so the test
  // costs no disk.
  void Pad(const std::string& name, int64_t size) const {
    std::filesystem::resize_file(folder_.disk(name), static_cast<uintmax_t>(size));
  }
  casarix::TempFolder folder_;
};

TEST_F(HugeFileReadTest, AGigabyteOfZerosIsRefusedByItsFirstBytesByEveryReader) {
  const std::string name = "zeros.bin";
  folder_.write(name, "");
  Pad(name, kGigabyte);
  const std::string path = folder_.program(name);
  ObjectRecord* holder = Make(ObjectKind::Bath, {{0, 0, 0}});
  const struct {
    const char* reader;
    bool (*read)(const char* path, ObjectRecord* holder);
  } readers[] = {
      {"design", [](const char* p, ObjectRecord*) { return ReadDesignFile(p); }},
      {"undo snapshot", [](const char* p, ObjectRecord*) { return ReadDesignSnapshot(p); }},
      {"template", [](const char* p, ObjectRecord*) { return ReadTemplateFile(p); }},
      {"symbol", [](const char* p, ObjectRecord* h) { return ReadSymbolFile(p, h); }},
      {"object file", [](const char* p, ObjectRecord*) { return ReadObjectExchangeFile(p); }},
      {"exchange reply", [](const char* p, ObjectRecord*) { return ReadExchangeFile(p); }},
      {"exchange design", [](const char* p, ObjectRecord*) { return ReadExchangeDesign(p, 0); }},
      {"topography", [](const char* p, ObjectRecord*) { return ReadTopographyFile(p); }},
      {"cabinet", [](const char* p, ObjectRecord*) {
         CabinetRecord* record = nullptr;
         const bool read = ImportCabinetFile(p, &record);
         std::free(record);
         return read;
       }},
  };
  for (const auto& r : readers) {
    SCOPED_TRACE(r.reader);
    const int64_t before = BytesReadByProcess();
    EXPECT_FALSE(r.read(path.c_str(), holder));
    EXPECT_LT(BytesReadByProcess() - before, kMostBytesFetched);
    EXPECT_FALSE(Stream.buffered) << "the window is released";
  }
  EXPECT_NE(floor()->firstObject, nullptr) << "the design is as it was";
}

TEST_F(HugeFileReadTest, ADesignFollowedByHundredsOfMegabytesOpensReadingOnlyItsRecords) {
  Make(ObjectKind::Wall, {{0, 0, 0}, {120, 0, 0}});
  const std::string name = "house.qro";
  ASSERT_TRUE(WriteDesignFile(folder_.program(name).c_str()));
  const int64_t size = int64_t(std::filesystem::file_size(folder_.disk(name)));
  Pad(name, size + 300 * (int64_t(1) << 20));
  FreeObject(floor()->firstObject);
  const int64_t before = BytesReadByProcess();
  ASSERT_TRUE(ReadDesignFile(folder_.program(name).c_str()));
  EXPECT_LT(BytesReadByProcess() - before, kMostBytesFetched);
  // The design opened without a word: the bytes past it are not read, but the user is told of them.
  const auto log = casarix::MessageBoxLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].caption, "File Warning");
  EXPECT_NE(log[0].text.find("goes on for " + std::to_string(300 * (int64_t(1) << 20)) + " bytes past the end"),
            std::string::npos)
      << log[0].text;
  ASSERT_NE(floor()->firstObject, nullptr);
  EXPECT_EQ(floor()->firstObject->kind, ObjectKind::Wall);
}

}  // namespace
