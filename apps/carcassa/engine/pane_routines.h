// The properties pane's routines in Carcassa's form, and the place of the cabinet side panel.
// Carcassa edits its cabinet in the side panel: its properties pane knows which objects and tools
// have a page, but it is never given one, so the user sees the side panel alone.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;
struct ObjectRecord;

// Whether the object's kind has a page here (a modeller part never, a detail object always).
bool HasPropertyPageForCabinet(ObjectRecord* object);
// The page kind that shows a tool's defaults while nothing is selected; 0 for none.
int32_t PageKindForToolForCabinet(int32_t toolId);
// No page for any kind.
HWND CreatePropertyPageForCabinet(int32_t pageKind);
// Nothing with an object; without one the page is hidden.
void FillPropertyPageForCabinet(HWND page, ObjectRecord* object, bool first);
// The length into the field in the design's format with `force`, or when the field already shows
// it; otherwise the field is emptied: a field keeps a value only while every object agrees.
void SetPropertyEditValueForCabinet(int control, float inches, DesignSettings* settings, HWND dialog, bool force);
// The side panel in the frame's right-hand column, raised to the top.
void PositionCabinetPanel(HWND panel);

// The plan's reset and zoom to fit under Carcassa's profile: the plan bounds centred in the
// canvas, the scroll offsets kept, and the working elevation taken from the working floor.
void ResetPlanViewForCabinet();
void ZoomViewToFitForCabinet(HWND canvas);
