/*
 * Builds the tutorials popup from an ini file and carries out the commands chosen from it. Nothing
 * is cached: the menu builder and RunTutorialCommand both read the file again through the same
 * small readers, so a command id is matched against what the file says at that moment. A match
 * plays a video, opens a help page or opens a drawing.
 */
#include "shell/tutorials.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/program/command_ids.h"
#include "core/text/localisation.h"
#include "platform/base/help.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/process.h"
#include "platform/ui/menu.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "core/program/program_identity.h"
#include "shell/startup.h"

namespace {

constexpr const char* kSection = "TUTORIALS";
constexpr const char* kDone = "Done";

// A full path is needed, since the profile functions look for a bare file name in the Windows
// folder.
std::string DescriptionFile() { return TheProgram().folder + "\\Tutorials\\TarvoTutorMenu.ini"; }

int ReadTutorialInt(int tutorial, const char* name) {
  // The tutorial's number leads the key, so tutorial 2 reads "2TutHelpID"; a missing key reads as
  // 0.
  const std::string key = std::to_string(tutorial) + name;
  return (int)GetPrivateProfileInt(kSection, key.c_str(), 0, DescriptionFile().c_str());
}

std::string ReadTutorialText(int tutorial, const char* name, DWORD size) {
  const std::string key = std::to_string(tutorial) + name;
  // The size passed in must not exceed these 258 bytes; the callers here pass 256 or 257. A
  // missing key gives "Done", which BuildTutorialsMenu takes as having no title.
  char text[258] = "";
  GetPrivateProfileString(kSection, key.c_str(), kDone, text, size, DescriptionFile().c_str());
  return text;
}

// The first of a tutorial's three command ids: 0 when none is listed, -1 for one whose three
// commands do not all lie among the tutorials' commands (they could never run).
int TutorialBase(int tutorial) {
  const int base = ReadTutorialInt(tutorial, "TutHelpID");
  if (base == 0) return 0;
  return base >= kCmdTutorialFirst && base <= kCmdTutorialLast - 2 ? base : -1;
}

int TutorialCount() { return (int)GetPrivateProfileInt(kSection, "TutorialsCount", 0, DescriptionFile().c_str()); }

void OpenDrawing(int tutorial) {
  const std::string path = TheProgram().folder + "\\Tutorials\\" + ReadTutorialText(tutorial, "TutProFileName", 256);
  if (!CheckFileOpens(path.c_str()) || !TheProgram().frame) return;
  OpenDesignByPath(TheProgram().frame, path.c_str(), OpenSource::Tutorial);
}

}  // namespace

HMENU BuildTutorialsMenu() {
  const int count = TutorialCount();
  if (count <= 0) return nullptr;
  HMENU popup = CreatePopupMenu();
  if (!popup) return nullptr;
  for (int i = 1; i <= count; ++i) {
    const int base = TutorialBase(i);
    // A base of 0 ends the list even if the count promises more, while an unusable base drops just
    // that tutorial.
    if (base == 0) break;
    if (base < 0) continue;
    const std::string title = ReadTutorialText(i, "TutMenuString", 257);
    if (title == kDone) continue;
    HMENU items = CreatePopupMenu();
    if (!items) continue;
    AppendMenu(items, MF_STRING, base, LookupUiText("Video Tutorial"));
    AppendMenu(items, MF_STRING, base + 1, LookupUiText("Step-by-Step Tutorial"));
    AppendMenu(items, MF_STRING, base + 2, LookupUiText("Tutorial Drawing"));
    // Once attached, the sub-popup belongs to popup and is destroyed with it.
    AppendMenu(popup, MF_POPUP | MF_STRING, (UINT_PTR)items, title.c_str());
  }
  return popup;
}

void RunTutorialCommand(int command) {
  const int count = TutorialCount();
  for (int i = 1; i <= count; ++i) {
    const int base = TutorialBase(i);
    // The first tutorial whose three ids include the command wins, because the loop returns after
    // acting.
    if (base <= 0 || command < base || command > base + 2) continue;
    if (command == base) {
      PlayVideoTutorial(ReadTutorialText(i, "TutVideoFileName", 256), false);
    } else if (command == base + 1) {
      // The help context is the tutorial's base id, not the command, which is one higher.
      HtmlHelp(TheProgram().frame, (TheProgram().folder + "\\Tutorials\\Tutorials.chm").c_str(), HH_HELP_CONTEXT, (DWORD_PTR)base);
    } else {
      OpenDrawing(i);
    }
    return;
  }
}

void PlayVideoTutorial(const std::string& fileName, bool closingQuote) {
  // Without the closing quote the player takes the rest of the line as the file's name, blanks
  // and all.
  // The video named where it lies on the disk, as the system writes its path.
  const std::string video = casarix::Utf8ToCp1252(casarix::ResolvePath(TheProgram().folder + "\\Videos\\" + fileName));
  const std::string line =
      TheProgram().folder + "\\Reelrun.exe " + "/M " + "/S " + "\"" + video + (closingQuote ? "\"" : "");
  // WinExec reports success with a value above 31; lower ones are error codes, such as 2 for a
  // file not found.
  if (WinExec(line.c_str(), SW_SHOWNORMAL) <= 31)
    MessageBox(nullptr, LookupUiText(kVideoPlayerFailedText), LookupUiText(kVideoPlayerFailedCaption), MB_OK);
}
