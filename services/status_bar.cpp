/*
 * Paints the frame's status bar by hand and notes what stands there in StatusBarShown.
 * SetStatusBarText does not erase, so callers clear the bar before they set a text.
 * StatusHelpShown holds the help id on show and decides whether the idle line may be redrawn. Two
 * text animations share one step counter and one time stamp. Render ticks are first counted to
 * learn the steps of a pass, then drive the final render's progress in this bar or the vivascope
 * one.
 */
#include "services/status_bar.h"

#include <cstdio>

#include <string>

#include <cstring>

#include <algorithm>
#include <cctype>

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/program/profile/frame.h"
#include "files/plan_output.h"
#include "platform/base/clock.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/drawing.h"
#include "services/program_services.h"
#include "services/vivascope_status_bar.h"

HWND StatusBarWindow = nullptr;
// The animation step shared by the trailing dots and the waving capital; each wraps it to its own
// period.
int32_t StatusDotsCount = 0;
uint32_t StatusLastDotsTime = 0;
uint8_t FinalRenderRunning = 0;
uint8_t CountingRenderSteps = 0;
int32_t RenderStepsPerPass = 0;
int32_t RenderStepNumber = 0;
// Runs from 0 to 10; a tick counts as a step only when this comes back to 0.
int32_t RenderTickDivider = 0;
int32_t FinalRenderQuality = 4;
int ReflectionProgressTicks = 0;
void (*ReflectionProgressRoutine)() = nullptr;
StatusBarContents StatusBarShown;

void FillWithSysColor(HWND window, const RECT& rc, int sysColor, int stockBrush) {
  HDC dc = GetDC(window);
  if (!dc) return;
  HBRUSH brush = CreateSolidBrush(GetSysColor(sysColor));
  if (brush) {
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
  } else {
    // Used when no solid brush could be made. A stock brush belongs to the system and is not
    // deleted.
    FillRect(dc, &rc, (HBRUSH)GetStockObject(stockBrush));
  }
  ReleaseDC(window, dc);
}

// The font, transparent background and text colour last beyond ReleaseDC only if the window's
// class gives it a private DC. The font is left selected for later text, so it is not deleted
// here.
void SetUpStatusBarContext(HWND window) {
  HDC dc = GetDC(window);
  if (!dc) return;
  HFONT font = CreateFont(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 52, "Arial");
  if (font) SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  ReleaseDC(window, dc);
}

std::string IdleStatusText() {
  const std::string help = LookupUiText("Press F1 for Help");
  const DesignRecord* design = ActiveDesign;
  const DesignSettings* s = design ? design->settings : nullptr;
  // The plain help line is enough without a design or working floor, or while the roofing plan is
  // visible and the roofs can be seen.
  if (!s || !design->workingFloor || (s->visiblePlans & PlanRoofing)) return help;
  // Roofs belong to the Roofing tab (in a program without tabs, to the roofing plan): elsewhere
  // they are not drawn, and the user would not know where the one just drawn has gone.
  for (const ObjectRecord* o = design->workingFloor->firstObject; o; o = o->next)
    if (o->kind == ObjectKind::Roof || o->kind == ObjectKind::FreehandRoof)
      return std::string(LookupUiText(CurrentFrameProfile().roofsNotShownText)) + " - " + help;
  return help;
}

// Redraws only while the default help is on show, so a message or another help text is not
// overwritten when the design changes.
void RefreshIdleStatusText() {
  if (StatusHelpShown != kDefaultStatusHelp || !StatusBarWindow) return;
  ClearStatusBar();
  SetStatusBarText(IdleStatusText().c_str());
}

bool HandleStatusBarCreateOrPaint(HWND window, UINT message, void (*paint)()) {
  if (message == WM_CREATE) {
    SetUpStatusBarContext(window);
    return true;
  }
  if (message != WM_PAINT) return false;
  RECT update;
  if (GetUpdateRect(window, &update, FALSE)) {
    PAINTSTRUCT ps;
    // BeginPaint marks the update region valid, which ends the repeated WM_PAINT messages. The
    // paint routine gets no DC from here and has to fetch its own.
    BeginPaint(window, &ps);
    paint();
    EndPaint(window, &ps);
  }
  return true;
}

LRESULT StatusBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  HandleStatusBarCreateOrPaint(window, message, [] {
    ClearStatusBar();
    const uint8_t* hidden = CurrentFrameProfile().statusHelpHiddenWhile;
    if (!hidden || !*hidden) SetStatusBarText(IdleStatusText().c_str());
  });
  // The helper's result is not needed: once it has painted, no invalid region is left for the
  // default handling to paint.
  return DefWindowProc(window, message, wParam, lParam);
}

void ClearStatusBar() {
  if (!StatusBarWindow) return;
  RECT rc;
  GetClientRect(StatusBarWindow, &rc);
  FillWithSysColor(StatusBarWindow, rc, COLOR_BTNFACE, LTGRAY_BRUSH);
  // Forgetting the progress edge here makes DrawStatusProgressOnward start again from the left
  // after a clear.
  StatusBarShown = StatusBarContents{};
}

void SetStatusBarText(const char* text) {
  // While a plan prints, the text is neither drawn nor noted, though ClearStatusBar still wipes
  // the bar.
  if (PlanPrintState.printing || !text || !StatusBarWindow) return;
  SetWindowPenPosition(StatusBarWindow, 5, 10);
  DrawTextAtWindowPen(StatusBarWindow, text);
  StatusBarShown.text = text;
}

void DrawStatusProgress(int value, int maximum) {
  if (!StatusBarWindow) return;
  if (maximum <= 0) maximum = 1;
  RECT rc;
  GetClientRect(StatusBarWindow, &rc);
  InflateRect(&rc, -2, -2);
  // The product is taken in 64 bits so that large step counts do not overflow. In a bar 204 pixels
  // wide the strip spans 2 to 202, and 50 of 100 gives 200 * 50 / 100 + 2 = 102.
  rc.right = (int)((int64_t)(rc.right - rc.left) * value / maximum) + 2;
  FillWithSysColor(StatusBarWindow, rc, COLOR_HIGHLIGHT, BLACK_BRUSH);
  StatusBarShown.progressRight = rc.right;
}

void ShowAnimatedStatusText(const char* text) {
  if (ReflectionPassRunning || !text) return;
  uint32_t now = GetTickCount();
  // At most one redraw per 100 ms. The unsigned difference stays right when the tick count wraps
  // past zero.
  if (now - StatusLastDotsTime <= 100) return;
  std::string shown(text);
  shown.append((size_t)(StatusDotsCount < 0 ? 0 : StatusDotsCount), '.');
  ClearStatusBar();
  SetStatusBarText(shown.c_str());
  // Cycles through 0 to 5 dots.
  StatusDotsCount = (StatusDotsCount + 1) % 6;
  StatusLastDotsTime = now;
}

namespace {
// The status bar's client rectangle less 2 pixels a side, its right edge at value / maximum of
// that width (plus the 2), a maximum below 1 counted as 1.
RECT StatusProgressRect(int value, int maximum) {
  if (maximum < 1) maximum = 1;
  RECT rc;
  GetClientRect(StatusBarWindow, &rc);
  InflateRect(&rc, -2, -2);
  rc.right = (int)((double)(rc.right - rc.left) * value / maximum) + 2;
  return rc;
}
}  // namespace

// Fills only the part beyond the edge already drawn, which avoids repainting the whole strip. With
// the edge at 102 and a new right of 122, just 102 to 122 is filled; a smaller value draws nothing
// and keeps the old edge.
void DrawStatusProgressOnward(int value, int maximum) {
  if (!StatusBarWindow) return;
  RECT rc = StatusProgressRect(value, maximum);
  const int right = rc.right;
  if (StatusBarShown.progressRight > rc.left) rc.left = StatusBarShown.progressRight;
  rc.right = right;
  if (rc.right > rc.left) FillWithSysColor(StatusBarWindow, rc, COLOR_HIGHLIGHT, BLACK_BRUSH);
  StatusBarShown.progressRight = std::max(right, StatusBarShown.progressRight);
}

// Fills from the left edge at each call, whatever was drawn before, and takes the new edge even
// when it is smaller.
void DrawStatusProgressFromLeft(int value, int maximum) {
  if (!StatusBarWindow) return;
  const RECT rc = StatusProgressRect(value, maximum);
  FillWithSysColor(StatusBarWindow, rc, COLOR_HIGHLIGHT, BLACK_BRUSH);
  StatusBarShown.progressRight = rc.right;
}

std::string WavingLetterText(const char* text, int step) {
  std::string shown = text ? text : "";
  size_t word = shown.find(' ');
  if (word == std::string::npos) word = shown.size();
  // A text that is empty or starts with a space has no first word and comes back unchanged.
  if (word == 0) return shown;
  // The capital runs from the first letter to the last of the first word and back.
  const int last = static_cast<int>(word) - 1, period = 2 * last;
  // Folds the step into a walk there and back. For "Wait", last is 3 and the period 6: step 4
  // gives 6 - 4 = 2, hence "waIt". A one-letter word has period 0 and stays at index 0, which
  // avoids dividing by zero.
  const int at = period > 0 ? (step % period <= last ? step % period : period - step % period) : 0;
  for (size_t i = 0; i < word; ++i)
    shown[i] = static_cast<char>(i == static_cast<size_t>(at) ? std::toupper(static_cast<unsigned char>(shown[i]))
                                                              : std::tolower(static_cast<unsigned char>(shown[i])));
  return shown;
}

// Returns true only when the 100 ms limit let it draw; the step moves on only then.
bool ShowWavingStatusText(const char* text) {
  if (!text) return false;
  const uint32_t now = GetTickCount();
  if (now - StatusLastDotsTime <= 100) return false;
  size_t word = std::strlen(text);
  if (const char* space = std::strchr(text, ' ')) word = static_cast<size_t>(space - text);
  // Must match the period in WavingLetterText, or the capital would jump when the counter wraps; 1
  // stands for a one-letter word to keep the remainder below valid.
  const int period = word > 1 ? 2 * (static_cast<int>(word) - 1) : 1;
  const std::string shown = WavingLetterText(text, StatusDotsCount);
  ClearStatusBar();
  SetStatusBarText(shown.c_str());
  StatusDotsCount = (StatusDotsCount + 1) % period;
  StatusLastDotsTime = now;
  return true;
}

void ResetStatusBars() {
  ClearStatusBar();
  ClearVivascopeStatusBar();
  StatusDotsCount = 0;
  // With the time at zero, the next animated text is not held back by the 100 ms limit.
  StatusLastDotsTime = 0;
}

void TickRenderProgress() {
  // Ticks of a reflection pass go to their own counter and routine and leave the render's step
  // counts alone.
  if (ReflectionPassRunning) {
    ++ReflectionProgressTicks;
    if (ReflectionProgressRoutine) ReflectionProgressRoutine();
    return;
  }
  if (RenderStepsPerPass != 0) {
    // Lets one tick in eleven through once the first step is counted. From zero, ticks 1, 12 and
    // 23 count, so 23 ticks make 3 steps. Counting and rendering share this divider, which keeps
    // their steps comparable.
    RenderTickDivider = RenderTickDivider >= 10 ? 0 : RenderTickDivider + 1;
    if (RenderTickDivider != 0) return;
  } else {
    RenderTickDivider = 0;
  }
  if (CountingRenderSteps) {
    ++RenderStepsPerPass;
    return;
  }
  if (FinalRenderRunning) {
    ++RenderStepNumber;
    ShowFinalRenderProgress(RenderStepNumber, RenderStepsPerPass);
  }
}

namespace {
// The passes after the first of a final render, by its pass count (any other count as 8).
int FinalPassesAfterFirst() {
  switch (FinalRenderQuality) {
    case 4: return 3;
    case 15: return 14;
    case 24: return 23;
    default: return 7;
  }
}
}  // namespace

// Progress covers the passes after the first. With 30 steps a pass and quality 4 the total is 30 *
// 3 = 90, so step 45 fills half. The profile chooses between a bare strip in the frame's bar and a
// text there with the strip in the vivascope bar.
void ShowFinalRenderProgress(int step, int stepsPerPass) {
  if (CurrentFrameProfile().finalProgressBareBar) {
    // The bare bar of the frame's status bar: no text, and the items outside a final render
    // counted as they are.
    if (!StatusBarWindow || !ActiveDesign || !ActiveDesign->settings) return;
    DrawStatusProgressFromLeft(step, FinalRenderRunning ? stepsPerPass * FinalPassesAfterFirst() : stepsPerPass);
    return;
  }
  if (!StatusBarWindow || !VivascopeStatusBarWindow) return;
  // The text is held to its 100 ms pace, while the strip below is drawn at every call.
  ShowAnimatedStatusText(LookupUiText("Rendering Final (Press ESC Key To Cancel)"));
  int total = FinalRenderRunning ? stepsPerPass * FinalPassesAfterFirst() : 0;
  if (total <= 0) total = 1;
  RECT rc;
  GetClientRect(VivascopeStatusBarWindow, &rc);
  rc.right = rc.left + (int)((int64_t)(rc.right - rc.left) * step / total) + 2;
  FillWithSysColor(VivascopeStatusBarWindow, rc, COLOR_HIGHLIGHT, BLACK_BRUSH);
  VivascopeStatusBarProgressRight = rc.right;
}

int32_t StatusHelpShown = kDefaultStatusHelp;

void ShowStatusHelp(int32_t id) {
  if (id == StatusHelpShown) return;
  // Noted before anything is drawn, even without a window, so a repeat of the same id returns at
  // once. The hover and palette texts must therefore be set before their id is shown.
  StatusHelpShown = id;
  if (!StatusBarWindow) return;
  char text[256] = "";
  if (id == kDefaultStatusHelp) {
    // While the program says so (the animator's preview and export), the bar stays empty.
    if (const uint8_t* hidden = CurrentFrameProfile().statusHelpHiddenWhile; hidden && *hidden) {
      ClearStatusBar();
      return;
    }
    snprintf(text, sizeof text, "%s", IdleStatusText().c_str());
  } else if (id == kBarHoverStatusHelp) {
    GetStatusTextMinus3(text, sizeof text);
  } else if (id == kPaletteEntryStatusHelp) {
    GetStatusTextMinus4(text, sizeof text);
  } else if (LoadString(TheProgram().resources, (UINT)id, text, sizeof text) <= 0) {
    return;
  }
  // With no text to show, the bar keeps what it had.
  if (!text[0]) return;
  ClearStatusBar();
  SetStatusBarText(text);
}

void ShowStatusMessage(const char* text) {
  // Marks that no help is on show, so the next ShowStatusHelp draws whatever its id, and
  // RefreshIdleStatusText leaves the message alone.
  StatusHelpShown = kNoStatusHelpShown;
  ClearStatusBar();
  if (text && text[0]) SetStatusBarText(text);
}

namespace {
std::string g_barHoverText, g_paletteEntryText;

// Cuts the text to fit and always ends it with a zero: "Floor" into 4 bytes gives "Flo" and
// returns 3.
int CopyStatusText(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  const int length = (int)std::min<size_t>(text.size(), (size_t)size - 1);
  std::memcpy(buffer, text.data(), (size_t)length);
  buffer[length] = 0;
  return length;
}
}  // namespace

// A null text is stored as empty, which ShowStatusHelp then treats as nothing to show.
void SetStatusTextMinus3(const char* text) { g_barHoverText = text ? text : ""; }
void SetStatusTextMinus4(const char* text) { g_paletteEntryText = text ? text : ""; }
int GetStatusTextMinus3(char* buffer, int size) { return CopyStatusText(g_barHoverText, buffer, size); }
int GetStatusTextMinus4(char* buffer, int size) { return CopyStatusText(g_paletteEntryText, buffer, size); }
