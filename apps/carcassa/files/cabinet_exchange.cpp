/*
 * Reads the design Casarix hands over into the active design and writes the reply, both through
 * the suite's shared add-on exchange calls. What differs for Carcassa sits in two constant
 * objects: the options given to the add-on calls, and the writer form, which is part of those
 * options and is also put in force by each single-object writer for one call. After a full read, a
 * few settings are moved out or reset before the design is used.
 */
#include "apps/carcassa/files/cabinet_exchange.h"

#include "apps/carcassa/model/cabinet_state.h"
#include "core/records/design.h"
#include "files/design_stream.h"
#include "files/exchange_file.h"

#include <cstring>

std::string CabinetExchangePath;
bool KeyboardNavigationOption = false;

namespace {

const char* const kCabinetFloors[3] = {"First Floor", "Second Floor", "Third Floor"};
// The fourth of the document block's five 3D navigation bytes.
constexpr size_t kKeyboardNavigationByte = 3519;

// The options hold this function rather than an id, because they are built once while
// ReceivedCabinet can change later.
int32_t ReplacedCabinetId() { return ReceivedCabinet.objectId; }

// One empty block: Casarix keeps no data for Carcassa.
void WriteEmptyPrivateBlock() {
  // Eight bytes in all: a 16-bit tag, a 32-bit zero and the 16-bit tag that ends the blocks.
  WriteInt16LE(ExchangeTag::PrivateBlock);
  WriteInt32LE(0);
  WriteInt16LE(ExchangeTag::PrivateBlocksEnd);
}

const ExchangeObjectWriterForm& CabinetWriterForm() {
  static const ExchangeObjectWriterForm form = [] {
    ExchangeObjectWriterForm f;
    f.resolvePalettes = false;
    f.versionGates = false;
    f.cabinetPiecesAsParts = true;
    return f;
  }();
  return form;
}

}  // namespace

const AddOnExchangeOptions& CabinetExchangeOptions() {
  static const AddOnExchangeOptions options = [] {
    AddOnExchangeOptions o;
    o.senderId = kCarcassaToolId;
    // The array is static, so it outlives the options; the count below must follow its length.
    o.requiredFloors = kCabinetFloors;
    o.requiredFloorCount = 3;
    o.rebuildObjects = false;
    o.keepSentSelection = true;
    o.keepOtherBlocks = false;
    o.replyWithFloors = true;
    o.replacedObjectId = ReplacedCabinetId;
    o.writePrivateBlock = WriteEmptyPrivateBlock;
    o.writerForm = CabinetWriterForm();
    // Started alone on a file, it keeps the file's design, the cabinet in its place: nobody takes
    // a reply there.
    o.fullFormWhenAlone = true;
    // A reply that cannot be written leaves Carcassa open (the close's Save As follows).
    o.keptWorkAdvice = [] {
      return "Carcassa stays open with the cabinet.  Save As, which opens next, keeps it in a cabinet file of your "
             "choosing.";
    };
    return o;
  }();
  return options;
}

bool ReadExchangeDesignForCabinet(const char* path) {
  if (!ActiveDesign || !path) return false;
  if (!ReadAddOnExchangeDesign(path, CabinetExchangeOptions())) return false;
  // Fetched after the read, so the changes below land on the received settings and are not
  // overwritten by them.
  DesignSettings* s = ActiveSettings();
  if (!s) return false;
  auto* bytes = reinterpret_cast<uint8_t*>(s);
  // The option is reached by its offset, so the constant must follow the record's layout. It is
  // taken before the byte is overwritten: a received 1 gives true here, then the byte gets the
  // value of fresh settings, or 0 if none could be made.
  KeyboardNavigationOption = bytes[kKeyboardNavigationByte] != 0;
  DesignSettings* fresh = CreateDesignSettings();
  bytes[kKeyboardNavigationByte] = fresh ? reinterpret_cast<uint8_t*>(fresh)[kKeyboardNavigationByte] : 0;
  FreeDesignSettings(fresh);
  // The topography stays with Casarix; the terrain grid keeps its default cell.
  s->topographyFile[0] = 0;
  s->terrainGridValue = 72.0f;
  s->viewingMethod = 1;
  s->modified = 0;
  return true;
}

bool ReadExchangeHeaderForCabinet() { return ReadAddOnExchangeHeader(); }
// Reads the record alone; the keyboard option and the resets are handled in
// ReadExchangeDesignForCabinet.
bool ReadExchangeDocumentForCabinet() { return ReadExchangeSettingsRecord(); }
void SkipExchangePrivateBlocks() { SkipAddOnPrivateBlocks(); }
ObjectRecord* ReadExchangeObjectForCabinet(LayerRecord* floor, bool addToFloor) {
  return ReadExchangeObject(floor, addToFloor);
}
void ReadExchangeObjectHeaderForCabinet(ObjectRecord* object) { ReadExchangeObjectHeader(object); }
void ReadExchangeObjectSubItemForCabinet(RoofAttachmentData* data, ObjectRecord* object, LayerRecord* floor) {
  ReadExchangeObjectSubItem(data, object, floor);
}

bool WriteExchangeReplyForCabinet(const char* path) { return WriteAddOnExchangeReply(path, CabinetExchangeOptions()); }
void WriteExchangeReplyHeaderForCabinet() { WriteAddOnReplyHeader(CabinetExchangeOptions()); }
void WriteExchangeLayersForCabinet() { WriteAddOnReplyFloors(CabinetExchangeOptions()); }
void WriteExchangeTrailerForCabinet() { WriteAddOnReplyTrailer(CabinetExchangeOptions()); }

void WriteExchangeObjectForCabinet(ObjectRecord* object) {
  // A named local, so the form stays in force until the object is written; a temporary would end
  // before the call.
  ScopedExchangeWriterForm form(CabinetWriterForm());
  WriteExchangeObject(object);
}
void WriteExchangeObjectHeaderForCabinet(const ObjectRecord* object) {
  ScopedExchangeWriterForm form(CabinetWriterForm());
  WriteExchangeObjectHeader(object);
}
void WriteExchangeObjectPointsForCabinet(const ObjectRecord* object) {
  ScopedExchangeWriterForm form(CabinetWriterForm());
  WriteExchangeObjectPoints(object);
}
void WriteExchangeOpeningForCabinet(const ObjectRecord* opening) {
  ScopedExchangeWriterForm form(CabinetWriterForm());
  WriteExchangeOpeningBody(opening);
}
void WriteExchangeWallSegmentForCabinet(const WallSideRecord* segment) {
  ScopedExchangeWriterForm form(CabinetWriterForm());
  WriteExchangeWallPointLinks(segment);
}
// Sets the form itself, as a sub-item may be written outside WriteExchangeObjectForCabinet.
void WriteExchangeSubItemForCabinet(const ObjectRecord* object) {
  ScopedExchangeWriterForm form(CabinetWriterForm());
  WriteExchangeObjectSubItem(object);
}
