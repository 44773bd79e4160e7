#include "files/addon_exchange.h"

#include "core/design.h"
#include "core/layer.h"
#include "core/object.h"
#include "core/localisation.h"
#include "core/model_events.h"
#include "files/design_stream.h"
#include "files/toolpod_exchange.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"

#include <cstring>
#include <string>

bool AddOnReplyWriteFailed = false;
std::string AddOnExchangeHeldDesign;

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

// The design as the file held it, ended by its 500 (a file whose objects ran to its end has none).
void WriteHeldDesign() {
  const std::string& held = AddOnExchangeHeldDesign;
  WriteStreamBytes(held.data(), static_cast<int32_t>(held.size()));
  int16_t last = 0;
  if (held.size() >= 2) std::memcpy(&last, held.data() + held.size() - 2, 2);
  if (last != ExchangeTag::ObjectsEnd) WriteInt16LE(ExchangeTag::ObjectsEnd);
}

}  // namespace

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
    WriteHeldDesign();
  } else {
    WriteAddOnReplyHeader(options);
    WriteAddOnReplyFloors(options);
  }
  WriteAddOnReplyTrailer(options);
  bool complete = !Stream.writeFailed && Stream.buffer;
  const std::string bytes =
      complete ? std::string(reinterpret_cast<const char*>(Stream.buffer), static_cast<size_t>(Stream.bufferPos)) : "";
  ReleaseFileBuffer();
  ResetStreamState();
  // Written beside the file and put in its place: an earlier, longer file leaves no tail, and a
  // failed write leaves the old file as it was.
  if (complete) complete = casarix::ReplaceFileAtomically(casarix::ResolvePath(path), bytes);
  if (!complete) {
    RaiseMessage(LookupUiText(kPlugInFileErrorCaption), LookupUiText(kPlugInFileErrorText),
                 MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    return false;
  }
  AddOnReplyWriteFailed = false;
  return true;
}
