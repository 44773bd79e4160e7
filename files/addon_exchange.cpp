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

bool AddOnReplyWriteFailed = false;
std::string AddOnExchangeHeldDesign;
std::vector<AddOnHeldRecord> AddOnExchangeHeldRecords;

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

namespace {

void WriteHeldBytes(size_t from, size_t to) {
  const std::string& held = AddOnExchangeHeldDesign;
  to = std::min(to, held.size());
  if (from < to) WriteStreamBytes(held.data() + from, static_cast<int32_t>(to - from));
}

// Where the add-on's objects of a floor go in the held design: after the last object of the held
// floor of that name; a floor the file did not have gives the end of the objects (the last floor).
size_t EndOfHeldFloor(const char* name, size_t end) {
  const std::vector<AddOnHeldRecord>& records = AddOnExchangeHeldRecords;
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].kind != AddOnHeldRecord::Kind::kFloor || records[i].floor != name) continue;
    for (size_t j = i + 1; j < records.size(); ++j)
      if (records[j].kind != AddOnHeldRecord::Kind::kObject) return records[j].offset;
    break;
  }
  return end;
}

// The design as the file held it, ended by its 500 (a file whose objects ran to its end has none);
// for an add-on that answers with objects, with them in it as the reply would put them.
void WriteHeldDesign(const AddOnExchangeOptions& options) {
  const std::string& held = AddOnExchangeHeldDesign;
  const std::vector<AddOnHeldRecord>& records = AddOnExchangeHeldRecords;
  size_t end = held.size();
  for (const AddOnHeldRecord& r : records)
    if (r.kind == AddOnHeldRecord::Kind::kEnd) end = r.offset;
  // The replaced object's bytes: from its record to the next top-level record.
  const int32_t replaced = options.replyWithFloors && options.replacedObjectId ? options.replacedObjectId() : 0;
  size_t cutFrom = std::string::npos, cutTo = std::string::npos;
  std::string cutFloor, floor;
  for (size_t i = 0; i < records.size() && replaced != 0; ++i) {
    if (records[i].kind == AddOnHeldRecord::Kind::kFloor) floor = records[i].floor;
    if (records[i].kind != AddOnHeldRecord::Kind::kObject || records[i].objectId != replaced) continue;
    cutFrom = records[i].offset;
    cutTo = i + 1 < records.size() ? records[i + 1].offset : end;
    cutFloor = floor;
    break;
  }
  // Each floor of the design with objects goes in at one place, in the order of the places.
  struct Insert {
    size_t at;
    const LayerRecord* floor;
  };
  std::vector<Insert> inserts;
  if (options.replyWithFloors && ActiveDesign)
    for (const LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
      if (l->firstObject)
        inserts.push_back({cutFrom != std::string::npos && cutFloor == l->name ? cutFrom : EndOfHeldFloor(l->name, end), l});
  if (cutFrom != std::string::npos) inserts.push_back({cutFrom, nullptr});
  std::stable_sort(inserts.begin(), inserts.end(), [](const Insert& a, const Insert& b) { return a.at < b.at; });
  ScopedExchangeWriterForm form(options.writerForm);
  size_t cursor = 0;
  for (const Insert& insert : inserts) {
    if (insert.at < cursor) continue;  // within the cut: the replaced object's place was taken
    WriteHeldBytes(cursor, insert.at);
    cursor = insert.at;
    if (insert.floor)
      for (ObjectRecord* o = insert.floor->firstObject; o; o = o->next) WriteExchangeObject(o);
    if (insert.at == cutFrom) cursor = cutTo;
  }
  WriteHeldBytes(cursor, held.size());
  int16_t last = 0;
  if (held.size() >= 2) std::memcpy(&last, held.data() + held.size() - 2, 2);
  if (last != ExchangeTag::ObjectsEnd) WriteInt16LE(ExchangeTag::ObjectsEnd);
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
  } else {
    WriteAddOnReplyHeader(options);
    WriteAddOnReplyFloors(options);
  }
  WriteAddOnReplyTrailer(options);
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
