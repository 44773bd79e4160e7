#include "shell/tutorials.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/localisation.h"
#include "files/design_file.h"
#include "platform/base/files.h"
#include "platform/base/help.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/process.h"
#include "platform/ui/cursor.h"
#include "platform/ui/menu.h"
#include "platform/ui/ui.h"
#include "plan/plan_canvas.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "shell/program_identity.h"
#include "shell/startup.h"
#include "view3d/view3d_window.h"

namespace {

constexpr const char* kSection = "TUTORIALS";
constexpr const char* kDone = "Done";
constexpr const char* kUnableToOpen = "Unable to open file: %s.\r\n\r\nPlease check that the file exists and try again.";

std::string DescriptionFile() { return ProgramFolder + "\\Tutorials\\TarvoTutorMenu.ini"; }

int ReadTutorialInt(int tutorial, const char* name) {
  const std::string key = std::to_string(tutorial) + name;
  return (int)GetPrivateProfileInt(kSection, key.c_str(), 0, DescriptionFile().c_str());
}

std::string ReadTutorialText(int tutorial, const char* name, DWORD size) {
  const std::string key = std::to_string(tutorial) + name;
  char text[258] = "";
  GetPrivateProfileString(kSection, key.c_str(), kDone, text, size, DescriptionFile().c_str());
  return text;
}

int TutorialCount() { return (int)GetPrivateProfileInt(kSection, "TutorialsCount", 0, DescriptionFile().c_str()); }

void PlayVideo(int tutorial) {
  // The path has an opening quote and no closing one: the player takes the rest of the line as
  // the file's name, blanks and all.
  const std::string line = ProgramFolder + "\\Reelrun.exe " + "/M " + "/S " + "\"" + ProgramFolder + "\\Videos\\" +
                           ReadTutorialText(tutorial, "TutVideoFileName", 256);
  if (WinExec(line.c_str(), SW_SHOWNORMAL) <= 31)
    MessageBox(nullptr, LookupUiText(kVideoPlayerFailedText), LookupUiText(kVideoPlayerFailedCaption), MB_OK);
}

void OpenDrawing(int tutorial) {
  const std::string path = ProgramFolder + "\\Tutorials\\" + ReadTutorialText(tutorial, "TutProFileName", 256);
  HANDLE test = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
  if (test == INVALID_HANDLE_VALUE) {
    char text[1024];
    std::snprintf(text, sizeof text, LookupUiText(kUnableToOpen), path.c_str());
    MessageBox(nullptr, text, LookupUiText(ProgramTitle), MB_ICONEXCLAMATION | MB_TASKMODAL);
    return;
  }
  CloseHandle(test);
  if (!FrameWindow) return;
  SendFrameCommand(FrameWindow, 2);
  if (!ActiveDesign || !ActivePlanCanvas) return;
  DesignRecord* design = ActiveDesign;
  HWND window = GetParent(ActivePlanCanvas);
  SetWindowText(window, path.c_str());
  SetDesignFilePath(design, path.c_str());
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const bool read = ReadDesignFile(path.c_str());
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  if (!read) {
    // The empty window stays; it is not tied to the drawing, so a Save cannot overwrite it.
    MessageBeep(0);
    if (ActiveDesign == design) {
      SetDesignFilePath(design, nullptr);
      SetWindowText(window, LookupUiText("Untitled"));
    }
    return;
  }
  RefreshAfterDesignOpened(false);
  if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

}  // namespace

HMENU BuildTutorialsMenu() {
  const int count = TutorialCount();
  if (count <= 0) return nullptr;
  HMENU popup = CreatePopupMenu();
  if (!popup) return nullptr;
  for (int i = 1; i <= count; ++i) {
    const int base = ReadTutorialInt(i, "TutHelpID");
    if (base == 0) break;
    const std::string title = ReadTutorialText(i, "TutMenuString", 257);
    if (title == kDone) continue;
    HMENU items = CreatePopupMenu();
    if (!items) continue;
    AppendMenu(items, MF_STRING, base, LookupUiText("Video Tutorial"));
    AppendMenu(items, MF_STRING, base + 1, LookupUiText("Step-by-Step Tutorial"));
    AppendMenu(items, MF_STRING, base + 2, LookupUiText("Tutorial Drawing"));
    AppendMenu(popup, MF_POPUP | MF_STRING, (UINT_PTR)items, title.c_str());
  }
  return popup;
}

void RunTutorialCommand(int command) {
  const int count = TutorialCount();
  for (int i = 1; i <= count; ++i) {
    const int base = ReadTutorialInt(i, "TutHelpID");
    if (base == 0 || command < base || command > base + 2) continue;
    if (command == base) {
      PlayVideo(i);
    } else if (command == base + 1) {
      HtmlHelp(FrameWindow, (ProgramFolder + "\\Tutorials\\Tutorials.chm").c_str(), HH_HELP_CONTEXT, (DWORD_PTR)base);
    } else {
      OpenDrawing(i);
    }
    return;
  }
}
