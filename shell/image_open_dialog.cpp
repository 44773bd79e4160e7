// The preview pane of the image Open dialog: the picture the user selects is converted into the
// preview BMP ("tmpMat.bmp") and drawn at its aspect into the 180 x 180 pixel button 1154 with
// its size beside it; a kind the converters do not read shows "error.bmp".
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/records/design.h"
#include "core/text/localisation.h"
#include "files/image_files.h"
#include "plan/plan_bitmap.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialog.h"
#include "platform/ui/paint.h"
#include "platform/ui/resource.h"
#include "platform/ui/ui.h"
#include "services/file_dialogs.h"
#include "shell/image_open_dialog.h"
#include "services/program_services.h"

namespace {

constexpr const char* kImageFilter =
    "All Files (*.*)|*.*|Windows Bitmap (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg|Photoshop (*.psd)|*.psd|Portable Network "
    "Graphics (*.png)|*.png|Truevision Targa (*.tga)|*.tga|Windows Meta File (*.wmf)|*.wmf|Windows Enhanced Meta File "
    "(*.emf)|*.emf|Wireless Bitmap (*.wbmp)|*.wbmp|Tarvo Texture (*.qtx)|*.qtx|";

constexpr int kPreviewButton = 1154;
constexpr int kWidthText = 100;
constexpr int kHeightText = 200;
constexpr int kPreviewSwitch = 1200;
constexpr int kPane = 180;

struct PreviewState {
  bool on = true;
  bool valid = false;
  bool paintedOnce = false;
  std::string picture;  // "tmpMat.bmp"
  std::string error;    // "error.bmp"
};

PreviewState& Preview() {
  static PreviewState state;
  return state;
}

// The place of the picture in the pane: its longer side 180 pixels, drawn one pixel short.
RECT PicturePlace(int width, int height) {
  int w = kPane, h = kPane;
  if (width >= height)
    h = int(int64_t(kPane) * height / width);
  else
    w = int(int64_t(kPane) * width / height);
  const int x = int(90 - w / 2.0), y = int(90 - h / 2.0);
  return {x, y, x + w - 1, y + h - 1};
}

// The pane: the picture when valid, "error.bmp" after a kind not read, else white.
void DrawPane(HDC dc, bool clear) {
  const PreviewState& p = Preview();
  if (clear) {
    RECT pane{0, 0, kPane, kPane};
    FillRect(dc, &pane, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  if (p.valid && LastImageConversion.width > 0 && LastImageConversion.height > 0) {
    const RECT at = PicturePlace(LastImageConversion.width, LastImageConversion.height);
    DrawBitmapFileStretched(dc, p.picture.c_str(), at.right - at.left, at.bottom - at.top, at.left, at.top);
  } else if (!p.valid && LastImageConversion.unsupported) {
    DrawBitmapFileStretched(dc, p.error.c_str(), kPane, kPane, 0, 0);
  }
}

// The black frame one pixel outside the button, hollow inside.
void DrawFrame(HWND dialog, HDC dc) {
  HWND button = GetDlgItem(dialog, kPreviewButton);
  if (!button) return;
  RECT r;
  GetWindowRect(button, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  InflateRect(&r, 1, 1);
  FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void ShowSize(HWND dialog) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", LastImageConversion.width);
  SetDlgItemText(dialog, kWidthText, text);
  std::snprintf(text, sizeof text, "%d", LastImageConversion.height);
  SetDlgItemText(dialog, kHeightText, text);
}

void RedrawPane(HWND dialog, bool clear) {
  HWND button = GetDlgItem(dialog, kPreviewButton);
  if (!button) return;
  if (HDC dc = GetDC(button)) {
    DrawPane(dc, clear);
    ReleaseDC(button, dc);
  }
}

void OnSelectionChange(HWND dialog) {
  PreviewState& p = Preview();
  if (!p.on) {
    p.valid = false;
    return;
  }
  if (!p.paintedOnce || !ActiveSettings()) return;
  char path[512] = "";
  SendMessage(GetParent(dialog), CDM_GETFILEPATH, sizeof path, reinterpret_cast<LPARAM>(path));
  if (std::string(path).size() >= 4) {
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    p.valid = ConvertImageToBmp(path, p.picture.c_str());
    SetCursor(previous ? previous : LoadCursor(nullptr, IDC_ARROW));
  }
  if (p.valid) ShowSize(dialog);
  RedrawPane(dialog, true);
}

// The button becomes exactly 180 x 180 pixels; the texts and the switch line up at its right and
// the group box takes them all in.
void PlacePane(HWND dialog) {
  HWND button = GetDlgItem(dialog, kPreviewButton);
  if (!button) return;
  RECT r;
  GetWindowRect(button, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  SetWindowPos(button, nullptr, r.left, r.top, kPane, kPane, SWP_NOZORDER | SWP_NOACTIVATE);
  const int x = r.left + kPane + 10;
  const struct {
    int id, dx, row, width;
  } texts[] = {{1156, 0, 0, 48}, {kWidthText, 50, 0, 60}, {1157, 0, 1, 48}, {kHeightText, 50, 1, 60}, {kPreviewSwitch, 0, 2, 110}};
  int right = x;
  for (const auto& t : texts)
    if (HWND text = GetDlgItem(dialog, t.id)) {
      SetWindowPos(text, nullptr, x + t.dx, r.top + 2 + 22 * t.row, t.width, 18, SWP_NOZORDER | SWP_NOACTIVATE);
      right = std::max(right, x + t.dx + t.width);
    }
  if (HWND group = GetDlgItem(dialog, 1155))
    SetWindowPos(group, nullptr, r.left - 6, r.top - 16, right - r.left + 14, kPane + 24, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT pane;
  GetWindowRect(dialog, &pane);
  SetWindowPos(dialog, nullptr, 0, 0, std::max<int>(pane.right - pane.left, right + 10), std::max<int>(pane.bottom - pane.top, r.top + kPane + 12),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void ForgetImagePreviewPaint() { Preview().paintedOnce = false; }

UINT_PTR OpenImageDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  PreviewState& p = Preview();
  switch (message) {
    case WM_INITDIALOG: {
      PlacePane(dialog);
      if (GetDlgItem(dialog, kPreviewSwitch)) CheckDlgButton(dialog, kPreviewSwitch, p.on ? BST_CHECKED : BST_UNCHECKED);
      const std::string folder = casarix::GetProgramFolder() + "\\Textures\\CustomTextures\\";
      p.picture = folder + "tmpMat.bmp";
      p.error = folder + "error.bmp";
      p.valid = false;
      return 1;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kPreviewSwitch) {
        p.on = !p.on;
        InvalidateRect(dialog, nullptr, TRUE);
      }
      return 0;
    case WM_PAINT: {
      p.paintedOnce = true;
      PAINTSTRUCT ps;
      if (HDC dc = BeginPaint(dialog, &ps)) {
        DrawFrame(dialog, dc);
        EndPaint(dialog, &ps);
      }
      if (p.valid) ShowSize(dialog);
      RedrawPane(dialog, false);
      return 0;
    }
    case WM_DRAWITEM: {
      // The owner-drawn pane repaints itself with what the preview holds.
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlID == kPreviewButton) DrawPane(item->hDC, true);
      return 0;
    }
    case WM_NOTIFY: {
      const auto* note = reinterpret_cast<const OFNOTIFY*>(lParam);
      if (note && note->hdr.code == CDN_SELCHANGE)
        OnSelectionChange(dialog);
      else
        p.valid = false;
      return 0;
    }
    default:
      return 0;
  }
}

void PrepareOpenImageDialog(HWND owner) {
  PrepareFileDialog(owner, nullptr, "BMP", false, kShortFileDialogBufferSize);
  SetFileDialogFilterEntries(LookupUiText(kImageFilter));
  FileDialogRecord.hInstance = ProgramResources();
  FileDialogRecord.Flags = OFN_ENABLESIZING | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ENABLETEMPLATE |
                           OFN_ENABLEHOOK | OFN_HIDEREADONLY;
  FileDialogRecord.lpfnHook = OpenImageDialogHook;
  FileDialogRecord.lpTemplateName = "OPENIMAGE";
  OpenImageHookEnabled = true;
  ForgetImagePreviewPaint();
}
