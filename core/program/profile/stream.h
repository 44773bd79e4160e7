// The files layer's switches: how the design-family files, the undo snapshots and the copy
// buffer are written and read by a program, and the reader's steps a program hooks in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wintypes.h"
#include "core/program/profile/fields.h"
#include "core/geometry/snap_kinds.h"
#include "core/geometry/snap_rules.h"

struct ObjectRecord;
struct OutlinePoint;
struct SettingsBlockVersion;
struct UndoRing;

struct StreamProfile {
  // Fixed record sizes of the design file: the name field of a floor (layer) record, in bytes
  // (the name keeps at most 255 characters; a longer field is passed over).
  int layerNameBytes = 256;

  // Whether a snapshot read for an undo (staged, not yet taken) holds what the program needs of
  // a design beyond the three floors every snapshot must bring; null: nothing more.
  bool (*snapshotCheck)() = nullptr;

  // The ring the undo commands and every recorded step use (the editor's ring when null).
  UndoRing* undoRing = nullptr;

  // The record stream in the program's own dialect (Stream.programDialect, set by the program's
  // own writers and readers around one pass): rows written after an object's header and after
  // each outline point, read back at the same places (none when null); and the bytes of an
  // attachment's record in the dialect when it is older than 10800 (design files keep 60).
  void (*writeObjectRows)(const ObjectRecord* object) = nullptr;
  void (*readObjectRows)(ObjectRecord* object) = nullptr;
  void (*writePointRows)(const OutlinePoint* point) = nullptr;
  void (*readPointRows)(OutlinePoint* point) = nullptr;
  int legacyAttachmentBytes = 60;
  // The stream's versions as the program knows them: the version its readers' and writers' tests
  // name where the engine's name 11100 and 11200 (0: those two; the newest version then carries
  // the header's trailing fields and the saved views' tail), and the version of its undo
  // snapshots (0: the design file's).
  int32_t newestStreamVersion = 0;
  int32_t undoSnapshotVersion = 0;
  // A roof sub-item's record carries the two flip bytes behind its roof plane (off: it goes
  // straight on to the two zero words, on writing and on reading).
  bool roofItemFlipBytes = true;
  // A design opened whose topography file cannot be found is told (off: a program that shows no
  // ground keeps quiet).
  bool tellsMissingTopography = true;
  // Whether the design-family files the program writes and reads carry the add-ons' data section.
  bool streamEmbeddedData = true;
  // The reader's changes of what files stored, which a program's stream may not make: the
  // levelling of floor points of older files, the lights' 75/25 defaults of 10700..11100, the
  // clearing of the group id 103, the regrowth of plants and the conversions of staircases,
  // railings and decks of files before the newest version (off: every point keeps its stored
  // height, every light, group, plant, staircase, railing and deck its values).
  bool readerAdjustsStoredValues = true;
  // Every object read (parts and linked objects read inside another's body too) gets its texture
  // mapping from its outline before it is rebuilt.
  bool readerOutlineBoundsPerObject = false;
  // The settings block a symbol file's header is followed by, by version (the design file's table
  // when null): a version it does not name is refused.
  const SettingsBlockVersion* symbolSettingsSizes = nullptr;
  size_t symbolSettingsSizeCount = 0;
  // The copy buffer: the version and dialect of its stream (the design file's when 0), the step
  // the paste offset grows by, whether a paste is centred in the plan and aligned to the grid
  // (off: moved by the offset alone), and the message when it goes to the floor it came from (the
  // editor's when null). A program without palette links copies no clipboard palette and pastes
  // without the palette-link question; one whose pastes are centred may leave them off the grid,
  // exactly at the step.
  int copyBufferVersion = 0;
  bool copyBufferDialect = false;
  float pasteOffsetStep = 12.0f;
  bool pastePlacedInView = true;
  const char* pasteSameFloorText = nullptr;
  bool copyBufferPaletteLinks = true;
  bool pasteAlignsToGrid = true;
  // A group of an add-on tool (one with a group id) that comes in a paste is dropped with its
  // members at its end (off: it is pasted as it came).
  bool pasteDropsToolGroups = false;

  // The design reader's steps (none when null): before a design file is read; after an object's
  // header and after its outline points are read (every reader of the design family reaches
  // objects through these); on a settings block just read, before the reader's own resets; and
  // once an opened design is shown (false: the design is refused and left empty).
  void (*beforeDesignRead)() = nullptr;
  void (*afterObjectHeaderRead)(ObjectRecord* object) = nullptr;
  void (*afterOutlinePointsRead)(ObjectRecord* object) = nullptr;
  // After an object is read whole and its generated parts are rebuilt, before the caller takes it
  // (the objects a reader frees again are seen here with their parts).
  void (*afterObjectRead)(ObjectRecord* object) = nullptr;

  // Services.
  bool keepsUndo = true;          // undo snapshots and the backup state
  bool addOnTools = true;         // add-on tool list, categories, descriptors and their data blocks

  bool operator==(const StreamProfile&) const = default;
};

// Every switch of the layer, in order (see core/program/profile/fields.h).
#define STREAM_PROFILE_FIELDS(X, L) \
  X(L, layerNameBytes) X(L, snapshotCheck) X(L, undoRing) X(L, writeObjectRows) \
  X(L, readObjectRows) X(L, writePointRows) X(L, readPointRows) X(L, legacyAttachmentBytes) \
  X(L, newestStreamVersion) X(L, undoSnapshotVersion) X(L, roofItemFlipBytes) X(L, tellsMissingTopography) \
  X(L, streamEmbeddedData) X(L, readerAdjustsStoredValues) X(L, readerOutlineBoundsPerObject) \
  X(L, symbolSettingsSizes) X(L, symbolSettingsSizeCount) X(L, copyBufferVersion) \
  X(L, copyBufferDialect) X(L, pasteOffsetStep) X(L, pastePlacedInView) X(L, pasteSameFloorText) \
  X(L, copyBufferPaletteLinks) X(L, pasteAlignsToGrid) X(L, pasteDropsToolGroups) \
  X(L, beforeDesignRead) X(L, afterObjectHeaderRead) X(L, afterOutlinePointsRead) \
  X(L, afterObjectRead) X(L, keepsUndo) X(L, addOnTools)
PROFILE_FIELDS_COVER(StreamProfile, STREAM_PROFILE_FIELDS);

// The running program's switches of the layer (the layer of its profile in effect; the empty
// profile's until a program installs one).
const StreamProfile& CurrentStreamProfile();
