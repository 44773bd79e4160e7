// The roads of the exchange file in the running program: the frame's export and open commands,
// and an add-on tool started as a process of its own that answers through the message bus.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <fstream>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/terrain_grid.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "plan/plan_view.h"
#include "files/design_file.h"
#include "files/exchange_file.h"
#include "files/testing/exchange_reply.h"
#include "files/toolpod_exchange.h"
#include "core/testing/design_fixture.h"
#include "core/records/group.h"
#include "core/records/selection.h"
#include "core/geometry/transforms.h"
#include "files/object_exchange_file.h"
#include "files/toolpod_descriptors.h"
#include "pages/properties_note.h"
#include "services/preferences.h"
#include "core/geometry/plan_view_state.h"
#include "platform/ui/input_inject.h"
#include "plan/program_launches.h"
#include "platform/base/process.h"
#include "platform/base/user_folders.h"
#include "builders/wall_builder.h"
#include "builders/wall_segment.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "services/frame_panes.h"
#include "files/plan_output.h"
#include "files/testing/dxf_binary_bytes.h"
#include "files/undo_push.h"
#include "services/shell_requests.h"
#include "platform/base/clock.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/ui.h"
#include "services/peer_programs.h"
#include "shell/program_messages.h"
#include "shell/testing/program_run.h"

#include <tuple>

extern char** environ;

namespace {

void Pump() {
  MSG m;
  for (int n = 0; n < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

int CountWorkingFloor() { return CountObjectList(ActiveDesign->workingFloor->firstObject); }

ObjectRecord* AddSquare(float x) {
  ObjectRecord* o = CreateObject(ObjectKind::ClosedPolygon, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                 nullptr, nullptr, nullptr, nullptr);
  for (float dz : {0.0f, 0.0f, 40.0f})
    AppendOutlinePoint(CreatePointAt(x + (dz > 0 || o->firstPoint ? 40.0f : 0.0f), 0, dz), o);
  AppendObjectToLayer(o, ActiveDesign->workingFloor);
  return o;
}

class ExchangeRoadsTest : public casarix::testing::ProgramRunTest {
 protected:
  void TearDown() override {
    casarix::ClearCommonDialogScript();
    ToolpodOpenId = LaunchedToolpodId = 0;
    ProgramRunTest::TearDown();
  }

  // The add-on's messages carry the connection number, the tick count when the program's frame
  // first came up: a clock of this process's own makes it unlike that of any other test program
  // on the bus.
  casarix::ScopedVirtualClock ownClock_{1000003ull * static_cast<uint64_t>(getpid() % 2000 + 1), 5};

  // The launcher's part for tool 117: its descriptor, and the design written to its folder.
  std::string Launch() {
    std::filesystem::create_directories(folder_.disk("PlugIns/Planner"));
    std::ofstream(folder_.disk("PlugIns/Planner.QEG"))
        << "[Description]\nID=117\nType=1\nDirectory=Planner\nImage=planner.ico\nPlugIn=planner\n"
           "DisplayName=Garden Planner\nFileVersion=9000\n";
    ToolpodRecord record;
    record.id = 117;
    SetLaunchedToolpod(record);
    EXPECT_TRUE(WriteExchangeFile(folder_.program("PlugIns\\Planner\\Data.QXF").c_str(), 117, 0, 9000));
    return folder_.disk("PlugIns/Planner/Data.QXF");
  }

  pid_t StartAddOn(const std::string& file, const char* mode) {
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "CASARIX_BUS_DIR=", 16) != 0) vars.emplace_back(*e);
    vars.push_back("CASARIX_BUS_DIR=" + casarix::BusFolder());
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = CASARIX_STANDIN_ADDON;
    std::string path = file;
    std::string how = mode;
    char* argv[] = {program.data(), path.data(), how.data(), nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    return pid;
  }

  // Pumps the frame's messages until `done`, or a generous number of rounds; the program's clock
  // goes on by 10 ms a round, so that its timers come while the other process works.
  template <typename Done>
  bool PumpUntil(Done done) {
    for (int i = 0; i < 20000 && !done(); ++i) {
      Pump();
      ownClock_.advance(10);
      usleep(1000);
    }
    return done();
  }
};

// File > Export Toolpod Exchange File writes "Design1.QXF" at 8000; Import > Toolpod Exchange File
// opens it into a new design with every object, as a design of its own that is not saved over the
// exchange file.
TEST_F(ExchangeRoadsTest, ExportedFileOpensAgainIntoANewDesign) {
  InProgram([this](HWND frame) {
    AddSquare(0);
    AddSquare(100)->name = strdup("Shed");
    DesignRecord* original = ActiveDesign;
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerFileDialog(folder_.disk("Design1.QXF"));
    SendMessage(frame, WM_COMMAND, kCmdFileExportExchange, 0);
    Pump();
    ASSERT_TRUE(folder_.exists("Design1.QXF"));
    EXPECT_EQ(ReadExchangeFileHead(folder_.read("Design1.QXF")).version, 8000);
    EXPECT_EQ(ActiveDesign->filePath == nullptr || !*ActiveDesign->filePath, true) << "the design keeps no .QXF path";

    casarix::AnswerFileDialog(folder_.disk("Design1.QXF"));
    SendMessage(frame, WM_COMMAND, kCmdFileOpenExchange, 0);
    Pump();
    ASSERT_NE(ActiveDesign, original) << "a new design window";
    ASSERT_EQ(CountWorkingFloor(), 2);
    EXPECT_STREQ(ActiveDesign->workingFloor->firstObject->next->name, "Shed");
    EXPECT_TRUE(ActiveDesign->filePath == nullptr || !*ActiveDesign->filePath);

    // A damaged file: the reader's message, no new window.
    folder_.write("bad.QXF", "not an exchange file");
    casarix::ClearMessageBoxLog();
    DesignRecord* before = ActiveDesign;
    casarix::AnswerFileDialog(folder_.disk("bad.QXF"));
    SendMessage(frame, WM_COMMAND, kCmdFileOpenExchange, 0);
    Pump();
    EXPECT_EQ(ActiveDesign, before);
    ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
    EXPECT_EQ(casarix::MessageBoxLog()[0].text, kExchangeDesignDamagedText);
  });
}

// Import > Toolpod Exchange File of a design that names a topography file found in the program's
// "Content" folder: the design came in with flat ground and no lot lines, though its settings kept
// the file's name, and only saving and opening it again brought the hill. The import reads the
// topography file as the opening of a design file does.
TEST_F(ExchangeRoadsTest, AnImportedDesignHasTheGroundOfItsTopographyFile) {
  InProgram([this](HWND frame) {
    const std::string fixtures = HOUSE_ON_HILL_FIXTURES;
    std::filesystem::create_directories(folder_.disk("Content"));
    std::filesystem::copy_file(fixtures + "/hill.top", folder_.disk("Content/hill.top"));
    std::filesystem::copy_file(fixtures + "/house_on_hill.QXF", folder_.disk("hill.QXF"));
    const auto lot = [] {
      const DesignSettings* s = ActiveDesign->settings;
      return std::vector<float>{s->lotSize[0], s->lotSize[1], s->planLeft,         s->planTop,
                                s->planRight,  s->planBottom, s->terrainGridValue};
    };
    const auto heights = [] {
      const int64_t points = TerrainGrid.heights ? int64_t(TerrainGrid.rows + 1) * (TerrainGrid.columns + 1) : 0;
      return std::vector<float>(TerrainGrid.heights, TerrainGrid.heights + points);
    };
    FreeTerrainGrid();
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerFileDialog(folder_.disk("hill.QXF"));
    SendMessage(frame, WM_COMMAND, kCmdFileOpenExchange, 0);
    Pump();
    ASSERT_NE(ActiveDesign->settings, nullptr);
    EXPECT_NE(std::string(ActiveDesign->settings->topographyFile).find("hill.top"), std::string::npos);
    const std::vector<float> imported = heights();
    const std::vector<float> importedLot = lot();
    const int topographyObjects =
        ActiveDesign->topographyLayer ? CountObjectList(ActiveDesign->topographyLayer->firstObject) : 0;
    ASSERT_EQ(TerrainGrid.rows, 10);
    ASSERT_EQ(TerrainGrid.columns, 10);
    EXPECT_GT(*std::max_element(imported.begin(), imported.end()), 0.0f) << "the hill, not flat ground";

    // Saved and opened again, the design shows the same ground.
    casarix::AnswerFileDialog(folder_.disk("hill.qro"));
    SendMessage(frame, WM_COMMAND, kCmdFileSaveAs, 0);
    Pump();
    ASSERT_TRUE(folder_.exists("hill.qro"));
    FreeTerrainGrid();
    casarix::AnswerFileDialog(folder_.disk("hill.qro"));
    SendMessage(frame, WM_COMMAND, kCmdFileOpen, 0);
    Pump();
    EXPECT_EQ(heights(), imported);
    EXPECT_EQ(lot(), importedLot) << "the lot the plan draws";
    EXPECT_EQ(ActiveDesign->topographyLayer ? CountObjectList(ActiveDesign->topographyLayer->firstObject) : 0,
              topographyObjects);
  });
}

// The plan's DXF exports (commands 5095 and 5211): "Untitled.DXF" offered in the user's documents
// folder (the design was never saved) under their titles,
// and the file written with the plan's strokes between the prologue and the epilogue.
TEST_F(ExchangeRoadsTest, TheDxfCommandsExportThePlan) {
  InProgram([this](HWND frame) {
    ObjectRecord* square = AddSquare(0);
    square->planCategories = ActiveSettings()->currentPlan;
    RecomputeObjectExtents(square);
    casarix::SetCommonDialogsScripted(true);
    for (auto [command, title, name] : {std::tuple{kCmdFileExportDxf, "Export DXF", "flat.dxf"},
                                        std::tuple{kCmdFileExport3dDxf, "Export 3D DXF", "deep.dxf"}}) {
      SCOPED_TRACE(title);
      casarix::ClearCommonDialogScript();
      casarix::SetCommonDialogsScripted(true);
      casarix::AnswerFileDialog(folder_.disk(name));
      SendMessage(frame, WM_COMMAND, command, 0);
      Pump();
      ASSERT_EQ(casarix::CommonDialogLog().size(), 1u);
      EXPECT_EQ(casarix::CommonDialogLog()[0].title, title);
      EXPECT_EQ(casarix::CommonDialogLog()[0].file, InDocuments("Untitled.DXF"));
      ASSERT_TRUE(folder_.exists(name));
      const std::string text = folder_.read(name);
      EXPECT_EQ(text.rfind("   0\r\nSECTION\r\n", 0), 0u);
      EXPECT_NE(text.find("0\r\nLINE\r\n8\r\n1\r\n"), std::string::npos) << "the square's strokes";
      EXPECT_EQ(text.substr(text.size() - 19), "0\r\nENDSEC\r\n0\r\nEOF\r\n");
      EXPECT_EQ(PlanDxfExportState.export2D + PlanDxfExportState.export3D, 0) << "the flag is cleared";
    }
  });
}

// The DXF export followed the screen's zoom (the same wall 808.8 and 972.4 units long at two
// zooms), its header's box spanned nothing of the drawing and its plants lost their outer circles.
// Exported at two zooms and scrolls, the two-floor house gives the same file: the first floor's
// wall is as many inches long as its dimension says plus its width, the unit is named in the
// header, the box spans the lines, the second floor is in its own colour, and the plant keeps its
// circle.
TEST_F(ExchangeRoadsTest, TheDxfExportIsInTheDesignsUnitsAtAnyZoom) {
  // Found from the test's source before the program moves the working folder.
  const std::string house =
      std::filesystem::absolute(std::filesystem::path(__FILE__).parent_path() / "testing" / "two_floor_house.qro")
          .string();
  InProgram([&](HWND frame) {
    SendMessage(frame, WM_COMMAND, kCmdFileOpenPath, (LPARAM)house.c_str());
    Pump();
    ASSERT_NE(ActiveDesign->workingFloor->firstObject, nullptr);
    ObjectRecord* plant = CreateObject(ObjectKind::Plant, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr);
    for (const auto& [x, z] : {std::pair{600.0f, 0.0f}, {660.0f, 0.0f}, {660.0f, 60.0f}, {600.0f, 60.0f}})
      AppendOutlinePoint(CreatePointAt(x, 0, z), plant);
    plant->closed = 1;
    plant->planCategories = ActiveSettings()->currentPlan;
    AppendObjectToLayer(plant, ActiveDesign->workingFloor);
    RecomputeObjectExtents(plant);
    const auto exportAt = [&](float zoom, float scroll, const char* name) {
      ActiveSettings()->planZoom = zoom;
      ResetPlanView();
      ViewTransform.origin[0] += scroll;
      casarix::ClearCommonDialogScript();
      casarix::SetCommonDialogsScripted(true);
      casarix::AnswerFileDialog(folder_.disk(name));
      SendMessage(frame, WM_COMMAND, kCmdFileExportDxf, 0);
      Pump();
      EXPECT_TRUE(folder_.exists(name));
      return folder_.read(name);
    };
    const std::string near = exportAt(1.0f, 0.0f, "near.dxf"), far = exportAt(0.4f, 250.0f, "far.dxf");
    EXPECT_EQ(far, near) << "the zoom and the scroll change nothing";
    // The file's entities: kind, colour, and the values of their groups.
    struct Entity {
      std::string kind, colour;
      std::map<std::string, float> values;
    };
    std::vector<Entity> entities;
    std::vector<std::string> rows;
    std::istringstream in(near);
    for (std::string row; std::getline(in, row);) rows.push_back(row.substr(0, row.find('\r')));
    const size_t body = std::find(rows.begin(), rows.end(), "ENTITIES") - rows.begin();
    ASSERT_LT(body, rows.size());
    for (size_t i = body + 1; i + 1 < rows.size(); i += 2) {
      if (rows[i] == "0") {
        entities.push_back({rows[i + 1], "", {}});
      } else if (!entities.empty()) {
        if (rows[i] == "62") entities.back().colour = rows[i + 1];
        else if (rows[i] != "1" && rows[i] != "6" && rows[i] != "8") entities.back().values[rows[i]] = std::stof(rows[i + 1]);
      }
    }
    float longest = 0, lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    int working = 0, other = 0;
    bool circle = false;
    for (Entity& e : entities) {
      if (e.kind == "LINE") {
        longest = std::max(longest, std::hypot(e.values["11"] - e.values["10"], e.values["21"] - e.values["20"]));
        for (const char* x : {"10", "11"}) lo[0] = std::min(lo[0], e.values[x]), hi[0] = std::max(hi[0], e.values[x]);
        for (const char* y : {"20", "21"}) lo[1] = std::min(lo[1], e.values[y]), hi[1] = std::max(hi[1], e.values[y]);
        (e.colour == "7" ? working : other) += e.colour == "7" || e.colour == "8";
      }
      // The plant's circle: 0.8 of its half width of 60 plan points, in inches at the design's scale.
      if (e.kind == "CIRCLE" &&
          std::fabs(e.values["40"] - PlanPointsToDesign(0.8f * 30.0f, ActiveSettings(), 0)) < 0.5f)
        circle = true;
    }
    // The first floor's longest wall, in the inches its dimension gives it, and the wall's width.
    const ObjectRecord* wall = ActiveDesign->workingFloor->firstObject;
    ASSERT_EQ(wall->kind, ObjectKind::Wall);
    const float length = PlanPointsToDesign(std::fabs(wall->firstPoint->next->position[0] - wall->firstPoint->position[0]),
                                            ActiveSettings(), 0);
    EXPECT_GE(longest, length);
    EXPECT_LE(longest, length + 16.0f) << "the wall's face, in inches";
    EXPECT_GT(working, 0);
    EXPECT_GT(other, 0) << "the second floor's lines in the other floors' colour";
    EXPECT_TRUE(circle) << "the plant's circle";
    EXPECT_NE(near.find("$INSUNITS\r\n  70\r\n1\r\n"), std::string::npos);
    const auto header = [&](const char* variable, const char* code) {
      const size_t at = std::find(rows.begin(), rows.end(), variable) - rows.begin();
      for (size_t i = at; i + 1 < rows.size(); ++i)
        if (rows[i] == code) return std::stof(rows[i + 1]);
      return 0.0f;
    };
    EXPECT_LE(header("$EXTMIN", "  10"), lo[0]);
    EXPECT_LE(header("$EXTMIN", "  20"), lo[1]);
    EXPECT_GE(header("$EXTMAX", "  10"), hi[0]);
    EXPECT_GE(header("$EXTMAX", "  20"), hi[1]);
    EXPECT_LT(header("$EXTMAX", "  10") - header("$EXTMIN", "  10"), 2 * (hi[0] - lo[0]));
  });
}

// Regression: Save As and every export dialog opened in the program folder, and Export VRML
// proposed "Untitled.WRL" for house1.QRO. Once the design has a file, each proposes the design's
// name with its own extension in the design's folder.
TEST_F(ExchangeRoadsTest, ExportsProposeTheDesignsNameInItsFolder) {
  InProgram([this](HWND frame) {
    folder_.mkdir("plans");
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerFileDialog(folder_.disk("plans/house1.QRO"));
    SendMessage(frame, WM_COMMAND, kCmdFileSaveAs, 0);
    Pump();
    ASSERT_TRUE(folder_.exists("plans/house1.QRO"));
    const std::string plans = folder_.program("plans") + "\\";
    const struct {
      int command;
      const char* proposed;
    } cases[] = {{kCmdFileSaveAs, "house1.QRO"},      {kCmdFileExportVrml, "house1.WRL"},
                 {kCmdFileExportDxf, "house1.DXF"},   {kCmdFileExport3dDxf, "house1.DXF"},
                 {kCmdFileExportExchange, "house1.QXF"}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.command);
      casarix::ClearCommonDialogScript();
      casarix::SetCommonDialogsScripted(true);
      casarix::CancelCommonDialog();
      SendMessage(frame, WM_COMMAND, c.command, 0);
      Pump();
      ASSERT_FALSE(casarix::CommonDialogLog().empty());
      EXPECT_EQ(casarix::CommonDialogLog().back().file, plans + c.proposed);
    }
  });
}

// Regression: Ctrl+S on a design shipped with an install (a tutorial) wrote the user's hidden copy
// while the title kept the install's file, and the tutorial then looked changed to that user
// alone. Save of such a file asks for a name, starting in the user's documents; a place of the
// install chosen in the dialog is refused with a word and the dialog comes again; the design
// takes the file it was saved as, and the shipped one stays as it was.
TEST_F(ExchangeRoadsTest, SaveOfADesignShippedWithTheInstallAsksForANameInTheUsersDocuments) {
  const std::string house =
      std::filesystem::absolute(std::filesystem::path(__FILE__).parent_path() / "testing" / "two_floor_house.qro")
          .string();
  std::filesystem::create_directories(folder_.disk("Tutorials"));
  std::filesystem::copy_file(house, folder_.disk("Tutorials/Drawing Walls.QRO"));
  const std::string shipped = folder_.read("Tutorials/Drawing Walls.QRO");
  // The program folder is an install whose files go to the user's folders; the user's documents
  // lie outside it.
  casarix::TempFolder user;
  casarix::UserFolders folders;
  folders.install = folder_.disk();
  folders.config = user.disk("config");
  folders.data = user.disk("data");
  folders.state = user.disk("state");
  folders.handOver = user.disk("run");
  user.mkdir("Documents");
  setenv("XDG_DOCUMENTS_DIR", user.disk("Documents").c_str(), 1);
  casarix::UseUserFolders(&folders);
  const std::string mine = user.program("Documents") + "\\Drawing Walls.QRO";
  InProgram([&](HWND frame) {
    const std::string tutorial = folder_.program("Tutorials\\Drawing Walls.QRO");
    SendMessage(frame, WM_COMMAND, kCmdFileOpenPath, (LPARAM)tutorial.c_str());
    Pump();
    ASSERT_NE(ActiveDesign, nullptr);
    ASSERT_NE(ActiveDesign->workingFloor->firstObject, nullptr);
    AddSquare(700.0f);
    casarix::ClearMessageBoxLog();
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerFileDialog(folder_.disk("Tutorials/Mine.QRO"));  // a place of the install
    casarix::AnswerFileDialog(user.disk("Documents/Drawing Walls.QRO"));
    SendMessage(frame, WM_COMMAND, kCmdFileSave, 0);
    Pump();
    const auto& dialogs = casarix::CommonDialogLog();
    ASSERT_EQ(dialogs.size(), 2u) << "Save asked for a name, and again after the install's place";
    EXPECT_EQ(dialogs[0].kind, casarix::CommonDialogKind::Save);
    EXPECT_EQ(dialogs[0].file, mine);
    EXPECT_EQ(dialogs[1].file, user.program("Documents") + "\\Mine.QRO");
    bool told = false;
    for (const auto& box : casarix::MessageBoxLog())
      told |= box.text.find("Files cannot be saved in the folder \"" + folder_.disk("Tutorials") + "\"") == 0;
    EXPECT_TRUE(told);
    EXPECT_STREQ(ActiveDesign->filePath, mine.c_str());
    char title[256] = {};
    GetWindowText(GetParent(ActivePlanCanvas), title, sizeof title);
    EXPECT_STREQ(title, "Drawing Walls.QRO");
    EXPECT_TRUE(user.exists("Documents/Drawing Walls.QRO"));
    // Save now writes the user's own file, without asking.
    casarix::ClearCommonDialogScript();
    casarix::SetCommonDialogsScripted(true);
    SendMessage(frame, WM_COMMAND, kCmdFileSave, 0);
    Pump();
    EXPECT_TRUE(casarix::CommonDialogLog().empty());
  });
  casarix::UseUserFolders(nullptr);
  EXPECT_EQ(folder_.read("Tutorials/Drawing Walls.QRO"), shipped) << "the shipped design is as it was";
  EXPECT_FALSE(user.exists("data/Tutorials")) << "no hidden copy of the user's";
  EXPECT_FALSE(folder_.exists("Tutorials/Mine.QRO"));
}

// A failed Save As renamed the design anyway: after the message the title named a file that was
// never written, and Save tried that file again; a full disk was told as a read-only file. The
// design keeps its name and path, the message says what stopped the save, and Save writes the
// design's own file.
TEST_F(ExchangeRoadsTest, AFailedSaveAsKeepsTheDesignsNameAndSaysWhy) {
  InProgram([this](HWND frame) {
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerFileDialog(folder_.disk("house1.QRO"));
    SendMessage(frame, WM_COMMAND, kCmdFileSaveAs, 0);
    Pump();
    ASSERT_TRUE(folder_.exists("house1.QRO"));
    HWND window = GetParent(ActivePlanCanvas);
    char title[256] = {};
    GetWindowText(window, title, sizeof title);
    ASSERT_NE(std::string(title).find("house1"), std::string::npos) << title;
    const std::string path = ActiveDesign->filePath;
    folder_.write("taken.QRO", "old bytes");
    DesignFileSink previous;
    const struct {
      const char* name;
      const char* target;
      std::function<void()> arrange, undo;
      const char* said;
    } cases[] = {
        {"read-only file", "taken.QRO",
         [&] { SetFileAttributes(folder_.program("taken.QRO").c_str(), FILE_ATTRIBUTE_READONLY); },
         [&] { SetFileAttributes(folder_.program("taken.QRO").c_str(), FILE_ATTRIBUTE_NORMAL); }, "Read Only"},
        {"full disk", "full.QRO",
         [&] {
           previous = SetDesignFileSink([](const std::string&, std::string_view bytes) {
             // What a full disk takes: nothing.
             HFILE f = _lopen("/dev/full", OF_WRITE);
             bool ok = f != HFILE_ERROR && _lwrite(f, bytes.data(), static_cast<UINT>(bytes.size())) == bytes.size();
             const DWORD cause = GetLastError();
             if (f != HFILE_ERROR) _lclose(f);
             SetLastError(cause);
             return ok;
           });
         },
         [&] { SetDesignFileSink(previous); }, "not enough room on the disk"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      AddSquare(100);
      const std::string saved = folder_.read("house1.QRO");
      casarix::ClearMessageBoxLog();
      casarix::ClearCommonDialogScript();
      casarix::SetCommonDialogsScripted(true);
      casarix::AnswerFileDialog(folder_.disk(c.target));
      c.arrange();
      SendMessage(frame, WM_COMMAND, kCmdFileSaveAs, 0);
      Pump();
      c.undo();
      ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
      const std::string text = casarix::MessageBoxLog()[0].text;
      EXPECT_EQ(casarix::MessageBoxLog()[0].caption, "File Save Error");
      EXPECT_NE(text.find(c.said), std::string::npos) << text;
      if (std::strcmp(c.said, "Read Only") != 0) EXPECT_EQ(text.find("Read Only"), std::string::npos) << text;
      char now[256] = {};
      GetWindowText(window, now, sizeof now);
      EXPECT_STREQ(now, title);
      EXPECT_EQ(std::string(ActiveDesign->filePath), path);
      EXPECT_EQ(folder_.read("taken.QRO"), "old bytes");
      EXPECT_FALSE(folder_.exists("full.QRO"));
      // Save writes the design's own file.
      casarix::ClearMessageBoxLog();
      SendMessage(frame, WM_COMMAND, kCmdFileSave, 0);
      Pump();
      EXPECT_EQ(casarix::MessageBoxLogSize(), 0u);
      EXPECT_NE(folder_.read("house1.QRO"), saved);
      EXPECT_EQ(ActiveDesign->settings->modified, 0);
    }
  });
}

// Open and Import > DXF Entity File started in the program folder, among its executables, even
// after a save elsewhere: every file dialog starts in the folder last used for its kind of file,
// or in the user's documents folder.
TEST_F(ExchangeRoadsTest, FileDialogsStartWhereTheirKindWasLastUsed) {
  folder_.mkdir("plans");
  folder_.mkdir("extracts");
  dxf_bin::Entity line;
  folder_.write("extracts/plan.bin", dxf_bin::File({line}));
  InProgram([this](HWND frame) {
    const std::string documents = folder_.program("Documents");
    const auto opened = [&](int command, const std::string& answer) {
      casarix::ClearCommonDialogScript();
      casarix::SetCommonDialogsScripted(true);
      if (answer.empty()) casarix::CancelCommonDialog();
      else casarix::AnswerFileDialog(folder_.disk(answer));
      SendMessage(frame, WM_COMMAND, command, 0);
      Pump();
      EXPECT_FALSE(casarix::CommonDialogLog().empty());
      return casarix::CommonDialogLog().empty() ? std::string() : casarix::CommonDialogLog().back().initialDir;
    };
    EXPECT_EQ(opened(kCmdFileOpen, ""), documents) << "a design never opened nor saved: the documents folder";
    EXPECT_EQ(opened(kCmdFileImportEntities, ""), documents);
    opened(kCmdFileSaveAs, "plans/house1.QRO");
    ASSERT_TRUE(folder_.exists("plans/house1.QRO"));
    EXPECT_EQ(opened(kCmdFileOpen, ""), folder_.program("plans")) << "where the design was saved";
    EXPECT_EQ(opened(kCmdFileImportEntities, "extracts/plan.bin"), documents) << "another kind of file";
    EXPECT_EQ(opened(kCmdFileImportEntities, ""), folder_.program("extracts"));
    EXPECT_EQ(opened(kCmdFileOpen, ""), folder_.program("plans"));
  });
}

// File > Export > VRML: "Untitled.WRL" offered in the documents folder, the 3D view shown first when it is hidden, and a
// file of the wall's faces that a VRML reader that is not ours (tovrmlx3d) takes; a file that
// cannot be put down says "File Save Error" and the old one stays.
TEST_F(ExchangeRoadsTest, TheVrmlExportWritesTheWallsFaces) {
  InProgram([this](HWND frame) {
    ObjectRecord* wall = CreateObject(ObjectKind::Wall, 0, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
    AppendOutlinePoint(CreatePointAt(-150, 0, -300), wall);
    AppendOutlinePoint(CreatePointAt(150, 0, -300), wall);
    for (OutlinePoint* p = wall->firstPoint; p; p = p->next) SetWallSegmentFloat(p, kWallBaseHeight, 96);
    AppendObjectToLayer(wall, ActiveDesign->workingFloor);
    RebuildWall(wall);
    ASSERT_NE(ViewFrameWindow, nullptr);
    ShowWindow(ViewFrameWindow, SW_HIDE);
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerFileDialog(folder_.disk("house.wrl"));
    SendMessage(frame, WM_COMMAND, kCmdFileExportVrml, 0);
    Pump();
    ASSERT_FALSE(casarix::CommonDialogLog().empty());
    EXPECT_EQ(casarix::CommonDialogLog().back().title, "Export VRML");
    EXPECT_EQ(casarix::CommonDialogLog().back().file, InDocuments("Untitled.WRL"));
    EXPECT_TRUE(IsWindowVisible(ViewFrameWindow)) << "the 3D view was shown first";
    ASSERT_TRUE(folder_.exists("house.wrl"));
    const std::string text = folder_.read("house.wrl");
    EXPECT_EQ(text.rfind("#VRML V2.0 utf8\nViewpoint {position 0 ", 0), 0u);
    size_t shapes = 0;
    for (size_t at = text.find("Shape {"); at != std::string::npos; at = text.find("Shape {", at + 1)) ++shapes;
    EXPECT_GE(shapes, 4u) << "the wall's faces";
    EXPECT_EQ(text.find('\r'), std::string::npos) << "lines end with LF";
    if (std::system("tovrmlx3d --version >/dev/null 2>&1") == 0) {
      const std::string out = folder_.disk("out.x3dv"), err = folder_.disk("err.txt");
      EXPECT_EQ(std::system(("tovrmlx3d '" + folder_.disk("house.wrl") + "' > '" + out + "' 2> '" + err + "'").c_str()),
                0);
      EXPECT_EQ(folder_.read("err.txt"), "") << "no warning from the reader";
    }
    // A folder where the file would go: the message, and the folder stays.
    folder_.mkdir("taken.wrl/inside");
    casarix::ClearMessageBoxLog();
    EXPECT_FALSE(ExportVrmlFile(folder_.program("taken.wrl").c_str()));
    ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
    EXPECT_EQ(casarix::MessageBoxLog()[0].caption, "File Save Error");
    EXPECT_TRUE(folder_.exists("taken.wrl/inside"));
  });
}

// Command 5097: the Open dialog for "*.BIN", the entities on the working floor; a damaged file
// says so and changes nothing.
TEST_F(ExchangeRoadsTest, TheEntityFileCommandImportsOrSaysItCannot) {
  dxf_bin::Entity line;
  folder_.write("plan.bin", dxf_bin::File({line, line}));
  folder_.write("bad.bin", dxf_bin::File({line}).substr(0, 30));
  InProgram([this](HWND frame) {
    const int before = CountWorkingFloor();
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerFileDialog(folder_.disk("plan.bin"));
    SendMessage(frame, WM_COMMAND, kCmdFileImportEntities, 0);
    Pump();
    ASSERT_FALSE(casarix::CommonDialogLog().empty());
    EXPECT_EQ(casarix::CommonDialogLog().back().title, "Open DXF-Extracted Binary file");
    EXPECT_EQ(casarix::CommonDialogLog().back().file, "*.BIN");
    EXPECT_EQ(CountWorkingFloor(), before + 2);
    casarix::ClearMessageBoxLog();
    casarix::AnswerFileDialog(folder_.disk("bad.bin"));
    SendMessage(frame, WM_COMMAND, kCmdFileImportEntities, 0);
    Pump();
    EXPECT_EQ(CountWorkingFloor(), before + 2);
    ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
    EXPECT_EQ(casarix::MessageBoxLog()[0].text, "An error was encountered while attempting to read the file.");
  });
}

// An add-on in its own process: the design is held while it is open; its reply is merged as one
// step named after it and the file goes; without an update, or with a damaged reply, the design
// stays as it was.
TEST_F(ExchangeRoadsTest, AnAddOnProcessAnswersThroughTheBus) {
  struct Case {
    const char* mode;
    int added;
    bool step;
    size_t messages;
  };
  InProgram([this](HWND) {
    AddSquare(0);
    for (Case c : {Case{"update", 1, true, 0}, Case{"no-update", 0, false, 0}, Case{"damaged", 0, false, 1}}) {
      SCOPED_TRACE(c.mode);
      casarix::ClearMessageBoxLog();
      const std::string file = Launch();
      std::filesystem::remove(file + ".go");
      const int objects = CountWorkingFloor();
      const int32_t steps = UndoStepCount;
      const pid_t pid = StartAddOn(file, c.mode);
      ASSERT_TRUE(PumpUntil([] { return ToolpodOpenId == 117; })) << "the add-on said it is open";
      EXPECT_TRUE(DesignHeldByOtherProgram());
      std::ofstream(file + ".go") << "go";
      EXPECT_TRUE(PumpUntil([] { return ToolpodOpenId == 0; })) << "the add-on closed";
      int status = -1;
      waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      EXPECT_FALSE(DesignHeldByOtherProgram());
      EXPECT_FALSE(std::filesystem::exists(file)) << "the exchange file is deleted";
      EXPECT_EQ(CountWorkingFloor(), objects + c.added);
      EXPECT_EQ(UndoStepCount, steps + (c.step ? 1 : 0));
      if (c.step) EXPECT_STREQ(LastUndoLabel, "Garden Planner");
      EXPECT_EQ(casarix::MessageBoxLogSize(), c.messages);
      if (c.messages) EXPECT_EQ(casarix::MessageBoxLog()[0].text, kReplyDamagedText);
      std::filesystem::remove(file + ".go");
    }
  });
}

// The real launch: the stand-in installed in a tool folder whose path has a blank gets one
// argument, the exchange path, and holds the design until it answers; the guard names it; a tool
// that ends without a word frees the design; a program that cannot be started says so.
TEST_F(ExchangeRoadsTest, TheLaunchHandsTheDesignToTheToolsProcess) {
  folder_.mkdir("PlugIns/Garden Tools");
  std::filesystem::copy_file(CASARIX_STANDIN_ADDON, folder_.disk("PlugIns/Garden Tools/planner"));
  folder_.write("PlugIns/Planner.QEG",
                "[Description]\nID=117\nType=1\nDirectory=Garden Tools\nImage=planner.ico\nPlugIn=planner\n"
                "DisplayName=Garden Planner\nFileVersion=9000\n");
  folder_.write("PlugIns/Broken.QEG",
                "[Description]\nID=118\nType=1\nDirectory=Broken\nImage=b.ico\nPlugIn=missing\n"
                "DisplayName=Broken Tool\nFileVersion=9000\n");
  folder_.mkdir("PlugIns/Broken");
  InProgram([this](HWND) {
    AddSquare(0);
    const std::string file = folder_.disk("PlugIns/Garden Tools/Data.QXF");
    ToolpodRecord* record = FindToolpodDescriptor(117);
    ASSERT_NE(record, nullptr);
    struct Case {
      const char* mode;
      int added;
      int steps;
    };
    for (Case c : {Case{"update", 1, 1}, Case{"die", 0, 0}}) {
      SCOPED_TRACE(c.mode);
      folder_.write("PlugIns/Garden Tools/Data.QXF.mode", c.mode);
      std::filesystem::remove(file + ".go");
      std::filesystem::remove(file + ".args");
      const int objects = CountWorkingFloor();
      const int32_t steps = UndoStepCount;
      ASSERT_TRUE(LaunchToolpod(record));
      ASSERT_TRUE(PumpUntil([] { return ToolpodOpenId == 117; })) << "the tool said it is open";
      // The tool can tell that its answer is awaited.
      EXPECT_TRUE(IsToolpodConnectionHeld(ConnectionNumber));
      // The one argument: the exchange file where it lies on the disk, as the system writes its
      // path (it was the program's backslash form).
      std::ifstream args(file + ".args");
      std::string line;
      std::vector<std::string> lines;
      while (std::getline(args, line)) lines.push_back(line);
      EXPECT_EQ(lines, std::vector<std::string>{folder_.disk("PlugIns/Garden Tools/Data.QXF")});
      // While it holds the design the guard names it; No keeps the hold.
      casarix::ClearMessageBoxLog();
      casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
      EXPECT_NE(CheckToolpodOpen(), 0);
      casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
      ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
      EXPECT_NE(casarix::MessageBoxLog()[0].text.find("The Toolpod \"Garden Planner\" is currently open"),
                std::string::npos);
      EXPECT_EQ(ToolpodOpenId, 117);
      std::ofstream(file + ".go") << "go";
      EXPECT_TRUE(PumpUntil([] { return ToolpodOpenId == 0 && LaunchedToolpodId == 0; })) << "the design is free";
      EXPECT_FALSE(IsToolpodConnectionHeld(ConnectionNumber)) << "nothing awaited any more";
      EXPECT_EQ(CountWorkingFloor(), objects + c.added);
      EXPECT_EQ(UndoStepCount, steps + c.steps);
    }
    // Forced closed through the guard: Yes asks the tool to close, and it ends without an answer.
    std::filesystem::remove(file + ".go");
    std::filesystem::remove(file + ".forced");
    folder_.write("PlugIns/Garden Tools/Data.QXF.mode", "update");
    const int objects = CountWorkingFloor();
    ASSERT_TRUE(LaunchToolpod(record));
    ASSERT_TRUE(PumpUntil([] { return ToolpodOpenId == 117; }));
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDYES; });
    EXPECT_NE(CheckToolpodOpen(), 0);
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    EXPECT_FALSE(DesignHeldByOtherProgram());
    EXPECT_FALSE(IsToolpodConnectionHeld(ConnectionNumber));
    EXPECT_TRUE(PumpUntil([&] { return std::filesystem::exists(file + ".forced"); })) << "the tool was asked to close";
    EXPECT_EQ(CountWorkingFloor(), objects);
    FreeToolpodRecord(record);

    // A program that cannot be started: the message, and nothing holds the design.
    ToolpodRecord* broken = FindToolpodDescriptor(118);
    ASSERT_NE(broken, nullptr);
    casarix::ClearMessageBoxLog();
    EXPECT_FALSE(LaunchToolpod(broken));
    FreeToolpodRecord(broken);
    ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
    EXPECT_EQ(casarix::MessageBoxLog()[0].caption, "Broken Tool Cannot Open");
    EXPECT_EQ(LaunchedToolpodId, 0);
    EXPECT_FALSE(DesignHeldByOtherProgram());
    EXPECT_FALSE(IsToolpodConnectionHeld(ConnectionNumber));
  });
}

// Tool 133 works on its group centred in the plan: the group is back at its place while the tool
// runs, and the tool's answer takes its place about the group's centre, as one step named after it.
TEST_F(ExchangeRoadsTest, TheRecentringToolsAnswerComesBackWhereTheGroupStood) {
  folder_.mkdir("PlugIns/Shaper Pro");
  std::filesystem::copy_file(CASARIX_STANDIN_ADDON, folder_.disk("PlugIns/Shaper Pro/shaper"));
  folder_.write("PlugIns/Shaper.QEG",
                "[Description]\nID=133\nType=1\nDirectory=Shaper Pro\nImage=s.ico\nPlugIn=shaper\n"
                "DisplayName=Shapewright Pro\nFileVersion=9000\n");
  folder_.write("PlugIns/Shaper Pro/Data.QXF.mode", "update");
  folder_.write("PlugIns/Shaper Pro/Data.QXF.sender", "133");
  InProgram([this](HWND) {
    ObjectRecord* group = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr);
    group->subtype = kSubtypeMeshGroup;
    ObjectRecord* part = AddSquare(500);
    UnlinkObject(part);
    AppendChildObject(part, group);
    AppendObjectToLayer(group, ActiveDesign->workingFloor);
    SetLayerOfChildren(group, ActiveDesign->workingFloor);
    RecomputeObjectExtents(group);
    SelectPlanObject(group, 0, false);
    auto centre = [](ObjectRecord* o) {
      RecomputeObjectExtents(o);
      return std::pair<float, float>{(o->box[1] + o->box[4]) / 2, (o->box[2] + o->box[5]) / 2};
    };
    const auto before = centre(group);
    // A plan area that is not centred on the origin: moving back by the centre alone would miss.
    DesignSettings* s = ActiveSettings();
    s->planLeft += 240, s->planRight += 240, s->planTop -= 120, s->planBottom -= 120;
    const std::string file = folder_.disk("PlugIns/Shaper Pro/Data.QXF");
    // The tool's answer takes the group's place.
    ASSERT_NE(group->objectId, 0);
    std::ofstream(file + ".replace") << group->objectId;
    ToolpodRecord* record = FindToolpodDescriptor(133);
    ASSERT_NE(record, nullptr);
    const int32_t steps = UndoStepCount;
    ASSERT_TRUE(LaunchToolpod(record));
    FreeToolpodRecord(record);
    const auto during = centre(group);
    EXPECT_NEAR(during.first, before.first, 0.01f) << "back at its place while the tool works";
    EXPECT_NEAR(during.second, before.second, 0.01f);
    ASSERT_TRUE(PumpUntil([] { return ToolpodOpenId == 133; }));
    std::ofstream(file + ".go") << "go";
    ASSERT_TRUE(PumpUntil([] { return ToolpodOpenId == 0 && LaunchedToolpodId == 0; }));
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Shapewright Pro");
    ObjectRecord* made = nullptr;
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
      if (o->name && std::string(o->name) == "Made by the tool") made = o;
    ASSERT_NE(made, nullptr);
    const auto answer = centre(made);
    EXPECT_NEAR(answer.first, before.first, 0.5f) << "the answer about the group's centre";
    EXPECT_NEAR(answer.second, before.second, 0.5f);
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
      EXPECT_NE(o->subtype, kSubtypeMeshGroup) << "the group the answer replaced is gone";
  });
}

// A Shapewright object: a group of one part on the working floor, on the plan shown (as an
// imported object is), its three points from (x, z) 48 across and 24 down; the part is returned.
ObjectRecord* ShapewrightObjectOnTheFloor(float x, float z) {
  ObjectRecord* group = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr);
  ObjectRecord* part = CreateObject(ObjectKind::ModellerPart, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr);
  for (auto [dx, dz] : {std::pair{0.0f, 0.0f}, {48.0f, 0.0f}, {48.0f, 24.0f}})
    AppendOutlinePoint(CreatePointAt(x + dx, 0, z + dz), part);
  AppendChildObject(part, group);
  AppendObjectToLayer(group, ActiveDesign->workingFloor);
  SetLayerOfChildren(group, ActiveDesign->workingFloor);
  group->planCategories = part->planCategories = static_cast<int32_t>(ActiveSettings()->currentPlan);
  RecomputeObjectExtents(group);
  return part;
}

// Shapewright gets the group alone, unrotated in its file, and one argument: the file, the unit
// letter, the format code and the form mark; the group is turned back. While it is open a second
// start asks first.
TEST_F(ExchangeRoadsTest, ShapewrightGetsTheGroupUnrotatedAndOneArgument) {
  InProgram([this](HWND) {
    folder_.write("Shapewright", "#!/bin/sh\n");
    std::filesystem::permissions(folder_.disk("Shapewright"), std::filesystem::perms::owner_all);
    ObjectRecord* part = ShapewrightObjectOnTheFloor(0.0f, 0.0f);
    ObjectRecord* group = part->parent;
    auto corners = [](const ObjectRecord* o) {
      std::vector<std::pair<float, float>> v;
      for (const OutlinePoint* p = o->firstPoint; p; p = p->next) v.push_back({p->position[0], p->position[2]});
      return v;
    };
    const auto unrotated = corners(part);
    SelectPlanObject(group, 0, false);
    RotateObjectByDegrees(group, 30);
    group->kindValues[4] = 30;
    const auto rotated = corners(part);
    ASSERT_NE(rotated, unrotated);
    for (int16_t readout : {kReadoutEnglish, kReadoutMetric}) {
      SCOPED_TRACE(readout);
      ModellerOpen = 0;
      ActiveSettings()->readoutSystem = readout;
      casarix::SpawnRecorder recorder(false);
      StartShapewrightOnObject(part);
      const auto started = recorder.requests();
      ASSERT_EQ(started.size(), 1u);
      EXPECT_EQ(std::filesystem::path(started[0].program).filename(), "Shapewright");
      // The hand-over file as the system writes its path, the unit letter right behind it.
      EXPECT_EQ(started[0].args, std::vector<std::string>{folder_.disk("Shapewright.TMP") +
                                                         (readout == kReadoutMetric ? "M " : "E ") + "1200 C"});
      EXPECT_EQ(ModellerOpen, 1);
      EXPECT_EQ(ModellerObject, group);
      const auto after = corners(part);
      for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].first, rotated[i].first, 0.01f) << "turned back where it stood";
        EXPECT_NEAR(after[i].second, rotated[i].second, 0.01f);
      }
    }
    // The file holds the group unrotated.
    {
      ScopedActiveDesign scratch;
      ASSERT_TRUE(ReadObjectExchangeFile((folder_.program() + "\\Shapewright.TMP").c_str()));
      const ObjectRecord* read = ActiveDesign->workingFloor->firstObject;
      while (read && read->kind == ObjectKind::Group) read = read->firstChild;
      ASSERT_NE(read, nullptr);
      // The shape as it was before it was turned (wherever the file places it).
      const auto got = corners(read);
      ASSERT_EQ(got.size(), unrotated.size());
      for (size_t i = 1; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first - got[0].first, unrotated[i].first - unrotated[0].first, 0.05f);
        EXPECT_NEAR(got[i].second - got[0].second, unrotated[i].second - unrotated[0].second, 0.05f);
      }
    }
    // Open already: No to the restart question starts nothing.
    casarix::ClearMessageBoxLog();
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    casarix::SpawnRecorder recorder(false);
    StartShapewrightOnObject(part);
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    EXPECT_TRUE(recorder.requests().empty());
    ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
    EXPECT_EQ(casarix::MessageBoxLog()[0].caption, "Restart Shapewright?");
    EXPECT_EQ(ModellerOpen, 1);
    ModellerOpen = 0;
    ModellerObject = nullptr;
  });
}

// Shapewright's answer ("WORKBENCH CLOSING") takes the place of the group it was given: one
// group where it stood, turned as it was, at its elevation, on its plans, with its shadow setting
// and name, in one step "Modify Object". Started on nothing, its answer is a new object.
TEST_F(ExchangeRoadsTest, ShapewrightsAnswerTakesTheGroupsPlace) {
  InProgram([this](HWND frame) {
    folder_.write("Shapewright", "#!/bin/sh\n");
    std::filesystem::permissions(folder_.disk("Shapewright"), std::filesystem::perms::owner_all);
    ObjectRecord* part = ShapewrightObjectOnTheFloor(200.0f, 100.0f);
    ObjectRecord* group = part->parent;
    SelectPlanObject(group, 0, false);
    RotateObjectByDegrees(group, 30);
    group->kindValues[4] = 30;
    group->elevation = 36;
    group->shadowFlag = 1;
    group->planCategories = 4;
    group->name = strdup("Bench");
    RecomputeObjectExtents(group);
    const float cx = (group->box[1] + group->box[4]) / 2, cz = (group->box[2] + group->box[5]) / 2;
    const float width = group->box[4] - group->box[1];
    {
      casarix::SpawnRecorder recorder(false);
      StartShapewrightOnObject(part);
      ASSERT_EQ(recorder.requests().size(), 1u);
    }
    ASSERT_EQ(ModellerOpen, 1);
    const int objects = CountWorkingFloor();
    const int32_t steps = UndoStepCount;
    // Casarix takes the hand-over file away once it has read it; the second answer below is
    // written again, as Shapewright writes each answer.
    std::filesystem::copy_file(folder_.disk("Shapewright.TMP"), folder_.disk("answer.TMP"));
    SendMessage(frame, ProgramMessages.workbenchClosing, 0, 0);
    EXPECT_EQ(ModellerOpen, 0);
    EXPECT_EQ(ModellerObject, nullptr);
    EXPECT_EQ(CountWorkingFloor(), objects) << "the answer in the group's place";
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Modify Object");
    ObjectRecord* made = ActiveDesign->workingFloor->firstObject;
    while (made && made->next) made = made->next;
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->kind, ObjectKind::Group);
    RecomputeObjectExtents(made);
    EXPECT_NEAR((made->box[1] + made->box[4]) / 2, cx, 0.5f);
    EXPECT_NEAR((made->box[2] + made->box[5]) / 2, cz, 0.5f);
    EXPECT_NEAR(made->box[4] - made->box[1], width, 0.5f) << "turned as it was";
    EXPECT_FLOAT_EQ(made->kindValues[4], 30.0f);
    EXPECT_FLOAT_EQ(made->elevation, 36.0f);
    EXPECT_EQ(made->shadowFlag, 1);
    EXPECT_EQ(made->planCategories, 4);
    ASSERT_NE(made->name, nullptr);
    EXPECT_STREQ(made->name, "Bench");

    // Started on nothing: the answer is inserted as a new object.
    std::filesystem::copy_file(folder_.disk("answer.TMP"), folder_.disk("Shapewright.TMP"));
    ModellerOpen = 1;
    ModellerObject = nullptr;
    SendMessage(frame, ProgramMessages.workbenchClosing, 0, 0);
    EXPECT_EQ(CountWorkingFloor(), objects + 1);
    EXPECT_STREQ(LastUndoLabel, "Insert Object");
    // A closing from a Shapewright we did not start changes nothing.
    SendMessage(frame, ProgramMessages.workbenchClosing, 0, 0);
    EXPECT_EQ(CountWorkingFloor(), objects + 1);
  });
}

// A double click on a Shapewright object: its first press brought the properties pane forward,
// and the pane's once-a-run note, a modal box, came up inside that press, stood over the
// right-hand pane and took the second press, so the object never went to Shapewright and
// Casarix waited on the note. The double click hands the object over with no note; the note
// comes with the user's own opening of the Properties tab.
TEST_F(ExchangeRoadsTest, ADoubleClickHandsAShapewrightObjectOverWithoutTheNote) {
  InProgram([this](HWND frame) {
    folder_.write("Shapewright", "#!/bin/sh\n");
    std::filesystem::permissions(folder_.disk("Shapewright"), std::filesystem::perms::owner_all);
    Prefs().propertiesNoteRemind = true;
    Prefs().propertiesManualUpdate = false;
    PropertiesNoteShown = 0;
    const int notes = PropertiesNoteShows;
    // The object comes as a user brings one in: File > Import > Shapewright Object.
    SetSelectedRecursive(FindOutermostGroup(ShapewrightObjectOnTheFloor(200.0f, 100.0f)), 1);
    ASSERT_TRUE(WriteObjectExchangeFile(folder_.program("chair.QOB").c_str()));
    FreeObject(ActiveDesign->workingFloor->firstObject);
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerFileDialog(folder_.disk("chair.QOB"));
    SendMessage(frame, WM_COMMAND, kCmdFileImportShapewright, 0);
    Pump();
    SetListSelection(ActiveDesign->firstFloor, 2, true);
    // Where the plan draws it: the first inked pixel of its outline.
    RedrawWindow(ActivePlanCanvas, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    int w = 0, h = 0;
    const std::vector<uint32_t> image = casarix::CaptureWindowImage(ActivePlanCanvas, &w, &h);
    ASSERT_FALSE(image.empty());
    POINT at{-1, -1};
    for (int i = 0; i < w * h && at.x < 0; ++i)
      if (image[i] != image[0]) at = {i % w, i / w};
    ASSERT_GE(at.x, 0) << "the object is drawn";
    {
      casarix::SpawnRecorder recorder(false);
      // Two clicks as the mouse makes them: the second within the double-click time.
      casarix::InjectClick(ActivePlanCanvas, VK_LBUTTON, at.x, at.y);
      casarix::InjectClick(ActivePlanCanvas, VK_LBUTTON, at.x, at.y);
      for (int i = 0; i < 5; ++i) Pump();
      EXPECT_EQ(recorder.requests().size(), 1u) << "Shapewright is started";
    }
    EXPECT_EQ(ModellerOpen, 1);
    EXPECT_EQ(CurrentToolGroup, 0) << "the pane shows the object";
    EXPECT_EQ(PropertiesNoteShows, notes) << "no note over the hand-over";
    ModellerOpen = 0;  // Shapewright has gone again
    ModellerObject = nullptr;
    // Nor when an edit (an undo) brings the pane forward again; the user's own opening of the
    // Properties tab offers it, once.
    SendMessage(frame, WM_COMMAND, kCmdEditUndo, 0);
    EXPECT_EQ(PropertiesNoteShows, notes);
    for (int group : {1, 0, 1, 0})
      SendMessage(ToolVTabWindows[0], WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 61 * group + 30));
    EXPECT_EQ(PropertiesNoteShows, notes + 1);
  });
}

// The hand-over file stayed in the program folder after Shapewright had closed, with or without
// an answer. It goes once it has served, but an answer that cannot be read stays.
TEST_F(ExchangeRoadsTest, TheHandOverFileGoesOnceShapewrightHasClosed) {
  InProgram([this](HWND frame) {
    folder_.write("Shapewright", "#!/bin/sh\n");
    std::filesystem::permissions(folder_.disk("Shapewright"), std::filesystem::perms::owner_all);
    ObjectRecord* part = ShapewrightObjectOnTheFloor(200.0f, 100.0f);
    struct Case {
      const char* what;
      UINT message;
      bool damaged, stays;
    };
    const Case cases[] = {{"answered", ProgramMessages.workbenchClosing, false, false},
                          {"closed without an answer", ProgramMessages.workbenchClosingNoUpdate, false, false},
                          {"an answer that cannot be read", ProgramMessages.workbenchClosing, true, true}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
        if (o->kind == ObjectKind::Group && o->firstChild) part = o->firstChild;
      SelectPlanObject(FindOutermostGroup(part), 0, false);
      {
        casarix::SpawnRecorder recorder(false);
        StartShapewrightOnObject(part);
        ASSERT_EQ(recorder.requests().size(), 1u);
      }
      ASSERT_TRUE(std::filesystem::exists(folder_.disk("Shapewright.TMP")));
      if (c.damaged) folder_.write("Shapewright.TMP", "not an object file");
      SendMessage(frame, c.message, 0, 0);
      EXPECT_EQ(std::filesystem::exists(folder_.disk("Shapewright.TMP")), c.stays);
      std::filesystem::remove(folder_.disk("Shapewright.TMP"));
    }
  });
}

// The frame's direct starts: Edit in Shapewright (5231) with nothing selected hands it no file, only
// the unit letter, 1200 and C; the cabinet program (5375) gets the unit letter and the unit formats.
TEST_F(ExchangeRoadsTest, TheFrameStartsShapewrightAndTheCabinetProgram) {
  InProgram([this](HWND frame) {
    for (const char* name : {"Shapewright", "Carcassa"}) {
      folder_.write(name, "#!/bin/sh\n");
      std::filesystem::permissions(folder_.disk(name), std::filesystem::perms::owner_all);
    }
    ActiveSettings()->readoutSystem = kReadoutMetric;
    casarix::SpawnRecorder recorder(false);
    // The cabinet program first: once Shapewright holds the design the frame refuses commands.
    SendMessage(frame, WM_COMMAND, kCmdLibraryCabinets, 0);
    SendMessage(frame, WM_COMMAND, kCmdLibraryEditShapewright, 0);
    const auto started = recorder.requests();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(std::filesystem::path(started[0].program).filename(), "Carcassa");
    EXPECT_EQ(started[0].args, std::vector<std::string>{"M"});
    EXPECT_EQ(std::filesystem::path(started[1].program).filename(), "Shapewright");
    EXPECT_EQ(started[1].args, std::vector<std::string>{"M 1200 C"});
    EXPECT_EQ(ModellerOpen, 1);
    EXPECT_EQ(ModellerObject, nullptr);
    EXPECT_EQ(CabinetProgramOpen, 1);
    // The cabinet program can tell that its answer is awaited, until it says it closes.
    EXPECT_TRUE(IsCabinetAnswerAwaited());
    SendMessage(frame, ProgramMessages.cabinetClosingNoUpdate, 0, 0);
    EXPECT_EQ(CabinetProgramOpen, 0);
    EXPECT_FALSE(IsCabinetAnswerAwaited());
    EXPECT_TRUE(folder_.exists("lptsupp.ini"));
    ModellerOpen = 0;
    CabinetProgramOpen = 0;
  });
}

}  // namespace
