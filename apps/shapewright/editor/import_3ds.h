// "Import 3DS...": the modeller hands a 3DS file to its converter (3DSQXF, started in the program
// folder with the file's path as its one argument), follows the converter's messages, and reads
// "\3DSConverted.QOB" into a new design, one grey layer and group per material, centred and
// standing on the floor, named after the source. The open design is closed only once the
// converted file has been read and checked: a file refused leaves it as it was, and the message
// names the file. With Shift held it converts a folder of 3DS
// files one after another, each result saved beside its source.
//
// The converter's messages count only while this modeller's conversion is pending
// (`ConversionRunning`); one that arrives at any other time changes nothing.
#pragma once

#include <set>
#include <string>

#include "platform/wintypes.h"

struct Import3dsState {
  bool batchMode = false;       // a folder conversion runs
  std::string batchFolder;      // its folder (program form)
  std::string sourcePath;       // the 3DS file being converted (program form)
  std::string sourceTitle;      // its file title (in a folder conversion the whole path)
  HWND progressWindow = nullptr;
  // The files of this folder conversion the converter could not convert: not tried again.
  std::set<std::string> batchFailed;
};
extern Import3dsState Import3ds;

// The modeless progress window (dialog 3002), made hidden once, centred on the screen.
void CreateConversionProgressWindow();
// Shows the progress window when hidden and redraws it at once.
void ShowConversionProgress();
// The 3DS dialog's record: "3DS File (*.3DS)", default extension "3DS".
void Setup3dsFileDialogForModeller(HWND owner);
// Starts the converter on the file: false (with the message) when it cannot be started.
bool Start3dsConverter(const std::string& path);
// Command 5461.
void RunImport3dsCommand(HWND frame, bool shiftHeld);
// Starts or continues a folder conversion; false without a frame.
bool BatchConvert3dsFolder();
// The imported objects of the first layer sorted into "3DS Layer n" layers by material, greyed,
// grouped, centred and set on the floor.
void Arrange3dsImportLayers();
// The converter's answers, while a conversion is pending.
void OnConversionProgress();
void OnConversionError();
void OnConversionDone(HWND frame);
// The progress window's Cancel: the folder conversion stops after the file in hand, and a
// pending conversion is told to stop ("QXF TO QOB CANCEL"), leaving the design as it is.
void CancelConversion();
