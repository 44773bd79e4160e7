/*
 * Hangs an accessory on one face of a wall segment. AccessoryTool completes the shared default
 * sizes, converts them to plan points and passes them with a copy of the drag to
 * PlaceAccessoryOnWall, which acts in phase 1 alone. That function checks the press and the room
 * on the segment, lets SlideNewAttachment settle the place and side, and then creates the
 * attachment with its opening data before its model is built. Texture and name come from the
 * library bar's shared state, and a refusal before creation yields null.
 */
#include "tools/accessory_tool.h"

#include "builders/door_window_model.h"
#include "builders/wall_attachments.h"
#include "core/kinds/accessory_offset.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/appearance/texture_table.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "library/library_entries.h"
#include "library/library_navigator.h"
#include "library/library_state.h"
#include "pages/wall_family_values.h"
#include "plan/plan_canvas.h"
#include "plan/plan_lines.h"
#include "platform/base/ini.h"
#include "services/frame_panes.h"
#include "services/preferences.h"
#include "tools/drag_tool.h"
#include "tools/plan_drag_protocol.h"
#include "tools/tool_handlers.h"
#include "tools/wall_placement.h"
#include "tools/wall_slide.h"
#include "view3d/render_items.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kLeastOffset = 6.0f;
constexpr char kNoName[] = "Done";
constexpr int kNameLength = 250;

// The sizes left at 0 are taken from the window settings.
void FillAccessorySizes(const DesignSettings* s) {
  // The results go into the shared defaults, so a size filled once is no longer 0 and does not
  // follow later changes of the window settings.
  AccessoryToolDefaults& a = AccessoryDefaults();
  const bool english = s->readoutSystem == kReadoutEnglish;
  if (a.width == 0) a.width = s->windowWidth + 2 * s->windowTrimWidth + (english ? 4.0f : 3.937008f);
  if (a.height == 0) a.height = s->windowHeight + 3 * s->windowTrimWidth;
  // The value is the height of the accessory's top, built on the window's own height, so a custom
  // accessory height leaves it alone.
  if (a.elevation == 0)
    a.elevation = s->windowElevation + s->windowHeight + s->windowTrimWidth + (english ? 1.0f : 1.181102f);
}

// The chosen accessory of the library bar: its texture id and its name ("Done" when none).
int32_t ChosenAccessory(char* name) {
  // Set first so that each early return leaves a valid string. The buffer must hold kNameLength +
  // 1 characters.
  std::strcpy(name, kNoName);
  if (!LibraryItemBar || LibraryPage != kLibraryPageAccessories || SelectedEntryNumber <= 0)
    return 0;
  const LibraryItemFiles* files = LibraryEntryFiles(FindLibraryEntry(LibraryItemBar, SelectedEntryNumber));
  if (!files) return 0;
  const int32_t texture = files->dataPath ? RegisterTextureName(files->dataPath) : 0;
  if (files->infoPath)
    GetPrivateProfileString("Description", "Name", kNoName, name, kNameLength + 1, files->infoPath);
  return texture;
}

void SetName(ObjectRecord* o, const char* name) {
  // An empty name or "Done" leaves the object's name as it is, so an item really called "Done"
  // stays unnamed too.
  if (!name[0] || std::strcmp(name, kNoName) == 0) return;
  const size_t n = std::strlen(name) + 1;
  // The object owns its name as malloc memory, hence a copy of the caller's buffer. The old name
  // is freed after the copy succeeds, so a failed allocation loses nothing.
  char* copy = static_cast<char*>(std::malloc(n));
  if (!copy) return;
  std::memcpy(copy, name, n);
  std::free(o->name);
  o->name = copy;
}

}  // namespace

void AccessoryTool(float x, float y, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = ActiveSettings();
  if (!design || !s || !design->workingFloor) return;
  FillAccessorySizes(s);
  const AccessoryToolDefaults& a = AccessoryDefaults();
  const float sizes[3] = {DesignToPlanPoints(a.width, s, 0), DesignToPlanPoints(a.height, s, 0),
                          DesignToPlanPoints(a.elevation, s, 0)};
  if (s->crossHairsShown) DrawCrossHairs(x, y, z);
  // A copy keeps the press fixed for the whole placement, even if the shared drag state changes
  // meanwhile.
  const ToolDragState drag = PlanToolDrag;
  ObjectRecord* accessory =
      PlaceAccessoryOnWall(phase, &drag, PlanConstraintKeys, sizes, ObjectKind::WallAccessory, AccessoryWallOffset);
  // Null is the normal result in other phases and after a refusal; the drag is ended in these
  // cases as well.
  if (accessory) accessory->planCategories = int32_t(s->currentPlan);
  EndToolDrag();
}

ObjectRecord* PlaceAccessoryOnWall(int16_t phase, const ToolDragState* drag, uint8_t, const float* sizes,
                                   int16_t kind, float wallOffset) {
  DesignSettings* s = ActiveSettings();
  if (phase != 1 || !ActiveDesign || !s || !drag || !sizes) return nullptr;
  char name[kNameLength + 1];
  std::strcpy(name, kNoName);
  // Comes before the uses of the drag's object and two points, which need a press on a wall edge.
  if (!PressHitWallEdge(*drag)) {
    ShowPlacementHint(kAlertAccessoryPlacement, "Please click-and-drag on a wall section to place this accessory.");
    return nullptr;
  }
  float available = 0, length = 0;
  if (!WallSectionFits(*drag, sizes[0],
                       "The wall section is not wide enough for this accessory.  Please click-and-drag on a longer "
                       "wall section to place this accessory.",
                       &available, &length))
    return nullptr;
  ObjectRecord* wall = drag->object;
  OutlinePoint* a = drag->firstPoint;
  float size[2] = {sizes[0], sizes[1]};
  const AttachmentPlace at = SlideNewAttachment(*drag, size, available, length, kind, false);
  const float* jamb1 = at.jamb1;
  const uint8_t side = at.side;
  const int32_t texture = ChosenAccessory(name);
  // The offset point: from the depth point back to the wall line, then out to the wall offset
  // (at least 6.0) beyond the chosen face.
  float unused = 0;
  const float* pa = a->position;
  const float* pb = drag->secondPoint->position;
  // A quarter turn from the segment's direction points away from the wall; side 1 turns one way,
  // side 0 the other.
  const float outward = PolarFromPoints(pa[0], pa[2], pb[0], pb[2], &unused) + (side == 1 ? kPi / 2 : -kPi / 2);
  // The depth point lies the accessory's height out from the wall line, so that height is taken
  // off first. With height 58.5, offset 0 and half a wall of 4 this is -58.5 + 6 + 4 = -48.5,
  // which leaves the point 10 from the line.
  const float reach = -sizes[1] + std::max(DesignToPlanPoints(wallOffset, s, 0), kLeastOffset) +
                      DesignToPlanPoints(wall->width, s, 0) / 2.0f;
  float dx = 0, dz = 0;
  OffsetByPolar(outward, reach, &dx, &dz);
  const float points[3][2] = {
      {jamb1[0], jamb1[1]}, {at.jamb2[0], at.jamb2[1]}, {at.depthPoint[0] + dx, at.depthPoint[1] + dz}};
  ObjectRecord* o = CreateWallAttachment(kind, 1, s->doorColour, wall, points, 3, s->wallDimensionSurfaces);
  if (!o) return nullptr;
  o->subtype = kind;
  o->material1 = 0;
  o->material2 = o->material3 = texture;
  o->colour2 = o->colour3 = kNoColour;
  o->valuePairs[0] = o->valuePairs[1] = ValuePair{100, 100};
  if (OpeningData* d = NewOpeningData(ObjectKind::WallAccessory, kind, 0.0f, 100, 100)) {
    d->hostPointA = a;
    d->hostPointB = drag->secondPoint;
    d->width = sizes[0];
    d->height = sizes[1];
    d->elevation = sizes[2];
    // On a segment 300 long, with the first jamb 160 from its start and a width of 60, the centre
    // is 190 from the start and 110 from the end.
    d->centreFromA = Distance2D(pa[0], pa[2], jamb1[0], jamb1[1]) + d->width / 2.0f;
    d->centreToB = Distance2D(pa[0], pa[2], pb[0], pb[2]) - d->centreFromA;
    d->flip = side;
    // Kept in design units because SlideFixtureAlongWall converts it and applies the least
    // distance again.
    d->swingOrOffset = wallOffset;
    o->kindData = d;
  }
  SetAccessoryTransparency(o, 0.0f);
  BuildDoorWindowModel(o);
  UpdateObject3D(wall);
  SetName(o, name);
  return o;
}
