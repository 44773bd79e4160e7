// The cabinet side panel in the frame's right-hand column: fourteen rows, each a dimension of the
// cabinet with its picture, an up and a down arrow and a field. An arrow changes the dimension by
// the panel's step ("Increments", the last row); a value typed and committed with Tab, or by
// leaving the field, sets it. Every change rebuilds the cabinet at once and is one undo step. A
// row the cabinet's type does not have is greyed. The same rules decide the Cabinet menu's state.
#pragma once

#include <cstdint>

#include "apps/carcassa/files/editor_requests.h"
#include "platform/wintypes.h"

struct CabinetRecord;

inline constexpr int kCabinetPanelDialog = 3003;
inline constexpr int kCabinetPanelRows = 14;

extern HWND CabinetPanelWindow;

// Whether the row (1..14) is enabled for the record; row 14, the step, always is.
bool CabinetPanelRowEnabled(int row, const CabinetRecord& record);
// The picture a row shows, enabled or greyed ("...1"); null for the step's row.
const char* CabinetPanelPicture(int row, bool enabled);

// Makes the panel (once, after the design window exists), places and fills it.
void CreateCabinetPanel();
// RefreshCabinetPanel: files/editor_requests.h.
INT_PTR CALLBACK CabinetPanelDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
