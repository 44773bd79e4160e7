// Where the preferences file of the running program is, and its integer keys. The file belongs
// to the user rather than to a design; every access opens it afresh. Until its folder is set, no
// reader touches the file (each gives its default) and no writer writes.
#pragma once

#include <cstdint>

// Where the preferences live: the program folder and the file name that each program of the
// suite uses; without a file name, the one the running program's profile names. A null or empty
// folder, or no name at all, unsets it.
void SetPreferencesLocation(const char* programFolder, const char* fileName = nullptr);
// The full path of the file, or null while no folder is set.
const char* PreferencesPath();
// The same path for writing: null as well while the running program keeps its preferences
// read-only (a companion program reads the user's settings and leaves them as they are).
const char* WritablePreferencesPath();

// One integer key of the file, for the sections other modules own; the default while no
// folder is set or the key is missing. Written as decimal text.
int ReadPreferenceInt(const char* section, const char* key, int defaultValue);
void WritePreferenceInt(const char* section, const char* key, long value);

// Crash rescue: -1 after a normal end, else the undo snapshot that was current.
int32_t ReadRescueState();
void SaveRescueState(int32_t snapshot);
