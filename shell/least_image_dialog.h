// The Open dialog of pictures (image panels and other pictures a design shows).
#pragma once

#include "platform/wintypes.h"

// Prepares the shared file dialog record for pictures: one filter of the picture kinds the
// program reads, listed by their patterns.
void PrepareOpenImageDialog(HWND owner);
// Runs the prepared Open dialog: the file-name buffer (512 characters, in: the starting name,
// empty for none; out: the chosen path) and the file-title buffer (out: the name alone). Non-zero
// when a file was chosen; a cancelled dialog leaves both as they were.
BOOL ShowOpenImageDialog(HWND owner, char* file, char* title);
