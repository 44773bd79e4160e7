// The Tutorials popup of the Help menu, described by "\Tutorials\TarvoTutorMenu.ini" in the
// program folder. Each tutorial has three commands from its base id H: the video (H), the
// step-by-step page of the tutorials help file (H + 1) and the tutorial drawing (H + 2).
#pragma once

#include <string>

#include "platform/wintypes.h"

inline constexpr const char* kVideoPlayerFailedCaption = "Video Player Cannot Open";
inline constexpr const char* kVideoPlayerFailedText =
    "An error occurred while attempting to play the video tutorial.  Please make sure your software was properly "
    "installed and enough memory is available.";

// A new popup with a sub-popup a tutorial; null when the description lists none.
HMENU BuildTutorialsMenu();
// Carries out a tutorial command; ids of no tutorial do nothing.
void RunTutorialCommand(int command);
// Plays a video of the program folder's "Videos" folder in the video player Reelrun; the
// tutorials' names are passed with the opening quote only (the player takes the rest of the
// line), a tool's video "Tool<ToolId>.AVI" quoted. "Video Player Cannot Open" when the player
// cannot be started.
void PlayVideoTutorial(const std::string& fileName, bool closingQuote);
