// The contact sheet of Casarix's pictures: every bitmap and cursor of the program's bundle drawn
// into one PNG grid, each with its id (or name) and file, for reviewing the artwork.
//
//   casarix_contact_sheet [sheet.png] [scale] [first] [count]
// scale 1 (the default) or 2 for high-density screens; first and count take a part of the list.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/image/image.h"
#include "platform/ui/app.h"
#include "platform/ui/ui.h"

namespace {

constexpr int kColumns = 8;
constexpr int kCellWidth = 150, kCellHeight = 96, kLabelHeight = 26;

// main fills type from RT_BITMAP and RT_CURSOR themselves, which is why DrawItem can tell the two
// apart by comparing pointers.
struct Item {
  LPCSTR type;
  std::string key;  // "#id" or a name
};

// Numbered entries first in numeric order, then the named ones alphabetically.
bool Before(const Item& a, const Item& b) {
  const bool an = a.key[0] == '#', bn = b.key[0] == '#';
  if (an != bn) return an;
  // Compares the digits as numbers, so #9 comes before #10; as text it would come after.
  if (an) return std::atol(a.key.c_str() + 1) < std::atol(b.key.c_str() + 1);
  return a.key < b.key;
}

// For a named entry the result points into key's own buffer, so it is valid only while that string
// lives unchanged. A numbered entry gives an integer packed into the pointer, which must not be
// read as text.
LPCSTR NameOf(const std::string& key) {
  return key[0] == '#' ? MAKEINTRESOURCE(std::atoi(key.c_str() + 1)) : key.c_str();
}

// The natural size of an entry's picture, times the scale.
SIZE ScaledSize(HINSTANCE bundle, const Item& item, int scale) {
  casarix::ResourceImage image;
  if (!casarix::LoadResourceImage(bundle, item.type, NameOf(item.key), &image)) return {0, 0};
  return {image.width * scale, image.height * scale};
}

// Centres the picture in the part of the cell above the labels, 142 by 64 pixels at most. The two
// label lines are written even when the picture can't be loaded.
void DrawItem(HDC dc, HINSTANCE bundle, const Item& item, int scale, int x, int y) {
  const SIZE size = ScaledSize(bundle, item, scale);
  const int maxWidth = kCellWidth - 8, maxHeight = kCellHeight - kLabelHeight - 6;
  int w = size.cx, h = size.cy;
  if (w > maxWidth || h > maxHeight) {  // the long strips, shown shrunk to fit the cell
    // One factor for both sides keeps the proportions: a 284 by 32 strip gives min(0.5, 2), so it
    // is drawn 142 by 16. The floor of 1 matters for very long strips, whose short side would
    // otherwise truncate to 0, which LoadImage doesn't take as a literal size.
    const double k = std::min((double)maxWidth / w, (double)maxHeight / h);
    w = std::max(1, (int)(w * k));
    h = std::max(1, (int)(h * k));
  }
  const int px = x + (kCellWidth - w) / 2, py = y + 3 + (maxHeight - h) / 2;
  if (item.type == RT_BITMAP) {
    HBITMAP bitmap = (HBITMAP)LoadImage(bundle, NameOf(item.key), IMAGE_BITMAP, w, h, LR_LOADMAP3DCOLORS);
    if (bitmap) {
      HDC memory = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(memory, bitmap);
      BitBlt(dc, px, py, w, h, memory, 0, 0, SRCCOPY);
      // A bitmap can't be deleted while it is selected into a device context, so the old one goes
      // back first.
      SelectObject(memory, old);
      DeleteDC(memory);
      DeleteObject(bitmap);
    }
  } else {
    HCURSOR cursor = (HCURSOR)LoadImage(bundle, NameOf(item.key), IMAGE_CURSOR, w, h, 0);
    if (cursor) {
      DrawIconEx(dc, px, py, (HICON)cursor, w, h, 0, nullptr, DI_NORMAL);
      DestroyCursor(cursor);
    }
  }
  const std::string file = casarix::ResourceFileName(bundle, item.type, NameOf(item.key));
  const std::string label = (item.type == RT_CURSOR ? "cursor " : "") + item.key;
  TextOut(dc, x + 4, y + kCellHeight - kLabelHeight, label.c_str(), (int)label.size());
  TextOut(dc, x + 4, y + kCellHeight - kLabelHeight / 2, file.c_str(), (int)file.size());
}

}  // namespace

int main(int argc, char** argv) {
  casarix::PlatformInit(argc, argv);
  const char* path = argc > 1 ? argv[1] : "contact_sheet.png";
  const int scale = argc > 2 && std::atoi(argv[2]) == 2 ? 2 : 1;
  HINSTANCE bundle = GetModuleHandle(nullptr);
  std::vector<Item> items;
  // Each type is sorted by itself and then appended, so all bitmaps come before the cursors and
  // first and count run over that joined order.
  for (LPCSTR type : {RT_BITMAP, RT_CURSOR}) {
    std::vector<Item> ofType;
    for (const std::string& key : casarix::ResourceNames(bundle, type)) ofType.push_back({type, key});
    std::sort(ofType.begin(), ofType.end(), Before);
    items.insert(items.end(), ofType.begin(), ofType.end());
  }
  const size_t first = argc > 3 ? (size_t)std::max(0, std::atoi(argv[3])) : 0;
  const size_t count = argc > 4 ? (size_t)std::max(0, std::atoi(argv[4])) : items.size();
  // Clamped so that a first beyond the end leaves an empty list. With 20 items, first 15 and count
  // 10, five remain and the resize below is skipped; unguarded, it would pad the list with blank
  // items.
  items.erase(items.begin(), items.begin() + (long)std::min(first, items.size()));
  if (count < items.size()) items.resize(count);
  // Rounds up, so 17 items take (17 + 7) / 8 = 3 rows. The height below counts at least one row,
  // since an empty list would otherwise ask for a bitmap of no height.
  const int rows = ((int)items.size() + kColumns - 1) / kColumns;
  const int width = kColumns * kCellWidth, height = std::max(1, rows) * kCellHeight;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP sheet = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(dc, sheet);
  RECT all{0, 0, width, height};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(dc, &all, white);
  DeleteObject(white);
  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  HPEN grid = CreatePen(PS_SOLID, 1, RGB(210, 210, 210));
  HGDIOBJ oldPen = SelectObject(dc, grid);
  for (size_t i = 0; i < items.size(); ++i) {
    const int x = (int)(i % kColumns) * kCellWidth, y = (int)(i / kColumns) * kCellHeight;
    // Rectangle leaves out its right and bottom edges, so the extra pixel puts them on the next
    // cell's first line and neighbours share a single grid line.
    Rectangle(dc, x, y, x + kCellWidth + 1, y + kCellHeight + 1);
    DrawItem(dc, bundle, items[i], scale, x, y);
  }
  SelectObject(dc, oldPen);
  DeleteObject(grid);
  SelectObject(dc, oldFont);
  DeleteObject(font);
  SelectObject(dc, old);

  RgbImage image;
  ImgStatus status;
  if (!ImgAllocate(&image, width, height, &status)) {
    std::fprintf(stderr, "contact sheet: %s\n", status.message.c_str());
    return 1;
  }
  const GdiSurface* surface = GdiSurfaceOfBitmap(sheet);
  for (int y = 0; surface && y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The stride counts 32-bit pixels here, not bytes. Red sits in bits 16 to 23, so 0x00C43428
      // is written out as 196, 52, 40.
      const uint32_t p = surface->bits[(size_t)y * surface->stride + x];
      uint8_t* out = image.row(y) + x * 3;
      out[0] = (uint8_t)(p >> 16);
      out[1] = (uint8_t)(p >> 8);
      out[2] = (uint8_t)p;
    }
  if (!ImgWriteFile(path, ImgFormat::Png, image, &status)) {
    std::fprintf(stderr, "contact sheet: %s: %s\n", path, status.message.c_str());
    return 1;
  }
  std::printf("%s: %zu pictures\n", path, items.size());
  return 0;
}
