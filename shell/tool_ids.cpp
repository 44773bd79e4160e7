/*
 * Answers what a ToolId says and looks like, and applies the answer to the frame's tool-tip
 * control and the plan canvas. One compile-time table ordered by id holds the pane kind, tip text
 * and cursor name; FindToolIdEntry searches it, and ToolTipTextOf and ToolCursorNameOf each read
 * one field of the row found. AddToolTip and SetToolCursor ask the running program's profile
 * before this table, but fall back differently: a profile with a tip table replaces the tips here
 * as a whole, while a cursor is replaced tool by tool.
 */
#include "shell/tool_ids.h"

#include <algorithm>

#include "core/program/tool_ids.h"
#include "core/text/localisation.h"
#include "core/program/profile/tools.h"
#include "core/program/profile/frame.h"
#include "plan/plan_canvas.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/startup.h"

namespace {

// By ToolId; the pane kind 0 marks the ToolIds that no pane carries.
constexpr ToolIdEntry kToolIds[] = {
    {kToolSelect, 1, "Select/Move Objects (double click to enter distance)", nullptr},
    {kToolResizeSegment, 1, "Resize Segment (Custom Length)", "KeyEntry"},
    {kToolRotate, 1, "Rotate (double click to enter angle)", nullptr},
    {kToolZoom, 1, "Zoom", nullptr},
    {kToolPan, 1, "Pan (click-and-drag middle mouse button)", nullptr},
    {kToolViewpoint, 1, "ViewPoint", "Camera"},
    {kToolText, 48, "Multi-Line Text", "TEXT"},
    {kToolTextRotated, 48, "Rotated Text", "TEXT_ROTATED"},
    {kToolDimensionWallSpacing, 48, "Dimension Wall Spacing", "DIM_WALL"},
    {kToolDimensionZeroOffset, 48, "Zero-Offset Dimension", "DIM"},
    {kToolDimensionOffset, 48, "Offset Dimension", "DIM_OFFSET"},
    {kToolDimensionLength, 48, "Length Dimension", "DIM_LENGTH"},
    {kToolDimensionDiameter, 48, "Diameter Dimension", "DIM_DIAMETER"},
    {kToolDimensionLeader, 48, "Leader Dimension", "DIM_LEADER"},
    {kToolWalkAnimated, 3, "Animated Walk-Through", nullptr},
    {kToolFlyAnimated, 3, "Animated Fly-Around", nullptr},
    {kToolWalkKeys, 3, "Controlled Walk-Through (Arrow Keys)", nullptr},
    {kToolFlyKeys, 3, "Controlled Fly-Around (Arrow Keys)", nullptr},
    {kToolAerialView, 3, "Aerial View (Arrow Keys)", nullptr},
    {kToolSnapNone, 4, "(No Snap)", nullptr},
    {kToolSnapEndpoint, 4, "Snap to Endpoint", nullptr},
    {kToolSnapSegmentCentre, 4, "Snap to Segment-Center", nullptr},
    {kToolSnapObjectCentre, 4, "Snap to Object-Center", nullptr},
    {kToolSnapObjectCorner, 4, "Snap to Object-Corner", nullptr},
    {kToolSnapIntersection, 4, "Snap to Intersection", nullptr},
    {kToolSnapPerpendicular, 4, "Snap to Perpendicular", nullptr},
    {kToolSnapSegmentOffset, 4, "Snap to Segment-Offset", nullptr},
    {kToolSnapOnSegment, 4, "Snap to On-Segment", nullptr},
    {kToolView3dRenderingStyle, 31, "Rendering Style", nullptr},
    {kToolView3dRenderFinal, 31, "Render Final Quality", nullptr},
    {kToolLibraryColorRamp, 0, "Color Ramp", nullptr},
    {kToolLibraryCustomColors, 0, "Custom Colors", nullptr},
    {kToolLibraryMouldings, 0, "Trim/Library Panel/Wainscot", nullptr},
    {kToolView3dLighting, 32, "Lighting", nullptr},
    {kToolView3dShadows, 32, "Render Shadows", nullptr},
    {kToolView3dReflections, 32, "Preview Reflections", nullptr},
    {kToolView3dComponents, 34, "Show/Hide 3D Components", nullptr},
    {kToolLayoutPlanFull, 33, "Plan Full View", nullptr},
    {kToolLayout3dQuarter, 33, "3D Quarter View", nullptr},
    {kToolLayoutSplit, 33, "Split Plan/3D View", nullptr},
    {kToolLayout3dFull, 33, "3D Full View", nullptr},
    {kToolWebsites, 49, "Tarvo Websites", nullptr},
    {3506, 0, "Connect to Tarvo's Website", nullptr},
    {3507, 0, "Connect to the Tarvo Toolpod Store", nullptr},
    {kToolView3dSelect, 36, "Select Objects in 3D (hold CTRL key to select plants)", nullptr},
    {kToolView3dFindApplied, 47, "Find Applied (hold CTRL key to find plants, hold SHIFT to create color)",
     "EYEDROPPER"},
    {kToolVivascopeViews, 41, "Vivascope Views", nullptr},
    {kToolPaletteShow, 45, "Show/Hide Palette", nullptr},
    {kToolFoundationPerimeter, 10, "Foundation Perimeter", "FoundationPerim"},
    {kToolFoundationBeam, 10, "Stiffener Beam", "FoundationBeam"},
    {kToolFoundationPier, 10, "Foundation Pier", "FoundationPier"},
    {kToolFoundationTension, 10, "Post-Tension Strand", "FoundationTension"},
    {kToolFoundationSlope, 10, "Foundation Slope", "FoundationSlope"},
    {kToolWallExterior, 11, "Exterior Wall (CTRL-key=Angle Lock, SHIFT-key=Release Constraint)", "Wall-Ext"},
    {kToolWallExteriorLength, 11, "Exterior Wall (Custom Length)", "Wall-ExtKey"},
    {kToolWallInterior, 11, "Interior Wall (CTRL-key=Angle Lock, SHIFT-key=Release Constraint)", "Wall-Int"},
    {kToolWallInteriorLength, 11, "Interior Wall (Custom Length)", "Wall-IntKey"},
    {kToolWallCurved, 11, "Curved Wall", "Wall-Curved"},
    {kToolWallBay, 11, "Bay Wall", "BAYWALL"},
    {kToolWallBreak, 11, "Wall Break", "Wall-Break"},
    {kToolDoor, 11, "Door", "Door"},
    {kToolWindow, 11, "Window", "Window"},
    {kToolStairStraight, 11, "Straight Stairway", "Stair-Straight"},
    {kToolStairCurved, 11, "Curved Stairway", "Stair-Curved"},
    {kToolRailingStraight, 11, "Straight Railing", "Rail-Straight"},
    {kToolRailingCurved, 11, "Curved Railing", "Rail-Curved"},
    {kToolFloor, 11, "Floor", "Floor"},
    {kToolFloorCutout, 11, "Floor Cutout", "Floor-Cutout"},
    {kToolAccessories, 11, "Accessories", "Accessory"},
    {kToolLibraryObjects, 0, "Object Library", nullptr},
    {kToolCasedOpening, 0, "Cased Opening", "Door-CO"},
    {kToolElecReceptacle110, 12, "110v Receptacle", "Elec110Recept"},
    {kToolElecReceptacle110Special, 12, "110v GFI/Switched/Weather-Proof Receptacle", "Elec110Special"},
    {kToolElecReceptacle110Floor, 12, "110v Floor/Ceiling Receptacle", "Elec110Floor"},
    {kToolElecReceptacle220, 12, "220v Receptacle", "Elec220Recept"},
    {kToolElecReceptacle220Floor, 12, "220v Floor/Ceiling Receptacle", "Elec220Floor"},
    {kToolElecSwitch, 12, "Switch", "ElecSwitch"},
    {kToolElecSwitchMultiWay, 12, "3/4/5-Way Switch", "ElecSwitchMultiWay"},
    {kToolElecSwitchDimmer, 12, "Dimmer/Weather-Proof Switch", "ElecSwitchDim"},
    {kToolElecSwitchConnector, 12, "Switch Connector", "ElecSwitchConnect"},
    {kToolElecLightFixture, 12, "Fixture Lights", "ElecLightFixture"},
    {kToolElecFloodLight, 12, "Flood Light", "ElecLightFlood"},
    {kToolElecCeilingFan, 12, "Ceiling Fan", "ElecFan"},
    {kToolElecCableOutlet, 12, "Cable Outlet", "ElecTVJack"},
    {kToolElecPhoneOutlet, 12, "Phone Outlet", "ElecPhoneJack"},
    {kToolElecSmokeDetector, 12, "Smoke Detector", "ElecSmoke"},
    {kToolElecThermostat, 12, "Thermostat", "ElecThermostat"},
    {kToolPlumbHoseBib, 13, "Hose Bib", "PlumbHoseBib"},
    {kToolPlumbGasBib, 13, "Gas Bib", "PlumbGasBib"},
    {kToolPlumbFloorDrain, 13, "Floor Drain", "PlumbFloorDrain"},
    {kToolPlumbToilet, 13, "Toilet", "PlumbToilet"},
    {kToolPlumbSink1, 13, "Single Sink", "PlumbSink1"},
    {kToolPlumbSink2, 13, "Double Sink", "PlumbSink2"},
    {kToolPlumbSink3, 13, "Triple Sink", "PlumbSink3"},
    {kToolPlumbSinkOval, 13, "Oval Sink", "PlumbSink4"},
    {kToolPlumbBathTub, 13, "Bath Tub", "PlumbBathTub"},
    {kToolPlumbSpaTub, 13, "Spa Tub", "PlumbSpaTub"},
    {kToolPlumbShower, 13, "Shower", "PlumbShower"},
    {kToolPlumbWaterHeater, 13, "Water Heater", "PlumbHW"},
    {kToolRoofGable, 14, "Gable", "RoofGable"},
    {kToolRoofHip, 14, "Hip", "RoofHip"},
    {kToolRoofHipGable, 14, "Hip/Gable", "RoofHipGable"},
    {kToolRoofGableConnector, 14, "Gable Connector", "RoofGableConnect"},
    {kToolRoofHipConnector, 14, "Hip Connector", "RoofHipConnect"},
    {kToolRoofCrossConnector, 14, "Cross Connector", "RoofCrossConnect"},
    {kToolRoofFreehand, 14, "Freehand Roof", "RoofFreehand"},
    {kToolRoofFourPoint, 14, "Four-Point Freehand Roof (Wall Assist)", "RoofFourPt"},
    {kToolRoofThreePoint, 14, "Three-Point Freehand Roof (Wall Assist)", "RoofThreePt"},
    {kToolRoofDormerCutout, 14, "Dormer Cutout", "DORMERCO"},
    {kToolRoofSkylight, 14, "Skylight", "SKYLIGHT"},
    {kToolHvacDuct, 15, "Air Duct", "HVACDuct"},
    {kToolHvacFloorRegister, 15, "Floor Register", "HVACFloorReg"},
    {kToolHvacCeilingRegister, 15, "Ceiling Register", "HVACCeilingReg"},
    {kToolHvacReturn, 15, "Air Return", "HVACReturn"},
    {kToolHvacFurnace, 15, "Furnace", "HVACFurnace"},
    {kToolHvacAirConditioner, 15, "Air Conditioner", "HVACAC"},
    {kToolHvacHeatPump, 15, "Heat Pump", "HVACHeatPump"},
    {kToolHvacBaseboardHeater, 15, "Baseboard Heater", "HVACBaseHeater"},
    {kToolLandPropertyLine, 16, "Property Line", "LandPropLine"},
    {kToolLandGroundFill, 16, "Ground Fill Region", "LandGroundFill"},
    {kToolLandPath, 16, "Pathway/Driveway", "Path"},
    {kToolLandFill, 16, "Fill", "Fill"},
    {kToolLandEdging, 16, "Edging", "Edging"},
    {kToolLandFence, 16, "Fence", "Fence"},
    {kToolLandGate, 16, "Gate", "Gate"},
    {kToolLandRetainingWall, 16, "Retaining Wall", "LandRetainWall"},
    {kToolLandSprinkler, 16, "Sprinkler Head", "LandSprinkler"},
    {kToolLandExcavate, 16, "Excavate Topography", "LandExcavate"},
    {kToolLandSlopeSection, 16, "Slope Lot Section", "LandLotSlopeSec"},
    {kToolLandTopographyCurved, 16, "Curved Topography", "LandCurvedTopo"},
    {kToolLandTopographyStraight, 16, "Straight-Edge Topography", "Topo"},
    {kToolLibraryPlants, 0, "Plant Library", nullptr},
    {kToolLandSlopeLot, 16, "Slope Lot", "LandLotSlope"},
    {kToolDeckWithRailing, 17, "Deck with Railing", "DeckWRailing"},
    {kToolDeckWithoutRailing, 17, "Deck without Railing", "DeckWORailing"},
    {kToolDeckRailingStraight, 17, "Straight Railing", "DeckStraightRail"},
    {kToolDeckRailingCurved, 17, "Curved Railing", "DeckCurvedRail"},
    {kToolDeckStairStraight, 17, "Straight Stairway", "DeckStraightStair"},
    {kToolDeckStairCurved, 17, "Curved Stairway", "DeckCurvedStair"},
    {kToolDeckCutout, 17, "Deck Cutout", "DeckCutout"},
    {kToolCadRectangle, 18, "Rectangle", "CADRect"},
    {kToolCadOval, 18, "Circle/Oval", "CADOval"},
    {kToolCadLine, 18, "Line", "CADLine"},
    {kToolCadPolygon, 18, "Polygon", "CADPolygon"},
    {kToolCadArc, 18, "Arc", "CADArc"},
    {kToolCadCircularArc, 18, "Circular Arc", "CADCircularArc"},
    {kToolCadMultigon, 18, "Multigon", "CADMultigon"},
    {kToolCadCurve, 18, "Curve", "CADSpline"},
    {kToolPointInsert, 37, "Insert Point", nullptr},
    {kToolPointDelete, 37, "Delete Point", nullptr},
    {kToolFillet, 38, "Fillet Corner", "FILLET"},
    {kToolFilletInverted, 38, "Inverted Fillet Corner", "FILLETINVERT"},
    {kToolChamfer, 38, "Chamfer Corner", "CHAMFER"},
    {kToolFlipHorizontal, 39, "Flip Selected Horizontally", nullptr},
    {kToolFlipVertical, 39, "Flip Selected Vertically", nullptr},
    {kToolMirrorHorizontal, 40, "Mirror Selected Horizontally", nullptr},
    {kToolMirrorVertical, 40, "Mirror Selected Vertically", nullptr},
    {kToolPlantInventoryShow, 46, "Show/Hide Plant Inventory", nullptr},
};

// Compares each row with the one before it. The >= refuses a repeated id as well as a wrong order,
// so a row for 7307 placed after 7308 fails, and so does a second row for 7307. A new tool
// therefore goes in at the place its number demands, not beside the tools of its pane.
constexpr bool Ascending() {
  for (size_t i = 1; i < std::size(kToolIds); ++i)
    if (kToolIds[i - 1].toolId >= kToolIds[i].toolId) return false;
  return true;
}
// Checked while compiling, because a table out of order would otherwise build and run, and the
// search would merely miss some rows: their tools would lose tip and cursor without an error.
static_assert(Ascending(), "the ToolId table is searched by halves");

}  // namespace

// The span refers to the table itself, which has static storage, so it stays valid for the whole
// run and callers may keep pointers to its rows.
std::span<const ToolIdEntry> ToolIdTable() { return kToolIds; }

// Finds the first row whose id is not below the one asked for, then tests whether it is the same
// id. The comparison is made in int although the rows hold int16_t, so a number too large for a
// row, such as 70000, is not cut down to some other tool's id but finds nothing.
const ToolIdEntry* FindToolIdEntry(int toolId) {
  const auto* end = std::end(kToolIds);
  const auto* at =
      std::lower_bound(std::begin(kToolIds), end, toolId, [](const ToolIdEntry& e, int id) { return e.toolId < id; });
  // The test against end comes first because an id above the last row gives end, which must not be
  // read. An id that falls in a gap lands on the next larger row and is turned away by the
  // equality test.
  return at != end && at->toolId == toolId ? at : nullptr;
}

// The row keeps the untranslated text and the lookup runs on every call, so the table itself never
// holds text of one language.
const char* ToolTipTextOf(int toolId) {
  const ToolIdEntry* entry = FindToolIdEntry(toolId);
  return entry ? LookupUiText(entry->text) : nullptr;
}

// Null can mean two things to the caller: the id has no row, or its row names no cursor, as with
// kToolZoom. The name is a key for finding the cursor, not text for the user, so it is not
// localised.
const char* ToolCursorNameOf(int toolId) {
  const ToolIdEntry* entry = FindToolIdEntry(toolId);
  return entry ? entry->cursor : nullptr;
}

namespace {

// The looked-up tip of a ToolId in the running program: its own table, else the editor's.
const char* ProgramToolTipOf(int toolId) {
  const FrameProfile& profile = CurrentFrameProfile();
  // A profile with its own tips decides alone. An id missing from its table gets null at the end
  // of this function, even when kToolIds has a text for it, so a tool added only to kToolIds shows
  // no tip in such a program.
  if (!profile.toolTips) return ToolTipTextOf(toolId);
  // A plain scan from the front, so the profile's rows need no particular order; if an id were
  // repeated, its first row would win.
  for (size_t i = 0; i < profile.toolTipCount; ++i)
    if (profile.toolTips[i].toolId == toolId) return LookupUiText(profile.toolTips[i].text);
  return nullptr;
}

}  // namespace

// The button is registered under its window handle and the ToolId serves only to find the text.
// When something is missing the button simply goes without a tip, and the caller is not told.
void AddToolTip(HWND strip, HWND button, int toolId) {
  const char* text = ProgramToolTipOf(toolId);
  if (!strip || !button || !TheProgram().toolTip || !text) return;
  TOOLINFO tool{};
  tool.cbSize = 44;
  // TTF_IDISHWND makes uId a window handle, so the tip covers the whole button and no rectangle
  // has to be given or updated when it moves. TTF_SUBCLASS lets the control watch the button's
  // mouse messages itself; without it they would have to be relayed for the tip to appear.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = strip;
  tool.uId = (UINT_PTR)button;
  // The cast is needed only because the structure's field is not const, as the same structure also
  // serves to fetch text; adding a tool just reads it.
  tool.lpszText = const_cast<LPSTR>(text);
  SendMessage(TheProgram().toolTip, TTM_ADDTOOL, 0, (LPARAM)&tool);
}

void SetToolCursor(int toolId) {
  // A row in the program's profile settles the matter even when its cursor is null: the name then
  // stays null and kToolIds is not asked. Only a tool without such a row takes the cursor named in
  // the table.
  const ToolsProfile::ToolButtonRow* own = ProgramToolButtonRow(toolId);
  const char* name = own ? own->cursor : ToolCursorNameOf(toolId);
  // Leaving early keeps the class cursor as it was, so after a tool with a named cursor, one
  // without a name does not bring back an arrow here.
  if (!ActivePlanCanvas || !name) return;
  // The cursor belongs to the window class, so setting it through the active canvas changes it for
  // all windows of that class. Windows reads it when it next sets the pointer, usually at the next
  // mouse move, so the shape need not change at once.
  SetClassLongPtr(ActivePlanCanvas, GCLP_HCURSOR, (LONG_PTR)FindProgramCursor(name));
}
