// Reelrun's window: the video's picture above a strip of controls (Play/Pause, the position
// slider, the time and frame, Open...). The video is read frame by frame from the disk through the
// platform's AVI reader; while it plays, a timer of the platform clock brings the frame that is due
// by the time passed since Play (frames that are late are passed over, as a player does), and at
// the last frame it stops there. A paused player shows its frame, the first one after opening.
//
// Keys: Space plays and pauses, Left and Right step a frame, Home and End go to the first and the
// last frame; Escape and Ctrl+W close the player.
#pragma once

#include <cstddef>
#include <string>

#include "platform/image/image.h"
#include "platform/wintypes.h"

// What the command line asks of the player (program/command_line.h reads it).
struct ReelrunOptions {
  bool playAtOnce = false;
  bool maximised = false;
  std::string video;  // as the line names it, in the program's form; empty: none
  std::string ignored;  // switches not known here and text after the closing quote, for the log
};

inline constexpr char kPlayerClass[] = "ReelrunClass";
// The controls of the strip.
inline constexpr int kPlayButton = 101, kPositionSlider = 102, kTimeText = 103, kOpenButton = 104;
inline constexpr UINT_PTR kPlayTimer = 1;

bool RegisterPlayerClass(HINSTANCE instance);
// The player's top-level window, hidden; the caller shows it, then opens the video.
HWND CreatePlayerWindow(HINSTANCE instance);
// Opens the video (a path in the program's form) in place of the one shown, sizes the window to it
// unless it is maximised, shows its first frame and plays when asked. A video that cannot be
// played is said so in a message box; the player then stays as it was. True when it opened.
bool OpenPlayerVideo(HWND player, const std::string& video, bool play);
void PlayVideo(HWND player);   // from the frame shown, or from the first when at the last
void PauseVideo(HWND player);  // keeps the frame shown
void SeekVideo(HWND player, size_t frame);  // shows that frame (the last one past the end)

// What the player shows.
struct PlayerView {
  bool open = false;
  bool playing = false;
  size_t frame = 0, frames = 0;
  double framesPerSecond = 0;
  std::string video;               // as it was named
  const RgbImage* picture = nullptr;  // the frame shown; null without a video
};
PlayerView ViewOfPlayer(HWND player);

// The time text of the strip: "0:01.2 / 0:06.3   frame 13 of 94".
std::string PlayerTimeText(size_t frame, size_t frames, double framesPerSecond);

// Opens the window for the command line: registers the class, makes and shows the window, opens
// the video it names. The window, or null when it could not be made.
HWND StartPlayer(HINSTANCE instance, const ReelrunOptions& options);
