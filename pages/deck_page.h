// The deck page of the properties pane: template 3014 for the selected decks (height, handrails,
// skirting and posts along the selected edges, steps, curves, automatic dimensions,
// reflectivity, area) and the reduced template 30141 for the defaults of the deck tools.
#pragma once

#include "platform/wintypes.h"

struct ObjectRecord;

namespace DeckPage {
inline constexpr int kTitle = 10020, kHeight = 51, kHeightLabel = 10003;
inline constexpr int kSkirting = 61, kCalcArea = 52, kAreaLabel = 10004, kAreaText = 10006;
inline constexpr int kHandrailGroup = 10021, kHandrails = 60, kHandrailHeight = 53, kHandrailHeightLabel = 10005;
inline constexpr int kBalusterSpacing = 55, kBalusterSpacingLabel = 10008, kPost = 71;
inline constexpr int kStepsGroup = 10022, kInsertSteps = 54, kOpenSteps = 62;
inline constexpr int kAutoDim = 64;
}  // namespace DeckPage

HWND CreateDeckPropertyPage();
void FillDeckPropertyPage(HWND page, ObjectRecord* deck, bool first);
INT_PTR DeckPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
