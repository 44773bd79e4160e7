// Shapewright's profile: what the engine's services it runs on (localisation, file dialogs,
// status bar, the MDI placement, message captions) ask of the program.
#include "apps/shapewright/program/shapewright_profile.h"

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/editor/model_library.h"
#include "apps/shapewright/editor/model_navigator.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/model_snaps.h"
#include "apps/shapewright/editor/model_tool_buttons.h"
#include "apps/shapewright/model/model_tool_ids.h"
#include "apps/shapewright/editor/scene_textures.h"
#include "core/program/program_profile.h"
#include "shell/companion_profile.h"

namespace {

// The tool groups' tips by tool id (the readout and the hidden library groups have none).
constexpr FrameProfile::ToolTipRow kModelToolTips[] = {
    {kModelToolMoveResize, "Move/Resize"},
    {kModelToolNoSnap, "(No Snap)"},
    {kModelToolSnapEndpoint, "Snap To Endpoint"},
    {kModelToolSnapOnSegment, "Snap To On Segment"},
    {kModelToolSnapObjectCenter, "Snap To Object-Center"},
    {kModelToolSnapObjectCorner, "Snap To Object-Corner"},
    {kModelToolSnapIntersection, "Snap To Intersection"},
    {kModelToolSnapPerpendicular, "Snap To Perpendicular"},
    {kModelToolSnapSegmentCenter, "Snap To Segment-Center"},
    {kModelToolSnapPercentage, "Snap To Segment-Percentage"},
    {kModelToolSnapDistance, "Snap To Segment-Distance"},
    {kModelToolSelectInPolygon, "Select In Polygon"},
    {kModelToolRotate, "Rotate"},
    {kModelToolSkew, "Skew"},
    {kModelToolExtrude, "Extrude"},
    {kModelToolPan, "Pan"},
    {kModelToolZoom, "Zoom"},
    {kModelToolRectangle, "2D/3D Rectangle"},
    {kModelToolOval, "2D/3D Oval"},
    {kModelToolMultigon, "2D/3D Multigon"},
    {kModelToolClosedPolygon, "2D/3D Closed Polygon"},
    {kModelToolClosedArc, "2D/3D Closed Arc"},
    {kModelToolClosedCircularArc, "2D/3D Closed Circular Arc"},
    {kModelToolClosedCurve, "2D/3D Closed Curve"},
    {kModelToolOpenPolygon, "2D/3D Open Polygon"},
    {kModelToolOpenArc, "2D/3D Open Arc"},
    {kModelToolOpenCircularArc, "2D/3D Open Circular Arc"},
    {kModelToolLine, "2D/3D Line"},
    {kModelToolOpenCurve, "2D/3D Open Curve"},
    {kModelToolFlyAround, "Fly-Around"},
    {kModelToolSetRotationOrigin, "Set Rotation Origin"},
    {kModelToolCenterOriginOnObject, "Center Origin On Object"},
    {kModelToolFrontGrid, "Front Grid (X-Y Axis)"},
    {kModelToolFloorGrid, "Floor Grid (X-Z Axis)"},
    {kModelToolSideGrid, "Side Grid (Z-Y Axis)"},
    {kModelToolGroup, "Group"},
    {kModelToolUngroup, "Ungroup"},
    {kModelToolLock, "Lock"},
    {kModelToolUnlock, "Unlock"},
    {kModelToolFlipVertical, "Flip Vertical"},
    {kModelToolFlipHorizontal, "Flip Horizontal"},
    {kModelToolMirrorVertical, "Mirror Vertical"},
    {kModelToolMirrorHorizontal, "Mirror Horizontal"},
    {kModelToolHideDetection, "Hide Detection"},
    {kModelToolDetectAll, "Detect All"},
    {kModelToolDuplicateSelected, "Duplicate Selected"},
    {kModelToolDuplicateProperties, "Duplicate Properties"},
    {kModelToolSnapToGrid, "Toggle Snap To Grid"},
    {kModelToolGridOnOff, "Toggle Grid On/Off"},
    {kModelToolGridProperties, "Grid Properties"},
    {kModelToolGridConstrain, "Toggle Grid Constrain"},
    {kModelToolTranslucency, "Object Translucency - Set the level of translucency for selected objects"},
    {kModelToolElevationSlider, "Show/Hide Elevation Slider"},
    {kModelToolRenderFinal, "Render Final Quality"},
    {kModelToolLucidra, "Toggle Lucidra"},
    {kModelToolNormalApply, "Normal Apply"},
    {kModelToolGroupedApply, "Grouped Apply"},
    {kModelToolMatchingApply, "Matching Apply"},
    {kModelToolCustomOptions, "Custom Options"},
    {kModelToolSelectMaterial, "Select Material/Color"},
};

// The design views are zoomed by the active design's zoom factor (1 without a design).
float ActiveModelZoom() {
  const float zoom = ActiveModel && ActiveModel->settings ? ActiveModel->settings->F(ModelField::kZoom) : 1.0f;
  return zoom > 0.0f ? zoom : 1.0f;
}

void PutShapewrightStreamValues(ProgramProfile& p) {
  // The modeller's own ring of model snapshots (the Undo Preferences dialog sets its levels).
  p.stream.undoRing = &ModellerUndoRing;
}

void PutShapewrightModelValues(ProgramProfile& p) {
  p.model.viewZoomStep = ActiveModelZoom;
  p.model.viewSegmentClipStep = ClipSegmentToEyePlane;
  // Built-in textures end at 13999 here, custom ones start where the object files number them,
  // and their names are the modeller's own list; sizes go by the design's settings.
  p.model.lastBuiltInTextureId = 13999;
  p.model.firstCustomTextureId = kFirstCustomModelMaterial;
  p.model.imageOnlyTexturePreviews = false;
  p.model.customTextureNameStep = ModellerCustomTextureName;
  p.model.textureLengthToPlanStep = ModellerTextureLengthToPlan;
}

void PutShapewrightView3DValues(ProgramProfile& p) {
  // The render window stays hidden: its frames are read back into the design view.
  p.view3d.renderContextOffscreen = true;
}

// The library bar and its navigation strip over the modeller's own libraries.
void PutShapewrightPlanValues(ProgramProfile& p) {
  InstallModellerLibraryHost(p);
  InstallModellerNavigator(p);
}

void PutShapewrightToolsValues(ProgramProfile& p) {
  // The snap buttons: the modeller's modes, its held pictures, its walk between the buttons and
  // its one hot button.
  p.tools.snapModes = &ModelSnapModes();
  p.tools.snapHeldPictureOffset = 3000;
  p.tools.snapButtonFrom = SnapButtonFromForModeller;
  p.tools.hotButton = &ModelHoverButton;
}

void PutShapewrightPagesValues(ProgramProfile& p) {
  // Its Undo Preferences brings the levels into 1 to 50 rather than refusing them.
  p.pages.clampsUndoLevels = true;
}

void PutShapewrightFrameValues(ProgramProfile& p) {
  p.frame.localisationFolder = "\\PlugIns\\Shapewright";
  p.frame.checksDataFolders = false;
  p.frame.frameLeft = 80;
  p.frame.frameWidthLess = 160;
  // The MDI client between the tool column with the elevation pane and the object groups and side
  // panes (from 163 pixels short of the right edge), below the tool bar and above the readout bar.
  p.frame.mdiLeft = 62;
  p.frame.mdiTop = 29;
  p.frame.mdiWidthLess = 225 - 16;  // with the scroll bar's unit of 16 the client ends 163 pixels short
  p.frame.mdiHeightLess = 29 + 40;
  p.frame.mdiSnapToolsRoom = false;
  p.frame.toolTips = kModelToolTips;
  p.frame.toolTipCount = sizeof kModelToolTips / sizeof kModelToolTips[0];
}

}  // namespace

ProgramProfile MakeShapewrightProfile() {
  ProgramProfile p = CompanionBaseProfile();
  p.title = "Tarvo! Shapewright";
  p.resourceBase = "shapewrightres";
  p.stringBase = "shapewrightstr";
  p.helpFile = "\\Shapewright.chm";
  p.executableName = "Shapewright.EXE";
  p.printDocumentName = "Shapewright";
  // Undo snapshots of its own (a companion keeps none), which go when it ends.
  p.undoSnapshotStem = "\\Data\\ShapewrightData";
  PutShapewrightStreamValues(p);
  PutShapewrightModelValues(p);
  PutShapewrightView3DValues(p);
  PutShapewrightPlanValues(p);
  PutShapewrightToolsValues(p);
  PutShapewrightPagesValues(p);
  PutShapewrightFrameValues(p);
  // The model's selection shows its handles and panes through the editor: filled as the profile
  // is made, which the program's start-up and every test of the modeller do first.
  InstallModellerSelectionDisplay();
  return p;
}

const ProgramProfile& ShapewrightProfile() {
  static const ProgramProfile profile = MakeShapewrightProfile();
  return profile;
}
