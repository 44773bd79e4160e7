// What every property page shares: how an edit field commits a typed value (Tab and Enter), how
// several objects are shown at once, how bad input is refused, how an edit is applied to the
// selection and recorded as one undo step, and where the page sits.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/wintypes.h"

struct DesignSettings;
struct ObjectRecord;
struct OutlinePoint;

// Field types of HandlePropertyEdit.
inline constexpr int32_t kPropertyLength = 1;
inline constexpr int32_t kPropertyPitch = 2;
inline constexpr int32_t kPropertyAngle = 3;
inline constexpr int32_t kPropertyInteger = 4;

// The texts kept for the field that has the focus (60 characters with the terminator).
inline constexpr int kPropertyTextSize = 60;
extern char PropertyFocusText[kPropertyTextSize];
extern char PropertyRestoreText[kPropertyTextSize];

// One edit field's notification: true when the field's value is to be applied now. EN_SETFOCUS
// keeps the field's text; a trailing Tab (EN_UPDATE) or Enter (EN_MAXTEXT) commits; a lone Tab
// or Enter in an empty field puts the kept text back. A commit rewrites the field in canonical
// form with its text selected.
bool HandlePropertyEdit(HWND page, int control, int notification, DesignSettings* settings, int32_t type);

// The fill writers: with `first` they write the value; for a later object they keep the field
// only where it shows the object's value and blank it otherwise. None takes the focus.
void SetPropertyEditValue(int16_t control, float inches, DesignSettings* settings, HWND page, uint8_t first);
void SetPropertyPitchValue(int16_t control, float risePer12, HWND page, uint8_t first);
void SetPropertyIntegerValue(int16_t control, int32_t value, HWND page, uint8_t first);
// A check box stays checked only while every shown object has the option on.
void SetPropertyCheck(HWND page, int control, bool on, bool first);
// A radio group stays set only while every shown object makes the same choice; another choice
// clears the whole group.
void SetPropertyRadio(HWND page, int button, int firstButton, int lastButton, bool first);
// A page-level current value (style code, slider value): -1 once two shown objects differ.
inline constexpr int32_t kMixedPageValue = -1;
void MergePageValue(int32_t* current, int32_t value, bool first);

// Refuses what was typed: the default beep, the text the field had when it got the focus back,
// the focus on the field with its text selected.
void RefusePropertyInput(HWND page, int control);

// The three walks an edit applies to, over the working floor's top-level objects.
// Whole objects of one of the kinds (0-terminated list) that are selected.
void ForEachSelectedObjectOfKinds(const int16_t* kinds, const std::function<void(ObjectRecord*)>& visit);
// Every selected segment of every selected wall: consecutive points both selected, and the
// closing pair of a closed wall. The segment is named by its first point.
void ForEachSelectedWallSegment(const std::function<void(ObjectRecord* wall, OutlinePoint* first)>& visit);
// How many segments of one wall the segment walk visits.
int32_t CountSelectedWallSegments(const ObjectRecord* wall);
// The children of each top-level wall of the kind that have a selected point of their own;
// `host` runs once for each wall that had one, after its children.
void ForEachSelectedAttachment(int16_t kind, const std::function<void(ObjectRecord* child)>& visit,
                               const std::function<void(ObjectRecord* wall)>& host);

// The rebuilds after a change: a wall is rebuilt, its attachments refitted and its 3D model
// refreshed; a wall whose attachments changed is refitted and refreshed.
void RebuildChangedWall(ObjectRecord* wall);
void RefitWallAfterAttachments(ObjectRecord* wall);
// Hears every wall RefitWallAfterAttachments refits; null: nobody.
using WallRefitObserver = void (*)(ObjectRecord* wall);
void SetWallRefitObserver(WallRefitObserver observer);

// The end of every applied edit: the plan is repainted once, the arrow cursor comes back, the
// plan canvas gets the keyboard focus, and one undo step is recorded with the label (looked up
// in the user's language). No step when `record` is false.
void FinishPropertyEdit(const char* label, bool record = true);

// The settings a page's commands edit: the active design's, while it has a working floor; null
// otherwise (the commands then do nothing).
struct DesignSettings* EditablePageSettings();

// Places the page at the frame's right edge, at the top of the z-order.
void PlacePropertyPage(HWND page);
// Where the placement reads the scroll-bar and border metrics: GetSystemMetrics unless another
// reader is installed (null puts it back).
using PageMetricReader = int (*)(int index);
void SetPageMetricReader(PageMetricReader reader);
