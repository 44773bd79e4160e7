// "Save to Object Library...": the design is filed as an item of the object library Casarix
// browses, in a category folder under the program folder's "\Objects": the object file (.QOB), its
// info file (.qod: name, description, keywords, marked as made here) and a square preview
// (.qpv, a 24-bit BMP the preview maker Rendprobe scales to 128 x 128).
//
// The name typed becomes a file name inside the category folder, so it is checked before anything
// is joined: an empty name, a path separator, "..", or any character a file name cannot hold is
// refused with the invalid-name message. The automatic preview shot turns the model for the
// picture and then puts it back from a copy taken before, so the undo history stays as it was.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

struct ModelSettings;

inline constexpr int kLibrarySaveDialog = 3000;
inline constexpr int kLibrarySaveCategoryButton = 10;
inline constexpr int kLibrarySaveName = 201, kLibrarySaveDescription = 202, kLibrarySaveKeywords = 203;
inline constexpr int kLibrarySaveAutoPreview = 300;
inline constexpr int kLibrarySaveTopLeft = 310, kLibrarySaveBottomLeft = 311, kLibrarySaveTopRight = 312,
                     kLibrarySaveBottomRight = 313;
inline constexpr int kLibrarySaveNameTexts = 501, kLibrarySaveDescriptionTexts = 502, kLibrarySaveKeywordTexts = 503;
inline constexpr int kLibraryTextSize = 128;

inline constexpr const char* kLibrarySaveCaption = "Save To Library";
inline constexpr const char* kInvalidLibraryName =
    "File name is invalid.\n\n A file name cannot contain any of the following characters:    \\ / : * ? \" < > . |";
inline constexpr const char* kPreviewExportFailed = "Preview export failed, Try saving with a different filename.";

// What the library save keeps for the run (the remembered texts are the preferences' rings).
struct LibrarySaveState {
  char objectName[kLibraryTextSize] = {};
  char objectDescription[kLibraryTextSize] = {};
  char searchKeywords[kLibraryTextSize] = {};
  char savedName[kLibraryTextSize] = {};
  char savedDescription[kLibraryTextSize] = {};
  char savedKeywords[kLibraryTextSize] = {};
  std::string libraryFolder;  // program folder + "\Objects\" + category, of the last save
  uint8_t automaticPreview = 1;
  uint8_t cameraTop = 1;   // 1 from above, 0 from below
  uint8_t cameraLeft = 1;  // 1 from the left, 0 from the right
  int32_t previewPasses = 0;  // the passes the last preview's render summed
};
extern LibrarySaveState LibrarySave;

// Whether a typed name can be an item's file name in its category folder: not empty, not only
// blanks, no control character and none of \ / : * ? " < > . | (so no ".." either).
bool IsValidLibraryObjectName(const char* name);
// Whether a category path ("C" or "C\S") names folders inside the object library.
bool IsSafeObjectCategoryPath(const std::string& category);

// Dialog 3000 over the frame; IDOK when the user chose Save with a name that may be written, 0
// without settings or on Cancel.
int ShowSaveToLibraryDialog(ModelSettings* settings);
INT_PTR CALLBACK SaveToLibraryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The object categories' popup under the category button; a choice becomes the current object
// category and the button's text.
void ChooseSaveCategory(HWND dialog, int buttonId);
// The remembered texts of the button's ring under it; a choice goes into the matching edit.
void ShowRememberedTextsMenu(HWND dialog, int buttonId);
// The three current texts into their rings, each once; the seventeenth replaces the oldest.
void RememberLibrarySaveTexts();

// The object file, the info file and the preview of the item whose object file is `path`.
// False when the object file could not be written (nothing else is then made).
bool SaveModelToLibrary(const char* path);
// Turns the model by 30 degrees about two axes (Shift at the save: from below; Ctrl: from the
// right) and fits the view to it, seen straight on; UndoPreviewShot turns it back.
void SetUpPreviewShot();
void UndoPreviewShot();
// Renders the design and writes the centred square of the view as a 24-bit BMP at its own side
// (the smaller of the view's width and height); false, after the message, when no picture could be
// taken or written. The scaled form writes it `side` pixels square.
bool CapturePreviewBitmap(const char* path);
bool CaptureScaledPreviewBitmap(const char* path, int side);
// Rendprobe on the preview (started with its arguments as they are, never through a shell) and
// the wait for its answer; false, after the message, when it could not finish.
bool RunPreviewScaler(const char* input, const char* output, int16_t sizeCode, bool flag);

// Command 5450.
bool RunSaveToLibraryCommand(HWND frame);
