/*
 * Holds the snap tables that Carcassa's profile names, and runs the shared snap engine, snap
 * buttons and cut-away slider under that profile. The tables tell the engine how a tool snaps and
 * which finder a button stands for; the functions after them open a profile scope and forward the
 * call. The three finders that take a hit record are also given the active design's first floor,
 * which their callers do not pass.
 */
#include "apps/carcassa/engine/snap_entries.h"

#include <iterator>

#include "apps/carcassa/model/carcassa_profile.h"
#include "core/records/design.h"
#include "core/geometry/snap_kinds.h"
#include "core/geometry/snap_rules.h"
#include "plan/object_snap.h"
#include "plan/snap.h"
#include "tools/snap_pane.h"
#include "tools/tool_cleanup.h"
#include "window3d/cutaway_slider.h"

namespace {

using D = SnapDirection;

// Carcassa's tool lists. Its panes offer the select tool and a few push buttons, so most rows are
// reached only by a design handed over with another tool current; they are kept whole so the
// engine behaves the same whatever tool is current.
constexpr SnapToolRule kCabinetToolRules[] = {
    {200, 200, D::Select, D::None},
    {7000, 7000, D::Polyline, D::Polyline},
    {7058, 7058, D::Polyline, D::Polyline},
    {7060, 7063, D::Polyline, D::Polyline},
    {7306, 7306, D::Polyline, D::Polyline},
    {7500, 7502, D::Polyline, D::Polyline},
    {7504, 7505, D::Polyline, D::Polyline},
    {7511, 7513, D::Polyline, D::Polyline},
    {7600, 7600, D::Polyline, D::Polyline},
    {7606, 7608, D::Polyline, D::Polyline},
    {7615, 7616, D::Polyline, D::Polyline},
    {7650, 7650, D::Polyline, D::Polyline},
    {7703, 7703, D::Polyline, D::Polyline},
    {7707, 7707, D::Polyline, D::Polyline},
    {7059, 7059, D::StepNoCursor, D::StepNoCursor},
    {7609, 7609, D::StepNoCursor, D::StepNoCursor},
    {7050, 7053, D::Step, D::Other},
    {213, 213, D::Step, D::Other},
    {7503, 7503, D::GridOnly, D::GridOnly},
    {7702, 7702, D::GridOnly, D::GridOnly},
};
// Both ends of a range belong to it, so a single tool repeats its number. Membership is separate
// from the rows above: 7054 is a wall tool here without having a row there.
constexpr ToolRange kCabinetWallTools[] = {{7050, 7054}};
constexpr ToolRange kCabinetWallSegmentTools[] = {{7615, 7616}};
constexpr ToolRange kCabinetOffsetFixtureTools[] = {{208, 208},   {7055, 7055}, {7100, 7101}, {7103, 7103},
                                                    {7105, 7107}, {7110, 7114}, {7200, 7207}, {7209, 7210},
                                                    {7407, 7407}};

// The rules hold pointers to the arrays above, not copies, so those arrays must have static
// storage. The counts are taken from the same arrays, so a new row needs no change here, but a
// replaced array must be changed in both its pointer line and its count line.
SnapRules MakeCabinetSnapRules() {
  SnapRules r;
  r.tools = kCabinetToolRules;
  r.toolCount = std::size(kCabinetToolRules);
  r.polylineGridLengths = false;
  r.gridlessToolsObjectSnap = true;
  r.shiftAxisLock = false;
  r.detailPointDrag = false;
  r.deckPointDragByEditWord = true;
  r.drawingToolOptions = false;
  r.wallTools = kCabinetWallTools;
  r.wallToolCount = std::size(kCabinetWallTools);
  // Read together with the next flag: the wall tools look again at the snapped point, and what
  // they find there need not be a wall.
  r.wallPickUpAtSnappedPoint = true;
  r.wallPickUpWallsOnly = false;
  r.wallSegmentTools = kCabinetWallSegmentTools;
  r.wallSegmentToolCount = std::size(kCabinetWallSegmentTools);
  r.objectSnapOwnBox = true;
  r.offsetFixtureTools = kCabinetOffsetFixtureTools;
  r.offsetFixtureToolCount = std::size(kCabinetOffsetFixtureTools);
  r.outputsAlwaysSet = true;
  return r;
}

// Carcassa's snap buttons: the editor's nine modes, then 509 and 510, which no finder knows: under
// either a drag keeps its grid and direction snaps. 510 is for one use whether held or not, and a
// double click on it only beeps; a double click on 509 does nothing.
constexpr SnapKind kCabinetSnapKinds[] = {
    SnapKind::kNone,         SnapKind::kEndpoint,      SnapKind::kSegmentCenter,
    SnapKind::kObjectCenter, SnapKind::kObjectCorner,  SnapKind::kIntersection,
    SnapKind::kPerpendicular, SnapKind::kSegmentOffset, SnapKind::kOnSegment,
    SnapKind::kNone,         SnapKind::kNone,
};
// A mode's place in the list is its number less 500: 503 is entry 3, the object centre, and 507 is
// entry 7, the segment offset. The order of the entries is therefore part of the table's meaning.
constexpr SnapModeTable kCabinetSnapModes{kNoSnapMode, kCabinetSnapKinds, (int32_t)std::size(kCabinetSnapKinds)};
// Eleven entries from 500 end at 510, the one-use mode. Adding or dropping an entry moves the last
// mode and stops the build; swapping two entries is not caught.
static_assert(kCabinetSnapModes.LastMode() == kOneUseSnapMode);

// Being in an unnamed namespace, this stays a separate type from the one of the same name in
// selection_entries.cpp.
struct AsCabinet {
  ScopedProgramProfile profile{CarcassaProfile()};
};

}  // namespace

const SnapRules& CabinetSnapRules() {
  // Built once, on the first call, so a caller running during static initialisation still gets
  // filled rules. The returned reference stays valid for later calls.
  static const SnapRules rules = MakeCabinetSnapRules();
  return rules;
}

const SnapModeTable& CabinetSnapModes() { return kCabinetSnapModes; }

void SnapPointForCabinet(LONG windowX, LONG windowY, float* x, float* y, float* z, int allowSnap,
                         const ToolDragState* dragState, int zoomed) {
  AsCabinet cabinet;
  SnapPoint(windowX, windowY, x, y, z, allowSnap, dragState, zoomed);
}

void ApplyObjectSnapForCabinet(LONG windowX, LONG windowY, float* x, float* y, float* z, bool allowSnap,
                               const ToolDragState* dragState, bool zoomed) {
  AsCabinet cabinet;
  ApplyObjectSnap(windowX, windowY, x, y, z, allowSnap, dragState, zoomed);
}

bool SnapObjectCenterForCabinet(const ToolDragState* hit, int32_t windowX, int32_t windowY, float* outX,
                                float* outZ) {
  AsCabinet cabinet;
  // The floor is looked up at the time of the call, so it follows a change of active design; with
  // no design open a null floor is passed rather than a null design read. The corner and
  // segment-offset finders below do the same.
  return SnapObjectCenter(hit, windowX, windowY, ActiveDesign ? ActiveDesign->firstFloor : nullptr, outX, outZ);
}

bool SnapObjectCornerForCabinet(const ToolDragState* hit, int32_t windowX, int32_t windowY, float* outX,
                                float* outZ) {
  AsCabinet cabinet;
  return SnapObjectCorner(hit, windowX, windowY, ActiveDesign ? ActiveDesign->firstFloor : nullptr, outX, outZ);
}

bool SnapSegmentOffsetForCabinet(const ToolDragState* hit, int32_t windowX, int32_t windowY, float* outX,
                                 float* outZ) {
  AsCabinet cabinet;
  return SnapSegmentOffset(hit, windowX, windowY, ActiveDesign ? ActiveDesign->firstFloor : nullptr, outX, outZ);
}

// The profile is set per message, not once when the window is made, because Windows may call a
// window procedure while another profile is in force.
LRESULT SnapPaneButtonProcForCabinet(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  AsCabinet cabinet;
  return SnapPaneWindowProc(button, message, wParam, lParam);
}

void PressSnapButtonForCabinet(HDC windowDc, ToolButtonRecord* record, HWND button) {
  AsCabinet cabinet;
  PressSnapButton(windowDc, record, button);
}

LRESULT SlicePaneWindowProcForCabinet(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  AsCabinet cabinet;
  return CutawayPaneWindowProc(pane, message, wParam, lParam);
}

// The thumb is a window of its own and gets its own mouse messages, so it needs the profile scope
// as much as the pane does: a right click on it arrives here.
LRESULT SliceTrackWindowProcForCabinet(HWND thumb, UINT message, WPARAM wParam, LPARAM lParam) {
  AsCabinet cabinet;
  return CutawayTrackWindowProc(thumb, message, wParam, lParam);
}
