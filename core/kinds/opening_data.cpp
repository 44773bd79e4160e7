/*
 * Allocates the record of a door, window, wall fixture, accessory or flight of steps and fills it
 * from the active design settings. Defaults that suit every kind go in first, then the branch for
 * the object's kind overwrites what differs. The caller owns the result.
 */
#include "core/kinds/opening_data.h"

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/text/units.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr float kStepsMargin = 5.0f;

void SetSides(OpeningData* d, int32_t material, int16_t width, int16_t height) {
  for (OpeningData::Side& side : d->sides) {
    side.hasAttachment = 0;
    side.material = material;
    side.textureWidth = width;
    side.textureHeight = height;
    side.colour = kNoColour;
    side.attachment = nullptr;
  }
}

}  // namespace

OpeningData* NewOpeningData(int16_t objectKind, int16_t subKind, float segmentLength, int16_t sideTextureWidth,
                            int16_t sideTextureHeight) {
  const DesignSettings* s = ActiveSettings();
  if (!s) return nullptr;
  auto plan = [s](float v) { return DesignToPlanPoints(v, s, 0); };
  // Zeroed memory gives every field no branch sets its 0 or null, such as the host points and part
  // lists. It pairs with free, not delete.
  auto* d = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
  if (!d) return nullptr;
  // Must come before the switch: fixtures, accessories and steps keep these sides, while doors and
  // windows replace them.
  SetSides(d, 0, 100, 100);
  switch (objectKind) {
    case ObjectKind::Door:
      d->kind = ObjectKind::Door;
      d->style = s->doorStyle;
      d->width = plan(s->doorWidth);
      d->height = plan(s->doorHeight);
      d->elevation = std::max(0.0f, plan(s->doorElevation));
      d->optionA = 1;
      d->trimWidth = s->doorTrimWidth;
      SetSides(d, kOpeningSideMaterial, sideTextureWidth, sideTextureHeight);
      break;
    case ObjectKind::Window:
      d->kind = ObjectKind::Window;
      d->style = s->windowStyle;
      d->width = plan(s->windowWidth);
      d->height = plan(s->windowHeight);
      d->elevation = std::max(0.0f, plan(s->windowElevation));
      // The two grill counts of the window tool.
      d->optionA = s->windowFlipFlags;
      d->optionB = s->windowStyleOption;
      d->trimWidth = s->windowTrimWidth;
      SetSides(d, kOpeningSideMaterial, sideTextureWidth, sideTextureHeight);
      break;
    case ObjectKind::WallFixture:
    case ObjectKind::WallAccessory:
      d->kind = objectKind == ObjectKind::WallAccessory ? ObjectKind::WallAccessory : subKind;
      d->optionA = 1;
      break;
    case ObjectKind::Steps:
      d->kind = ObjectKind::Steps;
      d->width = plan(s->deckStepWidth);
      // A width of 60 on a segment of 50 becomes 45. A segment length of 0 means no limit.
      if (segmentLength > 0) d->width = std::min(d->width, segmentLength - kStepsMargin);
      d->height = plan(s->deckStepHeight);
      d->optionA = s->deckStepHandrails[0] ? 1 : 0;
      d->optionB = s->deckStepHandrails[1] ? 1 : 0;
      break;
    default:
      // The record already exists when an unsupported kind is found, so it is released here.
      std::free(d);
      return nullptr;
  }
  return d;
}
