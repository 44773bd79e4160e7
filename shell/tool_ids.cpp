#include "shell/tool_ids.h"

#include <algorithm>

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
    {200, 1, "Select/Move Objects (double click to enter distance)", nullptr},
    {201, 1, "Resize Segment (Custom Length)", "KeyEntry"},
    {202, 1, "Rotate (double click to enter angle)", nullptr},
    {203, 1, "Zoom", nullptr},
    {204, 1, "Pan (click-and-drag middle mouse button)", nullptr},
    {205, 1, "ViewPoint", "Camera"},
    {206, 48, "Multi-Line Text", "TEXT"},
    {207, 48, "Rotated Text", "TEXT_ROTATED"},
    {208, 48, "Dimension Wall Spacing", "DIM_WALL"},
    {209, 48, "Zero-Offset Dimension", "DIM"},
    {210, 48, "Offset Dimension", "DIM_OFFSET"},
    {211, 48, "Length Dimension", "DIM_LENGTH"},
    {212, 48, "Diameter Dimension", "DIM_DIAMETER"},
    {213, 48, "Leader Dimension", "DIM_LEADER"},
    {400, 3, "Animated Walk-Through", nullptr},
    {401, 3, "Animated Fly-Around", nullptr},
    {402, 3, "Controlled Walk-Through (Arrow Keys)", nullptr},
    {403, 3, "Controlled Fly-Around (Arrow Keys)", nullptr},
    {404, 3, "Aerial View (Arrow Keys)", nullptr},
    {500, 4, "(No Snap)", nullptr},
    {501, 4, "Snap to Endpoint", nullptr},
    {502, 4, "Snap to Segment-Center", nullptr},
    {503, 4, "Snap to Object-Center", nullptr},
    {504, 4, "Snap to Object-Corner", nullptr},
    {505, 4, "Snap to Intersection", nullptr},
    {506, 4, "Snap to Perpendicular", nullptr},
    {507, 4, "Snap to Segment-Offset", nullptr},
    {508, 4, "Snap to On-Segment", nullptr},
    {3400, 31, "Rendering Style", nullptr},
    {3401, 31, "Render Final Quality", nullptr},
    {3404, 0, "Color Ramp", nullptr},
    {3405, 0, "Custom Colors", nullptr},
    {3406, 0, "Trim/Library Panel/Wainscot", nullptr},
    {3430, 32, "Lighting", nullptr},
    {3431, 32, "Render Shadows", nullptr},
    {3432, 32, "Preview Reflections", nullptr},
    {3450, 34, "Show/Hide 3D Components", nullptr},
    {3500, 33, "Plan Full View", nullptr},
    {3501, 33, "3D Quarter View", nullptr},
    {3502, 33, "Split Plan/3D View", nullptr},
    {3503, 33, "3D Full View", nullptr},
    {3505, 49, "Tarvo Websites", nullptr},
    {3506, 0, "Connect to Tarvo's Website", nullptr},
    {3507, 0, "Connect to the Tarvo Toolpod Store", nullptr},
    {3550, 36, "Select Objects in 3D (hold CTRL key to select plants)", nullptr},
    {3555, 47, "Find Applied (hold CTRL key to find plants, hold SHIFT to create color)", "EYEDROPPER"},
    {3560, 41, "Vivascope Views", nullptr},
    {3571, 45, "Show/Hide Palette", nullptr},
    {7000, 10, "Foundation Perimeter", "FoundationPerim"},
    {7001, 10, "Stiffener Beam", "FoundationBeam"},
    {7002, 10, "Foundation Pier", "FoundationPier"},
    {7003, 10, "Post-Tension Strand", "FoundationTension"},
    {7004, 10, "Foundation Slope", "FoundationSlope"},
    {7050, 11, "Exterior Wall (CTRL-key=Angle Lock, SHIFT-key=Release Constraint)", "Wall-Ext"},
    {7051, 11, "Exterior Wall (Custom Length)", "Wall-ExtKey"},
    {7052, 11, "Interior Wall (CTRL-key=Angle Lock, SHIFT-key=Release Constraint)", "Wall-Int"},
    {7053, 11, "Interior Wall (Custom Length)", "Wall-IntKey"},
    {7054, 11, "Curved Wall", "Wall-Curved"},
    {7055, 11, "Bay Wall", "BAYWALL"},
    {7056, 11, "Wall Break", "Wall-Break"},
    {7057, 11, "Door", "Door"},
    {7058, 11, "Window", "Window"},
    {7059, 11, "Straight Stairway", "Stair-Straight"},
    {7060, 11, "Curved Stairway", "Stair-Curved"},
    {7061, 11, "Straight Railing", "Rail-Straight"},
    {7062, 11, "Curved Railing", "Rail-Curved"},
    {7063, 11, "Floor", "Floor"},
    {7064, 11, "Floor Cutout", "Floor-Cutout"},
    {7065, 11, "Accessories", "Accessory"},
    {7066, 0, "Object Library", nullptr},
    {7067, 0, "Cased Opening", "Door-CO"},
    {7100, 12, "110v Receptacle", "Elec110Recept"},
    {7101, 12, "110v GFI/Switched/Weather-Proof Receptacle", "Elec110Special"},
    {7102, 12, "110v Floor/Ceiling Receptacle", "Elec110Floor"},
    {7103, 12, "220v Receptacle", "Elec220Recept"},
    {7104, 12, "220v Floor/Ceiling Receptacle", "Elec220Floor"},
    {7105, 12, "Switch", "ElecSwitch"},
    {7106, 12, "3/4/5-Way Switch", "ElecSwitchMultiWay"},
    {7107, 12, "Dimmer/Weather-Proof Switch", "ElecSwitchDim"},
    {7108, 12, "Switch Connector", "ElecSwitchConnect"},
    {7109, 12, "Fixture Lights", "ElecLightFixture"},
    {7110, 12, "Flood Light", "ElecLightFlood"},
    {7111, 12, "Ceiling Fan", "ElecFan"},
    {7112, 12, "Cable Outlet", "ElecTVJack"},
    {7113, 12, "Phone Outlet", "ElecPhoneJack"},
    {7114, 12, "Smoke Detector", "ElecSmoke"},
    {7115, 12, "Thermostat", "ElecThermostat"},
    {7200, 13, "Hose Bib", "PlumbHoseBib"},
    {7201, 13, "Gas Bib", "PlumbGasBib"},
    {7202, 13, "Floor Drain", "PlumbFloorDrain"},
    {7203, 13, "Toilet", "PlumbToilet"},
    {7204, 13, "Single Sink", "PlumbSink1"},
    {7205, 13, "Double Sink", "PlumbSink2"},
    {7206, 13, "Triple Sink", "PlumbSink3"},
    {7207, 13, "Oval Sink", "PlumbSink4"},
    {7208, 13, "Bath Tub", "PlumbBathTub"},
    {7209, 13, "Spa Tub", "PlumbSpaTub"},
    {7210, 13, "Shower", "PlumbShower"},
    {7211, 13, "Water Heater", "PlumbHW"},
    {7300, 14, "Gable", "RoofGable"},
    {7301, 14, "Hip", "RoofHip"},
    {7302, 14, "Hip/Gable", "RoofHipGable"},
    {7303, 14, "Gable Connector", "RoofGableConnect"},
    {7304, 14, "Hip Connector", "RoofHipConnect"},
    {7305, 14, "Cross Connector", "RoofCrossConnect"},
    {7306, 14, "Freehand Roof", "RoofFreehand"},
    {7307, 14, "Four-Point Freehand Roof (Wall Assist)", "RoofFourPt"},
    {7308, 14, "Three-Point Freehand Roof (Wall Assist)", "RoofThreePt"},
    {7309, 14, "Dormer Cutout", "DORMERCO"},
    {7310, 14, "Skylight", "SKYLIGHT"},
    {7400, 15, "Air Duct", "HVACDuct"},
    {7401, 15, "Floor Register", "HVACFloorReg"},
    {7402, 15, "Ceiling Register", "HVACCeilingReg"},
    {7403, 15, "Air Return", "HVACReturn"},
    {7404, 15, "Furnace", "HVACFurnace"},
    {7405, 15, "Air Conditioner", "HVACAC"},
    {7406, 15, "Heat Pump", "HVACHeatPump"},
    {7407, 15, "Baseboard Heater", "HVACBaseHeater"},
    {7500, 16, "Property Line", "LandPropLine"},
    {7501, 16, "Ground Fill Region", "LandGroundFill"},
    {7502, 16, "Pathway/Driveway", "Path"},
    {7503, 16, "Fill", "Fill"},
    {7504, 16, "Edging", "Edging"},
    {7505, 16, "Fence", "Fence"},
    {7506, 16, "Gate", "Gate"},
    {7507, 16, "Retaining Wall", "LandRetainWall"},
    {7508, 16, "Sprinkler Head", "LandSprinkler"},
    {7509, 16, "Excavate Topography", "LandExcavate"},
    {7510, 16, "Slope Lot Section", "LandLotSlopeSec"},
    {7511, 16, "Curved Topography", "LandCurvedTopo"},
    {7512, 16, "Straight-Edge Topography", "Topo"},
    {7514, 0, "Plant Library", nullptr},
    {7515, 16, "Slope Lot", "LandLotSlope"},
    {7600, 17, "Deck with Railing", "DeckWRailing"},
    {7601, 17, "Deck without Railing", "DeckWORailing"},
    {7602, 17, "Straight Railing", "DeckStraightRail"},
    {7603, 17, "Curved Railing", "DeckCurvedRail"},
    {7604, 17, "Straight Stairway", "DeckStraightStair"},
    {7605, 17, "Curved Stairway", "DeckCurvedStair"},
    {7606, 17, "Deck Cutout", "DeckCutout"},
    {7700, 18, "Rectangle", "CADRect"},
    {7701, 18, "Circle/Oval", "CADOval"},
    {7702, 18, "Line", "CADLine"},
    {7703, 18, "Polygon", "CADPolygon"},
    {7704, 18, "Arc", "CADArc"},
    {7705, 18, "Circular Arc", "CADCircularArc"},
    {7706, 18, "Multigon", "CADMultigon"},
    {7707, 18, "Curve", "CADSpline"},
    {7900, 37, "Insert Point", nullptr},
    {7901, 37, "Delete Point", nullptr},
    {7910, 38, "Fillet Corner", "FILLET"},
    {7911, 38, "Inverted Fillet Corner", "FILLETINVERT"},
    {7912, 38, "Chamfer Corner", "CHAMFER"},
    {7920, 39, "Flip Selected Horizontally", nullptr},
    {7921, 39, "Flip Selected Vertically", nullptr},
    {7930, 40, "Mirror Selected Horizontally", nullptr},
    {7931, 40, "Mirror Selected Vertically", nullptr},
    {7940, 46, "Show/Hide Plant Inventory", nullptr},
};

constexpr bool Ascending() {
  for (size_t i = 1; i < std::size(kToolIds); ++i)
    if (kToolIds[i - 1].toolId >= kToolIds[i].toolId) return false;
  return true;
}
static_assert(Ascending(), "the ToolId table is searched by halves");

}  // namespace

std::span<const ToolIdEntry> ToolIdTable() { return kToolIds; }

const ToolIdEntry* FindToolIdEntry(int toolId) {
  const auto* end = std::end(kToolIds);
  const auto* at =
      std::lower_bound(std::begin(kToolIds), end, toolId, [](const ToolIdEntry& e, int id) { return e.toolId < id; });
  return at != end && at->toolId == toolId ? at : nullptr;
}

const char* ToolTipTextOf(int toolId) {
  const ToolIdEntry* entry = FindToolIdEntry(toolId);
  return entry ? LookupUiText(entry->text) : nullptr;
}

const char* ToolCursorNameOf(int toolId) {
  const ToolIdEntry* entry = FindToolIdEntry(toolId);
  return entry ? entry->cursor : nullptr;
}

namespace {

// The looked-up tip of a ToolId in the running program: its own table, else the editor's.
const char* ProgramToolTipOf(int toolId) {
  const FrameProfile& profile = CurrentFrameProfile();
  if (!profile.toolTips) return ToolTipTextOf(toolId);
  for (size_t i = 0; i < profile.toolTipCount; ++i)
    if (profile.toolTips[i].toolId == toolId) return LookupUiText(profile.toolTips[i].text);
  return nullptr;
}

}  // namespace

void AddToolTip(HWND strip, HWND button, int toolId) {
  const char* text = ProgramToolTipOf(toolId);
  if (!strip || !button || !TheProgram().toolTip || !text) return;
  TOOLINFO tool{};
  tool.cbSize = 44;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = strip;
  tool.uId = (UINT_PTR)button;
  tool.lpszText = const_cast<LPSTR>(text);
  SendMessage(TheProgram().toolTip, TTM_ADDTOOL, 0, (LPARAM)&tool);
}

void SetToolCursor(int toolId) {
  const ToolsProfile::ToolButtonRow* own = ProgramToolButtonRow(toolId);
  const char* name = own ? own->cursor : ToolCursorNameOf(toolId);
  if (!ActivePlanCanvas || !name) return;
  SetClassLongPtr(ActivePlanCanvas, GCLP_HCURSOR, (LONG_PTR)FindProgramCursor(name));
}
