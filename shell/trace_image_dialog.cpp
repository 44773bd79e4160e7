/*
 * Runs a modal dialog that edits working copies of the active design's trace picture settings. On
 * opening, Initialise copies the settings into globals and fills the fields; the buttons then
 * change those globals, and Accept checks the fields and writes the settings. Sizes travel both
 * ways: pixels times scale become design lengths for display, and typed percentages or lengths
 * become scales again on OK. The chosen picture is measured and drawn from a converted BMP, so
 * conversion has to come first. A flag separates the dialog's own field writes from the user's
 * typing.
 */
#include "shell/trace_image_dialog.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/program/content_files.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "core/text/units.h"
#include "files/image_files.h"
#include "files/undo_push.h"
#include "services/dialog_fields.h"
#include "plan/plan_bitmap.h"
#include "plan/plan_paint.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/frame_link.h"
#include "services/program_services.h"
#include "services/file_dialogs.h"
#include "shell/image_open_dialog.h"

char TraceWorkingPath[512];
float TracePercentages[2];
// Refreshed by RefreshDimensions after a successful conversion; painting and OK measure into
// locals of their own.
int32_t TracePictureSize[2];
// These turn pixels into the displayed lengths. Accept does not read them: it works the final
// scales out from the fields.
float TraceWorkingScales[2];

namespace {

// Control ids, which have to match the IMAGETRACE dialog resource. kPercentage to kDimensions, 50
// to 51, is also the radio group range passed to SetRadioChoice.
constexpr int kHorizontal = 5, kVertical = 6, kWidth = 101, kHeight = 102, kPathText = 103, kVisible = 104;
constexpr int kSetImage = 100, kOriginalSize = 3, kPercentage = 50, kDimensions = 51, kPreview = 500;

const char kCouldNotOpen[] = "Image could not be opened.";
const char kSizeAboveZero[] = "The size must be greater than 0.";

// Set while the dialog writes its own fields, so that their change notifications do not
// switch the sizing mode.
bool Filling = false;

// Takes the unlocalised text, since the lookup happens here; callers pass the constants above as
// they are.
void Tell(HWND dialog, const char* text) {
  MessageBox(dialog, LookupUiText(text), ProgramTitle, MB_OK | MB_ICONINFORMATION);
}

// The picture converted into the trace BMP; false when it cannot be read.
bool ConvertWorkingPicture() {
  if (!TraceWorkingPath[0]) return false;
  char source[sizeof TraceWorkingPath];
  // The path is resolved in a copy, so the text shown in the dialog and saved on OK stays as it
  // was chosen.
  std::snprintf(source, sizeof source, "%s", TraceWorkingPath);
  ResolveContentPath(source, sizeof source);
  const bool converted = ConvertImageToBmp(source, TraceBmpFile().c_str());
  LastConvertedTracePath = TraceWorkingPath;
  return converted;
}

bool ConvertedPictureSize(int32_t* width, int32_t* height) {
  // The size is read from the BMP that the conversion has just written, so the order of the two
  // calls matters. When conversion fails, the outputs are left untouched.
  return ConvertWorkingPicture() && GetBmpImageSize(TraceBmpFile().c_str(), width, height);
}

// Width and height of the picture at the working scales, as lengths of the design.
void RefreshDimensions(HWND dialog, const DesignSettings* s) {
  // Without a readable picture there is nothing to measure, and the length fields keep their text.
  if (!ConvertedPictureSize(&TracePictureSize[0], &TracePictureSize[1])) return;
  const float width = std::trunc(float(TracePictureSize[0]) * TraceWorkingScales[0]);
  const float height = float(TracePictureSize[1]) * TraceWorkingScales[1];
  // Writing the fields sends change notifications at once, within these calls. Without the flag
  // they would select the lengths mode.
  Filling = true;
  SetDialogLength(dialog, kWidth, PlanPointsToDesign(width, s, 0), 0);
  SetDialogLength(dialog, kHeight, PlanPointsToDesign(height, s, 0), 0);
  Filling = false;
}

// A nonzero focus also puts the focus in the horizontal field, which Initialise asks for and
// OriginalSize does not.
void ShowPercentages(HWND dialog, int32_t focus) {
  Filling = true;
  SetDialogInteger(dialog, kHorizontal, int32_t(TracePercentages[0]), focus);
  SetDialogInteger(dialog, kVertical, int32_t(TracePercentages[1]), 0);
  Filling = false;
}

void ShowPath(HWND dialog) {
  Filling = true;
  SetDlgItemText(dialog, kPathText, TraceWorkingPath);
  Filling = false;
}

void Initialise(HWND dialog, DesignSettings* s) {
  std::snprintf(TraceWorkingPath, sizeof TraceWorkingPath, "%s", s->traceImageFile);
  TraceWorkingScales[0] = s->traceImageValues[0];
  TraceWorkingScales[1] = s->traceImageValues[1];
  // Settings hold scales as factors and the fields show percentages, so a scale of 0.5 appears as
  // 50.
  TracePercentages[0] = s->traceImageValues[0] * 100.0f;
  TracePercentages[1] = s->traceImageValues[1] * 100.0f;
  ShowPercentages(dialog, 1);
  if (TraceWorkingPath[0]) ShowPath(dialog);
  CheckDlgButton(dialog, kVisible, s->traceImageVisible ? BST_CHECKED : BST_UNCHECKED);
  SetRadioChoice(dialog, kPercentage, kPercentage, kDimensions);
  RefreshDimensions(dialog, s);
}

// The writes to the fields do not change the sizing mode, so the percentages mode is selected
// explicitly, even if lengths were in use before.
void OriginalSize(HWND dialog, DesignSettings* s) {
  TraceWorkingScales[0] = TraceWorkingScales[1] = 1.0f;
  TracePercentages[0] = TracePercentages[1] = 100.0f;
  ShowPercentages(dialog, 0);
  RefreshDimensions(dialog, s);
  SetRadioChoice(dialog, kPercentage, kPercentage, kDimensions);
}

void SetImage(HWND dialog, DesignSettings* s) {
  char before[sizeof TraceWorkingPath];
  // Conversion reads the path from TraceWorkingPath, so the new path has to go there before it is
  // known to work. This copy brings the old one back if it does not.
  std::snprintf(before, sizeof before, "%s", TraceWorkingPath);
  char file[512] = "", title[512] = "";
  PrepareOpenImageDialog(dialog);
  // Cancelling the Open dialog leaves before any working value has changed.
  if (!ShowOpenImageDialog(dialog, file, title)) return;
  std::snprintf(TraceWorkingPath, sizeof TraceWorkingPath, "%s", file);
  if (ConvertWorkingPicture()) {
    CheckDlgButton(dialog, kVisible, BST_CHECKED);
    TraceWorkingScales[0] = TraceWorkingScales[1] = 1.0f;
    RefreshDimensions(dialog, s);
  } else {
    std::snprintf(TraceWorkingPath, sizeof TraceWorkingPath, "%s", before);
    // A failed choice leaves the switch alone when an earlier picture is still there to show, and
    // clears it when there is none.
    if (!TraceWorkingPath[0]) {
      CheckDlgButton(dialog, kVisible, BST_UNCHECKED);
    }
    Tell(dialog, kCouldNotOpen);
  }
  ShowPath(dialog);
  // The repaint converts the path that is now current, so after a failed choice the preview is
  // made from the old picture again.
  InvalidateRect(dialog, nullptr, TRUE);
}

// The picture fitted into the preview frame at its aspect (never enlarged), on the button
// highlight colour, with a black line round it.
void PaintPreview(HWND dialog) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  if (TraceWorkingPath[0]) {
    std::string picture = TraceBmpFile();
    int32_t w = 0, h = 0;
    if (!ConvertedPictureSize(&w, &h)) {
      // When the chosen picture cannot be measured, a stock picture takes its place; if that fails
      // too, the zero size skips the drawing.
      picture = casarix::GetProgramFolder() + "\\Textures\\CustomTextures\\NA.QTX";
      if (!GetBmpImageSize(picture.c_str(), &w, &h)) w = h = 0;
    }
    HWND frame = GetDlgItem(dialog, kPreview);
    RECT area{};
    if (frame && w > 0 && h > 0) {
      GetClientRect(frame, &area);
      // The device context belongs to the dialog, so the frame's client rectangle is moved into
      // dialog coordinates. The 2 treats the RECT as its two corner points.
      MapWindowPoints(frame, dialog, reinterpret_cast<POINT*>(&area), 2);
      const int fw = area.right - area.left, fh = area.bottom - area.top;
      // The smallest ratio wins, and 1.0 caps it. A 400 by 100 picture in a 200 by 200 frame gets
      // min(1, 0.5, 2) = 0.5, so 200 by 50, and is drawn at 194 by 44 after the margin below.
      const double scale = std::min({1.0, double(fw) / w, double(fh) / h});
      const int pw = int(w * scale), ph = int(h * scale);
      RECT inside = area;
      InflateRect(&inside, -1, -1);
      FillRect(dc, &inside, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
      const int dw = pw - 6, dh = ph - 6;
      const int cx = (area.left + area.right) / 2, cy = (area.top + area.bottom) / 2;
      const int x = cx - dw / 2, y = cy - dh / 2;
      // The six pixel margin can use up a very small or very thin picture, which then leaves just
      // the background.
      if (dw > 0 && dh > 0) {
        SetStretchBltMode(dc, HALFTONE);
        DrawBitmapFileStretched(dc, picture.c_str(), dw, dh, x, y);
        // FrameRect draws its line inside the rectangle given, so one extra pixel on each side
        // puts the line around the picture and not over it.
        RECT line{x - 1, y - 1, x + dw + 1, y + dh + 1};
        FrameRect(dc, &line, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      }
    }
  }
  EndPaint(dialog, &ps);
}

// NaN fails the comparison and infinity fails the second test, so neither can become a scale.
bool Positive(float v) { return v > 0 && std::isfinite(v); }

// OK: the sizes are checked, then taken with the picture and its switch as one undo step.
void Accept(HWND dialog, DesignSettings* s) {
  float hscale = 1, vscale = 1;
  if (IsDlgButtonChecked(dialog, kDimensions) == BST_CHECKED) {
    bool validW = true, validH = true;
    const float width = GetDialogLength(dialog, kWidth, &validW), height = GetDialogLength(dialog, kHeight, &validH);
    // Each mode validates before its first write to the settings, so a refused OK leaves the
    // design untouched and the dialog open.
    if (!validW || !validH || !Positive(width) || !Positive(height)) return Tell(dialog, kSizeAboveZero);
    std::snprintf(s->traceImageFile, sizeof s->traceImageFile, "%s", TraceWorkingPath);
    int32_t w = 0, h = 0;
    if (ConvertedPictureSize(&w, &h) && w > 0 && h > 0) {
      // The reverse of RefreshDimensions. If 400 inches correspond to 800 pixels, a typed width of
      // 200 becomes 400 points, and 400 / 800 gives 0.5. An unreadable picture leaves both scales
      // at 1.
      hscale = DesignToPlanPoints(width, s, 0) / float(w);
      vscale = DesignToPlanPoints(height, s, 0) / float(h);
    }
  } else {
    const float horizontal = GetDialogFloat(dialog, kHorizontal), vertical = GetDialogFloat(dialog, kVertical);
    if (!Positive(horizontal) || !Positive(vertical)) return Tell(dialog, kSizeAboveZero);
    std::snprintf(s->traceImageFile, sizeof s->traceImageFile, "%s", TraceWorkingPath);
    hscale = horizontal / 100.0f, vscale = vertical / 100.0f;
  }
  s->traceImageValues[0] = hscale;
  s->traceImageValues[1] = vscale;
  s->traceImageVisible = IsDlgButtonChecked(dialog, kVisible) == BST_CHECKED ? 1 : 0;
  // Called once, after the path, scales and switch are all written, so they share a single undo
  // step.
  PushUndoState(LookupUiText("Resize Sketchlift Image"));
  EndDialog(dialog, 1);
}

}  // namespace

INT_PTR TraceImageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DesignSettings* s = ActiveSettings();
  if (!s) {
    // With no active settings there is nothing to edit, so the dialog closes at once with the same
    // result as Cancel.
    if (message == WM_INITDIALOG) EndDialog(dialog, 0);
    return FALSE;
  }
  switch (message) {
    case WM_INITDIALOG:
      Initialise(dialog, s);
      // FALSE tells Windows to keep the focus that was set here instead of moving it to the first
      // control.
      return FALSE;  // the focus is on the horizontal percentage
    case WM_PAINT:
      PaintPreview(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kHorizontal:
        case kVertical:
          // The notification code is not examined, so Filling is what tells the user's input from
          // the dialog's own writes.
          if (!Filling) SetRadioChoice(dialog, kPercentage, kPercentage, kDimensions);
          return TRUE;
        case kWidth:
        case kHeight:
          if (!Filling) SetRadioChoice(dialog, kDimensions, kPercentage, kDimensions);
          return TRUE;
        case kOriginalSize: OriginalSize(dialog, s); return TRUE;
        case kSetImage: SetImage(dialog, s); return TRUE;
        case IDOK: Accept(dialog, s); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

INT_PTR ShowTraceImageDialog() {
  // The result is the value given to EndDialog: 1 from Accept, 0 from Cancel or when there are no
  // active settings.
  return DialogBoxParam(ProgramResources(), "IMAGETRACE", FindFrameWindow(), TraceImageDialogProc, 0);
}
