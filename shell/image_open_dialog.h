// The image Open dialog: the picture kinds the program reads, each its own filter entry, and the
// chosen picture with its size in a pane of its own.
#pragma once

#include "platform/wintypes.h"

// Prepares the shared file dialog record (template "OPENIMAGE", hook OpenImageDialogHook,
// 260-character file buffer, default extension "BMP"); ShowOpenImageDialog runs it.
void PrepareOpenImageDialog(HWND owner);

// The image Open dialog's pane: the chosen picture at its aspect in 180 x 180 pixels over button
// 1154 with its width and height in texts 100 and 200, "error.bmp" for a kind it does not read,
// and the preview switched by check box 1200 when the template has one.
UINT_PTR OpenImageDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The pane waits for its first painting again (each preparation of the dialog).
void ForgetImagePreviewPaint();
