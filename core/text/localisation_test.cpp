/*
 * Runs the localisation functions against program folders written to disk and judges them by what
 * a caller sees: the returned module, the language in force, the module path, the load report and
 * the looked-up texts. The language state belongs to the process, so each test and each pass of a
 * table loop ends with ShutdownLocalisation before another installation is loaded. Damage inside a
 * string file costs only the entries from the damage on, while a missing language code, module or
 * string file costs the whole translation.
 */
#include "core/text/localisation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/files.h"
#include "core/testing/localisation_testing.h"

namespace {

// The tests only compare this handle with the returned one. It must not be null, because a null
// instance makes InitLocalisation return null.
HINSTANCE const kInstance = reinterpret_cast<HINSTANCE>(0x400000);
const std::string kGermanFile = "local/CasarixStr_de.lsf";
const std::string kGermanModule = "local/CasarixRes_de.dll";

class LocalisationTest : public ::testing::Test {
 protected:
  // Runs even when an ASSERT leaves a test early, so no language leaks into the next test. It
  // comes before the member folder is destroyed, and often after a shutdown in the test itself, so
  // a second shutdown has to be harmless.
  void TearDown() override { ShutdownLocalisation(); }

  HINSTANCE Init() { return InitLocalisation(kInstance, folder.path().c_str(), "CasarixRes", "CasarixStr"); }

  TempProgramFolder folder;
};

// Each installation names the files present in the program folder and what the program
// then shows for "Open".
struct Installation {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  // 0 also selects the checks for the built-in resources in the loop below.
  int32_t language;  // the language in force afterwards
  const char* open;  // LookupUiText("Open")
};

TEST_F(LocalisationTest, InstallationDecidesTheLanguage) {
  const std::string german = StringFileBytes({{"Open", "Öffnen"}});
  // A translation counts only when the code, the module and the string file are all present. The
  // three bytes 02 00 00 would read as German if padded with a zero, yet must give 0; their
  // explicit length keeps the zeros in the string. The case for code 8 supplies a string file with
  // an empty language suffix, so a name built without checking the code would find it.
  const std::vector<Installation> cases = {
      {"no folder local", {}, 0, "Open"},
      {"no lang.id", {{kGermanFile, german}, {kGermanModule, "x"}}, 0, "Open"},
      {"German complete", {{"local/lang.id", Int32Bytes(2)}, {kGermanFile, german}, {kGermanModule, "x"}}, 2,
       "Öffnen"},
      {"names in another case",
       {{"LOCAL/Lang.ID", Int32Bytes(2)}, {"LOCAL/casarixstr_DE.LSF", german}, {"LOCAL/CASARIXRES_de.dll", "x"}},
       2,
       "Öffnen"},
      {"lang.id with trailing bytes",
       {{"local/lang.id", Int32Bytes(2) + "junk"}, {kGermanFile, german}, {kGermanModule, "x"}},
       2,
       "Öffnen"},
      {"lang.id shorter than four bytes",
       {{"local/lang.id", std::string("\x02\0\0", 3)}, {kGermanFile, german}, {kGermanModule, "x"}},
       0,
       "Open"},
      {"no resource module", {{"local/lang.id", Int32Bytes(2)}, {kGermanFile, german}}, 0, "Open"},
      {"no string file", {{"local/lang.id", Int32Bytes(2)}, {kGermanModule, "x"}}, 0, "Open"},
      {"unknown code 8",
       {{"local/lang.id", Int32Bytes(8)}, {"local/CasarixStr_.lsf", german}, {kGermanModule, "x"}},
       0,
       "Open"},
      {"Spanish string file with .lsf",
       {{"local/lang.id", Int32Bytes(6)},
        {"local/CasarixStr_es.lsf", StringFileBytes({{"Open", "Abrir"}})},
        {"local/CasarixRes_es.dll", "x"}},
       6,
       "Abrir"},
      {"Polish string file under the older .dll name",
       {{"local/lang.id", Int32Bytes(7)},
        {"local/CasarixStr_pl.dll", StringFileBytes({{"Open", "Otwórz"}})},
        {"local/CasarixRes_pl.dll", "x"}},
       7,
       "Otwórz"},
  };
  for (const Installation& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder of its own for each case, hiding the fixture's, so that files of an earlier case
    // cannot complete a later one.
    TempProgramFolder installation;
    for (const auto& [name, bytes] : c.files) installation.Write(name, bytes);
    HINSTANCE module = InitLocalisation(kInstance, installation.path().c_str(), "CasarixRes", "CasarixStr");
    EXPECT_EQ(CurrentLanguageCode(), c.language);
    EXPECT_STREQ(LookupUiText("Open"), c.open);
    if (c.language == 0) {
      EXPECT_EQ(module, kInstance);
      EXPECT_EQ(LocalisedResourceModulePath(), nullptr);
    } else {
      EXPECT_NE(module, kInstance);
      ASSERT_NE(LocalisedResourceModulePath(), nullptr);
    }
    ShutdownLocalisation();
  }
}

TEST_F(LocalisationTest, NullArgumentChangesNothing) {
  // Null tells a wrong call apart from a program that stays English, which gets its own instance
  // back.
  EXPECT_EQ(InitLocalisation(kInstance, nullptr, "CasarixRes", "CasarixStr"), nullptr);
  EXPECT_EQ(InitLocalisation(nullptr, folder.path().c_str(), "CasarixRes", "CasarixStr"), nullptr);
  EXPECT_STREQ(LookupUiText(nullptr), "");
  EXPECT_FALSE(ReadStringFile(INVALID_HANDLE_VALUE));
}

TEST_F(LocalisationTest, LookupRules) {
  // The keys differ only in length, and the shorter one is a prefix of the longer and stands first
  // in the file, so a lookup that compared only a prefix would return the wrong text.
  const std::string longKey(200, 'k');
  const std::string otherLongKey(150, 'k');
  folder.Write("local/lang.id", Int32Bytes(2));
  folder.Write(kGermanModule, "x");
  folder.Write(kGermanFile, StringFileBytes({
                                {"Open", "Öffnen"},
                                {"Save", ""},
                                {"Save", "Speichern"},
                                {"", "leer"},
                                {otherLongKey, "lang 150"},
                                {longKey, "lang 200"},
                                {std::string("Close\0", 6), "Schließen"},
                                {"Print", "Drucken"},
                                {"Print", "Zweiter"},
                            }));
  ASSERT_NE(Init(), kInstance);
  // Duplicates, the empty key and the empty translation all count as entries read, although some
  // of them can never be shown.
  EXPECT_EQ(LastStringFileReport().entriesRead, 9);
  EXPECT_FALSE(LastStringFileReport().damaged);

  struct Case {
    std::string text;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"Open", "Öffnen"},
      {"open", "open"},             // case matters
      {"Save", "Save"},             // the first entry decides, and it is empty
      {"Print", "Drucken"},         // the first entry decides
      {"", "leer"},                 // the empty text has a bucket of its own
      {longKey, "lang 200"},        // long keys share one bucket
      {otherLongKey, "lang 150"},
      {"Close", "Close"},           // stored with its terminator: never found
      {"Unknown", "Unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(std::string(LookupUiText(c.text.c_str())), c.shown);
  }
  const char* english = "Unknown";
  // Compares the addresses, not the characters: the caller gets its own pointer back, without a
  // copy.
  EXPECT_EQ(LookupUiText(english), english);  // untranslated texts come back as they are

  ShutdownLocalisation();
  EXPECT_STREQ(LookupUiText("Open"), "Open");
  EXPECT_EQ(LocalisedResourceModulePath(), nullptr);
}

// A damaged string file keeps the entries before the damage and leaves the rest English.
TEST_F(LocalisationTest, DamagedStringFile) {
  const std::string good = StringFileBytes({{"Open", "Öffnen"}, {"Save", "Speichern"}});
  const std::string opened = "Öffnen";
  // One entry as stored: key length, key, value length, value, without terminators. The length
  // comes from size() because it counts bytes, and the umlaut takes more than one in UTF-8.
  const std::string firstEntry = Int32Bytes(4) + "Open" + Int32Bytes(int32_t(opened.size())) + opened;
  struct Damage {
    const char* name;
    std::string bytes;
    int32_t entriesRead;
  };
  // The expected number is that of the entries complete before the damage. A negative count stops
  // at once, but a huge one still yields both entries before the file ends. A key length of
  // 0x7ffffff0 lies just below the int32 limit, so adding it to the position in the file would
  // overflow 32 bits. Cutting 15 bytes removes the 9 of "Speichern", its 4-byte length and half of
  // "Save".
  const std::vector<Damage> cases = {
      {"empty file", "", 0},
      {"count cut short", std::string("\x02\0", 2), 0},
      {"negative count", Int32Bytes(-5) + good.substr(4), 0},
      {"huge count", Int32Bytes(0x7fffffff) + good.substr(4), 2},
      {"negative key length", Int32Bytes(2) + firstEntry + Int32Bytes(-4) + "Save", 1},
      {"huge key length", Int32Bytes(2) + firstEntry + Int32Bytes(0x7ffffff0) + "Save", 1},
      {"huge value length", Int32Bytes(2) + firstEntry + Int32Bytes(4) + "Save" + Int32Bytes(1 << 30) + "x", 1},
      {"truncated inside a key", good.substr(0, good.size() - 15), 1},
      {"truncated before a value length", good.substr(0, 4 + firstEntry.size() + 6), 1},
  };
  folder.Write("local/lang.id", Int32Bytes(2));
  folder.Write(kGermanModule, "x");
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write(kGermanFile, c.bytes);
    Init();
    EXPECT_TRUE(LastStringFileReport().damaged);
    EXPECT_EQ(LastStringFileReport().entriesRead, c.entriesRead);
    EXPECT_STREQ(LookupUiText("Open"), c.entriesRead >= 1 ? "Öffnen" : "Open");
    EXPECT_STREQ(LookupUiText("Save"), c.entriesRead >= 2 ? "Speichern" : "Save");
    ShutdownLocalisation();
  }
}

HINSTANCE RecordingLoad(const char* path) {
  // Static, so that its address is a unique handle that is not null and outlives the call.
  static int token;
  return std::string(path).ends_with("Res_fr.dll") ? reinterpret_cast<HINSTANCE>(&token) : nullptr;
}

int releases = 0;
void RecordingRelease(HINSTANCE) { ++releases; }

TEST_F(LocalisationTest, InstalledLoaderDecidesOnTheModule) {
  SetResourceModuleLoader(RecordingLoad, RecordingRelease);
  // No resource module file is written here: the installed loader alone decides whether the module
  // exists.
  folder.Write("local/lang.id", Int32Bytes(3));
  folder.Write("local/CasarixStr_fr.lsf", StringFileBytes({{"Open", "Ouvrir"}}));
  HINSTANCE module = Init();
  EXPECT_NE(module, kInstance);
  EXPECT_STREQ(LookupUiText("Open"), "Ouvrir");
  EXPECT_EQ(std::string(LocalisedResourceModulePath()), folder.path() + "\\local\\CasarixRes_fr.dll");
  // Shutting down before the default is restored returns the handle to the releaser that belongs
  // to its loader.
  ShutdownLocalisation();
  EXPECT_EQ(releases, 1);
  SetResourceModuleLoader(nullptr, nullptr);
}

}  // namespace
