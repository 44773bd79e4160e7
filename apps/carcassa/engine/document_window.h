// Carcassa's one design window: the editor's design window under Carcassa's profile, with
// Carcassa's settings defaults and plan colours, the plan that shows only its background and the
// selection marks, and the close that hands the cabinet back.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;
struct ObjectRecord;
struct OutlinePoint;

LRESULT DocumentWindowProcForCabinet(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The editor's defaults of a new design (already in the record), then Carcassa's; nothing for
// null.
void SetDocumentDefaultsForCabinet(DesignSettings* settings);
// The plan colours of the preferences file into the active design; 0 (nothing read) without an
// active design or a home folder.
int LoadScreenColorsForCabinet();
// The plan canvas's painter: the background, nothing of the design.
void PaintPlanViewForCabinet(HDC dc, const RECT* rect, uint32_t flags);
// The selection marks without elevation labels.
void DrawPointMarkerXor(OutlinePoint* point, uint8_t flag);
void DrawSelectionFrameForCabinet(ObjectRecord* object);

// The close of the design window. Unchanged: Casarix hears that nothing comes back. Changed: the
// question ("Update changes to Cabinet?" for a received cabinet, "Add Cabinet to Current Design?"
// otherwise); Yes writes the reply, and a reply that could not be written keeps Carcassa open with
// its cabinet. Alone (nobody waits for a reply: started by hand on a unit letter, or on no
// exchange file), a cabinet made is offered to be saved in a cabinet file instead, and nothing is
// written for Casarix. False keeps the window.
bool AskHandCabinetBack(HWND window);
// Set once the closing notice went out.
extern bool CabinetClosingNoticePosted;
