// Test helper: a component library in a program folder of the test's own. Component files (design
// bytes of the objects the test made on the working floor, which are then taken off it) with
// their item info files, and the library bar's lookup of their entries installed for the length
// of the test.
#pragma once

#include "builders/library_choice.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/settings_block.h"
#include "core/testing/program_folder.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "files/testing/stream_capture.h"
#include "platform/base/paths.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

class ScopedComponentLibrary {
 public:
  // With `fakeBar` the bar's lookup is the test's (Page() and the entries written); without it the
  // library's own bar is asked.
  explicit ScopedComponentLibrary(bool fakeBar = true) : saved_(TheLibraryBarChoice()) {
    Entries().clear();
    if (!fakeBar) return;
    TheLibraryBarChoice() = LibraryBarChoice{};
    TheLibraryBarChoice().entryDataPath = EntryPath;
    TheLibraryBarChoice().page = [] { return Page(); };
    Page() = kComponentPageWindows;
  }
  ~ScopedComponentLibrary() {
    TheLibraryBarChoice() = saved_;
    Entries().clear();
  }
  ScopedComponentLibrary(const ScopedComponentLibrary&) = delete;
  ScopedComponentLibrary& operator=(const ScopedComponentLibrary&) = delete;

  static int16_t& Page() {
    static int16_t page = 0;
    return page;
  }

  // Writes every object now on the working floor into "Components\<folder>\<file>" as the bar's
  // entry `entry` (its full path) and takes them off the floor; an item info file with the text
  // when it is not empty. Returns the program path.
  std::string Component(int32_t entry, const std::string& folder, const std::string& file,
                        const std::string& info = "") {
    const std::vector<uint8_t> bytes = CaptureBufferedWrite([] {
      Stream.writeVersion = kCurrentDesignVersion;
      WriteDesignHeader();
      WriteSettingsBlock();
      WriteDesignLayers();
    });
    while (ObjectRecord* o = ActiveDesign->workingFloor->firstObject) FreeObject(o);
    const std::string path = casarix::GetProgramFolder() + "\\Components\\" + folder + "\\" + file;
    const std::filesystem::path disk = casarix::ResolvePath(path);
    std::filesystem::create_directories(disk.parent_path());
    std::ofstream(disk, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!info.empty()) {
      const std::string infoPath = path.substr(0, path.size() - 3) + "qti";
      std::ofstream(casarix::ResolvePath(infoPath)) << info;
    }
    Entries()[entry] = path;
    return path;
  }
  // An entry whose file is not there.
  void MissingEntry(int32_t entry) { Entries()[entry] = casarix::GetProgramFolder() + "\\Components\\Windows\\gone.qtf"; }

 private:
  static std::map<int32_t, std::string>& Entries() {
    static std::map<int32_t, std::string> entries;
    return entries;
  }
  static std::string EntryPath(int32_t entry) {
    auto it = Entries().find(entry);
    return it == Entries().end() ? std::string() : it->second;
  }
  ScopedProgramFolder folder_;
  LibraryBarChoice saved_;
};
