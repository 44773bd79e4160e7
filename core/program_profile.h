// The facts that differ between the programs of the suite, filled once at start-up and read by
// every module that needs them instead of fixed names. The model knows no program: until a
// program installs its profile, every name is empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/wintypes.h"
#include "core/snap_kinds.h"
#include "core/snap_rules.h"

struct DesignSettings;
struct FlightParts;
struct LayerRecord;
struct ObjectExtension;
struct StepWalk;
struct ObjectRecord;
struct OpeningData;
struct OutlinePoint;
struct PointExtension;
struct RenderItem;
struct SettingsBlockVersion;
struct ToolDragState;
struct UndoRing;
struct VivascopeLayout;

// One row of an object rebuild by kind after an operation: the builder of the kind, kept for one
// operation only (0: after any and in a plain rebuild, kRebuildAfterAnyOperation: after any
// operation but not in a plain rebuild such as a reader's, kRebuildInPlainRebuild: in a plain
// rebuild alone), or left out of the partial rebuilds (snapping, resizing and copies, which never
// reshape the ground).
inline constexpr int32_t kRebuildAfterAnyOperation = -1;
inline constexpr int32_t kRebuildInPlainRebuild = -2;
// A program's own page routines for the properties pane.
struct PropertiesPaneRoutines {
  bool (*hasPage)(ObjectRecord* object);
  int32_t (*pageKindForTool)(int32_t toolId);
  HWND (*createPage)(int32_t pageKind);
  void (*fillPage)(HWND page, ObjectRecord* object, bool first);
  void (*endStep)();
};

struct KindRebuildRow {
  int16_t kind;
  int32_t onlyAfter;
  bool leftOutOfPartial;
  void (*rebuild)(ObjectRecord* object);
};

// The library bar of a program whose designs are not the editor's (null steps: the editor's
// design, plan and 3D view). What each step stands for is named beside it.
struct LibraryItemFiles;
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
  };
  LibraryNavigatorHost navigator;
};

struct ProgramProfile {
  const char* title = "";                // frame and message-box caption
  const char* preferencesFile = "";      // under the program folder; none when empty
  const char* resourceBase = "";         // translated resource module
  const char* stringBase = "";           // translated string file
  const char* helpFile = "";
  const char* executableName = "";
  // The product name the design file's messages give ("... a more recent version of <name>.").
  const char* productName = "";
  // The descriptions the design file dialogs show: opening (every kind of design) and saving.
  const char* designFileFilter = "";
  const char* designSaveFilter = "";
  // The undo snapshots below the snapshot folder: slot n is stem + n + extension; and the single
  // backup state. Without a stem no snapshot is kept.
  const char* undoSnapshotStem = "";
  const char* undoSnapshotExtension = "";
  const char* undoBackupName = "";
  // The name of a print job of the plan.
  const char* printDocumentName = "";
  // Fixed record sizes of the design file: the name field of a floor (layer) record, in bytes
  // (the name keeps at most 255 characters; a longer field is passed over).
  int layerNameBytes = 256;
  // Which panes the frame builds.
  bool hasPlantBar = false;
  bool hasViewFrame = false;
  bool hasAddOnList = false;
  // The frame's caption names the active design window even while it is shown normally (the
  // plan beside the 3D view), not only while it is maximised.
  bool frameNamesActiveDesign = false;

  // The switches below default to the editor's behaviour; a companion program that does without
  // a service turns it off, and the module that owns the service reads its switch.

  // Start-up.
  // The translated resources lie in this folder below the program folder (the program folder
  // itself when empty).
  const char* localisationFolder = "";
  // The program folder is the folder the program was started in (an add-on started by the main
  // program runs in the main program's folder), not the executable's.
  bool homeIsWorkingFolder = false;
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
  bool crashRescue = true;      // the rescue marker and the question after a crash
  bool splashDialog = true;
  // Start-up names the Help menu's About item "About " + the program title + "..." (off: the
  // item keeps its text, and its mnemonic, as the menu resource gives it).
  bool aboutItemFromTitle = true;
  bool writesPreferences = true;        // off: the preferences file is read, never written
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
  // The first step of every plan redraw request (none when null).
  void (*beforePlanRedraw)() = nullptr;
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
  bool (*snapshotCheck)() = nullptr;
  void (*editKeysStep)(WPARAM key, LPARAM lParam) = nullptr;
  // The ring the undo commands and every recorded step use (the editor's ring when null).
  UndoRing* undoRing = nullptr;
  // Undo Preferences: the most levels it takes (at most the ring's 50), and whether a number
  // outside 1 to that limit is brought into it on OK (the modeller) or refused with a message and
  // the dialog kept open (the editor).
  int32_t undoLevelLimit = 50;
  bool clampsUndoLevels = false;

  // The record stream in the program's own dialect (Stream.programDialect, set by the program's
  // own writers and readers around one pass): rows written after an object's header and after
  // each outline point, read back at the same places (none when null); and the bytes of an
  // attachment's record in the dialect when it is older than 10800 (design files keep 60).
  void (*writeObjectRows)(const ObjectRecord* object) = nullptr;
  void (*readObjectRows)(ObjectRecord* object) = nullptr;
  void (*writePointRows)(const OutlinePoint* point) = nullptr;
  void (*readPointRows)(OutlinePoint* point) = nullptr;
  int legacyAttachmentBytes = 60;
  // The stream's versions as the program knows them: the version its readers' and writers' tests
  // name where the engine's name 11100 and 11200 (0: those two; the newest version then carries
  // the header's trailing fields and the saved views' tail), and the version of its undo
  // snapshots (0: the design file's).
  int32_t newestStreamVersion = 0;
  int32_t undoSnapshotVersion = 0;
  // A roof sub-item's record carries the two flip bytes behind its roof plane (off: it goes
  // straight on to the two zero words, on writing and on reading).
  bool roofItemFlipBytes = true;
  // Whether the design-family files the program writes and reads carry the add-ons' data section.
  bool streamEmbeddedData = true;
  // The reader's changes of what files stored, which a program's stream may not make: the
  // levelling of floor points of older files, the lights' 75/25 defaults of 10700..11100, the
  // clearing of the group id 103, the regrowth of plants and the conversions of staircases,
  // railings and decks of files before the newest version (off: every point keeps its stored
  // height, every light, group, plant, staircase, railing and deck its values).
  bool readerAdjustsStoredValues = true;
  // Every object read (parts and linked objects read inside another's body too) gets its texture
  // mapping from its outline before it is rebuilt.
  bool readerOutlineBoundsPerObject = false;
  // The settings block a symbol file's header is followed by, by version (the design file's table
  // when null): a version it does not name is refused.
  const SettingsBlockVersion* symbolSettingsSizes = nullptr;
  size_t symbolSettingsSizeCount = 0;
  // The copy buffer: the version and dialect of its stream (the design file's when 0), the step
  // the paste offset grows by, whether a paste is centred in the plan and aligned to the grid
  // (off: moved by the offset alone), and the message when it goes to the floor it came from (the
  // editor's when null). A program without palette links copies no clipboard palette and pastes
  // without the palette-link question; one whose pastes are centred may leave them off the grid,
  // exactly at the step.
  int copyBufferVersion = 0;
  bool copyBufferDialect = false;
  float pasteOffsetStep = 12.0f;
  bool pastePlacedInView = true;
  const char* pasteSameFloorText = nullptr;
  bool copyBufferPaletteLinks = true;
  bool pasteAlignsToGrid = true;
  // A group of an add-on tool (one with a group id) that comes in a paste is dropped with its
  // members at its end (off: it is pasted as it came).
  bool pasteDropsToolGroups = false;

  // The design reader's steps (none when null): before a design file is read; after an object's
  // header and after its outline points are read (every reader of the design family reaches
  // objects through these); on a settings block just read, before the reader's own resets; and
  // once an opened design is shown (false: the design is refused and left empty).
  void (*beforeDesignRead)() = nullptr;
  void (*afterObjectHeaderRead)(ObjectRecord* object) = nullptr;
  void (*afterOutlinePointsRead)(ObjectRecord* object) = nullptr;
  // After an object is read whole and its generated parts are rebuilt, before the caller takes it
  // (the objects a reader frees again are seen here with their parts).
  void (*afterObjectRead)(ObjectRecord* object) = nullptr;
  void (*afterSettingsRead)(DesignSettings* settings) = nullptr;
  bool (*afterDesignOpened)() = nullptr;

  // A new settings record: after the editor's defaults (none when null).
  void (*settingsDefaultsStep)(DesignSettings* settings) = nullptr;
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
  // The plan canvas draws the design (off: its background alone, the selection marks over it).
  bool planDrawsDesign = true;
  // The plan's paint: the trace image, the minor grid at the snap spacing, the ruler and the 3D
  // viewpoint marker; the room fills of the fill pass (decks are always filled); the halftone
  // stretch of the canvas.
  bool planTraceImage = true;
  bool planMinorGrid = true;
  bool planRuler = true;
  bool planViewpointMarker = true;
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
  // The planes and shells a custom ceiling builds (its cap and drop planes, its barrel and the
  // barrel's end caps) take the ceiling's material slots 2 to 5 as their own (off: they keep a new
  // record's; their points are painted from the ceiling's slots either way).
  bool ceilingPartsTakeSlots = true;
  // The glazed leaf of a door of style 508, built last by the standard opening frame (null: the
  // engine's French-door leaf); a program whose leaf is made its own way puts its builder here.
  void (*frenchDoorLeafStep)(ObjectRecord* door, OpeningData* data) = nullptr;
  // A door's trim sweep (styles 500 to 511, no trim along the threshold) offsets the trim path as
  // the closed outline it is and leaves out only the faces across its closing edge (else the path
  // is opened before it is offset, its ends cut square).
  bool trimDoorOpenedAfterOffset = false;
  // A door's reveal faces (styles 500 to 511) keep the profile's own closed flag, so a closed casing
  // gets its face along the closing edge like a window's (else the copy is opened: no threshold face).
  bool revealDoorKeepsClosedProfile = false;
  // How far a wall fixture's back stands off the wall face (plan points; 0: on the face).
  float wallFixtureFaceGap = 0.1f;
  // A flipped wall accessory's face has the points of its rows reversed, so that it faces out on the
  // flipped side (off: the rows keep the unflipped order; the face still hangs on the flipped side).
  bool flippedAccessoryReversesRows = true;
  // A wall trim swept along a segment is mitred where the neighbouring segment carries a trim in the
  // same slot, and on the back runs from the end vertex to the start (off: both ends are capped and
  // it always runs from the start vertex to the end; the host point is not looked at).
  bool wallTrimSweepMitred = true;
  // The owner kind of a dormer's opening faces (a skylight's say their side and band).
  int16_t dormerFaceOwnerKind = 6;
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
  // While this flag is set the status bar's paint writes no help line.
  const uint8_t* statusHelpHiddenWhile = nullptr;
  // Point handles and selection frames without elevation labels, and no point markers of the
  // segment resize tool.
  bool plainSelectionMarks = false;
  bool segmentIndicator = true;

  // The 3D view window.
  // Its bottom strip of buttons and pictures, its tool groups and its render window as made (the
  // editor's when null; view3d/window/vivascope_frame.h).
  const VivascopeLayout* viewLayout = nullptr;
  int renderWindowLeft = 15;      // room for the cut-away slider
  int renderWindowBottom = 35;    // the band of the speed and view controls
  int navigationToolCount = 5;
  bool viewSidePanes = true;      // cut-away slider, palette bar, status bar and the other strips
  // The frame holds the render window alone over a 25-pixel strip with the field-of-view
  // indicator and its Narrow and Widen buttons (no tool strips, panes or other buttons); its
  // close and the end of the session only hide it.
  bool viewFieldOfViewStripOnly = false;
  // The field-of-view step (5316..5320) kept by the program for every design; null: the design's.
  int32_t* fieldOfViewStep = nullptr;
  // Set around a single redraw of the render window so that the drawing polls no interrupt.
  uint8_t* uninterruptibleRedraw = nullptr;
  // After the 3D view frame laid its render window out anew.
  void (*viewFrameResized)() = nullptr;
  // The plan's zoom drag in place of the editor's.
  void (*zoomPlanDrag)() = nullptr;
  // Command 5325 turns the see-through style over (on: style 6, off: style 5) instead of always
  // turning it on.
  bool lucidraCommandToggles = false;
  // A saved view keeps the field of view, its angles, the wire-frame texture flag and the aerial
  // camera (off: a new view leaves them 0, as the older designs of the add-on tools have them).
  bool savedViewLensFields = true;

  // The small settings dialogs. The grid spacing page shows and stores the minor-lines switch;
  // the plan zoom dialog's typed factor is held to this range before the scale code turns it into
  // a zoom, for the plan and every other view alike (0, 0: the editor's bounds, each view's own);
  // the elevation dialog of the selection carries the float-above-topography box (off: it shows
  // and returns the elevation alone); and the nudge moves by the program's own distance, inches,
  // while it is not 0 (null or 0: one snap step with snap on, else one screen pixel).
  bool gridPageMinorLines = true;
  float planZoomFactorMin = 0.0f, planZoomFactorMax = 0.0f;
  bool setElevationFloatBox = true;
  const float* nudgeDistance = nullptr;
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
  };
  const ToolTipRow* toolTips = nullptr;
  size_t toolTipCount = 0;
  // The snap pane: what each mode snaps to (the editor's modes when null), the offset of the
  // picture of a held mode's button, the button of a mode reached by stepping from the current
  // one (the editor finds it by its ToolId when null), and where the program keeps its hot
  // button (the editor's HoverWindow when null).
  const SnapModeTable* snapModes = nullptr;
  int snapHeldPictureOffset = 3100;
  HWND (*snapButtonFrom)(HWND current, int32_t currentMode, int32_t mode) = nullptr;
  HWND* hotButton = nullptr;
  // The snap mode at start: the editor's 500 (none), or -1 where the program has no snap pane, so
  // that no object snap ever applies. The snap buttons show their mode's help in the status bar,
  // and choosing the segment-offset mode asks for the offset.
  int32_t startSnapMode = 500;
  // The last snap button a double click holds (the editor's 508; its 510 only beeps).
  int32_t snapHoldLastMode = 508;
  bool snapButtonStatusHelp = true;
  // The snap pane's buttons side by side (off: one under the other).
  bool snapPaneAcross = false;
  bool snapOffsetQuestion = true;
  // The snap engine's tool rules (the editor's when null).
  const SnapRules* snapRules = nullptr;
  // The cut-away slider's right-click menu with "Remove Cut-Away".
  bool cutawayRemoveMenu = true;

  // The single point edits (insert on an edge, delete): the kind an inserted point gets; whether
  // dormers and imported meshes take them; what refuses an insert (null: the current tool being
  // 501, 503 or 504); whether a delete asks before it removes a wall's
  // or deck's attachments on the point's edges; and the step that records the edit as one undo
  // step inside the operation, once the point is linked or unlinked and before the object is
  // built again (null: the caller records it).
  int16_t insertedPointKind = 10;
  bool pointEditsDormers = true;
  bool pointEditsRefuseMeshes = true;
  bool (*pointInsertRefused)() = nullptr;
  bool pointDeleteAsks = true;
  void (*pointEditSnapshot)(const char* label) = nullptr;
  // The extents: an imported mesh group measured by its mesh and parts (off: by its own outline,
  // like any object), and a group's own stored box counted in the box extents (off: only the
  // boxes of the objects in it).
  bool meshGroupExtents = true;
  bool groupBoxExtents = true;
  // A group's n-th button has the control id first ToolId + step * n.
  int toolButtonIdStep = 1;
  // The grid snap goes to the grid line at or below the point, cut to a whole plan unit first
  // (off: to the nearer line).
  bool gridSnapRoundsDown = false;
  // The select tool: the tool of the first button of the plan tool strip and the tool the plan
  // returns to after a push button or a finished tool.
  int16_t selectTool = 200;
  // The kind of the program's own whose single points the select tool picks and drags besides
  // the editor's point-edited kinds (0: none): a press on its segment drags that segment alone,
  // and it takes the place of kind 166 among the kinds redrawn live while dragged.
  int16_t selectPointKind = 0;
  // The select tool of a program that works on a design it was handed (the animator): a press on
  // a segment selects by that program's
  // rules (a fence whole unless its segment begins a curve, floors, freehand roofs, excavations and
  // the own kind by the segment alone, a wall in segment mode whatever else is selected, every
  // other kind whole); no crossing probe nor position dimensions of a wall segment; details inside
  // a custom model are point-edited; the rubber band is drawn on the anchor too; image panels are
  // kept within the plan limits; a wall segment clicked without moving is moved by nothing (its
  // wall rebuilt and refitted).
  bool selectHandedDesignRules = false;
  // The live dimension lines of the select tool's drags (null: the editor's measured segment).
  void (*selectDimensionLine)(HDC dc, const float* referenceStart, const float* referenceEnd,
                              const float* measureStart, const float* measureEnd, bool side, float offset,
                              bool feedback, bool omitSecondEnd, float extensionStart, bool labelOnly,
                              const char* suffix) = nullptr;
  // The rotate tool turns in the plan to the nearest of the eight directions from the selection's
  // centre, and freely with Shift (off: to 5-degree steps).
  bool rotateToEightDirections = false;
  // Escape during a drag of the select or rotate tool gives it up: the tool is released at the
  // press point (PlanDragCancelled set) and no undo step is recorded.
  bool escapeCancelsDrags = false;
  // Called at every drag step (phase 2) and at the release (3) of a drag of the select tool that
  // took an object, after the tool's own feedback, with the object, the dragged point of a
  // single-point drag (still where it was; null for any other drag) and the drag's offset on x, y
  // and z.
  void (*selectDragStep)(ObjectRecord* object, OutlinePoint* point, const float* offset, int16_t phase) = nullptr;
  // Called once the release of a drag of the select tool that took an object is done, with the
  // object, the point the press took (null when it took none) and whether the release moved
  // anything. The step may free the object: nothing after it reads the drag's
  // object.
  void (*selectReleaseStep)(ObjectRecord* object, OutlinePoint* point, bool moved) = nullptr;
  // The ToolIds the program gives its own meaning (null: the editor's meanings for all): a plan
  // tool with its plan cursor (a program cursor by name; null: the arrow), or a push button
  // (command not 0) that sends that frame command when released inside. A plan tool's presses
  // go to the handler of the editor's tool `editorTool` (its own number: the editor's meaning;
  // 0: no handler, the program's tool of that number is not the editor's). A ToolId not listed
  // keeps the editor's meaning.
  struct ToolButtonRow {
    int16_t toolId;
    const char* cursor;
    int command;
    int16_t editorTool;
  };
  const ToolButtonRow* toolButtons = nullptr;
  size_t toolButtonCount = 0;
  // The buttons' size, first place and step by pane kind (null: the editor's layouts); a kind not
  // listed gets no buttons.
  struct ToolPaneLayout {
    int16_t kind;
    int16_t width, height, x, y, dx, dy;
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
  };
  const RenderingStyleItem* renderingStyleItems = nullptr;
  size_t renderingStyleItemCount = 0;
  // A double click on the select, rotate, zoom or a dimension button opens its dialog.
  bool planToolDoubleClicks = true;
  // After each press of a tool button (none when null).
  void (*afterToolPress)() = nullptr;
  // The press loops of the tool buttons and the 3D view's strip poll the left and right buttons
  // alone and take no messages while they wait (else any button, the strip's loop taking what
  // waits).
  bool pressLoopsPollLeftAndRight = false;
  // The return to the select tool: the tools kept without force ({first, last} ranges; the
  // editor's when null), the plan cursor while the snap marker is shown (a program cursor by
  // name; null: the arrow always), and whether the 3D view's cursor becomes the arrow too.
  struct ToolRange {
    int16_t first, last;
  };
  const ToolRange* keptTools = nullptr;
  size_t keptToolCount = 0;
  const char* selectCursorWithSnapMarker = nullptr;
  bool selectResets3DCursor = true;
  // A program's own plan tools. A tool event the program takes before the editor's table
  // (true: taken, the editor's handler is not called).
  bool (*toolEventStep)(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase,
                        int32_t tool) = nullptr;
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
  // The undo steps of Reset Plan View and of the floor commands (work on a floor, view all or
  // the working floor only), which the editor counts as looking rather than editing (null: none).
  const char* resetPlanUndoLabel = nullptr;
  const char* floorChoiceUndoLabel = nullptr;
  // The Vivascope command (5270) hides a shown 3D view (off: it only shows it and brings it up).
  bool vivascopeCommandHides = true;
  // Render 3D Final Quality: the light and shadow render at the final quality, the 3D model
  // rebuilt first (off: the final quality of the model as it stands, in the light and shadow
  // render only while the design's shadow switch is on).
  bool finalRenderLightAndShadow = true;
  // A program's own plan menu of a right press that hit nothing (full: true) or hit a place
  // that names no object (false), opened at the screen point (null: the editor's).
  void (*planMenuStep)(bool full, POINT at) = nullptr;
  // The undo step a drag of the tool records, when the program decides (true): *label the
  // step's label, null for none.
  bool (*toolUndoLabel)(int32_t tool, bool hit, const char** label) = nullptr;
  // The plan is not scrolled at its edge while this says so (the editor: only the viewpoint tool).
  bool (*autoScrollRefused)() = nullptr;
  // The click-per-corner outline entry: where its first corner is (the press, or the release of
  // the press), whether Tab cycles the object snaps and the snap mode is reset around the entry,
  // whether Ctrl ends it like any other key, whether crosshairs are drawn at its corners, how near
  // (plan points on each axis) a click to the previous corner is ignored and how near (pixels) to
  // the first corner it finishes the outline, and whether the entry marks the design changed.
  struct OutlineEntryRules {
    bool startsAtRelease = false, tabCyclesSnaps = true, ctrlEnds = false, crossHairs = true;
    float sameCorner = 1.0f, closeDistance = 5.0f;
    // The status bar shows the rubber segment's angle beside its length.
    bool showsAngle = false;
  };
  OutlineEntryRules outlineEntry;
  // The viewpoint tool: Shift holds the view direction to the nearer axis.
  bool viewpointShiftConstrains = false;
  // The selection rectangle is drawn dotted black (else solid magenta).
  bool marqueeDottedBlack = false;
  // The corner button of the frame: its released and pressed pictures and its place in the
  // frame's client area.
  int cornerButtonReleased = 103;
  int cornerButtonPressed = 104;
  int cornerButtonLeft = 2;
  int cornerButtonTop = 3;

  // The plan canvas edits by mouse (off: a press only gives it the focus, a right press or a
  // double click after the return to the select tool).
  bool planCanvasEditsByMouse = true;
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
  bool keepsUndo = true;          // undo snapshots and the backup state
  bool importsFromPeers = true;   // the modeller's object, a cabinet, new custom textures
  bool addOnTools = true;         // add-on tool list, categories, descriptors and their data blocks
  bool paletteEditing = true;     // palette edit mode and the paint catalogue
  bool contentLibraries = true;   // the library bar's fillers (but the 2D symbols'), navigation
  // A program without the content libraries that still fills its own library bar pages.
  bool hostsLibraryBar = false;
  LibraryBarHost libraryBar;
  bool doorWindowModels = true;   // the generated parts of doors, windows and wall fixtures
  bool trims = true;              // every trim geometry
  bool meshGroups = true;         // the render items of mesh groups
  bool sky = true;                // the sky of interactive frames and render passes

  // Selection and the plan's hit tests.
  // The editor's rules of its own kinds: a roof is edited point by point, keeps its skylights and
  // dormers as they are when it is selected and takes them whole, and counts as selected by its
  // children only while a drag moved (the moves take it by its children's points); a dormer's
  // points are picked one by one; skylights and wall accessories are hit whole and accessories
  // filtered like openings; a door or window selected point by point forgets the remembered
  // opening style; the groups of the add-on tools are picked by their edges (off: roofs are taken
  // whole and these kinds as any other).
  bool pickKindRules = true;
  // A tool edits a deck's points itself only while the deck is edited by tools (the word after
  // its alignment is not 0); a selected deck that is not is hit by its box corners.
  bool toolEditsDecksByWord = false;
  // The tool under which point handles are round markers, an edge click takes its two points
  // alone and curved edges are not hit; a press with it starts afresh and ignores Shift (the
  // editor's Resize Segment tool).
  int32_t pointMarkerTool = 201;
  // The Ctrl-key selection filter.
  bool selectionFilter = true;
  // Which objects a click, a rubber band or a select-all may reach in the plan, asked where the
  // selection filter is asked (null: every shown object). The cabinet designer's plan reaches only
  // the deck-plan objects, so its selection can never take the cabinet's own pieces apart.
  bool (*planReach)(const ObjectRecord* object) = nullptr;
  // Only floors whose shown and active flags are both set take part in the floor-wide
  // selections, the drag rectangle and the click's hit test (off: a click and a rectangle take
  // every shown floor, and the floor-wide selections every floor, so that a deselection reaches
  // what a hidden floor keeps).
  bool pickHonoursFloorFlags = true;
  // The objects of a floor that a click and a drag rectangle may take (null: every object the
  // visible plans show).
  bool (*floorPicks)(const ObjectRecord* object) = nullptr;
  // A click's hit test reports the hit of a floor that HitOrdinal counts to (off: always the
  // first, the topmost).
  bool hitsCycle = true;
  // The rectangle of an object that a drag rectangle tests is made whole, each side rounded to
  // the nearest pixel.
  bool pickRectsWhole = false;
  // Selecting a point first erases the live wall-position dimension lines.
  bool selectionErasesWallDimensions = true;
  // What a selected point's handle looks like: the editor's inverted square of 7 pixels (a
  // reach of 0), or a square filled in this colour reaching this many pixels from the point,
  // drawn as a circle of that radius while the flag (when given) is set.
  int handleMarkerReach = 0;
  COLORREF handleMarkerColour = 0;
  const uint8_t* handleMarkerRound = nullptr;
  // What shows a changed selection and the edits in place of the properties pane (the pane when
  // null).
  void (*propertiesPaneStep)() = nullptr;
  // A program whose pane has page routines of its own (the editor's when null): its update is
  // never held back by a tool group, has no second pane to hide, gives modeller and detail objects
  // the page of their own kind, and ends every update, early returns included, with `endStep`.
  const struct PropertiesPaneRoutines* propertiesPaneRoutines = nullptr;
  // After an object was freed, with its kind (none when null).
  void (*objectFreedStep)(int16_t kind) = nullptr;

  // The program's records: every object and outline point the model creates (by a tool, a
  // reader, a builder or a copy) carries the extension these make (none when null; null from
  // them fails the creation).
  ObjectExtension* (*newObjectExtension)() = nullptr;
  PointExtension* (*newPointExtension)() = nullptr;

  // Edits of objects and points.
  // A new object stands at the design's working elevation (off: at 0), and its link id starts
  // at this value.
  bool newObjectsAtWorkingElevation = true;
  int32_t newObjectLinkId = -1;
  // A sweep of an outline makes this many copies for every started quarter turn.
  int32_t sweepCopiesPerQuarterTurn = 4;
  // The default line width and the fill style leave out details inside a group of the 2D-symbol
  // or the detail tool.
  bool detailStylesSkipToolGroups = true;
  // Members of a tool-made group are copied while group editing is on (off: never, unless the
  // next switch says so).
  bool toolGroupCopiesWhileEditing = true;
  // Members of a tool-made group are copied also while group editing is off.
  bool duplicatesInToolGroups = false;
  // A mirrored copy has its points mirrored about the mirror centre, in place of the whole copy
  // flipped about the view's axis.
  bool mirrorsCopiesByPoints = false;
  // Deleting part of a wall cuts the selected segment or nothing: a segment that carries
  // attachments is refused with a message (the editor frees them with the segment), and a
  // wall whose selection is not one segment stays whole (the editor frees it).
  bool wallCutKeepsAttachments = false;
  // The outline bounds take a span above 0 and at most 0.005 as flat.
  bool outlineBoundsFlattenSlivers = true;
  // The outline bounds have their own rules for the pieces of the editor's builders: slopes (32,
  // 41) mapped on the plan when the shape they stand for is thin, kind 43 turned to its first
  // edge, and the subtypes 32, 186 to 188, 190 and 191 (off: these take the general rule, and
  // slopes the front plane).
  bool outlineBoundsPartRules = true;
  // A copy of an imported mesh group carries its mesh.
  bool copiesMeshGroupData = true;
  // The openings of a removed segment are looked for on decks as well as on walls.
  bool segmentOpeningsOnDecks = true;
  // A curved edge made straight: a deck's new points take the start point's flags and height
  // value, and the deck's start point keeps its flags (off: every new point and the start point
  // are marked as sampled); and the object is marked interior while a 3D builder flattens it.
  bool flattenKeepsDeckPointFlags = false;
  bool flattenMarksInterior = true;
  // A wall-spacing dimension measures from its own wall's centre line to the facing surface of
  // the wall it meets (the met wall's half thickness taken off where the search stops, at least
  // 10 left), and adds its own wall's half thickness when its surfaces flag is off (off: the
  // search stops at the met wall's centre line, and with the surfaces flag both half
  // thicknesses come off).
  bool wallLinksToFacingSurface = false;
  // The point transforms (move, turn, flip) take a roof's skylights and dormers with the roof and
  // an object's mesh with its points (off: the object's own points alone, and a skylight's
  // parts with it, as a program whose operations reach every child has it, so that a child is
  // not moved a second time).
  bool transformsCarryRoofItems = true;
  // Of two walls joined end to end, the absorbed one is freed as it is, the selection left alone
  // (off: it is selected and deleted as a selection would be).
  bool wallJoinFreesAbsorbed = false;
  // Called just before a wall or deck refit tells the user that attachments or steps had to be
  // removed, so that a program whose plan hid the cursor for a drag can show it for the message.
  void (*beforeRefitMessage)() = nullptr;
  // The per-object operations. The editor's exceptions: the flips do not reach the members of a
  // group of subtype 170, the moves, turns, flips and nudges of a roof not its children, and a roof
  // has its attachments fitted after any other operation reached its children (off: every
  // operation reaches every child, and nothing follows).
  bool operationChildExceptions = true;
  // The editor's kinds of its own in the operations: the deletes take skylights and dormers
  // besides the openings of walls and decks, a delete rebuilds a parent wall besides a parent deck,
  // a flip moves a kind-170 object whole, and custom ceilings (185) are rebuilt (off: these kinds
  // are treated as any other).
  bool operationKindRules = true;
  // After a delete or cut edit (5199, 21) took an object of the kind away (none when null); a
  // marked object, which the edit leaves, is not told of (a wall may have lost only a segment).
  void (*objectRemovedStep)(int16_t kind) = nullptr;
  // Smooth (5391) and Unsmooth (5392) rebuild the kinds built from their curves.
  bool smoothRebuilds = true;
  // Bring to Front and Send to Back (5105, 5106) keep the object's selection (off: deselect it).
  bool reorderKeepsSelection = false;
  // A move may hold back the 3D refresh of the objects it moved (while a drag lasts).
  bool movesHoldBack3D = true;
  // Operation 5134 gives the selected objects, their wall sides and opening parts the settings'
  // fill colour.
  bool fillColourOperation = false;
  // Edit 5431: the relative change of wall heights and elevations.
  bool relativeElevationEdit = true;
  // A transform of terrain, a sloped lot or a lot section (30, 62, 133) rebuilds the whole 3D
  // model (at once when the 3D view is shown).
  bool terrainTransformRebuilds3D = false;
  // The rebuild by kind after an operation (null: the editor's builders, a wall by its wall
  // builder, custom ceilings by the kind rules).
  const KindRebuildRow* rebuildRows = nullptr;
  int rebuildRowCount = 0;
  // The operation and edit codes the program has (null: every code of the editor); any other
  // code does nothing.
  const int32_t* operationCodes = nullptr;
  int operationCodeCount = 0;
  const int32_t* editCodes = nullptr;
  int editCodeCount = 0;
  // Mirror (5034, 5035) moves only the selected points, in the plane of the view, about the flip
  // centre (off: the whole object tree flips with its openings and is refitted).
  bool flipsSelectedPointsOnly = false;
  // The group that edit 5025 makes belongs to the design's visible plans (off: the current plan).
  bool groupTakesVisiblePlans = false;
  // The objects that refuse to follow the terrain (5326) (null: the editor's ObjectCannotFloat),
  // and whether one that follows it only has its 3D model updated (off: its tree is rebuilt).
  bool (*cannotFloat)(const ObjectRecord* object) = nullptr;
  bool floatUpdatesOnly = false;
  // Setting the elevation of a wall's segments (5324) also gives it to each wholly selected door,
  // window and wall fixture on a segment not wholly selected, and fits them again.
  bool elevationReachesWallOpenings = false;
  // A plant grown by operation 5261 repaints the plan, which shows its new size at once.
  bool plantGrowthRepaintsPlan = false;
  // The objects a resize (6001) leaves alone (null: the editor's: the attached and point-like
  // kinds, wall accessories and the members of symbol and mesh groups).
  bool (*resizeExempt)(const ObjectRecord* object) = nullptr;
  // Wall accessories (157) belong to their wall: the moves, turns and plan flips pass them by
  // and a mirror turns them (off: they move, turn and flip as any other object does).
  bool accessoriesFollowHost = true;
  // A door or wall fixture turned by a flip of the entire plan rebuilds a deck it stands on
  // besides refitting a wall (off: only a wall host is refitted).
  bool planFlipRebuildsDeckHost = true;
  // After a turn, a symbol group's own angle follows it and a skylight's roof has its
  // attachments fitted again (off: only fixtures and cabinet groups keep their angle).
  bool turnKeepsSymbolAngles = true;
  // The view extents of an object take in the children of roofs too.
  bool extentsTakeRoofChildren = false;
  // Each render item added advances the busy indicator.
  bool renderItemsTickBusy = true;
  // Curved edging edges are sampled at this many steps per curve step of the design.
  int curvedEdgingStepFactor = 7;
  // The samplers of a curved staircase's and a curved railing's edges p -> q (null: the
  // editor's); the railing's is also the step of its rebuild's curved runs.
  void (*stairEdgeSampler)(ObjectRecord* staircase, const OutlinePoint* p, const OutlinePoint* q, StepWalk* walk,
                           float total) = nullptr;
  void (*railingEdgeSampler)(ObjectRecord* railing, const OutlinePoint* p, const OutlinePoint* q) = nullptr;
  // The 3D model's rebuild: whether it shows its progress (the busy cursor, the frame repainted
  // without its picture, the busy animation, Escape to cancel); whether a deck is built a second
  // time lowered; whether a wall builds every part of its kind data (off: the first alone);
  // whether a light fixture marks its parent for rebuilding; whether wall overlays (190) get
  // faces; and the subdivisions of a curved side face of a host other than a floor (0: the
  // design's custom-model quality).
  bool rebuildShowsProgress = true;
  bool deckLoweredCopy = true;
  bool wallBuildsEveryPart = true;
  bool fixtureMarksParent = true;
  bool wallOverlayFaces = true;
  int curvedSideSubdivisions = 0;
  // The generated parts of staircases, railings and decks: the subtypes their newel posts,
  // balusters and rail pieces get (below 0: none, the factory's stays); balusters and rails in the
  // owner's material 2 with its colour 2 and pair 2 (off: the stair balusters' material 4 and the
  // rails' material 5); the bounds of a tread or landing slab computed again once it is a tread
  // (off: as the polygon factory left them); railings standing on their points' elevations (off:
  // on the points' stored y); the balusters of a straight railing following the run from one
  // end's height to the other's (off: all at the start's); a curved segment ending in a part on its
  // end point; and the baluster spacing walked afresh on every segment (off: once per railing).
  // The kind of a curved railing's rails (44, the deck rails' kind; 39, the balusters' and posts').
  int32_t newelPostSubtype = 192;
  int32_t balusterSubtype = 193;
  int32_t railPieceSubtype = 156;
  bool stairPartsInMaterial2 = false;
  bool treadBoundsRecomputed = true;
  bool railingsOnElevations = true;
  bool straightBalustersFollowRun = true;
  bool curvedSegmentEndPart = true;
  bool railingSpacingPerSegment = true;
  int16_t curvedRailingRailKind = 44;
  // The step a railing's rebuild runs for all its straight runs (null: the builders' own; its
  // curved runs go through railingEdgeSampler above).
  void (*straightRailingStep)(ObjectRecord* railing) = nullptr;
  // A select-all's selection of one floor (null: the current plan's objects), and the hit test of
  // one floor under a click or an object snap (null: the engine's).
  void (*selectAllFloorStep)(LayerRecord* floor, uint8_t mode, bool redraw) = nullptr;
  bool (*hitTestFloorStep)(LayerRecord* floor, ToolDragState* hit, bool selectedOnly, const int16_t* kinds,
                           int32_t kindCount) = nullptr;
  // The steps of a straight staircase's flight: one tread, and one side's handrail (null: the
  // builders' own).
  void (*flightTreadStep)(const FlightParts& flight, const float* p, const float* q, const float* l,
                          const float* r) = nullptr;
  void (*flightHandrailStep)(const FlightParts& flight, const float* a, const float* b, const float* c,
                             const float* d, float h1, float h2) = nullptr;
  // The photo render's steps: one light's view of the scene for the light and shadow passes, and
  // a lit fixture's flare picture (null: the 3D view's own).
  void (*lightShadowPassStep)(DesignSettings* s, float elevation, float x, float z, float pitch, float heading,
                              bool orthographic, float fieldOfView, int32_t falloffCount, float intensity,
                              int16_t lightKind) = nullptr;
  void (*lightFlareStep)(const RenderItem* item, ObjectRecord* light, const double* modelview,
                         const double* projection, const int* viewport) = nullptr;
  // A roof whose skylights or dormers had to be moved or removed by its fitting tells the user so
  // (off: they are refitted silently and the roof's extents measured again).
  bool roofFittingTells = true;

  // Textures: the catalogue's plant-symbol textures (wire and top-down, 14060 and 14100 on), the
  // size a custom texture has without an info file that says otherwise, and whether its info file
  // is also looked for in "\Content\".
  bool plantSymbolTextures = true;
  // With the plant-symbol textures, whether the top-down family (14100 on) is among them, and
  // whether a plant texture id above the built-in ones (a custom plant) has a wire texture.
  bool topDownPlantTextures = true;
  bool wirePlantTexturesAboveBuiltIn = true;
  int customTextureSizeDefault = 12;
  bool customTextureInfoFromContent = true;
  // The texture id ranges: built-in textures of the catalogue from 1 to the last built-in id,
  // custom textures from the first custom id up (the ids between are no texture).
  int32_t lastBuiltInTextureId = 14999;
  int32_t firstCustomTextureId = 20000;
  // Whether the catalogue's rows of image-and-info-only textures have preview pictures too.
  bool imageOnlyTexturePreviews = true;
  // A program that keeps its custom texture names itself (not in a design's texture table): the
  // name of a custom id, or null; the design's table when null.
  const char* (*customTextureNameStep)(int32_t id) = nullptr;
  // A program whose designs have settings of their own: a texture size in the design's unit to
  // plan points, false when no design is open; the active design's settings when null.
  bool (*textureLengthToPlanStep)(float length, float* points) = nullptr;
  // Plant descriptions: the least growth height a description beside a plant's image keeps (a
  // smaller one becomes it) and its default growth rate; the same read by a library id (a
  // least height of 0 keeps what was read).
  int16_t plantHeightBesideImage = 72;
  int32_t plantRateBesideImage = 20;
  int16_t plantHeightById = 24;
  int32_t plantRateById = 0;
  // The elevation pane's merge: the kind whose selected points each merge their own elevation
  // (railings in the editor), whether accessories of walls take part, and whether a wholly
  // selected wall merges its own elevation besides its points'. A set elevation (5324, 5431)
  // follows the same kind and the same wall rule.
  int16_t elevationByPointsKind = 45;
  // An object waiting for its 3D rebuild shows no elevation in the elevation pane (off: a
  // program whose picked objects are never built in 3D, whose flag never clears).
  bool elevationWaitsForRebuild = true;
  bool elevationMergesAccessories = true;
  bool elevationMergesWallItself = true;

  // The builders' steps of a scale-model program: the template id of a wall segment or roof
  // carried into its generated parts and, in place of a material, into its wall-face and
  // roof-face render items; and roof cut-outs made of their cut-out shapes alone.
  bool tagsTemplates = false;
  bool roofCutoutsOnly = false;

  // A scale-model program's plainer 3D look: one background whatever the style, cut-away, speed
  // or sky (the light render's white pass keeps its white), no terrain or ground skirt in the
  // frames, textures only up to an id (0: every id), and, outside the light render's white pass,
  // the base colours of the faces (red, green, blue, 0 to 65535): untextured faces take the first,
  // textured faces of the general item drawing the second.
  bool fixedViewBackground = false;
  float viewBackground[3] = {0, 0, 0};
  bool framesDrawTerrain = true;
  // The interactive ground at the top navigation speed: the flat ground in place of the relief
  // (else the relief, untextured and in plain colours). The soil's walls under a grid that lies
  // all at height 0: the flat walls along the design extents (else along the grid's border, as
  // under a grid that rises, so the block keeps the grid's own size).
  bool terrainListFlatAtTopSpeed = true;
  // The ground beyond a height grid that does not reach the site's right or bottom edge (a
  // topography file's counts may cover less than its lot): drawn flat at height 0, where the height
  // lookup puts what stands there (else only the grid's cells are drawn, and the site beyond them
  // has no ground). The soil's walls stay on the grid's border.
  bool groundBeyondGrid = false;
  bool soilWallsFlatOverFlatGrid = true;
  // The flat ground's colour lit as the design's light and daylight say (darker towards the
  // back with more ambient light, brighter or darker with the day; off: the ground colour as it
  // is, in the final frame and in the interactive list).
  bool flatGroundColourLit = true;
  // The final frame's terrain patches filled in every style (else outlined in the two line
  // styles, where the line polygon mode of the wireframe then draws the filled patches' edges),
  // and the terrain-cut marks cleared on the floors' top-level objects alone (else inside groups
  // too, as they were marked).
  bool terrainPatchesAlwaysFilled = false;
  // The terrain cutters' tests: one whose outline crosses itself takes no part (else it is tested
  // like any other), and a crossing of an outline's closing edge is passed over when it lies
  // within 0.01 of an end of the two edges (else when, in whole units, its x or z is that of the
  // closing edge's end and the other edge's end on the same side).
  bool selfCrossingCuttersExcluded = true;
  bool closingEdgeEndsTruncated = false;
  bool terrainCutMarksTopLevelOnly = false;
  // A custom sky picture in the render passes cut by its alpha with nearest filtering (else drawn
  // as a material texture: linear filtering, every texel shown in its own colour).
  bool customSkyCutByAlpha = true;
  // The interactive sky's list: a palette reference in the sky texture gives its palette entry's
  // texture (else the list's sky is untextured, coloured by the entry), and after the quad the
  // depth test follows the style (else it is on again in every style, wireframe too).
  bool skyListTakesPaletteTexture = true;
  bool skyListDepthByStyle = true;
  // A topography object's mesh mirrored about the reflection's height in a mirror pass (else drawn
  // at its own heights in every pass).
  bool terrainMeshMirrored = true;
  int32_t textureIdLimit = 0;
  bool faceBaseColours = false;
  uint16_t untexturedBaseColour[3] = {0, 0, 0};
  uint16_t texturedItemBaseColour[3] = {0, 0, 0};
  // The zoom every view projection scales by, for a program that keeps designs of its own (the
  // active design's plan zoom when null).
  float (*viewZoomStep)() = nullptr;
  // A segment turned into the view, before the perspective divides it: the program may move its
  // ends in front of the eye (none when null).
  void (*viewSegmentClipStep)(float* x1, float* y1, float* z1, float* x2, float* y2, float* z2) = nullptr;
  // The fly-around pitch limits of the mouse-held navigation, degrees.
  float flyPitchMin = 5.0f;
  float flyPitchMax = 25.0f;
  // A program's own family of built-in texture ids in the texture catalogue: the image path
  // relative to "\TEXTURES\" and the info file's path relative to it. False leaves the id to the
  // catalogue.
  bool (*textureImagePathStep)(int32_t id, char* buffer, size_t size) = nullptr;
  bool (*textureInfoPathStep)(int32_t id, char* buffer, size_t size) = nullptr;
  // The plan's double click on a cabinet (starts the cabinet program), the curved-wall help item
  // of a wall's menu, and kind 133 sharing the menu of kind 62 (else it gets the menu of the
  // kinds without one of their own).
  bool cabinetDoubleClick = true;
  bool curvedWallHelp = true;
  bool kind133SharesKind62Menu = true;

  // The terrain grid's cell size when the design's is 0 or less (an exchange file can carry any
  // value); 0 refuses the grid.
  float terrainCellWhenUnset = 0.0f;
  // The flare panels of the light glows: a lamp's and a wall light's upright and crosswise sizes
  // in plan points and its alpha (the editor's, from the glow size and glow dimmer, when null),
  // and whether the lamps of kinds 147 and 148 get a flare too.
  struct FlareLook {
    float upright, across;
    uint8_t alpha;
  };
  FlareLook (*lampFlareLook)(ObjectRecord* light) = nullptr;
  FlareLook (*wallLightFlareLook)(ObjectRecord* light) = nullptr;
  // The flare picture read from its catalogue path alone (no content-folder copy, no placeholder
  // picture in its place), and while it cannot be read the panels drawn untextured, white at
  // their alpha (else none are drawn).
  bool flarePictureAlone = false;
  // An image panel's picture loaded for any positive texture id not yet a texture (else only for
  // the custom ids from 20000), and read as a BMP alone: a picture of another kind converted into
  // a BMP first, no placeholder picture when it cannot be read (the panel is then untextured).
  bool panelPicturesOfAnyId = false;
  // Plant pictures read from their own path alone (no copy from the content folder, no placeholder
  // picture: a plant whose picture is missing is drawn untextured): a built-in plant's in the
  // final render, taken as 256 x 256, and every plant's in the interactive lists.
  bool plantPicturesAlone = false;
  // In the wireframe style the final render leaves out a plant without a wire picture (else it is
  // drawn untextured), as the interactive lists do.
  bool wirePlantsWithoutPictureLeftOut = false;
  // The final render's plant billboards: seen from the air a plant is drawn as its top view; the
  // wireframe style draws a plant's wire picture in line mode (and still draws it in the
  // see-through mode, which hides plants in every other style); the reflection filter leaves a
  // plant out of a mirror pass. Off, a billboard stands upright in every camera mode, shows its
  // own picture in every style and is hidden in the see-through mode whatever the style.
  bool plantTopViewFromAir = true;
  bool wirePlantPictures = true;
  bool plantReflectionFilter = true;
  // The plant pass's steps around each item, in place of the editor's (its Escape poll before
  // an item, the animated "Rendering" text after it): true from `plantPassStops` ends the pass.
  bool (*plantPassStops)() = nullptr;
  void (*plantPassItemDone)() = nullptr;
  bool panelPicturesAsBmpAlone = false;
  bool flareUntexturedWhenMissing = false;
  bool flaresOfKinds147And148 = false;
  // The interactive plant panels: the top-down picture in the aerial mode and the wireframe's
  // line panels of wire pictures (else a textured panel in every mode and style, which the
  // see-through mode hides in the wireframe as well).
  bool plantTopViewsInAerial = true;
  bool plantWirePanels = true;
  // The interactive image panels also in the coloured wireframe (else none there).
  bool imagePanelsInWireframe = false;
  // The interactive general item drawing in edge mode (hidden-edge flags, one colour, no shading or
  // texture) in the coloured wireframe as in the hidden-line style (else the wireframe is drawn as
  // the filled styles are).
  bool faceEdgeModeInWireframe = true;
  // The interactive general items and model objects in edge mode leave out floors and items of
  // kind 50 (else they draw their edges); and the general items in the depth-image style (11)
  // leave out the built-in textures, custom ones still drawn (else every texture is drawn).
  bool edgeModeLeavesOutFloors = false;
  bool depthStyleCustomTexturesOnly = false;
  // The interactive emitters' factor of a generated texture plane from a texture's size, `trim`
  // for the faces whose sizes come from a door's, window's or skylight's data (the editor's
  // 18 / size, a size of 0 taken as 1 and one below 0 as 100, when null); and an imported mesh's
  // triangles projected onto the plane across their thinnest extent (else across their normal's
  // largest component).
  float (*texturePlaneFactor)(int32_t size, bool trim) = nullptr;
  bool meshAxisByThinnestExtent = false;
  // The glows: drawn in the coloured wireframe too (else none there); a fixture whose switch word
  // is not 0 is switched off and has no glow (else every fixture glows); and the poll asked
  // before every glow item, which marks a cancel itself (else the editor's Escape check, asked
  // only while a final render or a photo render runs).
  bool glowsInWireframe = false;
  bool glowsObeyLightSwitch = false;
  bool (*glowEscapePoll)() = nullptr;

  // The animator's 3D frames: the field of view from a program's own two values (fly-around in
  // fly-around mode, walk-through in every other), the walk-through tilt from its own value, no
  // aerial camera (its mode flies around) and no wireframe clear colour or wireframe item pass, a
  // custom sky that does not clear the colour, an elevation view of nothing over the design's
  // plan extents, and a step after the navigation frame's set-up. Null pointers: the design's.
  float* flyAroundFieldOfView = nullptr;
  float* walkFieldOfView = nullptr;
  const float* walkViewTilt = nullptr;
  bool aerialCamera = true;
  bool wireframeFrames = true;
  // The final frames. trimFilter: the hide-trims option hides trims not on roofs; the floors and
  // their cut-out shapes are drawn in the line and single-colour styles; a cut-out is tested
  // against the eye height only while walking (else only while not flying around); material
  // sources 0, 33, wall fixtures and accessories are graded by their owner's subtype (else 0, 33
  // and fixtures always from the foot, accessories as any other, 158 ungraded); a pass count is
  // brought to 4, 8, 15 or 24 (else 1, 2, 4, 8, 15 and 24 are kept and any other is 8); the
  // passes poll Escape and stop; the final frame presents itself; an interrupted frame is not
  // presented; reflections are drawn only on request; a stopped photo-realistic render is drawn
  // again plainly.
  bool trimFilter = true;
  bool floorsInLineStyles = true;
  bool cutoutEyeTestWhileWalking = true;
  bool gradientByFixtureSubtype = true;
  bool passCountsToTables = true;
  bool finalPassesPollEscape = true;
  // The final and plant passes poll before each item they draw, not only as a pass starts, and
  // never while the items added since the last finished pass are drawn the first time (a press
  // that started the render does not stop it): the cabinet designer's mouse press.
  bool finalPassesPollEachItem = false;
  bool finalFramePresents = true;
  bool interruptedFramesPresented = false;
  bool reflectionsEveryFrame = false;
  bool stoppedPhotoRenderDrawnPlainly = true;
  // The light passes and the sun test ask for a cancel before every pixel row and every pixel
  // (else before each light view), through a poll cheap enough for that: the cabinet designer's.
  bool photoRenderPollsEachPixel = false;
  // The light and shadow render of a program that presents its frames itself: the final passes
  // summed off screen and returned once for the caller to present, a stopped render at the
  // brightness of a finished one (else each pass is returned and presented as the sum so far);
  // no mask picture (no pixel is lit whatever stands before it); the keys waiting when it starts
  // left to the program's own poll; the ground drawn before the items in the base and lit
  // pictures; a fixture's soft shadows sampled 2, 3, 4 or 8 times for 4, 8, 15 or 24 passes,
  // each sample moved on from the last (else once per pass, each from the fixture's place).
  bool photoRenderShowsPasses = true;
  bool photoRenderMaskPicture = true;
  bool photoRenderDiscardsKeys = true;
  bool photoBaseGroundFirst = false;
  bool softShadowSamplesFromTable = false;
  // A light's depth image is drawn from further off as the viewer stands further from it: the
  // viewer is the orbit point only while flying around (else the walk camera only while walking).
  bool lightViewerOrbitOnlyFlying = false;
  // The message of a lit picture that could not be captured (null: the engine's).
  const char* litPictureMemoryText = nullptr;
  // Mirrors: the viewer stands above a mirror by the walk camera while walking and by the orbit's
  // viewer height in every other mode (else aerial views by their altitude); the mirrored frames
  // drawn in one pass without final quality (else in 4, or 8 where the design asks for 24); no
  // status text while they draw; the mirror-only depth pass keeps a modelled part's faces only
  // at exactly the mirror's height (else rounded to whole units); the cut from above stays at
  // the slider's height in the mirrored frames (else it moves to the mirror's).
  bool mirrorViewerAerialAsOrbit = false;
  bool mirrorFramesOnePass = false;
  bool reflectionStatusText = true;
  bool mirrorDepthExactHeight = false;
  bool cutawayAtMirrorHeight = true;
  // Kinds the sun's box of the built scene leaves out beyond the engine's plan-only kinds.
  bool (*sceneExtentsLeaveOut)(int16_t kind) = nullptr;
  // The cancel check does not poll, and a cancel already seen waits, while the render items are
  // made again or the 3D view's render window is made (AddingRenderItems, SettingUpView3DWindow).
  bool renderCancelWaitsWhileBusy = false;
  // Each item drawn in a final frame ticks the render progress; a freed item marks the scene
  // changed (else the callers that free whole lists do).
  bool faceProgressTicks = true;
  // A triangle of an imported mesh without coordinates of its own takes its texture plane from
  // its largest normal component (else from its smallest bounding-box extent, ties going to y,
  // then z, then x, as the outline faces do).
  bool meshAxisByNormal = true;
  bool freedItemsMarkScene = true;
  // The 3D image a print or a save renders again: with the light and shadow render forced on,
  // a program's own mark set while it renders (its Escape poll reads it), and a cancelled render
  // writing nothing.
  bool imageRenderForcesShadows = true;
  // The light and shadow render's progress: nullptr ticks the engine's bar under "Rendering
  // Final (Press ESC Key To Cancel)"; a program with a bare bar of its own installs its tick. Its
  // time goes to the status bar, and into the preferences' [RenderDebug] unless this is off.
  void (*photoRenderProgressTick)() = nullptr;
  bool photoRenderTimingToPreferences = true;
  // The final render's progress is a bare bar in the frame's status bar, drawn again from its
  // left end (else the 3D view's status bar under the Escape text).
  bool finalProgressBareBar = false;
  uint8_t* imageCaptureMark = nullptr;
  bool imageSaveTestsInterruption = true;
  bool customSkyClearsColour = true;
  bool elevationOfNothingOverPlan = false;
  void (*afterNavigationSetup)() = nullptr;
  // The render window of a program that renders every paint (no scene-changed test), with a
  // step when the window is made, one before each press takes its turn, and its own navigation
  // loop in place of the mouse-held one.
  bool renderWindowPaintsAlways = false;
  void (*renderWindowCreated)() = nullptr;
  // The render window's context draws into an off-screen picture of its own rather than the
  // window's: a program whose render window stays hidden (its frames are read back into another
  // view) reads a hidden window's picture at no size at all.
  bool renderContextOffscreen = false;
  void (*beforeRenderWindowPress)() = nullptr;
  void (*navigationLoop)() = nullptr;
  // The mouse-held navigation of a program with its own speeds (null: the editor's table) and
  // whole walking steps, and a step that may take a walking pass's heading and eye height for
  // something of its own (true: the camera's position is not stored).
  bool (*mouseDragSpeeds)(int16_t level, bool flyAround, void* speeds) = nullptr;
  // A program's own rows of the mouse drag's speeds and of the arrow-key walk's steps: the speed
  // levels 6 to 10, then the row of every other level (the editor's tables when null). A drag row
  // holds the forward and turn divisors, both replaced by the third value in fly-around with the
  // arrow keys, the eye height and fly distance steps and the cursor smoothing divisor.
  struct MouseDragSpeedRow {
    int16_t forward, turn, flyArrowDivisor;
    float eyeStep, distanceStep;
    int16_t smoothing;
  };
  const MouseDragSpeedRow* mouseDragRows = nullptr;
  struct ArrowWalkRow {
    float step, acceleration, edgeTurn;
  };
  const ArrowWalkRow* arrowWalkRows = nullptr;
  // A design in the aerial mode (3) of a program without the aerial camera walks (else it flies
  // around).
  bool aerialModeWalks = false;
  // The arrow-key navigation switch of a program that keeps it for the whole process (the
  // design's own setting when null).
  uint8_t* arrowKeySwitch = nullptr;
  // The height above the orbit centre the fly-around camera circles (the ground when null).
  float (*orbitHeightStep)() = nullptr;
  bool wholeWalkSteps = false;
  bool (*walkPassTaken)(float heading, bool eyeChanged, float eye) = nullptr;
  // The select tool's join of a wall end dropped on another wall's end: the program's own entry
  // over the editor's join (the editor's join when null).
  ObjectRecord* (*joinWallEnds)(ObjectRecord* wall, OutlinePoint* end, ObjectRecord* other,
                                OutlinePoint* otherEnd) = nullptr;
  // Deck railings stop at the deck's steps by the outline: its straight edges are cut at both
  // sides of each step, by the program's own edge step (the editor's when null).
  bool deckEdgesCutAtSteps = false;
  void (*flattenDeckEdge)(ObjectRecord* deck, OutlinePoint* start, OutlinePoint* end) = nullptr;

  // A point the select tool's press selects (the first point of a segment it hits): a program
  // whose points are camera stations shows the point's view (none when null).
  void (*selectPressPointStep)(ObjectRecord* object, OutlinePoint* point) = nullptr;
};

// Puts a profile in force for a scope: the companions' thin entries run an editor routine under
// their own profile with it.
// The plant descriptions of the add-on tools: beside a plant's image at least 24 inches high and
// 0 % a year unless they say otherwise; by a library id the height as read and 0 % a year.
inline void UseAddOnPlantDescriptions(ProgramProfile& p) {
  p.plantHeightBesideImage = 24;
  p.plantRateBesideImage = 0;
  p.plantHeightById = 0;
  p.plantRateById = 0;
}

// Puts the profile in effect for the scope and the one before it back at its end. A profile
// already in effect as it is (the same values, the same title) is left alone, without a copy: a
// program's thin entries each take its profile, and a layout of its pieces nests such a scope
// for every piece it builds (each a copy of the profile in and another back), which cost more
// than the entries' work. Should the profile be set outside any scope while such a scope lasts,
// the scope keeps a copy of what it found then, and puts it back at its end as any other does.
class ScopedProgramProfile {
 public:
  explicit ScopedProgramProfile(const ProgramProfile& profile);
  ~ScopedProgramProfile();
  ScopedProgramProfile(const ScopedProgramProfile&) = delete;
  ScopedProgramProfile& operator=(const ScopedProgramProfile&) = delete;

 private:
  friend void SetProgramProfile(const ProgramProfile& profile);
  std::optional<ProgramProfile> saved_;      // empty: nothing to put back
  ScopedProgramProfile* outer_ = nullptr;  // the scope this one is nested in
  bool kept_ = false;                       // this scope found its profile in effect
};

// The profile of the running program (the empty profile until one is installed).
const ProgramProfile& CurrentProgramProfile();
// The running program's own row of a ToolId (its profile's table), or null when the ToolId keeps
// the editor's meaning.
const ProgramProfile::ToolButtonRow* ProgramToolButtonRow(int toolId);
// Whether the ToolId is a plan tool of the running program's own that none of the editor's rules
// for that number reach (its press's take-overs, its crosshair rule).
bool IsProgramOwnTool(int toolId);
// The editor's tool whose handler serves the ToolId in the running program: the ToolId itself
// unless the program's table names another, 0 for a tool of its own without a handler.
int EditorToolOf(int toolId);
void SetProgramProfile(const ProgramProfile& profile);
