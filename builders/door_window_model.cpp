#include "builders/door_window_model.h"
#include "core/program/profile/builders.h"

#include "builders/arched_door.h"
#include "builders/custom_opening_model.h"
#include "builders/door_window_styles.h"
#include "builders/opening_lining.h"
#include "builders/opening_parts.h"
#include "builders/shaped_windows.h"
#include "builders/wall_fixtures.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"

#include <algorithm>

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
  if (!CurrentBuildersProfile().doorWindowModels || !opening || !ActiveDesign || !ActiveSettings() || !opening->kindData) return;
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
  const auto* data = opening ? static_cast<const OpeningData*>(opening->kindData) : nullptr;
  if (!data || !data->bodyParts) return;
  // The middle of the range the parts cover, which is where the opening stands: from its sill to
  // the top of its shape, or along the wall across its jambs. The wall's hole is mirrored about
  // the middle of its own range the same way.
  const int k = axis == 0 ? 1 : 0;
  float low = 30000, high = -30000;
  for (const ObjectRecord* part = data->bodyParts; part; part = part->next) {
    for (const OutlinePoint* p = part->firstPoint; p; p = p->next) {
      low = std::min(low, p->position[k]);
      high = std::max(high, p->position[k]);
    }
  }
  if (low > high) return;
  const float middle = (low + high) / 2;
  for (ObjectRecord* part = data->bodyParts; part; part = part->next) {
    for (OutlinePoint* p = part->firstPoint; p; p = p->next) {
      p->position[k] = 2 * middle - p->position[k];
      p->inHandle[k] = -p->inHandle[k];
      p->outHandle[k] = -p->outHandle[k];
    }
    FinishOpeningPart(part, false);
  }
}
