// What the fuzz targets of the design-family readers share: the model and its builders alone, as a
// program without the editor runs them, message boxes answered, a scratch folder, and a new active
// design for each input (freed afterwards, so that LeakSanitizer sees what a reader failed to
// free).
//
// The scratch folder lies in memory (/dev/shm) where there is one: every input is written over
// the one before, and on a disk file system cutting a written file back to nothing flushes it
// and gives its blocks back (a discard on disks mounted so), which cost a sixth of a small
// design's read.
#pragma once

#include "builders/builder_steps.h"
#include "core/records/design.h"
#include "core/testing/design_fixture.h"
#include "files/design_stream.h"
#include "platform/base/msgbox.h"
#include "platform/base/testing/temp_folder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class DesignFamilyHarness {
 public:
  static DesignFamilyHarness& Get() {
    static DesignFamilyHarness* harness = new DesignFamilyHarness;  // lives to the end
    return *harness;
  }
  // The input as a file of the scratch folder, in the program's path form.
  std::string Put(const uint8_t* data, size_t size) {
    std::ofstream(folder_.disk("input.qro"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return folder_.program("input.qro");
  }
  // Another file of the scratch folder, in the program's path form.
  std::string Path(const char* name) const { return folder_.program(name); }
  // The input as a file read by `read` into a new design, freed afterwards.
  static void ReadFileIntoNewDesign(const uint8_t* data, size_t size, bool (*read)(const char* path)) {
    std::string path = Get().Put(data, size);
    {
      ScopedActiveDesign design;
      read(path.c_str());
    }
    Finish();
  }
  // Ends the work of one input: the stream idle, the message log empty.
  static void Finish() {
    ResetStreamState();
    ResetMemoryStream();
    casarix::ClearMessageBoxLog();
  }

 private:
  DesignFamilyHarness() {
    InstallBuilderSteps();
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    // The harness itself is never destroyed, so its scratch folder goes when the fuzzing ends
    // rather than staying behind in memory.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Get().folder_.disk(), ignored);
    });
  }
  static std::string ScratchBase() { return access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm" : std::string(); }
  casarix::TempFolder folder_{ScratchBase()};
};
