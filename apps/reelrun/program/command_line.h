// Reelrun's command line, as the suite's programs start it:
//   Reelrun /M /S "<program folder>\Videos\<video>        a tutorial's video (no closing quote)
//   Reelrun /M /S "<program folder>\Videos\Tool<id>.AVI"  a tool's video tutorial
//   Reelrun /R "<video>"                                  a video the animator exported or opened
// and by hand, "Reelrun <video>". Switches come first, each a slash and one letter, in any case:
// /S and /R start playing as soon as the video is open (a tutorial, a video just exported), /M
// opens the window maximised; without /S or /R the player waits on the first frame. The rest of
// the line is the video's path: in double quotes up to the closing quote, or to the end of the
// line when it has none; without quotes the rest of the line, blanks and all, so a path with blanks
// arrives whole either way.
#pragma once

#include <string>

#include "apps/reelrun/editor/player_window.h"  // ReelrunOptions

ReelrunOptions ParseReelrunCommandLine(const std::string& tail);
