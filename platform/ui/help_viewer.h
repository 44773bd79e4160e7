// The help window of HtmlHelp (platform/base/help.h): one per help file, made the first time the
// file is asked for and raised at each request after. These calls let tests look at what the
// window shows and use it as a user does, through its own widgets.
#pragma once

#include "platform/base/help.h"

#include <string>
#include <vector>

namespace casarix {

struct HelpWindowState {
  bool shown = false;
  std::string caption;
  std::string page;  // the page shown, with its "#anchor" when the request named one
  std::string pageTitle;  // the page's <title>
  std::string pageText;   // the page as plain text
  HelpPane pane = HelpPane::Contents;
  std::vector<std::string> contents;  // the tree's titles, two blanks of indent a level
  std::string contentsCurrent;        // the title of the tree's current entry
  std::vector<std::string> index;     // the index's keywords as listed
  std::string indexCurrent;
  bool canGoBack = false;
  bool canGoForward = false;
  HWND owner = nullptr;
  bool keptAboveOwner = false;  // the window manager is told that the owner's window owns it
  bool usable = true;           // no dialog of Qt's that is open keeps the user from it
};

// The help window of the help file at `diskPath`; NULL while there is none.
HWND HelpWindowOf(const std::string& diskPath);
// The page the help window of the help file at `diskPath` shows; empty while there is none.
std::string HelpWindowPage(const std::string& diskPath);
// False when `help` is no help window.
bool GetHelpWindowState(HWND help, HelpWindowState* state);
// Types `text` into the index's search field.
bool TypeInHelpIndexSearch(HWND help, const std::string& text);
// Opens the index's current keyword, as Enter in the search field does.
bool OpenHelpIndexCurrent(HWND help);
// Clicks the contents entry titled `title`.
bool ClickHelpContentsEntry(HWND help, const std::string& title);
// Follows the page's link to `href`, as a click on it does.
bool FollowHelpLink(HWND help, const std::string& href);
// The Back and Forward buttons.
bool PressHelpBack(HWND help);
bool PressHelpForward(HWND help);

namespace ui {
void InstallHelpViewer();
}

}  // namespace casarix
