#include "shell/elevation_pane.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/records/design.h"
#include "core/text/format.h"
#include "core/text/localisation.h"
#include "core/records/operation_dispatch.h"
#include "core/appearance/shared_attributes.h"
#include "services/peer_programs.h"
#include "files/undo_push.h"
#include "pages/properties_pane.h"
#include "platform/base/msgbox.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "services/input_polling.h"
#include "shell/plan_shell_services.h"
#include "core/program/program_identity.h"
#include "core/program/profile/frame.h"
#include "shell/startup.h"
#include "shell/style_panes.h"

ElevationSliderState ElevationSlider;
HWND ElevationMarkerWindow = nullptr;

namespace {

constexpr int16_t kMetricReadout = 4;
constexpr int16_t kEnglishReadout = 3;
constexpr float kInchesPerMetre = 39.37f;
constexpr int kFirstScaleLabel = 14000;
constexpr int kFirstMetricScaleLabel = 14020;
constexpr int kScaleLabelCount = 16;
constexpr int kMarkerPicture = 14050;
constexpr const char* kMoveAllQuestion =
    "This new elevation setting will be applied to all objects that are currently selected.  Are you sure you "
    "want to move all selected objects to this new elevation?";

// The state last shown, for the tool tip.
ElevationPaneState ShownState{1, 1, 0.0f};
std::string TipText = "Elevation Slider";
HFONT MarkerFont = nullptr;

bool Metric(const DesignSettings* s) { return s && s->readoutSystem == kMetricReadout; }

int PaneHeight(HWND pane) {
  RECT rc;
  GetClientRect(pane, &rc);
  return rc.bottom - rc.top;
}

int PositionY(double position, int h) { return ElevationStepY(position, h); }
double StepHeight(int h) { return ElevationStepHeight(h); }
int LimitPosition(long k) { return LimitElevationStep(k); }

void MoveMarkerTo(int position) {
  if (!ElevationMarkerWindow || !ElevationPaneWindow) return;
  MoveWindow(ElevationMarkerWindow, 0, PositionY(position, PaneHeight(ElevationPaneWindow)) - 6,
             kElevationMarkerWidth, kElevationMarkerHeight, TRUE);
}

// A picture of the program at (x, y); nothing when it has none of that name.
void DrawBitmapAt(HDC dc, LPCSTR name, int x, int y) {
  HBITMAP bitmap = LoadBitmap(TheProgram().resources, name);
  if (!bitmap) return;
  BITMAP info{};
  GetObject(bitmap, sizeof info, &info);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(bitmap);
}

void Line(HDC dc, COLORREF colour, int x1, int y1, int x2, int y2) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Both tools carry the same text: the pane's and the marker's.
void SetTipText(HWND pane) {
  if (!TheProgram().toolTip || !CurrentFrameProfile().elevationPaneTips) return;
  for (HWND tool : {pane, ElevationMarkerWindow}) {
    if (!tool) continue;
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = pane;
    ti.uId = (UINT_PTR)tool;
    ti.lpszText = const_cast<LPSTR>(TipText.c_str());
    SendMessage(TheProgram().toolTip, TTM_UPDATETIPTEXT, 0, (LPARAM)&ti);
  }
}

void AddTool(HWND pane, HWND tool, const char* text) {
  if (!TheProgram().toolTip || !tool) return;
  TOOLINFO ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = pane;
  ti.uId = (UINT_PTR)tool;
  ti.hinst = TheProgram().instance;
  ti.lpszText = const_cast<LPSTR>(text);
  SendMessage(TheProgram().toolTip, TTM_ADDTOOL, 0, (LPARAM)&ti);
}

void UpdateTipText(const DesignSettings* s) {
  if (!ElevationSlider.singleValue) {
    TipText = LookupUiText("Multiple Elevations");
    return;
  }
  char length[64] = "";
  if (ElevationSlider.workingMode) {
    FormatLength(s ? s->workingElevation : ShownState.elevation, length);
    TipText = std::string(LookupUiText("Working Elevation: ")) + length;
  } else {
    FormatLength(ShownState.elevation, length);
    TipText = std::string(LookupUiText("Elevation: ")) + length;
  }
}

void PaintPane(HWND pane) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(pane, &ps);
  RECT rc;
  GetClientRect(pane, &rc);
  const int h = rc.bottom - rc.top;
  DesignSettings* s = ActiveSettings();
  const ElevationSliderState& e = ElevationSlider;
  if (e.singleValue) {
    int top = rc.top + PositionY(e.wholeValue ? e.markerPosition : e.fractionalPosition, h);
    if (e.below) top = rc.bottom - 6;
    if (e.above) top = rc.top + 6;
    const COLORREF colour = e.workingMode  ? RGB(255, 255, 255)
                            : e.wholeValue ? GetSysColor(COLOR_HIGHLIGHT)
                                           : GetSysColor(COLOR_BTNSHADOW);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT bar = {rc.right - 3, top, rc.right + 1, rc.bottom};
    FillRect(dc, &bar, brush);
    DeleteObject(brush);
  }
  PaintElevationLabels(dc, h, Metric(s) ? kFirstMetricScaleLabel : kFirstScaleLabel, 2);
  PaintElevationTicks(dc, rc, rc.right - 3);
  EndPaint(pane, &ps);
  UpdateTipText(s);
  SetTipText(pane);
}

void PaintMarker(HWND marker) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(marker, &ps);
  RECT rc;
  GetClientRect(marker, &rc);
  DrawBitmapAt(dc, MAKEINTRESOURCE(kMarkerPicture), 0, 0);
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  MoveToEx(dc, 0, rc.bottom - 2, nullptr);
  LineTo(dc, 0, 0);
  LineTo(dc, 13, 0);
  LineTo(dc, rc.right - 1, 6);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  if (ElevationSlider.below || ElevationSlider.above) {
    DrawBitmapAt(dc, ElevationSlider.below ? "ELEV_DOWN" : "ELEV_UP", 2, 2);
  } else {
    const DesignSettings* s = ActiveSettings();
    char text[24];
    std::snprintf(text, sizeof text, "%ld%s", (long)(kElevationSliderZero - ElevationSlider.markerPosition),
                  s && s->readoutSystem == kEnglishReadout ? "'" : "");
    HGDIOBJ oldFont = MarkerFont ? SelectObject(dc, MarkerFont) : nullptr;
    SetTextAlign(dc, TA_UPDATECP | TA_CENTER);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkMode(dc, TRANSPARENT);
    MoveToEx(dc, 9, 1, nullptr);
    TextOut(dc, 0, 0, text, (int)std::strlen(text));
    if (oldFont) SelectObject(dc, oldFont);
  }
  EndPaint(marker, &ps);
}

// True when another program holds the design or the content updater runs (each tells the user).
bool Blocked() { return CheckToolpodOpen() != 0 || CheckContentUpdaterRunning() != 0; }

void ShowPopup(HWND window) {
  if (Blocked()) return;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const FrameProfile& profile = CurrentFrameProfile();
  if (ElevationSlider.workingMode) {
    AppendMenu(menu, MF_STRING, kCmdDesignWorkingElevation, LookupUiText("Set Working Elevation..."));
    if (profile.elevationPaneWorkingItem && profile.elevationPaneWorkingItemText)
      AppendMenu(menu, MF_STRING, (UINT_PTR)profile.elevationPaneWorkingItem,
                 LookupUiText(profile.elevationPaneWorkingItemText));
  } else {
    AppendMenu(menu, MF_STRING, kCmdEditSetElevation, LookupUiText("Set Elevation..."));
    if (profile.elevationPaneFloatItem) {
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
      AppendMenu(menu, MF_STRING, kCmdEditFloatAboveTopography, LookupUiText("Float Above Topography"));
    }
  }
  POINT p;
  GetCursorPos(&p);
  const int command = (int)TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, p.x, p.y, 0, window, nullptr);
  DestroyMenu(menu);
  if (command && TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, (WPARAM)command, 0);
}

// Shows the marker at a position that is not committed yet.
void ShowDragPosition(HWND pane, HWND marker, int position) {
  const int committed = ElevationSlider.markerPosition;
  ElevationSlider.markerPosition = position;
  MoveMarkerTo(position);
  UpdateWindow(pane);
  InvalidateRect(marker, nullptr, TRUE);
  UpdateWindow(marker);
  ElevationSlider.markerPosition = committed;
}

// Moves the selection, or the working elevation, to slider value v; false when nothing moved
// (no design, or the user kept a mixed selection where it was). *inches: the elevation set.
bool ApplySliderValue(long v, float* inches) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = ActiveSettings();
  if (!design || !s) return false;
  const bool metric = Metric(s);
  if (s->elevationPane.first) {
    s->workingElevation = metric ? v * kInchesPerMetre : v * 12.0f;
    *inches = s->workingElevation;
    return true;
  }
  ElevationSlider.newElevation = metric ? v * kInchesPerMetre / 12.0f : (float)v;
  *inches = ElevationSlider.newElevation * 12.0f;
  bool apply = s->elevationPane.same != 0;
  if (!apply)
    apply = MessageBox(nullptr, LookupUiText(kMoveAllQuestion), LookupUiText(ProgramTitle),
                       MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES;
  if (apply) {
    EnteredElevation = ElevationSlider.newElevation;
    ApplyEditToLayers(design->firstFloor, kEditSetElevation, s);
  } else if (ElevationMarkerWindow) {
    ShowWindow(ElevationMarkerWindow, SW_HIDE);
  }
  return apply;
}

}  // namespace

const char* ElevationPaneTipText() { return TipText.c_str(); }

int ElevationStepY(double step, int paneHeight) { return (int)std::lround(step * paneHeight / kElevationSliderSteps); }

double ElevationStepHeight(int paneHeight) { return std::max(1.0, (double)paneHeight / kElevationSliderSteps); }

int LimitElevationStep(long step) {
  return (int)std::clamp(step, (long)kElevationSliderFirst, (long)kElevationSliderLast);
}

void PaintElevationLabels(HDC dc, int paneHeight, int firstLabel, int x) {
  for (int i = 0; i < kScaleLabelCount; ++i)
    DrawBitmapAt(dc, MAKEINTRESOURCE(firstLabel + i), x, (int)std::lround((i + 1) * paneHeight / 17.0) - 3);
}

void PaintElevationTicks(HDC dc, const RECT& rc, int x) {
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  const int h = rc.bottom - rc.top;
  for (int i = kElevationSliderFirst; i <= kElevationSliderLast; ++i) {
    const int y = rc.top + ElevationStepY(i, h);
    Line(dc, light, x, y, x + 3, y);
    Line(dc, shadow, x, y - 1, x + 3, y - 1);
  }
}

int TrackElevationMarker(HWND pane, HWND marker, int start, void (*show)(HWND, HWND, int)) {
  if (!pane) return start;
  HCURSOR finger = FindProgramCursor("Finger");
  HCURSOR previous = finger ? SetCursor(finger) : nullptr;
  RECT rc;
  GetClientRect(pane, &rc);
  const double step = ElevationStepHeight(rc.bottom - rc.top);
  int k = start;
  int lastY = INT32_MIN;
  auto follow = [&] {
    POINT p{0, 0};
    GetWindowCursorPosition(pane, &p);
    if (p.y == lastY) return;
    lastY = p.y;
    if (std::fabs(p.y - k * step) <= step / 2) return;
    const int next = LimitElevationStep(std::lround(p.y / step));
    if (next == k) return;
    k = next;
    if (show) show(pane, marker, k);
  };
  while (AnyMouseButtonDown()) follow();
  // The release point itself counts: the last move may have come with the release.
  follow();
  if (finger) SetCursor(previous);
  return k;
}

void RefreshElevationState() {
  if (!ActiveDesign || !ActiveSettings()) return;
  RefreshElevationPane(ActiveSettings(), ActiveDesign->firstFloor, true);
}

void UpdateElevationPane(const ElevationPaneState* state) {
  HWND pane = ElevationPaneWindow;
  DesignSettings* s = ActiveSettings();
  if (!state || !pane || !ElevationMarkerWindow || !ActiveDesign || !s) return;
  ElevationSliderState& e = ElevationSlider;
  ShownState = *state;
  e.workingMode = e.singleValue = e.below = e.above = 0;
  if (!state->first && !state->same) {
    ShowWindow(ElevationMarkerWindow, SW_HIDE);
    RedrawWindow(pane, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return;
  }
  e.singleValue = 1;
  e.workingMode = state->first;
  const bool metric = Metric(s);
  const double u = metric ? (state->elevation / kInchesPerMetre * 12.0) / 12.0 : state->elevation / 12.0;
  const double w = std::trunc(u);
  double f = u - w;
  if (metric && std::fabs(f) <= 0.01) f = 0;
  const int h = PaneHeight(pane);
  if (f != 0) {
    e.wholeValue = 0;
    e.fractionalPosition = (float)(kElevationSliderZero - u);
    ShowWindow(ElevationMarkerWindow, SW_HIDE);
  } else {
    e.wholeValue = 1;
    // Far-off elevations would overflow the position; anything outside the scale is drawn alike.
    e.markerPosition = (int)std::clamp(kElevationSliderZero - w, -100000.0, 100000.0);
    int y = PositionY(e.markerPosition, h) - 6;
    if (!CurrentFrameProfile().elevationPanePins) {
      // The marker stands where the value is, outside the pane when the value is off the scale.
    } else if (y > h - 12) {
      y = h - 12;
      e.below = 1;
    } else if (y < 0) {
      y = 0;
      e.above = 1;
    }
    MoveWindow(ElevationMarkerWindow, 0, y, kElevationMarkerWidth, kElevationMarkerHeight, TRUE);
    ShowWindow(ElevationMarkerWindow, SW_SHOWNA);
    InvalidateRect(ElevationMarkerWindow, nullptr, TRUE);
  }
  RedrawWindow(pane, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void JumpElevationMarker(HWND pane, UINT, LPARAM lParam) {
  if (!pane || !ElevationMarkerWindow || Blocked()) return;
  const int y = (SHORT)HIWORD(lParam);
  ElevationSlider.markerPosition = LimitPosition(std::lround(y / StepHeight(PaneHeight(pane))));
  ElevationSlider.below = ElevationSlider.above = 0;
  MoveMarkerTo(ElevationSlider.markerPosition);
  ShowWindow(ElevationMarkerWindow, SW_SHOWNA);
  UpdateWindow(ElevationMarkerWindow);
  DragElevationMarker(ElevationMarkerWindow);
}

void DragElevationMarker(HWND marker) {
  HWND pane = marker ? GetParent(marker) : nullptr;
  if (!pane || !ActiveDesign || !ActiveSettings()) return;
  if (Blocked()) return;
  const int k = TrackElevationMarker(pane, marker, ElevationSlider.markerPosition, ShowDragPosition);
  ElevationSlider.markerPosition = k;
  ElevationSlider.below = ElevationSlider.above = 0;
  float inches = 0.0f;
  const bool applied = ApplySliderValue(kElevationSliderZero - k, &inches);

  RefreshElevationState();
  if (const auto own = CurrentFrameProfile().elevationDragEndStep) {
    own(ActiveSettings(), inches, applied);
    return;
  }
  UpdatePropertiesPane(1);
  ModelNeedsRebuild = 1;
  if (ViewFrameWindow) RedrawWindow(ViewFrameWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  // The slider may set the working elevation alone, which is a step of its own.
  PushViewUndoState(LookupUiText("Elevation Slider"));
}

LRESULT ElevationPaneWindowProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      ElevationMarkerWindow =
          CreateWindowEx(0, "ElevationArrowClass", "", WS_CHILD | WS_VISIBLE, 0,
                         PositionY(kElevationSliderZero, PaneHeight(pane)) - 6, kElevationMarkerWidth,
                         kElevationMarkerHeight, pane, (HMENU)(INT_PTR)kElevationMarkerId, TheProgram().instance, nullptr);
      AddTool(pane, ElevationMarkerWindow, LookupUiText("Elevation Slider"));
      if (CurrentFrameProfile().elevationPaneTips) AddTool(pane, pane, "Elevation");
      return 0;
    }
    case WM_PAINT: PaintPane(pane); return 0;
    case WM_KEYDOWN: HandlePlanKeyDown(wParam, lParam); return 0;
    case WM_LBUTTONDOWN: JumpElevationMarker(pane, message, lParam); return 0;
    case WM_RBUTTONDOWN: ShowPopup(pane); return 0;
    case WM_DESTROY:
      if (ElevationPaneWindow == pane) ElevationMarkerWindow = nullptr;
      return 0;
    default: return DefWindowProc(pane, message, wParam, lParam);
  }
}

LRESULT ElevationArrowWindowProc(HWND marker, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (!MarkerFont) {
        LOGFONT font{};
        font.lfHeight = -9;
        std::strcpy(font.lfFaceName, "Arial");
        MarkerFont = CreateFontIndirect(&font);
      }
      HDC dc = GetDC(marker);
      if (MarkerFont) SelectObject(dc, MarkerFont);
      SetTextAlign(dc, TA_UPDATECP | TA_CENTER);
      SetBkMode(dc, TRANSPARENT);
      ReleaseDC(marker, dc);
      return 0;
    }
    case WM_PAINT: PaintMarker(marker); return 0;
    case WM_LBUTTONDOWN: DragElevationMarker(marker); return 0;
    case WM_RBUTTONDOWN: ShowPopup(GetParent(marker)); return 0;
    case WM_KEYDOWN: HandlePlanKeyDown(wParam, lParam); return 0;
    case WM_DESTROY:
      if (ElevationMarkerWindow == marker) ElevationMarkerWindow = nullptr;
      return 0;
    default: return DefWindowProc(marker, message, wParam, lParam);
  }
}
