// The plan tabs along the top of the frame: a row of nine tabs, one per plan category, and the
// raised button drawn over the current one, which opens the plan menu. The current plan decides
// which object tool pane is shown and which plans' objects are visible.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"
#include "services/shell_requests.h"

// The current plan tab is CurrentPlanTab (services/shell_requests.h).
// The number of plan tabs, set when the row is created.
extern int32_t PlanTabCount;
// Set while the current-plan button's menu is open (the button is drawn pressed).
extern uint8_t PlanMenuOpen;

inline constexpr int kPlanTabWidth = 59;
inline constexpr int kPlanCount = 9;

// The window procedure of both plan-tab windows; window value 0 is 1 for the row, 2 for the
// current-plan button.
LRESULT ToolTabWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A left-button press on either window.
void HandlePlanTabClick(HWND window, UINT message, LPARAM lParam);

// Makes the plan current when it is not already.
void SelectPlanTab(int32_t plan);

// Makes a plan current in the panes: its display mask becomes the visible plans, the raised
// tab moves over it and only its object tool pane is shown (with the pattern pane for the
// detail plan).
void LayoutPlanTabs(int32_t oldPlan, int32_t newPlan);
// The object tool pane kind of a plan tab; 0 for a value outside 0 to 8.
int ObjectPaneKindOfPlan(int32_t plan);

// Brings the active design's visible-plan mask in line with the current plan tab.
void SelectPlanDisplayMask();

// The plan menu's visibility items "Foundation Plan" (10000) ... "Detail Plan" (10008), each
// checked while its plan's objects are visible; nothing without an active design.
void AppendPlanVisibilityItems(HMENU menu);
// Shows or hides the objects of plan (id - 10000); other ids do nothing.
void TogglePlanVisibility(int id);

// Shared by the two tab strips: the hover highlight of a tab button under the cursor, a repaint
// at once and the highlight polyline along a tab's edge.
void TrackTabHover(HWND window);
void RepaintTabNow(HWND window);
void DrawTabHighlight(HDC dc, const POINT* points, int count);
// The messages both strips handle alike: painting, hover, presses and keys.
LRESULT TabStripMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, void (*paint)(HWND),
                        void (*click)(HWND, UINT, LPARAM));
// True when an add-on tool, the modeller or the content updater holds the design (after telling
// the user).
bool TabDesignHeldElsewhere();
// A press point in the window's logical coordinates.
POINT TabClickPoint(HWND window, LPARAM lParam);
