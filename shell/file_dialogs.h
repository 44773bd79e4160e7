// The Open and Save dialogs of the design family. Every file dialog of the program shares one
// record: a prepare routine fills it for one kind of file (its filter and default extension),
// the caller puts a starting name or a pattern ("*.QRO;*.QSH;*.QDV") into its file-name buffer,
// and a show routine sets the owner, the buffers and the title and runs the dialog. Filters
// carry a single entry with no pattern of their own: the pattern in the file-name buffer decides
// which files are listed. Every text passes through the localisation lookup when the routine
// runs.
#pragma once

#include "platform/ui/commdlg.h"
#include "platform/wintypes.h"

inline constexpr DWORD kFileDialogRecordSize = 76;
inline constexpr DWORD kFileDialogBufferSize = 512;

// The shared record.
extern OPENFILENAME FileDialogRecord;

void PrepareObjectFileDialog(HWND owner);    // "Tarvo 3D Object (*.QOB, *.KSP)", QOB
void PrepareCabinetFileDialog(HWND owner);   // "Tarvo Cabinet Object (*.QCA)", QCA
void PrepareDesignFileDialog(HWND owner);    // the profile's designFileFilter, QRO
void PrepareExchangeFileDialog(HWND owner);  // "Tarvo QXF File (*.QXF)", QXF
void PrepareSaveDesignDialog(HWND owner);    // the profile's designSaveFilter, QRO

// Each takes the owner, the file-name buffer (in: the starting name or pattern, out: the chosen
// path) and the file-title buffer (out: the name alone), 512 characters each, and returns
// non-zero when the user chose a file; a cancelled dialog leaves both buffers as they were.
BOOL ShowImportObjectDialog(HWND owner, char* file, char* title);   // Open, no overwrite prompt
BOOL ShowImportCabinetDialog(HWND owner, char* file, char* title);  // Open
BOOL ShowExportDxfDialog(HWND owner, char* file, char* title);      // Save, asks before overwriting
BOOL ShowExport3dDxfDialog(HWND owner, char* file, char* title);    // Save, asks before overwriting
// The shared show routines of designs, exchange files and the other prepared kinds: Open with
// the create prompt and no read-only box, Save with the overwrite prompt and no read-only box.
BOOL ShowOpenFileDialog(HWND owner, char* file, char* title);
BOOL ShowSaveFileDialog(HWND owner, char* file, char* title);

// Makes the program folder the current directory again (when it is known): the file dialogs
// may have moved it.
void SetWorkingDirectoryToProgram();
