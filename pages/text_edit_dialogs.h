// The Edit Text dialogs of the rotated and multi-line texts.
#pragma once

struct ObjectRecord;

// Least forms: the dialogs are not built yet, so the text stays as it is.
void EditRotatedText(ObjectRecord* object);
void EditMultiLineText(ObjectRecord* object);
