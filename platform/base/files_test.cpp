/*
 * Checks the Win32-shaped file calls against real files and compares return values, last-error
 * codes and the bytes left on disk. Apart from the full-disk test, the tests work in a TempFolder:
 * they name files by program paths (program) for the calls, often in a different case, and set up
 * or check results by names inside the folder (write, read, exists, disk). The last error is
 * shared state that later calls may overwrite, so it is read straight after the call under test.
 * Several tests are tables of rows run in a loop, and failure messages carry the row's name or
 * values.
 */
#include "platform/base/files.h"

#include "platform/base/errors.h"
#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

using namespace casarix;

namespace {

// Gathers the names a pattern finds, in the order given. `error` receives the code that ended the
// listing: the one from FindFirstFile when nothing was found, otherwise the one left by the
// FindNextFile that returned false. An empty result thus still tells a missing file from a missing
// folder.
std::vector<std::string> listing(const std::string& pattern, DWORD* error) {
  std::vector<std::string> names;
  WIN32_FIND_DATA fd;
  HANDLE h = FindFirstFile(pattern.c_str(), &fd);
  *error = GetLastError();
  if (h == INVALID_HANDLE_VALUE) return names;
  // A do loop, because FindFirstFile has already filled `fd` with the first entry. The same `fd`
  // is reused for the next one, so the name is copied into a string before moving on.
  do names.push_back(fd.cFileName);
  while (FindNextFile(h, &fd));
  *error = GetLastError();
  // Closed only after the error has been stored, since closing may change the last error.
  EXPECT_TRUE(FindClose(h));
  return names;
}

TEST(Files, FindFirstFileMatchesWithoutCaseAndSorts) {
  TempFolder root;
  // Five bytes, the size checked at the end of this test; the other files are empty.
  root.write("Lib/a.QTX", "12345");
  root.write("Lib/B.qtx", "");
  root.write("Lib/readme", "");
  root.write("Lib/c.txt", "");
  root.write("Lib/Zed.QEG", "");
  root.mkdir("Lib/sub");
  const std::string lib = root.program("Lib");
  using Names = std::vector<std::string>;
  struct Case {
    std::string pattern;
    Names names;
    DWORD error;  // after the listing ends
  };
  // The order shows the sort ignores case: by byte value "B.qtx" and "Zed.QEG" would come before
  // "a.QTX", as capitals have the lower codes.
  const Names all = {".", "..", "a.QTX", "B.qtx", "c.txt", "readme", "sub", "Zed.QEG"};
  const Case cases[] = {
      {lib + "\\*.QTX", {"a.QTX", "B.qtx"}, ERROR_NO_MORE_FILES},
      {lib + "\\*.*", all, ERROR_NO_MORE_FILES},  // "readme" and "sub" have no dot
      {lib + "/*", all, ERROR_NO_MORE_FILES},
      {lib + "\\?.TXT", {"c.txt"}, ERROR_NO_MORE_FILES},
      {root.program() + "\\LIB\\zed.qeg", {"Zed.QEG"}, ERROR_NO_MORE_FILES},
      {lib + "\\*.INI", {}, ERROR_FILE_NOT_FOUND},
      {lib + "\\Missing\\*.*", {}, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    DWORD error = 0;
    // The call to listing sets `error` before the next line compares it, so these two checks must
    // stay in this order.
    EXPECT_EQ(listing(c.pattern, &error), c.names) << c.pattern;
    EXPECT_EQ(error, c.error) << c.pattern;
  }
  WIN32_FIND_DATA fd;
  // A pattern without wildcards acts as a lookup of one entry, still ignoring case: "A.qtx" finds
  // "a.QTX", and "SUB" below finds the folder "sub".
  HANDLE h = FindFirstFile((lib + "\\A.qtx").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(fd.nFileSizeLow, 5u);
  EXPECT_EQ(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  FindClose(h);
  h = FindFirstFile((lib + "\\SUB").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_NE(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  FindClose(h);
  EXPECT_FALSE(FindClose(h));  // closed twice
}

TEST(Files, CreateFileDispositions) {
  // One disposition tried with the file there or not. `error` is checked on success too, because
  // CREATE_ALWAYS and OPEN_ALWAYS succeed on an existing file yet report ERROR_ALREADY_EXISTS.
  struct Case {
    DWORD disposition;
    bool present;
    bool opens;
    DWORD error;
    std::string after;  // contents afterwards ("-" = no file)
  };
  // A plain success must also clear an older error: the second row leaves ERROR_FILE_EXISTS,
  // nothing here resets it, and the third row expects ERROR_SUCCESS.
  const Case cases[] = {
      {CREATE_NEW, false, true, ERROR_SUCCESS, ""},
      {CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
      {CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
      {OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, "-"},
      {OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
      {OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
      {OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},  // writers that do not truncate
      {TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
      {TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, "-"},
  };
  for (const Case& c : cases) {
    // A fresh folder for each row, so a file created by one row cannot count as present in the
    // next.
    TempFolder root;
    root.mkdir("Data");
    if (c.present) root.write("Data/f.dat", "old");
    HANDLE h = CreateFile((root.program() + "\\DATA\\F.DAT").c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                          nullptr, c.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Read before CloseHandle below, which could replace the code.
    EXPECT_EQ(GetLastError(), c.error) << c.disposition << " " << c.present;
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << c.disposition << " " << c.present;
    if (h != INVALID_HANDLE_VALUE) {
      EXPECT_TRUE(CloseHandle(h));
    }
    // A new file takes the name as given inside the existing folder.
    std::string file = c.present ? "Data/f.dat" : "Data/F.DAT";
    EXPECT_EQ(root.exists(file) ? root.read(file) : "-", c.after) << c.disposition << " " << c.present;
  }
  TempFolder root;
  // Here the folder is missing, not just the file, which gives ERROR_PATH_NOT_FOUND where the
  // OPEN_EXISTING row above gave ERROR_FILE_NOT_FOUND.
  HANDLE h = CreateFile((root.program() + "\\No\\f.dat").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  h = CreateFile(root.program().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);  // a folder
  EXPECT_EQ(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(Files, ReadWriteSeekAndSize) {
  TempFolder root;
  std::string path = root.program("f.dat");
  HANDLE h = CreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // Starts at a value no call here would give, so the check for 11 proves WriteFile stored the
  // count. `high` = 7 below does the same for GetFileSize.
  DWORD done = 99;
  EXPECT_TRUE(WriteFile(h, "hello world", 11, &done, nullptr));
  EXPECT_EQ(done, 11u);
  char buf[16];
  EXPECT_FALSE(ReadFile(h, buf, 4, &done, nullptr));  // opened for writing only
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(CloseHandle(h));
  // `h` still holds the old value; closing it again must fail, not pass quietly.
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

  h = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(h, &high), 11u);
  EXPECT_EQ(high, 0u);
  // Five back from the end of 11 bytes is position 6, just after "hello ", so the next read asks
  // for 16 bytes and gets the 5 of "world".
  EXPECT_EQ(SetFilePointer(h, -5, nullptr, FILE_END), 6u);
  ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &done, nullptr));
  // The string is built from `done` because the bytes read carry no terminating zero.
  EXPECT_EQ(std::string(buf, done), "world");
  ASSERT_TRUE(ReadFile(h, buf, sizeof buf, &done, nullptr));  // at the end: success, nothing read
  EXPECT_EQ(done, 0u);
  // INVALID_SET_FILE_POINTER is also a possible low half of a position, so the last error is what
  // confirms the failure.
  EXPECT_EQ(SetFilePointer(h, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  EXPECT_EQ(SetFilePointer(h, 2, nullptr, FILE_BEGIN), 2u);
  // Relative to the position 2 set just before: 2 + 3 = 5.
  EXPECT_EQ(SetFilePointer(h, 3, nullptr, FILE_CURRENT), 5u);
  CloseHandle(h);
}

TEST(Files, SixteenBitCalls) {
  TempFolder root;
  std::string path = root.program("Undo1.dat");
  HFILE f = _lcreat(path.c_str(), 0);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(_lwrite(f, "abcdef", 6), 6u);
  EXPECT_EQ(_llseek(f, 0, 2), 6);
  // Moves back to position 2 of "abcdef", so the empty write that follows leaves only "ab".
  EXPECT_EQ(_llseek(f, 2, 0), 2);
  EXPECT_EQ(_lwrite(f, "", 0), 0u);  // cuts the file here
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(root.read("Undo1.dat"), "ab");
  // Asking for 0 bytes must not short-circuit to a result of 0: the handle is still checked and
  // the error value returned.
  EXPECT_EQ(_lread(f, nullptr, 0), UINT(HFILE_ERROR));  // a closed handle stays invalid

  f = _lopen((root.program() + "\\UNDO1.DAT").c_str(), OF_READ | OF_SHARE_DENY_WRITE);
  ASSERT_NE(f, HFILE_ERROR);
  char buf[8];
  EXPECT_EQ(_lread(f, buf, sizeof buf), 2u);
  EXPECT_EQ(_lwrite(f, "x", 1), UINT(HFILE_ERROR));  // read-only open
  _lclose(f);
  EXPECT_EQ(_lopen(root.program("none.dat").c_str(), OF_READWRITE), HFILE_ERROR);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  OFSTRUCT of;
  // OF_EXIST returns 1 here, not a handle to keep: the file is closed again inside the call, so
  // there is nothing to pass to _lclose.
  EXPECT_EQ(OpenFile(root.program("undo1.dat").c_str(), &of, OF_EXIST), 1);
  // The path comes back with the spelling on disk, "Undo1.dat", although "undo1.dat" was asked
  // for.
  EXPECT_EQ(std::string(of.szPathName), root.program("Undo1.dat"));
  EXPECT_EQ(OpenFile(root.program("none.dat").c_str(), &of, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, ERROR_FILE_NOT_FOUND);
}

TEST(Files, FullDiskFailsTheWrite) {
  // /dev/full is a Linux device that opens normally but fails writes as a full disk would, so the
  // error path runs without filling a real one.
  HANDLE h = CreateFile("/dev/full", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD done = 99;
  EXPECT_FALSE(WriteFile(h, "data", 4, &done, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
  // The count must be set to 0 on failure too, not left at 99.
  EXPECT_EQ(done, 0u);
  CloseHandle(h);
  HFILE f = _lopen("/dev/full", OF_WRITE);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(_lwrite(f, "data", 4), UINT(HFILE_ERROR));
  _lclose(f);
}

TEST(Files, FolderAndNameOperations) {
  TempFolder root;
  root.write("Designs/one.QRO", "1");
  root.write("Designs/two.QRO", "2");
  const std::string d = root.program("Designs");
  const std::string base = root.program();
  // One operation and its expected outcome; `error` counts only when `ok` is false, so successful
  // rows just carry 0.
  struct Case {
    const char* what;
    std::function<BOOL()> call;
    bool ok;
    DWORD error;
  };
  // The rows run in order and build on each other: "Plugins" is created, clashes with "PLUGINS",
  // is moved to "PlugIns2" and removed at the end; "copy.qro" is made by one row and deleted by a
  // later one. Moving or dropping a row changes what the following ones find.
  const Case cases[] = {
      {"mkdir", [&] { return CreateDirectory((base + "\\Plugins").c_str(), nullptr); }, true, 0},
      {"mkdir again, other case", [&] { return CreateDirectory((base + "\\PLUGINS").c_str(), nullptr); }, false,
       ERROR_ALREADY_EXISTS},
      {"mkdir below missing", [&] { return CreateDirectory((base + "\\a\\b").c_str(), nullptr); }, false,
       ERROR_PATH_NOT_FOUND},
      {"rmdir not empty", [&] { return RemoveDirectory(d.c_str()); }, false, ERROR_DIR_NOT_EMPTY},
      {"move onto existing", [&] { return MoveFile((d + "\\one.qro").c_str(), (d + "\\TWO.qro").c_str()); }, false,
       ERROR_ALREADY_EXISTS},
      {"move missing", [&] { return MoveFile((d + "\\three.qro").c_str(), (d + "\\four.qro").c_str()); }, false,
       ERROR_FILE_NOT_FOUND},
      {"rename case only", [&] { return MoveFile((d + "\\one.qro").c_str(), (d + "\\One.QRO").c_str()); }, true, 0},
      {"copy, keep existing", [&] { return CopyFile((d + "\\two.qro").c_str(), (d + "\\one.qro").c_str(), TRUE); },
       false, ERROR_FILE_EXISTS},
      {"copy over", [&] { return CopyFile((d + "\\two.qro").c_str(), (d + "\\copy.qro").c_str(), FALSE); }, true, 0},
      {"move folder", [&] { return MoveFile((base + "\\plugins").c_str(), (base + "\\PlugIns2").c_str()); }, true, 0},
      {"delete missing", [&] { return DeleteFile((d + "\\none").c_str()); }, false, ERROR_FILE_NOT_FOUND},
      {"delete a folder", [&] { return DeleteFile(d.c_str()); }, false, ERROR_ACCESS_DENIED},
      {"delete", [&] { return DeleteFile((d + "\\COPY.qro").c_str()); }, true, 0},
      {"rmdir empty", [&] { return RemoveDirectory((base + "\\plugins2").c_str()); }, true, 0},
  };
  for (const Case& c : cases) {
    // Clears the code of the row before, so a failing call that sets no error cannot pass on a
    // leftover one.
    SetLastError(0);
    EXPECT_EQ(c.call() != FALSE, c.ok) << c.what;
    if (!c.ok) {
      EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
  }
  DWORD error = 0;
  // The state after all rows: the case-only rename took the new spelling, and the copy is gone.
  // "One.QRO" still holding "1" below shows that the refused copy and move left it alone.
  EXPECT_EQ(listing(d + "\\*.QRO", &error), (std::vector<std::string>{"One.QRO", "two.QRO"}));
  EXPECT_EQ(root.read("Designs/One.QRO"), "1");
  EXPECT_FALSE(root.exists("PlugIns2"));
}

TEST(Files, ReadOnlyAttribute) {
  TempFolder root;
  root.write("Lib/item.QTI", "x");
  std::string item = root.program("Lib\\ITEM.qti");
  EXPECT_EQ(GetFileAttributes(item.c_str()), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(GetFileAttributes(root.program("Lib").c_str()), FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributes(root.program("none").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

  // From here the file can be opened for reading only, until the attribute is cleared again below.
  ASSERT_TRUE(SetFileAttributes(item.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributes(item.c_str()), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(CreateFile(item.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // On Unix, removing a file depends on the permissions of its folder, not of the file, so
  // DeleteFile has to refuse this itself.
  EXPECT_FALSE(DeleteFile(item.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  HANDLE h = CreateFile(item.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  ASSERT_TRUE(SetFileAttributes(item.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(DeleteFile(item.c_str()));
}

// Regression: a save through a symbolic link renamed the new file over the link, so that the link
// became a plain file and the file it led to kept the old design. Each row saves through a link
// (or a chain of them) and finds the link still a link, leading to the new bytes, with the file's
// permissions kept.
TEST(Files, ReplacingThroughALinkWritesTheFileItLeadsTo) {
  TempFolder root;
  // `links` are created as listed, with targets stored literally: a relative one counts from its
  // link's folder, so "../Kept/house.qro" inside Designs leads to Kept/house.qro.
  struct Row {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link, target as stored
    std::string saved;                                          // the path saved to
    std::string file;                                           // the file that must hold the bytes
  };
  const Row rows[] = {
      {"a link in the same folder", {{"house.qro", "real.qro"}}, "house.qro", "real.qro"},
      {"a link to another folder", {{"Designs/house.qro", "../Kept/house.qro"}}, "Designs/house.qro", "Kept/house.qro"},
      {"an absolute link", {{"abs.qro", root.disk("Kept/abs-real.qro")}}, "abs.qro", "Kept/abs-real.qro"},
      {"a chain of links", {{"one.qro", "two.qro"}, {"two.qro", "Kept/three.qro"}}, "one.qro", "Kept/three.qro"},
      {"a link whose file is not there yet", {{"new.qro", "Kept/made.qro"}}, "new.qro", "Kept/made.qro"},
  };
  for (const Row& row : rows) {
    root.mkdir("Designs");
    root.mkdir("Kept");
    // The row with the dangling link must start without its file, so it has no old bytes and no
    // permissions to keep; the mode check below skips it too.
    if (row.file != "Kept/made.qro") {
      root.write(row.file, "old");
      // 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement
      // that lost the old mode would show.
      ASSERT_EQ(chmod(root.disk(row.file).c_str(), 0640), 0);
    }
    for (const auto& [link, target] : row.links) ASSERT_EQ(symlink(target.c_str(), root.disk(link).c_str()), 0);
    // ReplaceFileAtomically takes a disk path, hence ResolvePath first; the links in the last
    // component must survive that step for this test to mean anything.
    ASSERT_TRUE(ReplaceFileAtomically(ResolvePath(root.program(row.saved)), "new")) << row.what;
    for (const auto& [link, target] : row.links) {
      EXPECT_TRUE(std::filesystem::is_symlink(root.disk(link))) << row.what << ": " << link;
      std::error_code notALink;
      // With an error code passed, a path that is no longer a link gives an empty string instead
      // of throwing, and the mismatch is reported under the row's name.
      EXPECT_EQ(std::filesystem::read_symlink(root.disk(link), notALink).string(), target) << row.what;
    }
    EXPECT_EQ(root.read(row.file), "new") << row.what;
    struct stat st;
    ASSERT_EQ(stat(root.disk(row.file).c_str(), &st), 0);
    if (row.file != "Kept/made.qro") {
      EXPECT_EQ(st.st_mode & 0777, 0640u) << row.what;
    }
    // All rows share one root, so the folders and links are cleared for the next. remove deletes a
    // link itself, not its target, and just returns false for a link that already went with
    // Designs.
    std::filesystem::remove_all(root.disk("Designs"));
    std::filesystem::remove_all(root.disk("Kept"));
    for (const auto& [link, target] : row.links) std::filesystem::remove(root.disk(link));
  }
  // Links that lead round in a loop are refused, and stay as they were.
  ASSERT_EQ(symlink("b.qro", root.disk("a.qro").c_str()), 0);
  ASSERT_EQ(symlink("a.qro", root.disk("b.qro").c_str()), 0);
  EXPECT_FALSE(ReplaceFileAtomically(root.disk("a.qro"), "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(root.disk("a.qro")));
  // Another user's link in a folder where everyone may make links (as /tmp) is not followed: only
  // root can give a link away.
  if (geteuid() == 0) {
    root.mkdir("Shared");
    // Set by chmod because the mode given to mkdir is cut by the umask; 01777 is writable by
    // everyone with the sticky bit, as on /tmp.
    chmod(root.disk("Shared").c_str(), 01777);
    root.write("Kept/victim.qro", "the user's own");
    ASSERT_EQ(symlink(root.disk("Kept/victim.qro").c_str(), root.disk("Shared/planted.qro").c_str()), 0);
    // lchown changes the owner of the link itself; chown would follow it and give away the target
    // instead.
    ASSERT_EQ(lchown(root.disk("Shared/planted.qro").c_str(), 54321, 54321), 0);
    EXPECT_FALSE(ReplaceFileAtomically(root.disk("Shared/planted.qro"), "new"));
    EXPECT_EQ(root.read("Kept/victim.qro"), "the user's own");
    EXPECT_TRUE(std::filesystem::is_symlink(root.disk("Shared/planted.qro")));
  }
  // A copy over a link replaces the file it leads to as well.
  root.write("source.qro", "copied");
  root.write("Kept/target.qro", "old");
  // The link has to exist before the copy, and the target it names already holds "old", so
  // CopyFile is called with failIfExists off.
  ASSERT_EQ(symlink("Kept/target.qro", root.disk("copy.qro").c_str()), 0);
  ASSERT_TRUE(CopyFile(root.program("source.qro").c_str(), root.program("copy.qro").c_str(), FALSE));
  EXPECT_TRUE(std::filesystem::is_symlink(root.disk("copy.qro")));
  EXPECT_EQ(root.read("Kept/target.qro"), "copied");
}

}  // namespace
