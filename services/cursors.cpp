// The named cursors of the program.
#include <cstring>
#include <vector>

#include "core/program/profile/frame.h"

#include "platform/ui/ui.h"
#include "services/cursors.h"

// Keeps the program's cursors in two stores: a fixed table that runs parallel to this name list,
// and a vector for extra cursors named by the current frame profile. LoadProgramCursors fills
// both, and FreeProgramCursors destroys the handles and empties both. Lookups by name search the
// fixed table first and the vector second, and the other cursor calls build on that lookup. A
// name's position here is its slot in ProgramCursors, so inserting or moving a name shifts the
// slots after it, and the count in the header has to change with the list.
const char* const kProgramCursorNames[kProgramCursorCount] = {
    // navigation and general (the first sixteen are plain cursors)
    "ZoomCursor", "ZoomCursorIn", "ZoomCursorOut", "DropperCursor", "HandCursor", "Chopper1", "Chopper2",
    "EyeCenterCursor", "EyeLeftCursor", "EyeRightCursor", "EyeBlinkCursor", "Rotate", "NoDrag", "Finger",
    "FingerDrag", "Finger3D", "Invisible", "CAD",
    // walls, openings, stairs, rails
    "Wall-IntKey", "Wall-Ext", "Wall-ExtKey", "Wall-Curved", "Wall-Break", "Door-CO", "Stair-Straight",
    "Stair-Curved", "Rail-Straight", "Rail-Curved", "Floor-Cutout",
    // electrical
    "Elec110Recept", "Elec110Special", "Elec110Floor", "Elec220Recept", "Elec220Floor", "ElecSwitch",
    "ElecSwitchMultiWay", "ElecSwitchDim", "ElecSwitchConnect", "ElecLightFixture", "ElecLightRecessed",
    "ElecLightHVL", "ElecLightFlood", "ElecTVJack", "ElecPhoneJack", "ElecSmoke", "ElecThermostat", "ElecFan",
    // foundation
    "FoundationPerim", "FoundationBeam", "FoundationPier", "FoundationTension", "FoundationSlope",
    // plumbing
    "PlumbToilet", "PlumbSink1", "PlumbSink2", "PlumbSink3", "PlumbSink4", "PlumbBathTub", "PlumbSpaTub",
    "PlumbShower", "PlumbHW", "PlumbHoseBib", "PlumbGasBib", "PlumbFloorDrain",
    // roofs
    "RoofGable", "RoofHip", "RoofHipGable", "RoofGableConnect", "RoofHipConnect", "RoofCrossConnect",
    "RoofFreehand", "RoofFourPt", "RoofThreePt", "SKYLIGHT", "DORMERCO",
    // HVAC
    "HVACDuct", "HVACFloorReg", "HVACCeilingReg", "HVACReturn", "HVACFurnace", "HVACAC", "HVACHeatPump",
    "HVACBaseHeater",
    // deck
    "DeckWRailing", "DeckWORailing", "DeckStraightRail", "DeckCurvedRail", "DeckStraightStair",
    "DeckCurvedStair", "DeckCutout",
    // landscape
    "LandPropLine", "LandGroundFill", "LandRetainWall", "LandSprinkler", "LandLotSlope", "LandLotSlopeSec",
    "LandCurvedTopo", "LandExcavate",
    // 2D drawing
    "CADRect", "CADOval", "CADLine", "CADPolygon", "CADArc", "CADCircularArc", "CADMultigon", "CADSpline",
    "KeyEntry",
    // walking and object tools
    "FootCursorLeft", "FootCursorRight", "Camera", "Wall-Int", "Door", "Window", "Accessory", "Floor", "Path",
    "Fill", "Edging", "Fence", "Gate", "Topo", "FootCursorLeftScroll", "FootCursorRightScroll",
    "Chopper1Scroll", "Chopper2Scroll",
    // outline editing (the dropper twice, into two slots)
    "ADDPOINT", "REMOVEPOINT", "FILLET", "FILLETINVERT", "CHAMFER", "EYEDROPPER", "EYEDROPPER",
    // busy cursors
    "BUSY1", "BUSY2", "BUSY3", "BUSY4", "BUSY5", "BUSY6", "BUSY7", "BUSY8", "BUSY9", "BUSY10", "BUSY11",
    "BUSY12", "BUSY13", "BUSY14", "BUSY15",
    // other
    "BAYWALL", "AERIALSCROLL1", "TEXT", "TEXT_ROTATED", "DIM_WALL", "DIM", "DIM_OFFSET", "DIM_LENGTH",
    "DIM_DIAMETER", "DIM_LEADER", "COPYRIGHT_CURSOR"};

// Static storage starts out zeroed, so a lookup made before loading returns null rather than a
// stray handle.
HCURSOR ProgramCursors[kProgramCursorCount];

namespace {

// The running program's own cursors with the profile's names they were loaded by.
struct OwnCursor {
  // Only the pointer is kept, so the profile's string has to live until FreeProgramCursors clears
  // the vector.
  const char* name;
  HCURSOR cursor;
};
std::vector<OwnCursor> OwnCursors;

}  // namespace

// Handles already held are overwritten or dropped without being destroyed, so a reload needs
// FreeProgramCursors first. A failed load is not reported here; its null stays in the slot for the
// lookups to return.
void LoadProgramCursors(HINSTANCE module) {
  // The plain cursors and the ones mapped to the system colours load the same way here: a
  // bundle cursor carries its own colours.
  for (int i = 0; i < kProgramCursorCount; ++i) ProgramCursors[i] = LoadCursor(module, kProgramCursorNames[i]);
  const FrameProfile& profile = CurrentFrameProfile();
  OwnCursors.clear();
  // The list pointer is tested in the loop condition, so a profile without own cursors adds
  // nothing, whatever its count says.
  for (int i = 0; profile.ownCursors && i < profile.ownCursorCount; ++i)
    OwnCursors.push_back({profile.ownCursors[i], LoadCursor(module, profile.ownCursors[i])});
}

void FreeProgramCursors() {
  // Iterates by reference so that each slot can be set to null after its cursor is destroyed;
  // otherwise FindProgramCursor would go on returning dead handles, and a second call would
  // destroy them again.
  for (HCURSOR& cursor : ProgramCursors) {
    if (cursor) DestroyCursor(cursor);
    cursor = nullptr;
  }
  for (const OwnCursor& own : OwnCursors)
    if (own.cursor) DestroyCursor(own.cursor);
  OwnCursors.clear();
}

void SetProgramCursor(const char* name) {
  if (HCURSOR c = FindProgramCursor(name)) SetCursor(c);
}

HCURSOR FindProgramCursor(const char* name) {
  if (!name) return nullptr;
  // The match is exact and case-sensitive, and the first one ends the search even when its slot is
  // null. A fixed cursor that failed to load therefore hides a profile cursor of the same name.
  // For "EYEDROPPER", held in slots 130 and 131, slot 130 is returned.
  for (int i = 0; i < kProgramCursorCount; ++i)
    if (std::strcmp(kProgramCursorNames[i], name) == 0) return ProgramCursors[i];
  for (const OwnCursor& own : OwnCursors)
    if (std::strcmp(own.name, name) == 0) return own.cursor;
  return nullptr;
}

HCURSOR ProgramCursorOrArrow(const char* name) {
  HCURSOR cursor = FindProgramCursor(name);
  // A null module asks for the system's arrow instead of one from the program's resources.
  return cursor ? cursor : LoadCursor(nullptr, IDC_ARROW);
}
