#include "core/program/preferences_store.h"

#include <cstdio>
#include <string>

#include "core/program/profile/model.h"
#include "core/program/program_identity.h"
#include "platform/base/ini.h"

namespace {

std::string& PathStore() {
  static std::string path;
  return path;
}

int ReadInt(const char* section, const char* key, int defaultValue) {
  const char* path = PreferencesPath();
  return path ? static_cast<int>(GetPrivateProfileInt(section, key, defaultValue, path)) : defaultValue;
}

void WriteInt(const char* section, const char* key, long value, bool inPlace = false) {
  const char* path = WritablePreferencesPath();
  if (!path) return;
  char text[32];
  std::snprintf(text, sizeof text, "%ld", value);
  if (inPlace) WritePrivateProfileStringInPlace(section, key, text, path);
  else WritePrivateProfileString(section, key, text, path);
}

}  // namespace

void SetPreferencesLocation(const char* programFolder, const char* fileName) {
  std::string& path = PathStore();
  path.clear();
  const char* chosen = fileName ? fileName : ProgramPreferencesFile();
  if (!programFolder || !*programFolder || !chosen || !*chosen) return;
  path = programFolder;
  std::string name = chosen;
  // One separator between folder and name, whether the folder ends in one or not.
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  if (name[0] != '\\' && name[0] != '/') name.insert(0, "\\");
  path += name;
}

int ReadPreferenceInt(const char* section, const char* key, int defaultValue) {
  return ReadInt(section, key, defaultValue);
}

void WritePreferenceInt(const char* section, const char* key, long value) { WriteInt(section, key, value); }

const char* PreferencesPath() {
  const std::string& path = PathStore();
  return path.empty() ? nullptr : path.c_str();
}

const char* WritablePreferencesPath() { return CurrentModelProfile().writesPreferences ? PreferencesPath() : nullptr; }

// A program without crash rescue neither reads nor writes the marker.
int32_t ReadRescueState() { return CurrentModelProfile().crashRescue ? ReadInt("State", "Rescue", -1) : -1; }
// The marker changes at every undo step: its digits are written over the old ones where the
// width stays (as it does from one step to the next but for a few), rather than the whole file
// replaced, and are on the disk when the call returns, after the snapshot they name.
void SaveRescueState(int32_t snapshot) {
  if (CurrentModelProfile().crashRescue) WriteInt("State", "Rescue", snapshot, true);
}
