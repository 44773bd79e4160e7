// Help files. The programs' help files (".chm" for HTML Help, ".hlp" for WinHelp) are files of the
// suite's own format (platform/base/help_book.h) that the build writes. HtmlHelp reads the file
// named, works out the page a request opens and hands it to the help viewer, which shows one window
// per help file (its contents tree, its index with a search field, back and forward, and the page);
// a second request raises that window at the new place. A missing or damaged file gets a message
// that says so, and nothing opens.
#pragma once

#include "platform/wintypes.h"

#include <functional>
#include <memory>
#include <string>

inline constexpr UINT HH_DISPLAY_TOPIC = 0x00;
inline constexpr UINT HH_DISPLAY_TOC = 0x01;
inline constexpr UINT HH_DISPLAY_INDEX = 0x02;
inline constexpr UINT HH_HELP_CONTEXT = 0x0F;
inline constexpr UINT HH_CLOSE_ALL = 0x12;

inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_INDEX = 0x0003;
inline constexpr UINT HELP_CONTENTS = 0x0003;
inline constexpr UINT HELP_FINDER = 0x000B;

// The help window's handle when help was shown, NULL otherwise (HH_CLOSE_ALL closes every help
// window and gives NULL). A "::/page" suffix of the path names the page HH_DISPLAY_TOPIC opens
// (or `data`, a page name, when it is not NULL); a ">window" suffix is ignored. A context number
// the file does not list opens the home page.
HWND HtmlHelp(HWND owner, LPCSTR file, UINT command, DWORD_PTR data);
// TRUE when help was shown (HELP_QUIT: always TRUE), FALSE otherwise.
BOOL WinHelp(HWND owner, LPCSTR file, UINT command, ULONG_PTR data);

namespace casarix {

struct HelpBook;

// Which pane of the help window comes forward.
enum class HelpPane { Contents, Index };

// What one request asks of the help viewer.
struct HelpRequest {
  std::string file;  // the help file's full path on disk: one window per file
  std::shared_ptr<const HelpBook> book;  // null for HH_CLOSE_ALL
  std::string page;  // a page of the book, possibly with "#anchor"
  HelpPane pane = HelpPane::Contents;
  HWND owner = nullptr;
  bool closeAll = false;
};
// The viewer: returns the window that shows the request (NULL for closeAll). The window layer
// installs the real one; without one (programs of the base layer alone) nothing is shown.
using HelpViewer = std::function<HWND(const HelpRequest&)>;
HelpViewer SetHelpViewer(HelpViewer viewer);

// The request that HtmlHelp hands to the viewer for (file, command, data), or false with the
// message the user is shown when the file is missing or damaged.
bool ResolveHelpRequest(HWND owner, const std::string& file, UINT command, DWORD_PTR data, HelpRequest* request,
                        std::string* message);

}  // namespace casarix
