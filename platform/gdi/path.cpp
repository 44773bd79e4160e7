// Path recording and path drawing.
#include <algorithm>

#include "platform/gdi/gdi_internal.h"

namespace gdi {

// Returns whether a path is being recorded, not whether points were added: n < 1 adds nothing yet
// still gives true inside a path.
bool pathAdd(DcObj* dc, const POINT* pts, int n, bool closed, bool continues) {
  if (!dc->inPath || n < 1) return dc->inPath;
  // Joining needs the last figure open and ending exactly at pts[0]. That shared point is then
  // skipped: a figure ending at (20, 4) given {(20, 4), (20, 15)} gains just (20, 15).
  if (continues && !dc->path.empty() && !dc->path.back().closed && !dc->path.back().pts.empty() &&
      dc->path.back().pts.back().x == pts[0].x && dc->path.back().pts.back().y == pts[0].y) {
    dc->path.back().pts.insert(dc->path.back().pts.end(), pts + 1, pts + n);
  } else {
    // A lone MoveToEx point that nothing followed is replaced.
    if (!dc->path.empty() && dc->path.back().pts.size() == 1 && !dc->path.back().closed) dc->path.pop_back();
    dc->path.push_back(Figure{std::vector<POINT>(pts, pts + n), closed});
  }
  return true;
}

}  // namespace gdi

using namespace gdi;

namespace {

// Takes the finished path for drawing; false when there is none.
bool takePath(HDC hdc, DcObj*& dc, std::vector<Figure>& figs) {
  dc = getDc(hdc);
  if (!dc || dc->inPath || !dc->pathDone) return false;
  figs = std::move(dc->path);
  // A moved-from vector has unspecified contents, so it is cleared explicitly.
  dc->path.clear();
  // Taking uses the path up: a second draw call fails until another BeginPath and EndPath pair.
  dc->pathDone = false;
  // Lone points draw nothing.
  figs.erase(std::remove_if(figs.begin(), figs.end(), [](const Figure& f) { return f.pts.size() < 2; }), figs.end());
  return true;
}

BOOL drawPath(HDC hdc, bool fill, bool stroke) {
  DcObj* dc;
  std::vector<Figure> figs;
  if (!takePath(hdc, dc, figs)) return FALSE;
  fillAndStroke(dc, figs, fill, stroke);
  return TRUE;
}

}  // namespace

BOOL BeginPath(HDC hdc) {
  DcObj* dc = getDc(hdc);
  if (!dc) return FALSE;
  dc->inPath = true;
  dc->pathDone = false;
  dc->path.clear();
  return TRUE;
}

BOOL EndPath(HDC hdc) {
  DcObj* dc = getDc(hdc);
  if (!dc || !dc->inPath) return FALSE;
  dc->inPath = false;
  dc->pathDone = true;
  return TRUE;
}

BOOL AbortPath(HDC hdc) {
  DcObj* dc = getDc(hdc);
  if (!dc) return FALSE;
  dc->inPath = dc->pathDone = false;
  dc->path.clear();
  return TRUE;
}

BOOL CloseFigure(HDC hdc) {
  DcObj* dc = getDc(hdc);
  if (!dc || !dc->inPath || dc->path.empty()) return FALSE;
  // pathAdd won't extend a closed figure, so the next points start another one even if they begin
  // where this one ended.
  dc->path.back().closed = true;
  return TRUE;
}

BOOL FillPath(HDC hdc) { return drawPath(hdc, true, false); }
BOOL StrokePath(HDC hdc) { return drawPath(hdc, false, true); }
BOOL StrokeAndFillPath(HDC hdc) { return drawPath(hdc, true, true); }

HRGN PathToRegion(HDC hdc) {
  DcObj* dc;
  std::vector<Figure> figs;
  if (!takePath(hdc, dc, figs)) return nullptr;
  std::vector<POINT> pts;
  std::vector<int> counts;
  for (const Figure& f : figs) {
    // The figures share one point array; counts tells polygonRegion where each one ends.
    pts.insert(pts.end(), f.pts.begin(), f.pts.end());
    counts.push_back(int(f.pts.size()));
  }
  HRGN r = CreateRectRgn(0, 0, 0, 0);
  if (RegionObj* o = getRegion(r)) {
    // A path with nothing but lone points still succeeds, giving an empty region. The caller owns
    // the handle.
    o->rgn = counts.empty() ? Region() : polygonRegion(pts.data(), counts.data(), int(counts.size()), dc->st.polyFill);
  }
  return r;
}
