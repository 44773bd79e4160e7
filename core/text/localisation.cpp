/*
 * Switches the program's texts and resources to the language named in the program folder.
 * InitLocalisation drops what was loaded before, reads the language code, fills the key and value
 * buckets from the string file and then loads the matching resource module; only when all of that
 * succeeds does the language become active. Otherwise the caller's own instance stays in use and
 * LookupUiText hands every text back unchanged. All functions share one static state, which owns
 * the stored texts, so pointers into it end with the next InitLocalisation or
 * ShutdownLocalisation.
 */
#include "core/text/localisation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/base/files.h"

namespace {

// Keys of 0 to 128 bytes are filed by their length; longer keys share the last bucket.
constexpr int kLongKeyBucket = 129;
constexpr int kBucketCount = 130;
// Every stored text gets this many zero bytes behind it.
constexpr size_t kTextPadding = 10;

// Owns nothing by itself: copies share the same two arrays, and FreePairs deletes them once
// through the bucket. A pair that never reaches a bucket must be freed by hand.
struct StringPair {
  char* key = nullptr;
  char* value = nullptr;
};

struct LocalisationState {
  HINSTANCE instance = nullptr;
  int32_t language = kLanguageNone;
  int32_t entryCount = 0;
  // Either the caller's own instance or a loaded module. moduleLoaded tells them apart, so that
  // only a loaded one is released.
  HINSTANCE module = nullptr;
  bool moduleLoaded = false;
  ResourceModuleReleaser moduleRelease = nullptr;  // the releaser that matches the loader used
  std::string modulePath;
  std::vector<StringPair> buckets[kBucketCount];
  StringFileReport report;
  ResourceModuleLoader load = nullptr;
  ResourceModuleReleaser release = nullptr;
};

LocalisationState& State() {
  // Built on the first call, so it is ready even for code that runs during static initialisation.
  static LocalisationState state;
  return state;
}

const char kEmptyText[] = "";

// Opens an existing file for shared reading; INVALID_HANDLE_VALUE when it is not there.
HANDLE OpenForReading(const char* path) {
  return CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Up to size bytes; 0 at the end of the file or on an error.
DWORD ReadSome(HANDLE file, void* buffer, DWORD size) {
  DWORD done = 0;
  return ReadFile(file, buffer, size, &done, nullptr) ? done : 0;
}

// A length of 128 still has its own bucket; 129 and 5000 both go to bucket 129.
int BucketOf(size_t length) { return length > 128 ? kLongKeyBucket : static_cast<int>(length); }

void FreePairs() {
  LocalisationState& s = State();
  for (auto& bucket : s.buckets) {
    for (StringPair& pair : bucket) {
      delete[] pair.key;
      delete[] pair.value;
    }
    bucket.clear();
  }
  s.entryCount = 0;
}

// The default module loader: any file that opens is a module; its handle is a record of
// our own that only the default releaser frees.
struct DefaultModule {
  std::string path;
};

HINSTANCE DefaultLoad(const char* path) {
  HANDLE file = OpenForReading(path);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  CloseHandle(file);
  DefaultModule* module = new (std::nothrow) DefaultModule;
  if (!module) return nullptr;
  module->path = path;
  return reinterpret_cast<HINSTANCE>(module);
}

void DefaultRelease(HINSTANCE module) { delete reinterpret_cast<DefaultModule*>(module); }

// Uses the releaser stored when the module was loaded, not the one installed now, since the hooks
// may have changed in between. s.module keeps its old value, so each caller overwrites it straight
// afterwards.
void ReleaseModule() {
  LocalisationState& s = State();
  if (s.moduleLoaded && s.module && s.moduleRelease) {
    s.moduleRelease(s.module);
  }
  s.moduleLoaded = false;
  s.modulePath.clear();
}

// Reads the little-endian int32 at p.
int32_t ReadInt32(const unsigned char* p) {
  // Widening to unsigned first keeps a top byte of 128 or more from overflowing a signed int in
  // the shift by 24.
  uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  return static_cast<int32_t>(v);
}

// Takes one length-prefixed text at pos; false when the length is negative or runs past
// the end of the data.
bool TakeText(const std::vector<unsigned char>& data, size_t& pos, char** out) {
  // pos never passes the end of the data, so the subtraction can't wrap. Comparing with what is
  // left, here and below, also avoids a sum that could overflow.
  if (data.size() - pos < 4) return false;
  int32_t length = ReadInt32(&data[pos]);
  pos += 4;
  if (length < 0 || static_cast<size_t>(length) > data.size() - pos) return false;
  // The trailing parentheses zero the array, which ends the text even though the file stores no
  // terminator. An empty text becomes a valid "".
  char* text = new (std::nothrow) char[static_cast<size_t>(length) + kTextPadding]();
  if (!text) return false;
  std::memcpy(text, &data[pos], static_cast<size_t>(length));
  pos += static_cast<size_t>(length);
  *out = text;
  return true;
}

// Reads everything left in the file, at most kMaxStringFileBytes + 1 bytes.
bool ReadWholeFile(HANDLE file, std::vector<unsigned char>& data) {
  unsigned char chunk[4096];
  for (;;) {
    DWORD got = ReadSome(file, chunk, sizeof chunk);
    if (got == 0) return true;
    // One byte over the limit is still accepted here; ReadStringFile then sees the excess by the
    // size.
    if (data.size() + static_cast<size_t>(got) > kMaxStringFileBytes + 1) return false;
    data.insert(data.end(), chunk, chunk + got);
  }
}

}  // namespace

// Returns false only for an unusable handle. Damage is told through the report, and the entries
// read before it stay in use. Pairs are added to those already stored, so a fresh start needs
// FreePairs first. The caller closes the file.
bool ReadStringFile(HANDLE file) {
  LocalisationState& s = State();
  s.report = StringFileReport{};
  if (file == INVALID_HANDLE_VALUE || file == nullptr) return false;

  std::vector<unsigned char> data;
  if (!ReadWholeFile(file, data) || data.size() > kMaxStringFileBytes) {
    s.report.damaged = true;
    return true;
  }
  if (data.size() < 4) {
    s.report.damaged = true;
    return true;
  }
  int32_t count = ReadInt32(data.data());
  s.report.declaredCount = count;
  // Each entry takes at least its two lengths, so the rest of the file caps the count.
  size_t possible = (data.size() - 4) / 8;
  int32_t limit = count;
  // The declared count is not relied on. A file of 20 bytes has room for (20 - 4) / 8 = 2 entries,
  // so a count of 5 marks it damaged and the loop stops after 2.
  if (count < 0 || count > kMaxStringFileEntries || static_cast<size_t>(count) > possible) {
    s.report.damaged = true;
    limit = count < 0 ? 0 : static_cast<int32_t>(std::min<size_t>(possible, kMaxStringFileEntries));
  }

  size_t pos = 4;
  for (int32_t i = 0; i < limit; ++i) {
    StringPair pair;
    // Skips the 4-byte length so that the key's size follows from pos: an entry at 4 with a 5-byte
    // key has keyStart 8, pos ends at 13, and 13 - 8 = 5.
    size_t keyStart = pos + 4;
    if (!TakeText(data, pos, &pair.key)) {
      s.report.damaged = true;
      break;
    }
    size_t keyLength = pos - keyStart;
    if (!TakeText(data, pos, &pair.value)) {
      // The pair is in no bucket yet, so FreePairs would never see this key.
      delete[] pair.key;
      s.report.damaged = true;
      break;
    }
    // Filed by the stored length, while LookupUiText searches by strlen. A key of up to 128 bytes
    // with a zero byte inside is therefore never found.
    s.buckets[BucketOf(keyLength)].push_back(pair);
    ++s.report.entriesRead;
  }
  s.entryCount += s.report.entriesRead;
  return true;
}

const StringFileReport& LastStringFileReport() { return State().report; }

// The file holds the code as four little-endian bytes: 2, 0, 0, 0 reads as 2. A shorter file
// counts as no language, and further bytes are ignored.
int32_t ReadLanguageCode(const char* programFolder) {
  if (!programFolder) return kLanguageNone;
  std::string path = std::string(programFolder) + "\\local\\lang.id";
  HANDLE file = OpenForReading(path.c_str());
  if (file == INVALID_HANDLE_VALUE) return kLanguageNone;
  unsigned char bytes[4];
  DWORD got = ReadSome(file, bytes, sizeof bytes);
  CloseHandle(file);
  return got == 4 ? ReadInt32(bytes) : kLanguageNone;
}

bool BuildLanguageFileNames(int32_t code, const char* programFolder, const char* resourceBase,
                            const char* stringBase, LanguageFiles* out) {
  // Indexed by the language code itself, so the order must follow the codes. The range check has
  // to come before the lookup.
  static const char* const kSuffixes[] = {nullptr, "en", "de", "fr", "nl", "it", "es", "pl"};
  if (!out || !programFolder || !resourceBase || !stringBase) return false;
  if (code < kLanguageEnglish || code > kLanguagePolish) return false;
  const char* suffix = kSuffixes[code];
  // snprintf returns the length the full name needs, even when it had to cut it, which is what the
  // size checks at the end compare. With folder P, bases R and S and suffix "de" the names are
  // P\local\R_de.dll, P\local\S_de.lsf and P\local\S_de.dll.
  int a = std::snprintf(out->resourceModule, sizeof out->resourceModule, "%s\\local\\%s_%s.dll",
                        programFolder, resourceBase, suffix);
  int b = std::snprintf(out->stringFile, sizeof out->stringFile, "%s\\local\\%s_%s.lsf", programFolder,
                        stringBase, suffix);
  int c = std::snprintf(out->stringFileFallback, sizeof out->stringFileFallback, "%s\\local\\%s_%s.dll",
                        programFolder, stringBase, suffix);
  // A folder too long for the names means no translation rather than a wrong file.
  return a > 0 && b > 0 && c > 0 && size_t(a) < sizeof out->resourceModule &&
         size_t(b) < sizeof out->stringFile && size_t(c) < sizeof out->stringFileFallback;
}

// A null argument returns null and leaves the current language untouched. After that check the old
// module and texts are gone, so every early return leaves the untranslated state set up here.
HINSTANCE InitLocalisation(HINSTANCE instance, const char* programFolder, const char* resourceBase,
                           const char* stringBase) {
  if (!instance || !programFolder || !resourceBase || !stringBase) return nullptr;
  LocalisationState& s = State();
  ReleaseModule();
  FreePairs();
  s.instance = instance;
  s.module = instance;
  s.language = kLanguageNone;

  int32_t code = ReadLanguageCode(programFolder);
  LanguageFiles files;
  if (!BuildLanguageFileNames(code, programFolder, resourceBase, stringBase, &files)) return instance;

  HANDLE file = OpenForReading(files.stringFile);
  if (file == INVALID_HANDLE_VALUE) file = OpenForReading(files.stringFileFallback);
  bool read = file != INVALID_HANDLE_VALUE && ReadStringFile(file);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);

  ResourceModuleLoader load = s.load ? s.load : DefaultLoad;
  // The module is tried only after the string file could be read, and a damaged file counts as
  // read. If the module fails, the texts are dropped again, so translated texts never go with
  // untranslated resources.
  HINSTANCE module = read ? load(files.resourceModule) : nullptr;
  if (!module) {
    FreePairs();
    return instance;
  }
  s.module = module;
  s.moduleLoaded = true;
  // A custom loader without a releaser gets one that does nothing, because DefaultRelease would
  // delete a handle it didn't create.
  s.moduleRelease = s.load ? (s.release ? s.release : +[](HINSTANCE) {}) : DefaultRelease;
  s.modulePath = files.resourceModule;
  s.language = code;
  return module;
}

// Null gives an empty text; an unknown key or an empty translation gives back the caller's own
// pointer. Of duplicate keys the first one read wins.
const char* LookupUiText(const char* text) {
  if (!text) return kEmptyText;
  const LocalisationState& s = State();
  if (s.entryCount < 1 || s.language == kLanguageNone) return text;
  size_t length = std::strlen(text);
  for (const StringPair& pair : s.buckets[BucketOf(length)]) {
    if (std::strcmp(pair.key, text) == 0) return pair.value[0] ? pair.value : text;
  }
  return text;
}

// The installed loader hooks stay, so a later InitLocalisation uses them again.
void ShutdownLocalisation() {
  LocalisationState& s = State();
  FreePairs();
  ReleaseModule();
  s.module = nullptr;
  s.language = kLanguageNone;
}

int32_t CurrentLanguageCode() { return State().language; }

const char* LocalisedResourceModulePath() {
  const LocalisationState& s = State();
  return s.moduleLoaded ? s.modulePath.c_str() : nullptr;
}

// Takes effect at the next InitLocalisation; a module already loaded keeps its own releaser. A
// null loader brings back the default one.
void SetResourceModuleLoader(ResourceModuleLoader load, ResourceModuleReleaser release) {
  State().load = load;
  State().release = release;
}
