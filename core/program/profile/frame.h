// The program shell's and the program services' switches: start-up, the frame and its panes,
// the commands, the design window, the tool panes, the status bar and the readouts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wintypes.h"
#include "core/program/profile/fields.h"
#include "core/geometry/snap_kinds.h"
#include "core/geometry/snap_rules.h"

struct DesignSettings;
struct LayerRecord;

// A place of the 3D view frame over the MDI client: its left `halfLess` short of the client's
// middle (cut; 30 further left on a narrow screen when `narrowScreenShift`), its top that distance
// times `depthRatio` below the client's top, reaching to the client's right and bottom edges, short
// of the scroll bars and 3 pixels more when `clearsScrollBars`.
struct ViewFramePlace {
  int halfLess = 31;
  float depthRatio = 0.7f;
  bool narrowScreenShift = true;
  bool clearsScrollBars = true;
  bool operator==(const ViewFramePlace&) const = default;
};

struct FrameProfile {
  // Which panes the frame builds.
  bool hasPlantBar = false;
  bool hasViewFrame = false;
  bool hasAddOnList = false;
  // The frame's caption names the active design window even while it is shown normally (the
  // plan beside the 3D view), not only while it is maximised.
  bool frameNamesActiveDesign = false;

  // Start-up.
  // The translated resources lie in this folder below the program folder (the program folder
  // itself when empty).
  const char* localisationFolder = "";
  // Where the program's executable lies below the program folder ("\\PlugIns\\Carcassa"; empty: in
  // the program folder itself). A program started alone knows its program folder from its own
  // executable, whatever the folder it was started in; only an add-on's hand-over names another.
  const char* executableFolder = "";
  // The program's own named cursors, loaded beside the editor's.
  const char* const* ownCursors = nullptr;
  int ownCursorCount = 0;
  // The window classes the program registers, by name (every one of the editor's when null).
  const char* const* windowClasses = nullptr;
  int windowClassCount = 0;
  // The open command of start-up is sent also without a design on the command line (the
  // program then opens its own default file).
  bool startupOpenAlways = false;
  bool checksDataFolders = true;  // says which data folder of the program folder is missing
  bool singleInstance = true;   // a second start hands its file to the running one
  bool splashDialog = true;
  // Start-up names the Help menu's About item "About " + the program title + "..." (off: the
  // item keeps its text, and its mnemonic, as the menu resource gives it).
  bool aboutItemFromTitle = true;
  bool readsEditorPreferences = true;   // snap tools, colour ramp, properties, alerts, tool guides,
                                        // cross-hairs and plant bar keys
  bool recentDesigns = true;
  // The frame's place: left, top, and the screen's size less these; maximised always, or only on
  // a screen smaller than maximiseBelowWidth by maximiseBelowHeight.
  int frameLeft = 1, frameTop = 1, frameWidthLess = 2, frameHeightLess = 72;
  bool frameAlwaysMaximised = true;
  int maximiseBelowWidth = 0, maximiseBelowHeight = 0;
  // After the first design and the shown frame: the command that opens the design named on the
  // command line (with lParam the unquoted path for the open-path command; 0 for the start-up
  // design command, which reads the start-up line), and a last command (0 for none).
  int startupOpenCommand = 10;
  int startupLastCommand = 0;

  // The frame.
  int windowMenuPosition = 5;     // the popup the MDI client lists the design windows in
  bool mdiClientShown = true;     // off: the design windows exist, off screen
  bool statusBarShown = true;
  bool planPanesShown = true;     // the plan's tool panes and tabs, elevation pane, frame edges
  bool viewFillsFrame = false;    // the 3D view: a plain child over the whole client area
  // The reset cameras look at the design from as far as it needs to fill the view (the view is
  // the program's whole picture).
  bool viewFramesDesign = false;
  // The MDI client's margins: left and top offsets, the width less the scroll bar, and whether
  // room is kept for the snap tools.
  int mdiLeft = 26, mdiTop = 25, mdiWidthLess = 144, mdiHeightLess = 45;
  bool mdiSnapToolsRoom = true;
  // The program's own panes of the frame, built after the MDI client and the tool tips in place
  // of the editor's, and laid out in place of the editor's layout (the editor's when null).
  void (*createFramePanes)(HWND frame) = nullptr;
  void (*layoutFramePanes)(HWND frame) = nullptr;
  // Looked at first by the frame for every message: true when the program handled it (its
  // answer in *result).
  bool (*frameMessageStep)(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) = nullptr;

  // What a menu of the frame shows when it opens, in place of the undo and redo texts.
  void (*menuStateStep)() = nullptr;
  // Installs the program's own frame commands over the editor's (none when null).
  void (*installFrameCommands)() = nullptr;

  // Commands: the ids that run without a design (the editor's list when null), and the keyboard
  // handler of the plan and design windows (the editor's when null).
  bool (*runsWithoutDesign)(int command) = nullptr;
  // The program's own command table is the whole table: an id it does not hold goes on to the
  // design window, never to the editor's handler of the same number.
  bool ownCommandsOnly = false;

  // Whether a snapshot read for an undo (staged, not yet taken) holds what the program needs of
  // a design beyond the three floors every snapshot must bring; null: nothing more.
  void (*editKeysStep)(WPARAM key, LPARAM lParam) = nullptr;

  // After an object is read whole and its generated parts are rebuilt, before the caller takes it
  // (the objects a reader frees again are seen here with their parts).
  bool (*afterDesignOpened)() = nullptr;

  // Reads the plan's screen colours into the active design (the editor's when null).
  void (*loadScreenColorsStep)() = nullptr;

  // The design window.
  // The question on closing a design window, in place of the save question: true when the
  // window may go (the editor's question when null).
  bool (*closeQuestionStep)(HWND window) = nullptr;
  bool savePromptOnClose = true;
  // The editor's corner buttons beside the vertical scroll bar (segment indicator, snap tools) and
  // the true-north compass in the corner cell; without them the scroll bar runs the window's whole
  // height and the corner cell shows the bitmap of this id (none when 0).
  bool designWindowCorners = true;
  int designCornerBitmap = 0;
  bool hideViewOnActivate = true;

  // While this flag is set the status bar's paint writes no help line.
  const uint8_t* statusHelpHiddenWhile = nullptr;
  // What the status bar's idle line says, before the help key, while the working floor holds roofs
  // that the plan does not show: where they are shown (the editor's Roofing tab).
  const char* roofsNotShownText = "Roofs of this floor are on the Roofing tab";

  // Point handles and selection frames without elevation labels, and no point markers of the
  // segment resize tool.
  bool segmentIndicator = true;

  // Command 5325 turns the see-through style over (on: style 6, off: style 5) instead of always
  // turning it on.
  bool lucidraCommandToggles = false;

  // The program's own openers of these dialogs, run by the editor's commands in place of the
  // editor's (null: the editor's): the grid sheet, the plan zoom, the fly-around altitude and
  // the elevation of the selection.
  INT_PTR (*gridSheetStep)() = nullptr;
  bool (*planZoomDialogStep)(DesignSettings* settings) = nullptr;
  bool (*flyAroundAltitudeStep)(DesignSettings* settings) = nullptr;
  bool (*setElevationStep)() = nullptr;
  // After OK in the elevation dialog of the selection, the program's own use of the chosen
  // elevation (inches) before it is applied (null: none).
  void (*elevationChosenStep)(DesignSettings* settings, float elevation) = nullptr;
  // What the user is told when some selected objects cannot float above the topography (null:
  // the editor's text).
  const char* floatRefusedText = nullptr;

  // The tool groups and their buttons.
  // The tool tips by ToolId (the editor's ToolId table when null).
  struct ToolTipRow {
    int16_t toolId;
    const char* text;
    bool operator==(const ToolTipRow&) const = default;
  };
  const ToolTipRow* toolTips = nullptr;
  size_t toolTipCount = 0;

  // The last snap button a double click holds (the editor's 508; its 510 only beeps).
  int32_t snapHoldLastMode = 508;
  bool snapButtonStatusHelp = true;
  // The snap pane's buttons side by side (off: one under the other).
  bool snapPaneAcross = false;

  // A group's n-th button has the control id first ToolId + step * n.
  int toolButtonIdStep = 1;

  // The buttons' size, first place and step by pane kind (null: the editor's layouts); a kind not
  // listed gets no buttons.
  struct ToolPaneLayout {
    int16_t kind;
    int16_t width, height, x, y, dx, dy;
    bool operator==(const ToolPaneLayout&) const = default;
  };
  const ToolPaneLayout* toolPaneLayouts = nullptr;
  size_t toolPaneLayoutCount = 0;
  // The group kinds that get buttons (every kind the editor lays out when null).
  const int16_t* toolGroupKinds = nullptr;
  size_t toolGroupKindCount = 0;
  // A group of kind 34 closes with the divider at its right edge.
  bool componentsGroupDivider = true;
  // The settings' 3D filter bits that give button 3450 its "some hidden" picture, and the command
  // that button sends (0: it opens the components menu).
  int32_t componentsHiddenBits = 0x7FF;
  int componentsButtonCommand = 0;
  // The rendering-style button's popup: each item's id, picture and command, and the see-through
  // flag set before the command is sent (-1: left alone); the editor's four when null.
  struct RenderingStyleItem {
    int16_t item;
    int picture;
    int command;
    int8_t seeThroughBefore;
    bool operator==(const RenderingStyleItem&) const = default;
  };
  const RenderingStyleItem* renderingStyleItems = nullptr;
  size_t renderingStyleItemCount = 0;
  // A double click on the select, rotate, zoom or a dimension button opens its dialog.
  bool planToolDoubleClicks = true;
  // After each press of a tool button (none when null).
  void (*afterToolPress)() = nullptr;

  // The undo steps of Reset Plan View and of the floor commands (work on a floor, view all or
  // the working floor only), which the editor counts as looking rather than editing (null: none).
  // A floor command records its step whenever the floors shown or worked on changed.
  const char* resetPlanUndoLabel = nullptr;
  const char* floorChoiceUndoLabel = nullptr;
  // The 3D view frame's normal place (5321, and where it first stands).
  ViewFramePlace normalViewPlace;
  // The Vivascope command (5270) hides a shown 3D view (off: it only shows it and brings it up).
  bool vivascopeCommandHides = true;
  // Render 3D Final Quality: the light and shadow render at the final quality, the 3D model
  // rebuilt first (off: the final quality of the model as it stands, in the light and shadow
  // render only while the design's shadow switch is on).
  bool finalRenderLightAndShadow = true;

  // The corner button of the frame: its released and pressed pictures and its place in the
  // frame's client area.
  int cornerButtonReleased = 103;
  int cornerButtonPressed = 104;
  int cornerButtonLeft = 2;
  int cornerButtonTop = 3;

  // The design window's readout strip: where its text begins, whether it carries the ruler,
  // options, floor and filter buttons, and whether the size readout is written there (else in
  // the status bar).
  int readoutTextLeft = 114;
  bool readoutStripButtons = true;
  bool sizeReadoutInStrip = false;
  // The elevation pane: whether a whole value outside the scale pins the marker at the pane's
  // end (off: the marker goes where the value is, outside the pane too); whether the pane and
  // its marker carry the elevation tips (off: the marker's "Elevation Slider" alone); whether
  // the selection's menu offers Float Above Topography; a second item of the working
  // elevation's menu (0: none); and the program's own end of a marker drag in place of the
  // editor's refresh, rebuild and view step (null: the editor's), told the elevation set
  // (inches) and whether it was set (false: the user declined to move a mixed selection).
  bool elevationPanePins = true;
  bool elevationPaneTips = true;
  bool elevationPaneFloatItem = true;
  int elevationPaneWorkingItem = 0;
  const char* elevationPaneWorkingItemText = nullptr;
  void (*elevationDragEndStep)(DesignSettings* settings, float inches, bool applied) = nullptr;
  // A program's own press and paint of the strip (null: the editor's buttons, or none).
  void (*readoutStripPress)(HWND strip, int x, int y) = nullptr;
  void (*readoutStripPaint)(HWND strip) = nullptr;
  // Every readout of the tools (length, angle, view distance, size, area) is written in the
  // strip's text area and cleared there, the status bar keeping its help line (off: the status
  // bar, the size readout as sizeReadoutInStrip says).
  bool readoutsInStrip = false;
  // Draws the angle readout's text in the readout strip (null: the text clears the angle), in
  // place of the plain readout text (null: the plain text).
  void (*angleReadoutStep)(const char* text) = nullptr;

  // Services.
  bool importsFromPeers = true;   // the modeller's object, a cabinet, new custom textures

  // A select-all's selection of one floor (null: the current plan's objects), and the hit test of
  // one floor under a click or an object snap (null: the engine's).
  void (*selectAllFloorStep)(LayerRecord* floor, uint8_t mode, bool redraw) = nullptr;

  // The final render's progress is a bare bar in the frame's status bar, drawn again from its
  // left end (else the 3D view's status bar under the Escape text).
  bool finalProgressBareBar = false;

  bool operator==(const FrameProfile&) const = default;
};

// Every switch of the layer, in order (see core/program/profile/fields.h).
#define FRAME_PROFILE_FIELDS(X, L) \
  X(L, hasPlantBar) X(L, hasViewFrame) X(L, hasAddOnList) X(L, frameNamesActiveDesign) \
  X(L, localisationFolder) X(L, executableFolder) X(L, ownCursors) X(L, ownCursorCount) \
  X(L, windowClasses) X(L, windowClassCount) X(L, startupOpenAlways) X(L, checksDataFolders) \
  X(L, singleInstance) X(L, splashDialog) X(L, aboutItemFromTitle) X(L, readsEditorPreferences) \
  X(L, recentDesigns) X(L, frameLeft) X(L, frameTop) X(L, frameWidthLess) X(L, frameHeightLess) \
  X(L, frameAlwaysMaximised) X(L, maximiseBelowWidth) X(L, maximiseBelowHeight) \
  X(L, startupOpenCommand) X(L, startupLastCommand) X(L, windowMenuPosition) \
  X(L, mdiClientShown) X(L, statusBarShown) X(L, planPanesShown) X(L, viewFillsFrame) \
  X(L, viewFramesDesign) X(L, mdiLeft) X(L, mdiTop) X(L, mdiWidthLess) X(L, mdiHeightLess) \
  X(L, mdiSnapToolsRoom) X(L, createFramePanes) X(L, layoutFramePanes) X(L, frameMessageStep) \
  X(L, menuStateStep) X(L, installFrameCommands) X(L, runsWithoutDesign) X(L, ownCommandsOnly) \
  X(L, editKeysStep) X(L, afterDesignOpened) X(L, loadScreenColorsStep) X(L, closeQuestionStep) \
  X(L, savePromptOnClose) X(L, designWindowCorners) X(L, designCornerBitmap) \
  X(L, hideViewOnActivate) X(L, statusHelpHiddenWhile) X(L, roofsNotShownText) X(L, segmentIndicator) \
  X(L, lucidraCommandToggles) X(L, gridSheetStep) X(L, planZoomDialogStep) \
  X(L, flyAroundAltitudeStep) X(L, setElevationStep) X(L, elevationChosenStep) \
  X(L, floatRefusedText) X(L, toolTips) X(L, toolTipCount) X(L, snapHoldLastMode) \
  X(L, snapButtonStatusHelp) X(L, snapPaneAcross) X(L, toolButtonIdStep) X(L, toolPaneLayouts) \
  X(L, toolPaneLayoutCount) X(L, toolGroupKinds) X(L, toolGroupKindCount) \
  X(L, componentsGroupDivider) X(L, componentsHiddenBits) X(L, componentsButtonCommand) \
  X(L, renderingStyleItems) X(L, renderingStyleItemCount) X(L, planToolDoubleClicks) \
  X(L, afterToolPress) X(L, resetPlanUndoLabel) X(L, floorChoiceUndoLabel) X(L, normalViewPlace) \
  X(L, vivascopeCommandHides) X(L, finalRenderLightAndShadow) X(L, cornerButtonReleased) \
  X(L, cornerButtonPressed) X(L, cornerButtonLeft) X(L, cornerButtonTop) X(L, readoutTextLeft) \
  X(L, readoutStripButtons) X(L, sizeReadoutInStrip) X(L, elevationPanePins) \
  X(L, elevationPaneTips) X(L, elevationPaneFloatItem) X(L, elevationPaneWorkingItem) \
  X(L, elevationPaneWorkingItemText) X(L, elevationDragEndStep) X(L, readoutStripPress) \
  X(L, readoutStripPaint) X(L, readoutsInStrip) X(L, angleReadoutStep) X(L, importsFromPeers) \
  X(L, selectAllFloorStep) X(L, finalProgressBareBar)
PROFILE_FIELDS_COVER(FrameProfile, FRAME_PROFILE_FIELDS);

// The running program's switches of the layer (the layer of its profile in effect; the empty
// profile's until a program installs one).
const FrameProfile& CurrentFrameProfile();
