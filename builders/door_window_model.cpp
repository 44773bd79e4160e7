#include "builders/door_window_model.h"

#include "builders/arched_door.h"
#include "builders/custom_opening_model.h"
#include "builders/door_window_styles.h"
#include "builders/opening_lining.h"
#include "builders/opening_parts.h"
#include "builders/shaped_windows.h"
#include "builders/wall_fixtures.h"
#include "builders/wall_segment.h"
#include "core/design.h"
#include "core/object.h"
#include "core/opening_data.h"
#include "core/outline.h"
#include "core/units.h"

namespace {

// Builds a door's parts; false when its style has no builder.
bool BuildDoorParts(ObjectRecord* door, int16_t style) {
  switch (style) {
    case kStyleCasedOpening:
    case kStyleHingedDoor:
    case kStyleSlidingGlassDoor:
    case kStyleGarageDoor:
    case kStyleFrenchDoor:
    case kStyleNineLightDoor:
    case kStylePocketDoor:
    case kStyleBifoldDoor:
      BuildStandardOpeningFrame(door);
      return true;
    case kStyleArchedOpening:
    case kStyleEllipticalOpening:
    case kStyleArchDoor:
    case kStyleEllipticalArchDoor:
      BuildArchedDoorModel(door, style);
      return true;
    case kStyleCustomDoors:
      BuildCustomOpeningModel(door);
      return true;
    default:
      return false;
  }
}

using WindowBuilder = void (*)(ObjectRecord*, int16_t);

// The builder of a shaped window's style, by the first code of its pair; null for the standard
// and custom windows and for codes that are no window style.
WindowBuilder ShapedWindowBuilder(int16_t style) {
  switch (FirstCodeOfStyle(style)) {
    case kStyleHalfRoundWindow:
    case kStyleChordWindow:
    case kStyleEllipticalWindow:
    case kStyleArchWindow:
      return BuildWindowModelFor601;
    case kStyleQuarterArchWindow:
    case kStyleQuarterEllipticalWindow:
    case kStyleQuarterRoundWindow:
    case kStyleQuarterChordWindow:
      return BuildWindowModelFor605;
    case kStyleChipCornerWindow:
    case kStyleDoubleChipCornerWindow:
      return BuildWindowModelFor611;
    case kStyleTrapezoidWindow:
    case kStyleTriangleCornerWindow:
      return BuildWindowModelFor614;
    case kStyleTriangleWindow:
    case kStylePentagonWindow:
      return BuildWindowModelFor618;
    case kStyleParallelogramWindow:
      return BuildWindowModelFor620;
    case kStyleOctagonWindow:
      return BuildWindowModelFor622;
    case kStyleCircleWindow:
      return BuildWindowModelFor623;
    default:
      return nullptr;
  }
}

// The octagon and the circle look the same upside down and are never mirrored.
bool MirrorsUpsideDown(int16_t style) { return style != kStyleOctagonWindow && style != kStyleCircleWindow; }

}  // namespace

void BuildDoorWindowModel(ObjectRecord* opening) {
  if (!opening || !ActiveDesign || !ActiveSettings() || !opening->kindData) return;
  const auto* data = static_cast<const OpeningData*>(opening->kindData);
  const int16_t style = data->style;
  bool mirrorable = false;
  switch (opening->kind) {
    case ObjectKind::Door:
      BuildDoorParts(opening, style);
      break;
    case ObjectKind::Window:
      if (style == kStyleStandardWindow) {
        BuildStandardOpeningFrame(opening);
      } else if (style == kStyleCustomWindows) {
        BuildCustomOpeningModel(opening);
      } else if (WindowBuilder build = ShapedWindowBuilder(style)) {
        build(opening, style);
        mirrorable = MirrorsUpsideDown(style);
      }
      break;
    case ObjectKind::WallFixture:
      PlaceWallFixtureParts(opening);
      break;
    case ObjectKind::WallAccessory:
      BuildAccessoryFace(opening);
      mirrorable = true;
      break;
    default:
      break;
  }
  if (mirrorable && data->swingSideOrVFlip == 1) FlipOpeningPartsVertically(opening, 0);
}

void FlipOpeningPartsVertically(ObjectRecord* opening, uint8_t axis) {
  const DesignSettings* s = ActiveSettings();
  const auto* data = opening ? static_cast<const OpeningData*>(opening->kindData) : nullptr;
  const OutlinePoint* j1 = opening ? opening->firstPoint : nullptr;
  if (!data || !data->bodyParts || !j1) return;
  const int k = axis == 0 ? 1 : 0;
  float middle;
  if (axis == 0) {
    const ObjectRecord* wall = opening->parent;
    const float base = wall && s ? DesignToPlanPoints(wall->kindValues[kWallAutoFlooringDepth], s, 0) : 0.0f;
    middle = j1->position[1] - (base + data->elevation) - data->height / 2;
  } else {
    const OutlinePoint* j2 = j1->next ? j1->next : j1;
    middle = (j1->position[0] + j2->position[0]) / 2;
  }
  for (ObjectRecord* part = data->bodyParts; part; part = part->next) {
    for (OutlinePoint* p = part->firstPoint; p; p = p->next) {
      p->position[k] = 2 * middle - p->position[k];
      p->inHandle[k] = -p->inHandle[k];
      p->outHandle[k] = -p->outHandle[k];
    }
    FinishOpeningPart(part, false);
  }
}
