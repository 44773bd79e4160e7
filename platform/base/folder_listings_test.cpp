#include "platform/base/folder_listings.h"

#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/base/text.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace casarix;

namespace {

// The answer the resolver gave before it kept anything: every folder of the path read afresh.
std::string ResolvedAfresh(const std::string& programPath) {
  std::string result = "/";
  bool exists = true;
  size_t i = 0;
  while (i < programPath.size()) {
    while (i < programPath.size() && (programPath[i] == '\\' || programPath[i] == '/')) ++i;
    size_t j = i;
    while (j < programPath.size() && programPath[j] != '\\' && programPath[j] != '/') ++j;
    if (j == i) break;
    const std::string component = programPath.substr(i, j - i);
    i = j;
    std::string match;
    bool exact = false;
    struct stat st;
    if (exists && stat(result.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      if (DIR* d = opendir(result.c_str())) {
        std::string folded = Utf8ToCp1252(Cp1252ToUtf8(component));
        for (char& c : folded) c = char(Cp1252Lower(c));
        while (dirent* e = readdir(d)) {
          bool lossless = false;
          std::string name = Utf8ToCp1252(e->d_name, &lossless);
          for (char& c : name) c = char(Cp1252Lower(c));
          if (lossless && name == folded && (match.empty() || strcmp(e->d_name, match.c_str()) < 0)) match = e->d_name;
          exact |= Cp1252ToUtf8(component) == e->d_name;
        }
        closedir(d);
        if (exact) match = Cp1252ToUtf8(component);  // a name there as written is that name
      }
    if (match.empty()) {
      exists = false;
      match = Cp1252ToUtf8(component);
    }
    result += (result.back() == '/' ? "" : "/") + match;
  }
  return result;
}

int64_t gFrozen = 0;
int64_t FrozenNow() { return gFrozen; }
int64_t HourAhead() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return (int64_t(now.tv_sec) + 3600) * 1000000000 + now.tv_nsec;
}

// The current folder for a scope.
class InFolder {
 public:
  explicit InFolder(const TempFolder& folder) {
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer)) saved_ = buffer;
    EXPECT_EQ(chdir(folder.disk().c_str()), 0);
  }
  ~InFolder() {
    if (!saved_.empty()) {
      EXPECT_EQ(chdir(saved_.c_str()), 0);
    }
  }

 private:
  std::string saved_;
};

// The three ways a folder can be kept: quiet folders trusted by their times, folders changed just
// now (the clock frozen at the start, so every change is newer than it) that may not be watched,
// and such folders watched.
enum class Keeping { Quiet, Busy, Watched };
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const Keeping& c, std::ostream* os) {
  const char* names[] = {"Quiet", "Busy", "Watched"};
  *os << names[static_cast<int>(c)];
}

class FolderListingsTest : public ::testing::TestWithParam<Keeping> {
 protected:
  void SetUp() override {
    ForgetFolderListings();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    gFrozen = int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
    SetFolderListingClock(GetParam() == Keeping::Quiet ? HourAhead : FrozenNow);
    SetFolderWatching(GetParam() == Keeping::Watched);
  }
  void TearDown() override {
    SetFolderListingClock(nullptr);
    SetFolderWatching(true);
    ForgetFolderListings();
  }
  // Every folder of the tree last modified a minute ago, as a quiet folder is; what changes it
  // after this moves its modification time, whatever the tick of its stamps.
  void age() const {
    const timespec old[2] = {{time(nullptr) - 60, 0}, {time(nullptr) - 60, 0}};
    for (const auto& e : std::filesystem::recursive_directory_iterator(root.disk()))
      if (e.is_directory()) utimensat(AT_FDCWD, e.path().c_str(), old, 0);
    utimensat(AT_FDCWD, root.disk().c_str(), old, 0);
  }
  uint64_t reads() const { return GetFolderListingCounts().read; }
  bool watching() const { return GetParam() == Keeping::Watched && FolderWatchingAvailable(); }

  TempFolder root;
};

// Each row changes the tree (from outside the program or through its file calls) and looks
// paths up; every answer must be the one a fresh reading of every folder gives.
TEST_P(FolderListingsTest, AnswersAsAFreshReadingThroughEveryChange) {
  const std::string base = root.program();
  struct Row {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> lookups;
  };
  auto outside = [&](const std::string& relative) { root.write(relative, "x"); };
  auto move = [&](const std::string& from, const std::string& to) {
    ASSERT_EQ(rename(root.disk(from).c_str(), root.disk(to).c_str()), 0) << from;
  };
  const Row rows[] = {
      {"hits in any case", [&] { outside("Textures/Brick1.qtx"), outside("Data/Plan.qro"); },
       {"\\TEXTURES\\BRICK1.QTX", "\\textures\\brick1.qtx", "\\Data\\plan.QRO"}},
      {"misses, also below a missing folder", [] {},
       {"\\TEXTURES\\TEMPLATE\\Template.QTI", "\\Textures\\Template.QTI", "\\Textures\\Template.QTI"}},
      {"a file made from outside after its miss", [&] { outside("Textures/template.qti"); },
       {"\\Textures\\Template.QTI", "\\TEXTURES\\TEMPLATE.QTI"}},
      {"a file made through the file calls after its miss",
       [&] {
         const std::string made = base + "\\TEXTURES\\New.qtx";
         HANDLE h = CreateFile(made.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
         ASSERT_NE(h, INVALID_HANDLE_VALUE);
         CloseHandle(h);
       },
       {"\\textures\\NEW.QTX", "\\textures\\Newer.qtx"}},
      {"a folder made through the file calls after its miss",
       [&] { ASSERT_TRUE(CreateDirectory((base + "\\Textures\\Template").c_str(), nullptr)); },
       {"\\TEXTURES\\TEMPLATE\\Template.QTI", "\\textures\\template"}},
      {"a file made from outside in that folder", [&] { outside("Textures/Template/Template.QTI"); },
       {"\\TEXTURES\\TEMPLATE\\template.qti"}},
      {"a rename through the file calls",
       [&] { ASSERT_TRUE(MoveFile((base + "\\Textures\\new.qtx").c_str(), (base + "\\Textures\\Newer.qtx").c_str())); },
       {"\\textures\\NEW.QTX", "\\textures\\newer.QTX"}},
      {"a rename from outside to another case", [&] { move("Textures/Brick1.qtx", "Textures/BRICK1.qtx"); },
       {"\\Textures\\brick1.qtx"}},
      {"names that differ only in case: the first in byte order",
       [&] { outside("Textures/foo.qtx"), outside("Textures/Foo.qtx"); }, {"\\TEXTURES\\FOO.QTX"}},
      // Regression: "house.qro" beside "HOUSE.QRO" resolved to "HOUSE.QRO", the first in byte
      // order, so that opening one file opened and saved the other.
      {"a name there as written is that name, whatever others differ only in case", [] {},
       {"\\Textures\\foo.qtx", "\\Textures\\Foo.qtx"}},
      {"the first of them removed from outside",
       [&] { ASSERT_EQ(unlink(root.disk("Textures/Foo.qtx").c_str()), 0); }, {"\\TEXTURES\\FOO.QTX"}},
      {"a file deleted through the file calls",
       [&] { ASSERT_TRUE(DeleteFile((base + "\\Textures\\foo.qtx").c_str())); }, {"\\TEXTURES\\FOO.QTX"}},
      {"a rename into the folder from another",
       [&] { move("Data/Plan.qro", "Textures/plan.qro"); }, {"\\Data\\Plan.qro", "\\Textures\\PLAN.qro"}},
      {"the folder replaced by another of that name",
       [&] {
         std::filesystem::remove_all(root.disk("Textures"));
         outside("TEXTURES/brick1.QTX");
       },
       {"\\Textures\\Brick1.qtx", "\\Textures\\Template.QTI", "\\textures\\template\\Template.QTI"}},
      {"the folder moved away and another moved in",
       [&] {
         move("TEXTURES", "Old");
         outside("Other/Template.QTI");
         move("Other", "Textures");
       },
       {"\\Textures\\Brick1.qtx", "\\Textures\\Template.QTI", "\\Old\\BRICK1.qtx"}},
      {"the folder replaced by a file",
       [&] {
         std::filesystem::remove_all(root.disk("Textures"));
         outside("Textures");
       },
       {"\\Textures\\Template.QTI", "\\TEXTURES"}},
  };
  for (const Row& row : rows) {
    row.change();
    age();
    for (const std::string& lookup : row.lookups)
      EXPECT_EQ(ResolvePath(base + lookup), ResolvedAfresh(base + lookup)) << row.what << ": " << lookup;
  }
}

// A folder is read once while it stays as it was, whether a lookup finds a name in it or not:
// the rebuild of a design looks the same missing texture up hundreds of times. (The paths are
// relative, so that only the test's own folders are counted.)
TEST_P(FolderListingsTest, AFolderIsReadAgainOnlyWhenItMayHaveChanged) {
  root.write("Textures/Brick1.qtx", "x");
  age();
  InFolder here(root);
  const std::string missing = "TEXTURES\\TEMPLATE\\Template.QTI";
  ResolvePath(missing);
  const uint64_t first = reads();
  EXPECT_EQ(ResolvePath(missing), root.disk("Textures/TEMPLATE/Template.QTI"));
  EXPECT_EQ(ResolvePath("textures\\brick1.QTX"), root.disk("Textures/Brick1.qtx"));
  const uint64_t again = reads() - first;
  // A folder changed within its stamps' tick of now might change again with the same times:
  // unless it is watched, it is read on every lookup (the tree's two folders, twice).
  if (GetParam() == Keeping::Busy || !watching()) EXPECT_EQ(again, GetParam() == Keeping::Quiet ? 0u : 4u);
  else EXPECT_EQ(again, 0u);
}

// What the program itself adds, renames and removes through its file calls updates the kept
// listing of a quiet folder rather than having it read again; a change from outside has it read
// again.
TEST_P(FolderListingsTest, TheProgramsOwnChangesUpdateTheKeptListing) {
  SetFolderListingClock(HourAhead);  // the tree is quiet, but may be watched
  root.write("Textures/Brick1.qtx", "x");
  age();
  InFolder here(root);
  EXPECT_EQ(ResolvePath("TEXTURES\\Template.QTI"), root.disk("Textures/Template.QTI"));
  const uint64_t before = reads();
  HANDLE h = CreateFile("TEXTURES\\Template.QTI", GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  ASSERT_TRUE(MoveFile("textures\\template.qti", "Textures\\Template2.QTI"));
  EXPECT_EQ(ResolvePath("Textures\\TEMPLATE2.qti"), root.disk("Textures/Template2.QTI"));
  EXPECT_EQ(ResolvePath("Textures\\TEMPLATE.qti"), root.disk("Textures/TEMPLATE.qti"));
  ASSERT_TRUE(DeleteFile("textures\\brick1.qtx"));
  EXPECT_EQ(ResolvePath("Textures\\BRICK1.QTX"), root.disk("Textures/BRICK1.QTX"));
  if (watching()) EXPECT_EQ(reads(), before);
  else EXPECT_GT(reads(), before);
  root.write("Textures/Outside.qtx", "x");  // not through the file calls
  EXPECT_EQ(ResolvePath("TEXTURES\\OUTSIDE.QTX"), root.disk("Textures/Outside.qtx"));
}

// A look at a file kept by its reader holds while one read of a status shows nothing changed:
// for a file found, the file itself; for a missing one, the folder whose listing lacked the
// name. Each row looks, changes the tree and asks whether the look still holds; a look it
// holds must agree with a fresh one. A folder changed just now (Busy, Watched) could change
// again with the same times, so a miss there is never kept.
TEST_P(FolderListingsTest, AKeptLookHoldsUntilItsFileOrFolderChanges) {
  struct Row {
    const char* what;
    const char* path;
    std::function<void()> change;
    bool holds;  // for a quiet folder
  };
  auto outside = [&](const std::string& relative) { root.write(relative, "x"); };
  const Row rows[] = {
      {"a missing file, nothing changed", "TEXTURES\\Template.QTI", [] {}, true},
      {"missing below a missing folder, nothing changed", "Textures\\Wood\\Wood1.QTI", [] {}, true},
      {"the missing file made from outside", "Textures\\Template.QTI", [&] { outside("Textures/template.qti"); },
       false},
      {"another file made beside the missing one", "Textures\\Template.QTI", [&] { outside("Textures/Other.qti"); },
       false},
      {"the missing folder made", "Textures\\Wood\\Wood1.QTI", [&] { root.mkdir("Textures/WOOD"); }, false},
      {"its folder moved away and another moved in", "Textures\\Template.QTI",
       [&] {
         ASSERT_EQ(rename(root.disk("Textures").c_str(), root.disk("Old").c_str()), 0);
         outside("Other/Brick1.qtx");
         ASSERT_EQ(rename(root.disk("Other").c_str(), root.disk("Textures").c_str()), 0);
       },
       false},
      {"a found file, nothing changed", "textures\\BRICK1.qtx", [] {}, true},
      {"a found file written again longer", "textures\\BRICK1.qtx", [&] { root.write("Textures/Brick1.qtx", "xyz"); },
       false},
      {"a found file removed", "textures\\BRICK1.qtx",
       [&] { ASSERT_EQ(unlink(root.disk("Textures/Brick1.qtx").c_str()), 0); }, false},
  };
  const std::string base = root.program();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::filesystem::remove_all(root.disk("Textures"));
    std::filesystem::remove_all(root.disk("Old"));
    root.write("Textures/Brick1.qtx", "x");
    age();
    const std::string path = base + "\\" + row.path;
    FileStamp stamp;
    const bool stamped = GetFileStamp(path.c_str(), &stamp, nullptr);
    const DWORD error = GetLastError();
    FileLook look;
    const bool found = LookAtFile(path.c_str(), &look, nullptr);
    ASSERT_EQ(found, stamped);
    if (found) EXPECT_EQ(look.stamp, stamp);
    else EXPECT_EQ(GetLastError(), error);
    row.change();
    const bool kept = found || GetParam() == Keeping::Quiet;
    EXPECT_EQ(StillAsLooked(look, nullptr), row.holds && kept);
    FileLook fresh;
    if (StillAsLooked(look, nullptr)) {
      EXPECT_EQ(LookAtFile(path.c_str(), &fresh, nullptr), found);
      EXPECT_EQ(fresh.found, look.found);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Keeping, FolderListingsTest,
                         ::testing::Values(Keeping::Quiet, Keeping::Busy, Keeping::Watched),
                         [](const ::testing::TestParamInfo<Keeping>& info) {
                           const Keeping k = info.param;
                           return k == Keeping::Quiet ? "Quiet" : k == Keeping::Busy ? "Busy" : "Watched";
                         });

// The resolver used to trust a quiet folder's listing while its modification time stayed, and
// missed a file added by a program that then put the folder's time back (as archivers and
// copies that keep times do). The folder's change time, which nobody can set, now counts too.
TEST(FolderListings, AChangeWhoseModificationTimeWasPutBackIsSeen) {
  TempFolder root;
  root.write("Textures/Brick1.qtx", "x");
  const std::string folder = root.disk("Textures");
  const timespec old[2] = {{time(nullptr) - 60, 0}, {time(nullptr) - 60, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), old, 0), 0);
  SetFolderListingClock(HourAhead);
  SetFolderWatching(false);
  ForgetFolderListings();
  const std::string lookup = root.program() + "\\TEXTURES\\TEMPLATE.QTI";
  EXPECT_EQ(ResolvePath(lookup), folder + "/TEMPLATE.QTI");
  root.write("Textures/Template.qti", "x");
  ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), old, 0), 0);
  EXPECT_EQ(ResolvePath(lookup), folder + "/Template.qti");
  SetFolderListingClock(nullptr);
  SetFolderWatching(true);
  ForgetFolderListings();
}

}  // namespace
