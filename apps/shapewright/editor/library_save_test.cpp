// "Save to Object Library..." in the running modeller, with the real Rendprobe in its program
// folder: the names that cannot be files refused, the item written where Casarix looks for it
// (object, info and a 128 x 128 preview), the remembered texts, the preview's picture and the
// camera corners, and the undo history as it was after a save that turned the model for its shot.
#include "apps/shapewright/editor/library_save.h"
#include "apps/shapewright/editor/model_library.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/model_render.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "files/image_files.h"
#include "files/undo_ring.h"
#include "library/library_preview.h"
#include "platform/base/clock.h"
#include "platform/base/testing/patient_clock.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/image/image.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/dialog_driver.h"

namespace {

namespace fs = std::filesystem;

class LibrarySaveTest : public ModellerRunTest {
 protected:
  void SetUp() override {
    ModellerRunTest::SetUp();
    LibrarySave = LibrarySaveState{};
    LibrarySaveTexts = RememberedTextRings{};
    folder_.write("ObjectCat.ini", "[Object]\n1Object=Chairs\n1ObjectDirectory=Chairs\n");
    // The program folder holds its "OBJECTS" folder already; names there match without regard to case.
    fs::create_directories(Disk("Objects\\Chairs"));
    AnswerQuestionsWith(IDYES);
    // Rendprobe joins this test's bus to tell the modeller it is done.
    setenv("CASARIX_BUS_DIR", bus_.c_str(), 1);
    patient = true;
  }
  void TearDown() override {
    unsetenv("CASARIX_BUS_DIR");
    casarix::SetMessageBoxResponder(nullptr);
    LibrarySave = LibrarySaveState{};
    LibrarySaveTexts = RememberedTextRings{};
    ModellerRunTest::TearDown();
  }
  static std::string Disk(const std::string& relative) {
    return casarix::ResolvePath(casarix::GetProgramFolder() + "\\" + relative);
  }
  void InstallRendprobe() { fs::create_symlink(CASARIX_RENDPROBE_PATH, folder_.disk("Rendprobe")); }
  // A box 40 x 20 x 10 standing at x, the step recorded as `label`.
  static ModelObject* Box(float x, const char* label) {
    ModelLayer* layer = ActiveModel->activeLayer;
    ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, layer, nullptr);
    const float corners[4][2] = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
    for (const auto& c : corners) {
      const float at[3] = {x + c[0], c[1], 0};
      AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, at, nullptr, nullptr, o), o);
    }
    o->rows = 1;
    AppendObjectToModelLayer(o, layer);
    PushUndoStateForModeller(label);
    return o;
  }
  static std::vector<float> Points() {
    std::vector<float> all;
    for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
      for (ModelObject* o = l->firstObject; o; o = o->next)
        for (ModelPoint* p = o->firstPoint; p; p = p->next) all.insert(all.end(), p->position, p->position + 3);
    return all;
  }
  // Opens the dialog by the command and fills it; `presses` are the names tried in turn with Save
  // (the dialog must still be open for the next).
  static void SaveAs(HWND frame, const std::vector<std::string>& presses, const char* description = "",
                        const char* keywords = "", int corner = kLibrarySaveTopLeft, bool automatic = true,
                        std::vector<bool>* stayedOpen = nullptr) {
    // Waiting on the real Rendprobe the clock runs at a hundredth; on a silent one at the test's pace.
    std::optional<casarix::testing::PatientClock> clock;
    if (patient) clock.emplace();
    casarix::testing::RunModal(
        [&] { return ModellerCommand(frame, kModelCmdSaveToLibrary, 0) ? IDOK : 0; },
        [&](casarix::testing::DialogDriver& d) {
          d.SetText(kLibrarySaveDescription, description);
          d.SetText(kLibrarySaveKeywords, keywords);
          CheckRadioButton(d.dialog(), kLibrarySaveTopLeft, kLibrarySaveBottomRight, corner);
          CheckDlgButton(d.dialog(), kLibrarySaveAutoPreview, automatic ? BST_CHECKED : BST_UNCHECKED);
          for (const std::string& name : presses) {
            d.SetText(kLibrarySaveName, name.c_str());
            d.Click(IDOK);
            if (stayedOpen) stayedOpen->push_back(IsWindow(d.dialog()) && IsWindowVisible(d.dialog()));
          }
        });
  }
  // Where the model is in a preview: the box of the pixels that are not the preview's background.
  static RECT ModelInPicture(const std::string& path) {
    RgbImage picture;
    RECT box{1 << 20, 1 << 20, -1, -1};
    if (!ReadImageFile(path.c_str(), &picture)) return box;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const uint8_t* p = picture.row(y) + 3 * x;
        if (std::abs(p[0] - 0x9D) + std::abs(p[1] - 0xAC) + std::abs(p[2] - 0xC1) < 24) continue;
        box.left = std::min<LONG>(box.left, x), box.right = std::max<LONG>(box.right, x);
        box.top = std::min<LONG>(box.top, y), box.bottom = std::max<LONG>(box.bottom, y);
      }
    return box;
  }
  static inline bool patient = true;
  std::string Info(const char* item, const char* section, const char* key) {
    char value[256] = "";
    GetPrivateProfileString(section, key, "Done", value, sizeof value,
                            (TheProgram().folder + "\\Objects\\Chairs\\" + item + ".qod").c_str());
    return value;
  }
  size_t Refusals() const {
    size_t n = 0;
    for (const auto& box : casarix::MessageBoxLog()) n += box.text == kInvalidLibraryName;
    return n;
  }
};

TEST(LibraryObjectNames, OnlyNamesThatAreOneFileInTheFolderAreTaken) {
  const struct {
    const char* name;
    bool taken;
  } cases[] = {{"Chair", true},      {"Office chair 2", true}, {"", false},      {"   ", false}, {"..", false},
               {"a.b", false},       {"a\\b", false},          {"a/b", false},   {"C:", false},  {"a*", false},
               {"why?", false},      {"\"q\"", false},         {"<a>", false},   {"a|b", false}, {"tab\there", false},
               {"..\\..\\x", false}, {"Sessel é", true}};
  for (const auto& c : cases) EXPECT_EQ(IsValidLibraryObjectName(c.name), c.taken) << '"' << c.name << '"';
}

TEST(LibraryObjectNames, TheRingsKeepEachTextOnceAndTheSeventeenthReplacesTheFirst) {
  LibrarySaveTexts = RememberedTextRings{};
  LibrarySave = LibrarySaveState{};
  for (int i = 0; i < 17; ++i) {
    std::snprintf(LibrarySave.objectName, sizeof LibrarySave.objectName, "Name %d", i);
    std::strcpy(LibrarySave.objectDescription, i % 2 ? "Odd" : "Even");
    RememberLibrarySaveTexts();
    RememberLibrarySaveTexts();  // the same texts again add nothing
  }
  EXPECT_STREQ(LibrarySaveTexts.texts[0][0], "Name 16");
  EXPECT_STREQ(LibrarySaveTexts.texts[0][1], "Name 1");
  EXPECT_STREQ(LibrarySaveTexts.texts[0][15], "Name 15");
  EXPECT_EQ(LibrarySaveTexts.counters[0], 1);
  EXPECT_STREQ(LibrarySaveTexts.texts[1][0], "Even");
  EXPECT_STREQ(LibrarySaveTexts.texts[1][1], "Odd");
  EXPECT_EQ(LibrarySaveTexts.counters[1], 2);
  EXPECT_EQ(LibrarySaveTexts.counters[2], 0) << "empty keywords are never added";
  LibrarySaveTexts = RememberedTextRings{};
  LibrarySave = LibrarySaveState{};
}

// The typed name used to be joined to the category folder unchecked: "..", "a\b" and "" wrote
// outside the library or a file named ".QOB". Each is refused with the message, the dialog stays
// open, and nothing is written until a name that can be a file is given.
TEST_F(LibrarySaveTest, NamesThatLeaveTheFolderAreRefusedAndTheItemIsWrittenWhole) {
  InstallRendprobe();
  Run([&](HWND frame) {
    Box(0, "Box");
    // The object search's count of the library's files is taken again after the save: a count
    // kept past it left the new item out of the search's progress.
    const int32_t counted = CountLibraryObjects();
    std::vector<bool> open;
    SaveAs(frame, {"..", "..\\..\\Escaped", "a\\b", "", "Desk.old", "Office chair"}, "A chair with arms",
           "seat office", kLibrarySaveTopLeft, true, &open);
    EXPECT_EQ(CountLibraryObjects(), counted + 1);
    EXPECT_EQ(open, (std::vector<bool>{true, true, true, true, true, false}));
    EXPECT_EQ(Refusals(), 5u);
    EXPECT_FALSE(fs::exists(Disk("Escaped.QOB")));
    EXPECT_FALSE(fs::exists(Disk("Objects\\Chairs\\.QOB")));
    // The item Casarix reads: object, info (made here) and the preview scaled to 128 x 128.
    EXPECT_TRUE(fs::exists(Disk("Objects\\Chairs\\Office chair.QOB")));
    EXPECT_EQ(Info("Office chair", "Description", "ObjectName"), "Office chair");
    EXPECT_EQ(Info("Office chair", "Description", "ObjectDescription"), "A chair with arms");
    EXPECT_EQ(Info("Office chair", "Description", "Keywords"), "seat office");
    EXPECT_EQ(Info("Office chair", "Custom", "Option"), "1");
    int32_t w = 0, h = 0;
    ASSERT_TRUE(GetBmpImageSize((TheProgram().folder + "\\Objects\\Chairs\\Office chair.qpv").c_str(), &w, &h));
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 128);
    // A later Save writes the library item; the texts are remembered for the next dialog.
    ASSERT_TRUE(ActiveModel->filePath);
    EXPECT_EQ(casarix::ResolvePath(ActiveModel->filePath), Disk("Objects\\Chairs\\Office chair.QOB"));
    EXPECT_STREQ(LibrarySaveTexts.texts[0][0], "Office chair");
    // The same name again asks before replacing it; No leaves the dialog open and the file alone.
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord& box) {
      return box.caption == "Overwrite Window?" ? IDNO : IDOK;
    });
    open.clear();
    SaveAs(frame, {"Office chair"}, "", "", kLibrarySaveTopLeft, true, &open);
    EXPECT_EQ(open, std::vector<bool>{true});
    EXPECT_EQ(Info("Office chair", "Description", "ObjectDescription"), "A chair with arms");
    for (const auto& box : casarix::MessageBoxLog())
      EXPECT_NE(box.text, kLibraryPreviewError) << "Rendprobe answered each time";
  });
}

// The save with the automatic preview shot used to reset the undo ring, losing the whole history
// at every library save. The model now comes back exactly, the steps stay and Undo takes back
// the last of them. Shift held at the save takes the picture from below, Ctrl from the right, and
// both stay for the next dialog.
TEST_F(LibrarySaveTest, TheUndoHistoryAndTheModelOutliveThePreviewShot) {
  InstallRendprobe();
  Run([&](HWND frame) {
    Box(0, "First Box");
    Box(60, "Second Box");
    const std::vector<float> before = Points();
    const float zoom = ActiveModelSettings()->F(ModelField::kZoom);
    // The keys go down once the dialog is open (Shift with the command itself runs the batch
    // conversion) and are held while Save is pressed.
    {
      casarix::testing::PatientClock clock;
      casarix::testing::RunModal([&] { return ModellerCommand(frame, kModelCmdSaveToLibrary, 0) ? 1 : 0; },
                                 [&](casarix::testing::DialogDriver& d) {
                                   d.SetText(kLibrarySaveName, "Two boxes");
                                   casarix::InjectKeyDown(VK_SHIFT);
                                   casarix::InjectKeyDown(VK_CONTROL);
                                   d.Click(IDOK);
                                 });
    }
    casarix::InjectKeyUp(VK_SHIFT);
    casarix::InjectKeyUp(VK_CONTROL);
    Pump();
    EXPECT_EQ(LibrarySave.cameraTop, 0);
    EXPECT_EQ(LibrarySave.cameraLeft, 0);
    // The turned model fills the middle of the picture, though it was drawn off the view's centre.
    const RECT seen = ModelInPicture(TheProgram().folder + "\\Objects\\Chairs\\Two boxes.qpv");
    EXPECT_NEAR((seen.left + seen.right) / 2.0, 63.5, 6.0);
    EXPECT_NEAR((seen.top + seen.bottom) / 2.0, 63.5, 6.0);
    EXPECT_GT(std::max(seen.right - seen.left, seen.bottom - seen.top), 100);
    EXPECT_EQ(Points(), before) << "the model as it was before the shot";
    EXPECT_EQ(ActiveModelSettings()->F(ModelField::kZoom), zoom) << "and the view";
    ASSERT_NE(UndoStepLabel(ModellerUndoRing), nullptr);
    EXPECT_STREQ(UndoStepLabel(ModellerUndoRing), "Second Box");
    EXPECT_FALSE(fs::exists(folder_.disk("PreviewShot.tmp")));
    ASSERT_TRUE(ModellerCommand(frame, kModelCmdUndo, 0));
    EXPECT_EQ(CountModelObjects(), 1);
    EXPECT_STREQ(UndoStepLabel(ModellerUndoRing), "First Box");
    // The next dialog opens at the corner the keys chose.
    UINT bottomRight = 0;
    casarix::testing::RunModal([&] { return ModellerCommand(frame, kModelCmdSaveToLibrary, 0) ? 1 : 0; },
                               [&](casarix::testing::DialogDriver& d) {
                                 bottomRight = IsDlgButtonChecked(d.dialog(), kLibrarySaveBottomRight);
                                 d.Click(IDCANCEL);
                               });
    EXPECT_EQ(bottomRight, static_cast<UINT>(BST_CHECKED));
  });
}

// The picture before Rendprobe: a 600 x 400 view gives the centred 400 x 400 square, 54 + 480000
// bytes with rows of 1200; in the wire-frame style it is rendered once, in the others summed
// over 4 passes. Without the shot the model is not turned and nothing is recorded.
TEST_F(LibrarySaveTest, ThePreviewIsTheViewsCentredSquareAtItsOwnSize) {
  Run([&](HWND frame) {
    Box(0, "Box");
    ASSERT_TRUE(ModellerHasRenderView());
    const struct {
      int16_t style;
      int32_t passes;
    } cases[] = {{kStyleWireFrame, 1}, {kStyleShaded, 4}};
    for (const auto& c : cases) {
      ActiveModelSettings()->Set<int16_t>(ModelField::kRenderStyle, c.style);
      RECT outer{}, inner{};
      GetWindowRect(CurrentModelView, &outer);
      GetClientRect(CurrentModelView, &inner);
      MoveWindow(CurrentModelView, 0, 0, 600 + (outer.right - outer.left) - inner.right,
                 400 + (outer.bottom - outer.top) - inner.bottom, FALSE);
      RECT rc{};
      GetClientRect(CurrentModelView, &rc);
      ASSERT_EQ(rc.right, 600);
      ASSERT_EQ(rc.bottom, 400);
      const std::string path = TheProgram().folder + "\\shot.qpv";
      ASSERT_TRUE(CapturePreviewBitmap(path.c_str()));
      EXPECT_EQ(LibrarySave.previewPasses, c.passes) << "style " << c.style;
      std::ifstream in(folder_.disk("shot.qpv"), std::ios::binary);
      std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
      ASSERT_EQ(bytes.size(), 54u + 480000u);
      auto u32 = [&](size_t at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24; };
      EXPECT_EQ(bytes[0], 'B');
      EXPECT_EQ(bytes[1], 'M');
      EXPECT_EQ(u32(2), 480054u);
      EXPECT_EQ(u32(10), 54u);
      EXPECT_EQ(u32(14), 40u);
      EXPECT_EQ(u32(18), 400u);
      EXPECT_EQ(u32(22), 400u);
      EXPECT_EQ(bytes[28], 24);
      EXPECT_EQ(u32(30), 0u);
      EXPECT_EQ(u32(34), 480000u);
      EXPECT_EQ(u32(38), 0u);
      // The preview's background, blue-green-red, where the model is not (a corner).
      EXPECT_EQ(bytes[54], 0xC1);
      EXPECT_EQ(bytes[55], 0xAC);
      EXPECT_EQ(bytes[56], 0x9D);
      EXPECT_EQ(ActiveModelSettings()->Get<uint8_t>(ModelField::kGridVisible), 1) << "the grid shown again";
    }
    // Without the shot the model stays as it lies and no step is recorded.
    InstallRendprobe();
    const std::vector<float> before = Points();
    const int32_t slot = ModellerUndoRing.current;
    SaveAs(frame, {"Flat"}, "", "", kLibrarySaveTopLeft, false);
    EXPECT_EQ(Points(), before);
    EXPECT_EQ(ModellerUndoRing.current, slot);
  });
}

// A Rendprobe that never answers: its message once, and the unscaled picture stays the preview.
TEST_F(LibrarySaveTest, ASilentPreviewMakerIsToldOnceAndTheCaptureStays) {
  folder_.write("Rendprobe", "#!/bin/sh\nexit 0\n");
  ::chmod(folder_.disk("Rendprobe").c_str(), 0755);
  Run([&](HWND frame) {
    Box(0, "Box");
    patient = false;
    SaveAs(frame, {"Stool"});
    size_t told = 0;
    for (const auto& box : casarix::MessageBoxLog()) told += box.text == kLibraryPreviewError;
    EXPECT_EQ(told, 1u);
    int32_t w = 0, h = 0;
    ASSERT_TRUE(GetBmpImageSize((TheProgram().folder + "\\Objects\\Chairs\\Stool.qpv").c_str(), &w, &h));
    EXPECT_GT(w, 128) << "the capture at its own size";
    EXPECT_EQ(w, h);
  });
}

}  // namespace
