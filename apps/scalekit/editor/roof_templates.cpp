/*
 * Turns roof records into flat cutting templates and prints them, each roof as its own document. A
 * four-cornered roof is reduced to a few lengths, from which one function sizes the net and
 * another lays out its pieces; a freehand roof has its outline turned and stretched instead.
 * PrintRoofTemplate measures first, lets the paging code count the pages and store the print
 * scales in PlanPrintState, then hands over a callback that draws the whole template for each
 * page. The drawing reads those stored scales, so the paging has to run before it.
 */
#include "apps/scalekit/editor/roof_templates.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "apps/scalekit/model/model_scale.h"
#include "apps/scalekit/editor/template_paging.h"
#include "builders/roof_builder.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/transforms.h"
#include "files/plan_output.h"
#include "platform/gdi/gdi.h"
#include "shell/printing.h"

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
// At a gable end the panels run on this far past the eave (a foot at the plan scale of 36).
constexpr double kGableOverhang = 24.0;

// The plan and model scales come from the design's settings, so no template can be sized without
// them.
bool HaveSettings() { return ActiveDesign && ActiveDesign->settings; }

// v + 0.5 truncated toward zero.

// The quantities of a four-cornered roof's net, in plan units.
struct NetSize {
  // L is the length along the ridge, W the span across it, H half the span, s the rise for one
  // unit of run, R the height of the ridge, S the sloped length from eave to ridge and d how much
  // longer S is than H. A span of 80 at a pitch of 9 gives H 40, s 0.75, R 30, S 50 and d 10.
  double L = 0, W = 0, H = 0, s = 0, R = 0, S = 0, d = 0;
};

// Works from the first, second and fourth corners. The third has to exist but is not measured, so
// the outline is taken as a rectangle whose first edge runs along the ridge.
bool SizeOf(const ObjectRecord* roof, NetSize* n) {
  const OutlinePoint* p[4] = {};
  const OutlinePoint* q = roof->firstPoint;
  for (int i = 0; i < 4; ++i, q = q ? q->next : nullptr) {
    if (!q) return false;
    p[i] = q;
  }
  n->L = std::hypot(double(p[1]->position[0]) - p[0]->position[0], double(p[1]->position[2]) - p[0]->position[2]);
  n->W = std::hypot(double(p[3]->position[0]) - p[0]->position[0], double(p[3]->position[2]) - p[0]->position[2]);
  n->H = n->W / 2;
  // A roof keeps its pitch in the width field, as the rise over 12 of run.
  n->s = double(roof->width) / 12.0;
  n->R = n->s * n->H;
  n->S = std::sqrt(n->H * n->H + n->R * n->R);
  n->d = n->S - n->H;
  return true;
}

bool CanMeasureNet(LayerRecord* floor, ObjectRecord* roof, const void* extents) {
  return floor && roof && extents && HaveSettings() && roof->kind == ObjectKind::Roof;
}

// A net vertex: plan units along each axis, plus whole material thicknesses (in printer pixels
// at their real size, whatever the model scale).
struct V {
  double x;
  double y;
  // Signed counts: -1 moves a corner one thickness left or up, 1 moves it right or down.
  int tx = 0;
  int ty = 0;
};

// kx and ky are printer pixels per plan unit, tx and ty printer pixels per material thickness. The
// net is borrowed and has to outlive the builder.
struct NetBuilder {
  double kx, ky, tx, ty;
  RoofNet* net;
  // Both parts are summed before the single rounding, so a corner given the same way in two pieces
  // lands on the same pixel and their edges meet.
  NetPoint At(const V& v) const { return NetPoint{RoundPagePoint(v.x * kx + v.tx * tx), RoundPagePoint(v.y * ky + v.ty * ty)}; }
  void Piece(std::initializer_list<V> vs) const {
    std::vector<NetPoint> piece;
    for (const V& v : vs) piece.push_back(At(v));
    net->pieces.push_back(std::move(piece));
  }
  // A strip from x0 to x1 (each with thicknesses) over the whole height of the net.
  void Strip(V from, V to) const { net->strips.push_back({At(from), At(to)}); }
};

// The flattened outline of a freehand roof and its extents.
bool Flatten(const ObjectRecord* roof, float* extents, std::vector<float>* out) {
  std::vector<float> pts;
  try {
    // The stored count only sizes the buffer. The linked list decides how many points there are,
    // and a negative count reserves nothing.
    pts.reserve(size_t(std::max<int32_t>(roof->pointCount, 0)) * 2);
    for (const OutlinePoint* p = roof->firstPoint; p; p = p->next) {
      pts.push_back(p->position[0]);
      pts.push_back(p->position[2]);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  // About the middle of the roof's own box, in plan x and z whatever the view.
  const float cx = (roof->box[1] + roof->box[4]) / 2, cz = (roof->box[2] + roof->box[5]) / 2;
  // A slope direction of 270 needs no turn and one of 90 a half turn. Afterwards the slope lies
  // along z, which is down the page.
  const float angle = static_cast<float>((270.0 - double(roof->kindValues[0])) * kDegToRad);
  for (size_t k = 0; k + 1 < pts.size(); k += 2) RotatePointAboutCenter(&pts[k], &pts[k + 1], cx, cz, angle);
  // Top and left can only fall from their start marks and bottom and right only rise, so an
  // outline without points keeps the marks.
  const auto measure = [&](float* e) {
    e[kExtentTop] = e[kExtentLeft] = kUnmeasuredLow;
    e[kExtentBottom] = e[kExtentRight] = kUnmeasuredHigh;
    for (size_t k = 0; k + 1 < pts.size(); k += 2) {
      e[kExtentLeft] = std::min(e[kExtentLeft], pts[k]);
      e[kExtentRight] = std::max(e[kExtentRight], pts[k]);
      e[kExtentTop] = std::min(e[kExtentTop], pts[k + 1]);
      e[kExtentBottom] = std::max(e[kExtentBottom], pts[k + 1]);
    }
  };
  float e[4];
  measure(e);
  double run = double(e[kExtentBottom]) - e[kExtentTop];
  // Keeps the division below from failing on an outline with no depth. The stretch depends on the
  // pitch alone, so the substitute value does not change it.
  if (run == 0) run = 1;
  const double rise = run * double(roof->width) / 12.0;
  // The true length of one unit of run. At a pitch of 9 this is 1.25, so a point 40 below the
  // centre moves to 50 below it; x, along the eave, stays as it is.
  const float u = static_cast<float>(std::hypot(run, rise) / run);
  for (size_t k = 0; k + 1 < pts.size(); k += 2) pts[k + 1] = cz + (pts[k + 1] - cz) * u;
  // The stretch has moved the top and bottom, so the first measurement no longer holds.
  measure(e);
  std::copy(e, e + 4, extents);
  if (out) *out = std::move(pts);
  return true;
}

}  // namespace

// A range test that relies on the style numbers running on from hip to shed. A style added between
// them needs its own case both in the measuring and in the unfolding.
bool RoofStyleHasNet(int32_t style) { return style >= kRoofHip && style <= kRoofShed; }

// The widths here have to agree with the right edge X that UnfoldRoofNet works out for the same
// style, or the page count would not fit the drawing. A gable roof with L 200, R 30 and S 50
// measures 200 + 60 + 48 = 308 across and 100 down.
void MeasureRoofNetTemplate(LayerRecord* floor, ObjectRecord* roof, float* extents) {
  if (!CanMeasureNet(floor, roof, extents)) return;
  NetSize n;
  if (!SizeOf(roof, &n)) return;
  double right = n.L, bottom = 2 * n.S;
  switch (roof->material1) {
    case kRoofHip: right += 2 * n.d; break;
    case kRoofGable: right += 2 * n.R + 2 * kGableOverhang; break;
    case kRoofHipGable: right += n.d + n.R + kGableOverhang; break;
    case kRoofGableConnector: right += n.H + n.R + kGableOverhang; break;
    case kRoofHipConnector: right += n.S; break;
    case kRoofCrossConnector: right += 2 * n.H; break;
    // The shed roof's one plane: the eave by the true length of the slope across the span.
    case kRoofShed: bottom = std::hypot(n.W, n.s * n.W); break;
    default: bottom = n.W; break;
  }
  extents[kExtentTop] = extents[kExtentLeft] = 0;
  extents[kExtentBottom] = static_cast<float>(bottom);
  extents[kExtentRight] = static_cast<float>(right);
}

// Lays the pieces out with the ridge at y = S: the upper plane runs from 0 to S and its mirror
// image from S to 2 * S. The end pieces are centred on the ridge line.
RoofNet UnfoldRoofNet(ObjectRecord* roof) {
  RoofNet net;
  if (!roof || !HaveSettings() || roof->kind != ObjectKind::Roof) return net;
  NetSize n;
  if (!SizeOf(roof, &n)) return net;
  // The scales are taken as they stand, so ComputeTemplatePaging must have set them for this
  // template. The thickness goes by the point factor instead, which leaves the model scale out of
  // it.
  const NetBuilder b{PlanPrintState.factorX, PlanPrintState.factorY, MaterialThickness * TemplatePointFactorX,
                     MaterialThickness * TemplatePointFactorY, &net};
  const double L = n.L, W = n.W, H = n.H, R = n.R, S = n.S, d = n.d, G = kGableOverhang;
  // The gable-end triangle at an outer edge x0, its apex towards the panels at xa (the thickness
  // moving it by `inward` thicknesses): its base corners moved in by a thickness.
  const auto gable = [&](double x0, double xa, int inward) {
    // The base is the full span less a thickness at either corner, and the height is R, the rise
    // of the ridge, because a gable end stands upright.
    b.Piece({{x0, S - H, 0, 1}, {xa, S, inward, 0}, {x0, S + H, 0, -1}});
  };
  switch (roof->material1) {
    // With L 200, H 40, S 50 and d 10 the eave runs from x 10 to 210 and the ridge from 50 to 170.
    // The left triangle has its base at x 0 from y 10 to 90 and its tip at (50, 50), the end of
    // the ridge. Its sides and the slanted panel edges are both the root of 50² + 40², so they
    // join when folded.
    case kRoofHip: {
      const double X = L + 2 * d;
      b.Piece({{d, 0}, {d + L, 0}, {d + L - H, S}, {S, S}});
      b.Piece({{d, 2 * S}, {S, S}, {d + L - H, S}, {d + L, 2 * S}});
      b.Piece({{0, S - H}, {S, S}, {0, S + H}});
      b.Piece({{X, S - H}, {X - S, S}, {X, S + H}});
      break;
    }
    // The panels start at R to leave room for the left gable end, whose tip stops one thickness
    // short of them; the right one mirrors it.
    case kRoofGable: {
      const double P = L + 2 * G, X = P + 2 * R;
      b.Piece({{R, 0}, {R + P, 0}, {R + P, S}, {R, S}});
      b.Piece({{R, 2 * S}, {R, S}, {R + P, S}, {R + P, 2 * S}});
      gable(0, R, -1);
      gable(X, R + P, 1);
      // Strips one thickness wide mark where the gable ends are glued under the panels, inside the
      // overhang at either end.
      b.Strip({R + G, 0}, {R + G, 2 * S, 1, 0});
      b.Strip({R + P - G, 0, -1, 0}, {R + P - G, 2 * S});
      break;
    }
    // The left end is built as in the hip case and the right end as in the gable case, so there is
    // one overhang and one strip.
    case kRoofHipGable: {
      const double P = L + G, X = d + P + R;
      b.Piece({{d, 0}, {d + P, 0}, {d + P, S}, {S, S}});
      b.Piece({{d, 2 * S}, {S, S}, {d + P, S}, {d + P, 2 * S}});
      b.Piece({{0, S - H}, {S, S}, {0, S + H}});
      gable(X, d + P, 1);
      b.Strip({d + P - G, 0, -1, 0}, {d + P - G, 2 * S});
      break;
    }
    // The ridge runs on H further left than the eaves, which gives the slanted edges that meet
    // another roof. The right end is a gable.
    case kRoofGableConnector: {
      const double P = L + G, X = H + P + R;
      b.Piece({{H, 0}, {H + P, 0}, {H + P, S}, {0, S}});
      b.Piece({{H, 2 * S}, {0, S}, {H + P, S}, {H + P, 2 * S}});
      gable(X, H + P, 1);
      b.Strip({H + P - G, 0, -1, 0}, {H + P - G, 2 * S});
      break;
    }
    // The left end slants as in the gable connector and the right end is a hip. Eave and ridge are
    // both L long, shifted by H against each other.
    case kRoofHipConnector: {
      const double X = L + S;
      b.Piece({{H, 0}, {H + L, 0}, {L, S}, {0, S}});
      b.Piece({{H, 2 * S}, {0, S}, {L, S}, {H + L, 2 * S}});
      b.Piece({{X, S - H}, {L, S}, {X, S + H}});
      break;
    }
    // Both ends slant outwards, so the ridge is 2 * H longer than the eave and there are no end
    // pieces.
    case kRoofCrossConnector:
      b.Piece({{H, 0}, {H + L, 0}, {L + 2 * H, S}, {0, S}});
      b.Piece({{H, 2 * S}, {0, S}, {L + 2 * H, S}, {H + L, 2 * S}});
      break;
    case kRoofShed: {
      // The single plane climbs over the whole span rather than half of it: a span of 80 at a
      // pitch of 9 rises 60 and is 100 long.
      const double slope = std::hypot(W, n.s * W);
      b.Piece({{0, 0}, {L, 0}, {L, slope}, {0, slope}});
      break;
    }
    default:
      break;
  }
  return net;
}

// Draws the complete net each time it is called; TemplatePagePoint shifts it to the current page
// and the clip region of the print job cuts off the rest.
void DrawRoofNetTemplate(HDC dc, LayerRecord* floor, ObjectRecord* roof) {
  if (!dc || !floor || !roof || !HaveSettings() || roof->kind != ObjectKind::Roof) return;
  const RoofNet net = UnfoldRoofNet(roof);
  HBRUSH hatch = CreateHatchBrush(HS_FDIAGONAL, RGB(0, 0, 0));
  HGDIOBJ previousBrush = SelectObject(dc, hatch);
  HGDIOBJ previousPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  std::vector<POINT> at;
  for (const std::vector<NetPoint>& piece : net.pieces) {
    at.clear();
    for (const NetPoint& p : piece) at.push_back(TemplatePagePoint(p.x, p.y));
    Polygon(dc, at.data(), static_cast<int>(at.size()));
  }
  if (!net.strips.empty()) {
    // GDI draws a dash style only with thin pens, and width 0 is one pixel at any resolution. The
    // strips come after the pieces so that their dashes lie over the hatching.
    HPEN dashed = CreatePen(PS_DASH, 0, RGB(0, 0, 0));
    HGDIOBJ pen = SelectObject(dc, dashed);
    SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
    for (const std::vector<NetPoint>& strip : net.strips) {
      const POINT a = TemplatePagePoint(strip[0].x, strip[0].y), c = TemplatePagePoint(strip[1].x, strip[1].y);
      Rectangle(dc, a.x, a.y, c.x, c.y);
    }
    // A pen has to be out of the device context before it can be deleted.
    SelectObject(dc, pen);
    DeleteObject(dashed);
    SelectObject(dc, hatch);
  }
  SelectObject(dc, previousBrush);
  DeleteObject(hatch);
  SelectObject(dc, previousPen);
}

// Measures the outline as it lies in the plan, neither turned nor stretched; FlattenFreehandRoof
// gives the size that is printed.
void MeasurePolygonRoofTemplate(LayerRecord* floor, ObjectRecord* object, float* extents) {
  if (!floor || !object || !extents || !HaveSettings() || object->kind != ObjectKind::FreehandRoof) return;
  extents[kExtentTop] = extents[kExtentLeft] = kUnmeasuredLow;
  extents[kExtentBottom] = extents[kExtentRight] = kUnmeasuredHigh;
  for (const OutlinePoint* p = object->firstPoint; p; p = p->next) {
    extents[kExtentLeft] = std::min(extents[kExtentLeft], p->position[0]);
    extents[kExtentRight] = std::max(extents[kExtentRight], p->position[0]);
    extents[kExtentTop] = std::min(extents[kExtentTop], p->position[2]);
    extents[kExtentBottom] = std::max(extents[kExtentBottom], p->position[2]);
  }
}

bool FlattenFreehandRoof(ObjectRecord* roof, float* extents, std::vector<float>* points) {
  if (!roof || !extents || !HaveSettings() || roof->kind != ObjectKind::FreehandRoof || !roof->firstPoint)
    return false;
  return Flatten(roof, extents, points);
}

void DrawPolygonRoofTemplate(HDC dc, LayerRecord* floor, ObjectRecord* roof) {
  if (!dc || !floor || !roof || !HaveSettings() || roof->kind != ObjectKind::FreehandRoof) return;
  float e[4];
  std::vector<float> pts;
  if (!FlattenFreehandRoof(roof, e, &pts) || pts.size() < 2) return;
  const double kx = PlanPrintState.factorX, ky = PlanPrintState.factorY;
  // The offset is a whole number of pixels added after the rounding, so it shifts the outline
  // without altering its shape. With a left extent of 10 and a factor of 4 it is -40, and the
  // leftmost point lands on 0.
  const int64_t ox = static_cast<int64_t>(-double(e[kExtentLeft]) * kx);
  const int64_t oy = static_cast<int64_t>(-double(e[kExtentTop]) * ky);
  std::vector<POINT> at;
  for (size_t k = 0; k + 1 < pts.size(); k += 2)
    at.push_back(TemplatePagePoint(RoundPagePoint(pts[k] * kx) + ox, RoundPagePoint(pts[k + 1] * ky) + oy));
  HGDIOBJ previousPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  SetROP2(dc, R2_COPYPEN);
  MoveToEx(dc, at[0].x, at[0].y, nullptr);
  for (size_t k = 1; k < at.size(); ++k) LineTo(dc, at[k].x, at[k].y);
  // Two points already make their one line, so only a longer outline is closed.
  if (at.size() > 2) LineTo(dc, at[0].x, at[0].y);
  // Fills the parts of an outline that overlap themselves in the same direction too. This mode and
  // the raster mode are not put back here; RunTemplatePrintJob restores the device context after
  // the page.
  SetPolyFillMode(dc, WINDING);
  // The outline is already drawn, so the polygon adds nothing but the hatching.
  HPEN none = CreatePen(PS_NULL, 0, 0);
  HBRUSH hatch = CreateHatchBrush(HS_FDIAGONAL, RGB(0, 0, 0));
  HGDIOBJ pen = SelectObject(dc, none), brush = SelectObject(dc, hatch);
  Polygon(dc, at.data(), static_cast<int>(at.size()));
  SelectObject(dc, brush);
  SelectObject(dc, pen);
  DeleteObject(hatch);
  DeleteObject(none);
  SelectObject(dc, previousPen);
}

// The report must not be null. A roof ends up in it as unsupported, skipped or not printed, and
// the caller can go on to the next.
void PrintRoofTemplate(HDC dc, const TemplatePageMetrics& page, LayerRecord* floor, ObjectRecord* roof,
                       TemplatePrintReport* report) {
  if (!roof || (roof->kind != ObjectKind::Roof && roof->kind != ObjectKind::FreehandRoof)) return;
  const int32_t id = roof->firstPoint ? roof->firstPoint->templateId : 0;
  if (roof->kind == ObjectKind::Roof && !RoofStyleHasNet(roof->material1)) {
    report->Unsupported(id);
    return;
  }
  // Zeros make a refused measurement fail the size test below, so such a roof is reported as
  // skipped.
  float extents[4] = {0, 0, 0, 0};
  if (roof->kind == ObjectKind::Roof) {
    MeasureRoofNetTemplate(floor, roof, extents);
  } else if (FlattenFreehandRoof(roof, extents, nullptr)) {
    // Moves the extents to the origin, as DrawPolygonRoofTemplate does with the points, so the
    // first page starts at the roof's corner.
    extents[kExtentBottom] = std::fabs(extents[kExtentBottom] - extents[kExtentTop]);
    extents[kExtentRight] = std::fabs(extents[kExtentRight] - extents[kExtentLeft]);
    extents[kExtentTop] = extents[kExtentLeft] = 0;
  }
  // A roof without its corners has nothing to unfold: its extents are no size to page.
  if (TemplateExtentsUnmeasured(extents) || !(extents[kExtentRight] > 0) || !(extents[kExtentBottom] > 0)) {
    report->Skipped(id);
    return;
  }
  const bool no = false;
  int16_t across = 0, down = 0;
  // Besides counting pages this sets the print scales the drawing reads, so it has to come before
  // the job. Neither material allowance is asked for.
  ComputeTemplatePaging(extents, page.points, &across, &down, &PlanPrintState.factorX, &PlanPrintState.factorY, &no,
                        &no);
  const bool printed = RunTemplatePrintJob(dc, extents, across, down, page, id, floor, [&](HDC pageDc) {
    if (roof->kind == ObjectKind::Roof) DrawRoofNetTemplate(pageDc, floor, roof);
    else DrawPolygonRoofTemplate(pageDc, floor, roof);
  });
  if (!printed) report->NotPrinted(id);
}

int PrintAllRoofTemplates(HINSTANCE, HWND frame) {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings) return 1;
  HDC dc = ShowTemplatePrintDialog(frame);
  if (!dc) return 1;
  TemplatePrintReport report;
  // Has to follow the dialog, which stores the printer's resolution that the measuring uses.
  const TemplatePageMetrics page = MeasureTemplatePage(dc);
  int roofs = 0;
  for (LayerRecord* floor = design->firstFloor; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::Roof || o->kind == ObjectKind::FreehandRoof) {
        // Counted before printing, so a design whose roofs all fail gets the report and not the
        // message that there are none.
        ++roofs;
        PrintRoofTemplate(dc, page, floor, o, &report);
      }
  DeleteDC(dc);
  // The record is shared, so the deleted handle must not stay in it.
  PrintDialogRecord.hDC = nullptr;
  if (roofs == 0) return ShowNothingToPrint(kNoRoofTemplatesText), 1;
  return report.Show() ? 1 : 0;
}
