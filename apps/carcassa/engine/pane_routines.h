// The properties pane's routines in Carcassa's form, and the places of its page and of the cabinet
// side panel. Carcassa edits its cabinet in the side panel; a selection or tool with a page of the
// engine's gets that page over the panel, in the same column.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;
struct ObjectRecord;

// Whether the object's kind has a page here (a modeller part never, a detail object always).
bool HasPropertyPageForCabinet(ObjectRecord* object);
// The page kind that shows a tool's defaults while nothing is selected; 0 for none.
int32_t PageKindForToolForCabinet(int32_t toolId);
// The engine's page of the kind, placed in the frame's right-hand column; none for a kind without
// one.
HWND CreatePropertyPageForCabinet(int32_t pageKind);
// The object's values into the page, or without one the current tool's defaults (a tool without a
// page hides it).
void FillPropertyPageForCabinet(HWND page, ObjectRecord* object, bool first);
// The page in the right-hand column below the panel's top rows, raised over the panel.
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
