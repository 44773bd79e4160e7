/*
 * Fills and merges the flag/value records that show what several objects have in common. A record
 * is first captured from the design's defaults with first set to 1; the first merged object then
 * replaces the values it supplies, and later ones can only clear a same flag. Capture must
 * therefore precede the merges.
 */
#include "core/appearance/shared_attributes.h"

#include "core/program/profile/model.h"

#include "core/records/design.h"
#include "core/appearance/fill_style.h"
#include "core/records/group.h"
#include "core/kinds/opening_data.h"
#include "core/records/packed_field.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/text/units.h"

#include <algorithm>
#include <cmath>

void CaptureDefaultObjectProperties(const DesignSettings* s, CommonObjectProperties* r) {
  if (!s || !r) return;
  r->first = 1;
  r->fillStyleSame = 1;
  // Taken from a global, not from the settings passed in.
  r->fillStyle = CurrentFillStyle;
  r->penColourSame = 1;
  r->penColour = s->ForegroundColor;
  r->lineWidthSame = 1;
  r->lineWidth = s->lineWidth;
  r->fillColourSame = 1;
  r->fillColour = s->fillColour;
  r->penStyleSame = 1;
  r->penStyle = s->penStyle;
  r->optionASame = 1;
  // Bits 7 and 8 of one flag word become two 0/1 values: 0x80 gives optionA 1 and optionB 0, 0x180
  // gives 1 for both.
  r->optionA = (s->formatFlags >> 7) & 1;
  r->endMarkStyleSame = 1;
  r->endMarkStyle = s->endMarkStyle;
  r->optionBSame = 1;
  r->optionB = (s->formatFlags >> 8) & 1;
  r->readoutStyleSame = 1;
  r->readoutStyle = s->readoutChoice;
  r->textAlignmentSame = 1;
  r->textAlignment = 41;
}

void GetWorkingElevationState(const DesignSettings* s, ElevationPaneState* state) {
  if (!s || !state) return;
  state->first = 1;
  state->same = 1;
  state->elevation = s->workingElevation;
}


void MergeCommonProperties(int32_t enable, CommonObjectProperties* r, const ObjectRecord* o) {
  if (!enable || !r || !o) return;
  // One value serves every field of this object, so the first object replaces what it merges
  // instead of being compared with the captured defaults.
  const uint8_t first = r->first;
  if (o->kind == ObjectKind::Detail && o->subtype >= 1 && o->subtype <= 9) {
    if (o->closed) {
      MergeCommonField(first, &r->fillStyleSame, &r->fillStyle, o->fillStyle);
      MergeCommonField(first, &r->penColourSame, &r->penColour, o->penColour);
    }
    // Made finite and clamped before rounding so that the result fits 16 bits: NaN gives 0, 40000
    // gives 32767 and 2.5 gives 3.
    const float w = std::isfinite(o->width) ? std::clamp(o->width, -32768.0f, 32767.0f) : 0.0f;
    MergeCommonField(first, &r->lineWidthSame, &r->lineWidth, static_cast<int16_t>(std::lround(w)));
    MergeCommonField(first, &r->fillColourSame, &r->fillColour, o->fillColour);
    MergeCommonField(first, &r->penStyleSame, &r->penStyle, o->penStyle);
  } else {
    MergeCommonField(first, &r->fillStyleSame, &r->fillStyle, int16_t{0});
    MergeCommonField(first, &r->lineWidthSame, &r->lineWidth, int16_t{-1});
    MergeCommonField(first, &r->penStyleSame, &r->penStyle, int16_t{6});
  }
  r->first = 0;
}

void MergeElevationState(ElevationPaneState* state, ObjectRecord* object) {
  if (!state || !object || !ActiveDesign) return;
  // A grouped object counts with its outermost group's elevation, not its own.
  ObjectRecord* o = FindOutermostGroup(object);
  // May run several times for one object. Clearing first each time makes its second value compare
  // with its first.
  auto merge = [&](float v) {
    MergeCommonField(state->first, &state->same, &state->elevation, v);
    state->first = 0;
  };
  // An object waiting for its 3D rebuild has no settled elevation yet.
  if (o->rebuild3D && CurrentModelProfile().elevationWaitsForRebuild) {
    state->first = 0;
    // Final for this state: with first at 0 no later merge can set the flag again.
    state->same = 0;
    return;
  }
  DesignSettings* s = ActiveSettings();
  if (o->kind == ObjectKind::Wall) {
    if (!s) return;
    if (IsObjectSelected(o)) {
      for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
        // A segment runs from p to the next point, and a closed wall also joins last to first.
        // With three selected points a closed wall merges three elevations, an open one two; q !=
        // p rules out a one-point outline.
        OutlinePoint* q = p->next ? p->next : (o->closed ? o->firstPoint : nullptr);
        if (q && q != p && p->selected && q->selected) merge(p->elevation);
      }
    }
    for (ObjectRecord* c = o->firstChild; c; c = c->next) {
      const int16_t k = c->kind;
      const bool accessory = k == ObjectKind::WallAccessory && CurrentModelProfile().elevationMergesAccessories;
      if (k != ObjectKind::Door && k != ObjectKind::Window && k != ObjectKind::WallFixture && !accessory) continue;
      auto* d = static_cast<OpeningData*>(c->kindData);
      if (!d || !d->hostPointA || !d->hostPointB || !IsObjectFullySelected(c)) continue;
      // With both host points selected the opening adds no value of its own.
      if (d->hostPointA->selected && d->hostPointB->selected) continue;
      // Opening elevations need converting with the settings, hence the early return without them;
      // the other branches merge stored values directly.
      merge(PlanPointsToDesign(d->elevation, s, 0));
    }
    if (CurrentModelProfile().elevationMergesWallItself && IsObjectFullySelected(o)) merge(o->elevation);
  } else if (o->kind == CurrentModelProfile().elevationByPointsKind) {
    // Only selected points count; with none selected the state stays as it was, first included.
    for (OutlinePoint* p = o->firstPoint; p; p = p->next)
      if (p->selected) merge(p->elevation);
  } else {
    merge(o->elevation);
  }
}
