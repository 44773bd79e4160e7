// Path recording and path drawing.
#include "platform/gdi/gdi_internal.h"

namespace gdi {

bool pathAdd(DcObj* dc, const POINT* pts, int n, bool closed, bool continues) {
  if (!dc->inPath || n < 1) return dc->inPath;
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
