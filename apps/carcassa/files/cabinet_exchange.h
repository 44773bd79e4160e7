// Carcassa's side of the exchange file: the suite's add-on exchange client (files/
// addon_exchange.h) with Carcassa's options. The design arrives whole and is kept as the file has
// it (only the cabinet stays); the reply sends the floors with the cabinet and names the cabinet
// it replaces.
#pragma once

#include <cstdint>
#include <string>

#include "files/addon_exchange.h"

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;
struct RoofAttachmentData;
struct WallSideRecord;

// Carcassa's tool id: the sender id of its reply.
inline constexpr int32_t kCarcassaToolId = 131;

// The exchange file Carcassa was started on (511 characters at most).
extern std::string CabinetExchangePath;
// The keyboard-navigation option of the received document block (the render window's cursor
// follows it); the settings record keeps its default.
extern bool KeyboardNavigationOption;

const AddOnExchangeOptions& CabinetExchangeOptions();

// Reads the received design into the active design; false (the design as it was, after the
// message where there is one) without a design, when the file cannot be opened, is of another
// version or damaged, or lacks one of the three floors.
bool ReadExchangeDesignForCabinet(const char* path);
// The parts of the read, for the reader's callers.
bool ReadExchangeHeaderForCabinet();
bool ReadExchangeDocumentForCabinet();
void SkipExchangePrivateBlocks();
ObjectRecord* ReadExchangeObjectForCabinet(LayerRecord* floor, bool addToFloor);
void ReadExchangeObjectHeaderForCabinet(ObjectRecord* object);
void ReadExchangeObjectSubItemForCabinet(RoofAttachmentData* data, ObjectRecord* object, LayerRecord* floor);

// The reply, written whole in place of the exchange file; false after "Plug-In File Error".
bool WriteExchangeReplyForCabinet(const char* path);
void WriteExchangeReplyHeaderForCabinet();
void WriteExchangeLayersForCabinet();
void WriteExchangeTrailerForCabinet();
// The object writers in Carcassa's form (materials as stored, cabinet pieces as cabinet parts).
void WriteExchangeObjectForCabinet(ObjectRecord* object);
void WriteExchangeObjectHeaderForCabinet(const ObjectRecord* object);
void WriteExchangeObjectPointsForCabinet(const ObjectRecord* object);
void WriteExchangeOpeningForCabinet(const ObjectRecord* opening);
void WriteExchangeWallSegmentForCabinet(const WallSideRecord* segment);
void WriteExchangeSubItemForCabinet(const ObjectRecord* object);
