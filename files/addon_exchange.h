// The add-on side of the exchange file: a program that the main program starts on an exchange
// file reads the design from it and answers in the same file. One reader and one writer serve
// every add-on; the options say what is the add-on's own: its sender id, the versions it takes,
// the floors it needs, what it keeps of the file and what its reply carries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/exchange_file.h"

// One change an add-on made to the design an exchange file held, as the full form writes it: the
// top-level object of the id `replaces` that the file held is taken out (0: none), and `records`
// (exchange object records; none for an object deleted) stand in its place when they are on its
// floor (or `floor` names none), else at the end of the file's floor named `floor` (the end of the
// objects when the file has no floor of that name).
struct AddOnHeldChange {
  int32_t replaces = 0;
  std::string floor;
  std::string records;
};

struct AddOnExchangeOptions {
  int32_t senderId = 0;                        // the first word of the reply
  const int32_t* versions = kExchangeVersions;  // the versions the add-on reads
  int versionCount = 6;
  // The floors the design must have once read (by name); none when null.
  const char* const* requiredFloors = nullptr;
  int requiredFloorCount = 0;
  // The add-on's private block, its bytes between the length and the closing 601: false marks
  // the file damaged. Other blocks, and every block without a handler, are kept in the design
  // under the add-on's id.
  bool (*readPrivateBlock)(const uint8_t* data, int32_t length) = nullptr;
  // Writes the add-on's private block into the reply, tag, length and end included (none when
  // null).
  void (*writePrivateBlock)() = nullptr;
  // The objects read get their generated parts made again (off: kept as the file has them, for an
  // add-on that keeps only a part of the design).
  bool rebuildObjects = true;
  // The objects keep the selection the main program sent (off: every object read is selected,
  // as the main program's readers select what they read).
  bool keepSentSelection = false;
  // The blocks of other tools are kept in the design under their ids (off: read past and dropped).
  bool keepOtherBlocks = true;
  // The reply carries the design's floors, each by its name with its objects, and then the object
  // it replaces in the main program's design (none while the function gives 0).
  bool replyWithFloors = false;
  int32_t (*replacedObjectId)() = nullptr;
  // Writes the objects of the main program's design that the add-on changed, each after a
  // replacement of the object of its id, before the end of the objects (none when null).
  void (*writeChangedObjects)() = nullptr;
  // How the reply's objects are written.
  ExchangeObjectWriterForm writerForm;
  // Started on a file alone (no main program holds the connection the file names, so nobody
  // waits for a reply), the add-on writes the file back in the full form it held: the design as
  // the file brought it, from the header to the end of the objects, with the add-on's changes to
  // it (AddOnHeldChange), then the add-on's block in place of the blocks it held, and whatever
  // followed them (other tools' blocks) as it was. A reply there would leave a file without its
  // design. An add-on whose reply carries objects (replyWithFloors) has them in that design as the
  // reply would: the object it replaces taken out and its floors' objects where that object stood,
  // or at the end of the floor of their name.
  bool fullFormWhenAlone = false;
  // The add-on's changes to the design the file held, for the full form (none when null): called
  // with the stream in buffered write mode at the file's version and the writer form in force;
  // each change's records are written there and taken out again (TakeBufferedWriteSince).
  void (*heldDesignChanges)(std::vector<AddOnHeldChange>* changes) = nullptr;
  // The ground of a design that names a topography file is read from that file (its lot lines and
  // terrain heights) before the design is shown, as when a design file is opened; off for an
  // add-on with a topography reader of its own.
  bool readTopographyFile = false;
  // What "Plug-In File Error" adds after the cause when the answer cannot be written: what becomes
  // of the add-on's work as it is now (nothing when null or when it gives null).
  const char* (*keptWorkAdvice)() = nullptr;
};

// What the last exchange header read said: the connection it was written for, its version and
// header word (the reply carries both back), and the main program's folder, given only when it is
// an existing folder.
struct AddOnExchangeHeader {
  bool read = false;
  uint32_t connection = 0;
  int32_t version = 0;
  int16_t headerWord = 2;
  std::string mainFolder;
};
extern AddOnExchangeHeader LastAddOnExchangeHeader;

// Called once the header was read whole (the add-on registers its connection messages and takes
// the main program's folder); none when null.
extern void (*AddOnExchangeHeaderStep)(const AddOnExchangeHeader& header);

// The main program's folder is taken from a header only when it names an existing folder and is
// shorter than this, so that every path built on it (snapshots among them) fits.
inline constexpr size_t kAddOnMainFolderLimit = 200;

// Reads the header of the exchange file in the stream's buffer into LastAddOnExchangeHeader and
// runs AddOnExchangeHeaderStep; false when the header is cut short.
bool ReadAddOnExchangeHeader();
// Reads past the private blocks after the objects, keeping none: each 600 is followed by its
// length and bytes, any other tag but 601 (the end) is passed over.
void SkipAddOnPrivateBlocks();

// The bytes of the last exchange file read whole, from its start to the end of its objects (its
// 500 included): the design as the file brought it. Empty until a file was read.
extern std::string AddOnExchangeHeldDesign;
// Where the top-level records of the held design start in its bytes: each floor (with its name),
// each object on a floor (with its id; 0 when nothing was built of it) and the end of the objects
// (the 500; none when the objects ran to the end of the file). An add-on that answers with
// objects in place of one of them puts them there.
struct AddOnHeldRecord {
  enum class Kind { kFloor, kObject, kEnd } kind;
  size_t offset = 0;
  int32_t objectId = 0;
  std::string floor;
};
extern std::vector<AddOnHeldRecord> AddOnExchangeHeldRecords;
// What followed the add-on's private blocks in that file, after the 601 that ends them: the blocks
// of other tools, kept as they were by the full form. Empty when nothing followed.
extern std::string AddOnExchangeHeldTail;
// The bytes written to the stream's buffered write since `from`, taken back out of it.
std::string TakeBufferedWriteSince(size_t from);

// Reads the exchange file into the active design in place of its settings, floors, views and
// palettes. False, the design as it was, after the message for a file of another version, a
// damaged file or a design without one of the required floors; false without a message when the
// file cannot be opened.
bool ReadAddOnExchangeDesign(const char* path, const AddOnExchangeOptions& options);

// Writes the add-on's answer, put down whole in place of the file (a failed write keeps the old
// file, after "Plug-In File Error"): the reply (the sender id, the version and header word of the
// header read, the end of the objects (500) and the add-on's block), or, where the options ask for
// it and no main program awaits the answer, the full form the file held with the add-on's block.
// False without a design or when it could not be written.
bool WriteAddOnExchangeReply(const char* path, const AddOnExchangeOptions& options);
// The form WriteAddOnExchangeReply writes now.
enum class AddOnAnswerForm { kReply, kFullForm };
AddOnAnswerForm AddOnExchangeAnswerForm(const AddOnExchangeOptions& options);
// The three parts of the reply, in order, into the stream (buffered write mode): the sender id,
// version and header word; the floors with their objects, the replaced object and 500; the
// add-on's block.
void WriteAddOnReplyHeader(const AddOnExchangeOptions& options);
void WriteAddOnReplyFloors(const AddOnExchangeOptions& options);
void WriteAddOnReplyTrailer(const AddOnExchangeOptions& options);
// Set while a reply is being written; still set after a failed write.
extern bool AddOnReplyWriteFailed;

inline constexpr const char* kPlugInFileErrorCaption = "Plug-In File Error";
// The text of "Plug-In File Error" for an answer that could not be written to the path (as the
// system writes it), by the last error the write left: a full disk is told as the lack of room it
// is, a file or folder that may not be written as that, a folder that is not there as missing;
// then the advice, when there is one. Each part goes through the localisation lookup.
std::string PlugInFileErrorText(uint32_t cause, const std::string& shownPath, const char* advice);
