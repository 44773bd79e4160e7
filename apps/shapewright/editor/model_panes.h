// The shell's panes and dialogs as the dispatcher, the menus and the keyboard reach them: the
// right-hand column's object pane (the selected paths' values, merged over the selection, and the
// typed move) and layers pane (the layer list and what acts on its entries).
#pragma once

#include <cstdint>

#include "apps/shapewright/editor/model_snaps.h"
#include "platform/wintypes.h"

struct ModelObject;
struct ModelSettings;
struct ModelRGB16;

// Rebuilds the right-hand pane for the side pane's tab and the selection: on the object tab the
// object pane for selected paths whose kinds share it (a group through its members), hidden
// otherwise; on the layers tab the layers pane; on the library tabs none.
void RefreshModelPropertyPane(int mode);
// Fills the selection's display (model/model_selection.h): the design view's handles, this
// property pane and the elevation pane's visibility. Shapewright's profile maker calls it.
void InstallModellerSelectionDisplay();
extern HWND PropertyPaneWindow;    // the object pane (none before the first selected path)
extern int32_t PropertyPaneCount;  // objects merged into it by the last refresh
// What the column was last refreshed for: the current tool on the layers tab, or with nothing
// selected under a drawing tool (whose pane the column then is); -1 when the pane was hidden.
extern int16_t PropertyPaneSubject;
// Whether any object shown in the pane can take a reflectivity (a level top row, HasFlatTopRow).
extern bool PaneCanReflect;
extern ModelRGB16 PaneColour;      // the colour of the first object shown
// The object pane's form by the version of the program that started the modeller for a path
// kind, the layers pane for 12345; none for another kind.
HWND CreatePropertyPaneForKind(int32_t kind);
// The layers pane filled from the design: the drawing layer chosen, the show-active-only option,
// the list with its marks.
void FillLayersPane(HWND pane);
// Shows (first) or merges one object's values: a pair stays set only while every object agrees.
void FillObjectPropertyPane(HWND pane, ModelObject* object, bool first);
// A length into a pane field: written when first or equal to what it shows, else emptied.
void ShowPaneLengthField(int controlId, float value, const ModelSettings* settings, HWND pane, bool first);
// A field's notification: true when its text is to be taken (Enter or Tab in the field).
bool HandlePaneEditNotification(HWND pane, int controlId, int notification);
void PlacePropertyPane(HWND pane);
// On a frame resize: the pane put back at the column's place.
void LayoutSidePanes();
// Drops the hover highlight of the tool button under the cursor (model_tool_buttons.cpp).
void FlushDeferredRedraw();
// The readouts of the selection (width, height, depth, elevation, angle); the design view's.
void UpdateModelReadouts();
// Switches the right-hand column to one of the five side-pane tabs (side_pane_tabs.cpp).
void SelectSidePaneTab(int tab);
extern int16_t ManualPaneActivation;  // 0 "Auto Activate", 1 "Manual Activate"
// The select tool made current again: with the settings' "Auto Reset Tools" or
// `evenWithoutOption`; the select, rotate, zoom and fly-around tools give way only with `force`.
// The design view's.
void ResetToSelectTool(int force, int evenWithoutOption);
// The "Object Size" dialog (0: its centred form; 1: beside the pane button, object_size.cpp).
void ShowObjectSizeDialog(int form);
// The current tool button (null: none).
extern HWND CurrentToolButton;
// Set by the frame after a carried-out command: the next hover of a tool button is not drawn.
extern bool SuppressNextHover;
