// The running program's display name and folder.
#pragma once

// The display name used as frame and message-box caption.
extern const char* ProgramTitle;
