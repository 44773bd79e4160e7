// What the floor, deck, deck steps, staircase and railing pages share: where those objects keep
// the values the pages edit, the reflectivity bar of floors and decks, the area readout, the
// curve buttons, the rebuild of a changed structure and the page's notices.
#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "platform/wintypes.h"

// ----- values kept on the objects

// The flag word of a deck or railing point: bit 0 a handrail on the edge that starts at the
// point, bit 2 skirting on that edge, bit 5 a post at the point.
namespace DeckEdgeFlags {
inline constexpr int32_t kHandrail = 1;
inline constexpr int32_t kSkirting = 4;
inline constexpr int32_t kPost = 32;
}  // namespace DeckEdgeFlags

// The handrail height (design units) of the deck edge that starts at the point.
inline float EdgeHandrailHeight(const OutlinePoint* p) { return std::bit_cast<float>(p->values[0]); }
inline void SetEdgeHandrailHeight(OutlinePoint* p, float v) { p->values[0] = std::bit_cast<int32_t>(v); }

// Floors, cut-outs and decks: bit 0 of the alignment word draws their automatic dimensions.
inline bool HasAutoDimensions(const ObjectRecord* o) { return (o->alignment & 1) != 0; }
inline void SetAutoDimensions(ObjectRecord* o, bool on) { o->alignment = on ? (o->alignment | 1) : (o->alignment & ~1); }
// Staircases and decks: 0 open steps, 1 closed.
inline bool HasOpenSteps(const ObjectRecord* o) { return o->age == 0.0f; }
inline void SetOpenSteps(ObjectRecord* o, bool open) { o->age = open ? 0.0f : 1.0f; }

// Staircases: the five lengths and the flags besides them.
namespace StairValue {
inline constexpr int kWidth = 0, kStepHeight = 1, kStepDepth = 2, kHandrailHeight = 3, kTotalHeight = 4;
}
inline bool StairLeftHandrail(const ObjectRecord* o) { return o->alignment != 0; }
inline bool StairRightHandrail(const ObjectRecord* o) { return o->kindValue != 0; }
inline bool StairSkirtWalls(const ObjectRecord* o) { return o->facingFlag != 0; }
inline bool StairClosedStringers(const ObjectRecord* o) { return o->penStyle != 0; }
inline bool StairLongStringerBase(const ObjectRecord* o) { return o->fillStyle != 0; }
// Railings: the post word (1 posts along the railing).
inline bool RailingPostFlag(const ObjectRecord* o) { return o->alignment != 0; }

// Deck steps keep their width, height (plan points) and handrails in their kind data; null for
// anything else, or for steps whose data was lost.
inline OpeningData* StepsDataOf(ObjectRecord* o) {
  return o && o->kind == ObjectKind::Steps ? static_cast<OpeningData*>(o->kindData) : nullptr;
}

// ----- walks

// The points that end the edges starting at p: its successor, or the first point for the last
// point of a closed outline; none otherwise.
OutlinePoint* EdgeEnd(const ObjectRecord* o, OutlinePoint* p);
// Every edge of the object whose two points are selected, in outline order, the closing edge of a
// closed outline last. The edge is named by its first point.
void ForEachSelectedEdge(ObjectRecord* o, const std::function<void(OutlinePoint* first, OutlinePoint* second)>& visit);
// True when any handle coordinate (in and out, x, y, z) of either point is not zero: the
// steps of a deck refuse such an edge.
bool HasEdgeHandles(const OutlinePoint* a, const OutlinePoint* b);

// ----- rebuilds

// The object's parts built again by its kind's builder (floors, cut-outs, decks, staircases,
// railings, roofs, freehand roofs and pathways), then its 3D model refreshed.
void RebuildStructure(ObjectRecord* o);

// ----- shared controls

namespace StructurePage {
inline constexpr int kReflectivityGroup = 10500, kReflectivityNone = 10501, kReflectivityShiny = 10502;
inline constexpr int kReflectivity = 105, kReflectivityText = 104;
inline constexpr int kAdjust = 102, kStraighten = 103, kCurveGroup = 10009;
}  // namespace StructurePage

void ShowControls(HWND page, std::initializer_list<int> ids, bool on);
void ShowReflectivityGroup(HWND page, bool on);
// The bar and its text for one more filled object: the first sets them, a later one that differs
// leaves the bar at 0, the text empty and ShownReflectivity mixed.
void FillReflectivityBar(HWND page, float reflectivity, bool first);
// A scroll code on the bar: the new value (0-100) shown, or -1 for a code that changes nothing.
int32_t StepReflectivityBar(HWND page, int code, int thumb);
// The whole-number area readout, rounded half away from zero, in the readout system's unit.
void ShowAreaText(HWND page, int labelId, int textId, double area);
// The frame's curve commands, then the keyboard back to the plan.
void SendCurveCommand(int command);
// A notice of the page: information icon, task-modal, no owner, the program's caption.
void ShowPageNotice(const char* text);
// The keyboard back to the active plan canvas.
void FocusPlanCanvas();
// The end of an edit: the plan repainted when asked, the arrow cursor back after a typed value,
// the keyboard back to the plan and one undo step under the label.
void FinishStructureEdit(const char* label, bool invalidate, bool arrowCursor);
