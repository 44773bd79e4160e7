#include "apps/carcassa/engine/object_records.h"

#include "apps/carcassa/shell/carcassa_program.h"
#include "core/duplicate.h"
#include "core/flip.h"
#include "core/program_profile.h"

ObjectRecord* CreateObjectForCabinet(int16_t kind, uint8_t closed, uint8_t flag, const RGB16* penColour,
                                     const RGB16* fillColour, float width, int16_t penStyle, int16_t fillStyle,
                                     const float* viewRect, OutlinePoint* firstPoint, ObjectRecord* firstChild,
                                     ObjectRecord* parent, LayerRecord* layer, void* kindData) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  return CreateObject(kind, closed, flag, penColour, fillColour, width, penStyle, fillStyle, viewRect, firstPoint,
                      firstChild, parent, layer, kindData);
}

void SweepOutlineCopiesForCabinet(ObjectRecord* object, PointDragTransform* sweep) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  SweepOutlineCopies(object, sweep);
}

ObjectRecord* DuplicateObjectForCabinet(ObjectRecord* source, ObjectRecord* parent, ObjectRecord* prevSibling,
                                        float dx, float dz, bool append, int32_t command) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  return DuplicateObject(source, parent, prevSibling, dx, dz, append, command);
}

void ApplyDefaultLineWidthForCabinet(ObjectRecord* object) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  ApplyDefaultLineWidth(object);
}

void SetDetailFillStyleForCabinet(ObjectRecord* object, int16_t fillStyle) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  SetShapeFillStyle(object, fillStyle);
}
