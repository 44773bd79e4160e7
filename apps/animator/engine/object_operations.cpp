#include "apps/animator/engine/object_operations.h"

#include "apps/animator/model/dadaraza_profile.h"
#include "apps/animator/engine/model_rebuild.h"
#include "apps/animator/model/path_curves.h"
#include "apps/animator/model/path_records.h"
#include "core/program/builder_steps.h"
#include "core/kinds/cabinet_record.h"
#include "core/kinds/derived_parts.h"
#include "core/records/duplicate.h"
#include "core/geometry/flip.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/operation_dispatch.h"
#include "core/geometry/transforms.h"
#include "core/program/profile/model.h"
#include "core/text/units.h"
#include "plan/plan_canvas.h"

#include <cmath>

namespace {

constexpr int32_t kOperationCodes[] = {
    kOperationCut, kOperationTextFont, kOperationCountGroups, kOperationSnapToGrid, kOperationPenColour,
    kFlipHorizontal, kFlipVertical, kCmdEditNudgeUp, kCmdEditNudgeDown, kCmdEditNudgeLeft, kCmdEditNudgeRight,
    kCmdEditComputeCurveHandles, kCmdEditClearCurveHandles, 5065, kCmdDesignEndFilledArrow, 5087, 5088, 5089, 5090,
    5091, kCmdDesignEndCircle, kOperationFillColour, kOperationDelete, 5224, 5225, 5226, 5227, 5228, 5229, 5230,
    5238, 5261, kOperationMovePlan, kOperationRotatePlan, kFlipPlanHorizontal, kFlipPlanVertical, kCmdEditSmooth,
    kCmdEditUnsmooth, kOperationMove, kOperationResize, kOperationSkew, kOperationRotate, 8001,
    kOperationLabelValue1, kOperationLabelValue2, kOperationLabelStyle, kOperationMergeProperties,
    kOperationMergeElevation,
};

constexpr int32_t kEditCodes[] = {
    kOperationCut, kEditCountGroups, kEditDuplicate, kCopyMirrorFirstAxis, kEditGroup, kEditUngroup,
    kEditBringToFront, kEditSendToBack, kCopyMirrorSecondAxis, kEditMoveToFloorAbove, kEditMoveToFloorBelow,
    kEditCopyToFloorAbove, kEditCopyToFloorBelow, kOperationDelete, kEditSetElevation, kEditFloat,
    kCmdEditMoveToFoundation, kCmdEditMoveToFloorPlan, kCmdEditMoveToElectrical, kCmdEditMoveToPlumbing,
    kCmdEditMoveToRoofing, kCmdEditMoveToHvac, kCmdEditMoveToDeck, kCmdEditMoveToLandscape, kCmdEditMoveToDetail,
    kOperationMergeElevation,
};

void Wall(ObjectRecord* wall) {
  RebuildWallAttachmentsForAddOns(wall);
  TheBuilderSteps().fitWallAttachments(wall);
}
void Floor(ObjectRecord* o) { TheBuilderSteps().rebuildFloor(o); }
void Roof(ObjectRecord* o) {
  TheBuilderSteps().rebuildRoof(o);
  RaiseObjectsChanged(o, kChangeRepaintPlan);
}
void Pathway(ObjectRecord* o) { TheBuilderSteps().rebuildPathway(o); }
void Staircase(ObjectRecord* o) { TheBuilderSteps().rebuildStaircase(o); }
void Railing(ObjectRecord* o) { TheBuilderSteps().rebuildRailing(o); }
void Deck(ObjectRecord* o) { TheBuilderSteps().rebuildDeck(o); }
void FreehandRoof(ObjectRecord* o) { TheBuilderSteps().rebuildFreehandRoof(o); }
void ImagePanel(ObjectRecord* o) { TheBuilderSteps().rebuildImagePanel(o); }
void Excavation(ObjectRecord* o) { TheBuilderSteps().rebuildExcavation(o); }
void CustomCeiling(ObjectRecord* o) { TheBuilderSteps().rebuildCustomCeiling(o); }
// The ground is one height grid under every object: a piece of it changed by an operation
// rebuilds the whole 3D view (when it is shown) after the command; a reader's plain rebuild
// leaves that to the rebuild after reading.
void Ground(ObjectRecord*) { RaiseObjectsChanged(nullptr, kChangeRebuild3D); }

// The first selected key point and its path (null when none is selected).
OutlinePoint* FirstSelectedKeyPoint(ObjectRecord** path) {
  for (ObjectRecord* o : AnimationPathsOfDesign())
    for (OutlinePoint* p = o->firstPoint; p; p = p->next)
      if (p->selected) {
        *path = o;
        return p;
      }
  return nullptr;
}

// A nudge of key points shows the first one's new view, once for the path that holds it.
void NudgedPath(ObjectRecord* path) {
  ObjectRecord* holder = nullptr;
  if (FirstSelectedKeyPoint(&holder) && holder == path) RefreshAnimationPaths();
}

constexpr KindRebuildRow kRebuildRows[] = {
    {ObjectKind::Wall, 0, false, Wall},
    {ObjectKind::Floor, 0, false, Floor},
    {ObjectKind::FloorCutout, 0, false, Floor},
    {ObjectKind::Slab, 0, false, Floor},
    {ObjectKind::Roof, 0, false, Roof},
    {ObjectKind::Pathway, 0, false, Pathway},
    {ObjectKind::Edging, 0, false, RebuildEdgingParts},
    {ObjectKind::Fence, 0, false, RebuildFenceParts},
    {ObjectKind::Topography, kRebuildAfterAnyOperation, true, Ground},
    {ObjectKind::SlopeLot, kRebuildAfterAnyOperation, true, Ground},
    {ObjectKind::SlopeSection, kRebuildAfterAnyOperation, true, Ground},
    {ObjectKind::Staircase, 0, false, Staircase},
    {ObjectKind::Railing, 0, false, Railing},
    {ObjectKind::Deck, 0, false, Deck},
    {ObjectKind::FreehandRoof, 0, false, FreehandRoof},
    {ObjectKind::ImagePanel, 0, false, ImagePanel},
    {ObjectKind::Excavation, 0, true, Excavation},
    {ObjectKind::CustomCeiling, kOperationMove, false, CustomCeiling},
    // A design read (a received design, a design file opened) carries its custom ceilings without
    // their planes and shells: they are built as each ceiling is read, or nothing would show them.
    {ObjectKind::CustomCeiling, kRebuildInPlainRebuild, false, CustomCeiling},
    {ObjectKind::AnimationPath, kCmdEditNudgeUp, false, NudgedPath},
    {ObjectKind::AnimationPath, kCmdEditNudgeDown, false, NudgedPath},
    {ObjectKind::AnimationPath, kCmdEditNudgeLeft, false, NudgedPath},
    {ObjectKind::AnimationPath, kCmdEditNudgeRight, false, NudgedPath},
};

}  // namespace

const int32_t* AnimatorOperationCodes(int* count) {
  *count = static_cast<int>(std::size(kOperationCodes));
  return kOperationCodes;
}

const int32_t* AnimatorEditCodes(int* count) {
  *count = static_cast<int>(std::size(kEditCodes));
  return kEditCodes;
}

const KindRebuildRow* AnimatorRebuildRows(int* count) {
  *count = static_cast<int>(std::size(kRebuildRows));
  return kRebuildRows;
}

bool AnimatorResizeExempt(const ObjectRecord* o) {
  switch (o->kind) {
    case ObjectKind::Door: case ObjectKind::Window: case ObjectKind::Plant: case ObjectKind::Steps:
    case ObjectKind::WallFixture: case ObjectKind::RoofPlane: case ObjectKind::FoundationPier:
    case ObjectKind::Sprinkler: case ObjectKind::Text:
      return true;
    default:
      return o->subtype == 89;
  }
}

ObjectRecord* RebuildWallAttachmentsForAddOns(ObjectRecord* wall) {
  // The wall builder frees the wall's generated parts and body and builds its segment pieces
  // again; an exterior wall's footing follows the wall, which would otherwise stand off it.
  return TheBuilderSteps().rebuildWall(wall);
}

bool AnimatorObjectCannotFloat(const ObjectRecord* o) {
  return o->kind == ObjectKind::Wall || (o->kind == ObjectKind::Group && o->subtype == kSubtypeCabinetGroup);
}

void CopyKeyPointLook(const KeyPointFields* k, DesignSettings* s) {
  s->SunLotAngle = k->sunDirection;
  s->OverheadAngle = k->sunAngle;
  s->SunlightBrightness = k->sunBrightness;
  s->cutawayMode = k->cutDirection;
  s->cutawayPosition = std::trunc(k->cutPosition);
  s->drawingOptions3D = k->seeThroughOpacity;
  s->DisplayToggles3D = k->hiddenContent;
}

namespace {

// The key point's view in the 3D view's settings, the camera moved by (dx, dz) from the point.
// The eye height is the key point's elevation (design units) in plan points, as the frame loop
// and the walk drag have it, so that a view shown while dragging is the one shown after.
void WriteKeyPointView(const OutlinePoint* point, float dx, float dz, bool sunAndPitch) {
  DesignSettings* s = ActiveSettings();
  const KeyPointFields* k = point ? KeyPointFieldsOf(point) : nullptr;
  if (!s || !k) return;
  if (sunAndPitch) s->sunlightOn = k->sunlightOn;
  CopyKeyPointLook(k, s);
  // A key point of no style of its own (0) keeps the view's, as a walk through the path does.
  if (k->renderStyle) s->RenderStyle = k->renderStyle;
  s->seeThrough = s->RenderStyle == 6;
  s->walkViewerX = point->position[0] + dx;
  s->walkViewerZ = point->position[2] + dz;
  s->walkHeading = KeyPointHeading(point) * 180.0f / 3.14159265358979f - 90.0f;
  s->eyeElevation = DesignToPlanPoints(point->elevation, s, 0);
  if (sunAndPitch) s->walkPitch = -k->viewPitch;
}

}  // namespace

void LoadKeyPointViewForDadaraza(const OutlinePoint* point) { WriteKeyPointView(point, 0.0f, 0.0f, true); }

void LoadDraggedKeyPointViewForDadaraza(const OutlinePoint* point, float dx, float dz) {
  WriteKeyPointView(point, dx, dz, false);
}

void RefreshAnimationPaths() {
  ObjectRecord* path = nullptr;
  OutlinePoint* point = FirstSelectedKeyPoint(&path);
  if (!point) return;
  ComputePathViewHeadings(path, false);
  LoadKeyPointViewForDadaraza(point);
  RedrawRenderWindow();
  InvalidatePlanView();
}

int ApplyOperationToObjectForDadaraza(ObjectRecord* object, bool selectedOnly, int32_t operation,
                                      const void* argument) {
  AsAnimator animator;
  ApplyOperationToObject(object, selectedOnly, operation, argument);
  return 0;
}

void ApplyOperationToLayerForAddOns(LayerRecord* layer, bool selectedOnly, int32_t operation, const void* argument) {
  AsAnimator animator;
  ApplyOperationToLayer(layer, selectedOnly, operation, argument);
}

void ApplyEditToObjectForDadaraza(ObjectRecord* object, int32_t operation, const void* argument) {
  AsAnimator animator;
  ApplyEditToObject(object, operation, argument);
}

void ApplyEditToLayerForDadaraza(LayerRecord* layer, int32_t operation, const void* argument) {
  AsAnimator animator;
  ApplyEditToLayer(layer, operation, argument);
}
