#include "files/addon_exchange.h"

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/text/localisation.h"
#include "core/program/model_events.h"
#include "files/design_stream.h"
#include "files/toolpod_exchange.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

bool AddOnReplyWriteFailed = false;
std::string AddOnExchangeHeldDesign;
std::vector<AddOnHeldRecord> AddOnExchangeHeldRecords;
std::string AddOnExchangeHeldTail;

void WriteAddOnReplyHeader(const AddOnExchangeOptions& options) {
  WriteInt32LE(options.senderId);
  WriteInt32LE(LastAddOnExchangeHeader.version);
  WriteInt16LE(LastAddOnExchangeHeader.headerWord);
}

void WriteAddOnReplyFloors(const AddOnExchangeOptions& options) {
  if (!ActiveDesign || !ActiveSettings()) return;
  if (options.replyWithFloors) {
    ScopedExchangeWriterForm form(options.writerForm);
    for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next) {
      WriteInt16LE(ExchangeTag::TargetFloor);
      WriteCountedStringLE(floor->name);
      for (ObjectRecord* o = floor->firstObject; o; o = o->next) WriteExchangeObject(o);
    }
    // Named after the objects: the main program takes the object out and the reply's objects
    // stand in its place.
    if (const int32_t replaced = options.replacedObjectId ? options.replacedObjectId() : 0; replaced != 0) {
      WriteInt16LE(ExchangeTag::ReplaceToWorkingFloor);
      WriteInt32LE(replaced);
    }
  }
  if (options.writeChangedObjects) {
    ScopedExchangeWriterForm form(options.writerForm);
    options.writeChangedObjects();
  }
  WriteInt16LE(ExchangeTag::ObjectsEnd);
}

void WriteAddOnReplyTrailer(const AddOnExchangeOptions& options) {
  if (ActiveDesign && options.writePrivateBlock) options.writePrivateBlock();
}

AddOnAnswerForm AddOnExchangeAnswerForm(const AddOnExchangeOptions& options) {
  if (!options.fullFormWhenAlone || AddOnExchangeHeldDesign.empty() || !LastAddOnExchangeHeader.read)
    return AddOnAnswerForm::kReply;
  return IsToolpodConnectionHeld(LastAddOnExchangeHeader.connection) ? AddOnAnswerForm::kReply
                                                                      : AddOnAnswerForm::kFullForm;
}

std::string TakeBufferedWriteSince(size_t from) {
  const std::string_view written = BufferedWriteBytes();
  if (from >= written.size()) return {};
  std::string taken(written.substr(from));
  TruncateBufferedWrite(static_cast<int32_t>(from));
  return taken;
}

namespace {

void WriteHeldBytes(size_t from, size_t to) {
  const std::string& held = AddOnExchangeHeldDesign;
  to = std::min(to, held.size());
  if (from < to) WriteStreamBytes(held.data() + from, static_cast<int32_t>(to - from));
}

void WriteBytes(const std::string& bytes) {
  if (!bytes.empty()) WriteStreamBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// Where the add-on's objects of a floor go in the held design: after the last object of the held
// floor of that name; a floor the file did not have gives the end of the objects (the last floor).
size_t EndOfHeldFloor(const std::string& name, size_t end) {
  const std::vector<AddOnHeldRecord>& records = AddOnExchangeHeldRecords;
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].kind != AddOnHeldRecord::Kind::kFloor || records[i].floor != name) continue;
    for (size_t j = i + 1; j < records.size(); ++j)
      if (records[j].kind != AddOnHeldRecord::Kind::kObject) return records[j].offset;
    break;
  }
  return end;
}

// The floor of each held record: the name of the floor record before it.
std::vector<std::string> FloorsOfHeldRecords() {
  std::vector<std::string> floors;
  std::string floor;
  for (const AddOnHeldRecord& r : AddOnExchangeHeldRecords) {
    if (r.kind == AddOnHeldRecord::Kind::kFloor) floor = r.floor;
    floors.push_back(floor);
  }
  return floors;
}

// A reply with floors as changes of the held design: each floor's objects on that floor, those of
// the floor where the replaced object stood in its place.
void ReplyFloorsAsHeldChanges(const AddOnExchangeOptions& options, std::vector<AddOnHeldChange>* changes) {
  const int32_t replaced = options.replacedObjectId ? options.replacedObjectId() : 0;
  std::string replacedFloor;
  const std::vector<std::string> floors = FloorsOfHeldRecords();
  for (size_t i = 0; i < AddOnExchangeHeldRecords.size() && replaced != 0; ++i)
    if (AddOnExchangeHeldRecords[i].kind == AddOnHeldRecord::Kind::kObject &&
        AddOnExchangeHeldRecords[i].objectId == replaced) {
      replacedFloor = floors[i];
      break;
    }
  bool placed = false;
  for (const LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next) {
    if (!l->firstObject) continue;
    AddOnHeldChange change;
    change.floor = l->name;
    if (replaced != 0 && !placed && change.floor == replacedFloor) {
      change.replaces = replaced;
      placed = true;
    }
    const size_t at = BufferedWriteBytes().size();
    for (ObjectRecord* o = l->firstObject; o; o = o->next) WriteExchangeObject(o);
    change.records = TakeBufferedWriteSince(at);
    changes->push_back(std::move(change));
  }
  if (replaced != 0 && !placed) changes->push_back({replaced, {}, {}});
}

// The design as the file held it, ended by its 500, with the add-on's changes cut into it: each
// held object a change replaces taken out, the change's records in its place or at the end of
// their floor.
void WriteHeldDesign(const AddOnExchangeOptions& options) {
  const std::vector<AddOnHeldRecord>& records = AddOnExchangeHeldRecords;
  size_t end = AddOnExchangeHeldDesign.size();
  bool ended = false;
  for (const AddOnHeldRecord& r : records)
    if (r.kind == AddOnHeldRecord::Kind::kEnd) end = r.offset, ended = true;
  ScopedExchangeWriterForm form(options.writerForm);
  std::vector<AddOnHeldChange> changes;
  if (options.replyWithFloors && ActiveDesign) ReplyFloorsAsHeldChanges(options, &changes);
  if (options.heldDesignChanges) options.heldDesignChanges(&changes);
  // Each change becomes a cut of the held object it replaces and its records at a place: a cut
  // runs from the object's record to the next top-level record; each held object is cut once.
  struct Piece {
    size_t at, to;
    const std::string* records;
  };
  std::vector<Piece> pieces;
  const std::vector<std::string> floors = FloorsOfHeldRecords();
  // The held objects of each id not cut yet, the first last.
  std::unordered_map<int32_t, std::vector<size_t>> uncut;
  for (size_t i = records.size(); i-- > 0;)
    if (records[i].kind == AddOnHeldRecord::Kind::kObject && records[i].objectId != 0)
      uncut[records[i].objectId].push_back(i);
  for (const AddOnHeldChange& change : changes) {
    size_t i = records.size();
    if (const auto it = change.replaces != 0 ? uncut.find(change.replaces) : uncut.end();
        it != uncut.end() && !it->second.empty()) {
      i = it->second.back();
      it->second.pop_back();
    }
    const bool replacing = i < records.size();
    const bool inPlace = replacing && (change.floor.empty() || change.floor == floors[i]);
    if (replacing) {
      const size_t to = i + 1 < records.size() ? records[i + 1].offset : end;
      pieces.push_back({records[i].offset, to, inPlace ? &change.records : nullptr});
    }
    if (!inPlace && !change.records.empty()) {
      const size_t at = EndOfHeldFloor(change.floor, end);
      pieces.push_back({at, at, &change.records});
    }
  }
  // Cuts start at objects and ends of floors at the records after them, so no two overlap; the
  // records put at one end of a floor keep the order of their changes.
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.at < b.at; });
  size_t cursor = 0;
  for (const Piece& piece : pieces) {
    WriteHeldBytes(cursor, piece.at);
    if (piece.records) WriteBytes(*piece.records);
    cursor = std::max(cursor, piece.to);
  }
  WriteHeldBytes(cursor, AddOnExchangeHeldDesign.size());
  if (!ended) WriteInt16LE(ExchangeTag::ObjectsEnd);
}

}  // namespace

std::string PlugInFileErrorText(uint32_t cause, const std::string& shownPath, const char* advice) {
  std::string text = LookupUiText("An error was encountered while attempting to create a Plug-In Exchange file.");
  text += "\n\n";
  const std::string quoted = "\"" + shownPath + "\"";
  switch (cause) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      text += LookupUiText("There is not enough room on the disk for the file:");
      text += " " + quoted;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      text += LookupUiText("The file or its folder may not be written (it is read-only, or you have no permission "
                           "to write there):");
      text += " " + quoted;
      break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      text += LookupUiText("The folder of the file cannot be found:");
      text += " " + quoted;
      break;
    default:
      text += LookupUiText("The file could not be written:");
      text += " " + quoted;
      break;
  }
  if (advice && *advice) {
    text += "\n\n";
    text += LookupUiText(advice);
  }
  return text;
}

bool WriteAddOnExchangeReply(const char* path, const AddOnExchangeOptions& options) {
  // The flag goes down only once the whole reply is in place: whoever asks after a failure
  // learns that nothing was handed back.
  AddOnReplyWriteFailed = true;
  if (!ActiveDesign || !ActiveSettings() || !path || !*path) return false;
  const AddOnAnswerForm form = AddOnExchangeAnswerForm(options);
  ResetStreamState();
  Stream.writeVersion = LastAddOnExchangeHeader.version;
  BeginBufferedWrite();
  if (form == AddOnAnswerForm::kFullForm) {
    WriteHeldDesign(options);
    WriteAddOnReplyTrailer(options);
    WriteBytes(AddOnExchangeHeldTail);
  } else {
    WriteAddOnReplyHeader(options);
    WriteAddOnReplyFloors(options);
    WriteAddOnReplyTrailer(options);
  }
  // Written beside the file and put in its place: an earlier, longer file leaves no tail, and a
  // failed write leaves the old file as it was.
  SetLastError(ERROR_SUCCESS);
  if (!ReplaceFileWithBufferedWrite(path)) {
    const std::string text = PlugInFileErrorText(GetLastError(), casarix::ResolvePath(path),
                                                  options.keptWorkAdvice ? options.keptWorkAdvice() : nullptr);
    RaiseMessage(LookupUiText(kPlugInFileErrorCaption), text.c_str(), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    return false;
  }
  AddOnReplyWriteFailed = false;
  return true;
}
