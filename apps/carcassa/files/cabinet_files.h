// Carcassa's cabinet files: opening (5413), saving (5414, 5415), exporting to an object file
// (5416) and the cabinet file written for the hand-back (5417). The suggested names number the
// designs of the run, "Design1.QCA" up to "Design99.QCA" and round again; an export's path is kept
// apart from the design's name, so Save never writes a cabinet over an exported object file.
#pragma once

#include <cstdint>
#include <string>

#include "apps/carcassa/files/cabinet_export.h"
#include "apps/carcassa/files/cabinet_file_open.h"
#include "platform/wintypes.h"

// The number of the next suggested name (1 to 99) and the last export's path.
extern int16_t CabinetDesignCounter;
extern std::string CabinetExportPath;

// A cabinet exists once its record has a type (it was made or read).
bool CabinetExists();
// The suggested name of the pattern ("Design%d.QCA" or "Design%d.QOB", localised) with the counter.
std::string SuggestedCabinetName(const char* pattern);

// The cabinet as a file: the kept cabinet group through the engine's cabinet writer, or the
// record with the pieces made from it; false (after the writer's message) when it fails. An
// empty path writes "\Carcassa.TMP" in the program folder.
bool WriteCabinetFile(const char* path);

// The file dialogs of cabinet files (".QCA") and of object files (".QOB"), prepared before each
// open or save dialog.
void SetupCabinetFileDialog(HWND frame);
void SetupObjectFileDialogForCabinet(HWND frame);
// The commands; false when the command was not carried out (5413 cancelled or its save failed).
// 5413 says in *read whether a cabinet was read (and replaced the one before it).
bool OpenCabinetCommand(HWND frame, bool* read = nullptr);
bool SaveCabinetCommand(HWND frame, bool saveAs);
bool ExportCabinetCommand(HWND frame);
bool WriteHandBackCabinetFile();
