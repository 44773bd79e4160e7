// The frame's command dispatcher: every menu, accelerator, pane and program command arrives as a
// WM_COMMAND at the frame and passes the same gates before its handler runs.
#pragma once

#include <functional>
#include <string>

struct CabinetRecord;
struct ObjectRecord;

#include <cstdint>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/appearance/render_style.h"
#include "platform/wintypes.h"
#include "services/frame_command_table.h"
#include "services/shell_requests.h"


// Whether the frame has a handler for the id (the built-in commands are registered first).
bool FrameCommandHasHandler(int id);

// The ids that run without an open design.
bool CommandRunsWithoutDesign(int id);

// The question shown when a command needs a design and none is open.
inline constexpr const char* kNoDesignQuestion =
    "No design windows are open.  To use this option, you must either open an existing design, or create a new "
    "design.  Would you like to create a new design?";


// The shared steps of the command handlers.
// The 3D view is to be rebuilt and redrawn: both scene flags, then the render window invalidated.
void Request3DRedraw();
// Shows the 3D view frame on top of the design window (the palette edit mode off first) and,
// unless told otherwise, sets the 3D window's cursor.
void ShowView3D(bool updateCursor = true);
// The plan drawn at a zoom a dialog set (`before` the zoom it had): the window origin, held
// zoomed, follows the zoom so that the plan stays where it was, and the scroll bars take the
// new extent.
void FollowPlanZoomChange(DesignSettings* settings, float before);
// The file's title: the path's last component.
const char* FileTitleOf(const char* path);
// Replaces the design's file path by a copy of `path` (null or empty clears it); false and a
// beep when memory runs out (the path stays empty).
bool SetDesignFilePath(DesignRecord* design, const char* path);

// The design file that the Scalekit command writes into the program folder and names on
// Scalekit's command line; Scalekit removes it when it closes.
inline constexpr const char* kScalekitHandOverFile = "\\Casarix.TMP";
// The file commands and the open sequence shared by every command that opens a design by path.
void RegisterFileCommands();
// The 3D model as a VRML 2.0 file (command 5370 after its Save dialog): the header and every
// render item's faces, the 3D view shown first when it is hidden (it builds the items). The file
// is put down whole; when it cannot be, "File Save Error" and an old file stays as it was. False
// without an active design, its settings or a path, or when the file was not written.
bool ExportVrmlFile(const char* path);
// The imported cabinet's selected parts gathered by the grouping command (5382 from the import,
// 5381 from the cabinet designer's answer) into a cabinet group that takes the record (owned from
// then on), subtype 136 and the record's elevation. Null (the record freed) when no group came.
ObjectRecord* GatherImportedCabinet(HWND frame, CabinetRecord* record, int command);
// Which command opens the design: the window choice and the steps afterwards depend on it.
enum class OpenSource { OpenDialog, Path, SecondInstance, RecentList, Tutorial, ExchangeFile };
// True when the file can be opened for reading; otherwise says "Unable to open file" with the
// path (or with `shownAs`, the path as the user's system writes it), or that a folder is no
// design, and gives false.
bool CheckFileOpens(const char* path, const char* shownAs = nullptr);
// Opens a design by path: reuses the start-up's empty untitled window (not for the recent list
// or a tutorial, which always get a new one), otherwise makes a new design window; reads the design and brings the panes, the 3D view, the undo ring and the
// recent list up to date. False when the file could not be read: the window then stays
// untitled, not tied to the file, so that no later Save can write over it.
bool OpenDesignByPath(HWND frame, const char* path, OpenSource source);
// The steps after a design was read into the active design window.
// `path`: the file the design was read from, when it was.
void RefreshAfterDesignOpened(bool redrawPanes, const char* path = nullptr);

// The simple commands of the Edit, Design and View menus.
void RegisterEditCommands();
void RegisterDesignCommands();
void RegisterViewCommands();
// F1 in a dialog opens the dialog's page of the help file that `helpFile` names at that moment
// (RegisterViewCommands installs it with the program's help file; a program of its own frame
// commands installs it with its own).
// F1 in a dialog built in memory (a colour, font, print or folder dialog, a message box) opened
// straight from a command, not from a dialog of the bundle's, opens that command's place in the
// help (its menu's page); opened by no command, the contents.
void InstallDialogHelp(std::function<std::string()> helpFile);
// The frame command being carried out (the innermost, when one sends another), 0 when none.
int FrameCommandBeingCarriedOut();
// Marks a command as being carried out for the scope: the frame's dispatcher does, and so does a
// program's dispatcher of its own.
class CarryingOutFrameCommand {
 public:
  explicit CarryingOutFrameCommand(int command);
  ~CarryingOutFrameCommand();
  CarryingOutFrameCommand(const CarryingOutFrameCommand&) = delete;
  CarryingOutFrameCommand& operator=(const CarryingOutFrameCommand&) = delete;
};
// The working-elevation refresh of the elevation pane (the shell's answer to RefreshElevationPane):
// the state starts from the working elevation; with `merge` the selected objects of every floor
// fold their elevations into it.
void RefreshFrameElevationPane(DesignSettings* settings, LayerRecord* firstFloor, bool merge);
// The library bar's kinds of content and the other library commands.
void RegisterLibraryCommands();

// The 3D view commands: quality, render styles, camera methods and views, shadows, reflections,
// field of view and click mode of the active design's 3D settings.
void RegisterView3DCommands();
