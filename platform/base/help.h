// Help files. The programs' help comes as .chm (HTML Help) and .hlp (WinHelp) files, which Linux
// cannot show. In their place the layer opens an HTML export kept in a folder beside the file with
// the file's name without extension ("Help\Tarvo.chm" -> "Help\Tarvo\"): its "index.html" for the
// contents and the index, and for a context number the page that the folder's "context.map" lists
// for it (lines "<number> <page>", the number decimal or 0x hex, the page relative to the folder;
// the index page when the number is not listed). The page opens in the desktop's browser through
// ShellExecute. Without an export a message names the file that is not installed.
#pragma once

#include "platform/wintypes.h"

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

// A non-null value when a page was opened, NULL otherwise (HH_CLOSE_ALL always gives NULL: the
// browser's pages are the user's to close). A "::/topic" or ">window" suffix of the path is ignored.
HWND HtmlHelp(HWND owner, LPCSTR file, UINT command, DWORD_PTR data);
// TRUE when a page was opened (HELP_QUIT: always TRUE), FALSE otherwise.
BOOL WinHelp(HWND owner, LPCSTR file, UINT command, ULONG_PTR data);

namespace casarix {
// The page on disk that a help request opens; empty when there is none.
std::string HelpPageFor(const std::string& helpFile, bool context, unsigned long contextId);
}  // namespace casarix
