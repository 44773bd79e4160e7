// The plan's switches, with the materials' and the library's: what the plan canvas draws and
// how it answers presses, and the library bar of a program whose designs are its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wintypes.h"
#include "core/program/profile/fields.h"
#include "core/geometry/snap_kinds.h"
#include "core/geometry/snap_rules.h"

struct ObjectRecord;
struct OutlinePoint;
struct ToolDragState;
struct LibraryItemFiles;

// The library bar of a program whose designs are not the editor's (null steps: the editor's
// design, plan and 3D view). What each step stands for is named beside it.
struct LibraryBarHost {
  // Whether a design is open that the bar's entries act on.
  bool (*designOpen)() = nullptr;
  // Colour-table entry `index` (0..71) of the open design; false without one.
  bool (*tableColour)(int index, COLORREF* colour) = nullptr;
  // The window colours and materials are dropped on, and the one objects are dropped into.
  HWND (*applyView)() = nullptr;
  HWND (*insertView)() = nullptr;
  // Why nothing can be applied in the current rendering style (a message), or null when it can.
  const char* (*applyRefusal)(bool click) = nullptr;
  // Records one undo step of the open design.
  void (*recordStep)(const char* label) = nullptr;
  // An object entry dropped at a screen point; whether the point would take it (the cursor over
  // the insert view says so), and the insertion itself, which records its own step.
  bool (*objectDropTakes)(POINT screen) = nullptr;
  void (*insertObject)(POINT screen, const LibraryItemFiles& item) = nullptr;
  // The frame commands an object entry's menu sends ("Edit Details...", "Delete Object"); 0: the
  // bar deletes the item itself.
  int objectEditCommand = 0, objectDeleteCommand = 0;
  // The object page's file patterns, and the custom-material page's entry kind and whether an
  // item without an info file is left out.
  const char* objectPatterns[2] = {"*.KSP", "*.QOB"};
  int16_t customMaterialEntryKind = 9;
  bool customMaterialNeedsInfo = true;
  // The names of the undo steps of a dropped colour and material (null: the editor's names).
  const char* colourStepLabel = nullptr;
  const char* materialStepLabel = nullptr;
  // The step a colour swatch's edit of the table records (null: the edit records none).
  const char* colourEditStepLabel = nullptr;
  // A program whose colour swatches' menu offers "Assign Color..." and "Reset Color": puts the
  // table's own colour back into entry `index` (false without a design).
  bool (*resetTableColour)(int index) = nullptr;
  // A right press on the bar beside its entries (client coordinates of the bar): the program's
  // menu of what the bar shows (null: nothing).
  void (*barMenu)(HWND bar, POINT at) = nullptr;
  // Whether a built-in material's entry has the menu that makes it a custom material.
  bool builtInMaterialMenu = true;
  // Writes a length (inches) for the tips and status texts into 256 characters (null: the
  // editor's length format).
  void (*formatLength)(float inches, char* out) = nullptr;
  // Sets colour-table entry `index` of the open design (false without one).
  bool (*setTableColour)(int index, COLORREF colour) = nullptr;
  // Brings the side pane to the bar page (1 colours, 2 materials, 11 custom materials) that the
  // finder of an appearance shows (null: the editor's tool groups).
  void (*showPage)(int16_t page) = nullptr;
  // Whether the accessories have a library page a found texture is shown in.
  bool showsAccessories = true;
  // A custom material's details were changed through its entry's Edit Details (its data path
  // given): the program's 3D side lets go of what it drew with its textures, to load them again
  // (null: the editor's design textures and 3D model are made again when the design uses it).
  void (*customMaterialChanged)(const char* dataPath) = nullptr;

  // A program whose library kinds are its own, with a navigation strip over them (see
  // LibraryNavigatorHost; none: the strip shows the editor's kinds, and only where the content
  // libraries are).
  struct LibraryNavigatorHost {
    // Each of the program's kinds with the editor's library whose rows, menus and commands the
    // strip gives it.
    struct Kind {
      int16_t kind;
      int32_t shows;
      bool operator==(const Kind&) const = default;
    };
    const Kind* kinds = nullptr;
    int kindCount = 0;
    // The strip's rectangle in the frame's client area for its height (null: beside the
    // properties pane at the right edge).
    RECT (*place)(const RECT& frameClient, int height) = nullptr;
    // Whether the strip has the apply toggle's row under its rows, and whether the toggle is
    // drawn there and turned over by a press (null: the tool groups decide both).
    bool (*toggleRow)() = nullptr;
    bool (*toggleShown)() = nullptr;
    // Row 1's menu of the shown library (null, or a null answer: the editor's), and the
    // program's own commands of the rows' menus, run first (false: not one of them).
    HMENU (*libraryMenu)(int32_t shown) = nullptr;
    bool (*command)(int32_t id) = nullptr;
    // The strip's close (null: the editor's select tool).
    void (*closed)() = nullptr;
    // The resource pictures of a row's menu arrow and of the mark of a category that leads into
    // its subcategories.
    int arrowBitmap = 1001;
    int markBitmap = 1000;
    // The tip of the apply toggle's row (it names the key that turns it over where there is one).
    const char* toggleTip = "Snapdrop Toggle (Ctrl+D)";
    bool operator==(const LibraryNavigatorHost&) const = default;
  };
  LibraryNavigatorHost navigator;
  bool operator==(const LibraryBarHost&) const = default;
};

struct PlanProfile {
  // The first step of every plan redraw request (none when null).
  void (*beforePlanRedraw)() = nullptr;

  // The plan canvas draws the design (off: its background alone, the selection marks over it).
  bool planDrawsDesign = true;
  // The plan's paint: the trace image, the minor grid at the snap spacing, the ruler and the 3D
  // viewpoint marker; the room fills of the fill pass (decks are always filled); the halftone
  // stretch of the canvas.
  bool planTraceImage = true;
  bool planMinorGrid = true;
  bool planRuler = true;
  bool planRoomFills = true;
  bool planHalftone = true;
  // A redraw says "Press ESCAPE to cancel redraw" and shows the wait cursor (else the
  // app-starting cursor and no text).
  bool planRedrawStatusText = false;
  // After an object of a floor is drawn (the animation path's overlays).
  void (*afterPlanObjectDrawn)(HDC dc, ObjectRecord* object) = nullptr;
  // The plan's pens: rows that replace the editor's pen of a kind (subtype -1: any; black: the
  // pen ignores the plan colour), one thin black pen for every kind in print output, no edge
  // dimensions on floors and floor cut-outs, text objects hidden while this flag is set unless
  // they belong to a group.
  struct PlanPenRow {
    int16_t kind;
    int32_t subtype;
    int style, width;
    bool black;
    bool operator==(const PlanPenRow&) const = default;
  };
  const PlanPenRow* planPenRows = nullptr;
  size_t planPenRowCount = 0;
  bool planPrintThinPens = false;
  bool planFloorEdgeDimensions = true;
  // The dimension feedback of drags: a plain blue line with a yellow length whichever tool draws
  // it, the length's font growing with the zoom (never below 10 pixels), or the editor's (red
  // with a cyan length for a tool's live dimension, a fixed 12-pixel length).
  bool planPlainDimensionFeedback = false;
  // The length text of the plan symbols' size labels (a tub's length and width, a pier's
  // diameter) from the length in design units, written into `out` (null: the design's length
  // format); and the gap between a pier and its label under the metric readout (plan points).
  void (*planSymbolLengthText)(float designLength, char* out, size_t size) = nullptr;
  float planMetricPierLabelGap = 33.0f;
  // Custom doors (style 512) swing: their leaf line and swing arc are drawn (off: their gap and
  // jamb line alone).
  bool planCustomDoorsSwing = true;
  // A ridge or hipped custom ceiling's plan symbol: its outline, hips and ridge only (else with
  // the ridge's dimension line and height label and the pitch arrows).
  bool planRidgeCeilingLinesOnly = false;
  // The lengths of the point labels (the roof and freehand roof points' "Elev: ", a topography
  // line's value) and of a roof's ridge height (given in plan points), in place of the design's
  // length format; and a topography line's value read "Ascend: " when above 0, else "Descend: "
  // (else the bare length).
  void (*planPointLengthText)(float designLength, char* out, size_t size) = nullptr;
  void (*planRidgeHeightText)(float planPoints, char* out, size_t size) = nullptr;
  bool planTopographyAscendDescend = false;
  // The beam, duct, staircase and pitch arrow labels in fixed forms: whole inches with an inch mark
  // or metres with two decimals and "m." by the readout, a pitch's rise whole over a run of 12
  // (else in the design's length, number and angle formats, the run 10 in metric).
  bool planFixedSymbolLabels = false;
  // A program's step before each dimension line of the plan is drawn (its labels' shared state).
  void (*beforePlanDimension)() = nullptr;
  // A sprinkler's label gives its spray angle, "90\xBA Sprinkler" (else its radius value, "2.5
  // Sprinkler"); a wall accessory is an open box half its depth from the wall face (else a box at
  // least 6 deep with its two diagonals to the outer side's middle).
  bool planSprinklerAngleLabel = false;
  bool planWallAccessoryOpenBox = false;

  // The owner kind of a dormer's opening faces (a skylight's say their side and band).
  const uint8_t* planTextHidden = nullptr;
  // The scroll range: the plan bounds grown by this margin on every side (plan points), in
  // units of this many pixels.
  float planScrollMargin = 5000.0f;
  int planScrollScale = 2;
  // The plan's reset puts the scroll position back where it was; its working elevation step (the
  // editor's: the view reference height to 0).
  bool planResetKeepsScroll = true;
  // The zoom to fit invalidates the plan as soon as the new zoom is stored and scrolls to the
  // centre with repaint (off: it scrolls without repaint and invalidates at the end).
  bool zoomToFitRepaints = false;
  void (*planResetElevationStep)() = nullptr;

  // Point handles and selection frames without elevation labels, and no point markers of the
  // segment resize tool.
  bool plainSelectionMarks = false;

  // The plan's zoom drag in place of the editor's.
  void (*zoomPlanDrag)() = nullptr;

  // The select tool: the tool of the first button of the plan tool strip and the tool the plan
  // returns to after a push button or a finished tool.
  int16_t selectTool = 200;

  // Escape during a drag of the select or rotate tool gives it up: the tool is released at the
  // press point (PlanDragCancelled set) and no undo step is recorded.
  bool escapeCancelsDrags = false;

  // The return to the select tool: the tools kept without force ({first, last} ranges; the
  // editor's when null), the plan cursor while the snap marker is shown (a program cursor by
  // name; null: the arrow always), and whether the 3D view's cursor becomes the arrow too.
  struct ToolRange {
    int16_t first, last;
    bool operator==(const ToolRange&) const = default;
  };
  const ToolRange* keptTools = nullptr;
  size_t keptToolCount = 0;
  const char* selectCursorWithSnapMarker = nullptr;
  bool selectResets3DCursor = true;

  // A press with one of its own plan tools, after the hit record is made: the step hit-tests and
  // acts for the tool, and says whether the press goes on into a drag and whether the tool goes
  // back to the select tool afterwards (null: every object is deselected and the drag runs).
  void (*ownToolPressStep)(ToolDragState* record, int32_t tool, uint32_t message, bool shift, uint8_t mode,
                           bool* drag, bool* revert) = nullptr;
  // A right press of the select tool on what it hit drags instead of opening the object's menu.
  bool (*rightPressDrags)(const ToolDragState* record) = nullptr;
  // The object menu a right press (mode 2) opens, when the program has its own (null: the
  // editor's per-kind menu).
  void (*objectMenuStep)(ToolDragState* record, const POINT* point) = nullptr;
  // A right press that hit nothing the program picks: whether it hit an object whose menu the
  // program offers all the same (filling the record as a hit), which then opens as objectMenuStep's.
  bool (*rightPressObjectHit)(ToolDragState* record) = nullptr;

  // A program's own plan menu of a right press that hit nothing (full: true) or hit a place
  // that names no object (false), opened at the screen point (null: the editor's).
  void (*planMenuStep)(bool full, POINT at) = nullptr;
  // The undo step a drag of the tool records, when the program decides (true): *label the
  // step's label, null for none.
  bool (*toolUndoLabel)(int32_t tool, bool hit, const char** label) = nullptr;
  // The plan is not scrolled at its edge while this says so (the editor: only the viewpoint tool).
  bool (*autoScrollRefused)() = nullptr;

  // The plan canvas edits by mouse (off: a press only gives it the focus, a right press or a
  // double click after the return to the select tool).
  bool planCanvasEditsByMouse = true;

  // Services.
  bool paletteEditing = true;     // palette edit mode and the paint catalogue
  bool contentLibraries = true;   // the library bar's fillers (but the 2D symbols'), navigation
  // A program without the content libraries that still fills its own library bar pages.
  bool hostsLibraryBar = false;
  LibraryBarHost libraryBar;

  // What a selected point's handle looks like: the editor's inverted square of 7 pixels (a
  // reach of 0), or a square filled in this colour reaching this many pixels from the point,
  // drawn as a circle of that radius while the flag (when given) is set.
  int handleMarkerReach = 0;
  COLORREF handleMarkerColour = 0;
  const uint8_t* handleMarkerRound = nullptr;
  // What shows a changed selection and the edits in place of the properties pane (the pane when
  // null).
  void (*propertiesPaneStep)() = nullptr;

  // The plan's double click on a cabinet (starts the cabinet program), the curved-wall help item
  // of a wall's menu, and kind 133 sharing the menu of kind 62 (else it gets the menu of the
  // kinds without one of their own).
  bool cabinetDoubleClick = true;
  bool curvedWallHelp = true;
  bool kind133SharesKind62Menu = true;

  // A point the select tool's press selects (the first point of a segment it hits): a program
  // whose points are camera stations shows the point's view (none when null).
  void (*selectPressPointStep)(ObjectRecord* object, OutlinePoint* point) = nullptr;

  bool operator==(const PlanProfile&) const = default;
};

// Every switch of the layer, in order (see core/program/profile/fields.h).
#define PLAN_PROFILE_FIELDS(X, L) \
  X(L, beforePlanRedraw) X(L, planDrawsDesign) X(L, planTraceImage) X(L, planMinorGrid) \
  X(L, planRuler) X(L, planRoomFills) X(L, planHalftone) X(L, planRedrawStatusText) \
  X(L, afterPlanObjectDrawn) X(L, planPenRows) X(L, planPenRowCount) X(L, planPrintThinPens) \
  X(L, planFloorEdgeDimensions) X(L, planPlainDimensionFeedback) X(L, planSymbolLengthText) \
  X(L, planMetricPierLabelGap) X(L, planCustomDoorsSwing) X(L, planRidgeCeilingLinesOnly) \
  X(L, planPointLengthText) X(L, planRidgeHeightText) X(L, planTopographyAscendDescend) \
  X(L, planFixedSymbolLabels) X(L, beforePlanDimension) X(L, planSprinklerAngleLabel) \
  X(L, planWallAccessoryOpenBox) X(L, planTextHidden) X(L, planScrollMargin) \
  X(L, planScrollScale) X(L, planResetKeepsScroll) X(L, zoomToFitRepaints) \
  X(L, planResetElevationStep) X(L, plainSelectionMarks) X(L, zoomPlanDrag) X(L, selectTool) \
  X(L, escapeCancelsDrags) X(L, keptTools) X(L, keptToolCount) X(L, selectCursorWithSnapMarker) \
  X(L, selectResets3DCursor) X(L, ownToolPressStep) X(L, rightPressDrags) X(L, objectMenuStep) \
  X(L, rightPressObjectHit) X(L, planMenuStep) X(L, toolUndoLabel) X(L, autoScrollRefused) \
  X(L, planCanvasEditsByMouse) X(L, paletteEditing) X(L, contentLibraries) X(L, hostsLibraryBar) \
  X(L, libraryBar) X(L, handleMarkerReach) X(L, handleMarkerColour) X(L, handleMarkerRound) \
  X(L, propertiesPaneStep) X(L, cabinetDoubleClick) X(L, curvedWallHelp) \
  X(L, kind133SharesKind62Menu) X(L, selectPressPointStep)
PROFILE_FIELDS_COVER(PlanProfile, PLAN_PROFILE_FIELDS);

// The running program's switches of the layer (the layer of its profile in effect; the empty
// profile's until a program installs one).
const PlanProfile& CurrentPlanProfile();
