#include "platform/base/shell_exec.h"

#include "platform/base/errors.h"
#include "platform/base/process.h"
#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

using namespace casarix;

namespace {

intptr_t result(HINSTANCE h) { return reinterpret_cast<intptr_t>(h); }

TEST(ShellExecute, LinksAndFilesGoToXdgOpenAsOneArgument) {
  TempFolder tf;
  tf.write("Docs/Read Me.TXT", "x");
  struct Case {
    const char* verb;
    std::string file;
    intptr_t code;       // 0: success (above 32)
    std::string target;  // what xdg-open gets
  } cases[] = {
      {"open", "http://example.com/a b?x=1&y=\"2\"", 0, "http://example.com/a b?x=1&y=\"2\""},
      {"open", "www.example.com", 0, "http://www.example.com"},
      {nullptr, "MAILTO:ann@example.com", 0, "MAILTO:ann@example.com"},
      {"Open", tf.program("DOCS\\read me.txt"), 0, tf.disk("Docs/Read Me.TXT")},
      {"open", tf.program("Docs\\missing.txt"), SE_ERR_FNF, ""},
      {"open", tf.program("Nowhere\\missing.txt"), SE_ERR_PNF, ""},
      {"open", "-h", SE_ERR_FNF, ""},  // a relative path, never an option
      {"open", "javascript:alert(1)", SE_ERR_NOASSOC, ""},
      {"open", "http://example.com/\nsecond line", SE_ERR_NOASSOC, ""},
      {"print", "http://example.com", SE_ERR_NOASSOC, ""},
      {"open", "", SE_ERR_FNF, ""},
  };
  for (const Case& c : cases) {
    SpawnRecorder recorder;
    intptr_t got = result(ShellExecute(nullptr, c.verb, c.file.c_str(), "ignored", nullptr, 1));
    auto requests = recorder.requests();
    if (c.code == 0) {
      EXPECT_GT(got, 32) << c.file;
      ASSERT_EQ(requests.size(), 1u) << c.file;
      EXPECT_EQ(requests[0].program, "xdg-open");
      EXPECT_TRUE(requests[0].searchPath);
      EXPECT_EQ(requests[0].args, std::vector<std::string>{c.target}) << c.file;
    } else {
      EXPECT_EQ(got, c.code) << c.file;
      EXPECT_TRUE(requests.empty()) << c.file;
    }
  }
  SpawnRecorder recorder;
  EXPECT_GT(result(ShellExecute(nullptr, "open", "https://example.com", nullptr, tf.program("docs").c_str(), 1)), 32);
  EXPECT_EQ(recorder.requests().at(0).folder, tf.disk("Docs"));
  EXPECT_EQ(result(ShellExecute(nullptr, "open", "https://example.com", nullptr, tf.program("none").c_str(), 1)), SE_ERR_PNF);
}

TEST(Registry, KeysAreNeverFoundAndNeverWritten) {
  HKEY key = reinterpret_cast<HKEY>(intptr_t(77));
  DWORD disposition = 99;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "Tarvo.DomoviaFile", 0, KEY_READ, &key), LSTATUS(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, ".qro", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                           &disposition),
            LSTATUS(ERROR_ACCESS_DENIED));
  EXPECT_EQ(key, reinterpret_cast<HKEY>(intptr_t(77)));
  EXPECT_EQ(disposition, 99u);
  const BYTE value[] = "x";
  EXPECT_EQ(RegSetValueEx(HKEY_CLASSES_ROOT, nullptr, 0, REG_SZ, value, 2), LSTATUS(ERROR_ACCESS_DENIED));
  DWORD size = sizeof value;
  BYTE out[4] = {1, 2, 3, 4};
  EXPECT_EQ(RegQueryValueEx(HKEY_CLASSES_ROOT, nullptr, nullptr, nullptr, out, &size), LSTATUS(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(RegCloseKey(HKEY_CLASSES_ROOT), LSTATUS(ERROR_SUCCESS));
  EXPECT_EQ(RegCloseKey(key), LSTATUS(ERROR_INVALID_HANDLE));
}

}  // namespace
