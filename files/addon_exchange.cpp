#include "files/addon_exchange.h"

#include "core/design.h"
#include "core/localisation.h"
#include "core/model_events.h"
#include "files/design_stream.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"

#include <string>

bool AddOnReplyWriteFailed = false;

bool WriteAddOnExchangeReply(const char* path, const AddOnExchangeOptions& options) {
  // The flag goes down only once the whole reply is in place: whoever asks after a failure
  // learns that nothing was handed back.
  AddOnReplyWriteFailed = true;
  if (!ActiveDesign || !ActiveSettings() || !path || !*path) return false;
  ResetStreamState();
  Stream.writeVersion = LastAddOnExchangeHeader.version;
  BeginBufferedWrite();
  WriteInt32LE(options.senderId);
  WriteInt32LE(LastAddOnExchangeHeader.version);
  WriteInt16LE(LastAddOnExchangeHeader.headerWord);
  WriteInt16LE(ExchangeTag::ObjectsEnd);
  if (options.writePrivateBlock) options.writePrivateBlock();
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
