// The frame's status bar: the readout texts, the animated texts of long operations, a progress
// bar and the progress of a final-quality render.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

// The bar's window, made by the program's frame (null when it has none).
extern HWND StatusBarWindow;

// The busy dots: how many are shown and when the last one was added (tick count).
extern int32_t StatusDotsCount;
extern uint32_t StatusLastDotsTime;

// Render progress, set by the renderer.
extern uint8_t FinalRenderRunning;
extern uint8_t CountingRenderSteps;
extern int32_t RenderStepsPerPass;
extern int32_t RenderStepNumber;
extern int32_t RenderTickDivider;
// Anti-aliasing passes of a final-quality render: 4, 8, 15 or 24.
extern int32_t FinalRenderQuality;

// What the bar holds now: the last text written and the last progress fill (right edge, in
// client pixels; -1 after a clear).
struct StatusBarContents {
  std::string text;
  int progressRight = -1;
};
extern StatusBarContents StatusBarShown;

// Fills rc on the window's context with a solid brush of the system colour, or with the stock
// brush when no brush can be made.
void FillWithSysColor(HWND window, const RECT& rc, int sysColor, int stockBrush);

// WM_CREATE sets up the bar's context; WM_PAINT with an update region runs paint. True for
// either message.
bool HandleStatusBarCreateOrPaint(HWND window, UINT message, void (*paint)());

LRESULT StatusBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Fills the bar's client area with the button-face colour.
void ClearStatusBar();
// Writes the text at (5, 10), baseline-aligned; the caller clears first. Nothing while printing.
void SetStatusBarText(const char* text);
void DrawStatusProgress(int value, int maximum);
// The text with a growing row of dots, at most one update every 100 ms.
void ShowAnimatedStatusText(const char* text);
// The progress bar carried on from the right edge it reached to value / maximum of the bar
// (a maximum below 1 counts as 1).
void DrawStatusProgressOnward(int value, int maximum);
// The bar drawn again from the status bar's left end to value / maximum of its width less 2
// pixels a side (a maximum below 1 counts as 1); no text.
void DrawStatusProgressFromLeft(int value, int maximum);
// A step of a text whose first word's capital letter runs to the word's end and back (the first
// step the text as it is), at most one step every 100 ms of the clock, shared with the dots.
bool ShowWavingStatusText(const char* text);
std::string WavingLetterText(const char* text, int step);
// Clears both status bars and forgets the busy dots; every long operation ends with it.
void ResetStatusBars();
// Called once per drawn item or pass step of the render and 3D drawing loops.
void TickRenderProgress();
void ShowFinalRenderProgress(int step, int stepsPerPass);
// The reflection pass's own progress; counts its calls.
extern int ReflectionProgressTicks;
// What a render tick does instead while the reflection pass runs (the pass's own progress); set
// by the pass for its length.
extern void (*ReflectionProgressRoutine)();

// The bar's text when it has nothing else to say: "Press F1 for Help", after a word on where the
// roofs are while the working floor holds roofs that the current tab does not show ("Roofs of
// this floor are on the Roofing tab").
std::string IdleStatusText();
// Writes the idle text again when it is on show, after what it says may have changed (another
// tab, another working floor).
void RefreshIdleStatusText();

// Shows a status-bar text by string id; -1 is the idle text. An id already shown is
// skipped. Until the status bar exists only the shown id is kept; an id without a string
// leaves the bar as it was.
void ShowStatusHelp(int32_t id);
inline constexpr int32_t kDefaultStatusHelp = -1;
// Two status texts kept at run time: -3 is the hover text of the library item bar and the
// palette bar, -4 that of the palette entries. The getters copy the text into the buffer (cut to
// its size) and return its length.
inline constexpr int32_t kBarHoverStatusHelp = -3;
inline constexpr int32_t kPaletteEntryStatusHelp = -4;
void SetStatusTextMinus3(const char* text);
void SetStatusTextMinus4(const char* text);
int GetStatusTextMinus3(char* buffer, int size);
int GetStatusTextMinus4(char* buffer, int size);
// The id of the status text on show.
extern int32_t StatusHelpShown;
// A text of the moment in place of the help on show (a refusal said where it happened); the next
// ShowStatusHelp writes its text again, whatever was shown before.
inline constexpr int32_t kNoStatusHelpShown = INT32_MIN;
void ShowStatusMessage(const char* text);
