// The library navigation strip above the library bar ("libraryNavClass"): up to three rows of 17
// pixels (the library, the category or group, the subcategory), each a button opening its menu,
// and under them the Snapdrop toggle. Its height follows its rows; it is hidden when it has
// nothing to show. While the colour ramp is shown, the ramp's slider hangs below it.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

inline constexpr int kNavigationRowHeight = 17;

LRESULT CALLBACK LibraryNavWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Recomputes the rows from the library state, shortens them to the width, lays the strip (and
// the colour-ramp slider) out, repaints it and updates its tool tips (library/library_services.h).
// Rows 2 and 3 from a category path, then their display names from the kind's category file.
void SetNavigationCategoryPath(const char* path);
void LookUpCategoryNames(const char* path);
// The press handler of the strip, at client point (x, y).
void HandleNavigationClick(HWND window, int x, int y);
// Appends " - A" to " - Y" for the ramp hue 0 to 240; nothing for other hues or without a design.
void AppendColourRampLetter(char* text);
// Commands 583 (base trims) and 584 (crown trims), as the trim row's menu gives them.
void ChooseTrimLibrary(int32_t command);

// How the strip measures a text (its extent plus 2 pixels); a test may put its own in place.
using NavigationTextMeasure = int (*)(HWND strip, const char* text);
void SetNavigationTextMeasure(NavigationTextMeasure measure);
// Shortens `text` in place until it fits `width` as the strip shows it: "..." at its end, one
// character fewer at a time; texts of 5 characters or fewer stay whole.
void ShortenNavigationText(HWND strip, char* text, int width);
