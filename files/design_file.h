// The design file: header, settings block, floors with their objects, add-on data, saved views
// and palettes. Saving builds the whole file in memory and puts it in place only when it is
// complete (the old file stays otherwise); opening reads the file into a fresh design and replaces
// the open design's content only when the whole file was good.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/records/design.h"

struct DesignRecord;
struct DesignSettings;
struct LayerRecord;

inline constexpr int32_t kDesignFileVersion = 11200;
inline constexpr int16_t kTagEmbeddedData = 600;
inline constexpr int16_t kTagEmbeddedDataEnd = 601;
inline constexpr int16_t kTagEmbeddedSectionEnd = 602;

// Set by every writer of the design family when it starts and cleared after a complete write.
extern bool SavePendingFlag;
// "File Save Error": the file could not be written.
void ShowDesignSaveError();

// Where a finished file goes: (disk path, bytes) -> success. Replaceable for tests; by default
// the bytes replace the file atomically (temporary file in the same folder, then a rename).
using DesignFileSink = std::function<bool(const std::string&, std::string_view)>;
DesignFileSink SetDesignFileSink(DesignFileSink sink);

// Where the floors and objects lay in the file read: from the first byte of the layers section
// to the byte after its end tag; -1 when it was not read whole. `asStored`: the reader took them
// as they are (nothing dropped or put right), so a write of them gives these bytes again.
struct LayersSectionSpan {
  int32_t begin = -1, end = -1;
  bool asStored = false;
};

// Saves the active design to the path (the model's save: no dialog; a failure is told through
// the model's message event). True when the file was written; the design is then unmodified.
bool WriteDesignFile(const char* path);
// Builds the design file of the active design and hands it to the sink; false when it could not
// be built or stored (the file on the disk then stays as it was). No message, no flags.
bool StoreDesignFile(const char* path);
// The same at another write version (a companion's snapshots): what that version carries.
bool StoreDesignFileAtVersion(const char* path, int32_t version);
// The same with the floors and objects not written again but taken as they are: `layers` is a
// layers section (its end tag included) as a reader of this version found it. Everything around
// it (header, settings, add-on data, views, palettes) is the active design's.
bool StoreDesignFileWithLayers(const char* path, std::string_view layers);
// Builds a template-format file (".QTF", ".QSY") of the active design: the header, the settings
// block and every floor with its objects, then the end tag; no add-on data, views or palettes.
// Handed to the sink as StoreDesignFile does.
bool StoreTemplateFile(const char* path);
// The same with only the selected objects (a point or a child selected) of every floor, each
// written whole; the floors themselves are all written.
bool StoreSelectionTemplateFile(const char* path);
void WriteDesignHeader();
void WriteSettingsBlock();
// Notes, for the undo ring's comparison, the settings' fields that only show the design (the
// plans and floor shown, the working elevation and its pane, the id counters) of a settings
// record whose first byte lies `ahead` bytes past the stream's position.
void NoteSettingsViewBytes(int32_t ahead);
// Every floor record with its top-level objects (the selected ones only, when asked; only those
// `include` takes, when given), then the end tag.
void WriteDesignLayers(bool selectedOnly = false, bool (*include)(const ObjectRecord*) = nullptr);
void WriteLayerRecord(const LayerRecord* layer);
void WriteEmbeddedDataSection();
void WriteSavedViewsSection();

// Opens the design file at the path into the active design (the model's open: no dialog, no
// pane; a refused file is told through the model's message event and leaves the design as it
// was). When the file was read, the design's content is replaced and "design replaced" is raised
// once (kOpened), whatever the floors it brought; true when it also brought the three floors of
// the house.
bool ReadDesignFile(const char* path);
// The design file ReadDesignFile read last into the active design, and where its floors and
// objects lay in it; an empty path when the last read was refused. Read again, those floors and
// objects give the same design; where `layers.asStored`, they are also what a write of the
// design's floors gives.
struct OpenedDesignFile {
  std::string path;
  int32_t version = 0;
  LayersSectionSpan layers;
};
const OpenedDesignFile& LastOpenedDesignFile();
// The version a design file's header names: -1 when the file cannot be opened, 0 when the header
// is short or names no version this reader knows.
int32_t PeekDesignFileVersion(const char* path);
// When the file's first bytes name no version the reader takes, says what they are (an empty
// file, zeros, a newer version, no design) as the reader would, and true; false, silently, when
// the reader takes the header (or the file cannot be opened at all: it says nothing then).
bool RefuseUnreadableDesignHeader(const char* path);
// The top plan view (the view angles and the settings' view orientation), as after an open.
void TurnToPlanView(DesignSettings* settings);
// The view that a layer record of that name sets: its two view angles and the view orientation.
void SetViewOfLayer(const LayerRecord* layer, DesignSettings* settings);
void ReadDesignHeader();
// The layer section up to its end tag 400. False when the section is damaged (overrun, a group
// bracket that does not match, no end tag). A tag it does not know is passed over by its own two
// bytes, as older files may hold them; the bytes so passed over are counted (below).
bool ReadDesignLayers();
// The bytes the last layer sections read (since the last reset) passed over as unknown tags.
int32_t LayerBytesPassedOver();
void ResetLayerBytesPassedOver();
LayerRecord* ReadLayerRecord();
bool ReadEmbeddedDataSection();
bool ReadSavedViewsSection();
// True when an object was moved.
bool MoveViewLayerObjectsToFloors();

// A design being read: its settings, floors, add-on data and saved views go into a staged
// record (the active design meanwhile) while the open design stays as it was. Discard frees
// what was read; Commit puts it in place of the open design's content (add-on blocks replace
// those of the same tool, the texture table is kept).
struct StagedDesign {
  DesignRecord* target;
  DesignRecord staged{};
  bool palettesRead = false;  // the file carried a palette block: its palettes replace the design's

  explicit StagedDesign(DesignRecord* design);
  void Discard();
  // The staged design replaces the target's; with `holdReplaced` the floors it replaces wait to
  // be freed until the program has shown the new ones (see HoldReplacedFloors).
  void Commit(bool holdReplaced = false);
};

// The settings block of the version at the stream's position, without the load fixups; null (the
// stream marked damaged) when the block is not all there. A stored length above the version's size
// is stepped over.
DesignSettings* ReadSettingsBlockFromStream(int32_t version);
// The same with the settings' load fixups; the current version's block (ReadSettingsBlock11200) is
// the first step of every reader of a whole design.
DesignSettings* ReadSettingsBlockWithFixups(int32_t version);
DesignSettings* ReadSettingsBlock11200();

// Reads what follows the header in the loaded whole-file buffer into the staged design: the
// settings block as `settingsVersion` stores it (then `adjust`, when given, with the file's
// version), the floors, the add-on data of the versions that carry it, the saved views and the
// palettes. False when any section is damaged or incomplete.
bool ReadStagedSections(StagedDesign& stage, int32_t settingsVersion,
                        void (*adjust)(DesignSettings* settings, int32_t version),
                        LayersSectionSpan* layers = nullptr);

// The first of the three floors of the house (the first three layers) that is shown and active
// becomes the working floor. False when the design has fewer than three floors.
bool ChooseWorkingFloorOfHouse(DesignRecord* design);
