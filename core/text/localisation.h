// Translation of user-visible texts.
//
// Every English text that a user can see goes through LookupUiText, which returns its
// translation or the text itself. A translation is installed in the folder "local" of the
// program folder: "lang.id" holds the language code, a string file maps the English texts
// of the code to their translations, and a resource module holds the translated dialogs,
// menus and string tables. Without any of them the program stays English, silently.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wintypes.h"

// Language codes of "lang.id"; any other value means no translation.
enum LanguageCode : int32_t {
  kLanguageNone = 0,
  kLanguageEnglish = 1,
  kLanguageGerman = 2,
  kLanguageFrench = 3,
  kLanguageDutch = 4,
  kLanguageItalian = 5,
  kLanguageSpanish = 6,
  kLanguagePolish = 7,
};

// Entries of a string file whose count or lengths are beyond this are taken as damage.
constexpr int32_t kMaxStringFileEntries = 1000000;
// A string file larger than this is not read at all.
constexpr size_t kMaxStringFileBytes = 64u * 1024u * 1024u;

// Reads the language code, loads the string file and the translated resource module, and
// returns the module to load every resource from: the instance itself when the program
// stays English. A null argument returns null and changes nothing.
HINSTANCE InitLocalisation(HINSTANCE instance, const char* programFolder, const char* resourceBase,
                           const char* stringBase);

// The code in "<programFolder>\local\lang.id" (its first four bytes, little-endian), or 0
// when the folder, the file or its four bytes are missing.
int32_t ReadLanguageCode(const char* programFolder);

// Fills the lookup table from an open string file. Fails on an invalid handle or when
// memory runs out. A damaged file (a negative or oversized count or length, a file that
// ends early) keeps the entries read completely before the damage; the texts after it stay
// English. LastStringFileReport tells what was found.
bool ReadStringFile(HANDLE file);

struct StringFileReport {
  int32_t declaredCount = 0;  // the count at the head of the file
  int32_t entriesRead = 0;    // entries taken into the table
  bool damaged = false;       // the file ended early or held an impossible count or length
};
const StringFileReport& LastStringFileReport();

// The translation of text, or text itself; a null text gives "". The result stays valid
// until ShutdownLocalisation and must not be changed or freed.
const char* LookupUiText(const char* text);

// Frees the table and releases the translated resource module; afterwards every lookup
// returns its text again.
void ShutdownLocalisation();

// The language in force: 0 unless a translation was installed completely.
int32_t CurrentLanguageCode();

// The file of the translated resource module in force, or null while the built-in
// resources are used. The user-interface layer loads its resource bundle from here.
const char* LocalisedResourceModulePath();

// How a resource module file becomes a module handle. The default accepts any existing
// file and hands out a handle of its own; the user-interface layer installs its bundle
// loader here. Passing null restores the default.
typedef HINSTANCE (*ResourceModuleLoader)(const char* path);
typedef void (*ResourceModuleReleaser)(HINSTANCE module);
void SetResourceModuleLoader(ResourceModuleLoader load, ResourceModuleReleaser release);

// The file names of a language: the resource module and the string file (with ".lsf"),
// and the older ".dll" name of the string file that some installations still carry.
// False for a code without a translation.
struct LanguageFiles {
  char resourceModule[MAX_PATH * 2];
  char stringFile[MAX_PATH * 2];
  char stringFileFallback[MAX_PATH * 2];
};
bool BuildLanguageFileNames(int32_t code, const char* programFolder, const char* resourceBase,
                            const char* stringBase, LanguageFiles* out);
