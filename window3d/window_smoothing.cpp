#include "window3d/window_smoothing.h"

#include <vector>

#include "platform/base/msgbox.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "view3d/sun_shading.h"

void SmoothWindowPixels(HDC dc, HWND window) {
  MessageBeep(0);
  if (!dc || !window) return;
  RECT r;
  if (!GetWindowRect(window, &r)) return;
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (width < 3 || height < 3) return;
  POINT origin{0, 0};
  GetWindowOrgEx(dc, &origin);
  // The pixels are smoothed in a copy in the same order, which reads each neighbour as the
  // context would hold it by then; every pixel inside the border is written back.
  std::vector<uint8_t> packed(size_t(width) * height * 3);
  std::vector<uint8_t*> rows(height);
  for (int y = 0; y < height; ++y) {
    rows[y] = packed.data() + size_t(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      const COLORREF p = GetPixel(dc, origin.x + x, origin.y + y);
      rows[y][3 * x] = GetRValue(p), rows[y][3 * x + 1] = GetGValue(p), rows[y][3 * x + 2] = GetBValue(p);
    }
  }
  SmoothPackedRows(rows.data(), width, height);
  for (int y = 1; y < height - 1; ++y)
    for (int x = 1; x < width - 1; ++x) {
      const uint8_t* v = rows[y] + 3 * x;
      SetPixel(dc, origin.x + x, origin.y + y, PALETTERGB(v[0], v[1], v[2]));
    }
}
