// The records of the animator's dialect of the design stream: version 10500 records whose headers
// carry the path fields and whose points carry the key-point fields, the document record of its
// snapshots, and the snapshot itself. The records are the editor's (files/object_records.h)
// written and read in the dialect (Stream.programDialect) with the rows below as the profile's
// steps; the callers put the animator's profile in force.
#pragma once

#include <cstdint>
#include <string>

struct DesignSettings;
struct ObjectRecord;
struct OutlinePoint;
struct ProgramProfile;

inline constexpr int32_t kAnimatorStreamVersion = 10500;
// The rows after a header (the path name, export order and the four path flags, 136 bytes) and
// after each point (the key-point fields, 30 bytes), for every object and point.
inline constexpr int32_t kPathRowBytes = 136;
inline constexpr int32_t kKeyPointRowBytes = 30;
void WritePathRowsForDadaraza(const ObjectRecord* object);
void ReadPathRowsForDadaraza(ObjectRecord* object);
void WriteKeyPointRowsForDadaraza(const OutlinePoint* point);
void ReadKeyPointRowsForDadaraza(OutlinePoint* point);
// The animator's stream dialect in its profile: the path and key-point fields with the rows that
// write and read them, and the copy buffer in the dialect. The stream layer's maker of the
// program puts it, and the fuzz targets of its streams take it alone, without the program.
void PutAnimatorStreamDialect(ProgramProfile& p);

// The document record of a snapshot: the raw settings record, the plan display flags and the
// animator's settings fields.
inline constexpr int32_t kDocumentSettingsBytes = 3698;
void WriteDocumentRecordForDadaraza();
// Every floor record with the paths on it (all objects when `pathsOnly` is off), then the end tag.
void WriteFloorsAndObjectsInDialect(bool pathsOnly);

// A snapshot of the active design: the header (10500), the document record, every floor with its
// paths, the end tag, then the design's other objects (the design file's version and its floors
// and objects in that version's records); written whole or not at all.
bool WriteSnapshotFile(const char* path);
// Reads a snapshot into the active design: its paths, each onto the design's floor of the name it
// was written under (selected), and its settings; false (the design as it was) when the file
// cannot be read or does not read whole. The design's other objects as the snapshot holds them
// (the floors and objects after the version) go to `objects` when given; empty for a snapshot
// without them.
bool ReadSnapshotFile(const char* path, std::string* objects = nullptr);

// An animation path file: every floor record with the paths on it, then the end tag, with no
// header and no document record (always this dialect's version); written whole or not at all.
bool WritePathStreamFile(const char* path);
enum class DialectFileRead { Read, NotOpened, Damaged };
// Reads a path file into the active design: its paths onto the design's floors of the names they
// were written under (else the working floor), selected, in place of the design's paths
// (`replace`) or after them (their export orders then follow the design's). NotOpened when the
// file cannot be opened, Damaged when it does not read whole or holds anything but paths; either
// way the design is as it was.
DialectFileRead ReadPathStreamFile(const char* path, bool replace);
// Whether the path file would read (Read, NotOpened or Damaged as above), the design left as it
// was: the import checks the file before it asks whether its paths replace the design's.
DialectFileRead CheckPathStreamFile(const char* path);
