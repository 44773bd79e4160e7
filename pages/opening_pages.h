// What the door, window and skylight pages share: the component library shown below the page
// for custom doors and windows, the categories menu of its button, and the pictures of the
// style buttons.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wintypes.h"

// The library kinds of the right-hand pane while the component libraries are shown.
inline constexpr int16_t kPaneDoorsLibrary = 5413;
inline constexpr int16_t kPaneWindowsLibrary = 5414;
// The picture of mixed or unknown styles.
inline constexpr int32_t kMixedStylePictureId = 299;
// The organizer's item of the categories menus.
inline constexpr UINT kOrganizerItem = 610;

// Shows the door (true) or window components in the library bar below a shortened page.
void EnterComponentLibrary(bool doors);
// The page at full height again, the library bar hidden.
void LeaveComponentLibrary();
// Hides the library bar and lays the page out at full height with the library bar's content kind
// back to materials: what the pages do when they open without a custom style.
void ResetComponentLibrary();

// The categories button of the door (true) or window components: the categories menu with the
// organizer at its end, opened at the button's lower right corner (the cursor when there is no
// button); a category chosen becomes the folder shown; the bar is refilled.
void ChooseComponentCategory(HWND button, bool doors);

// Puts the picture on the button (a bitmap button) and deletes the one it held; 0 takes the
// picture away. With map3DColours the picture's face grey becomes the system's face colour.
void SetButtonPicture(HWND page, int control, int32_t pictureId, bool map3DColours = false);
// The picture a button shows (the id it was loaded from), 0 for none.
int32_t ButtonPictureId(HWND page, int control);

void ShowControl(HWND page, int control, bool shown);
void EnableControl(HWND page, int control, bool enabled);

// Opens a pop-up of pictures at the left of the button, centred on its height, as the style
// buttons do; returns the item chosen, 0 for none.
UINT TrackStyleMenu(HMENU menu, HWND button);
// The same pop-up made of the pictures (bitmap resources, 3D colours mapped; the item id is the
// picture's id) with a separator between neighbours and `checked` checked. With `allOrNone` the
// menu stays empty unless every picture loads; otherwise a picture that does not load is an
// empty item. The pictures are freed after the menu.
UINT TrackPictureMenu(HWND button, const std::vector<int32_t>& pictures, int32_t checked, bool allOrNone);
