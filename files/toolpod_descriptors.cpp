/*
 * Turns descriptor files into ToolpodRecord objects. ListToolpodDescriptorFiles finds the files;
 * for each one FindToolpodDescriptor reads the versions, drops unsupported tools, compares the ID
 * and lets ReadRecord build and check the record. Strings go through ReadToolpodText and path
 * values also through PathValue, which turns an unacceptable one into an empty string that IsValid
 * then rejects. Records are created with new and belong to the caller.
 */
#include "files/toolpod_descriptors.h"
#include "core/program/profile/stream.h"

#include <vector>

#include "core/text/localisation.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"

namespace {

constexpr const char* kSection = "Description";

int32_t ReadInt(const std::string& path, const char* key, int32_t fallback) {
  return static_cast<int32_t>(GetPrivateProfileInt(kSection, key, fallback, path.c_str()));
}

// A relative path that stays inside its folder: no root, no drive, no ".." component. Any other
// byte, a non-ASCII one included, is a name's own.
bool StaysInside(const std::string& value) {
  if (value.empty()) return false;
  if (value[0] == '\\' || value[0] == '/') return false;
  // A colon in second place marks a drive, as in C:tools, which has no leading separator.
  if (value.size() >= 2 && value[1] == ':') return false;
  size_t start = 0;
  // Whole components are compared: a/../b is refused at its second component, while a..b is a
  // single component and passes.
  while (start <= value.size()) {
    size_t end = value.find_first_of("\\/", start);
    if (end == std::string::npos) end = value.size();
    if (value.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

// The path value of the key, or empty when missing, empty or leaving the tool's folder.
std::string PathValue(const std::string& path, const char* key) {
  // The value is cut to the limit first, so the text checked is the text used.
  const std::string value = ReadToolpodText(path, key, kToolpodPathValueLimit);
  return StaysInside(value) ? value : std::string();
}

bool IsValid(const ToolpodRecord& r) {
  // A path left empty by ReadRecord fails here; developerId, refId and minFileVersion are not
  // tested.
  return !r.descriptorPath.empty() && !r.folderPath.empty() && !r.imagePath.empty() && !r.programPath.empty() &&
         r.id > 0 && r.type > 0 && r.fileVersion > 0;
}

ToolpodRecord* ReadRecord(int32_t id, const std::string& descriptorPath, int32_t fileVersion, int32_t minFileVersion) {
  auto* record = new ToolpodRecord;
  record->descriptorPath = descriptorPath;
  const std::string directory = PathValue(descriptorPath, "Directory");
  // Without a folder the image and program paths stay empty too, which makes the record invalid.
  if (!directory.empty()) {
    record->folderPath = casarix::GetProgramFolder() + "\\PlugIns\\" + directory;
    const std::string image = PathValue(descriptorPath, "Image");
    if (!image.empty()) record->imagePath = record->folderPath + "\\" + image;
    const std::string program = PathValue(descriptorPath, "PlugIn");
    if (!program.empty()) record->programPath = record->folderPath + "\\" + program;
  }
  record->developerId = ReadInt(descriptorPath, "DeveloperID", 0);
  record->type = static_cast<int16_t>(ReadInt(descriptorPath, "Type", 0));
  record->refId = ReadInt(descriptorPath, "RefID", 0);
  record->id = id;
  record->fileVersion = fileVersion;
  record->minFileVersion = minFileVersion;
  if (IsValid(*record)) return record;
  delete record;
  return nullptr;
}

}  // namespace

std::vector<std::string> ListToolpodDescriptorFiles() {
  std::vector<std::string> files;
  const std::string folder = casarix::GetProgramFolder();
  if (folder.empty()) return files;
  const std::string plugIns = folder + "\\PlugIns\\";
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile((plugIns + "*.QEG").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    // The search returns bare names, so the folder is put back in front; a directory whose name
    // matches the pattern is left out.
    if (found.cFileName[0] && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      files.push_back(plugIns + found.cFileName);
  } while (FindNextFile(search, &found));
  FindClose(search);
  return files;
}

ToolpodVersions ReadToolpodVersions(const std::string& descriptorPath) {
  ToolpodVersions v;
  v.fileVersion = ReadInt(descriptorPath, "FileVersion", kDefaultToolpodFileVersion);
  // FileVersion must be read first because it is the fallback: a file with FileVersion 13000 alone
  // gets 13000 for both and is unsupported.
  v.minFileVersion = ReadInt(descriptorPath, "MinFileVersion", v.fileVersion);
  return v;
}

bool IsSupportedToolpod(const ToolpodVersions& versions) {
  // Only the oldest accepted version counts: FileVersion 13000 with MinFileVersion 9000 passes.
  return versions.minFileVersion <= kNewestToolpodExchangeVersion;
}

std::string ReadToolpodText(const std::string& descriptorPath, const char* key, size_t limit, const char* fallback) {
  // The extra byte holds the terminator: a limit of 125 gives a buffer of 126, and the call cuts
  // longer values to fit.
  std::vector<char> buffer(limit + 1, '\0');
  GetPrivateProfileString(kSection, key, "", buffer.data(), static_cast<DWORD>(buffer.size()),
                          descriptorPath.c_str());
  std::string value(buffer.data());
  // The call above gets an empty default, so a missing key and an empty value both end in the
  // fallback here.
  return value.empty() ? std::string(fallback) : value;
}

std::string ReadToolpodMenu(const std::string& descriptorPath) {
  return ReadToolpodText(descriptorPath, "Menu", kToolpodMenuLimit, LookupUiText("General"));
}

std::string ReadToolpodDisplayName(const ToolpodRecord& record) {
  return ReadToolpodText(record.descriptorPath, "DisplayName", kToolpodDisplayNameLimit);
}

ToolpodRecord* ReadToolpodDescriptor(int32_t id, const std::string& descriptorPath, int32_t fileVersion,
                                     int32_t minFileVersion) {
  // A missing ID reads as 0, so asking for id 0 can pass this test, but IsValid then rejects the
  // record.
  if (ReadInt(descriptorPath, "ID", 0) != id) return nullptr;
  return ReadRecord(id, descriptorPath, fileVersion, minFileVersion);
}

ToolpodRecord* ReadToolpodDescriptorOfFile(const std::string& descriptorPath, int32_t fileVersion,
                                           int32_t minFileVersion) {
  return ReadRecord(ReadInt(descriptorPath, "ID", 0), descriptorPath, fileVersion, minFileVersion);
}

ToolpodRecord* FindToolpodDescriptor(int32_t id) {
  if (!CurrentStreamProfile().addOnTools) return nullptr;
  for (const std::string& file : ListToolpodDescriptorFiles()) {
    const ToolpodVersions versions = ReadToolpodVersions(file);
    if (!IsSupportedToolpod(versions)) continue;
    // An invalid record with the right ID does not end the search; a later file may still supply a
    // valid one.
    if (ToolpodRecord* record = ReadToolpodDescriptor(id, file, versions.fileVersion, versions.minFileVersion))
      return record;
  }
  return nullptr;
}

ToolpodRecord* GetToolpodDescriptor(int32_t id) { return FindToolpodDescriptor(id); }

// A tool with an unsupported version or an invalid descriptor counts as not installed.
bool IsToolpodInstalled(int32_t id) {
  ToolpodRecord* record = FindToolpodDescriptor(id);
  FreeToolpodRecord(record);
  return record != nullptr;
}

void FreeToolpodRecord(ToolpodRecord* record) { delete record; }
