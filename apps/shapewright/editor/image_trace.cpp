/*
 * Shows a picture behind the top, front and left views and runs the dialog that chooses the three
 * pictures and their sizes. Each plane is stored as raw fields in the settings, which
 * ReadTracePlane and WriteTracePlane turn into a TracePlane and back. To draw, the source is
 * converted to a bitmap file, loaded into the shared bitmap buffer, stretched into the view and
 * released again. If that fails, the plane is hidden and a message is posted so that the question
 * comes up outside the paint. The dialog edits copies and stores them only when all sizes are
 * valid.
 */
#include "apps/shapewright/editor/image_trace.h"

#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/length_fields.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/editor/transform_dialogs.h"
#include "apps/shapewright/editor/view_points.h"
#include "core/program/content_files.h"
#include "core/text/localisation.h"
#include "files/image_files.h"
#include "plan/plan_bitmap.h"
#include "platform/base/paths.h"
#include "platform/ui/ui.h"
#include "services/file_dialogs.h"
#include "services/program_services.h"
#include "shell/image_open_dialog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

// Goes up with each conversion tried, not with answers from the cache.
int32_t TraceConversions = 0;

namespace {

struct PlaneFields {
  int visible, path, sizes;
};
// The sizes are pairs of 4-byte floats, width then height, 8 bytes per plane. The side plane's
// height therefore lies at kSizes + 16 + 4. A kind other than front or side falls to the floor
// plane.
PlaneFields FieldsOf(int kind) {
  switch (kind) {
    case kFrontTrace: return {TraceField::kFrontVisible, TraceField::kFrontPath, TraceField::kSizes + 8};
    case kSideTrace: return {TraceField::kSideVisible, TraceField::kSidePath, TraceField::kSizes + 16};
    default: return {TraceField::kFloorVisible, TraceField::kFloorPath, TraceField::kSizes};
  }
}

// A cache of one entry, matching the single output file ImageTracePath that each conversion
// writes. An empty CachedBmp beside a filled source records a failure, so a bad picture is not
// converted again at each paint.
std::string CachedSource, CachedBmp;

}  // namespace

TracePlane ReadTracePlane(const ModelSettings* s, int kind) {
  TracePlane p;
  if (!s) return p;
  const PlaneFields f = FieldsOf(kind);
  p.visible = s->U8(f.visible);
  // The field is a file's bytes: it ends at its first NUL or at its size.
  const char* text = reinterpret_cast<const char*>(s->bytes + f.path);
  p.path.assign(text, strnlen(text, TraceField::kPathBytes - 1));
  p.width = s->F(f.sizes);
  p.height = s->F(f.sizes + 4);
  return p;
}

void WriteTracePlane(ModelSettings* s, int kind, const TracePlane& p) {
  if (!s) return;
  const PlaneFields f = FieldsOf(kind);
  s->Set<uint8_t>(f.visible, p.visible);
  // Clearing the whole field first leaves no tail of a longer old path and keeps the last byte
  // NUL. A path longer than kPathBytes - 1 is cut.
  std::memset(s->bytes + f.path, 0, TraceField::kPathBytes);
  std::memcpy(s->bytes + f.path, p.path.data(), std::min<size_t>(p.path.size(), TraceField::kPathBytes - 1));
  s->Set<float>(f.sizes, p.width);
  s->Set<float>(f.sizes + 4, p.height);
}

// Returns an empty string when there is no source or the conversion failed. The cache compares the
// path text alone; ForgetTraceConversion makes the same path convert again.
std::string TraceBmpFor(const std::string& source) {
  if (source.empty()) return {};
  if (source == CachedSource) return CachedBmp;
  // A path that is not there is looked for under the program's "\Content\" folder.
  char resolved[TraceField::kPathBytes] = {};
  std::snprintf(resolved, sizeof resolved, "%s", source.c_str());
  ResolveContentPath(resolved, sizeof resolved);
  ++TraceConversions;
  CachedSource = source;
  CachedBmp = ConvertImageToBmp(resolved, ImageTracePath.c_str()) ? ImageTracePath : std::string();
  return CachedBmp;
}

void ForgetTraceConversion() { CachedSource.clear(), CachedBmp.clear(); }

// ===================================================================== the views
void DrawImageTraceBackground(HWND view, HDC dc) {
  ModelSettings* s = ActiveModelSettings();
  if (!s || !view || !dc) return;
  int kind = 0;
  switch (GetCurrentViewCommandForModeller()) {
    case kModelCmdView2dTop: kind = kFloorTrace; break;
    case kModelCmdView2dFront: kind = kFrontTrace; break;
    case kModelCmdView2dLeft: kind = kSideTrace; break;
    default: return;  // the other views never show a picture
  }
  const TracePlane plane = ReadTracePlane(s, kind);
  // Leaves before any conversion, so a hidden plane or one without a path never raises the
  // missing-file question. An empty result from the conversion does go on, and DrawTraceImageFile
  // handles it as a missing file.
  if (!plane.visible || plane.path.empty()) return;
  const std::string bmp = TraceBmpFor(plane.path);
  DrawTraceImageFile(view, dc, bmp.c_str(), kind);
}

void DrawTraceImageFile(HWND window, HDC dc, const char* bmpPath, int kind) {
  ModelSettings* s = ActiveModelSettings();
  if (!dc || !s) return;
  if (bmpPath && *bmpPath && LoadBitmapFile(bmpPath)) {
    modeller::DrawTraceImage(window, dc, kind);
    // The buffer is shared with other bitmap users. It must stay filled until DrawTraceImage has
    // read it and is emptied on the failing path as well.
    SharedBitmapBuffer().clear();
    return;
  }
  SharedBitmapBuffer().clear();
  // The plane shows nothing more, and the question waits for the paint to end: a box opened
  // from the paint would let the view paint (and ask) again beneath it.
  s->Set<uint8_t>(FieldsOf(kind).visible, 0);
  // Drops the remembered failure, so the file is tried afresh once the plane is made visible
  // again.
  ForgetTraceConversion();
  if (TheProgram().frame) PostMessage(TheProgram().frame, kMissingTraceMessage, static_cast<WPARAM>(kind), 0);
}

void AskForMissingTrace(HWND frame, int) {
  const int answer = MessageBox(nullptr,
                                LookupUiText("The Floorplan Trace image file associated with this design was not "
                                             "found.  The file was either deleted or has been moved to a different "
                                             "directory location.  Would you like to load a new Trace image file?"),
                                MessageCaption.c_str(), MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
  // Posted rather than sent, so this function returns before the dialog opens.
  if (answer == IDYES && frame) PostMessage(frame, WM_COMMAND, kModelCmdImageTrace, 0);
}

namespace modeller {

void DrawTraceImage(HWND, HDC dc, int kind) {
  const ModelSettings* s = ActiveModelSettings();
  const auto& buffer = SharedBitmapBuffer();
  // The buffer must already hold a loaded bitmap; anything shorter than its header draws nothing.
  if (!s || !dc || buffer.size() < sizeof(BITMAPINFOHEADER)) return;
  const TracePlane plane = ReadTracePlane(s, kind);
  float w = ModelDesignToPoints(plane.width, s), h = ModelDesignToPoints(plane.height, s);
  const float zoom = s->F(ModelField::kZoom);
  // A zoom of 0 or less leaves the size unscaled.
  if (zoom > 0 && zoom != 1.0f) w *= zoom, h *= zoom;
  // Checked before rounding, so NaN, infinite or huge sizes never reach the conversions to int.
  if (!std::isfinite(w) || !std::isfinite(h) || std::fabs(w) > 64000 || std::fabs(h) > 64000) return;
  // The picture's top-left corner is the model point under half its size in the view.
  const int16_t tool = CurrentModelTool;
  // The tool is switched only for the conversion and put back right after, so the user's choice of
  // tool survives the paint.
  CurrentModelTool = 200;
  float x = 0, y = 0, z = 0;
  ConvertViewPointToModel(static_cast<int32_t>(std::lround(w / 2)), static_cast<int32_t>(std::lround(h / 2)), &x, &y,
                          &z, 0, nullptr, 0);
  CurrentModelTool = tool;
  // Picks the two model axes that span the view: x and z from the top, x and y from the front, z
  // and y from the side. A picture of 200 by 100 converts the view point (100, 50), and the
  // negated result becomes its top-left corner.
  float u = x, v = z;
  if (kind == kFrontTrace) u = x, v = y;
  else if (kind == kSideTrace) u = z, v = y;
  SetStretchBltMode(dc, HALFTONE);
  DrawDibStretched(dc, static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)),
                   -static_cast<int>(std::lround(u)), -static_cast<int>(std::lround(v)));
}

}  // namespace modeller

// ===================================================================== the dialog
namespace {

constexpr int kTraceDialog = 3015;
constexpr int kKinds[3] = {kFloorTrace, kFrontTrace, kSideTrace};
// The controls of each plane, by its place in kKinds: 100, 200, 300 and on.
int Control(int index, int offset) { return 100 * (index + 1) + offset; }
// Offsets for Control: the height field of the second plane is 100 * (1 + 1) + 2 = 202.
constexpr int kSetImage = 0, kWidth = 1, kHeight = 2, kPathField = 3, kVisible = 4;
int PreviewOf(int index) { return 500 + index; }

// What the dialog shows until OK stores it.
std::array<TracePlane, 3> Working;

// The path as the system writes it, as the design window's title shows its file.
void ShowPath(HWND dialog, int index) {
  const std::string& path = Working[index].path;
  SetDlgItemText(dialog, Control(index, kPathField), path.empty() ? "" : casarix::ResolvePath(path).c_str());
}

void DrawPreview(HWND dialog, int index) {
  HWND frame = GetDlgItem(dialog, PreviewOf(index));
  if (!frame || Working[index].path.empty()) return;
  std::string bmp = TraceBmpFor(Working[index].path);
  // With no converted bitmap, a stock picture from the program's folder takes its place.
  if (bmp.empty()) bmp = casarix::ResolvePath(TheProgram().folder + "\\Textures\\CustomTextures\\NA.QTX");
  int32_t width = 0, height = 0;
  RECT area{};
  GetClientRect(frame, &area);
  HDC dc = GetDC(frame);
  // The size must be positive before the fit below, which divides by it.
  if (GetBmpImageSize(bmp.c_str(), &width, &height) && width > 0 && height > 0 && LoadBitmapFile(bmp.c_str())) {
    // Fitted into the frame, the aspect kept: down to its width when wider, then to its height.
    float w = float(width), h = float(height);
    // Each line changes the other side first, while the old value is still there to divide by. A
    // picture of 400 by 200 in a frame of 100 by 40 becomes 100 by 50, then 80 by 40.
    if (w > area.right) h *= float(area.right) / w, w = float(area.right);
    if (h > area.bottom) w *= float(area.bottom) / h, h = float(area.bottom);
    RECT inner = area;
    InflateRect(&inner, -1, -1);
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT));
    FillRect(dc, &inner, face);
    DeleteObject(face);
    // Leaves a margin of 3 on each side of the fitted size, and never less than one pixel. The 80
    // by 40 above is drawn as 74 by 34 at (13, 3).
    const int dw = std::max(1, int(w) - 6), dh = std::max(1, int(h) - 6);
    const int x = (area.right - dw) / 2, y = (area.bottom - dh) / 2;
    SetStretchBltMode(dc, HALFTONE);
    DrawDibStretched(dc, dw, dh, x, y);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const RECT border{x - 1, y - 1, x + dw + 1, y + dh + 1};
    FrameRect(dc, &border, black);
  }
  SharedBitmapBuffer().clear();
  ReleaseDC(frame, dc);
  // Marks the control as painted, so its own pending paint does not cover the preview.
  ValidateRect(frame, nullptr);
}

void Open(HWND dialog, ModelSettings* s) {
  const uint8_t suffix = ShowUnitSuffix;
  // The length fields are written while this global is 1; the former value is restored at the end,
  // since it is shared.
  ShowUnitSuffix = 1;
  for (int i = 0; i < 3; ++i) {
    Working[i] = ReadTracePlane(s, kKinds[i]);
    CheckDlgButton(dialog, Control(i, kVisible), Working[i].visible ? BST_CHECKED : BST_UNCHECKED);
    ShowPath(dialog, i);
    WriteModelLengthField(dialog, Control(i, kWidth), Working[i].width, s, false, true);
    WriteModelLengthField(dialog, Control(i, kHeight), Working[i].height, s, false, true);
  }
  ShowUnitSuffix = suffix;
}

// Every size must be above 0; only then is anything stored.
bool Confirm(HWND dialog, ModelSettings* s) {
  // Starts from Working to carry over the chosen paths, which the fields only display. A refusal
  // leaves both Working and the settings as they were.
  std::array<TracePlane, 3> taken = Working;
  for (int i = 0; i < 3; ++i) {
    taken[i].visible = IsDlgButtonChecked(dialog, Control(i, kVisible)) == BST_CHECKED;
    taken[i].width = ReadModelLengthField(dialog, Control(i, kWidth));
    taken[i].height = ReadModelLengthField(dialog, Control(i, kHeight));
  }
  // Hidden planes and planes without a picture are checked too. All three pass before the first is
  // written, so the settings never hold half of an entry.
  for (int i = 0; i < 3; ++i)
    if (!(taken[i].width > 0) || !(taken[i].height > 0)) {
      MessageBox(nullptr, LookupUiText("Please re-enter the values for Size (value must be be greate than 0)."),
                 MessageCaption.c_str(), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
      return false;
    }
  for (int i = 0; i < 3; ++i) WriteTracePlane(s, kKinds[i], taken[i]);
  return true;
}

void ChooseImage(HWND dialog, int index) {
  char file[kFileDialogBufferSize] = "", title[kFileDialogBufferSize] = "";
  PrepareOpenImageDialog(dialog);
  if (ShowOpenImageDialog(dialog, file, title)) {
    // Changes only the working copy; the settings follow in Confirm.
    Working[index].path = casarix::FullProgramPath(file);
    ShowPath(dialog, index);
  }
  // Runs after a cancelled choice as well, as the file dialog may have changed the working
  // directory.
  SetWorkingDirectoryToProgram();
  // Repaints at once, which brings WM_PAINT and with it the new preview.
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace

INT_PTR CALLBACK ImageTraceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!ActiveModelSettings()) return FALSE;
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    // The begin and end pair validates the dialog before the previews are drawn straight onto
    // their controls; without it, WM_PAINT would keep coming.
    BeginPaint(dialog, &ps);
    EndPaint(dialog, &ps);
    for (int i = 0; i < 3; ++i) DrawPreview(dialog, i);
    return TRUE;
  }
  if (message == WM_COMMAND) {
    // The three image buttons are handled here, and other commands go on to ModelValueDialog,
    // which is given Open and Confirm.
    for (int i = 0; i < 3; ++i)
      if (LOWORD(wParam) == Control(i, kSetImage)) {
        ChooseImage(dialog, i);
        return TRUE;
      }
  }
  return ModelValueDialog(dialog, message, wParam, Open, Confirm);
}

bool ShowImageTraceDialog(ModelSettings* settings) {
  if (!settings) return false;
  return RunModelDialog(kTraceDialog, ImageTraceDialogProc);
}
