// The properties pane's routines in Carcassa's form, and the places of its page and of the cabinet
// side panel. Carcassa edits its cabinet in the side panel alone: the pane chooses a page kind for
// a selection or a tool as the engine's does, but no page is ever made for it, so none is shown.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;
struct ObjectRecord;

// Whether the object's kind has a page here (a modeller part never, a detail object always).
bool HasPropertyPageForCabinet(ObjectRecord* object);
// The page kind that shows a tool's defaults while nothing is selected; 0 for none.
int32_t PageKindForToolForCabinet(int32_t toolId);
// No page, whatever the kind.
HWND CreatePropertyPageForCabinet(int32_t pageKind);
// Nothing for an object; without one the page is hidden (there is never one to hide).
void FillPropertyPageForCabinet(HWND page, ObjectRecord* object, bool first);
// A page's place: the right-hand column below the panel's top rows, raised over the panel.
void PositionPropertiesPageForCabinet(HWND page);
// The length into the field in the design's format with `force`, or when the field already shows
// it; otherwise the field is emptied: a field keeps a value only while every object agrees.
void SetPropertyEditValueForCabinet(int control, float inches, DesignSettings* settings, HWND dialog, bool force);
// The side panel in the frame's right-hand column, raised to the top.
void PositionCabinetPanel(HWND panel);

// The plan's reset and zoom to fit under Carcassa's profile: the plan bounds centred in the
// canvas, the scroll offsets kept, and the working elevation taken from the working floor.
void ResetPlanViewForCabinet();
void ZoomViewToFitForCabinet(HWND canvas);
