// The batch conversion of object folders (Shift with "Save to Object Library..."): for every
// object file in a chosen folder and the folders below it, the file written again in an older
// version, a new preview, a new info file; or every object that uses a custom material deleted.
// Each action is logged in "\BatchConvertLog.txt" in the program folder.
//
// It works on the user's library, so it keeps what it finds: an unsaved design is offered for
// saving first (the run stops when it stays open), an item's existing name, description and
// keywords stay in its info file (only missing texts are filled in) and an item is never marked
// as made here, and a preview is logged only once it was written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/wintypes.h"

inline constexpr int kBatchOptionsDialog = 2020;
inline constexpr int kBatchDeleteCustom = 99, kBatchCreatePreview = 100, kBatchCreateInfo = 200,
                     kBatchCreateObject = 300;
inline constexpr int kBatchLookingUp = 102, kBatchLookingDown = 103, kBatchLookingRight = 105,
                     kBatchLookingLeft = 106;
inline constexpr int kBatchSmallPreview = 110, kBatchLargePreview = 111;
inline constexpr int kBatchVersion10000 = 120, kBatchVersion10001 = 121, kBatchVersion10002 = 122;

// What a run makes (a preview, 50 x 50 when small; an info file; an object file in the version),
// or the deletion instead; the log and the counts of one run. The camera is the library save's.
struct BatchOptions {
  uint8_t createPreview = 0, smallPreview = 0, createInfo = 0, createObject = 0;
  int32_t fileVersion = 10002;
  uint8_t deleteCustomMaterialObjects = 0;
  FILE* log = nullptr;
  int32_t objectsTried = 0, objectsDone = 0;
  uint8_t failure = 0;  // an object file could not be read or written
};
extern BatchOptions Batch;

// The whole run from the folder choice to the final message; false when it did not run.
bool BatchConvertObjectFolder();
// Whether the folder or one below it holds a file whose name ends in "QOB" (any case).
bool FolderHasObjectFiles(const std::string& folder);
int ShowBatchOptionsDialog();
INT_PTR CALLBACK BatchOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Every object file of the folder and of the folders below it; true when the folder held files.
bool ConvertObjectFolder(const std::string& folder);
// Every object file (with its preview, info and professional file) that uses a custom material.
bool DeleteCustomMaterialObjects(const std::string& folder);
// A new design holding the object file; false (after "Error opening file!") when it cannot be
// read.
bool OpenObjectForBatch(const std::string& path, bool resetDisplay);
// A new empty design and a fresh undo ring.
void FinishBatch();
