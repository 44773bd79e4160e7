#include "core/shared_attributes.h"

#include "core/design.h"
#include "materials/fill_style.h"

void CaptureDefaultObjectProperties(const DesignSettings* s, CommonObjectProperties* r) {
  if (!s || !r) return;
  r->first = 1;
  r->fillStyleSame = 1;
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
