// A program of the suite other than Casarix, as small as one can be: it links the model alone (no
// editor, no builders, no windows), fills its own profile, opens a design file, changes the
// design, records an undo step, saves it, and reads the saved file back. This is the road every
// companion program takes, so none of it may need the editor.
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/preferences_store.h"
#include "core/program/program_identity.h"
#include "core/program/program_profile.h"
#include "files/design_file.h"
#include "files/undo_ring.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using casarix::TempFolder;

// The companion's own facts: its title, preferences and snapshot names.
ProgramProfile RoadProfile() {
  ProgramProfile profile;
  profile.title = "Road Test";
  profile.preferencesFile = "\\ROADPREFS.INI";
  profile.undoSnapshotStem = "\\Data\\RoadData";
  profile.undoSnapshotExtension = ".dat";
  profile.undoBackupName = "\\Data\\RoadBackUp.dat";
  return profile;
}

int32_t CountFloorObjects(int position) {
  LayerRecord* floor = FloorAtPosition(position);
  return floor ? CountObjectList(floor->firstObject) : -1;
}

class ModelRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_ = CurrentProgramProfile();
    SetProgramProfile(RoadProfile());
    folder_.write("Data/.keep", "");
    SetPreferencesLocation(folder_.program().c_str(), CurrentProgramProfile().preferencesFile);
    SetUndoSnapshotFolder(folder_.program().c_str());
    TheModelEvents().designReplaced = [](DesignRecord*, DesignReplacement why) { replaced.push_back(why); };
    replaced.clear();
    design_ = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = design_;
  }
  void TearDown() override {
    ActiveDesign = design_;
    FreeDesignRecord(design_);
    ActiveDesign = nullptr;
    ResetModelEvents();
    SetUndoSnapshotFolder(nullptr);
    SetPreferencesLocation(nullptr);
    SetProgramProfile(kept_);
  }

  static std::string Fixture() { return casarix::ToProgramPath(CASARIX_ROAD_FIXTURE); }

  static std::vector<DesignReplacement> replaced;
  TempFolder folder_;
  DesignRecord* design_ = nullptr;
  ProgramProfile kept_;
};

std::vector<DesignReplacement> ModelRoadTest::replaced;

TEST_F(ModelRoadTest, OpensChangesRecordsAnUndoStepAndSavesWithoutTheEditor) {
  ASSERT_TRUE(ReadDesignFile(Fixture().c_str()));
  EXPECT_EQ(replaced, std::vector<DesignReplacement>{DesignReplacement::kOpened});
  ASSERT_EQ(CountFloors(), 3);
  const int32_t walls = CountFloorObjects(0);
  ASSERT_EQ(walls, 2);

  UndoRing ring;
  ResetUndoRing(ring);
  // The change: a line object on the first floor (the house's ground floor).
  ObjectRecord* line = CreateObject(ObjectKind::OpenPolyline, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr);
  ASSERT_NE(line, nullptr);
  AppendOutlinePoint(CreatePointAt(0, 0, 0), line);
  AppendOutlinePoint(CreatePointAt(60, 0, 0), line);
  AppendObjectToLayer(line, FloorAtPosition(0));
  ASSERT_TRUE(PushUndoState(ring, "Line"));
  EXPECT_STREQ(UndoStepLabel(ring), "Line");
  // The snapshot went where this program's profile says, not to Casarix's files.
  EXPECT_TRUE(folder_.exists("Data/RoadData1.dat") || folder_.exists("Data/RoadData2.dat"));
  EXPECT_FALSE(folder_.exists("Data/CasarixData1.dat"));

  const std::string saved = folder_.program("saved.qro");
  ASSERT_TRUE(WriteDesignFile(saved.c_str()));

  // Undo takes the line away again; the saved file keeps it.
  UndoLastAction(ring);
  EXPECT_EQ(CountFloorObjects(0), walls);
  ASSERT_TRUE(ReadDesignFile(saved.c_str()));
  EXPECT_EQ(CountFloorObjects(0), walls + 1);
}

TEST_F(ModelRoadTest, ADamagedFileIsToldWithTheProgramsOwnTitleAndLeavesTheDesign) {
  static std::vector<std::string> captions;
  captions.clear();
  TheModelEvents().message = [](const char* caption, const char*, UINT) {
    captions.push_back(caption ? caption : "");
    return IDOK;
  };
  folder_.write("damaged.qro", "not a design");
  const int32_t before = CountFloorObjects(0);
  EXPECT_FALSE(ReadDesignFile(folder_.program("damaged.qro").c_str()));
  EXPECT_TRUE(replaced.empty());
  EXPECT_EQ(CountFloorObjects(0), before);
  ASSERT_FALSE(captions.empty());
  for (const std::string& caption : captions) EXPECT_EQ(caption.find("Casarix"), std::string::npos) << caption;
}

}  // namespace
