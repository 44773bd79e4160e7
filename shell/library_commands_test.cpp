// The library bar's kinds of content and the add-on topography report, run in the program.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "library/testing/library_shelves.h"

#include <gtest/gtest.h>

#include "library/library_state.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/ini.h"
#include "platform/base/process.h"
#include "core/appearance/texture_catalogue.h"
#include "plan/plan_canvas.h"
#include "services/status_bar.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/input_inject.h"
#include "core/program/tool_ids.h"
#include "core/text/units.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/text/format.h"
#include "pages/plant_details_dialog.h"
#include "platform/ui/dialog.h"
#include "services/frame_panes.h"
#include "services/shell_requests.h"
#include "core/records/outline.h"
#include "library/library_entries.h"
#include "library/object_search.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "files/undo_push.h"
#include "library/library_bar.h"
#include "library/library_navigator.h"
#include "library/paint_catalog.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "shell/testing/program_run.h"
#include "platform/ui/testing/commdlg_script.h"
#include <filesystem>
#include "core/program/tool_state.h"

namespace {

class LibraryCommandsTest : public casarix::testing::ProgramRunTest {};

// A new user finds each library at its first category: the frame's hidden toolbar window loads
// every kind's category file as the program starts.
TEST_F(LibraryCommandsTest, AtStartUpEveryKindIsAtItsFirstCategory) {
  folder_.write("TemplateCat.ini", "[Template]\r\n1Template=Outdoors\r\n1TemplateDirectory=Outdoors\r\n");
  folder_.write("CustomMaterialsCat.ini",
                "[Custom Materials]\r\n1Custom Materials=Masonry\r\n1Custom MaterialsDirectory=Masonry\r\n"
                "[Masonry]\r\n1Masonry=Brick\r\n1MasonryDirectory=Brick\r\n");
  folder_.write("SymbolCat.ini", "");
  InProgram([](HWND frame) {
    HWND toolbar = GetDlgItem(frame, 9);
    ASSERT_NE(toolbar, nullptr);
    char name[32] = "";
    GetClassName(toolbar, name, sizeof name);
    EXPECT_STREQ(name, "ToolbarClass");
    EXPECT_EQ(CurrentCategory(kCmdLibraryTemplates), "Outdoors");
    EXPECT_EQ(CurrentCategory(kCmdLibraryCustomMaterials), "Masonry\\Brick");
    EXPECT_EQ(CurrentCategory(kCmdLibrarySymbols), "");
    EXPECT_EQ(SavedSelection(16), 1);
    EXPECT_EQ(SavedSelection(6), -1);
    EXPECT_EQ(LibraryPage, 2);
  });
}

// Each command shows its page and fills the bar its way; the command becomes the library kind
// (the paint page's own command the paint library), and a folder kind keeps its category.
TEST_F(LibraryCommandsTest, EachCommandShowsItsKindOfContent) {
  InProgram([](HWND frame) {
    struct Case {
      int id;
      int16_t kind;
      int16_t entryKind;  // of the bar's first entry; 0: the paint catalogue is loaded
      int16_t libraryKind;
    } cases[] = {
        {5246, 1, 4, 5246},  {5247, 2, 5, 5247},   {5249, 2, 5, 5249},  {5251, 4, 6, 5251}, {5332, 8, 4, 5332},
        {5248, 3, 2, 5248},  {5250, 6, 2, 5250},   {5371, 9, 9, 5371},  {5408, 10, 6, 5408}, {5411, 12, 2, 5411},
        {5415, 15, 12, 5415}, {5417, 16, 9, 5417}, {17, 17, 0, 5433},   {5433, 17, 0, 5433},
    };
    ASSERT_NE(ActiveDesign, nullptr);
    for (const Case& c : cases) {
      const std::string shelf = "Shelf " + std::to_string(c.id);
      CurrentCategory(c.libraryKind) = shelf;
      const bool folder = library_testing::WriteShelfItem(c.libraryKind, shelf);
      LibraryKind = 1;
      const int loads = PaintCatalogLoads;
      SendFrameCommand(frame, c.id);
      EXPECT_EQ(LibraryPage, c.kind) << c.id;
      if (c.entryKind) {
        ASSERT_NE(library_testing::BarEntry(), nullptr) << c.id;
        EXPECT_EQ(library_testing::BarEntry()->kind, c.entryKind) << c.id;
        if (folder && FindLibraryFolderKind(c.libraryKind))
          EXPECT_TRUE(library_testing::BarShowsCategory(shelf)) << c.id << " the kind's category is current";
        EXPECT_EQ(PaintCatalogLoads, loads) << c.id;
      } else {
        EXPECT_EQ(library_testing::BarEntryCount(), 0) << c.id;
        EXPECT_EQ(PaintCatalogLoads, loads + 1) << c.id;
      }
      EXPECT_EQ(LibraryKind, c.libraryKind) << c.id;
      // The strip names the library the command showed, also when code sent it.
      if (c.id == 5408) EXPECT_STREQ(NavLibraryText, "Custom Library");
      if (c.id == 5250) EXPECT_STREQ(NavLibraryText, "Template Library");
      CurrentCategory(c.libraryKind).clear();
    }
  });
}

// The add-on's message file names the topography file; "Done", no file or a file that cannot be
// read leave the design's topography file as it was.
TEST_F(LibraryCommandsTest, AnAddOnTopographyThatCannotBeReadChangesNothing) {
  InProgram([this](HWND frame) {
    DesignSettings* settings = ActiveSettings();
    ASSERT_NE(settings, nullptr);
    const char* messages[] = {nullptr, "[Data]\nPath=Done\n", "[Data]\nPath=C:\\Terrain\\hill.top\n",
                              "[Data]\nPath=\n"};
    for (const char* message : messages) {
      std::snprintf(settings->topographyFile, sizeof settings->topographyFile, "%s", "C:\\old.top");
      if (message) folder_.write("TarvoMsgData.dat", message);
      SendFrameCommand(frame, kCmdLibraryAddOnTopography);
      EXPECT_STREQ(settings->topographyFile, "C:\\old.top") << (message ? message : "no file");
    }
  });
}

// The library bar's entries ask for the accessory tool: it becomes the active tool as if its
// button had been clicked.
TEST_F(LibraryCommandsTest, TheAccessoryToolIsClicked) {
  InProgram([](HWND frame) {
    ASSERT_NE(ActiveToolId, 7065);
    SendFrameCommand(frame, kCmdLibraryAccessoryTool);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    EXPECT_EQ(ActiveToolId, 7065);
  });
}

// Taken when the tests start, before a program run moves the current folder.
const std::filesystem::path& PictureFixture() {
  static const std::filesystem::path path =
      std::filesystem::absolute(std::filesystem::path(__FILE__).parent_path() / "testing" / "pictures" / "two_by_two.bmp");
  return path;
}
const bool kPictureFixtureTaken = !PictureFixture().empty();

// The image panel command: the chosen picture becomes a new panel that carries its file name,
// in one undo step; a cancelled Open dialog makes nothing.
TEST_F(LibraryCommandsTest, AnImagePanelCarriesThePicturesFileName) {
  InProgram([](HWND frame) {
    DesignRecord* design = ActiveDesign;
    ASSERT_TRUE(design && design->workingFloor);
    const std::string picture = PictureFixture().string();
    ASSERT_TRUE(std::filesystem::exists(picture));
    casarix::SetCommonDialogsScripted(true);
    casarix::CancelCommonDialog();
    const int32_t steps = UndoStepCount;
    SendFrameCommand(frame, kCmdLibraryImagePanel);
    EXPECT_EQ(design->workingFloor->firstObject, nullptr);
    EXPECT_EQ(UndoStepCount, steps);

    casarix::AnswerFileDialog(picture);
    SendFrameCommand(frame, kCmdLibraryImagePanel);
    ASSERT_EQ(casarix::CommonDialogLog().size(), 2u);
    const casarix::CommonDialogRecord& asked = casarix::CommonDialogLog()[1];
    EXPECT_EQ(asked.kind, casarix::CommonDialogKind::Open);
    EXPECT_EQ(asked.file, "");
    ASSERT_EQ(asked.filters.size(), 10u) << "the image Open dialog with its preview";
    EXPECT_EQ(asked.filters[1].second, "*.bmp");
    EXPECT_TRUE(asked.flags & OFN_ENABLEHOOK);
    ObjectRecord* panel = design->workingFloor->firstObject;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->kind, ObjectKind::ImagePanel);
    EXPECT_EQ(panel->next, nullptr);
    ASSERT_NE(panel->buffer, nullptr);
    const char* name = static_cast<const char*>(panel->buffer);
    EXPECT_NE(std::string(name).find("two_by_two.bmp"), std::string::npos);
    EXPECT_EQ(panel->bufferSize, static_cast<int32_t>(std::strlen(name) + 5));
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Imagora Image");
    casarix::ClearCommonDialogScript();
  });
}

// Locate Plant in the running program: the plants group comes up with the plant library, the
// strip names the plant's group and the plant's entry is the first one shown.
TEST_F(LibraryCommandsTest, LocatePlantBringsUpThePlantLibraryAtThePlant) {
  InProgram([](HWND) {
    DesignRecord* design = ActiveDesign;
    ASSERT_NE(design, nullptr);
    ObjectRecord* plant = CreateObject(ObjectKind::Plant, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr);
    AppendOutlinePoint(CreatePointAt(0, 0, 0), plant);
    plant->firstPoint->materials[0] = 3405;
    AppendObjectToLayer(plant, design->workingFloor);
    design->settings->PlantFilterOn = 1;
    ShowObjectMaterialInLibrary(plant, 0);
    EXPECT_EQ(CurrentToolGroup, 4);
    EXPECT_EQ(LibraryKind, kCmdLibraryPlants);
    EXPECT_EQ(design->settings->PlantFilterOn, 0);
    EXPECT_STREQ(NavCategoryText, "Trees");
    EXPECT_EQ(SelectedEntryNumber, 6);
    HWND entry = FindLibraryEntry(LibraryItemBar, 6);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(LibraryEntryFiles(entry)->itemId, 7005);
    RECT r{};
    GetWindowRect(entry, &r);
    POINT top{r.left, r.top};
    ScreenToClient(LibraryItemBar, &top);
    EXPECT_EQ(top.y, -1) << "at the top of the bar";
    EXPECT_TRUE(IsWindowVisible(LibraryItemBar));
  });
}

// The hardiness-zone commands show their region's map until a click.
TEST_F(LibraryCommandsTest, AZoneCommandShowsItsMap) {
  InProgram([](HWND frame) {
    std::vector<std::string> opened;
    casarix::SetModalDialogHook({[&](HWND dialog) {
                                   opened.push_back(ZoneMapPath);
                                   EndDialog(dialog, 1);
                                 },
                                 nullptr});
    SendFrameCommand(frame, kCmdLibraryZonesEurope);
    casarix::SetModalDialogHook({nullptr, [](HWND dialog) { EndDialog(dialog, -1); }});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("\\ZONES\\EUROPE.HZN"), std::string::npos) << opened[0];
  });
}

// Taken when the tests start, before a program run moves the current folder.
const std::filesystem::path& TemplateFixture() {
  static const std::filesystem::path path = std::filesystem::absolute(
      std::filesystem::path(__FILE__).parent_path().parent_path() / "files" / "testing" / "templates" /
      "objects_and_groups.qtf");
  return path;
}
const bool kTemplateFixtureTaken = !TemplateFixture().empty();

// What went wrong: a template dropped on the plan had its size measured, and the size was shown
// nowhere. The status bar shows the width and depth of the template, which stays selected.
TEST_F(LibraryCommandsTest, ATemplateDroppedOnThePlanShowsItsSizeInTheStatusBar) {
  folder_.write("TemplateCat.ini", "[Template]\r\n1Template=Rooms\r\n1TemplateDirectory=Rooms\r\n");
  std::filesystem::create_directories(folder_.disk("Templates/Rooms"));
  std::filesystem::copy_file(TemplateFixture(), folder_.disk("Templates/Rooms/Squares.qtf"));
  InProgram([](HWND frame) {
    DesignSettings* s = ActiveSettings();
    ASSERT_TRUE(s && ActivePlanCanvas);
    SendFrameCommand(frame, kCmdLibraryTemplates);
    HWND entry = FindLibraryEntry(LibraryItemBar, 1);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(LibraryEntryFiles(entry)->dataPath, nullptr);
    RECT plan{};
    GetClientRect(ActivePlanCanvas, &plan);
    const POINT drop{plan.right / 2, plan.bottom / 2};
    SetStatusBarText("before");
    casarix::InjectMouseDown(entry, VK_LBUTTON, 10, 10);
    casarix::InjectMouseMove(ActivePlanCanvas, drop.x - 20, drop.y);
    casarix::InjectMouseMove(ActivePlanCanvas, drop.x, drop.y);
    casarix::InjectMouseUp(ActivePlanCanvas, VK_LBUTTON, drop.x, drop.y);
    casarix::testing::Pump();
    ASSERT_STREQ(LastUndoLabel, "Insert Template");
    float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) {
      EXPECT_TRUE(IsObjectSelected(o));
      AccumulateObjectExtents(o, false, box, false);
    }
    char width[64] = "", depth[64] = "";
    FormatLength(PlanPointsToDesign(box[4] - box[1], s, 0), width);
    FormatLength(PlanPointsToDesign(box[5] - box[2], s, 0), depth);
    EXPECT_EQ(StatusBarShown.text, std::string("Width: ") + width + ", Depth: " + depth);
    EXPECT_EQ(ActiveToolId, kToolSelect);
  });
}

// The texts of the menu an entry opened, but its separators; the choice was scripted.
std::vector<std::string> RightPressEntry(HWND entry, UINT choice) {
  casarix::ClearMenuScript();
  casarix::ScriptMenuChoice(choice);
  SendMessage(entry, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  std::vector<std::string> texts;
  if (!casarix::MenuTrackLog().empty())
    for (const casarix::MenuItemSeen& item : casarix::MenuTrackLog().back().items)
      if (item.id) texts.push_back(item.text);
  casarix::ClearMenuScript();
  return texts;
}

// What went wrong: Delete Custom Material had no handler and no entry menu sent it, so a custom
// material the material maker made could not be deleted. Its entry's menu deletes it after the
// question: the info file and the preview go (a missing preview is told, the rest goes on) and
// the page shows what is left; No keeps it.
TEST_F(LibraryCommandsTest, ACustomMaterialIsDeletedFromItsEntryMenu) {
  std::filesystem::create_directories(folder_.disk("Textures/Custom"));
  folder_.write("Textures/Custom/Moss.QTI", "[Description]\r\nName=Moss\r\n");
  folder_.write("Textures/Custom/Slate.QTI", "[Description]\r\nName=Slate\r\n");
  folder_.write("Textures/Custom/Slate.QPV", "BM");
  InProgram([this](HWND frame) {
    SendFrameCommand(frame, kCmdLibraryCustomTextures);
    ASSERT_EQ(LibraryPage, 9);
    ASSERT_EQ(library_testing::BarEntryCount(), 2);
    const char* question =
        "Deleting a custom material cannot be undone.  Are you sure you want to permanently delete the selected "
        "custom material?";
    {
      casarix::ScopedMessageBoxScript boxes({IDNO});
      EXPECT_EQ(RightPressEntry(FindLibraryEntry(LibraryItemBar, 2), 10001),
                std::vector<std::string>{"Delete Custom Material"});
      ASSERT_EQ(boxes.shown().size(), 1u);
      EXPECT_EQ(boxes.shown()[0].text, question);
      EXPECT_EQ(SelectedEntryNumber, 2) << "the entry the menu was opened on";
    }
    EXPECT_TRUE(std::filesystem::exists(folder_.disk("Textures/Custom/Slate.QTI")));
    EXPECT_EQ(library_testing::BarEntryCount(), 2);
    {
      casarix::ScopedMessageBoxScript boxes({IDYES});
      RightPressEntry(FindLibraryEntry(LibraryItemBar, 2), 10001);
      EXPECT_EQ(boxes.shown().size(), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.disk("Textures/Custom/Slate.QTI")));
    EXPECT_FALSE(std::filesystem::exists(folder_.disk("Textures/Custom/Slate.QPV")));
    ASSERT_EQ(library_testing::BarEntryCount(), 1);
    {
      casarix::ScopedMessageBoxScript boxes({IDYES, IDOK});
      RightPressEntry(FindLibraryEntry(LibraryItemBar, 1), 10001);
      ASSERT_EQ(boxes.shown().size(), 2u);
      EXPECT_EQ(boxes.shown()[1].caption, "Error Deleting QPV File");
      EXPECT_EQ(boxes.shown()[1].text,
                "An error was detected while attempting to delete the custom material QPV file.");
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.disk("Textures/Custom/Moss.QTI")));
    EXPECT_EQ(library_testing::BarEntryCount(), 0);
  });
}

// What went wrong: Customize Material had no handler and nothing sent it. A built-in material's
// entry menu describes the material to the material maker in "tempTexture.QTI" and starts the
// maker; when the maker is not there the user is told.
TEST_F(LibraryCommandsTest, ABuiltInMaterialIsHandedToTheMaterialMakerFromItsEntryMenu) {
  InProgram([this](HWND frame) {
    SendFrameCommand(frame, kCmdLibraryMaterials);
    ASSERT_EQ(LibraryPage, 2);
    HWND entry = FindLibraryEntry(LibraryItemBar, 3);
    ASSERT_NE(entry, nullptr);
    const int32_t id = LibraryEntryFiles(entry)->itemId;
    char info[kTexturePathBytes] = "";
    GetTextureInfoPath(id, info);
    const std::filesystem::path disk = casarix::ResolvePath(info);
    std::filesystem::create_directories(disk.parent_path());
    std::ofstream(disk) << "[Size]\r\nWidth=48\r\nHeight=24\r\n[Description]\r\nName=Red Brick\r\n";
    const std::string handed = folder_.program() + "\\tempTexture.QTI";
    {
      casarix::ScopedMessageBoxScript boxes({IDOK});
      EXPECT_EQ(RightPressEntry(entry, 10001), std::vector<std::string>{"Customize Material..."});
      ASSERT_EQ(boxes.shown().size(), 1u);
      EXPECT_EQ(boxes.shown()[0].caption, "Customize Material Cannot Open");
      EXPECT_EQ(boxes.shown()[0].text,
                "An error was detected while opening Customize Material.  Please make sure your software was "
                "properly installed and enough memory is available.");
    }
    EXPECT_EQ(SelectedEntryNumber, 3);
    auto key = [&](const char* section, const char* name) {
      char value[256] = "";
      GetPrivateProfileString(section, name, "", value, sizeof value, handed.c_str());
      return std::string(value);
    };
    EXPECT_EQ(key("Size", "Width"), "48");
    EXPECT_EQ(key("Size", "Height"), "24");
    EXPECT_EQ(key("Description", "Name"), "Red Brick");
    for (const char* c : {"Red", "Green", "Blue"}) EXPECT_EQ(key("Color", c), "255") << c;
    EXPECT_EQ(key("Custom", "Source"), std::to_string(id));

    folder_.write("Surfacesmith", "#!/bin/sh\n");
    std::filesystem::permissions(folder_.disk("Surfacesmith"), std::filesystem::perms::owner_all);
    casarix::SpawnRecorder starts(false);
    casarix::ScopedMessageBoxScript none;
    RightPressEntry(FindLibraryEntry(LibraryItemBar, 3), 10001);
    ASSERT_EQ(starts.requests().size(), 1u);
    EXPECT_EQ(std::filesystem::path(starts.requests()[0].program).filename(), "Surfacesmith");
    EXPECT_TRUE(none.shown().empty());
  });
}

}  // namespace
