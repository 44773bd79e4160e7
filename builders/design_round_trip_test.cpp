// Every design file the sources keep, read with every builder installed (they make a roof's planes,
// a wall's trims, a deck's steps as each object is read), saved and read again, comes back the
// same, field by field: the builders' work on reading (a plant regrown to its size, a pier's
// outline squared) gives the same design from the save as from the file, and from an undo
// snapshot of it (a plant halved at each save was halved at each undo too).
#include "core/testing/design_fixture.h"
#include "files/testing/round_trip.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(DesignRoundTripTest, EveryKeptDesignReadsBackAsItWasSavedWithTheBuilders) {
  casarix::TempFolder folder;
  int opened = 0;
  for (const std::filesystem::path& path : EveryKeptDesignFile()) {
    SCOPED_TRACE(path.string());
    std::ifstream in(path, std::ios::binary);
    folder.write("kept.qro", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    ScopedActiveDesign design;
    casarix::ScopedMessageBoxScript boxes;
    boxes.allowLeftovers();
    bool read = false;
    EXPECT_EQ(SaveAndReopenDifference(folder.program("kept.qro"), folder.program("saved.qro"), &read), "");
    opened += read;
    // An undo step writes and reads the design the same way.
    if (read) EXPECT_EQ(SnapshotAndRestoreDifference(folder.program("step.dat")), "") << "as an undo snapshot";
  }
  EXPECT_GE(opened, 20);
}

}  // namespace
