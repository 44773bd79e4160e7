// The animator's long renders: a progress bar in the frame's status bar, the Escape and mouse
// poll that cancels them, and the elapsed-time text. The final-quality and interrupted flags are
// the editor's (FinalRenderRunning, RenderInterrupted, PhotoRenderActive); these are the
// animator's own.
#pragma once

#include <cstdint>
#include <string>

// Set from the start of a walk-through to its end.
extern uint8_t AnimationRunning;
// A video export runs; it was cancelled by Escape.
extern uint8_t VideoExportActive;
extern uint8_t VideoExportCancelled;
// Photo-realistic renders are refused (while the frame loop shows the view or opens the video).
extern uint8_t PhotoRenderBlocked;
// The 3D view's image is being saved or printed: nothing cancels.
extern uint8_t ImageCaptureActive;
// While set, the polls report no key or button (the press that starts a rebuild holds its
// button down).
extern uint8_t InterruptChecksSuspended;

// The steps expected and done of the progress bar.
extern int32_t RenderProgressTotal;
extern int32_t RenderProgressDone;

// One step more of the bar (the status bar's width less 2 pixels a side, times done / total,
// the total taken as 1 when 0 or less), with "Press ESC to Cancel"; 0 without the status bar,
// a design or its settings.
int ShowRenderProgressForAddOns();

// True when the running operation must stop. A cancel made before is reported at once. Escape
// cancels an export (hiding the 3D view), a photo-realistic render or a final-quality frame, but
// not ordinary drawing; a mouse button cancels whatever polls. Nothing new is seen while the
// checks are suspended or an image is captured. The keyboard and buttons are read at most every
// 25 ms of the clock.
bool PollEscapeKey();
// The next poll reads the keyboard and buttons whenever the last one was (a loop that starts).
void RestartEscapePolls();

// "1.50 Seconds To Render", or minutes above a minute ("%0.2f").
std::string ElapsedRenderTimeText(uint32_t startMs, uint32_t nowMs);
