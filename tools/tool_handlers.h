// The plan tools' handlers as the dispatcher calls them, one argument list each:
//   W  window x, window y, x, y, z, phase        D  x, y, z, phase
//   DT x, y, z, phase, tool                      WT window x, window y, x, y, z, phase, tool
//   XY x, y, phase                               XZ x, z, phase
// The window point is in the canvas's logical units, the design point as snapped, the phase
// 1 down, 2 drag, 3 up, the tool as dispatched.
#pragma once

#include <cstdint>

#define CASARIX_TOOL_W(name) void name(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase);
#define CASARIX_TOOL_D(name) void name(float x, float y, float z, int16_t phase);
#define CASARIX_TOOL_DT(name) void name(float x, float y, float z, int16_t phase, int32_t tool);
#define CASARIX_TOOL_WT(name) \
  void name(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase, int32_t tool);
#define CASARIX_TOOL_XY(name) void name(float x, float y, int16_t phase);
#define CASARIX_TOOL_XZ(name) void name(float x, float z, int16_t phase);

// Every handler the dispatch table names, with its argument list.
#define CASARIX_PLAN_TOOL_HANDLERS(W, D, DT, WT, XY, XZ) \
  D(SelectMoveTool) D(RotateTool) W(ViewPointTool) D(TextTool) DT(WallFixtureTool)          \
  W(ZeroOffsetDimensionTool) D(OffsetDimensionTool) D(DiameterDimensionTool)                 \
  D(LeaderDimensionTool) XY(StretchSelectionTool) W(FoundationPerimeterTool)                 \
  W(StiffenerBeamTool) W(FoundationPierTool) W(PostTensionStrandTool) W(FoundationSlopeTool) \
  W(WallTool) W(CurvedWallTool) D(BayTool) D(DoorTool) D(WindowTool)                         \
  W(StraightStairwayTool) W(CurvedStairwayTool) W(StraightRailingTool) W(CurvedRailingTool)  \
  W(FloorTool) D(AccessoryTool) DT(CeilingFixtureTool) W(SwitchConnectorTool) W(RoofTool)    \
  W(FreehandRoofTool) W(FourPointRoofTool) W(ThreePointRoofTool) W(DormerCutoutTool)         \
  D(CustomSkylightTool) D(SkylightTool) W(AirDuctTool) W(PropertyLineTool)                   \
  W(GroundFillRegionTool) W(PathwayTool) W(FillTool) W(EdgingTool) W(FenceTool) D(GateTool)  \
  W(ArcAndSprinklerTool) W(ExcavateTopographyTool) W(SlopeLotSectionTool) W(TopographyTool)  \
  W(SlopeLotTool) W(DeckTool) W(DeckCutoutTool) W(RectangleTool) W(CircleOvalTool)          \
  W(LineTool) W(PolygonCurveTool) WT(ArcTool) W(MultigonTool) XZ(FilletToolEntry)            \
  XZ(ChamferToolEntry) W(SelectionMarqueeTool)

CASARIX_PLAN_TOOL_HANDLERS(CASARIX_TOOL_W, CASARIX_TOOL_D, CASARIX_TOOL_DT, CASARIX_TOOL_WT, CASARIX_TOOL_XY,
                           CASARIX_TOOL_XZ)

// What a tool without its own behaviour does with a phase: on the release the canvas gives up
// the mouse; nothing on the others.
void ReleaseToolCapture(int16_t phase);
