// The descriptors of the installed add-on tools (toolpods): one INI file "*.QEG" per tool, directly
// in the folder "PlugIns" of the program folder, section [Description]. Descriptors are read
// afresh on every call; nothing is cached.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One tool as its descriptor gives it. The readers allocate it; free it with FreeToolpodRecord.
struct ToolpodRecord {
  int32_t developerId = 0;
  int16_t type = 0;
  int32_t refId = 0;
  int32_t id = 0;
  int32_t fileVersion = 0;
  int32_t minFileVersion = 0;
  std::string descriptorPath;  // the .QEG file
  std::string imagePath;       // folder path, "\" and Image
  std::string programPath;     // folder path, "\" and PlugIn
  std::string folderPath;      // program folder, "\PlugIns\" and Directory; the tool's exchange files go here
};

// The newest exchange version this program writes; a tool whose oldest accepted version is newer
// is not supported.
inline constexpr int32_t kNewestToolpodExchangeVersion = 12000;
inline constexpr int32_t kDefaultToolpodFileVersion = 5000;

// The longest values kept of the descriptor's strings (longer ones are cut).
inline constexpr size_t kToolpodPathValueLimit = 125;     // Directory, Image, PlugIn
inline constexpr size_t kToolpodMenuLimit = 249;
inline constexpr size_t kToolpodDisplayNameLimit = 125;
inline constexpr size_t kToolpodDescriptionLimit = 509;

// The descriptor files of the program folder's "PlugIns" (names matched without regard to case,
// sorted without regard to case), as program paths; empty without a program folder or "PlugIns".
std::vector<std::string> ListToolpodDescriptorFiles();

// FileVersion (default 5000) and MinFileVersion (default the FileVersion read) of a descriptor.
struct ToolpodVersions {
  int32_t fileVersion;
  int32_t minFileVersion;
};
ToolpodVersions ReadToolpodVersions(const std::string& descriptorPath);
// False for a tool whose MinFileVersion is above the newest version written: lookups and the
// add-on list skip it.
bool IsSupportedToolpod(const ToolpodVersions& versions);

// A [Description] string of the descriptor, cut at `limit` characters; `fallback` when missing
// or empty.
std::string ReadToolpodText(const std::string& descriptorPath, const char* key, size_t limit,
                            const char* fallback = "");
// The tool's category: Menu, or "General" (localised) when missing.
std::string ReadToolpodMenu(const std::string& descriptorPath);
// The name shown under the icon, in messages and as the undo label of a merge.
std::string ReadToolpodDisplayName(const ToolpodRecord& record);

// The descriptor's record when its ID is `id` and the record is valid, else null (and nothing
// allocated). Valid: descriptor, folder, image and program paths all set, ID, Type and
// FileVersion above 0. A Directory, Image or PlugIn value that is an absolute path or holds a
// ".." component makes the descriptor invalid: a tool cannot point outside the program folder.
ToolpodRecord* ReadToolpodDescriptor(int32_t id, const std::string& descriptorPath, int32_t fileVersion,
                                     int32_t minFileVersion);
// The same with the ID taken from the file, whatever it is (the add-on list reads every file so).
ToolpodRecord* ReadToolpodDescriptorOfFile(const std::string& descriptorPath, int32_t fileVersion,
                                           int32_t minFileVersion);

// The first valid record of a supported descriptor with that id, in the listing's order, or null.
ToolpodRecord* FindToolpodDescriptor(int32_t id);
// The same as FindToolpodDescriptor; the caller frees the record.
ToolpodRecord* GetToolpodDescriptor(int32_t id);
// True when FindToolpodDescriptor finds a record (which is freed again).
bool IsToolpodInstalled(int32_t id);
// Frees the record; null is ignored.
void FreeToolpodRecord(ToolpodRecord* record);
