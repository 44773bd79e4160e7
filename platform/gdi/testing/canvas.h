// A small white surface with a DC on it, for drawing tests.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/gdi.h"

struct Canvas {
  explicit Canvas(int w = 32, int h = 32, uint32_t fill = 0xFFFFFFFFu)
      : pixels(size_t(w) * size_t(h), fill), surface{pixels.data(), w, h, w} {
    dc = GdiCreateSurfaceDC(&surface, nullptr);
  }
  ~Canvas() { GdiDestroySurfaceDC(dc); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(surface.width) + size_t(x)]; }
  bool isSet(int x, int y) const { return at(x, y) != 0xFFFFFFFFu; }
  // Columns of row y that differ from white, as a string of '#' and '.'.
  std::string row(int y) const {
    std::string s;
    for (int x = 0; x < surface.width; ++x) s += isSet(x, y) ? '#' : '.';
    return s;
  }
  int countSet() const {
    int n = 0;
    for (uint32_t p : pixels) n += p != 0xFFFFFFFFu;
    return n;
  }

  std::vector<uint32_t> pixels;
  GdiSurface surface;
  HDC dc;
};
