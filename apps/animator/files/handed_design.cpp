#include "apps/animator/files/handed_design.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "apps/animator/model/dadaraza_profile.h"
#include "apps/animator/files/exchange_client.h"
#include "core/program/builder_steps.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "files/addon_exchange.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/exchange_file.h"
#include "files/object_records.h"

namespace {

bool IsDesignObject(const ObjectRecord* o) { return o && o->kind != ObjectKind::AnimationPath; }

// Every top-level object of the design as it came: the hash of its record, by id; and the design
// they came in.
std::unordered_map<int32_t, size_t> HandedObjects;
const DesignRecord* HandedDesign = nullptr;

// The selection of an object's points and of its children's, each cleared until the scope ends:
// what is selected is no change to the design.
class SelectionSetAside {
 public:
  explicit SelectionSetAside(ObjectRecord* o) {
    Kept().clear();
    Take(o);
  }
  ~SelectionSetAside() {
    for (auto& [point, selected] : Kept()) point->selected = selected;
  }
  SelectionSetAside(const SelectionSetAside&) = delete;
  SelectionSetAside& operator=(const SelectionSetAside&) = delete;

 private:
  // One list for every object in turn: nothing is allocated again for each.
  static std::vector<std::pair<OutlinePoint*, uint8_t>>& Kept() {
    static std::vector<std::pair<OutlinePoint*, uint8_t>> kept;
    return kept;
  }
  static void Take(ObjectRecord* o) {
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) {
      if (p->selected) Kept().emplace_back(p, p->selected);
      p->selected = 0;
    }
    for (ObjectRecord* c = o->firstChild; c; c = c->next) Take(c);
  }
};

// The exchange record of one object at the reply's version (the stream in buffered write mode),
// without its selection: where it starts in the buffer, and its hash.
size_t WriteExchangeImageOf(ObjectRecord* o) {
  const auto at = static_cast<size_t>(BufferedWriteBytes().size());
  SelectionSetAside unselected(o);
  WriteExchangeObject(o);
  return std::hash<std::string_view>{}(BufferedWriteBytes().substr(at));
}

template <typename Visit>
void ForEachDesignObject(Visit visit) {
  if (!ActiveDesign) return;
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next)
      if (IsDesignObject(o)) visit(o);
}


}  // namespace

void NoteHandedDesign() {
  AsAnimator animator;
  ScopedExchangeWriterForm form(DadarazaExchangeOptions().writerForm);
  HandedObjects.clear();
  HandedDesign = ActiveDesign;
  ResetStreamState();
  Stream.writeVersion = LastAddOnExchangeHeader.version;
  BeginBufferedWrite();
  HandedObjects.reserve(1024);
  ForEachDesignObject([](ObjectRecord* o) {
    const auto at = static_cast<int32_t>(BufferedWriteBytes().size());
    HandedObjects[o->objectId] = WriteExchangeImageOf(o);
    TruncateBufferedWrite(at);  // only its hash is kept
  });
  ReleaseFileBuffer();
  ResetStreamState();
}

void ForgetHandedDesign() {
  HandedObjects.clear();
  HandedDesign = nullptr;
}

namespace {

// Each top-level design object that is not as it came, in floor order: `changed` gets it, whether
// it came with the design, and its exchange record at the reply's version (the stream in buffered
// write mode; the record is not left in it); then `deleted` gets each id that came and is gone
// from the design it came in (a design opened since names none), in order.
template <typename Changed, typename Deleted>
void VisitDesignChanges(Changed changed, Deleted deleted) {
  std::unordered_set<int32_t> present;
  present.reserve(HandedObjects.size());
  ForEachDesignObject([&](ObjectRecord* o) {
    present.insert(o->objectId);
    const size_t at = BufferedWriteBytes().size();
    const size_t image = WriteExchangeImageOf(o);
    std::string record = TakeBufferedWriteSince(at);
    const auto it = HandedObjects.find(o->objectId);
    const bool came = it != HandedObjects.end();
    // An object as it came is not written again: the design keeps its own.
    if (record.empty() || (came && it->second == image)) return;
    changed(o, came, std::move(record));
  });
  std::vector<int32_t> gone;
  if (ActiveDesign && ActiveDesign == HandedDesign)
    for (const auto& [id, hash] : HandedObjects)
      if (!present.count(id)) gone.push_back(id);
  std::sort(gone.begin(), gone.end());
  for (int32_t id : gone) deleted(id);
}

}  // namespace

void WriteChangedDesignObjects() {
  VisitDesignChanges(
      [](ObjectRecord* o, bool, std::string record) {
        WriteInt16LE(ExchangeTag::Replace);
        WriteInt32LE(o->objectId);
        WriteStreamBytes(record.data(), static_cast<int32_t>(record.size()));
      },
      // The objects the user deleted, named last: a run of replacements that ends the objects
      // takes them out of Casarix's design.
      [](int32_t id) {
        WriteInt16LE(ExchangeTag::Replace);
        WriteInt32LE(id);
      });
}

void HandedDesignChanges(std::vector<AddOnHeldChange>* changes) {
  VisitDesignChanges(
      [changes](ObjectRecord* o, bool came, std::string record) {
        AddOnHeldChange change;
        change.replaces = came ? o->objectId : 0;
        if (o->layer) change.floor = o->layer->name;
        change.records = std::move(record);
        changes->push_back(std::move(change));
      },
      [changes](int32_t id) {
        AddOnHeldChange change;
        change.replaces = id;
        changes->push_back(std::move(change));
      });
}

std::string DesignObjectsImage() {
  if (!ActiveDesign || !ActiveSettings()) return {};
  AsAnimator animator;
  ResetStreamState();
  Stream.writeVersion = kDesignFileVersion;
  BeginBufferedWrite();
  WriteDesignLayers(false, IsDesignObject);
  std::string image = Stream.writeFailed ? std::string() : std::string(BufferedWriteBytes());
  ReleaseFileBuffer();
  ResetStreamState();
  return image;
}

bool RestoreDesignObjects(const std::string& image) {
  if (!ActiveDesign || !ActiveSettings() || image.empty()) return false;
  AsAnimator animator;
  // The objects the design has now wait aside until the image has read whole.
  std::vector<std::pair<LayerRecord*, ObjectRecord*>> kept;
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o;) {
      ObjectRecord* next = o->next;
      if (IsDesignObject(o)) {
        UnlinkObject(o);
        kept.push_back({floor, o});
      }
      o = next;
    }
  std::unordered_set<const ObjectRecord*> paths;
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next) paths.insert(o);
  ResetStreamState();
  bool read = LoadStreamBufferFromBytes(image);
  if (read) {
    Stream.readVersion = kDesignFileVersion;
    StoredDesignRestoreScope restoring;
    ReaderOptions = DesignReaderOptions{};
    ReaderOptions.floorsByName = true;
    read = ReadDesignLayers();
    ReaderOptions = DesignReaderOptions{};
  }
  ReleaseFileBuffer();
  ResetStreamState();
  if (!read) {
    for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
      for (ObjectRecord* o = floor->firstObject; o;) {
        ObjectRecord* next = o->next;
        if (!paths.count(o)) FreeObject(o);
        o = next;
      }
    for (auto& [floor, o] : kept) AppendObjectToLayer(o, floor);
    return false;
  }
  for (auto& [floor, o] : kept) FreeObject(o);
  return true;
}

void WriteDesignObjectsSection() {
  const int32_t version = Stream.writeVersion;
  const bool dialect = Stream.programDialect;
  Stream.writeVersion = kDesignFileVersion;
  Stream.programDialect = false;
  WriteInt32BE(kDesignFileVersion);
  const auto start = static_cast<int32_t>(BufferedWriteBytes().size());
  WriteDesignLayers(false, IsDesignObject);
  // Its length closes it, so that a snapshot cut short anywhere is told.
  WriteInt32BE(static_cast<int32_t>(BufferedWriteBytes().size()) - start);
  Stream.writeVersion = version;
  Stream.programDialect = dialect;
}

bool ReadDesignObjectsSection(std::string* objects) {
  if (objects) objects->clear();
  const int32_t left = StreamBytesLeft();
  if (left == 0) return true;  // a snapshot without the section
  int32_t version = 0;
  ReadInt32BE(&version);
  const int32_t rest = StreamBytesLeft();
  if (Stream.overrun || version != kDesignFileVersion || rest < 4) return false;
  const uint8_t* bytes = PeekStreamBytes(rest);
  if (!bytes) return false;
  const int32_t length = static_cast<int32_t>((uint32_t(bytes[rest - 4]) << 24) | (uint32_t(bytes[rest - 3]) << 16) |
                                              (uint32_t(bytes[rest - 2]) << 8) | uint32_t(bytes[rest - 1]));
  if (length != rest - 4) return false;
  if (objects) objects->assign(reinterpret_cast<const char*>(bytes), size_t(length));
  return true;
}
