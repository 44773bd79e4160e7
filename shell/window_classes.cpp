// The window classes of the frame, the design windows and every pane.
#include <cstring>
#include "core/program/profile/frame.h"

#include "library/library_bar.h"
#include "library/library_entry_window.h"
#include "library/library_nav_strip.h"
#include "library/library_toolbar.h"
#include "library/plant_bar.h"
#include "materials/palette_bar.h"
#include "materials/palette_swatches.h"
#include "materials/pattern_pane.h"
#include "plan/plan_canvas.h"
#include "platform/ui/ui.h"
#include "shell/elevation_pane.h"
#include "shell/frame.h"
#include "shell/plan_tabs.h"
#include "shell/readout_pane.h"
#include "shell/readout_strip.h"
#include "shell/startup.h"
#include "shell/tool_groups.h"
#include "library/toolpod_list_pane.h"
#include "services/status_bar.h"
#include "services/vivascope_status_bar.h"
#include "files/text_font.h"
#include "tools/snap_pane.h"
#include "window3d/cutaway_slider.h"
#include "window3d/render_window.h"
#include "window3d/vivascope_frame.h"

namespace {

// With both flags a change of width or height invalidates the whole client area, not just the
// newly exposed strip.
constexpr UINT kRedraw = CS_VREDRAW | CS_HREDRAW;
// Win32 takes a system colour in place of a brush handle if one is added to its index:
// COLOR_BTNFACE is 15, so the class gets 16 and there is no brush to free.
constexpr int kButtonFace = COLOR_BTNFACE + 1;
constexpr int kPlanBackground = -1;  // the plan canvas registers its own class
// Registered with a null brush, so the default erase paints nothing. Like kPlanBackground it is
// negative and can't be mistaken for a colour index plus one.
constexpr int kNoBackground = -2;

// One row per window class, holding what differs between them; RegisterWindowClasses supplies the
// instance, the icon and the extra bytes.
struct ClassSpec {
  const char* name;
  WNDPROC proc;
  UINT style;
  const char* cursor;  // a program cursor, or null for the system one below
  // Also used when the named program cursor can't be found, so a row needs a valid one even if it
  // names its own.
  LPCSTR systemCursor;
  int background;
};

// The rows stand in the same order as kWindowClassNames, and the frame must stay first because
// registration treats index 0 differently. If kWindowClassCount grows without a new row here, the
// array still compiles but ends in a zeroed row with a null name.
const ClassSpec kClasses[kWindowClassCount] = {
    {"FrameClass", FrameWindowProc, kRedraw, nullptr, IDC_ARROW, kButtonFace},
    {"DocumentClass", DocumentWindowProc, kRedraw, nullptr, IDC_ARROW, kButtonFace},
    {"MainClass", MainWindowProc, kRedraw | CS_DBLCLKS | CS_OWNDC | CS_BYTEALIGNWINDOW, nullptr, IDC_ARROW,
     kPlanBackground},
    {"ToolbarClass", LibraryToolbarWindowProc, kRedraw | CS_OWNDC, nullptr, IDC_ARROW, kButtonFace},
    {"SymbarClass", LibraryBarWindowProc, kRedraw | CS_OWNDC, nullptr, IDC_ARROW, kButtonFace},
    {"SymEntryClass", LibraryEntryWindowProc, CS_DBLCLKS, "FingerDrag", IDC_ARROW, kButtonFace},
    {"PlantBarClass", PlantBarWindowProc, kRedraw | CS_OWNDC, nullptr, IDC_ARROW, kButtonFace},
    {"PlantEntryClass", PlantEntryWindowProc, CS_DBLCLKS, "FingerDrag", IDC_ARROW, kButtonFace},
    {"MiscClass", MiscWindowProc, kRedraw | CS_OWNDC, nullptr, IDC_ARROW, kButtonFace},
    {"ToolClass", ToolWindowProc, CS_DBLCLKS, "Finger", IDC_ARROW, kButtonFace},
    {"ToolPaneClass", ToolPaneWindowProc, CS_DBLCLKS, "Finger", IDC_ARROW, kButtonFace},
    {"SnapPaneClass", SnapPaneWindowProc, CS_DBLCLKS, "Finger", IDC_ARROW, kButtonFace},
    {"ReadoutPaneClass", ReadoutPaneWindowProc, CS_OWNDC, nullptr, IDC_ARROW, kButtonFace},
    {"PatternPaneClass", PatternPaneWindowProc, 0, nullptr, IDC_ARROW, kButtonFace},
    {"ToolTabClass", ToolTabWindowProc, CS_DBLCLKS, nullptr, IDC_ARROW, kButtonFace},
    {"ToolVTabClass", ToolVTabWindowProc, CS_DBLCLKS, nullptr, IDC_ARROW, kButtonFace},
    {"RenderClass", RenderWindowProc, kRedraw | CS_DBLCLKS | CS_OWNDC | CS_SAVEBITS | CS_BYTEALIGNWINDOW, nullptr,
     IDC_ARROW, kNoBackground},
    {"VivascopeClass", VivascopeFrameWindowProc, kRedraw | CS_OWNDC | CS_SAVEBITS | CS_BYTEALIGNWINDOW, nullptr, IDC_ARROW,
     kButtonFace},
    {"StatusBarClass", StatusBarWindowProc, kRedraw | CS_OWNDC, nullptr, IDC_ARROW, kButtonFace},
    {"VivascopeStatusBarClass", VivascopeStatusBarWindowProc, kRedraw | CS_OWNDC, nullptr, IDC_ARROW, kButtonFace},
    {"PlugInListClass", PlugInListWindowProc, kRedraw | CS_DBLCLKS, nullptr, IDC_ARROW, kButtonFace},
    {"PlugInEntryClass", PlugInEntryWindowProc, CS_DBLCLKS, "Finger", IDC_ARROW, kButtonFace},
    {"ElevationPaneClass", ElevationPaneWindowProc, kRedraw | CS_OWNDC | CS_SAVEBITS, nullptr, IDC_SIZENS, kButtonFace},
    {"ElevationArrowClass", ElevationArrowWindowProc, kRedraw | CS_DBLCLKS | CS_OWNDC, "Finger", IDC_ARROW, kButtonFace},
    {"SlicePaneClass", CutawayPaneWindowProc, kRedraw | CS_OWNDC | CS_SAVEBITS, nullptr, IDC_SIZENS, kButtonFace},
    {"SliceTrackClass", CutawayTrackWindowProc, kRedraw | CS_OWNDC, "Finger", IDC_ARROW, kButtonFace},
    {"PaletteBarClass", PaletteBarWindowProc, kRedraw | CS_OWNDC, nullptr, IDC_ARROW, kButtonFace},
    {"PaletteDividerClass", PaletteDividerWindowProc, kRedraw | CS_OWNDC, nullptr, IDC_ARROW, kButtonFace},
    {"PaletteEntryClass", PaletteEntryWindowProc, CS_DBLCLKS, "Finger3D", IDC_ARROW, kButtonFace},
    {"libraryNavClass", LibraryNavWindowProc, kRedraw | CS_OWNDC, nullptr, IDC_ARROW, kButtonFace},
};

// A negative height asks for the character height rather than the cell height, so -16 gives
// 16-unit characters. Fields not set here stay zero, which leaves weight and width to the font
// mapper.
LOGFONT ItalicArial(LONG height) {
  LOGFONT font{};
  font.lfHeight = height;
  font.lfItalic = 1;
  font.lfPitchAndFamily = 52;
  std::strcpy(font.lfFaceName, "Arial");
  return font;
}

}  // namespace

// A new class needs its name added here as well as in kClasses, at the same position.
const char* const kWindowClassNames[kWindowClassCount] = {
    "FrameClass",     "DocumentClass",   "MainClass",           "ToolbarClass",      "SymbarClass",
    "SymEntryClass",  "PlantBarClass",   "PlantEntryClass",     "MiscClass",         "ToolClass",
    "ToolPaneClass",  "SnapPaneClass",   "ReadoutPaneClass",    "PatternPaneClass",  "ToolTabClass",
    "ToolVTabClass",  "RenderClass",     "VivascopeClass",      "StatusBarClass",    "VivascopeStatusBarClass",
    "PlugInListClass", "PlugInEntryClass", "ElevationPaneClass", "ElevationArrowClass", "SlicePaneClass",
    "SliceTrackClass", "PaletteBarClass", "PaletteDividerClass", "PaletteEntryClass", "libraryNavClass"};

// All zero until RegisterWindowClasses runs, as the path below is empty until then.
LOGFONT DefaultObjectTextFont;
std::string HelpFilePath;

// Stops at the first class that fails and returns false; classes registered before it stay
// registered. A later call sets the path and both fonts again but skips the table classes that
// still exist.
bool RegisterWindowClasses(HINSTANCE instance) {
  HelpFilePath = GetHelpFilePath();
  DefaultObjectTextFont = ItalicArial(-16);
  const LOGFONT fontB = ItalicArial(-28);
  // The copy below is bytewise, so the sizes must agree; the order of the fields is not checked.
  static_assert(sizeof fontB == sizeof DefaultTextFont, "both are the 60-byte font record");
  std::memcpy(&DefaultTextFont, &fontB, sizeof DefaultTextFont);
  HICON icon = LoadIcon(instance, MAKEINTRESOURCE(1));
  const FrameProfile& profile = CurrentFrameProfile();
  // A null list in the profile means every class is wanted, while a list with a count of zero
  // means none. Names are compared with case, which matters for "libraryNavClass".
  auto wanted = [&profile](const char* name) {
    if (!profile.windowClasses) return true;
    for (int k = 0; k < profile.windowClassCount; ++k)
      if (std::strcmp(profile.windowClasses[k], name) == 0) return true;
    return false;
  };
  for (int i = 0; i < kWindowClassCount; ++i) {
    const ClassSpec& spec = kClasses[i];
    if (!wanted(spec.name)) continue;
    // This branch comes before the GetClassInfo check, so RegisterPlanCanvasClass is called on
    // every start that wants the class. The row's procedure, style and cursor are not used here.
    if (spec.background == kPlanBackground) {
      if (!RegisterPlanCanvasClass(instance)) return false;
      continue;
    }
    // A class made by an earlier start in this process stays; one that has gone is made again.
    WNDCLASS existing{};
    if (GetClassInfo(instance, spec.name, &existing)) continue;
    WNDCLASS wc{};
    wc.style = spec.style;
    wc.lpfnWndProc = spec.proc;
    // The frame, row 0, gets no extra bytes; every other class registered here gets 4 in a 32-bit
    // build or 8 in a 64-bit one, enough for a pointer.
    wc.cbWndExtra = i == 0 ? 0 : (int)sizeof(LONG_PTR);  // one window value: the record
    wc.hInstance = instance;
    wc.hIcon = icon;
    HCURSOR cursor = spec.cursor ? FindProgramCursor(spec.cursor) : nullptr;
    // A "Finger" row whose cursor isn't found falls back to its IDC_ARROW. The null instance is
    // what selects the system's cursors.
    wc.hCursor = cursor ? cursor : LoadCursor(nullptr, spec.systemCursor);
    // A colour row passes its small number, such as 16, through the handle type unchanged.
    wc.hbrBackground = spec.background == kNoBackground ? nullptr : (HBRUSH)(INT_PTR)spec.background;
    wc.lpszClassName = spec.name;
    if (!RegisterClass(&wc)) return false;
  }
  return true;
}
