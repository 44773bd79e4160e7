// The modeller's object files (".QOB"), its hand-over file "\Shapewright.TMP" and the record
// sequence of its undo snapshots and copy buffer: a header, the design's settings block and
// tagged big-endian records of layers, objects, points and group brackets. The bytes go through
// the engine's record stream (files/design_stream.h); a file is read whole into the stream's
// buffer, so every count and length is bounded by the bytes left, and written whole beside its
// place and moved there only once complete.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

struct ModelLayer;
struct ModelObject;

// The versions of object files: 10000 (plain material ids, no translucency), 10001 (material
// references, translucent objects as kind 158), 10002 (the whole settings record, smoothing and
// reflectivity).
inline constexpr int32_t kModelFileVersionOldest = 10000;
inline constexpr int32_t kModelFileVersionMaterials = 10001;
inline constexpr int32_t kModelFileVersionCurrent = 10002;
// The version object files and the hand-over file are written in (10002 unless the start-up or
// an older-version export says otherwise).
extern int32_t ActiveFileVersion;
// Set by the callers that add a file's objects to the open design (the hand-over read at
// start-up, library insertion): the file's settings and layers are dropped, every object goes to
// the active layer, selected.
extern bool MergeReadFlag;
// Set whenever a custom (named) material is read.
extern bool CustomMaterialSeenFlag;

// Custom materials: ids from 50000, given out per run by name (without regard to case).
inline constexpr int32_t kFirstCustomModelMaterial = 50000;
int32_t RegisterModelTextureName(const char* name);
// The name of a custom material id; null when the id has none.
const char* FindModelCustomTextureName(int32_t id);
void ClearModelCustomTextureNames();
// How many custom names are known (the ids from 50000 up to 50000 + count - 1).
int32_t CountModelCustomTextureNames();

// Reads the file into the active design in place of its layers and settings (or, with
// MergeReadFlag, into its active layer). False, the design as it was, when there is no design,
// the file cannot be opened (no message), is of another version or is damaged (after the
// message).
bool ReadModelObjectFile(const char* path);
// Whether ReadModelObjectFile would take the file (a file it refuses is refused with the same
// message), reading nothing into the design.
bool CheckModelObjectFile(const char* path);
// Writes the active design whole in ActiveFileVersion; false when there is no design or the file
// could not be written whole (the old file then stays).
bool WriteModelObjectFile(const char* path);
// An undo snapshot: the whole model at version 10002, every point with its own detectable and
// locked bytes; written whole beside its place and moved there. And its reading in place of the
// model (never merged), which keeps the design's zoom and leaves the view as it is.
bool WriteModelSnapshotFile(const char* path);
bool ReadModelSnapshotFile(const char* path);

// The parts of the format, at the stream's position and versions.
void WriteModelFileHeader();
void WriteModelSettingsBlock();
bool ReadModelSettingsBlock();
bool ReadShortModelSettingsBlock();
void WriteModelRecords();
bool ReadModelRecords();
ModelLayer* ReadModelLayerRecord();
ModelObject* ReadModelObjectRecord(ModelLayer* layer, bool linkToLayer);
void ReadModelObjectHeader(ModelObject* object);
bool ReadModelObjectPoints(ModelObject* object);
void WriteModelObjectRecord(ModelObject* object);
void WriteModelObjectHeader(const ModelObject* object);
void WriteModelObjectPoints(const ModelObject* object);
// Tag 100 and the layer body (the engine's routine of this name writes the editor's floors).
void WriteLayerRecord(const ModelLayer* layer);
bool HasOutOfRangePoint(const ModelObject* object);
void WriteModelMaterialRef(int32_t id);
int32_t ReadModelMaterialRef();
void WriteModelStreamBytes(const void* bytes, int32_t count);
bool ReadModelStreamBytes(void* destination, int32_t count);
int32_t GetModelStreamPosition();

// Prepares the shared file dialog for object files ("Tarvo Shapewright (*.QOB)", QOB).
void SetupObjectFileDialogForModeller(HWND owner);

inline constexpr const char* kModelFormatCaption = "File Error - Unrecognized Format";
inline constexpr const char* kModelFormatText = "This file has been damaged or was not created by Tarvo 3D Shapewright.";
inline constexpr const char* kModelVersionCaption = "File Error - Unrecognized Version";
inline constexpr const char* kModelVersionText = "This file was created by a newer version of Tarvo 3D Shapewright.";
