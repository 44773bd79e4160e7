// The detail object page: the properties pane page of drawn shapes (kind 29) and the defaults
// page of the eight drawing tools. It sets the shapes' edit level and automatic dimensions,
// totals their area, sends the curve and order commands, converts the shapes into other kinds
// from its "Convert To" menu, and chooses each drawing tool's method from a menu of pictures.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>
#include <vector>

struct ObjectRecord;

enum DetailPageControl : int {
  kDetailObjectLevel = 8,
  kDetailPointsLevel = 9,
  kDetailSides = 51,
  kDetailCalcArea = 52,
  kDetailAutoDim = 64,
  kDetailConvert = 101,
  kDetailAdjustCurve = 102,
  kDetailStraighten = 103,
  kDetailMethod = 104,
  kDetailBringToFront = 200,
  kDetailSendToBack = 201,
  kDetailAreaLabel = 10004,
  kDetailAreaText = 10005,
};
inline constexpr int32_t kConvertToPicture = 11200;

// The drawing method each drawing tool draws with (the picture chosen on its page), kept for
// the whole run and shared by every design; choosing one sets the flags the tool reads.
struct DrawingToolMethodState {
  int32_t rectangle = 11300;  // 11300-11303: rectangle or square, from a corner or the centre
  int32_t oval = 11310;       // 11310-11313: oval or circle, from a corner or the centre
  int32_t line = 11320;       // 11320 from an end, 11321 from the centre
  int32_t polygon = 11330;    // 11330 closed, 11331 open
  int32_t arc = 11340;        // 11340 free, 11341 circular
  int32_t curve = 11350;      // 11350 closed, 11351 open
};
extern DrawingToolMethodState DrawingToolMethods;
// The method pictures of a drawing tool in menu order (none for a tool without a choice).
std::vector<int32_t> DrawingToolMethodPictures(int32_t tool);
// The tool's current method picture, 0 for a tool without a choice.
int32_t CurrentDrawingToolMethod(int32_t tool);
// Makes `picture` the tool's method and sets the flags its drawing reads; false (nothing
// changed) when the picture is not one of the tool's.
bool ChooseDrawingToolMethod(int32_t tool, int32_t picture);

// One entry of the "Convert To" menu: a command id, or 0 for a separator.
struct ConvertMenuEntry {
  int32_t command;
  const char* text;
};
// The menu for the selected shapes of the working floor, each condition folded over all of
// them (with none, every condition holds).
std::vector<ConvertMenuEntry> BuildConvertMenu();

HWND CreateDetailObjectPropertyPage();
void FillDetailObjectPropertyPage(HWND page, ObjectRecord* object, bool first);
INT_PTR DetailObjectPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
