#include "files/undo_ring.h"

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/program/model_events.h"
#include "core/records/operation_dispatch.h"
#include "core/program/preferences_store.h"
#include "core/program/profile/stream.h"
#include "core/program/program_identity.h"
#include "core/records/settings_block.h"
#include "core/appearance/shared_attributes.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/topography_file.h"
#include "platform/base/file_claims.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"

#include <algorithm>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <strings.h>
#include <utility>

namespace {

constexpr const char* kRescueText =
    "The program did not properly exit during the previous session.  An attempt will be made to recover the unsaved "
    "design changes from the previous session.";
constexpr const char* kRescueFailedText =
    "An error was encountered while attempting to rescue the file.  The file may be damaged.";

// Operation of the model core run over every object after a snapshot is read.
constexpr int32_t kOperationAfterRestore = 7001;


// The file names of a profile; a null name is the running program's (its ProgramProfile).
const char* Stem(const UndoProfile& p) { return p.snapshotStem ? p.snapshotStem : ProgramUndoSnapshotStem(); }
const char* Extension(const UndoProfile& p) {
  return p.snapshotExtension ? p.snapshotExtension : ProgramUndoSnapshotExtension();
}
const char* BackupName(const UndoProfile& p) { return p.backupName ? p.backupName : ProgramUndoBackupName(); }

std::string& SnapshotFolder() {
  static std::string folder;
  return folder;
}

int32_t Forward(const UndoRing& ring, int32_t slot) { return slot + 1 > UndoCapacity(ring) ? 1 : slot + 1; }
int32_t Backward(const UndoRing& ring, int32_t slot) { return slot - 1 < 1 ? UndoCapacity(ring) : slot - 1; }

bool HasFiles(const UndoRing& ring) {
  const UndoProfile* p = ring.profile;
  if (!p || !p->baseFolder) return false;
  const char* folder = p->baseFolder();
  const char* stem = Stem(*p);
  return folder && *folder && stem && *stem;
}

// ----- whose snapshots they are
// Two programs of one user can keep rings of the same names below one folder: two animators
// (one alone, one started from Casarix), or a second Casarix beside the first. Each wrote over
// the other's snapshots, and the one that ended first took them all away. Now the first process
// to use a ring's names below a folder claims them (file_claims.h) and has them as the program
// names them, where a rescue looks for them; a process that comes while it runs has names of its
// own with its process id in them ("animData.4711.3.dat"), and neither records nor offers a
// rescue: the snapshot the preferences name is the running first one's.

// A name of the ring's family with the mark of a process's own names before its extension
// ("\Data\BackUpState.dat" -> "\Data\BackUpState.4711.dat").
std::string Marked(const std::string& name, const std::string& mark) {
  if (mark.empty()) return name;
  const size_t dot = name.find_last_of('.');
  const size_t separator = name.find_last_of("\\/");
  const std::string plain = mark.substr(0, mark.size() - 1);
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return name + plain;
  return name.substr(0, dot) + plain + name.substr(dot);
}

// Removes the snapshots of one set of names below `base` (and the files kept beside them); with
// `withBackup` the set's backup state too.
void RemoveSnapshotFiles(const UndoProfile& p, const std::string& base, const std::string& mark, bool withBackup) {
  const std::string stem = base + Stem(p) + mark;
  const char* extension = Extension(p);
  for (int32_t slot = 1; slot <= kMaxUndoCapacity; ++slot) {
    const std::string path = stem + std::to_string(slot) + extension;
    DeleteFile(path.c_str());
    if (p.companionSuffix) DeleteFile((path + p.companionSuffix).c_str());
  }
  DeleteFile((stem + "New" + extension).c_str());
  const char* backup = BackupName(p);
  if (withBackup && backup && *backup) DeleteFile(Marked(base + backup, mark).c_str());
}

// The lock file of the ring's names below `base` (a program path).
std::string ClaimPath(const UndoProfile& p, const std::string& base) {
  return casarix::ResolvePathForWriting(base + Stem(p) + ".lock");
}

// "" when this process has the ring's names below `base` as the program names them, else the
// mark of its own (".<pid>."). The first look at a folder takes away the snapshots that processes
// now gone had of their own there. Without a lock file (no folder yet) the names are as named.
std::string NamesMark(const UndoProfile& p, const std::string& base) {
  const std::string lock = ClaimPath(p, base);
  std::string mark;
  if (!casarix::ClaimFileNames(lock, &mark)) return std::string();
  static std::set<std::string> cleared;
  if (cleared.insert(lock).second)
    casarix::ClearAbandonedFileNames(lock, [&](const std::string& gone) { RemoveSnapshotFiles(p, base, gone, true); });
  return mark;
}

std::string NamesMark(const UndoRing& ring) {
  return HasFiles(ring) ? NamesMark(*ring.profile, ring.profile->baseFolder()) : std::string();
}

void RecordRescue(const UndoRing& ring) { SaveRescueStateFor(ring, ring.current); }

std::string ScratchSnapshotPath(const UndoRing& ring);

// Runs a build of the design file family with its bytes handed to `bytes` instead of the disk;
// what the build returned. `handed` says whether bytes came (a writer of another program's leaves
// a file instead).
template <typename Build>
bool BuildInMemory(std::string* bytes, Build build, bool* handed = nullptr) {
  bool given = false;
  DesignFileSink previous = SetDesignFileSink([&](const std::string&, std::string_view written) {
    bytes->assign(written);
    given = true;
    return true;
  });
  const bool built = build();
  SetDesignFileSink(previous);
  if (handed) *handed = given;
  return built && (handed || given);
}

// The snapshot WriteDesignSnapshot would write of the active design, its floors and objects
// taken from the span of the file at `path` (a layers section of this version) rather than
// written again: the header and settings, the span read straight into place, then the sections
// after the floors. False when the span cannot be read whole.
bool SnapshotAroundLayers(const char* path, const LayersSectionSpan& span, std::string* bytes) {
  if (!path || span.begin < 0 || span.end <= span.begin) return false;
  std::string around;
  // The scratch name only names the build: the sink keeps the bytes.
  const bool built = BuildInMemory(&around, [] { return StoreDesignFileWithLayers("around", std::string_view()); });
  constexpr size_t kBeforeLayers = 6 + kSettingsBlockBytes;  // the header and the settings block
  if (!built || around.size() < kBeforeLayers) return false;
  HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) return false;
  const size_t length = static_cast<size_t>(span.end - span.begin);
  bytes->clear();
  bytes->reserve(around.size() + length);
  bytes->append(around, 0, kBeforeLayers);
  bytes->resize(kBeforeLayers + length);
  const bool read = _llseek(file, span.begin, 0) == span.begin &&
                    _lread(file, bytes->data() + kBeforeLayers, static_cast<UINT>(length)) == length;
  _lclose(file);
  if (!read) return false;
  bytes->append(around, kBeforeLayers, std::string::npos);
  return true;
}

// The writers note their ranges in the order they write them, so the sort rarely has to move any.
void SortByOffset(std::vector<StreamRange>& ranges) {
  const auto before = [](const StreamRange& a, const StreamRange& b) { return a.offset < b.offset; };
  if (!std::is_sorted(ranges.begin(), ranges.end(), before)) std::sort(ranges.begin(), ranges.end(), before);
}

// The view bytes the writer noted become those of the current slot.
void KeepViewBytes(UndoRing& ring, std::vector<StreamRange> noted) {
  SortByOffset(noted);
  ring.viewBytes = std::move(noted);
  ring.viewBytesSlot = ring.current;
}

// The design just read from the current slot, written again as a step would write it. Nothing
// is kept when it cannot be written: the next step then compares against the slot.
bool OwnModel(const UndoRing& ring) { return ring.profile && ring.profile->hasDesign; }

void SettleRestoredSnapshot(UndoRing& ring) {
  if (OwnModel(ring) || !ring.profile->skipsUnchangedSteps) return;
  DesignSettings* settings = ActiveSettings();
  if (!settings || !ActiveDesign) return;
  const int32_t wasModified = settings->modified;
  settings->modified = 1;
  // The floors and objects the slot brought are what a write would give again: only what lies
  // around them is made again.
  if (ring.profile->settledSnapshot && ring.profile->settledSnapshot(&ring.settledSnapshot)) {
    ring.settledSlot = ring.current;
    settings->modified = wasModified;
    return;
  }
  const std::string scratch = ScratchSnapshotPath(ring);
  // The design file's writer hands its bytes over here instead of the disk; another program's
  // writer leaves a file, which is read.
  std::string bytes;
  bool handed = false;
  std::vector<StreamRange> viewBytes;
  SetNotedViewBytes(&viewBytes);
  const bool written =
      BuildInMemory(&bytes, [&] { return ring.profile->writeSnapshot(scratch.c_str()); }, &handed);
  SetNotedViewBytes(nullptr);
  if (written && (handed || casarix::ReadWholeFile(scratch.c_str(), bytes))) {
    ring.settledSnapshot = std::move(bytes);
    ring.settledSlot = ring.current;
    KeepViewBytes(ring, std::move(viewBytes));
  }
  if (!handed) DeleteFile(scratch.c_str());
  settings->modified = wasModified;
}

// Reads the slot's snapshot after `current` moved there; on failure `current` goes back, the
// user is told and undo is turned off.
void RestoreSlot(UndoRing& ring, int32_t previous) {
  ring.settledSlot = 0;
  ring.settledSnapshot.clear();
  ring.settledFromFile = false;
  ring.viewBytesSlot = 0;
  if (HasFiles(ring)) {
    if (!ring.profile->readSnapshot(UndoSnapshotPath(ring, ring.current))) {
      ring.current = previous;
      ShowUndoWarning(kUndoRestoreErrorText);
      ring.enabled = false;
    } else {
      SettleRestoredSnapshot(ring);
    }
  }
  RecordRescue(ring);
}

std::string BackupPath() {
  const char* folder = kDesignUndoProfile.baseFolder();
  const char* name = BackupName(kDesignUndoProfile);
  if (!folder || !*folder || !name || !*name) return std::string();
  const char* stem = Stem(kDesignUndoProfile);
  return Marked(std::string(folder) + name, stem && *stem ? NamesMark(kDesignUndoProfile, folder) : std::string());
}

}  // namespace

void ShowUndoWarning(const char* text) {
  RaiseMessage(LookupUiText(ProgramTitle), LookupUiText(text), MB_ICONEXCLAMATION | MB_TASKMODAL);
}

const UndoProfile kDesignUndoProfile = {
    nullptr, nullptr, nullptr, kDefaultUndoCapacity, true, UndoSnapshotFolder, WriteDesignSnapshot, ReadDesignSnapshot,
    nullptr, true, nullptr, SettledDesignSnapshot,
};

UndoRing ActiveUndoRing;

void SetUndoSnapshotFolder(const char* folder) { SnapshotFolder() = folder ? folder : ""; }
const char* UndoSnapshotFolder() { return SnapshotFolder().c_str(); }

int32_t UndoCapacity(const UndoRing& ring) {
  if (ring.capacity < 1) return 1;
  return ring.capacity > kMaxUndoCapacity ? kMaxUndoCapacity : ring.capacity;
}

int32_t CountUndoRingSpan(const UndoRing& ring, int32_t from, int32_t to) {
  int32_t capacity = UndoCapacity(ring);
  if (from < 1 || to < 1 || from > capacity || to > capacity) return 0;
  int32_t n = 1;
  while (from != to) {
    ++n;
    from = Forward(ring, from);
  }
  return n;
}

const char* UndoSnapshotPath(const UndoRing& ring, int32_t slot) {
  static std::string path;
  path.clear();
  if (!HasFiles(ring) || slot < 1) return path.c_str();
  path = std::string(ring.profile->baseFolder()) + Stem(*ring.profile) + NamesMark(ring) + std::to_string(slot) +
         Extension(*ring.profile);
  return path.c_str();
}

bool KeepsRescueSnapshots(const UndoRing& ring) {
  return ring.profile && ring.profile->recordsRescue && NamesMark(ring).empty();
}

void SaveRescueStateFor(const UndoRing& ring, int32_t slot) {
  if (KeepsRescueSnapshots(ring)) SaveRescueState(slot);
}

void ForgetUndoRing(UndoRing& ring) {
  // Moved out, the string's buffer goes with the ring taken away; a new ring moved in would only
  // have its short text copied into the buffer kept.
  UndoRing forgotten = std::move(ring);
  ring = UndoRing{};
}

void ResetUndoRing(UndoRing& ring) {
  ring.basePending = false;
  ring.settledFromFile = false;
  if (!ring.enabled) return;
  std::memset(ring.labels, 0, sizeof ring.labels);
  ring.first = ring.last = ring.current = -1;
  // The first snapshot records the design as it is: starting a history is no edit, so the
  // design's modified value stays what it was.
  DesignSettings* settings = OwnModel(ring) ? nullptr : ActiveSettings();
  const int32_t modified = settings ? settings->modified : 0;
  const bool held = ring.held;
  ring.held = false;
  PushUndoState(ring, " ");
  ring.held = held;
  if (settings) settings->modified = modified;
}

namespace {

// The new snapshot is written here first and compared with the current slot's.
std::string ScratchSnapshotPath(const UndoRing& ring) {
  if (!HasFiles(ring)) return std::string();
  return std::string(ring.profile->baseFolder()) + Stem(*ring.profile) + NamesMark(ring) + "New" +
         Extension(*ring.profile);
}

// Two snapshots of one layout (the same view ranges, sorted) that differ at most in those ranges.
bool SameOutsideViewBytes(const std::string& a, const std::string& b, const std::vector<StreamRange>& ranges) {
  if (a.size() != b.size()) return false;
  size_t at = 0;
  for (const StreamRange& r : ranges) {
    const size_t start = static_cast<size_t>(r.offset), end = start + static_cast<size_t>(r.length);
    if (start > a.size() || end > a.size()) return false;
    if (start > at && a.compare(at, start - at, b, at, start - at) != 0) return false;
    at = std::max(at, end);
  }
  return a.compare(at, std::string::npos, b, at, std::string::npos) == 0;
}

// The snapshot just written (with the view bytes its writer noted) equals the design as the ring
// has it now: as an undo or redo left it when one did, else as the current slot holds it. Unless
// the view counts, what only shows the design is left out where the ring knows it.
bool SameAsCurrent(const UndoRing& ring, const std::string& scratch, std::vector<StreamRange>& noted,
                   bool viewCounts) {
  std::string now, kept;
  if (!casarix::ReadWholeFile(scratch.c_str(), now)) return false;
  const bool settled = ring.settledSlot == ring.current && !ring.settledSnapshot.empty();
  if (!settled && !casarix::ReadWholeFile(UndoSnapshotPath(ring, ring.current), kept)) return false;
  const std::string& current = settled ? ring.settledSnapshot : kept;
  if (viewCounts) return now == current;
  SortByOffset(noted);
  // Where the ring does not know the current snapshot's view bytes (it was taken as a file or a
  // slot held its floors, not written), they lie where the new snapshot's writer noted them: no
  // view byte decides what follows it, so two snapshots alike in every other byte share a layout.
  if (ring.viewBytesSlot != ring.current) return SameOutsideViewBytes(now, current, noted);
  return noted == ring.viewBytes && SameOutsideViewBytes(now, current, noted);
}

}  // namespace

void RemoveUndoSnapshots(UndoRing& ring, const char* baseFolder) {
  if (HasFiles(ring)) {
    // Only this process's snapshots go: another running program's of the same names stay.
    const std::string folder = baseFolder ? baseFolder : ring.profile->baseFolder();
    RemoveSnapshotFiles(*ring.profile, folder, NamesMark(*ring.profile, folder), false);
    casarix::ReleaseFileNames(ClaimPath(*ring.profile, folder));
  }
  std::memset(ring.labels, 0, sizeof ring.labels);
  ring.first = ring.last = ring.current = -1;
  ring.settledSnapshot.clear();
  ring.settledSlot = 0;
  ring.basePending = false;
  ring.settledFromFile = false;
}

namespace {

// The first snapshot of the opened design: the file's own floors and objects, when it is a design
// file of this version whose floors were read whole and left on the floors they came on (read
// again, they give the same design), with the settings and the sections after the floors written
// from the design; else the design written whole. `asWritten` is false when the reader put a
// stored value right in the floors it took, so that a write of the design gives other bytes.
// False when it cannot be made.
bool MakeOpenedBase(const char* path, std::string* bytes, bool* asWritten) {
  const OpenedDesignFile& opened = LastOpenedDesignFile();
  *asWritten = true;
  if (path && opened.path == path && opened.version == kDesignFileVersion &&
      SnapshotAroundLayers(path, opened.layers, bytes)) {
    *asWritten = opened.layers.asStored;
    return true;
  }
  return BuildInMemory(bytes, [] { return StoreDesignFile("opened"); });
}

}  // namespace

void ResetUndoRingAfterOpen(UndoRing& ring, const char* path) {
  // Another program's ring, or one without files, starts as every ring does.
  if (!ring.enabled || OwnModel(ring) || !HasFiles(ring) || !ring.profile->skipsUnchangedSteps ||
      ring.profile->writeSnapshot != WriteDesignSnapshot || !ActiveDesign || !ActiveSettings() ||
      !CurrentStreamProfile().keepsUndo) {
    ResetUndoRing(ring);
    return;
  }
  std::memset(ring.labels, 0, sizeof ring.labels);
  DesignSettings* settings = ActiveSettings();
  const int32_t wasModified = settings->modified;
  settings->modified = 1;  // as every snapshot is written
  std::string base;
  bool asWritten = true;
  const bool made = MakeOpenedBase(path, &base, &asWritten);
  settings->modified = wasModified;
  if (!made) {
    ResetUndoRing(ring);
    return;
  }
  ring.first = ring.last = ring.current = 1;
  ring.settledSnapshot = std::move(base);  // the base, until it is down
  ring.settledSlot = 1;
  ring.viewBytesSlot = 0;  // the base was not written: its view bytes are not known
  ring.settledFromFile = !asWritten;
  ring.basePending = true;
  // The slot still holds another design's snapshot: nothing is to be rescued from it.
  SaveRescueStateFor(ring, -1);
}

bool WritePendingUndoBase(UndoRing& ring) {
  if (!ring.basePending) return true;
  ring.basePending = false;
  const std::string& base = ring.settledSnapshot;
  const std::string slot = UndoSnapshotPath(ring, 1);
  if (slot.empty() || base.empty() || ring.settledSlot != 1) {
    // Nothing to put down: the ring starts again from the design as it is.
    ResetUndoRing(ring);
    return !ring.basePending;
  }
  SavePendingFlag = true;
  if (!casarix::ReplaceFileAtomically(casarix::ResolvePathForWriting(slot), base)) {
    ring.enabled = false;
    ShowUndoWarning(kUndoStoreErrorText);
    return false;
  }
  SavePendingFlag = false;
  RecordRescue(ring);
  return true;
}

void FinishOpenedDesignUndo(UndoRing& ring) {
  WritePendingUndoBase(ring);
  if (ring.settledFromFile && ring.settledSlot == ring.current && ActiveSettings()) {
    DesignSettings* settings = ActiveSettings();
    const int32_t wasModified = settings->modified;
    settings->modified = 1;
    std::string bytes;
    std::vector<StreamRange> viewBytes;
    SetNotedViewBytes(&viewBytes);
    const bool written = BuildInMemory(&bytes, [] { return StoreDesignFile("settled"); });
    SetNotedViewBytes(nullptr);
    if (written) {
      ring.settledSnapshot = std::move(bytes);
      KeepViewBytes(ring, std::move(viewBytes));
    }
    settings->modified = wasModified;
  }
  ring.settledFromFile = false;
}

bool UseUndoSnapshotFolder(UndoRing& ring, const std::string& baseFolder, const std::string& folder) {
  if (folder.empty()) return false;
  std::error_code error;
  const std::filesystem::path disk = casarix::ResolvePathForWriting(folder);
  std::filesystem::path outermost;
  for (std::filesystem::path p = disk; p.has_relative_path() && !std::filesystem::exists(p, error); p = p.parent_path())
    outermost = p;
  std::filesystem::create_directories(disk, error);
  bool known = false;
  for (const UndoSnapshotFolderUse& used : ring.usedFolders) known |= used.disk == disk.string();
  if (!known) ring.usedFolders.push_back({baseFolder, disk.string(), outermost.string()});
  return std::filesystem::is_directory(disk, error);
}

void RemoveUndoSnapshotsAndFolders(UndoRing& ring) {
  std::error_code error;
  for (const UndoSnapshotFolderUse& used : ring.usedFolders) {
    RemoveUndoSnapshots(ring, used.base.c_str());
    if (used.made.empty()) continue;
    for (std::filesystem::path p = used.disk; p.has_relative_path(); p = p.parent_path())
      if (!std::filesystem::is_empty(p, error) || !std::filesystem::remove(p, error) || p == used.made) break;
  }
  ring.usedFolders.clear();
}

static bool PushStep(UndoRing& ring, const char* label, bool viewCounts, bool camera = false) {
  if (ring.profile && ring.profile->changedFlag) *ring.profile->changedFlag = 0;
  // The design as it was opened goes down first: the step leads away from it.
  if (ring.basePending && !ring.suppress && !ring.held && label && !WritePendingUndoBase(ring)) return false;
  const bool ownModel = OwnModel(ring);
  // A program that keeps no undo records no step and writes no snapshot; the design has changed
  // all the same.
  if (!CurrentStreamProfile().keepsUndo) {
    if (!ownModel && !ring.suppress && label && ActiveSettings()) ActiveSettings()->modified = 1;
    return false;
  }
  if (ring.held && label) {
    ++ring.heldSteps;
    return false;
  }
  if (ring.suppress || !ring.enabled || !label) return false;
  if (ownModel ? !ring.profile->hasDesign() : (!ActiveDesign || !ActiveSettings())) return false;
  DesignSettings* settings = ownModel ? nullptr : ActiveSettings();
  const int32_t wasModified = settings ? settings->modified : 0;
  // Every snapshot is written as a modified design, so that two snapshots of the same design are
  // the same bytes.
  if (settings) {
    settings->modified = 1;
    RaiseObjectsChanged(nullptr, kChangeRepaintPlan);
  }
  const bool compares = !ring.profile || ring.profile->skipsUnchangedSteps;
  const bool firstStep = ring.first < 0 || ring.current < 1;
  std::string scratch;
  std::vector<StreamRange> viewBytes;
  if (HasFiles(ring) && !compares) {
    // Nothing to compare: the snapshot goes straight to the slot the step will take (a writer
    // that replaces its file whole keeps the slot's older snapshot when it fails).
    const int32_t next = firstStep ? 1 : Forward(ring, ring.current);
    const std::string slot = UndoSnapshotPath(ring, next);
    if (!ring.profile->writeSnapshot(slot.c_str())) {
      ring.enabled = false;
      return false;
    }
  } else if (HasFiles(ring)) {
    scratch = ScratchSnapshotPath(ring);
    SetNotedViewBytes(&viewBytes);
    const bool written = ring.profile->writeSnapshot(scratch.c_str());
    SetNotedViewBytes(nullptr);
    if (!written) {
      DeleteFile(scratch.c_str());
      ring.enabled = false;
      return false;
    }
    // A writer that keeps no file (a test's sink) leaves nothing to compare or to move.
    if (GetFileAttributes(scratch.c_str()) == INVALID_FILE_ATTRIBUTES) scratch.clear();
    // A command that changed nothing records no step: it would only push a real step out of
    // the ring.
    if (compares && !scratch.empty() && !firstStep && SameAsCurrent(ring, scratch, viewBytes, viewCounts)) {
      DeleteFile(scratch.c_str());
      if (settings) settings->modified = wasModified;
      return false;
    }
  }
  const int32_t first = ring.first, last = ring.last, current = ring.current;
  ring.settledSlot = 0;
  ring.settledSnapshot.clear();
  ring.settledFromFile = false;
  ring.viewBytesSlot = 0;
  if (firstStep) {
    ring.first = ring.last = ring.current = 1;
  } else {
    std::snprintf(ring.labels[ring.current], kUndoLabelSize, "%s", label);
    ring.cameraSteps[ring.current] = camera;
    int32_t span = CountUndoRingSpan(ring, ring.first, ring.current);
    ring.current = Forward(ring, ring.current);
    ring.last = ring.current;
    if (span >= UndoCapacity(ring)) ring.first = Forward(ring, ring.first);
  }
  if (!scratch.empty()) {
    const std::string slot = UndoSnapshotPath(ring, ring.current);
    DeleteFile(slot.c_str());
    if (!MoveFile(scratch.c_str(), slot.c_str())) {
      DeleteFile(scratch.c_str());
      ring.first = first;
      ring.last = last;
      ring.current = current;
      ring.enabled = false;
      ShowUndoWarning(kUndoStoreErrorText);
      return false;
    }
    KeepViewBytes(ring, std::move(viewBytes));
  }
  RecordRescue(ring);
  return true;
}

bool PushUndoState(UndoRing& ring, const char* label) { return PushStep(ring, label, false); }
bool PushViewUndoState(UndoRing& ring, const char* label) { return PushStep(ring, label, true); }
bool PushCameraUndoState(UndoRing& ring, const char* label) { return PushStep(ring, label, false, true); }

// Set while a step that moved the 3D camera is undone or redone: the snapshot's camera is taken.
static bool RestoreTakesCamera = false;

// Undo (back) and Redo (forward): one step needs two slots between the ends it moves within.
static void StepUndoRing(UndoRing& ring, bool back) {
  if (!WritePendingUndoBase(ring)) return;
  if (!ring.enabled || ring.first < 1 || ring.last < 1 || ring.current < 1) return;
  int32_t span = back ? CountUndoRingSpan(ring, ring.first, ring.current) : CountUndoRingSpan(ring, ring.current, ring.last);
  if (span < 2) return;
  int32_t previous = ring.current;
  // The step undone leads from the slot before this one; the step redone from this one.
  const int32_t step = back ? Backward(ring, ring.current) : ring.current;
  ring.current = back ? Backward(ring, ring.current) : Forward(ring, ring.current);
  RestoreTakesCamera = ring.cameraSteps[step];
  RestoreSlot(ring, previous);
  RestoreTakesCamera = false;
}

void UndoLastAction(UndoRing& ring) { StepUndoRing(ring, true); }
void RedoLastAction(UndoRing& ring) { StepUndoRing(ring, false); }

const char* UndoStepLabel(const UndoRing& ring) {
  if (!ring.enabled || CountUndoRingSpan(ring, ring.first, ring.current) < 2) return nullptr;
  return ring.labels[Backward(ring, ring.current)];
}

const char* RedoStepLabel(const UndoRing& ring) {
  if (!ring.enabled || CountUndoRingSpan(ring, ring.current, ring.last) < 2) return nullptr;
  return ring.labels[ring.current];
}

UndoRing& ProgramUndoRing() {
  UndoRing* own = CurrentStreamProfile().undoRing;
  return own ? *own : ActiveUndoRing;
}

void ResetUndoRing() { ResetUndoRing(ProgramUndoRing()); }
void ResetUndoRingAfterOpen(const char* path) { ResetUndoRingAfterOpen(ProgramUndoRing(), path); }
bool WritePendingUndoBase() { return WritePendingUndoBase(ProgramUndoRing()); }
void FinishOpenedDesignUndo() { FinishOpenedDesignUndo(ProgramUndoRing()); }
void UndoLastAction() { UndoLastAction(ProgramUndoRing()); }
void RedoLastAction() { RedoLastAction(ProgramUndoRing()); }
int32_t CountUndoRingSpan(int32_t from, int32_t to) { return CountUndoRingSpan(ProgramUndoRing(), from, to); }

// ===================================================================== snapshots
bool WriteDesignSnapshot(const char* path) {
  // A program's snapshots may be of its own stream's version.
  const int32_t version = CurrentStreamProfile().undoSnapshotVersion ? CurrentStreamProfile().undoSnapshotVersion
                                                                      : kDesignFileVersion;
  Stream.writeVersion = version;
  if (!path || !*path || !ActiveDesign) return false;
  SavePendingFlag = true;
  BusyScope busy;
  if (!StoreDesignFileAtVersion(path, version)) {
    ShowUndoWarning(kUndoStoreErrorText);
    return false;
  }
  SavePendingFlag = false;
  return true;
}

namespace {

// Where the floors and objects of the snapshot ReadDesignSnapshot read last lie, for
// SettledDesignSnapshot; no path when none was read as stored since, or when it was taken.
struct RestoredSnapshot {
  std::string path;
  LayersSectionSpan layers;
};
RestoredSnapshot& LastRestored() {
  static RestoredSnapshot restored;
  return restored;
}

// Which floors of the house are shown and worked on, with the working elevation and the wall
// default that follow the floor worked on. Choosing them records no step, so an undo or redo
// leaves them as the user looks at the design now instead of going back to the floors of the
// snapshot; on the same floor the snapshot's working elevation is taken (it may be what the step
// undone changed).
struct FloorView {
  uint8_t shown[3] = {}, active[3] = {};
  float workingElevation = 0;
  int32_t wallFoundation = 0;
  bool kept = false;
};

// The first of the house's floors that is shown and active, as the working floor is chosen.
int WorkingFloorPlace() {
  for (int i = 0; i < 3; ++i)
    if (LayerAtPosition(i)->shown && LayerAtPosition(i)->active) return i;
  return -1;
}

FloorView KeepFloorView(const DesignSettings* s) {
  FloorView v;
  if (CountFloors() < 3) return v;
  for (int i = 0; i < 3; ++i) {
    const LayerRecord* floor = LayerAtPosition(i);
    v.shown[i] = floor->shown;
    v.active[i] = floor->active;
  }
  v.workingElevation = s->workingElevation;
  v.wallFoundation = s->wallFoundation;
  v.kept = true;
  return v;
}

// True when a floor is shown or worked on otherwise than the snapshot had it.
bool PutFloorView(const FloorView& v, DesignSettings* s) {
  if (!v.kept || CountFloors() < 3) return false;
  const int restored = WorkingFloorPlace();
  bool moved = false;
  for (int i = 0; i < 3; ++i) {
    LayerRecord* floor = LayerAtPosition(i);
    moved |= floor->shown != v.shown[i] || floor->active != v.active[i];
    floor->shown = v.shown[i];
    floor->active = v.active[i];
  }
  if (WorkingFloorPlace() == restored) return moved;
  s->workingElevation = v.workingElevation;
  s->wallFoundation = v.wallFoundation;
  return moved;
}

// The settings fields of the 3D camera: how the view moves and where it looks from.
#define CAMERA_FIELD(name) {offsetof(DesignSettings, name), sizeof(DesignSettings::name)}
constexpr struct {
  size_t offset, size;
} kCameraFields[] = {
    CAMERA_FIELD(viewingMethod), CAMERA_FIELD(flyPitch),      CAMERA_FIELD(flyHeading),
    CAMERA_FIELD(walkHeading),   CAMERA_FIELD(walkViewerX),   CAMERA_FIELD(walkViewerZ),
    CAMERA_FIELD(flyDistance),   CAMERA_FIELD(eyeElevation),  CAMERA_FIELD(orbitCentre),
    CAMERA_FIELD(walkPitch),     CAMERA_FIELD(aerialHeading), CAMERA_FIELD(aerialDistance),
    CAMERA_FIELD(orthographicView),
};
#undef CAMERA_FIELD

void KeepCamera(const DesignSettings& from, DesignSettings* to) {
  for (const auto& f : kCameraFields)
    std::memcpy(reinterpret_cast<char*>(to) + f.offset, reinterpret_cast<const char*>(&from) + f.offset, f.size);
}

// Reads the snapshot into the active design; `why` is what the replacement is (an undo step or
// a rescue). Whether the snapshot is taken or refused after its reading began, the program is
// told: "design replaced" (why) or kRestoreRefused.
bool ReadSnapshotInto(const char* path, DesignReplacement why) {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings || !path || !*path || !MayReplaceDesign(why)) return false;
  HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) return false;
  BusyScope busy;
  ResetStreamState();
  Stream.file = file;
  bool loaded = LoadWholeFileBuffer(file);
  Stream.file = -1;
  if (loaded) ReadDesignHeader();
  if (!loaded || Stream.overrun || SettingsBlockSize(Stream.readVersion) == 0) {
    ResetStreamState();
    _lclose(file);
    return false;
  }
  if (!design->firstFloor) {
    ResetStreamState();
    _lclose(file);
    ShowUndoWarning(kUndoResetErrorText);
    ProgramUndoRing().enabled = false;
    return false;
  }
  char topography[sizeof design->settings->topographyFile];
  std::memcpy(topography, design->settings->topographyFile, sizeof topography);
  const float zoom = design->settings->planZoom;
  const float zoomValue = design->settings->zoomValueA;
  // The camera as the user left it, unless the step moved it.
  const bool keepsCamera = why == DesignReplacement::kUndone && !RestoreTakesCamera;
  const DesignSettings before = *design->settings;
  // A rescue takes the floors of the crashed run's design.
  const FloorView floors = why == DesignReplacement::kUndone ? KeepFloorView(design->settings) : FloorView{};

  // The snapshot is taken only when it is whole and brings the three floors of the house.
  StagedDesign stage(design);
  LayersSectionSpan layers;
  bool good = ReadStagedSections(stage, kDesignFileVersion, nullptr, &layers) && CountFloors() >= 3;
  if (good && CurrentStreamProfile().snapshotCheck) good = CurrentStreamProfile().snapshotCheck();
  ReleaseFileBuffer();
  ResetStreamState();
  LastRestored() = good && why == DesignReplacement::kUndone && layers.asStored ? RestoredSnapshot{path, layers}
                                                                               : RestoredSnapshot{};
  _lclose(file);
  if (!good) {
    stage.Discard();
    RaiseDesignReplaced(design, DesignReplacement::kRestoreRefused);
    return false;
  }
  // An undo or redo is waited for: the floors it replaces are freed once the plan shows the
  // restored ones. A rescue replaces the design at start-up and frees them at once.
  stage.Commit(why == DesignReplacement::kUndone);

  DesignSettings* s = design->settings;
  s->planZoom = zoom;
  s->zoomValueA = zoomValue;
  if (keepsCamera) KeepCamera(before, s);
  // Floors the user looks at otherwise than the snapshot did are no longer the slot's bytes.
  if (PutFloorView(floors, s)) LastRestored() = {};
  ChooseWorkingFloorOfHouse(design);
  ApplyOperationToLayers(design->firstFloor, false, kOperationAfterRestore, nullptr);
  s->modified = 1;
  // The elevation pane shows what the restored objects have in common.
  GetWorkingElevationState(s, &s->elevationPane);
  ApplyEditToLayers(design->firstFloor, kOperationMergeElevation, s);
  if (strncasecmp(topography, s->topographyFile, sizeof topography) != 0) ReadTopographyFile(s->topographyFile);
  RaiseDesignReplaced(design, why);
  return true;
}

}  // namespace

bool ReadDesignSnapshot(const char* path) { return ReadSnapshotInto(path, DesignReplacement::kUndone); }

bool SettledDesignSnapshot(std::string* bytes) {
  const RestoredSnapshot restored = std::move(LastRestored());
  LastRestored() = {};
  return bytes && ActiveDesign && !restored.path.empty() &&
         SnapshotAroundLayers(restored.path.c_str(), restored.layers, bytes);
}

bool SaveBackupState() {
  if (!CurrentStreamProfile().keepsUndo) return false;
  std::string path = BackupPath();
  return !path.empty() && WriteDesignSnapshot(path.c_str());
}

bool RestoreBackupState() {
  std::string path = BackupPath();
  return !path.empty() && ReadDesignSnapshot(path.c_str());
}

// ===================================================================== rescue
int32_t PendingRescueSlot() {
  // The snapshots of a running instance are not this one's to rescue.
  if (!KeepsRescueSnapshots(ActiveUndoRing)) return 0;
  int32_t slot = ReadRescueState();
  return slot >= 1 && slot <= kMaxUndoCapacity ? slot : 0;
}

bool RescuePreviousSession(bool (*createDesign)()) {
  int32_t slot = PendingRescueSlot();
  if (slot == 0 || !createDesign) return false;
  RaiseMessage(LookupUiText("Rescue Design Changes"), LookupUiText(kRescueText),
               MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
  ActiveUndoRing.suppress = true;
  bool created = createDesign();
  ActiveUndoRing.suppress = false;
  if (!created) return false;
  // The crashed run's slots are read before the new design's ring writes any.
  std::string path = UndoSnapshotPath(ActiveUndoRing, slot);
  bool restored = !path.empty() && ReadSnapshotInto(path.c_str(), DesignReplacement::kRescued);
  if (!restored) ShowUndoWarning(kRescueFailedText);
  ResetUndoRing(ActiveUndoRing);
  return true;
}
