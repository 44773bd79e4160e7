/*
 * Keeps printed pages as bitmaps and shows them in a pane, as a captioned grid. KeptPagesPrinter
 * stores each page it is given, shrunk and, once a sheet is set, laid on white paper;
 * ShowPreviewPages moves such pages into the pane's PaneState and asks for a repaint. The window
 * owns that state from WM_CREATE to WM_NCDESTROY. Paint and PreviewPageRect both use LayOut, so a
 * reported rectangle matches what is drawn. RegisterPagePreviewClass has to run before a pane is
 * created.
 */
#include "apps/print_preview/editor/page_preview.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"

namespace {

// About 24 million kept pixels at most (96 MB), whatever the number of pages.
constexpr double kPixelBudget = 24.0e6;
// Pane pixels, not scaled with the pages; kCaptionBand is the strip kept free at the bottom.
constexpr int kMargin = 16, kGap = 10, kCaptionBand = 26, kShadow = 4;

struct PaneState {
  std::vector<PreviewPage> pages;
  int columns = 1;
  std::string caption;
};

// The class name is checked because the extra bytes of another window class would be misread as a
// pointer. Null means the window is not a live preview pane, and callers then do nothing or return
// an empty result.
PaneState* StateOf(HWND pane) {
  char name[64] = "";
  if (!pane || !GetClassName(pane, name, sizeof name) || std::string(name) != kPagePreviewClass) return nullptr;
  return reinterpret_cast<PaneState*>(GetWindowLongPtr(pane, 0));
}

// The size each page is shown at, and the grid's top left corner, for the client area.
struct Layout {
  int columns = 1, rows = 1;
  int width = 0, height = 0;
  int left = 0, top = 0;
};

// Every cell takes the size of the first page. One 612 x 792 page in an 800 x 454 client has 768 x
// 396 of room, so scale 0.5, a cell of 306 x 396, left 247 and top 16.
Layout LayOut(const PaneState& state, const RECT& client) {
  Layout l;
  // Width stays 0, which Paint and PreviewPageRect take as nothing to show.
  if (state.pages.empty() || state.pages[0].width <= 0 || state.pages[0].height <= 0) return l;
  const size_t n = state.pages.size();
  l.columns = std::max(1, std::min<int>(state.columns, int(n)));
  // Rounds up: 5 pages in 2 columns need 3 rows.
  l.rows = int((n + size_t(l.columns) - 1) / size_t(l.columns));
  const double pw = state.pages[0].width, ph = state.pages[0].height;
  const double roomW = double(client.right - client.left) - 2 * kMargin - (l.columns - 1) * kGap;
  const double roomH = double(client.bottom - client.top) - 2 * kMargin - kCaptionBand - (l.rows - 1) * kGap;
  // A pane smaller than its margins would give negative room; the scale stops at 0 and the cells
  // at one pixel.
  const double scale = std::max(0.0, std::min(roomW / (l.columns * pw), roomH / (l.rows * ph)));
  l.width = std::max(1, int(pw * scale));
  l.height = std::max(1, int(ph * scale));
  const int gridW = l.columns * l.width + (l.columns - 1) * kGap;
  const int gridH = l.rows * l.height + (l.rows - 1) * kGap;
  l.left = client.left + std::max(kMargin, (int(client.right - client.left) - gridW) / 2);
  l.top = client.top + std::max(kMargin, (int(client.bottom - client.top) - kCaptionBand - gridH) / 2);
  return l;
}

// Fills row by row: with 2 columns, index 3 lies in column 1 of row 1.
RECT PageRect(const Layout& l, size_t index) {
  const int column = int(index % size_t(l.columns)), row = int(index / size_t(l.columns));
  const int x = l.left + column * (l.width + kGap), y = l.top + row * (l.height + kGap);
  return RECT{x, y, x + l.width, y + l.height};
}

void FillRectWith(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void Paint(HWND pane) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(pane, &ps);
  RECT client;
  GetClientRect(pane, &client);
  FillRectWith(dc, client, RGB(112, 116, 122));
  const PaneState* state = StateOf(pane);
  if (state) {
    const Layout l = LayOut(*state, client);
    SetStretchBltMode(dc, HALFTONE);
    for (size_t i = 0; l.width > 0 && i < state->pages.size(); ++i) {
      const PreviewPage& page = state->pages[i];
      const RECT r = PageRect(l, i);
      // Drawn before the page, which then covers all but a strip along the right and bottom.
      FillRectWith(dc, RECT{r.left + kShadow, r.top + kShadow, r.right + kShadow, r.bottom + kShadow}, RGB(60, 62, 66));
      BITMAPINFO info{};
      info.bmiHeader.biSize = sizeof info.bmiHeader;
      info.bmiHeader.biWidth = page.width;
      info.bmiHeader.biHeight = -page.height;  // rows top-down
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 32;
      info.bmiHeader.biCompression = BI_RGB;
      StretchDIBits(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, 0, 0, page.width, page.height,
                    page.pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
      // The hollow brush leaves the page's pixels alone, and the rectangle is one pixel larger on
      // each side, so the outline runs just outside the page.
      HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
      HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
      Rectangle(dc, r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
    }
    RECT band{client.left + kMargin, client.bottom - kCaptionBand, client.right - kMargin, client.bottom - 4};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    DrawText(dc, state->caption.c_str(), -1, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, oldFont);
  }
  EndPaint(pane, &ps);
}

LRESULT CALLBACK PagePreviewProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      SetWindowLongPtr(pane, 0, reinterpret_cast<LONG_PTR>(new PaneState));
      return 0;
    case WM_NCDESTROY:
      // WM_NCDESTROY is the window's last message, so nothing needs the state afterwards; the
      // cleared slot makes StateOf return null.
      delete reinterpret_cast<PaneState*>(GetWindowLongPtr(pane, 0));
      SetWindowLongPtr(pane, 0, 0);
      break;
    case WM_ERASEBKGND:
      // Reports the background as erased. Paint fills the whole client area itself, and a separate
      // erase would flicker.
      return 1;
    case WM_SIZE:
      InvalidateRect(pane, nullptr, FALSE);
      return 0;
    case WM_PAINT:
      Paint(pane);
      return 0;
    default:
      break;
  }
  return DefWindowProc(pane, message, wParam, lParam);
}

}  // namespace

// A new document replaces the pages of the one before.
bool KeptPagesPrinter::begin(const std::string&, const std::string&) {
  pages_.clear();
  return true;
}

void KeptPagesPrinter::setSheet(const casarix::PrinterSheet& sheet) {
  // PreviewPrinterCaps passes its sheet through the same function, so the paper drawn here and the
  // DC's page agree in size.
  sheet_ = casarix::SoundPrinterSheet(sheet);
  onSheet_ = true;
}

// Averages blocks of k x k source pixels into one, so thin lines fade instead of vanishing: with k
// = 2, two black and two white pixels give 510 / 4 = 127. Returns false for a surface without
// pixels.
bool KeptPagesPrinter::page(const GdiSurface& image) {
  if (!image.bits || image.width <= 0 || image.height <= 0) return false;
  const int k = shrink_;
  PreviewPage p;
  // Division drops a remainder: 613 pixels at k = 2 give 306, and the last column is not used.
  p.width = std::max(1, image.width / k);
  p.height = std::max(1, image.height / k);
  p.pixels.resize(size_t(p.width) * size_t(p.height));
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      uint32_t r = 0, g = 0, b = 0, n = 0;
      for (int dy = 0; dy < k && y * k + dy < image.height; ++dy) {
        // bits points to 32-bit pixels, so stride counts pixels here, not bytes.
        const uint32_t* row = image.bits + size_t(y * k + dy) * size_t(image.stride);
        for (int dx = 0; dx < k && x * k + dx < image.width; ++dx, ++n) {
          const uint32_t c = row[x * k + dx];
          r += (c >> 16) & 0xFF, g += (c >> 8) & 0xFF, b += c & 0xFF;
        }
      }
      n = std::max<uint32_t>(n, 1);
      p.pixels[size_t(y) * size_t(p.width) + size_t(x)] = 0xFF000000u | (r / n) << 16 | (g / n) << 8 | (b / n);
    }
  }
  if (onSheet_) {
    // The paper, white, with the printed area at its corner; what lies past the paper's edge
    // is not on it.
    PreviewPage sheet;
    sheet.width = std::max(1, sheet_.paperWidth / k);
    sheet.height = std::max(1, sheet_.paperHeight / k);
    sheet.pixels.assign(size_t(sheet.width) * size_t(sheet.height), 0xFFFFFFFFu);
    const int left = sheet_.left / k, top = sheet_.top / k;
    // Cut to what fits right of and below the margins. A 540-point area at left 36 on 612-point
    // paper has 576 available and stays whole; a negative width copies nothing.
    const int width = std::min(p.width, sheet.width - left), height = std::min(p.height, sheet.height - top);
    for (int y = 0; y < height; ++y)
      std::copy_n(p.pixels.begin() + ptrdiff_t(size_t(y) * size_t(p.width)), std::max(0, width),
                  sheet.pixels.begin() + ptrdiff_t(size_t(top + y) * size_t(sheet.width) + size_t(left)));
    p = std::move(sheet);
  }
  pages_.push_back(std::move(p));
  return true;
}

// At 72 dpi one device pixel is one point, so sheet values pass over unchanged. Width and height
// are the printable area, and the offsets place it on the paper.
casarix::PrinterCaps PreviewPrinterCaps(const casarix::PrinterSheet& given) {
  const casarix::PrinterSheet sheet = casarix::SoundPrinterSheet(given);
  casarix::PrinterCaps caps;
  caps.dpiX = caps.dpiY = 72;
  caps.width = sheet.width;
  caps.height = sheet.height;
  caps.paperWidth = sheet.paperWidth;
  caps.paperHeight = sheet.paperHeight;
  caps.offsetX = sheet.left;
  caps.offsetY = sheet.top;
  return caps;
}

int PreviewShrinkFor(size_t pages, int pageWidthPoints, int pageHeightPoints) {
  const double pixels = double(std::max<size_t>(1, pages)) * std::max(1, pageWidthPoints) * std::max(1, pageHeightPoints);
  return std::max(1, int(std::ceil(std::sqrt(pixels / kPixelBudget))));
}

bool RegisterPagePreviewClass(HINSTANCE instance) {
  WNDCLASS wc{};
  if (GetClassInfo(instance, kPagePreviewClass, &wc)) return true;
  wc = WNDCLASS{};
  wc.lpfnWndProc = PagePreviewProc;
  // Room for the PaneState pointer at offset 0; without it WM_CREATE could not store the state.
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kPagePreviewClass;
  return RegisterClass(&wc) != 0;
}

// Takes the pages by value and moves them in, so a caller that also moves copies no pixels. Fewer
// than one column counts as one.
void ShowPreviewPages(HWND pane, std::vector<PreviewPage> pages, int columns, const std::string& caption) {
  PaneState* state = StateOf(pane);
  if (!state) return;
  state->pages = std::move(pages);
  state->columns = std::max(1, columns);
  state->caption = caption;
  InvalidateRect(pane, nullptr, FALSE);
}

// The pointer refers to the pane's own vector: it ends with the window, and the next
// ShowPreviewPages changes what it shows.
const std::vector<PreviewPage>* PreviewPagesOf(HWND pane) {
  const PaneState* state = StateOf(pane);
  return state ? &state->pages : nullptr;
}

std::string PreviewCaptionOf(HWND pane) {
  const PaneState* state = StateOf(pane);
  return state ? state->caption : std::string();
}

// Client coordinates at the pane's present size, so a result is stale after a resize. An index
// past the last page gives an empty rectangle.
RECT PreviewPageRect(HWND pane, size_t index) {
  const PaneState* state = StateOf(pane);
  if (!state || index >= state->pages.size()) return RECT{};
  RECT client;
  GetClientRect(pane, &client);
  const Layout l = LayOut(*state, client);
  return l.width > 0 ? PageRect(l, index) : RECT{};
}
