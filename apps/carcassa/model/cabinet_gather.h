// The cabinet made from its record gathered for its hand-back.
#pragma once

#include "platform/wintypes.h"

// A cabinet made from its record lies loose at the origin facing front: before it is handed back
// its pieces go into one cabinet group with the record, turned by the facing angle (the record
// keeps the angle), and, for a received cabinet, at the received elevation and plan with its middle
// at the received one's; a new cabinet takes the working elevation. Nothing when the pieces are in
// a group already.
void GatherCabinetForReply(HWND frame);
