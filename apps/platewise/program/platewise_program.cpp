/*
 * Shows one picture on a preview of the printer's page and prints it through the print dialog.
 * OpenPlatewise reads the picture, builds the frame with its preview pane and asks for the default
 * printer's sheet; RunPlatewiseLoop then dispatches messages until the frame is destroyed, and
 * ClosePlatewise frees what is left. The helpers share one heap-allocated ProgramState through
 * g_state, so a run has one frame, one picture and one sheet. Preview and paper both go through
 * PrintPictureFitted, which draws into a page-keeping printer for the one and the dialog's printer
 * for the other.
 */
#include "apps/platewise/program/platewise_program.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "apps/print_preview/program/command_line_path.h"
#include "apps/print_preview/editor/page_preview.h"
#include "core/program/command_ids.h"
#include "core/text/localisation.h"
#include "platform/base/files.h"
#include "platform/base/help.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printer.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/ui.h"

namespace {

constexpr const char* kTitle = "Tarvo Platewise";
constexpr const char* kFrameClass = "PlatewiseClass";
constexpr const char* kDocumentName = "3D Vivascope Image";
constexpr int kPreviewPaneId = 20;

struct ProgramState {
  HINSTANCE resources = nullptr;
  HWND frame = nullptr;
  HWND pane = nullptr;
  std::string path;  // as the command line named it
  RgbImage picture;
  casarix::PrinterSheet sheet;  // US letter, no margin, until a printer says otherwise
  // Kept for the whole run, so the printer and settings chosen in one dialog are what the next one
  // starts from.
  PRINTDLG dialog{};
};
// Null outside a run. Print, PageSetup, ShowPage and CreateFrame use it untested, so they may run
// only between OpenPlatewise and ClosePlatewise.
ProgramState* g_state = nullptr;

void Tell(const std::string& text) {
  MessageBox(g_state ? g_state->frame : nullptr, text.c_str(), LookupUiText(kTitle), MB_OK | MB_ICONEXCLAMATION);
}

// The picture, or a message that says why there is none.
bool ReadPicture(const std::string& path, RgbImage* picture) {
  const std::string disk = casarix::ResolvePath(path);
  ImgStatus status;
  // A file that decodes to an empty image counts as a failure too, and ends in the second message
  // below.
  if (ImgReadFile(disk.c_str(), picture, &status) && !picture->empty()) return true;
  char text[2048];
  std::error_code missing;
  // The error_code overload keeps exists() from throwing. A file that is there but cannot be
  // opened gets the other message.
  if (status.code == ImgError::OpenFailed && !std::filesystem::exists(disk, missing)) {
    std::snprintf(text, sizeof text,
                  LookupUiText("There is no 3D Vivascope image to print: the file \"%s\" was not found.\r\n\r\n"
                               "Print the 3D view again with File > Print 3D Vivascope... in Casarix."),
                  disk.c_str());
  } else {
    std::snprintf(text, sizeof text,
                  LookupUiText("The 3D Vivascope image \"%s\" cannot be printed: the file is damaged or holds no "
                               "picture (%s)."),
                  disk.c_str(), status.message.empty() ? LookupUiText("unreadable") : status.message.c_str());
  }
  Tell(text);
  return false;
}

// The page as the printer's paper will have it: the picture on the printable area, inside the
// paper's margins.
void ShowPage() {
  ProgramState& s = *g_state;
  auto kept = std::make_shared<KeptPagesPrinter>();
  // The sheet goes in before the drawing: page() puts the printed area on white paper only if it
  // already has one.
  kept->setSheet(s.sheet);
  if (HDC dc = casarix::GdiCreatePrinterDC(PreviewPrinterCaps(s.sheet), kept)) {
    // One copy whatever the dialog holds, since every further copy would add the same page to the
    // preview.
    PrintPictureFitted(dc, s.picture, 1);
    DeleteDC(dc);
  }
  char caption[256];
  // Sheet sizes are points, 72 to the inch, of the printable area: letter with half-inch margins
  // is 540 x 720 and reads 7.5 x 10.0 in.
  std::snprintf(caption, sizeof caption, LookupUiText("The 3D Vivascope image, %d x %d pixels, on a page of %.1f x %.1f in"),
                s.picture.width, s.picture.height, s.sheet.width / 72.0, s.sheet.height / 72.0);
  ShowPreviewPages(s.pane, std::move(kept->pages()), 1, caption);
}

// Asks for a printer, prints, and then redraws the preview for the printer just used, even when
// the printing failed. A cancelled dialog leaves sheet and preview as they were.
void Print() {
  ProgramState& s = *g_state;
  PRINTDLG& pd = s.dialog;
  pd.hwndOwner = s.frame;
  pd.Flags &= ~PD_PRINTSETUP;
  // Emptied first, so that a handle found after the call can only come from this dialog.
  pd.hDC = nullptr;
  if (!PrintDlg(&pd) || !pd.hDC) return;
  HDC dc = pd.hDC;
  // From here the local dc owns the handle; the long-lived dialog structure must not keep one that
  // is deleted below.
  pd.hDC = nullptr;
  const bool printed = PrintPictureFitted(dc, s.picture, std::max<int>(1, pd.nCopies));
  // The sheet is read from the DC, so this has to come before DeleteDC.
  s.sheet = casarix::PrinterSheetOf(dc);
  DeleteDC(dc);
  if (!printed) Tell(LookupUiText("The 3D Vivascope image could not be printed: the printer refused it."));
  ShowPage();
}

// Runs the same dialog structure as Print with the setup flag on for one call, so the printer and
// paper chosen here carry over to Print. The returned DC serves only to measure the sheet.
void PageSetup() {
  ProgramState& s = *g_state;
  PRINTDLG& pd = s.dialog;
  pd.hwndOwner = s.frame;
  pd.Flags |= PD_PRINTSETUP;
  pd.hDC = nullptr;
  const BOOL chosen = PrintDlg(&pd);
  pd.Flags &= ~PD_PRINTSETUP;
  if (!chosen || !pd.hDC) return;
  s.sheet = casarix::PrinterSheetOf(pd.hDC);
  DeleteDC(pd.hDC);
  pd.hDC = nullptr;
  ShowPage();
}

LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // A size message can arrive while the frame is still being created, before there is a pane
      // to move.
      if (g_state && g_state->pane) MoveWindow(g_state->pane, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kPrintCmdPrint: Print(); return 0;
        case kPrintCmdPageSetup: PageSetup(); return 0;
        case kPrintCmdHelp:
          HtmlHelp(frame, (casarix::GetProgramFolder() + "\\Casarix.chm::/platewise.html").c_str(), HH_DISPLAY_TOPIC, 0);
          return 0;
        // Posted, so the frame closes after this handler has returned; DefWindowProc answers
        // WM_CLOSE by destroying the window, which leads to WM_DESTROY below.
        case kCmdFileExit: PostMessage(frame, WM_CLOSE, 0, 0); return 0;
        default: break;
      }
      break;
    case WM_DESTROY:
      if (g_state && g_state->frame == frame) {
        // With the handles cleared, ClosePlatewise does not destroy the window a second time and
        // the accessors return null.
        g_state->frame = g_state->pane = nullptr;
        PostQuitMessage(0);
      }
      return 0;
    default:
      break;
  }
  return DefWindowProc(frame, message, wParam, lParam);
}

// Needs g_state with its resources set. On failure, whatever was created stays in the state for
// ClosePlatewise to destroy.
bool CreateFrame(HINSTANCE instance) {
  ProgramState& s = *g_state;
  WNDCLASS wc{};
  // The class outlives a run, so a second OpenPlatewise in the same process finds it registered
  // and skips this.
  if (!GetClassInfo(instance, kFrameClass, &wc)) {
    wc = WNDCLASS{};
    wc.lpfnWndProc = FrameProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(s.resources, MAKEINTRESOURCE(1));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kFrameClass;
    if (!RegisterClass(&wc)) return false;
  }
  if (!RegisterPagePreviewClass(instance)) return false;
  const std::string title = std::string(LookupUiText(kTitle)) + " - " + LookupUiText(kDocumentName);
  s.frame = CreateWindowEx(0, kFrameClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 80, 60, 760, 860, nullptr,
                           LoadMenu(s.resources, MAKEINTRESOURCE(128)), instance, nullptr);
  if (!s.frame) return false;
  RECT rc;
  GetClientRect(s.frame, &rc);
  // Takes its size from the client area here, because earlier size messages found no pane.
  s.pane = CreateWindowEx(0, kPagePreviewClass, "", WS_CHILD | WS_VISIBLE, 0, 0, rc.right, rc.bottom, s.frame,
                          (HMENU)(INT_PTR)kPreviewPaneId, instance, nullptr);
  return s.pane != nullptr;
}

}  // namespace

std::string ParsePicturePath(const std::string& tail, const std::string& programFolder) {
  const std::string path = CommandLinePath(tail);
  return path.empty() ? programFolder + "\\PRINT3D.BMP" : path;
}

// The smaller of the two ratios wins, so neither side overruns the page. A 200 x 100 picture on
// 2550 x 3300 has ratios 12.75 and 33; 12.75 gives 2550 x 1275, and top is 2025 / 2 = 1012. A size
// of zero or less gives an empty rectangle.
RECT FitPictureOnPage(int pageWidth, int pageHeight, int pictureWidth, int pictureHeight) {
  if (pageWidth <= 0 || pageHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return RECT{};
  const double scale = std::min(double(pageWidth) / pictureWidth, double(pageHeight) / pictureHeight);
  // Adding 0.5 rounds to the nearest pixel, and the floor of 1 keeps very thin pictures visible:
  // 10000 x 1 on a 100 x 100 page would otherwise get height 0.
  const int width = std::max(1, int(pictureWidth * scale + 0.5)), height = std::max(1, int(pictureHeight * scale + 0.5));
  const int left = (pageWidth - width) / 2, top = (pageHeight - height) / 2;
  return RECT{left, top, left + width, top + height};
}

bool PrintPictureFitted(HDC printer, const RgbImage& picture, int copies) {
  if (picture.empty()) return false;
  // The picture as a top-down 32-bit DIB, the printer's own pixels.
  std::vector<uint32_t> pixels(size_t(picture.width) * size_t(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* row = picture.row(y);
    // Three bytes a pixel, red first, are packed as 0xFFRRGGBB, the order a 32-bit BI_RGB bitmap
    // expects: D0 20 20 becomes 0xFFD02020.
    for (int x = 0; x < picture.width; ++x, row += 3)
      pixels[size_t(y) * size_t(picture.width) + size_t(x)] = 0xFF000000u | uint32_t(row[0]) << 16 | uint32_t(row[1]) << 8 | row[2];
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  // A negative height marks the rows as top-down, as they were filled above; a positive one would
  // print the picture upside down.
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // HORZRES and VERTRES measure the printable area in device pixels, and drawing starts at its
  // corner, so no margin is added here.
  const RECT at = FitPictureOnPage(GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES), picture.width,
                                   picture.height);
  DOCINFO doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = LookupUiText(kDocumentName);
  if (StartDoc(printer, &doc) <= 0) return false;
  bool ok = true;
  for (int copy = 0; copy < std::max(1, copies) && ok; ++copy) {
    ok = StartPage(printer) > 0;
    if (!ok) break;
    SetStretchBltMode(printer, HALFTONE);
    StretchDIBits(printer, at.left, at.top, at.right - at.left, at.bottom - at.top, 0, 0, picture.width, picture.height,
                  pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    ok = EndPage(printer) > 0;
  }
  // One failed page gives up the whole document, earlier copies included. AbortDoc then takes the
  // place of EndDoc.
  if (!ok) {
    AbortDoc(printer);
    return false;
  }
  return EndDoc(printer) > 0;
}

// Ends any earlier run, then works in a fixed order: localisation before the first message, the
// picture before the window, so that a failed read never shows a frame. Every failure goes through
// ClosePlatewise and leaves g_state null.
bool OpenPlatewise(HINSTANCE instance, const char* commandLine) {
  ClosePlatewise();
  g_state = new ProgramState;
  ProgramState& state = *g_state;
  const std::string folder = casarix::GetProgramFolder();
  state.resources = InitLocalisation(instance, folder.c_str(), "platewiseres", "CasarixStr");
  if (!state.resources) state.resources = instance;
  state.path = ParsePicturePath(commandLine ? commandLine : "", folder);
  // Started without a picture, the picture is the one a program of the suite handed over in
  // "PRINT3D.BMP"; once read it is held here, and the hand-over file is not left behind. A picture
  // named on the command line is the user's own file and stays.
  const bool handedOver = CommandLinePath(commandLine ? commandLine : "").empty();
  state.dialog.lStructSize = sizeof state.dialog;
  // The picture is a single page, so selection and page range are switched off; PD_RETURNDC
  // supplies the DC that Print and PageSetup rely on.
  state.dialog.Flags = PD_RETURNDC | PD_COLLATE | PD_NOSELECTION | PD_NOPAGENUMS;
  state.dialog.nFromPage = state.dialog.nToPage = state.dialog.nMinPage = state.dialog.nMaxPage = 1;
  state.dialog.nCopies = 1;
  const bool read = ReadPicture(state.path, &state.picture);
  // Deleted only after a successful read; a file that could not be read stays on disk.
  if (read && handedOver) DeleteFile(state.path.c_str());
  if (!read || !CreateFrame(instance)) {
    ClosePlatewise();
    return false;
  }
  // The page of the printer the print dialog will offer first.
  PRINTDLG ask{};
  ask.lStructSize = sizeof ask;
  // PD_RETURNDEFAULT shows no dialog and requires null device handles, which the zeroed structure
  // provides. If no printer answers, the sheet keeps its default.
  ask.Flags = PD_RETURNDEFAULT | PD_RETURNDC;
  if (PrintDlg(&ask) && ask.hDC) {
    state.sheet = casarix::PrinterSheetOf(ask.hDC);
    DeleteDC(ask.hDC);
  }
  ShowPage();
  ShowWindow(state.frame, SW_SHOW);
  UpdateWindow(state.frame);
  return true;
}

int RunPlatewiseLoop() {
  if (!g_state || !g_state->frame) return 1;
  HACCEL keys = LoadAccelerators(g_state->resources, "PlatewiseAccel");
  MSG msg{};
  // Ends on WM_QUIT, which returns 0, and also on an error, which returns -1.
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    // A translated key has already reached the frame as a command, so it must not be dispatched
    // again. The state is tested each time round because a handler may have ended the run.
    if (keys && g_state && TranslateAccelerator(g_state->frame, keys, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  if (keys) DestroyAcceleratorTable(keys);
  return int(msg.wParam);
}

// May be called at any time, also twice. The frame goes first, because its WM_DESTROY handler
// still reads g_state; the pane goes with it as its child.
void ClosePlatewise() {
  if (!g_state) return;
  if (g_state->frame && IsWindow(g_state->frame)) DestroyWindow(g_state->frame);
  delete g_state;
  g_state = nullptr;
}

int RunPlatewiseProgram(HINSTANCE instance, const char* commandLine) {
  if (!OpenPlatewise(instance, commandLine)) return 1;
  const int code = RunPlatewiseLoop();
  ClosePlatewise();
  return code;
}

HWND PlatewiseFrame() { return g_state ? g_state->frame : nullptr; }
HWND PlatewisePreviewPane() { return g_state ? g_state->pane : nullptr; }
SIZE PlatewisePage() { return g_state ? SIZE{g_state->sheet.width, g_state->sheet.height} : SIZE{}; }
