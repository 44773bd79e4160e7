/*
 * Reads and writes the binary design stream through one shared state, Stream, which works in one
 * of three modes: a buffer in memory, the memory stream, or direct calls on a file handle, tested
 * in that order. The typed readers and writers settle byte order and pass their bytes to
 * ReadStreamBytes and WriteStreamBytes, which choose the mode. A buffered read may have a file
 * behind it, and then the buffer is a window that moves forward on demand. Failures stick: overrun
 * makes later reads fail and writeFailed records a lost write, so a caller can run through many
 * fields and check once at the end.
 */
#include "files/design_stream.h"

#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "core/program/profile/stream.h"
#include "core/appearance/texture_table.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

DesignStream Stream;

// Versions 11100 and 11200 are answered with the current profile's newest version when it names
// one (nonzero); every other number comes back unchanged.
int32_t StreamVersionNamed(int32_t version) {
  const int32_t newest = CurrentStreamProfile().newestStreamVersion;
  return newest != 0 && (version == 11100 || version == 11200) ? newest : version;
}

namespace {
// Not owned here: the list must outlive its use, and null turns the noting off.
std::vector<StreamRange>* NotedViewBytes = nullptr;
}

void SetNotedViewBytes(std::vector<StreamRange>* list) { NotedViewBytes = list; }

// Notes a range that starts `ahead` bytes past the current position. A range that begins where the
// last one ended extends it: after {100, 8}, noting 4 bytes at 108 leaves the single entry {100,
// 12}. Only the last entry is compared, so ranges noted out of order stay separate.
void NoteViewBytes(int32_t length, int32_t ahead) {
  if (!NotedViewBytes || length <= 0) return;
  const int32_t offset = GetStreamPosition(Stream.file) + ahead;
  std::vector<StreamRange>& list = *NotedViewBytes;
  if (!list.empty() && list.back().offset + list.back().length == offset)
    list.back().length += length;
  else
    list.push_back({offset, length});
}

// WriteOrdered and ReadOrdered swap for big-endian fields only and copy little-endian ones as they
// lie in memory, which holds only on such a host.
static_assert(std::endian::native == std::endian::little, "the stream converts from little-endian hosts");

namespace {

// What one fetch asks of the file: large enough that a design takes few reads, small enough that a
// file that is not one costs nothing to refuse.
constexpr int32_t kReadWindowBytes = 256 * 1024;

// A windowFile of -1 says that no file stands behind the buffer, so FetchIntoWindow can't go
// beyond the bytes already held.
void ClearWindow() {
  Stream.windowFile = -1;
  Stream.windowBase = 0;
  Stream.sourceLength = 0;
}

// Makes the window hold the next n bytes: what is left of it moves to its front and the file fills
// the rest. False when the file has fewer bytes left, memory runs out or the file cannot be read
// (the readers then take the file as ending there).
bool FetchIntoWindow(int32_t n) {
  if (int64_t{Stream.bufferPos} + n <= Stream.bufferSize) return true;
  if (Stream.windowFile < 0 || !Stream.buffer) return false;
  // The file offset of the next unread byte. With base 0, position 262140, size 262144 and a file
  // of 300000 bytes, asking for 8 keeps 4 bytes, sets want to 37860 and reads 37856 more from
  // offset 262144.
  const int64_t at = int64_t{Stream.windowBase} + Stream.bufferPos;
  if (at + n > Stream.sourceLength) return false;
  const int32_t kept = Stream.bufferSize - Stream.bufferPos;
  const int64_t left = Stream.sourceLength - at;
  const int32_t want = static_cast<int32_t>(std::min<int64_t>(left, std::max(n, kReadWindowBytes)));
  // Happens when one request is larger than the block; realloc carries the unread bytes over, and
  // on failure the old block and the window stay as they were.
  if (want > Stream.bufferCapacity) {
    void* grown = std::realloc(Stream.buffer, static_cast<size_t>(want) + 1);
    if (!grown) return false;
    Stream.buffer = static_cast<uint8_t*>(grown);
    Stream.bufferCapacity = want;
  }
  // The unread tail may overlap its new place at the front, hence memmove.
  if (kept > 0) std::memmove(Stream.buffer, Stream.buffer + Stream.bufferPos, static_cast<size_t>(kept));
  Stream.windowBase = static_cast<int32_t>(at);
  Stream.bufferPos = 0;
  // Until the read has succeeded the window claims only the kept bytes. Base and position already
  // agree with them, so a failed read leaves the stream position unchanged.
  Stream.bufferSize = kept;
  const LONG from = static_cast<LONG>(at + kept);
  const UINT more = static_cast<UINT>(want - kept);
  if (_llseek(Stream.windowFile, from, 0) != from || _lread(Stream.windowFile, Stream.buffer + kept, more) != more)
    return false;
  Stream.bufferSize = want;
  return true;
}

}  // namespace

// Starts an empty write. The buffer stays null until the first WriteStreamBytes, and from then on
// bufferPos is the number of bytes written; bufferSize is not used for writing.
void BeginBufferedWrite() {
  std::free(Stream.buffer);
  Stream.buffer = nullptr;
  Stream.buffered = true;
  Stream.bufferPos = Stream.bufferSize = Stream.bufferCapacity = 0;
  ClearWindow();
  Stream.growthStep = kStreamGrowthStep;
  Stream.writeFailed = false;
}

// A view into the live buffer, not a copy: the next write may move the block and ReleaseFileBuffer
// frees it, so it must be used before either.
std::string_view BufferedWriteBytes() {
  return Stream.buffer ? std::string_view(reinterpret_cast<const char*>(Stream.buffer), static_cast<size_t>(Stream.bufferPos))
                       : std::string_view();
}

// Only ever shortens: a negative length or one at or past the end changes nothing. The block keeps
// its capacity, and the next write goes over the dropped bytes.
void TruncateBufferedWrite(int32_t length) {
  if (Stream.buffered && length >= 0 && length < Stream.bufferPos) Stream.bufferPos = length;
}

// Ends the write whether or not it succeeds. A write that put down no bytes has no buffer and
// returns false, leaving the target alone. The state reset also clears writeFailed, so the return
// value is the only report of a failure.
bool ReplaceFileWithBufferedWrite(const char* path) {
  // Put down straight from the buffer: a copy of a file of tens of megabytes took as long as a
  // good part of the write.
  bool complete = !Stream.writeFailed && Stream.buffer && path && *path;
  // The bytes are a view of the buffer, so the file has to be replaced before the buffer is
  // released.
  if (complete) complete = casarix::ReplaceFileAtomically(casarix::ResolvePathForWriting(path), BufferedWriteBytes());
  ReleaseFileBuffer();
  ResetStreamState();
  return complete;
}

// Writes at the handle's current position. Unlike ReplaceFileWithBufferedWrite, it counts an empty
// buffer as complete, and it leaves writeFailed set after a failure for the caller to find later.
bool FlushBufferedWrite(HFILE file) {
  bool complete = !Stream.writeFailed;
  if (Stream.buffer) {
    UINT n = static_cast<UINT>(Stream.bufferPos);
    if (n > 0 && _lwrite(file, reinterpret_cast<LPCSTR>(Stream.buffer), n) != n) complete = false;
    std::free(Stream.buffer);
    Stream.buffer = nullptr;
  }
  Stream.buffered = false;
  Stream.bufferPos = Stream.bufferSize = Stream.bufferCapacity = 0;
  if (!complete) Stream.writeFailed = true;
  return complete;
}

// Measures by seeking to the end and then back, so the caller's position is kept. A failed seek to
// the end counts as length 0.
int32_t GetOpenFileLength(HFILE file) {
  LONG here = _llseek(file, 0, 1);
  LONG end = _llseek(file, 0, 2);
  _llseek(file, here, 0);
  return end < 0 ? 0 : static_cast<int32_t>(end);
}

// Loads only the first window, from the handle's current position; the rest follows through
// FetchIntoWindow, so the handle must stay open while the stream is read. Positions remain offsets
// in the file, because windowBase starts at `here`.
bool LoadWholeFileBuffer(HFILE file) {
  ReleaseFileBuffer();
  Stream.overrun = false;
  const int32_t length = GetOpenFileLength(file);
  const LONG here = _llseek(file, 0, 1);
  if (here < 0 || here > length) return false;
  auto* block = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(kReadWindowBytes) + 1));
  if (!block) return false;
  Stream.buffer = block;
  Stream.bufferCapacity = kReadWindowBytes;
  Stream.buffered = true;
  Stream.bufferPos = Stream.bufferSize = 0;
  Stream.windowFile = file;
  Stream.windowBase = here;
  Stream.sourceLength = length;
  // At the end of the file this asks for 0 bytes, which succeeds without a read and leaves an
  // empty window.
  if (!FetchIntoWindow(std::min(length - here, kReadWindowBytes))) {
    ReleaseFileBuffer();
    return false;
  }
  return true;
}

// Copies the bytes, so the caller's storage may go afterwards. ReleaseFileBuffer has left
// windowFile at -1, so reads end at the last byte of the copy.
bool LoadStreamBufferFromBytes(std::string_view bytes) {
  ReleaseFileBuffer();
  Stream.overrun = false;
  if (bytes.size() > static_cast<size_t>(INT32_MAX) - 1) return false;
  const auto length = static_cast<int32_t>(bytes.size());
  // The extra byte keeps the request above zero for empty input, where malloc may return null and
  // look like a lack of memory.
  auto* block = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(length) + 1));
  if (!block) return false;
  if (length > 0) std::memcpy(block, bytes.data(), bytes.size());
  Stream.buffer = block;
  Stream.bufferCapacity = Stream.bufferSize = length;
  Stream.bufferPos = 0;
  Stream.buffered = true;
  Stream.sourceLength = length;
  return true;
}

// Leaves overrun and writeFailed as they are, so the outcome of a read or write can still be asked
// after its buffer has gone.
void ReleaseFileBuffer() {
  std::free(Stream.buffer);
  Stream.buffer = nullptr;
  Stream.buffered = false;
  Stream.bufferPos = Stream.bufferSize = Stream.bufferCapacity = 0;
  ClearWindow();
}

// Looks ahead without moving the position and without marking overrun when too little is left. The
// fetch may shift or move the block, so the pointer holds only until the next stream call. Direct
// file mode has nothing to point into and gives null.
const uint8_t* PeekStreamBytes(int32_t n) {
  if (Stream.overrun || n < 0) return nullptr;
  if (Stream.buffered) {
    if (!Stream.buffer || !FetchIntoWindow(n)) return nullptr;
    return Stream.buffer + Stream.bufferPos;
  }
  if (Stream.memoryMode && Stream.memory && int64_t{Stream.memoryLength} + n <= Stream.memorySize)
    return Stream.memory + Stream.memoryLength;
  return nullptr;
}

// The handle matters only in direct mode; otherwise the position comes from the shared state.
// During a buffered write windowBase is 0, so this is the count of bytes written.
int32_t GetStreamPosition(HFILE file) {
  if (Stream.buffered) return Stream.windowBase + Stream.bufferPos;
  if (Stream.memoryMode) return Stream.memoryLength;
  LONG here = _llseek(file, 0, 1);
  return here < 0 ? 0 : static_cast<int32_t>(here);
}

int32_t StreamBytesLeft() {
  if (Stream.buffered) {
    if (!Stream.buffer) return 0;
    // Counts to the end of the file and not of the window, so length checks accept a field that
    // has not been fetched yet.
    if (Stream.windowFile >= 0) return Stream.sourceLength - Stream.windowBase - Stream.bufferPos;
    return Stream.bufferSize - Stream.bufferPos;
  }
  if (Stream.memoryMode) return Stream.memory ? Stream.memorySize - Stream.memoryLength : 0;
  int32_t left = GetOpenFileLength(Stream.file) - GetStreamPosition(Stream.file);
  return left < 0 ? 0 : left;
}

void ResetMemoryStream() {
  std::free(Stream.memory);
  Stream.memory = nullptr;
  Stream.memoryLength = Stream.memorySize = Stream.memoryCapacity = 0;
}

// Doesn't close the handle it forgets, and keeps the memory stream's block, which
// ResetMemoryStream frees.
void ResetStreamState() {
  ReleaseFileBuffer();
  Stream.memoryMode = false;
  Stream.overrun = false;
  Stream.writeFailed = false;
  Stream.programDialect = false;
  Stream.file = -1;
}

// Grows a block to hold `needed` bytes; false (block unchanged) when it cannot. `zeroed`: the new
// room is cleared, as the memory stream keeps it; the write buffer is read only up to where it
// was written, and clearing its room took a good part of a large export.
static bool Reserve(uint8_t*& block, int32_t& capacity, int64_t needed, int64_t proposal, bool zeroed = true) {
  if (needed <= capacity) return true;
  if (needed > std::numeric_limits<int32_t>::max()) return false;
  int64_t size = proposal < needed ? needed : proposal;
  // A generous proposal that passes the 32-bit limit falls back to exactly what is needed, so
  // growth fails only when the data itself can't fit.
  if (size > std::numeric_limits<int32_t>::max()) size = needed;
  void* grown = std::realloc(block, static_cast<size_t>(size));
  if (!grown) return false;
  if (zeroed) std::memset(static_cast<uint8_t*>(grown) + capacity, 0, static_cast<size_t>(size - capacity));
  block = static_cast<uint8_t*>(grown);
  capacity = static_cast<int32_t>(size);
  return true;
}

// Returns nothing: bytes that can't be stored are dropped and writeFailed is set. Later writes may
// still succeed, so the flag has to be checked before the output is used.
void WriteStreamBytes(const void* bytes, int32_t n) {
  if (n <= 0) return;
  if (Stream.buffered) {
    int64_t needed = int64_t{Stream.bufferPos} + n;
    // Grown by half of what it holds at least, so that a large file is not copied over and over.
    const int64_t step = Stream.growthStep > Stream.bufferCapacity / 2 ? Stream.growthStep : Stream.bufferCapacity / 2;
    // With a capacity of 1000000 and a growth step below 500000, a 100-byte write that doesn't fit
    // proposes 1500100 bytes.
    int64_t proposal = Stream.buffer ? int64_t{Stream.bufferCapacity} + n + step
                                     : (n > Stream.growthStep ? n : Stream.growthStep);
    if (!Reserve(Stream.buffer, Stream.bufferCapacity, needed, proposal, false)) {
      Stream.writeFailed = true;
      return;
    }
    std::memcpy(Stream.buffer + Stream.bufferPos, bytes, static_cast<size_t>(n));
    Stream.bufferPos += n;
  } else if (Stream.memoryMode) {
    int64_t needed = int64_t{Stream.memoryLength} + n;
    if (!Reserve(Stream.memory, Stream.memoryCapacity, needed, needed * 2)) {
      Stream.writeFailed = true;
      return;
    }
    std::memcpy(Stream.memory + Stream.memoryLength, bytes, static_cast<size_t>(n));
    Stream.memoryLength += n;
    // memoryLength is the cursor for reading and writing alike; memorySize is the furthest point
    // written and bounds the reads.
    if (Stream.memoryLength > Stream.memorySize) Stream.memorySize = Stream.memoryLength;
  } else if (_lwrite(Stream.file, static_cast<LPCSTR>(bytes), static_cast<UINT>(n)) != static_cast<UINT>(n)) {
    Stream.writeFailed = true;
  }
}

// Shares the flag with running out of bytes, so after a bad value every later read fails as well.
void MarkStreamDamaged() { Stream.overrun = true; }

// All or nothing: in each mode `dest` is written only once all n bytes are there. Zero bytes
// succeed unless the stream has already failed; a negative count fails without marking it.
bool ReadStreamBytes(void* dest, int32_t n) {
  if (Stream.overrun) return false;
  if (n <= 0) return n == 0;
  if (Stream.buffered) {
    if (!Stream.buffer) {
      Stream.overrun = true;
      return false;
    }
    if (!FetchIntoWindow(n)) {
      // With the buffer gone, StreamBytesLeft answers 0, and nothing after the failed field can be
      // taken from the window.
      std::free(Stream.buffer);
      Stream.buffer = nullptr;
      Stream.overrun = true;
      return false;
    }
    std::memcpy(dest, Stream.buffer + Stream.bufferPos, static_cast<size_t>(n));
    Stream.bufferPos += n;
    return true;
  }
  if (Stream.memoryMode) {
    if (!Stream.memory || int64_t{Stream.memoryLength} + n > Stream.memorySize) {
      Stream.overrun = true;
      return false;
    }
    std::memcpy(dest, Stream.memory + Stream.memoryLength, static_cast<size_t>(n));
    Stream.memoryLength += n;
    return true;
  }
  // Direct reads go through a scratch block so that a short read leaves the destination as it was.
  auto* scratch = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(n)));
  if (!scratch) {
    Stream.overrun = true;
    return false;
  }
  UINT got = _lread(Stream.file, scratch, static_cast<UINT>(n));
  bool whole = got == static_cast<UINT>(n);
  if (whole)
    std::memcpy(dest, scratch, static_cast<size_t>(n));
  else
    Stream.overrun = true;
  std::free(scratch);
  return whole;
}

bool SkipStreamBytes(int32_t n) {
  if (Stream.overrun) return false;
  if (n <= 0) return n == 0;
  if (n > StreamBytesLeft()) {
    Stream.overrun = true;
    return false;
  }
  if (Stream.buffered) {
    if (int64_t{Stream.bufferPos} + n <= Stream.bufferSize) {
      Stream.bufferPos += n;
    } else {
      // Skipped bytes beyond the window are never fetched: the window starts again behind them.
      Stream.windowBase += Stream.bufferPos + n;
      // From base 0, position 262000 and size 262144, skipping 1000 gives base 263000 with an
      // empty window, so the reported position is right before anything is fetched.
      Stream.bufferPos = Stream.bufferSize = 0;
    }
  } else if (Stream.memoryMode) {
    Stream.memoryLength += n;
  } else {
    _llseek(Stream.file, n, 1);
  }
  return true;
}

static uint16_t SwapBytes(uint16_t v) { return static_cast<uint16_t>((v << 8) | (v >> 8)); }
static uint32_t SwapBytes(uint32_t v) { return __builtin_bswap32(v); }

template <typename T>
static void WriteOrdered(T value, bool bigEndian) {
  static_assert(sizeof(T) == 2 || sizeof(T) == 4);
  using U = std::conditional_t<sizeof(T) == 2, uint16_t, uint32_t>;
  // Floats are swapped as integer bits, so no float ever holds the reversed pattern. The int32
  // value 1 goes out as 00 00 00 01 big-endian and 01 00 00 00 little-endian.
  U bits = std::bit_cast<U>(value);
  if (bigEndian) bits = SwapBytes(bits);
  WriteStreamBytes(&bits, sizeof bits);
}

// On failure `*value` keeps what it held and that is returned, so a caller can preset a default. A
// null pointer returns zero and consumes nothing.
template <typename T>
static T ReadOrdered(T* value, bool bigEndian) {
  if (!value) return T{};
  using U = std::conditional_t<sizeof(T) == 2, uint16_t, uint32_t>;
  U bits;
  // Most values come from the buffer of a whole file or snapshot: read them there directly.
  if (Stream.buffered && Stream.buffer && !Stream.overrun &&
      int64_t{Stream.bufferPos} + int64_t{sizeof bits} <= Stream.bufferSize) {
    // Skips the call but not the checks: the condition above covers the buffer, the overrun flag
    // and the window's end, and anything else goes through ReadStreamBytes.
    std::memcpy(&bits, Stream.buffer + Stream.bufferPos, sizeof bits);
    Stream.bufferPos += sizeof bits;
  } else if (!ReadStreamBytes(&bits, sizeof bits)) {
    return *value;
  }
  if (bigEndian) bits = SwapBytes(bits);
  *value = std::bit_cast<T>(bits);
  return *value;
}

void WriteInt16BE(int16_t value) { WriteOrdered(value, true); }
void WriteUInt16BE(uint16_t value) { WriteOrdered(value, true); }
void WriteInt32BE(int32_t value) { WriteOrdered(value, true); }
void WriteUInt32BE(uint32_t value) { WriteOrdered(value, true); }
void WriteFloatBE(float value) { WriteOrdered(value, true); }
void WriteUInt8(uint8_t value) { WriteStreamBytes(&value, 1); }
int16_t ReadInt16BE(int16_t* value) { return ReadOrdered(value, true); }
uint16_t ReadUInt16BE(uint16_t* value) { return ReadOrdered(value, true); }
int32_t ReadInt32BE(int32_t* value) { return ReadOrdered(value, true); }
uint32_t ReadUInt32BE(uint32_t* value) { return ReadOrdered(value, true); }
float ReadFloatBE(float* value) { return ReadOrdered(value, true); }
uint8_t ReadUInt8(uint8_t* value) {
  if (!value) return 0;
  ReadStreamBytes(value, 1);
  return *value;
}
void WriteInt16LE(int16_t value) { WriteOrdered(value, false); }
void WriteInt32LE(int32_t value) { WriteOrdered(value, false); }
int16_t ReadInt16LE(int16_t* value) { return ReadOrdered(value, false); }
int32_t ReadInt32LE(int32_t* value) { return ReadOrdered(value, false); }
void WriteUInt32LE(uint32_t value) { WriteOrdered(value, false); }
void WriteFloatLE(float value) { WriteOrdered(value, false); }
uint32_t ReadDwordLE(uint32_t* value) { return ReadOrdered(value, false); }
float ReadFloatLE(float* value) { return ReadOrdered(value, false); }
// The Next readers start from 0, so a failed read returns 0; only Stream.overrun tells it from a
// stored 0.
int16_t NextInt16LE() {
  int16_t v = 0;
  return ReadInt16LE(&v);
}
int32_t NextInt32LE() {
  int32_t v = 0;
  return ReadInt32LE(&v);
}

int16_t NextInt16BE() {
  int16_t v = 0;
  return ReadInt16BE(&v);
}
int32_t NextInt32BE() {
  int32_t v = 0;
  return ReadInt32BE(&v);
}
float NextFloatBE() {
  float v = 0;
  return ReadFloatBE(&v);
}
uint8_t NextUInt8() {
  uint8_t v = 0;
  return ReadUInt8(&v);
}

// Custom ids count only while the texture table has a name for them; otherwise they become 0, as
// the escape value does.
int32_t MaterialOfPlainId(int32_t id) {
  if (id == kMaterialRefEscape) return 0;
  if (id >= kFirstCustomMaterialId && !GetTextureName(id)) return 0;
  return id;
}

static void WriteMaterial(int32_t id, void (*writeInt)(int32_t)) {
  // -1 is the escape of a named material: written plainly it would be read as one, and the name's
  // length taken from the next field. What it stands for, no material, is the escape without a
  // name, which reads back as 0.
  if (id < kFirstCustomMaterialId && id != kMaterialRefEscape) {
    writeInt(id);
    return;
  }
  // Custom materials are stored by name: the escape, the length, then the characters without a
  // terminator. "brick" takes 4 + 4 + 5 = 13 bytes. A custom id with no name gets length 0 and
  // reads back as 0.
  writeInt(kMaterialRefEscape);
  const char* name = id == kMaterialRefEscape ? nullptr : GetTextureName(id);
  size_t n = name ? std::strlen(name) : 0;
  writeInt(static_cast<int32_t>(n));
  if (n > 0) WriteStreamBytes(name, static_cast<int32_t>(n));
}

static int32_t ReadMaterial(int32_t (*readInt)(int32_t*)) {
  int32_t id = 0;
  readInt(&id);
  if (id != kMaterialRefEscape) return MaterialOfPlainId(id);
  int32_t n = 0;
  readInt(&n);
  if (n <= 0) return 0;
  // Checked before allocating, so a damaged length can't ask for a huge block.
  if (n > StreamBytesLeft()) {
    Stream.overrun = true;
    return 0;
  }
  auto* name = static_cast<char*>(std::calloc(static_cast<size_t>(n) + 5, 1));
  if (!name) {
    // Stepping over the name keeps the next field in place; only this material is lost.
    SkipStreamBytes(n);
    return 0;
  }
  // An empty name names nothing (and a save stores none).
  int32_t result = ReadStreamBytes(name, n) && name[0] ? RegisterTextureName(name) : 0;
  std::free(name);
  return result;
}

void WriteMaterialRef(int32_t id) { WriteMaterial(id, WriteInt32BE); }
int32_t ReadMaterialRef() { return ReadMaterial(ReadInt32BE); }
void WriteMaterialRefLE(int32_t id) { WriteMaterial(id, WriteInt32LE); }
int32_t ReadMaterialRefLE() { return ReadMaterial(ReadInt32LE); }

static int32_t NextInt32(bool bigEndian) {
  int32_t v = 0;
  return ReadOrdered(&v, bigEndian);
}

// Returns a block the caller must free. Null with ok true means no text, which covers a zero or
// negative count, an empty first character and a failed allocation; null with ok false means the
// stream is damaged. A count above `limit` marks the whole stream damaged, even if the bytes are
// there.
static char* ReadCounted(int32_t limit, bool* ok, bool bigEndian) {
  int32_t n = NextInt32(bigEndian);
  // overrun is tested first because a failed count read gives 0, which would otherwise pass for an
  // empty string.
  if (Stream.overrun || n > StreamBytesLeft() || n > limit) {
    MarkStreamDamaged();
    if (ok) *ok = false;
    return nullptr;
  }
  if (ok) *ok = true;
  if (n <= 0) return nullptr;
  auto* text = static_cast<char*>(std::calloc(static_cast<size_t>(n) + 1, 1));
  if (!text) {
    SkipStreamBytes(n);
    return nullptr;
  }
  if (!ReadStreamBytes(text, n)) {
    std::free(text);
    if (ok) *ok = false;
    return nullptr;
  }
  // Characters that end before they begin are no text: a save stores none.
  if (!text[0]) {
    std::free(text);
    return nullptr;
  }
  return text;
}

char* ReadCountedString(int32_t limit, bool* ok) { return ReadCounted(limit, ok, true); }
char* ReadCountedStringLE(int32_t limit, bool* ok) { return ReadCounted(limit, ok, false); }

// Cuts text that is too long without losing the place in the stream: with capacity 8 and a count
// of 12 it keeps 7 characters, ends them with a zero and skips 5. The capacity must be at least 1.
// If the count or the characters can't be read, the field stays as it was.
static bool ReadCountedInto(char* field, int32_t capacity, bool bigEndian) {
  int32_t n = NextInt32(bigEndian);
  if (Stream.overrun || n > StreamBytesLeft()) {
    Stream.overrun = true;
    return false;
  }
  if (n <= 0) {
    field[0] = '\0';
    return true;
  }
  int32_t kept = n < capacity - 1 ? n : capacity - 1;
  if (!ReadStreamBytes(field, kept)) return false;
  field[kept] = '\0';
  return SkipStreamBytes(n - kept);
}

bool ReadCountedStringInto(char* field, int32_t capacity) { return ReadCountedInto(field, capacity, true); }
bool ReadCountedStringIntoLE(char* field, int32_t capacity) { return ReadCountedInto(field, capacity, false); }

// Null and empty text both become a count of 0, so the difference is not kept. "Door" is written
// big-endian as 00 00 00 04 and its four characters.
static void WriteCounted(const char* text, bool bigEndian) {
  size_t n = text ? std::strlen(text) : 0;
  WriteOrdered(static_cast<int32_t>(n), bigEndian);
  if (n > 0) WriteStreamBytes(text, static_cast<int32_t>(n));
}
void WriteCountedString(const char* text) { WriteCounted(text, true); }
void WriteCountedStringLE(const char* text) { WriteCounted(text, false); }
