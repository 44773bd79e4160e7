// The animator's side of the exchange file: the design Casarix hands over, with the animator's own
// block (its settings and the animation paths of its last run), and the reply that hands the
// block back. The reading and writing are the suite's add-on exchange client (files/
// addon_exchange.h) with the animator's options; the block is the animator's own.
#pragma once

#include <cstdint>
#include <string>

#include "files/addon_exchange.h"

// The animator's tool id: the sender id of its reply.
inline constexpr int32_t kDadarazaToolId = 113;

// The animator's own settings, kept with its block.
struct DadarazaSettings {
  char tempFolder[512] = "";
  uint8_t mergeTouchingPaths = 1;  // on until a block says otherwise
  uint8_t previewShadows = 0;
  float previewSpeed = 15.0f;    // plan units of travel per three preview frames, 1..100
  int32_t framesPerSecond = 15;  // 5..30
  int32_t exportPasses = 2;      // 1, 2, 4, 8, 15 or 24
  int16_t videoSizePreset = 2;   // 1 large, 2 medium, 3 small, 4 very small, 5 the 3D view's size, 6 custom
  int16_t customVideoWidth = 200;
  int16_t customVideoHeight = 200;
  uint8_t fadeFromBlack = 1;  // blank frames at the start
  uint8_t fadeToBlack = 1;    // blank frames at the end
  uint8_t showKeyPoints = 1;
  uint8_t showPointElevations = 1;
  uint8_t showPathNames = 1;
  uint8_t showSegmentTimes = 1;
  int16_t fadeColour[3] = {0, 0, 0};  // the low byte of each channel
  int32_t blankFrames = 10;           // at least 1; one more than this is written
  uint8_t panelSunlightOn = 1;
  uint8_t playAfterExport = 1;
  uint8_t update3DOnDrag = 1;  // on until a block says otherwise
  uint8_t hideText = 0;
};
extern DadarazaSettings AnimatorSettings;

// The block's versions: 1 while not known, 7000 the old 418-byte path records, 8000 the current
// records without a version mark, 9000 as written now.
inline constexpr int32_t kBlockVersionUnknown = 1;
inline constexpr int32_t kBlockVersionOldPaths = 7000;
inline constexpr int32_t kBlockVersionUnmarked = 8000;
inline constexpr int32_t kBlockVersionCurrent = 9000;
// The settings section with its tag, and one path without its key points.
inline constexpr int32_t kSettingsSectionBytes = 594;
inline constexpr int32_t kPathEntryBytes = 690;

// What the last read of a block found.
struct DadarazaBlockState {
  int32_t version = kBlockVersionUnknown;
  bool settingsRead = false;
  int pathsRead = 0;
  int pathsDropped = 0;  // their floor is not in the design
};
extern DadarazaBlockState LastBlockRead;

// The animator's settings fields 4 to 27 (the temporary folder to the default path elevation)
// as the block and the undo snapshots keep them: written into the stream, read from bytes (false
// when they are fewer than the fields).
inline constexpr int32_t kAnimatorSettingsFieldBytes = 556;
void WriteAnimatorSettingsFields();
bool ReadAnimatorSettingsFields(const uint8_t* data, int32_t length);

// Reads the block's bytes (between its length and its 601) into the active design and the
// animator's settings; false when the block is damaged (a record runs past its end).
bool ReadDadarazaBlock(const uint8_t* data, int32_t length);
// Writes the block into the stream: 600, the length, the settings and every path, 601.
void WriteDadarazaBlock();
// The bytes between the block's length and its 601 as WriteDadarazaBlock writes them; 0 without
// a design.
int32_t ComputeDadarazaBlockLength();

// The exchange file the animator was started on (512 bytes at most).
extern std::string ExchangePath;

// Reads the whole exchange file into the design and sets the animator up for it; false (the
// design as it was, after the message where there is one) when there is no design or plan, the
// file cannot be opened, is of another version or damaged, or lacks one of the three floors.
bool ReadExchangeDesignForDadaraza(const char* path);
// The topography file the last read's design named and that was found nowhere (empty when none):
// its ground is flat, which the program tells once the design is shown.
extern std::string TopographyFileNotFound;
// The topography file a received design names, for its ground only: the lot, the terrain fields
// and the height grid, with the file's objects left unread (the animator keeps no topography
// floor). The path is looked for under the program's "Content" folder when it is missing. False
// when there is no design or the file cannot be read: then the grid is flat over the lot, and a
// file of another format or with impossible counts is told ("File Error - Unrecognized Format").
bool ReadTopographyFileForDadaraza(const char* path);
// The terrain fields and the height grid from the stream into the active design.
bool ReadTerrainGridForDadaraza();
// Writes the reply into the exchange file.
bool WriteExchangeReply(const char* path);
// The options of the suite's exchange client for the animator.
const AddOnExchangeOptions& DadarazaExchangeOptions();
