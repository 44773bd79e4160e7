// The pages' switches: a program's own properties pane routines and the fields of the small
// settings dialogs (undo levels, grid, zoom, elevation).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wintypes.h"
#include "core/program/profile/fields.h"
#include "core/geometry/snap_kinds.h"
#include "core/geometry/snap_rules.h"

struct ObjectRecord;

// A program's own page routines for the properties pane.
struct PropertiesPaneRoutines {
  bool (*hasPage)(ObjectRecord* object);
  int32_t (*pageKindForTool)(int32_t toolId);
  HWND (*createPage)(int32_t pageKind);
  void (*fillPage)(HWND page, ObjectRecord* object, bool first);
  void (*endStep)();
  bool operator==(const PropertiesPaneRoutines&) const = default;
};

struct PagesProfile {
  // Undo Preferences: the most levels it takes (at most the ring's 50), and whether a number
  // outside 1 to that limit is brought into it on OK (the modeller) or refused with a message and
  // the dialog kept open (the editor).
  int32_t undoLevelLimit = 50;
  bool clampsUndoLevels = false;

  // The small settings dialogs. The grid spacing page shows and stores the minor-lines switch;
  // the plan zoom dialog's typed factor is held to this range before the scale code turns it into
  // a zoom, for the plan and every other view alike (0, 0: the editor's bounds, each view's own);
  // the elevation dialog of the selection carries the float-above-topography box (off: it shows
  // and returns the elevation alone); and the nudge moves by the program's own distance, inches,
  // while it is not 0 (null or 0: one snap step with snap on, else one screen pixel).
  bool gridPageMinorLines = true;
  float planZoomFactorMin = 0.0f, planZoomFactorMax = 0.0f;
  bool setElevationFloatBox = true;

  // A program whose pane has page routines of its own (the editor's when null): its update is
  // never held back by a tool group, has no second pane to hide, gives modeller and detail objects
  // the page of their own kind, and ends every update, early returns included, with `endStep`.
  const struct PropertiesPaneRoutines* propertiesPaneRoutines = nullptr;

  bool operator==(const PagesProfile&) const = default;
};

// Every switch of the layer, in order (see core/program/profile/fields.h).
#define PAGES_PROFILE_FIELDS(X, L) \
  X(L, undoLevelLimit) X(L, clampsUndoLevels) X(L, gridPageMinorLines) X(L, planZoomFactorMin) \
  X(L, planZoomFactorMax) X(L, setElevationFloatBox) X(L, propertiesPaneRoutines)
PROFILE_FIELDS_COVER(PagesProfile, PAGES_PROFILE_FIELDS);

// The running program's switches of the layer (the layer of its profile in effect; the empty
// profile's until a program installs one).
const PagesProfile& CurrentPagesProfile();
