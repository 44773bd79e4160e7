// The object context menu of the plan and of the design window's first corner button: the tool
// guide of the object's kind (the tool's picture, its help and its video tutorial), the commands
// that fit the kind, the "Move To Plan" submenu, the elevation items that follow a selected
// floor, deck or ceiling, and, while tool guides are on, "(Turn-Off Tool Guides)".
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;
struct ObjectRecord;
struct ToolDragState;

// Modes: 1 the tool-guide menu of the hit object (only while tool guides are on), 2 a right click
// in the plan at the screen point (tool guides off while it is open), 3 the menu of the selected
// segment in the record, 4 the one-item "(Select an Object)" menu. Modes 1, 3 and 4 open
// right-aligned at the first corner button of the active design window. Nothing without an
// active canvas, an active design or a record. A modeller group gives the menu of its first part,
// and the record names that part afterwards.
void ShowObjectContextMenu(ToolDragState* record, const POINT* point, int16_t mode);

// Appends the tool guide: the picture of the tool (item 10, mark bitmap 105), the help text
// (item 1, mark 106) unless help items are off, and "Video Tutorial..." (item 2, mark 111) unless
// video items are off. Nothing when the tool's picture cannot be loaded. The bitmaps it loads
// are kept for the menu's call and freed at its end.
void AppendToolGuideHeader(HMENU menu, int16_t toolId, const char* helpText);

// Which list of items a menu was built from; it picks the objects the elevation items move.
enum class ObjectMenuRow {
  Wall, DetailGroup, SymbolGroup, CustomModelShape, Shape, SwitchConnector, Door, Window, Accessory,
  Plain, GuidesOnly, Cabinet, CustomModelPart, ModellerPart, SlopeLot, Plant, Pathway, Fence, Staircase,
  Railing, Floor, FloorCutout, Fill, Deck, PropertyLine, ImagePanel, Other,
};

// The tool guide of an object's kind: the ToolId of the tool that makes it, the help item's text
// and the help topic it opens (the ToolId unless the kind has one of its own).
struct ObjectMenuHeader {
  int16_t toolId = 0;
  const char* helpText = nullptr;
  int32_t helpContext = 0;
};
// The header of the object (its outermost group and the hit point as the menu has them); false
// for the kinds that have none.
bool FindObjectMenuHeader(const ObjectRecord* object, const ObjectRecord* group, const struct OutlinePoint* hitPoint,
                          const DesignSettings* settings, ObjectMenuHeader* header);

// An item chosen from the menu, with what the menu found while it was built.
struct ObjectMenuChoice {
  int id = 0;
  ObjectMenuRow row = ObjectMenuRow::Other;
  ObjectRecord* object = nullptr;   // the clicked object (the first part of a modeller group)
  ObjectRecord* group = nullptr;    // its outermost group
  ObjectMenuHeader header;          // toolId 0 without a header
  ObjectRecord* support = nullptr;  // the floor, wall, deck or ceiling the elevation items named
  DesignSettings* settings = nullptr;
};
// Carries out a chosen item; false for an id it does not know, which the menu then sends to the
// frame as a command (lParam 0). The editor installs its commands at start-up; without them
// every id goes to the frame.
using ObjectMenuCommandRunner = bool (*)(const ObjectMenuChoice& choice);
void SetObjectMenuCommandRunner(ObjectMenuCommandRunner runner);
