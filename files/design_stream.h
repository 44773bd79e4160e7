// The record stream that every file of the design family is read and written through: typed
// big-endian (and, for the exchange file, little-endian) primitives over a file handle, a
// buffer in front of that file, or a growable memory stream that no file backs.
//
// There is one current stream. A file operation opens its file, sets the versions, switches to
// the buffer, reads or writes its records, flushes or releases the buffer and closes the file, in
// one synchronous sequence.
//
// Reading, the buffer is a window on the file: bytes are fetched as the records ask for them,
// never the whole file at once, so that a file far larger than any design (or one that is no
// design at all) costs no more memory than the records its header leads to. The file stays open
// until the buffer is released.
//
// Reads never pass the end of what they read from: a read that would is refused, leaves its
// destination as it was and sets the overrun flag, and every later read of the pass delivers
// nothing. Writes that cannot be stored (a full disk, memory that runs out) set the write-failed
// flag, which the file writers test before they report success.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct DesignStream {
  HFILE file = -1;
  bool buffered = false;   // the whole-file buffer is in use (takes precedence)
  bool memoryMode = false; // the memory stream is in use
  uint8_t* buffer = nullptr;
  int32_t bufferPos = 0;
  int32_t bufferSize = 0;      // valid bytes while reading
  int32_t bufferCapacity = 0;  // allocated bytes
  // While reading through a window (LoadWholeFileBuffer): the file it is fetched from, the file
  // offset of the buffer's first byte and the file's length. Without a file (-1) the buffer holds
  // the whole source, as the tests and the memory-stream readers hand it over.
  HFILE windowFile = -1;
  int32_t windowBase = 0;
  int32_t sourceLength = 0;
  int32_t growthStep = 0;
  uint8_t* memory = nullptr;   // survives mode switches; freed by its owner
  int32_t memoryLength = 0;    // bytes written while writing, read position while reading
  int32_t memorySize = 0;      // bytes held by the memory stream (the end for its readers)
  int32_t memoryCapacity = 0;
  bool overrun = false;        // a read passed the end, or a reader found a bad record
  bool writeFailed = false;    // a write could not be stored
  int32_t readVersion = 0;
  int32_t writeVersion = 0;
  int16_t headerWord = 2;
  // The running program's own dialect: its rows after each header and point (ProgramProfile).
  bool programDialect = false;
};

// The current stream.
extern DesignStream Stream;

inline constexpr int32_t kStreamGrowthStep = 1 << 20;

// The version a test of the stream code names, as the running program's stream knows it: a
// program whose newest version is another than the engine's (ProgramProfile::newestStreamVersion)
// has it where the engine's tests name 11100 and 11200; every other version stays.
int32_t StreamVersionNamed(int32_t version);
// Material ids from here on are custom textures known to files by their names.
inline constexpr int32_t kFirstCustomMaterialId = 20000;

// ----- modes -----
// Frees a leftover whole-file buffer and starts buffered writing (the buffer is allocated by the
// first write); clears the write-failed flag.
void BeginBufferedWrite();
// Writes the buffered bytes to the file in one write, frees the buffer and leaves buffered mode.
// False when the write did not put every byte down or when an earlier write of the pass failed.
bool FlushBufferedWrite(HFILE file);
// The buffered bytes, when every write of the pass succeeded, replace the file at the path whole
// (written beside it and moved into place); the buffer is freed and the stream reset either way.
// False when a write failed or the file could not be replaced (the old one stays).
bool ReplaceFileWithBufferedWrite(const char* path);
// The bytes the buffered write holds so far, in its buffer (empty without one): to be put down
// before the buffer is released.
std::string_view BufferedWriteBytes();
// Takes back what the buffered write put down after its first `length` bytes (nothing when it
// holds no more).
void TruncateBufferedWrite(int32_t length);
// Puts the read window in front of the file (from its current offset to its end) and switches to
// buffered reading; clears the overrun flag. Only the first bytes are fetched here; the rest as the
// readers ask for them, so the file must stay open until ReleaseFileBuffer. False (the stream
// stays in direct mode) when the window cannot be allocated or the first bytes cannot be read.
bool LoadWholeFileBuffer(HFILE file);
void ReleaseFileBuffer();
// Puts a copy of the bytes in the read buffer as the whole source (no file behind it) and switches
// to buffered reading; clears the overrun flag. False (the stream in direct mode) when the copy
// cannot be made. ReleaseFileBuffer frees it.
bool LoadStreamBufferFromBytes(std::string_view bytes);
// The next n bytes without taking them, fetched into the window when they are not there yet; null
// (nothing changed) when fewer than n remain. The pointer holds until the next read.
const uint8_t* PeekStreamBytes(int32_t n);
int32_t GetOpenFileLength(HFILE file);
// The buffer position in buffered mode, the memory read position in memory mode, else the
// file's offset.
int32_t GetStreamPosition(HFILE file);
// Bytes that remain to be read from the current source; what a length read from the stream is
// checked against.
int32_t StreamBytesLeft();
// Frees the memory stream and sets its length to 0 (before a new pass of writing).
void ResetMemoryStream();
// Puts the stream back to idle: no mode, no buffers (the memory stream is kept), no flags.
void ResetStreamState();

// ----- bytes that only show the design -----
// While a list is set, the writers note in it where they write what only shows the design as the
// user works on it (the selection, the floors and plans shown and worked on): the undo ring leaves
// those bytes out when it decides whether an edit changed the design. Ranges are offsets from the
// start of what is being written; touching ranges are joined.
struct StreamRange {
  int32_t offset;
  int32_t length;
  bool operator==(const StreamRange&) const = default;
};
void SetNotedViewBytes(std::vector<StreamRange>* list);  // null: nothing is noted
// Notes the `length` bytes that start `ahead` bytes after the current write position.
void NoteViewBytes(int32_t length, int32_t ahead = 0);

// ----- raw access -----
void WriteStreamBytes(const void* bytes, int32_t n);
// False (destination untouched, overrun set) when fewer than n bytes remain.
bool ReadStreamBytes(void* dest, int32_t n);
// Sets the overrun flag: a reader found a record it cannot take. Every later read of the pass
// delivers nothing until the flag is cleared (LoadWholeFileBuffer clears it; memory-stream readers
// clear it themselves before they start).
void MarkStreamDamaged();
// Reads and drops n bytes; false when fewer remain.
bool SkipStreamBytes(int32_t n);

// ----- big-endian primitives -----
void WriteInt16BE(int16_t value);
void WriteUInt16BE(uint16_t value);
void WriteInt32BE(int32_t value);
void WriteUInt32BE(uint32_t value);
void WriteFloatBE(float value);
void WriteUInt8(uint8_t value);
// Each stores through the pointer and returns the value; a null pointer reads nothing and returns
// 0. A failed read leaves the destination as it was and returns it.
int16_t ReadInt16BE(int16_t* value);
uint16_t ReadUInt16BE(uint16_t* value);
int32_t ReadInt32BE(int32_t* value);
uint32_t ReadUInt32BE(uint32_t* value);
float ReadFloatBE(float* value);
uint8_t ReadUInt8(uint8_t* value);
// Reading helpers that return 0 (and leave the overrun flag set) when the stream has ended.
int16_t NextInt16BE();
int32_t NextInt32BE();
float NextFloatBE();
uint8_t NextUInt8();

// A material or texture id: ids below 20000 as one int32; custom ids as -1, the name length and
// the name of the active design's texture table entry. The reader never answers -1: an escape
// without a name is no material (0), and so the writer stores -1 itself, which names no texture.
inline constexpr int32_t kMaterialRefEscape = -1;
void WriteMaterialRef(int32_t id);
int32_t ReadMaterialRef();
// A material id stored as a plain int32 (older records, and the ids below 20000 of the reference
// form) as the reference form can carry it: -1, which names no texture, and a custom id that the
// active design's texture table does not name (custom ids live only while the program runs, and
// files name custom textures) are 0, no material. So what was read is what a save reads back.
int32_t MaterialOfPlainId(int32_t id);

// ----- little-endian twins (the exchange file) -----
void WriteInt16LE(int16_t value);
void WriteInt32LE(int32_t value);
int16_t ReadInt16LE(int16_t* value);
int32_t ReadInt32LE(int32_t* value);
void WriteUInt32LE(uint32_t value);
void WriteFloatLE(float value);
uint32_t ReadDwordLE(uint32_t* value);
float ReadFloatLE(float* value);
int16_t NextInt16LE();
int32_t NextInt32LE();
void WriteMaterialRefLE(int32_t id);
int32_t ReadMaterialRefLE();

// Reads an int32 length and that many bytes as a NUL-terminated heap string (null for a length
// of 0 or less, and for bytes that begin with a NUL: the writer stores both as no text). Lengths beyond what remains of the stream, or above `limit`, are refused: the
// overrun flag is set, *ok becomes false and nothing is allocated.
char* ReadCountedString(int32_t limit, bool* ok);
// Reads an int32 length and the bytes into a fixed field of `capacity` bytes (at most capacity-1
// are kept, the rest of a longer text is read and dropped); false when the length is impossible.
bool ReadCountedStringInto(char* field, int32_t capacity);
// int32 length and the characters (0 and nothing for null or empty).
void WriteCountedString(const char* text);
// The same with a little-endian length (the exchange file).
char* ReadCountedStringLE(int32_t limit, bool* ok);
bool ReadCountedStringIntoLE(char* field, int32_t capacity);
void WriteCountedStringLE(const char* text);
