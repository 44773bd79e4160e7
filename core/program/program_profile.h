// The facts that differ between the programs of the suite, filled once at start-up and read by
// every module that needs them instead of fixed names. The model knows no program: until a
// program installs its profile, every name is empty. This is the one header that holds the
// record whole, with all its layers: the programs' makers and what copies a profile include it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wintypes.h"
#include "core/geometry/snap_kinds.h"
#include "core/geometry/snap_rules.h"
#include "core/program/profile/fields.h"
#include "core/program/profile_scope.h"
#include "core/program/profile/stream.h"
#include "core/program/profile/model.h"
#include "core/program/profile/builders.h"
#include "core/program/profile/view3d.h"
#include "core/program/profile/plan.h"
#include "core/program/profile/tools.h"
#include "core/program/profile/pages.h"
#include "core/program/profile/frame.h"

struct ProgramProfile {
  const char* title = "";                // frame and message-box caption
  const char* preferencesFile = "";      // under the program folder; none when empty
  const char* resourceBase = "";         // translated resource module
  const char* stringBase = "";           // translated string file
  const char* helpFile = "";
  const char* executableName = "";
  // The product name the design file's messages give ("... a more recent version of <name>.").
  const char* productName = "";
  // The descriptions the design file dialogs show: opening (every kind of design) and saving.
  const char* designFileFilter = "";
  const char* designSaveFilter = "";
  // The undo snapshots below the snapshot folder: slot n is stem + n + extension; and the single
  // backup state. Without a stem no snapshot is kept.
  const char* undoSnapshotStem = "";
  const char* undoSnapshotExtension = "";
  const char* undoBackupName = "";
  // The name of a print job of the plan.
  const char* printDocumentName = "";

  // The switches of each layer, read by the modules of that layer; each defaults to the
  // editor's behaviour, and a companion program that does without a service turns it off.
  StreamProfile stream;
  ModelProfile model;
  BuildersProfile builders;
  View3DProfile view3d;
  PlanProfile plan;
  ToolsProfile tools;
  PagesProfile pages;
  FrameProfile frame;

  bool operator==(const ProgramProfile&) const = default;
};

// The program's identity, field by field, and its layers (see core/program/profile/fields.h).
#define PROGRAM_PROFILE_IDENTITY_FIELDS(X, L) \
  X(L, title) X(L, preferencesFile) X(L, resourceBase) X(L, stringBase) X(L, helpFile) \
  X(L, executableName) X(L, productName) X(L, designFileFilter) X(L, designSaveFilter) \
  X(L, undoSnapshotStem) X(L, undoSnapshotExtension) X(L, undoBackupName) \
  X(L, printDocumentName)
#define PROGRAM_PROFILE_LAYERS(X, L) \
  X(L, stream) X(L, model) X(L, builders) X(L, view3d) X(L, plan) X(L, tools) X(L, pages) X(L, frame)
#define PROGRAM_PROFILE_FIELDS(X, L) PROGRAM_PROFILE_IDENTITY_FIELDS(X, L) PROGRAM_PROFILE_LAYERS(X, L)
PROFILE_FIELDS_COVER(ProgramProfile, PROGRAM_PROFILE_FIELDS);

// The plant descriptions of the add-on tools: beside a plant's image at least 24 inches high and
// 0 % a year unless they say otherwise; by a library id the height as read and 0 % a year.
inline void UseAddOnPlantDescriptions(ProgramProfile& p) {
  p.model.plantHeightBesideImage = 24;
  p.model.plantRateBesideImage = 0;
  p.model.plantHeightById = 0;
  p.model.plantRateById = 0;
}

// The profile of the running program (the empty profile until one is installed). Code that reads
// one layer reads it through that layer's accessor (CurrentView3DProfile() in profile/view3d.h,
// and so on) and includes that layer's header alone.
const ProgramProfile& CurrentProgramProfile();
