// Saving the selection as a template into a program folder of the test's own: the three files of
// a one-object selection byte by byte, the name dialog's refusals and the overwrite question, the
// preview square, the switches and flags after a save and after a cancel, and the template read
// back.
#include "library/template_saving.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/layer.h"
#include "core/records/selection.h"
#include "files/design_file.h"
#include "files/template_file.h"
#include "library/library_state.h"
#include "library/testing/library_bar_fixture.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/testing/dialog_driver.h"

namespace {

using casarix::testing::DialogDriver;
namespace fs = std::filesystem;

// Drives the real save through its dialog and message boxes, and looks at the files in the test's
// own program folder.
class TemplateSavingTest : public LibraryBarFixture {
 protected:
  void SetUp() override {
    // Comes first because it creates the program folder that Disk resolves against, and resets the
    // library state before the category is set below.
    LibraryBarFixture::SetUp();
    fs::create_directories(Disk("Templates/Rooms"));
    CurrentCategory(kCmdLibraryTemplates) = "Rooms";
    TemplateName.clear();
    TemplateDescription.clear();
    SavePendingFlag = false;
    // Replaces the fixture's IDOK, so the overwrite question is answered with Yes unless a test
    // says otherwise.
    answer_ = IDYES;
  }
  static fs::path Disk(const std::string& relative) {
    return casarix::ResolvePath(casarix::GetProgramFolder() + "\\" + relative);
  }
  // A file that cannot be opened gives an empty string, so a missing file shows up as a failed
  // size or content check.
  static std::string Read(const std::string& relative) {
    std::ifstream in(Disk(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A square with one corner at the origin on the working floor. The selection value 1 marks its
  // points as selected, 2 as not selected.
  ObjectRecord* Patio(float side, bool selected) {
    ObjectRecord* o = plan_testing::MakeOutline(ObjectKind::ClosedPolygon, {{0, 0}, {side, 0}, {side, side}, {0, side}},
                                                true, design_->workingFloor);
    SetObjectPointsSelection(o, selected ? 1 : 2);
    return o;
  }
  // Runs the save with the dialogs answered by the names in turn (null: Cancel).
  bool Save(const std::vector<const char*>& names) {
    size_t next = 0;
    casarix::ModalDialogHook hook;
    hook.opened = [&](HWND dialog) {
      DialogDriver d(dialog, true);
      // Once the names run out the dialog is cancelled, so a save that keeps asking still ends
      // instead of looping.
      const char* name = next < names.size() ? names[next] : nullptr;
      ++next;
      if (!name) {
        d.Click(IDCANCEL);
        return;
      }
      d.SetText(kTemplateNameEdit, name);
      d.SetText(kTemplateDescriptionEdit, "A paved square");
      d.Click(IDOK);
    };
    casarix::SetModalDialogHook(hook);
    const bool saved = SaveSelectionAsTemplate();
    // The hook holds references to locals of this method, so it is removed before they go out of
    // scope.
    casarix::SetModalDialogHook({});
    // The number of dialogs opened, refused names included.
    asked_ = next;
    return saved;
  }
  size_t asked_ = 0;
};

TEST(PlanPreviewSquareTest, TheSquareOfA400By300Canvas) {
  // The side is min(400, 300 - 29) = 271. Integer division cuts -271 / 2 to -135, which is the
  // left edge, and the top is -135 + 14 = -121.
  const RECT square = PlanPreviewSquare(RECT{-200, -150, 200, 150});
  EXPECT_EQ(square.right - square.left, 271);
  EXPECT_EQ(square.left, -135);
  EXPECT_EQ(square.top, -121);
}

TEST_F(TemplateSavingTest, AOneObjectSelectionBecomesThreeFilesThatReadBack) {
  Patio(48, true);
  // Not selected, so it must not appear in the file; the count after reading back depends on this.
  Patio(30, false);
  settings()->autoDimensioning = 1;
  settings()->gridVisible = 1;
  // The first name is refused and the second accepted, so the dialog opens twice within one save.
  EXPECT_TRUE(Save({"bad.name", "Patio"}));
  EXPECT_EQ(asked_, 2u) << "a name with a full stop brings the dialog back";
  const std::string data = Read("Templates/Rooms/Patio.qtf");
  ASSERT_GE(data.size(), 10u);
  EXPECT_EQ(data.substr(0, 10), std::string("\x00\x00\x2B\xC0\x00\x02\x00\x00\x0E\x72", 10));
  EXPECT_EQ(data.substr(data.size() - 2), std::string("\x01\x90", 2)) << "the floors' end tag";
  char value[260] = {};
  const std::string info = casarix::GetProgramFolder() + "\\Templates\\Rooms\\Patio.QTD";
  GetPrivateProfileString("Description", "ObjectName", "", value, sizeof value, info.c_str());
  EXPECT_STREQ(value, "Patio");
  GetPrivateProfileString("Description", "ObjectDescription", "", value, sizeof value, info.c_str());
  EXPECT_STREQ(value, "A paved square");
  const std::string preview = Read("Templates/Rooms/Patio.QTP");
  // A header of 54 bytes and 100 rows of 300 bytes.
  ASSERT_EQ(preview.size(), 30054u);
  uint32_t field = 0;
  // The header fields checked are the file size at offset 2, the start of the pixels at 10 and the
  // image size at 34.
  std::memcpy(&field, preview.data() + 2, 4);
  EXPECT_EQ(field, 30054u);
  std::memcpy(&field, preview.data() + 10, 4);
  EXPECT_EQ(field, 54u);
  std::memcpy(&field, preview.data() + 34, 4);
  EXPECT_EQ(field, 30000u);
  // The plan is in it: the object's outline darker than the plan around it.
  int darkest = 255 * 3, lightest = 0;
  // Steps of three bytes stay on pixel borders because rows of 300 bytes need no padding. Each sum
  // runs from 0 to 765.
  for (size_t at = 54; at + 2 < preview.size(); at += 3) {
    const int sum = uint8_t(preview[at]) + uint8_t(preview[at + 1]) + uint8_t(preview[at + 2]);
    darkest = std::min(darkest, sum);
    lightest = std::max(lightest, sum);
  }
  EXPECT_GT(lightest - darkest, 200);
  // Both were turned off for the preview and must be back at the values set above.
  EXPECT_EQ(settings()->autoDimensioning, 1);
  EXPECT_EQ(settings()->gridVisible, 1);
  EXPECT_FALSE(SavePendingFlag);
  EXPECT_TRUE(TemplateName.empty());
  // Read back: one object, the selected one.
  LayerRecord* floor = design_->workingFloor;
  // Counted before reading, since the template's objects are added to the floor that still holds
  // the two squares.
  int before = 0;
  for (ObjectRecord* o = floor->firstObject; o; o = o->next) ++before;
  EXPECT_TRUE(ReadTemplateFile((casarix::GetProgramFolder() + "\\Templates\\Rooms\\Patio.qtf").c_str()));
  int after = 0;
  for (ObjectRecord* o = floor->firstObject; o; o = o->next) ++after;
  EXPECT_EQ(after, before + 1);
}

TEST_F(TemplateSavingTest, ATakenNameIsAskedAboutAndAReplacementLeavesNoOldBytes) {
  Patio(48, true);
  Patio(60, true);
  ASSERT_TRUE(Save({"Patio"}));
  // The size with two objects is the yardstick: a later file with one object must be shorter,
  // which also shows that no tail of the old file remains.
  const size_t twoObjects = Read("Templates/Rooms/Patio.qtf").size();
  // One object only now: No and another name, then Yes over the first.
  SetListSelection(design_->firstFloor, 2, false);
  SetObjectPointsSelection(design_->workingFloor->firstObject, 1);
  // No to replacing Patio brings the dialog back, and the free name Terrace then goes through
  // without a question.
  answer_ = IDNO;
  ASSERT_TRUE(Save({"Patio", "Terrace"}));
  EXPECT_TRUE(fs::exists(Disk("Templates/Rooms/Terrace.qtf")));
  EXPECT_EQ(Read("Templates/Rooms/Patio.qtf").size(), twoObjects);
  // Needed again because the successful save cleared the selection while drawing its preview.
  SetObjectPointsSelection(design_->workingFloor->firstObject, 1);
  answer_ = IDYES;
  ASSERT_TRUE(Save({"Patio"}));
  EXPECT_LT(Read("Templates/Rooms/Patio.qtf").size(), twoObjects);
  // The same one object as Terrace (the settings block differs only by the view's zoom).
  EXPECT_EQ(Read("Templates/Rooms/Patio.qtf").size(), Read("Templates/Rooms/Terrace.qtf").size());
}

TEST_F(TemplateSavingTest, NothingSelectedOrACancelWritesNothingAndKeepsTheTexts) {
  Patio(48, false);
  casarix::ClearMessageBoxLog();
  // Returns before any dialog opens, so the name given here is never used; the single message
  // below is the refusal.
  EXPECT_FALSE(Save({"Patio"}));
  ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
  EXPECT_EQ(casarix::MessageBoxLog()[0].text, "There is nothing selected to create a template file.");
  SetObjectPointsSelection(design_->workingFloor->firstObject, 1);
  // The blank name is refused and the second dialog cancelled, which ends the save before any path
  // is written.
  EXPECT_FALSE(Save({"   ", nullptr}));
  EXPECT_EQ(asked_, 2u) << "a blank name brings the dialog back";
  EXPECT_TRUE(fs::is_empty(Disk("Templates/Rooms")));
  // OK stored the blank text before the name was checked, and the cancel leaves it. It is not
  // empty, so the second dialog does not replace it with the prompt.
  EXPECT_EQ(TemplateName, "   ");
  EXPECT_FALSE(SavePendingFlag);
}

}  // namespace
