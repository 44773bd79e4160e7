// INI files.
//
// Every call reads the file afresh (other programs of the suite write the same files between
// calls). Sections and keys are matched without regard to case and the first match wins. Values
// are trimmed and lose one pair of surrounding quotes. Writes keep every other line as it was,
// put new keys at the end of their section and new sections at the end of the file, create the
// file on the first write, end lines with CRLF, and replace the file in one step (a temporary
// file renamed over it), so a reader never sees half a file. Texts are CP1252 bytes; the file's
// path goes through the path resolver, and a bare name is taken from the current directory.
#pragma once

#include "platform/wintypes.h"

#include <string>

// Strings are cut to size - 1 characters; the length copied is returned. A NULL key lists the
// section's keys and a NULL section the sections, as NUL-separated names ending in an extra NUL
// (cut to fit, returning size - 2, when too long). A missing key gives `def` (NULL = "").
DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size, LPCSTR file);
// Leading blanks, an optional '-', then decimal or "0x" hex digits up to the first other character
// ("55zz" gives 55). A present value that is no number gives 0; a missing key gives `def`.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT def, LPCSTR file);
// The section's "key=value" lines (and its other non-blank, non-comment lines) as a NUL-separated list.
DWORD GetPrivateProfileSection(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR file);
DWORD GetPrivateProfileSectionNames(LPSTR buffer, DWORD size, LPCSTR file);
// A NULL value deletes the key, a NULL key the whole section. Names and values holding line
// breaks (and keys holding '=', sections holding ']') are refused with ERROR_INVALID_PARAMETER.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
// The same for a short value that changes often and must be on the disk when the call returns (a
// counter that a start after a crash reads): when the key's line already has the new line's
// length, and the bytes that differ lie in one sector of the disk, only they are written over the
// old ones in the file itself and flushed, a fraction of the cost of replacing the file; else the
// file is replaced as above. Either way the file after a crash holds the old line or the new one,
// and every other byte of it stays as it was.
BOOL WritePrivateProfileStringInPlace(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
// Replaces the section's lines by the NUL-separated "key=value" list (NULL deletes the section).
BOOL WritePrivateProfileSection(LPCSTR section, LPCSTR lines, LPCSTR file);

// The layer's own settings file (section "windows" and others). Keys it does not hold fall back to
// the layer's defaults ([windows] DoubleClickSpeed=550), then to the caller's default.
UINT GetProfileInt(LPCSTR section, LPCSTR key, INT def);
DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

namespace casarix {

// Where the settings file is (a program path). By default $CASARIX_PROFILE, else
// $XDG_CONFIG_HOME/casarix/win.ini, else ~/.config/casarix/win.ini. Empty restores the default.
void SetProfilePath(const std::string& programPath);
std::string GetProfilePath();

// The INI integer rule on its own.
INT ParseProfileInt(const std::string& value);

}  // namespace casarix
