/*
 * Lets the user choose how the 3D view becomes a picture, then writes that picture to a file or
 * starts a separate program to print it. ShowPrintExportOptionsDialog marks the run as print or
 * export, the dialog procedure fills the one shared set of choices when OK is accepted, and
 * MakeImage then reads them. MakeImage prepares the windows, captures or renders into a working
 * bitmap, puts the windows back and converts the bitmap to the target. The choices outlive the
 * dialog, so the next run starts from them.
 */
#include "window3d/print_export_services.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "files/image_files.h"
#include "materials/palette_bar.h"
#include "pages/modal_dialogs.h"
#include "platform/base/msgbox.h"
#include "platform/base/process.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/file_dialogs.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "services/view3d_window.h"
#include "view3d/design_model.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "window3d/image_capture.h"

namespace {

constexpr int kFirstFormat = 100, kLastFormat = 105;
// Quality 200 takes the image already on screen; 201 to 204 render it afresh. Sizes apply only to
// a fresh render, so much of the code below tests for 200.
constexpr int kFirstQuality = 200, kLastQuality = 204, kShownImage = 200;
constexpr int kCurrentSize = 300, kFullScreen = 301, kCustomSize = 302;
constexpr int kCustomControls[] = {310, 311, 320, 321, 330, 331};
constexpr int kWidthField = 320, kHeightField = 321, kWidthMax = 330, kHeightMax = 331;
constexpr int kSmallestSide = 10, kStatusStrip = 11;
// Indexed by quality minus 200, so the order must follow the radio buttons: quality 203 gives 15
// passes. The first entry keeps the index aligned, since quality 200 does not render.
constexpr int32_t kPasses[] = {0, 4, 8, 15, 24};
// The export command whose file filter each format's Save dialog takes.
constexpr int kExportCommands[] = {kCmdFileImageOptions,  kCmdFileImageOptions1, kCmdFileImageOptions2,
                                   kCmdFileImageOptions3, kCmdFileImageOptions4, kCmdFileImageOptions5};

// The 3D view window's frame round its client area, and the status strip under the render
// window: what a custom size needs besides its pixels. Taken from the window itself when there
// is one, else from the system metrics.
int HorizontalOverhead() {
  RECT outer{}, inner{};
  if (ViewFrameWindow && GetWindowRect(ViewFrameWindow, &outer) && GetClientRect(ViewFrameWindow, &inner))
    return (outer.right - outer.left) - (inner.right - inner.left);
  return 2 * GetSystemMetrics(SM_CYSIZEFRAME) + 2 * GetSystemMetrics(SM_CXEDGE);
}
int VerticalOverhead() {
  RECT outer{}, inner{};
  if (ViewFrameWindow && GetWindowRect(ViewFrameWindow, &outer) && GetClientRect(ViewFrameWindow, &inner))
    return (outer.bottom - outer.top) - (inner.bottom - inner.top) + kStatusStrip;
  return 2 * GetSystemMetrics(SM_CXSIZEFRAME) + 2 * GetSystemMetrics(SM_CYEDGE) + kStatusStrip +
         GetSystemMetrics(SM_CYSMCAPTION);
}

// The largest custom size is what fits in the program frame's client area once the overheads are
// taken off: a client 1280 wide with an overhead of 16 allows 1264. The floor of 10 keeps the
// maximum from falling below the minimum, also when there is no frame and the rectangle stays
// zero.
void ComputeMaxima(ImageOutputChoices& c) {
  RECT client{};
  if (HWND frame = TheProgram().frame) GetClientRect(frame, &client);
  c.maxWidth = std::max<int32_t>(kSmallestSide, client.right - client.left - HorizontalOverhead());
  c.maxHeight = std::max<int32_t>(kSmallestSide, client.bottom - client.top - VerticalOverhead());
}

// Gives the id of the first checked button in the range, or the caller's fallback when none is
// checked.
int CheckedIn(HWND dialog, int first, int last, int none) {
  for (int id = first; id <= last; ++id)
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) return id;
  return none;
}

void EnableCustom(HWND dialog, bool on) {
  for (int id : kCustomControls) EnableWindow(GetDlgItem(dialog, id), on);
}

// Must run after each change of quality or size, because both decide what is enabled. The custom
// fields need a fresh render and the custom button checked; choosing quality 200 greys them
// without clearing the size button.
void EnableSizes(HWND dialog) {
  const bool fresh = CheckedIn(dialog, kFirstQuality, kLastQuality, kShownImage) != kShownImage;
  for (int id = kCurrentSize; id <= kCustomSize; ++id) EnableWindow(GetDlgItem(dialog, id), fresh);
  EnableCustom(dialog, fresh && IsDlgButtonChecked(dialog, kCustomSize) == BST_CHECKED);
}

void ShowMaximum(HWND dialog, int id, int32_t value) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%ld", LookupUiText("Max: "), static_cast<long>(value));
  SetDlgItemText(dialog, id, text);
}

void Initialise(HWND dialog) {
  ImageOutputChoices& c = TheImageOutputChoices();
  RECT r{};
  GetWindowRect(dialog, &r);
  SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(GetDlgItem(dialog, kFullScreen), SW_HIDE);
  // When printing, the format is fixed beforehand and no format button is set.
  if (!c.print) CheckRadioButton(dialog, kFirstFormat, kLastFormat, c.format);
  CheckRadioButton(dialog, kFirstQuality, kLastQuality, c.quality);
  CheckRadioButton(dialog, kCurrentSize, kCustomSize, c.size);
  // The maxima are worked out on each opening, before they are shown or used as limits, since the
  // frame may have been resized since last time.
  ComputeMaxima(c);
  ShowMaximum(dialog, kWidthMax, c.maxWidth);
  ShowMaximum(dialog, kHeightMax, c.maxHeight);
  // A remembered size may no longer fit: 1600 becomes 1264 if that is now the maximum. This
  // changes the shared choices at once, so it holds even if the dialog is then cancelled.
  c.width = std::min(c.width, c.maxWidth);
  c.height = std::min(c.height, c.maxHeight);
  SetDlgItemInt(dialog, kWidthField, UINT(c.width), FALSE);
  SetDlgItemInt(dialog, kHeightField, UINT(c.height), FALSE);
  EnableSizes(dialog);
}

// A custom size must lie within 10 and the maxima: beyond them it is set to the maximum, and
// the dialog says so and stays open.
bool CustomSizeFits(HWND dialog) {
  ImageOutputChoices& c = TheImageOutputChoices();
  BOOL gotWidth = FALSE, gotHeight = FALSE;
  // Read as signed, so that "-5" arrives as a negative number and fails the lower limit. Empty or
  // non-numeric text leaves the got flag FALSE and counts as not fitting.
  const long width = long(int(GetDlgItemInt(dialog, kWidthField, &gotWidth, TRUE)));
  const long height = long(int(GetDlgItemInt(dialog, kHeightField, &gotHeight, TRUE)));
  const bool widthFits = gotWidth && width >= kSmallestSide && width <= c.maxWidth;
  const bool heightFits = gotHeight && height >= kSmallestSide && height <= c.maxHeight;
  if (widthFits && heightFits) return true;
  // Only the side that failed is replaced, and one that is too small also goes to the maximum:
  // with maxima of 1264 by 750, 5 by 400 becomes 1264 by 400.
  if (!widthFits) SetDlgItemInt(dialog, kWidthField, UINT(c.maxWidth), FALSE);
  if (!heightFits) SetDlgItemInt(dialog, kHeightField, UINT(c.maxHeight), FALSE);
  char text[256];
  std::snprintf(text, sizeof text, LookupUiText("The custom size must be from %d to %ld by %ld pixels; it is set to the largest."),
                kSmallestSide, static_cast<long>(c.maxWidth), static_cast<long>(c.maxHeight));
  MessageBox(dialog, text, ProgramTitle, MB_OK | MB_ICONINFORMATION);
  return false;
}

// Nothing is stored until the custom size has passed, so a refused OK leaves the earlier choices
// as they were. Width and height are stored only for a custom size; otherwise the last ones are
// kept.
bool Accept(HWND dialog) {
  ImageOutputChoices& c = TheImageOutputChoices();
  const int quality = CheckedIn(dialog, kFirstQuality, kLastQuality, kShownImage);
  const bool custom = IsDlgButtonChecked(dialog, kCustomSize) == BST_CHECKED && quality != kShownImage;
  if (custom && !CustomSizeFits(dialog)) return false;
  c.format = c.print ? int16_t(kFirstFormat) : int16_t(CheckedIn(dialog, kFirstFormat, kLastFormat, kFirstFormat));
  c.quality = int16_t(quality);
  // With quality 200 the size falls back to the current one, whatever size button is still
  // checked.
  c.size = int16_t(custom ? kCustomSize : IsDlgButtonChecked(dialog, kFullScreen) == BST_CHECKED && quality != kShownImage
                                              ? kFullScreen
                                              : kCurrentSize);
  if (custom) {
    c.width = int32_t(GetDlgItemInt(dialog, kWidthField, nullptr, TRUE));
    c.height = int32_t(GetDlgItemInt(dialog, kHeightField, nullptr, TRUE));
  }
  return true;
}

void ProgramMessage(const char* text, const char* caption) {
  MessageBox(nullptr, LookupUiText(text), LookupUiText(caption), MB_OK | MB_TASKMODAL);
}

// The 3D view window shown, for a fresh render at the chosen size with the render window on top.
void PrepareWindows(const ImageOutputChoices& c, bool* paletteShown) {
  // A view that is missing or hidden may be out of date, so it is shown, any postponed rebuild is
  // done, and a redraw is requested before the picture is taken.
  if (!View3DWindow || !IsWindowVisible(View3DWindow)) {
    SetPaletteEditMode(0);
    if (ViewFrameWindow) ShowWindow(ViewFrameWindow, SW_SHOW);
    if (Design3DRebuildPending) {
      Design3DRebuildPending = false;
      RebuildDesign3D();
    }
    SceneChanged = 1;
    RequestViewRedraw();
  }
  *paletteShown = ViewPaletteBarWindow && IsWindowVisible(ViewPaletteBarWindow);
  if (c.quality != kShownImage && *paletteShown) LayoutPaletteBar(0);
  if (!View3DWindow || !ViewFrameWindow || c.quality == kShownImage || c.size == kCurrentSize) return;
  const int h = HorizontalOverhead(), v = VerticalOverhead();
  RECT client{};
  if (TheProgram().frame) GetClientRect(TheProgram().frame, &client);
  if (c.size == kFullScreen) MoveWindow(ViewFrameWindow, 0, 0, client.right, client.bottom, TRUE);
  else MoveWindow(ViewFrameWindow, 0, 0, c.width + h, c.height + v, TRUE);
  RECT inner{};
  GetClientRect(ViewFrameWindow, &inner);
  // The height leaves out the 11 pixel strip that the vertical overhead added. For a custom 640 by
  // 480 the frame's client area comes to 640 by 491, and the render window gets exactly 640 by
  // 480.
  SetWindowPos(View3DWindow, HWND_TOPMOST, 0, 0, inner.right, inner.bottom - kStatusStrip, 0);
}

// The image made and handed over: written to the target, or printed from "\PRINT3D.BMP".
void MakeImage() {
  ImageOutputChoices& c = TheImageOutputChoices();
  DesignSettings* s = ActiveSettings();
  HWND frame = TheProgram().frame;
  if (!s || !frame) return;
  char target[512] = "";
  if (c.print) {
    std::snprintf(target, sizeof target, "%s\\PRINT3D.BMP", TheProgram().folder.c_str());
  } else {
    // The format picks the command by its offset: format 102 takes the third entry. The format
    // must therefore stay within 100 to 105.
    PrepareExportImageDialog(frame, kExportCommands[c.format - kFirstFormat]);
    ProposeFilePath(target, sizeof target, LookupUiText("Untitled"));
    char title[512] = "";
    // Cancelling the Save dialog ends here, before any window is moved or the design's quality is
    // changed.
    if (!ShowExportImageDialog(frame, target, title)) return;
  }
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  bool paletteShown = false;
  PrepareWindows(c, &paletteShown);
  if (!View3DWindow) {
    SetCursor(previous);
    return;
  }
  // Paints what is pending in the frame now, rather than after the capture.
  UpdateWindow(frame);
  // The picture goes first to the program's working bitmap, then into the target's format.
  const std::string working = TheProgram().folder + "\\Textures\\CustomTextures\\imagora.bmp";
  bool made = false;
  // Cleared first, so that a cancel left over from an earlier render is not taken for one of this
  // image.
  RenderCancelled = 0;
  if (c.quality == kShownImage) {
    made = SaveViewImage(working.c_str());
  } else {
    // The chosen quality becomes the design's own pass count, which later final renders use too
    // and the design file keeps.
    const int32_t passes = kPasses[c.quality - kFirstQuality];
    // The design is marked modified only when the pass count really differs, so exporting again at
    // the same quality does not mark it.
    if (s->finalQualityLevel != passes) s->modified = 1;
    s->finalQualityLevel = passes;
    made = SaveViewImageRerendered(working.c_str());
  }
  // Undoes the topmost state set for the render, before any message box appears. It is harmless if
  // the window was never made topmost.
  if (View3DWindow) SetWindowPos(View3DWindow, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  if (c.quality != kShownImage && c.size != kCurrentSize) SendMessage(frame, WM_COMMAND, kCmdWindow3DQuarter, 0);
  if (paletteShown && c.quality != kShownImage) LayoutPaletteBar(1);
  // Tested before the result, so a cancelled render is never converted, even if the save reported
  // success.
  if (RenderCancelled) {
    RenderCancelled = 0;
    ProgramMessage("Rendering Interrupted, no image will be saved or printed.", "Rendering Interrupted");
  } else if (made) {
    // Printing goes through this conversion too, as the program started below needs the finished
    // bitmap on disk.
    if (!ConvertImageFile(working.c_str(), target)) {
      ProgramMessage("The image could not be written.", ProgramTitle);
    } else if (c.print) {
      casarix::ParsedCommandLine program;
      casarix::ParseCommandLine(TheProgram().folder + "\\Platewise.EXE", &program);
      casarix::SpawnRequest start;
      start.program = program.program;
      start.showCmd = SW_SHOWNORMAL;
      // An empty program name counts as a failed start, and StartProgram is then not called.
      if (start.program.empty() || !casarix::StartProgram(start))
        ProgramMessage("An error occurred while attempting to print the 3D Vivascope image.  Please make sure your "
                       "software was properly installed and enough memory is available.",
                       "Platewise Cannot Open");
    }
  }
  SetWorkingDirectoryToProgram();
  SetCursor(previous ? previous : LoadCursor(nullptr, IDC_ARROW));
}

}  // namespace

ImageOutputChoices& TheImageOutputChoices() {
  // Created on first use and kept until the program ends; the caller gets a reference, so changes
  // are seen everywhere at once.
  static ImageOutputChoices choices;
  return choices;
}

INT_PTR CALLBACK ImageOutputDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      Initialise(dialog);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id >= kFirstFormat && id <= kLastFormat) return CheckRadioButton(dialog, kFirstFormat, kLastFormat, id), TRUE;
      if (id >= kFirstQuality && id <= kLastQuality) {
        CheckRadioButton(dialog, kFirstQuality, kLastQuality, id);
        EnableSizes(dialog);
        return TRUE;
      }
      if (id >= kCurrentSize && id <= kCustomSize) {
        CheckRadioButton(dialog, kCurrentSize, kCustomSize, id);
        EnableSizes(dialog);
        return TRUE;
      }
      if (id == IDOK) {
        // Ends with 1 only when the choices were stored; a refused size leaves the dialog open.
        // The caller makes an image on 1 alone.
        if (Accept(dialog)) EndDialog(dialog, 1);
        return TRUE;
      }
      if (id == IDCANCEL) return EndDialog(dialog, 0), TRUE;
      return FALSE;
    }
    default: return FALSE;
  }
}

// Returns true once the options were accepted, even if the Save dialog is then cancelled or the
// image fails, as MakeImage reports no result. False means no design or settings, or a dialog not
// confirmed.
bool ShowPrintExportOptionsDialog(int print) {
  if (!ActiveDesign || !ActiveSettings()) return false;
  ImageOutputChoices& c = TheImageOutputChoices();
  c.print = print != 0;
  // Export shares this field, so after a print the export dialog opens at the first format.
  if (c.print) c.format = kFirstFormat;
  const int id = c.print ? kPrint3DOptionsDialogId : kExportOptionsDialogId;
  if (RunProgramDialog(id, ImageOutputDialogProc) != 1) return false;
  MakeImage();
  return true;
}
