// The file dialogs of the program. Every file dialog shares one
// record: a prepare routine fills it for one kind of file (its filter and default extension),
// the caller puts a starting name or a pattern ("*.QRO;*.QSH;*.QDV") into its file-name buffer,
// and a show routine sets the owner, the buffers and the title and runs the dialog. Filters
// carry a single entry with no pattern of their own: the pattern in the file-name buffer decides
// which files are listed. Every text passes through the localisation lookup when the routine
// runs.
#pragma once

#include "platform/ui/commdlg.h"
#include "platform/wintypes.h"

#include <string>

inline constexpr DWORD kFileDialogRecordSize = 76;
inline constexpr DWORD kFileDialogBufferSize = 512;
// The file buffer of the image Open and VRML dialogs.
inline constexpr DWORD kShortFileDialogBufferSize = 260;

// The shared record.
extern OPENFILENAME FileDialogRecord;

// Starts the record anew for one kind of file: the owner, the filter entry `filter` (null: none
// yet), the default extension, the program as instance when asked, and the buffer sizes.
void PrepareFileDialog(HWND owner, const char* filter, const char* defaultExtension, bool withInstance,
                       DWORD fileBuffer = kFileDialogBufferSize);
// Replaces the record's filter with "description|pattern|..." entries.
void SetFileDialogFilterEntries(const std::string& entries);

// "Tarvo 3D Object (*.QOB, *.KSP)", QOB; a program that writes object files alone names its own
// filter (Carcassa's export: "Tarvo 3D Object (*.QOB)").
inline constexpr const char* kObjectFileFilter = "Tarvo 3D Object (*.QOB, *.KSP)";
void PrepareObjectFileDialog(HWND owner);
void PrepareObjectFileDialog(HWND owner, const char* filter);
void PrepareCabinetFileDialog(HWND owner);   // "Tarvo Cabinet Object (*.QCA)", QCA
void PrepareDesignFileDialog(HWND owner);    // the profile's designFileFilter, QRO
void PrepareExchangeFileDialog(HWND owner);  // "Tarvo QXF File (*.QXF)", QXF
void PrepareSaveDesignDialog(HWND owner);    // the profile's designSaveFilter, QRO

// The pictures' dialogs (the image Open dialog with its preview pane is the shell's,
// shell/image_open_dialog.h).
// The 3D view's picture export by format code: 5245 BMP, 5420 JPG, 5421 PSD, 5422 PNG, 5423 TGA,
// 5424 WMF (another code keeps the BMP entry). 512 characters.
void PrepareExportImageDialog(HWND owner, int formatCode);
void PreparePhotoImageOpenDialog(HWND owner);  // "BMP Files (*.BMP)", "Open Imagora Image File", bmp
void PrepareLibraryBitmapDialog(HWND owner);   // "BMP Files (*.BMP)", "Choose Bitmap To Add To Library", bmp
void PrepareVrmlFileDialog(HWND owner);        // "VRML Files (*.WRL)", wrl, 260 characters
void PrepareDxfFileDialog(HWND owner);         // "DXF Files (*.DXF)", dxf
void PrepareDxfBinaryOpenDialog(HWND owner);   // "Tarvo Binary (*.BIN)", "Open DXF-Extracted Binary file", bin

// The name a Save As or export dialog proposes, written into `buffer` (`size` bytes): beside the
// active design and named as it is, with the extension of `untitled` ("house1.QRO" proposes
// "house1.WRL" in its folder for "Untitled.WRL"); for a design never saved, `untitled` in the
// user's documents folder. Without room for the folder the bare name is proposed.
void ProposeFilePath(char* buffer, size_t size, const char* untitled);

// The filter text in the dialogs' form: every "|" of `text` becomes a NUL (from the end on).
void SplitFilterString(char* text);

// Set while the prepared dialog is the image Open dialog with its preview; the object and
// cabinet preparations clear it.
extern bool OpenImageHookEnabled;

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
// Open for a file that must exist, in a folder that must exist.
BOOL ShowOpenExistingFileDialog(HWND owner, char* file, char* title);
// The prepared image Open dialog, with the flags and buffer size its preparation chose.
BOOL ShowOpenImageDialog(HWND owner, char* file, char* title);
// Save dialogs: "Export Image" with the prepared format's filter, "Export VRML" with
// "VRML Files (*.WRL)"; both ask before overwriting.
BOOL ShowExportImageDialog(HWND owner, char* file, char* title);
BOOL ShowExportVrmlDialog(HWND owner, char* file, char* title);


// Makes the program folder the current directory again (when it is known): the file dialogs
// may have moved it.
void SetWorkingDirectoryToProgram();
