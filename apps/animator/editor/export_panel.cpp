/*
 * Runs the side panel that edits the video values in AnimatorSettings and shows what video they
 * will make. Messages reach DispatchSidePanelMessage, which passes commands and scrolls to
 * handlers that write straight into the settings. Changes that affect the totals then send
 * kAnimCmdPanelRefresh back to the panel, and Refresh clamps the values, recomputes VideoTotals
 * and rewrites the controls. VideoSizes is shared state too: its fifth row is read from the 3D
 * view just before that size is shown, so it has to be refreshed before ChosenVideoSize uses it.
 * The custom size goes through its own modal dialog on a working copy, and reaches the settings
 * after OK.
 */
#include "apps/animator/editor/export_panel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "apps/animator/model/dadaraza_profile.h"
#include "apps/animator/files/exchange_client.h"
#include "apps/animator/files/frame_requests.h"
#include "apps/animator/editor/frame_loop.h"
#include "apps/animator/model/frame_plan.h"
#include "apps/animator/model/path_records.h"
#include "apps/animator/files/video_writer.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/program_identity.h"
#include "platform/base/msgbox.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "services/view3d_window.h"

// Row i belongs to preset i + 1. These are starting values: ReadCurrentSize overwrites the last
// row from the 3D view's client area, and row 0 is also the upper limit of the custom size dialog.
int32_t VideoSizes[5][2] = {{800, 538}, {400, 268}, {200, 134}, {100, 68}, {200, 134}};
VideoTotalsRecord VideoTotals;

namespace {

// The controls of dialog 2007.
constexpr int kRateScroll = 15, kRateText = 16;
constexpr int kQualityFirst = 20, kQualityLast = 25;
// The size radios 30..35 must stay consecutive and in preset order, because the preset is computed
// as id - 30 + 1: radio 32 gives preset 3.
constexpr int kSizeFirst = 30, kSizeCurrent = 34, kSizeCustomRadio = 35, kSizeCustomButton = 36;
constexpr int kSpeedScroll = 60, kShadowsBox = 63, kPlayBox = 64, kFadeFromBox = 65, kFadeToBox = 66;
constexpr int kBlankScroll = 67, kBlankText = 68;
constexpr int kSizeText = 500, kLengthText = 501, kFramesText = 502, kPathsText = 503, kRateShown = 504;
constexpr int kCompressorText = 505, kCompressorButton = 506, kDefaultButton = 507, kTempButton = 508;
// Dialog 2009, the custom size.
constexpr int kCustomSizeDialog = 2009, kWidthField = 36, kHeightField = 37, kWidthMax = 40, kHeightMax = 41;

// Indexed by radio id - 20, so it needs one entry for each of the radios 20..25.
// KeepVideoValuesInRange also uses it as the list of permitted pass counts.
constexpr int32_t kPassesOfRadio[6] = {1, 2, 4, 8, 15, 24};

// An entry with a null text registers no tip; SetPanelToolTips skips it.
const PanelToolTip kTips[] = {
    {20, nullptr},
    {21, "Export Standard Quality(No Anti-Alias)"},
    {22, "Export Low Quality(Fast Anit-Alias)"},
    {23, "Export High Quality(Moderate)"},
    {24, "Export Ultra-High Quality(Slow)"},
    {25, "Export Excellent Quality(Very Slow)"},
    {30, "Large Video Size(Pixels)"},
    {31, "Medium Video Size(Pixels)"},
    {32, "Small Video Size(Pixels)"},
    {33, "Very Small Video Size(Pixels)"},
    {34, "Use Vivascope Window Size(Pixels)"},
    {35, "Custom Video Size(Pixels)"},
    {36, "Enter Custom Size"},
    {16, "Frames Per Second"},
    {60, "Preview Speed"},
    {63, "Shadow Toggle While Previewing"},
    {64, "Play Video After Exporting"},
    {65, "Fade From Black On Video Start"},
    {66, "Fade To Black On Video End"},
};

// Guards the code that walks the design. OnCommand dereferences ActiveDesign->settings without
// asking again, because the dispatcher has already made this test.
bool HasSettings() { return ActiveDesign && ActiveDesign->settings; }

void SetNumber(HWND dialog, int id, int32_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", value);
  SetDlgItemText(dialog, id, text);
}

// Without a 3D window the last size read stays in the row.
void ReadCurrentSize() {
  if (!View3DWindow) return;
  RECT rc;
  GetClientRect(View3DWindow, &rc);
  VideoSizes[4][0] = rc.right - rc.left;
  VideoSizes[4][1] = rc.bottom - rc.top;
}

// A count that is not in the table gives radio 20, the same one as a single pass.
int QualityRadio(int32_t passes) {
  for (int i = 0; i < 6; ++i)
    if (kPassesOfRadio[i] == passes) return kQualityFirst + i;
  return kQualityFirst;
}

// Also repairs the setting: a preset outside 1..6, such as 9, is stored as 5. For preset 5 the
// window is measured again first, since ChosenVideoSize merely reads the table and would otherwise
// report an older size.
void ShowSizeRadio(HWND dialog) {
  DadarazaSettings& a = AnimatorSettings;
  if (a.videoSizePreset < 1 || a.videoSizePreset > 6) a.videoSizePreset = 5;
  if (a.videoSizePreset == 5) ReadCurrentSize();
  CheckRadioButton(dialog, kSizeFirst, kSizeCustomRadio, kSizeFirst + a.videoSizePreset - 1);
  int32_t w = 0, h = 0;
  ChosenVideoSize(&w, &h);
  char text[48];
  std::snprintf(text, sizeof text, "%d x %d", w, h);
  SetDlgItemText(dialog, kSizeText, text);
}

void ShowValues(HWND dialog) {
  const DadarazaSettings& a = AnimatorSettings;
  // The rate bar runs backwards so that up means faster: its position is 35 - rate, which maps 30
  // frames to the top position 5 and 5 frames to the bottom position 30.
  SetScrollPos(GetDlgItem(dialog, kRateScroll), SB_CTL, 35 - a.framesPerSecond, TRUE);
  SetNumber(dialog, kRateText, a.framesPerSecond);
  SetScrollPos(GetDlgItem(dialog, kSpeedScroll), SB_CTL, static_cast<int>(a.previewSpeed), TRUE);
  CheckDlgButton(dialog, kShadowsBox, a.previewShadows ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kPlayBox, a.playAfterExport ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kFadeFromBox, a.fadeFromBlack ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kFadeToBox, a.fadeToBlack ? BST_CHECKED : BST_UNCHECKED);
  SetNumber(dialog, kBlankText, a.blankFrames);
}

// Clamping comes first because the totals are computed from the rate and the blank frames, and the
// texts below from the totals.
void Refresh(HWND dialog) {
  KeepVideoValuesInRange();
  ComputeVideoTotals();
  char text[96];
  FormatVideoLength(VideoTotals.totalSeconds, text, sizeof text);
  SetDlgItemText(dialog, kLengthText, text);
  FormatVideoFrames(VideoTotals.totalFrames, text, sizeof text);
  SetDlgItemText(dialog, kFramesText, text);
  SetNumber(dialog, kPathsText, VideoTotals.activePaths);
  std::snprintf(text, sizeof text, "%d%s", AnimatorSettings.framesPerSecond, LookupUiText(" Frames/Sec"));
  SetDlgItemText(dialog, kRateShown, text);
  // The placeholder is stored in the shared Compressor record itself, so the name is no longer
  // empty after this.
  if (!Compressor.name[0])
    std::snprintf(Compressor.name, sizeof Compressor.name, "%s", LookupUiText("No Compression Codec Selected"));
  SetDlgItemText(dialog, kCompressorText, Compressor.name);
  ShowValues(dialog);
  CheckRadioButton(dialog, kQualityFirst, kQualityLast, QualityRadio(AnimatorSettings.exportPasses));
  ShowSizeRadio(dialog);
}

void InitDialog(HWND dialog) {
  KeepVideoValuesInRange();
  const DadarazaSettings& a = AnimatorSettings;
  SetScrollRange(GetDlgItem(dialog, kRateScroll), SB_CTL, 5, 30, FALSE);
  SetScrollPos(GetDlgItem(dialog, kRateScroll), SB_CTL, 35 - a.framesPerSecond, TRUE);
  SetNumber(dialog, kRateText, a.framesPerSecond);
  SetScrollRange(GetDlgItem(dialog, kSpeedScroll), SB_CTL, 1, 100, FALSE);
  // This bar serves as a pair of arrows: its thumb is put in the middle of 0..2 and OnScroll never
  // moves it, so there is room to scroll both ways whatever the count is.
  SetScrollRange(GetDlgItem(dialog, kBlankScroll), SB_CTL, 0, 2, FALSE);
  SetScrollPos(GetDlgItem(dialog, kBlankScroll), SB_CTL, 1, FALSE);
  ShowValues(dialog);
  CheckRadioButton(dialog, kQualityFirst, kQualityLast, kQualityFirst + 1);
  ShowSizeRadio(dialog);
  SetPanelToolTips(dialog, kTips, static_cast<int>(sizeof kTips / sizeof kTips[0]));
}

// The scroll codes: 0 and 2 towards the top or left, 1 and 3 towards the bottom or right, 4 and
// 5 the thumb.
int Scrolled(int position, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case SB_LINEUP: case SB_PAGEUP: return position - 1;
    case SB_LINEDOWN: case SB_PAGEDOWN: return position + 1;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: return static_cast<int16_t>(HIWORD(wParam));
    default: return position;
  }
}

// New positions are worked out from the setting, not from the bar, so the two agree again after
// each step even if the setting was changed elsewhere.
void OnScroll(HWND dialog, WPARAM wParam, HWND bar) {
  DadarazaSettings& a = AnimatorSettings;
  const int id = GetDlgCtrlID(bar);
  if (id == kRateScroll) {
    // At 30 frames the position is 5; a line up gives 4, is clamped to 5 and the rate stays 30. A
    // line down gives 6, so 29 frames.
    const int position = std::clamp(Scrolled(35 - a.framesPerSecond, wParam), 5, 30);
    SetScrollPos(bar, SB_CTL, position, TRUE);
    a.framesPerSecond = 35 - position;
    SetNumber(dialog, kRateText, a.framesPerSecond);
    SendMessage(dialog, kAnimCmdPanelRefresh, 0, 0);
  } else if (id == kBlankScroll) {
    const int code = LOWORD(wParam);
    // Up adds a blank frame with no upper limit, down stops at 1, and thumb movements are ignored
    // because the position carries no value here.
    if (code == SB_LINEUP || code == SB_PAGEUP) ++a.blankFrames;
    else if (code == SB_LINEDOWN || code == SB_PAGEDOWN) a.blankFrames = std::max(1, a.blankFrames - 1);
    else return;
    SetNumber(dialog, kBlankText, a.blankFrames);
    SendMessage(dialog, kAnimCmdPanelRefresh, 0, 0);
  } else if (id == kSpeedScroll) {
    // The preview speed has no part in the video's totals, so no refresh is sent.
    const int position = std::clamp(Scrolled(static_cast<int>(a.previewSpeed), wParam), 1, 100);
    SetScrollPos(bar, SB_CTL, position, TRUE);
    a.previewSpeed = static_cast<float>(position);
  }
}

// The undo state is pushed after the value has flipped. Any nonzero value counts as on and becomes
// 0. The refresh is for boxes that alter the totals: the two fades add blank frames, while shadows
// and playback add none.
void Toggle(HWND dialog, uint8_t* value, int box, const char* undo, bool refresh) {
  *value = *value ? 0 : 1;
  CheckDlgButton(dialog, box, *value ? BST_CHECKED : BST_UNCHECKED);
  PushUndoStateForAddOns(undo);
  if (refresh) SendMessage(dialog, kAnimCmdPanelRefresh, 0, 0);
}

void OnCommand(HWND dialog, WPARAM wParam) {
  DadarazaSettings& a = AnimatorSettings;
  const int id = LOWORD(wParam);
  const bool clicked = HIWORD(wParam) == BN_CLICKED;
  HWND frame = TheProgram().frame;
  switch (id) {
    case kSizeCustomButton:
      if (EditCustomVideoSize(ActiveDesign->settings)) {
        if (frame) SendMessage(frame, WM_COMMAND, kCmdWindow3DFull, 0);
        a.videoSizePreset = 6;
        CheckRadioButton(dialog, kSizeFirst, kSizeCustomRadio, kSizeCustomRadio);
        if (frame) SendMessage(frame, WM_COMMAND, kCmdWindow3DFull, 0);
        ShowSizeRadio(dialog);
      }
      return;
    case kCompressorButton: ChooseVideoCompressor(); return;
    case kDefaultButton: SelectDefaultCompressor(); return;
    case kTempButton: ChooseTempFolder(); return;
    default: break;
  }
  if (!clicked) return;
  if (id >= kSizeFirst && id <= kSizeCustomRadio) {
    // The preset is stored before the frame gets its command, and ShowSizeRadio runs after it, so
    // that with preset 5 the text shows the view's size as it is once the command has been carried
    // out.
    a.videoSizePreset = static_cast<int16_t>(id - kSizeFirst + 1);
    CheckRadioButton(dialog, kSizeFirst, kSizeCustomRadio, id);
    if (id < kSizeCurrent) MeasureVideoSizes();
    if (id == kSizeCurrent) ReadCurrentSize();
    if (frame) SendMessage(frame, WM_COMMAND, kCmdWindow3DFull, 0);
    ShowSizeRadio(dialog);
  } else if (id >= kQualityFirst && id <= kQualityLast) {
    // Radio 23 picks entry 3, which is 8 passes.
    a.exportPasses = kPassesOfRadio[id - kQualityFirst];
    CheckRadioButton(dialog, kQualityFirst, kQualityLast, id);
  } else if (id == kShadowsBox) {
    Toggle(dialog, &a.previewShadows, id, "Preview Shadows", false);
  } else if (id == kPlayBox) {
    Toggle(dialog, &a.playAfterExport, id, "AutoPlay", false);
  } else if (id == kFadeFromBox) {
    Toggle(dialog, &a.fadeFromBlack, id, "Fade In Transition", true);
  } else if (id == kFadeToBox) {
    Toggle(dialog, &a.fadeToBlack, id, "Fade Out Transition", true);
  }
}

// Dialog 2009: the working size is written back only on OK.
struct CustomSize {
  int32_t width, height;
};

INT_PTR CALLBACK CustomVideoSizeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!HasSettings()) return FALSE;
  // Set on creation and kept for the later messages. It points at a local variable of
  // EditCustomVideoSize, which stays alive because the modal call does not return before the
  // dialog has ended.
  static CustomSize* working = nullptr;
  switch (message) {
    case WM_INITDIALOG: {
      working = reinterpret_cast<CustomSize*>(lParam);
      RECT rc;
      GetWindowRect(dialog, &rc);
      SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (rc.right - rc.left)) / 2,
                   (GetSystemMetrics(SM_CYSCREEN) - (rc.bottom - rc.top)) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      // Measured before the limits are shown, so the "Max" texts and the check on OK use the same
      // row 0.
      MeasureVideoSizes();
      SetNumber(dialog, kWidthField, working->width);
      SetNumber(dialog, kHeightField, working->height);
      SendDlgItemMessage(dialog, kHeightField, EM_SETSEL, 0, -1);
      SetFocus(GetDlgItem(dialog, kHeightField));
      char text[48];
      std::snprintf(text, sizeof text, "%s%d", LookupUiText("Max: "), VideoSizes[0][0]);
      SetDlgItemText(dialog, kWidthMax, text);
      std::snprintf(text, sizeof text, "%s%d", LookupUiText("Max: "), VideoSizes[0][1]);
      SetDlgItemText(dialog, kHeightMax, text);
      // FALSE tells the dialog manager to leave the focus where it was just set, on the height
      // field.
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        BOOL ok = FALSE;
        // Text that is not a number reads as 0, so an empty or garbled field is refused below as
        // too small. Negative input stays negative and is refused the same way.
        const int w = static_cast<int>(GetDlgItemInt(dialog, kWidthField, &ok, TRUE));
        const int h = static_cast<int>(GetDlgItemInt(dialog, kHeightField, &ok, TRUE));
        // Below one pixel there is no picture to export.
        if (w < 1 || h < 1) {
          MessageBox(nullptr, LookupUiText("The video size is too small."), LookupUiText(ProgramTitle),
                     MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
          // Returning without EndDialog keeps the dialog open with the typed values, so the user
          // can correct them.
          return TRUE;
        }
        if (w > VideoSizes[0][0] || h > VideoSizes[0][1]) {
          MessageBox(nullptr, LookupUiText("The video size is too large."), LookupUiText(ProgramTitle),
                     MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
          return TRUE;
        }
        working->width = w, working->height = h;
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

void ChosenVideoSize(int32_t* width, int32_t* height) {
  const int16_t preset = AnimatorSettings.videoSizePreset;
  if (preset == 6) {
    *width = AnimatorSettings.customVideoWidth, *height = AnimatorSettings.customVideoHeight;
  } else {
    // A preset outside 1..6 falls back to the 3D view's row without changing the setting;
    // ShowSizeRadio is the one that repairs it.
    const int i = preset >= 1 && preset <= 5 ? preset - 1 : 4;
    *width = VideoSizes[i][0], *height = VideoSizes[i][1];
  }
}

void KeepVideoValuesInRange() {
  DadarazaSettings& a = AnimatorSettings;
  a.framesPerSecond = std::clamp(a.framesPerSecond, 5, 30);
  // Comparisons with NaN are false, so the negated test catches it where a plain "less than 1"
  // would let it through.
  if (!(a.previewSpeed >= 1.0f)) a.previewSpeed = 1.0f;  // NaN too
  if (a.previewSpeed > 100.0f) a.previewSpeed = 100.0f;
  a.blankFrames = std::max(1, a.blankFrames);
  if (std::find(std::begin(kPassesOfRadio), std::end(kPassesOfRadio), a.exportPasses) == std::end(kPassesOfRadio))
    a.exportPasses = 1;
}

void FormatVideoLength(int32_t seconds, char* text, int size) {
  // Exactly 60 stays in seconds; 61 is the first value split into minutes.
  if (seconds > 60)
    std::snprintf(text, size, "%d%s%d%s", seconds / 60, LookupUiText(" Min,"), seconds % 60, LookupUiText(" Sec"));
  else
    std::snprintf(text, size, "%d%s", seconds, LookupUiText(" Seconds"));
}

void FormatVideoFrames(int32_t frames, char* text, int size) {
  std::snprintf(text, size, "%d%s", frames, frames > 0 ? LookupUiText(" (approx.)") : "");
}

// Sums the segments of the active paths, subtracts the frames that cross transitions overlap and
// adds the blank frames. With three key points of 2 s at 15 frames a second, one cross transition
// of 10 and both fades with 10 blank frames, it gives 2 x 2 x 15 + 10 + 10 - 10 = 70 frames, shown
// as 70 / 15 = 4 whole seconds. Without a design with settings the previous totals remain.
void ComputeVideoTotals() {
  if (!HasSettings()) return;
  const DadarazaSettings& a = AnimatorSettings;
  VideoTotals = VideoTotalsRecord{};
  int32_t seconds = 0, crossFrames = 0;
  for (ObjectRecord* path : AnimationPathsOfDesign()) {
    const AnimationPathFields* pf = PathFieldsOf(path);
    if (!pf || !pf->exportActive) continue;
    ++VideoTotals.activePaths;
    // A key point's seconds belong to the segment that starts there, so the last point's value is
    // not counted.
    for (OutlinePoint* p = path->firstPoint; p && p->next; p = p->next)
      if (const KeyPointFields* k = KeyPointFieldsOf(p)) seconds += k->segmentSeconds;
    if (!pf->segmentTransitions) continue;
    for (OutlinePoint* p = path->firstPoint; p && p->next; p = p->next) {
      const KeyPointFields* k = KeyPointFieldsOf(p);
      SegmentTransitions wanted;
      // The path's own fades can apply just at its ends: fading in on the first segment, fading
      // out on the one whose end point has no successor.
      wanted.fadeIn = pf->fadeIn && p == path->firstPoint;
      wanted.fadeOut = pf->fadeOut && !p->next->next;
      wanted.out = KeyPointLooksDiffer(p, p->next);
      const OutlinePoint* before = PreviousKeyPoint(path, p);
      wanted.in = before && KeyPointLooksDiffer(before, p);
      // Each cross transition is counted once, at the segment before the change of look. The
      // incoming side is still passed along, since it is part of what is asked for the segment.
      if (!wanted.out) continue;
      TransitionLengths lengths;
      // What was asked for may not be granted, so the frames are subtracted according to the
      // returned flags and not the wanted ones.
      const SegmentTransitions kept = ResetFrameState((k ? k->segmentSeconds : 0) * a.framesPerSecond, wanted, &lengths);
      if (kept.out) crossFrames += lengths.transition;
    }
  }
  int32_t frames = a.framesPerSecond * seconds;
  // An empty video stays at 0 frames: blank frames are added when there is something between them
  // to show.
  if (frames > 0) frames += (a.fadeFromBlack ? a.blankFrames : 0) + (a.fadeToBlack ? a.blankFrames : 0) - crossFrames;
  VideoTotals.totalFrames = frames;
  VideoTotals.totalSeconds = a.framesPerSecond > 0 ? frames / a.framesPerSecond : 0;
}

void SetPanelToolTips(HWND panel, const PanelToolTip* tips, int count) {
  HWND tip = TheProgram().toolTip;
  if (!panel || !tip) return;
  for (int i = 0; i < count; ++i) {
    HWND control = GetDlgItem(panel, tips[i].control);
    if (!control || !tips[i].text) continue;
    TOOLINFO tool{};
    tool.cbSize = 44;
    // The tip is identified by the control's window handle, and the tool tip window watches that
    // control's mouse messages itself, so the panel relays none.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = panel;
    tool.uId = (UINT_PTR)control;
    tool.lpszText = const_cast<LPSTR>(LookupUiText(tips[i].text));
    SendMessage(tip, TTM_ADDTOOL, 0, (LPARAM)&tool);
  }
}

void ChooseTempFolder() {
  const casarix::FolderChoice choice =
      casarix::BrowseForFolder(TheProgram().frame, nullptr, LookupUiText("Choose a temporary storage folder"));
  if (!choice.chosen || choice.path.empty()) return;
  std::snprintf(AnimatorSettings.tempFolder, sizeof AnimatorSettings.tempFolder, "%s", choice.path.c_str());
}

// Success is exactly 1: Cancel ends the dialog with 0 and a dialog that could not be created gives
// -1, and neither touches the settings. On OK the size has already been checked against 1 and row
// 0 of VideoSizes.
bool EditCustomVideoSize(DesignSettings* settings) {
  if (!settings || !View3DWindow || !ViewFrameWindow) return false;
  CustomSize working{AnimatorSettings.customVideoWidth, AnimatorSettings.customVideoHeight};
  if (DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kCustomSizeDialog), TheProgram().frame,
                     CustomVideoSizeDialogProc, reinterpret_cast<LPARAM>(&working)) != 1)
    return false;
  AnimatorSettings.customVideoWidth = static_cast<int16_t>(working.width);
  AnimatorSettings.customVideoHeight = static_cast<int16_t>(working.height);
  AnimatorSettings.videoSizePreset = 6;
  return true;
}

INT_PTR DispatchSidePanelMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                                 const SidePanelHandlers& handlers) {
  if (!HasSettings()) return 0;
  switch (message) {
    case WM_COMMAND:
      handlers.command(dialog, wParam);
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // A zero lParam means the scroll came from a window's own scroll bar, not a control, so
      // there is no bar to pass on.
      if (lParam) handlers.scroll(dialog, wParam, reinterpret_cast<HWND>(lParam));
      break;
    case kAnimCmdPanelRefresh:
      handlers.refresh(dialog);
      // Returns before the focus is moved, so a refresh sent by the program does not take the
      // keyboard from another window.
      return 0;
    default:
      return 0;
  }
  if (HWND frame = TheProgram().frame) SetFocus(frame);
  return 0;
}

INT_PTR ExportPanelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Handled ahead of the dispatcher, which drops messages while no design has settings; the scroll
  // ranges and tool tips must be set up even then. InitDialog reads AnimatorSettings and not the
  // design.
  if (message == WM_INITDIALOG) {
    InitDialog(dialog);
    return TRUE;
  }
  static const SidePanelHandlers handlers{OnCommand, OnScroll, Refresh};
  return DispatchSidePanelMessage(dialog, message, wParam, lParam, handlers);
}
