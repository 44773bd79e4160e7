/*
 * Draws the outline of a shaped window as a flat profile and sweeps it through the wall as the
 * frame. Each public builder hands its profile maker to BuildShapedWindow, which reads the
 * opening, lets the maker fill a Profile and passes the points to SweepOpeningProfile. In a
 * profile u runs along the wall and v upwards, and the order of the points is the path of the
 * frame. A maker that does not know the style adds no point, and that empty profile is what stops
 * the build.
 */
#include "builders/shaped_windows.h"

#include "builders/door_window_styles.h"
#include "builders/opening_parts.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"

#include <cmath>

namespace {

// How far the frame stands out of each wall face.
constexpr float kFrameProud = 2.0f;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// A fixed buffer of points; Add drops what exceeds it without a sign. The longest profile here is
// the circle with 37 points, so a finer arc step needs a larger kMostPoints.
class Profile {
 public:
  static constexpr int32_t kMostPoints = 40;
  void Add(float u, float v, bool atSecondJamb = false) {
    if (count_ < kMostPoints) points_[count_++] = {u, v, atSecondJamb};
  }
  // (cu + ru cos a, cv + rv sin a) for a from `from` down to `to` degrees, every 10 degrees.
  void Arc(float cu, float cv, float ru, float rv, int32_t from, int32_t to) {
    // Both ends are included, so 180 down to 0 gives 19 points. Falling angles carry the arc over
    // the top from low u to high u, the direction the straight outlines take too.
    for (int32_t degrees = from; degrees >= to; degrees -= 10) {
      const double a = degrees * kDegree;
      Add(cu + ru * static_cast<float>(std::cos(a)), cv + rv * static_cast<float>(std::sin(a)));
    }
  }
  const OpeningProfilePoint* points() const { return points_; }
  int32_t count() const { return count_; }

 private:
  OpeningProfilePoint points_[kMostPoints];
  int32_t count_ = 0;
};

// The sizes a profile is drawn from.
struct WindowSize {
  float w, h, l;
};

// Keeps a zero width from shrinking an arc or a cut to a single point; only an exact zero is
// replaced.
float OneIfZero(float value) { return value == 0 ? 1.0f : value; }

// Makers are given the first code of a style pair.
using ProfileMaker = void (*)(int16_t style, const WindowSize& size, Profile* profile);

// Builds the frame of the window from the profile the maker draws for its style. `honoursFlip`:
// a flipped window is laid out from its second jamb, on the other face.
void BuildShapedWindow(ObjectRecord* window, int16_t style, bool honoursFlip, ProfileMaker make) {
  OpeningData* data = window ? static_cast<OpeningData*>(window->kindData) : nullptr;
  OpeningInputs in;
  if (!ReadOpeningInputs(window, data, OpeningNeeds::kDesignAndFloor, &in)) return;
  Profile profile;
  // The makers test one code per shape, so the second code of a pair must be folded into the first
  // before this call.
  make(FirstCodeOfStyle(style), {data->width, data->height, in.length}, &profile);
  if (profile.count() == 0) return;
  const bool fromSecondJamb = honoursFlip && data->flip != 0;
  // Half the depth of the frame: a wall 6 thick gives 3 + 2 = 5 to either side of its middle.
  SweepOpeningProfile(in, profile.points(), profile.count(), in.thickness / 2 + kFrameProud, fromSecondJamb,
                      OpeningMaterialLook(window));
}

// The half round and chord shapes are the bare arc, whose ends already lie at sill height. With w
// and l both 40 the half round runs from (0, 0) over (20, 20) to (40, 0), and the chord rises only
// 10.
void Profile601(int16_t style, const WindowSize& s, Profile* p) {
  const float r = OneIfZero(s.w / 2);
  switch (style) {
    case kStyleHalfRoundWindow:
      p->Arc(s.l / 2, 0, r, r, 180, 0);
      break;
    case kStyleChordWindow:
      p->Arc(s.l / 2, 0, r, r / 2, 180, 0);
      break;
    case kStyleEllipticalWindow:
    case kStyleArchWindow: {
      const bool elliptical = style == kStyleEllipticalWindow;
      p->Add(0, 0);
      // The rise given to HeadSpringHeight matches the arc's vertical radius (w / 4 with r / 2, w
      // / 2 with r), so change the two together.
      p->Arc(s.l / 2, HeadSpringHeight(s.h, elliptical ? s.w / 4 : s.w / 2), r, elliptical ? r / 2 : r, 180, 0);
      p->Add(s.l, 0, true);
      break;
    }
    default:
      break;
  }
}

void Profile605(int16_t style, const WindowSize& s, Profile* p) {
  const float r = OneIfZero(s.w);
  // The radius is the full width, so the curve starts at l / 2 - w / 2 and peaks at this u. With w
  // and l both 30 it climbs from u = 0 to u = 30.
  const float centre = s.l / 2 + s.w / 2;
  switch (style) {
    case kStyleQuarterArchWindow:
      p->Add(0, 0);
      p->Arc(centre, HeadSpringHeight(s.h, s.w), r, r, 180, 90);
      break;
    case kStyleQuarterEllipticalWindow:
      p->Add(0, 0);
      p->Arc(centre, HeadSpringHeight(s.h, s.w / 2), r, r / 2, 180, 90);
      break;
    case kStyleQuarterRoundWindow:
      p->Arc(centre, 0, r, r, 180, 90);
      break;
    case kStyleQuarterChordWindow:
      p->Arc(centre, 0, r, r / 2, 180, 90);
      break;
    default:
      // Returning skips the closing sill point below, which would otherwise make the profile of an
      // unknown style look drawn.
      return;
  }
  p->Add(s.l, 0, true);
}

void Profile611(int16_t style, const WindowSize& s, Profile* p) {
  const float w = s.w, h = s.h;
  if (style == kStyleChipCornerWindow) {
    const float k = OneIfZero(w / 2);
    // When the height is less than the cut, the side is held at 1 and the top at k + 1, whatever h
    // is. For w = 40 the cut is 20: h = 60 gives a side of 40 and a top of 60, h = 10 gives 1 and
    // 21.
    const bool low = h < k;
    p->Add(0, 0);
    p->Add(0, low ? 1 : h - k);
    p->Add(k, low ? k + 1 : h);
    p->Add(w, low ? k + 1 : h);
    p->Add(w, 0);
  } else if (style == kStyleDoubleChipCornerWindow) {
    const float k = OneIfZero(w / 4);
    const bool low = h < k;
    p->Add(0, 0);
    p->Add(0, low ? 1 : h - k);
    p->Add(k, low ? k + 1 : h);
    p->Add(w - k, low ? k + 1 : h);
    p->Add(w, low ? 1 : h - k);
    p->Add(w, 0);
  }
}

void Profile614(int16_t style, const WindowSize& s, Profile* p) {
  const float w = s.w, h = s.h;
  if (style == kStyleTrapezoidWindow) {
    // The slope climbs by w across the width: w = 30 and h = 50 rise from 20 to 50, while h = 20
    // gives 1 to 31.
    const bool low = h < w;
    p->Add(0, 0);
    p->Add(0, low ? 1 : h - w);
    p->Add(w, low ? w + 1 : h);
    p->Add(w, 0);
  } else if (style == kStyleTriangleCornerWindow) {
    p->Add(0, 0);
    // The height is not used: the slope is 45 degrees, so the window is as high as it is wide.
    p->Add(w, w);
    p->Add(w, 0);
  }
}

void Profile618(int16_t style, const WindowSize& s, Profile* p) {
  const float w = s.w, h = s.h;
  if (style == kStyleTriangleWindow) {
    p->Add(0, 0);
    p->Add(w / 2, w / 2);
    p->Add(w, 0);
  } else if (style == kStylePentagonWindow) {
    // The apex stands w / 2 above the sides: w = 40 and h = 50 give sides of 30, h = 15 gives
    // sides of 1 and an apex at 21.
    const bool low = w / 2 > h;
    p->Add(0, 0);
    p->Add(0, low ? 1 : h - w / 2);
    p->Add(w / 2, low ? w / 2 + 1 : h);
    p->Add(w, low ? 1 : h - w / 2);
    p->Add(w, 0);
  }
}

void Profile620(int16_t style, const WindowSize& s, Profile* p) {
  if (style != kStyleParallelogramWindow) return;
  const float w = s.w;
  // The lean is a quarter of the width, and the height equals the width: w = 40 gives (0, 0), (10,
  // 40), (40, 40), (30, 0).
  const float q = OneIfZero(w / 4);
  p->Add(0, 0);
  p->Add(q, w);
  p->Add(w, w);
  p->Add(w - q, 0);
}

void Profile622(int16_t style, const WindowSize& s, Profile* p) {
  if (style != kStyleOctagonWindow) return;
  const float w = s.w;
  const float c = OneIfZero(0.3f * w);
  // The path starts and ends at the middle of the bottom edge, repeating the point to close the
  // ring. For w = 100 each corner loses 30, leaving straight edges of 40.
  p->Add(w / 2, 0);
  p->Add(c, 0);
  p->Add(0, c);
  p->Add(0, w - c);
  p->Add(c, w);
  p->Add(w - c, w);
  p->Add(w, w - c);
  p->Add(w, c);
  p->Add(w - c, 0);
  p->Add(w / 2, 0);
}

void Profile623(int16_t style, const WindowSize& s, Profile* p) {
  if (style != kStyleCircleWindow) return;
  const float r = OneIfZero(s.w / 2);
  // A full turn from the lowest point back to it closes the ring, and the centre at w / 2 rests
  // the circle on v = 0.
  p->Arc(s.l / 2, s.w / 2, r, r, 270, -90);
}

}  // namespace

void BuildWindowModelFor601(ObjectRecord* window, int16_t style) { BuildShapedWindow(window, style, true, Profile601); }
void BuildWindowModelFor605(ObjectRecord* window, int16_t style) { BuildShapedWindow(window, style, true, Profile605); }
void BuildWindowModelFor611(ObjectRecord* window, int16_t style) { BuildShapedWindow(window, style, true, Profile611); }
void BuildWindowModelFor614(ObjectRecord* window, int16_t style) { BuildShapedWindow(window, style, true, Profile614); }
// Flip is ignored for shapes that are their own mirror image about the middle.
void BuildWindowModelFor618(ObjectRecord* window, int16_t style) { BuildShapedWindow(window, style, false, Profile618); }
void BuildWindowModelFor620(ObjectRecord* window, int16_t style) { BuildShapedWindow(window, style, true, Profile620); }
void BuildWindowModelFor622(ObjectRecord* window, int16_t style) { BuildShapedWindow(window, style, false, Profile622); }
void BuildWindowModelFor623(ObjectRecord* window, int16_t style) { BuildShapedWindow(window, style, false, Profile623); }
