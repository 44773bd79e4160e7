// A press of the design view becomes a view drag (fly-around, zoom, pan), a pick that changes the
// selection and may open the object or view menu, or a tool drag whose down, move and up phases
// go to the tool dispatcher. Around it: the readouts of the selection, the select tool restored
// after one-shot tools, and the view scrolled when a drag leaves it.
#pragma once

#include <cstdint>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/editor/view_points.h"
#include "platform/wintypes.h"

// 1 while a design view paints; 1 between a tool drag's down and up phases.
extern uint8_t ViewPainting;
extern uint8_t ToolDragActive;
// Width, height, depth of the selection's 3D box and width, height of its view rectangle, in the
// design's unit (0 without a selection).
extern float SelectionSize3d[3];
extern float SelectionSize2d[2];
// The readouts as the readout strip shows them.
extern char ModelReadoutText[128];

// What a tool drag starts from: the pick of the press and the selection at the press.
struct ModelDragStart {
  ModelToolHitRecord pick;
  ModelViewRect selectionRect;
  ModelBox3D selectionBox;
};
extern ModelDragStart ModelDragStartState;

inline constexpr int16_t kSelectModelTool = 200;
inline constexpr int16_t kCentreOnObjectTool = 552;

// The drag code of a tool: 200 7, 202 11, 203 10, 300 13, 301 14, 302 16, 303 15, 308 17, 310 18,
// 311 19, any other -1.
int16_t GetToolDragCodeForModeller(int16_t tool);

void HandleViewButtonDown(HDC dc, HWND view, UINT message, LPARAM point);
void HandleViewToolPress(HDC dc, HWND view, int32_t x, int32_t y, UINT message);
// The modal down/move/up loop of the active tool while a button is held (nothing once the
// buttons are up); paints and other queued messages of the program are handled meanwhile.
void RunModelToolDrag(HDC dc, HWND view, int32_t x, int32_t y);
// One step (1 with settings, 5 without) toward a point outside the view; true when it scrolled.
bool AutoScrollViewAtEdge(HWND view, int32_t x, int32_t y);

// The pointer's drag of one of the draw plane's handles (0 the front plane's, 1 the side plane's, 2
// the floor plane's) from a press at a view point: the draw plane's origin follows the cursor
// along the axis across that plane, within the working area, and while the grid is hidden the
// plane's marker shows where it is (inverted on `dc`). False when the handle cannot be dragged in
// this view. The end takes the marker away and redraws the view.
bool BeginDrawPlaneOriginDrag(HDC dc, int handle, int32_t x, int32_t y);
void MoveDrawPlaneOrigin(int32_t x, int32_t y);
void EndDrawPlaneOriginDrag();

// The marquee's rectangle while it is shown (empty otherwise); the tools' dispatcher and drag
// phases are edit_tools.h's.
extern RECT SelectionBand;

// The object and view menus of a right press: a right press on empty space opens the view menu at
// once, one that selects an object its object menu; one on what is selected already waits for
// the cursor: moved a few pixels away it is a right-button drag of the select tool, released
// where it went down it opens the object menu. Built, tracked at the cursor, and the choice
// carried out (returned; 0 when nothing was chosen). Tests answer them through the platform's
// popup-menu hook.
int RunObjectMenu(HWND view, const ModelToolHitRecord& pick);
int RunViewMenu(HWND view);

// What a modal drag does each step besides reading the mouse: the program's windows that wait
// for a paint are painted (posted messages and close requests wait in the queue for the drag's
// end); true when Escape is down.
bool PumpDragMessages();
