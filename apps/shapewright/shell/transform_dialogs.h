// The Rotate dialog of the modeller: the selection turned about its centre by a typed angle, in
// degrees or radians, as one undo step.
#pragma once

#include "platform/wintypes.h"

// The selection test, then the modal dialog; the message when nothing is selected. True when
// the dialog was confirmed.
bool ShowRotateDialogForModeller();
