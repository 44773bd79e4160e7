// The animator's dialect of the design stream in its commands: the snapshots of its undo ring
// (frame_dispatcher.h), the copy buffer and the opening of design files, each under the
// animator's profile.
#pragma once

#include "apps/animator/files/stream_records.h"
#include "platform/wintypes.h"

// One object with its children in the dialect.
void WriteObjectTreeForDadaraza(ObjectRecord* object);
void WriteFloorsAndObjectsForDadaraza(bool pathsOnly);

// The copy buffer in the dialect: Copy, Cut and Paste of the selection (the paste offset grows by
// 36 with every Paste after a Copy).
void CopySelectionToClipboard();
void CutSelectionToClipboard();
void PasteFromClipboardForDadaraza();

// Opens a design file of the design family (versions 10000 on) into the animator's design.
bool OpenDesignFileForDadaraza(const char* path);

// Animation path files (".QAP"): the floors of the design with their paths. Writing shows the
// "File Save Error" box when the file cannot be written (the old file is then as it was); reading
// asks whether the design's paths are replaced or joined, and tells of a damaged or foreign file,
// which changes nothing. False when nothing was read.
bool WritePathFile(const char* path);
bool ReadPathFile(const char* path);
// The path-file dialog: "Tarvo Animation Paths (*.QAP)", default extension QAP.
void PreparePathFileDialog(HWND owner);

// The file dialogs of the animator on the shared dialog record: Open for files that exist, and the
// set-up of "Open Video File..." (*.avi).
BOOL ShowOpenFileDialogForDadaraza(HWND owner, char* file, char* title);
void PrepareVideoFileDialog(HWND owner);
// Raw bytes from the current stream.
bool ReadStreamBytesForDadaraza(void* buffer, int32_t count);
// The built-in 2D and 3D symbol sets as the animator's records.
void LoadSymbolSet2DForDadaraza();
void LoadSymbolSet3DForDadaraza();

// One snapshot: the animator's settings and every path with its floor and key points.
bool WriteDadarazaSnapshot(const char* path);
bool ReadDadarazaSnapshot(const char* path);
