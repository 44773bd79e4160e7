// Shapewright's file and export commands run through its real frame: the names Save As offers,
// a save that cannot write, the older versions, the units of an opened design, the paste buffer
// across designs, and the wire frame as a DXF file read back line by line.
#include "apps/shapewright/editor/model_exports.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/files/paste_buffer.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/model_render.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/program/modeller_program.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/testing/design_fixture.h"
#include "files/design_stream.h"
#include "files/object_exchange_file.h"
#include "files/plan_output.h"
#include "plan/dxf_export.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/gdi/testing/recording_printer.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/pdf_printer.h"
#include "apps/casarix/program/casarix_profile.h"

namespace {

class ModelFileCommandsTest : public ModellerRunTest {
 protected:
  void SetUp() override {
    ModellerRunTest::SetUp();
    casarix::SetCommonDialogsScripted(true);
    ClearPasteBuffer();
  }
  void TearDown() override {
    casarix::ClearCommonDialogScript();
    ClearPasteBuffer();
    ModellerMetricUnits = false;
    ModellerRunTest::TearDown();
  }
  static void Command(HWND frame, int id, LPARAM lParam = 0) { SendMessage(frame, WM_COMMAND, id, lParam); }
  // A closed square of side `side` on the active layer at x, on the floor plane.
  static ModelObject* Square(float x, float side, bool selected, ModelLayer* layer = nullptr) {
    if (!layer) layer = ActiveModel->activeLayer;
    ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, layer, nullptr);
    const float corners[4][2] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    for (const auto& c : corners) {
      const float at[3] = {x + c[0], 0, c[1]};
      AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, selected, 0, nullptr, at, nullptr, nullptr, o), o);
    }
    o->rows = 1;
    AppendObjectToModelLayer(o, layer);
    return o;
  }
  static std::string LastOfferedName() {
    for (auto it = casarix::CommonDialogLog().rbegin(); it != casarix::CommonDialogLog().rend(); ++it)
      if (it->kind == casarix::CommonDialogKind::Save) return it->file;
    return {};
  }
  static std::vector<ModelObject*> Objects() {
    std::vector<ModelObject*> out;
    for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
      for (ModelObject* o = l->firstObject; o; o = o->next) out.push_back(o);
    return out;
  }
};

// Save As on a design without a file offers "Design%d.QOB" by a number that advances with each
// such save and starts again at 1 after 99; a design with a file is offered its own path.
TEST_F(ModelFileCommandsTest, SaveAsOffersTheNextDesignName) {
  Run([&](HWND frame) {
    struct Case {
      int16_t number;
      const char* offered;
      int16_t next;
    };
    const Case cases[] = {{1, "Design1.QOB", 2}, {2, "Design2.QOB", 3}, {99, "Design99.QOB", 1}};
    int n = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.offered);
      Command(frame, kModelCmdNew);
      NextDesignNumber = c.number;
      const std::string chosen = folder_.disk("saved" + std::to_string(++n) + ".QOB");
      casarix::AnswerFileDialog(chosen);
      Command(frame, kModelCmdSaveAs);
      EXPECT_EQ(LastOfferedName(), c.offered);
      EXPECT_EQ(NextDesignNumber, c.next);
      ASSERT_NE(ActiveModel->filePath, nullptr);
      char title[512] = {};
      GetWindowText(ActiveModelDesignWindow(), title, sizeof title);
      EXPECT_NE(std::string(title).find("saved" + std::to_string(n)), std::string::npos) << title;
      // Saved under a name already, it is offered that name and the number stays.
      casarix::CancelCommonDialog();
      Command(frame, kModelCmdSaveAs);
      EXPECT_EQ(LastOfferedName(), std::string(ActiveModel->filePath));
      EXPECT_EQ(NextDesignNumber, c.next);
    }
  });
}

// A save that could not write its file only beeped, and the close question then let the window
// close: the work was lost. The save says "File Save Error", the old file stays byte for byte,
// the design keeps its path and stays unsaved, and the close question keeps the window.
TEST_F(ModelFileCommandsTest, AFailedSaveIsSaidAndTheDesignStays) {
  std::filesystem::copy_file(std::string(SHAPEWRIGHT_TESTDATA) + "/cube.QOB", folder_.disk("cube.QOB"));
  const std::string before = ReadFile(folder_.disk("cube.QOB"));
  Run([&](HWND frame) {
    casarix::AnswerFileDialog(folder_.disk("cube.QOB"));
    Command(frame, kModelCmdOpen);
    ASSERT_NE(ActiveModel->filePath, nullptr);
    const std::string path = ActiveModel->filePath;
    // A file the system will not let be replaced.
    chmod(folder_.disk("cube.QOB").c_str(), 0444);
    Square(0, 20, false);
    ActiveModel->unsaved = 1;
    casarix::ClearMessageBoxLog();
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    Command(frame, kModelCmdSave);
    ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
    EXPECT_EQ(casarix::MessageBoxLog()[0].text, "File Save Error");
    EXPECT_EQ(std::string(ActiveModel->filePath), path);
    EXPECT_TRUE(ActiveModel->unsaved);
    // Save As onto the same file: refused the same way, the path kept.
    casarix::AnswerFileDialog(folder_.disk("cube.QOB"));
    Command(frame, kModelCmdSaveAs);
    EXPECT_EQ(std::string(ActiveModel->filePath), path);
    // The close question answered Yes: the save fails and the window stays.
    HWND window = ActiveModelDesignWindow();
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord& b) {
      return b.text.find('?') != std::string::npos ? IDYES : IDOK;
    });
    Command(frame, kModelCmdClose);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(ActiveModelDesignWindow(), window);
    EXPECT_EQ(ReadFile(folder_.disk("cube.QOB")), before);
    chmod(folder_.disk("cube.QOB").c_str(), 0644);
    ActiveModel->unsaved = 0;
  });
}

// Started on a damaged file, the design that opens is empty and has no path: Save asks for a
// name instead of writing over the damaged file, which stays as it was.
TEST_F(ModelFileCommandsTest, AFailedReadLeavesNoPathToSaveOver) {
  const std::string damaged("\0\0\x27\x12\0\0\0\0\x09", 9);
  { std::ofstream(folder_.disk("bad.QOB"), std::ios::binary) << damaged; }
  bool ran = false;
  SetStartupObserver([&](HWND frame) {
    Pump();
    ran = true;
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    ASSERT_NE(ActiveModel, nullptr);
    EXPECT_TRUE(ActiveModel->filePath == nullptr || !*ActiveModel->filePath);
    EXPECT_TRUE(LastFilePath.empty());
    casarix::CancelCommonDialog();
    Command(frame, kModelCmdSave);
    EXPECT_EQ(LastOfferedName(), "Design1.QOB") << "Save asks for a name";
    PostMessage(frame, WM_CLOSE, 0, 0);
  });
  RunModellerProgram(GetModuleHandle(nullptr), folder_.program("bad.QOB").c_str());
  EXPECT_TRUE(ran);
  EXPECT_EQ(ReadFile(folder_.disk("bad.QOB")), damaged);
}

// 7.0 and 8.0 exports write their version under a new name and leave the design's own version,
// path and unsaved state alone.
TEST_F(ModelFileCommandsTest, OlderVersionsAreWrittenAndTheDesignKeepsItsOwn) {
  Run([&](HWND frame) {
    struct Case {
      int id;
      const char* file;
      std::string version;
    };
    const Case cases[] = {{kModelCmdExport70, "old7.QOB", std::string("\0\0\x27\x10", 4)},
                          {kModelCmdExport80, "old8.QOB", std::string("\0\0\x27\x11", 4)}};
    Square(0, 20, false);
    ActiveModel->unsaved = 1;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.file);
      casarix::AnswerFileDialog(folder_.disk(c.file));
      Command(frame, c.id);
      EXPECT_EQ(ActiveFileVersion, kModelFileVersionCurrent);
      EXPECT_EQ(ActiveModel->filePath == nullptr || !*ActiveModel->filePath, true);
      EXPECT_TRUE(ActiveModel->unsaved);
      const std::string bytes = ReadFile(folder_.disk(c.file));
      ASSERT_GE(bytes.size(), 4u);
      EXPECT_EQ(bytes.substr(0, 4), c.version);
      EXPECT_TRUE(CheckModelObjectFile(folder_.program(c.file).c_str())) << "an object file the readers take";
    }
    ActiveModel->unsaved = 0;
  });
  // Casarix takes the 7.0 file in: the square comes onto its working floor.
  ScopedProgramProfile casarix(CasarixProfile());
  ScopedActiveDesign hub;
  ASSERT_TRUE(ReadObjectExchangeFile(folder_.program("old7.QOB").c_str()));
  ASSERT_NE(ActiveDesign->workingFloor->firstObject, nullptr);
  EXPECT_EQ(ActiveDesign->workingFloor->firstObject->pointCount, 4);
}

// In metric units a design saved in feet opens in decimetres, a feet-only precision becoming
// three decimals, and in the open design's style; a file that cannot be read empties the last
// path.
TEST_F(ModelFileCommandsTest, AFeetDesignOpensInDecimetresInMetric) {
  { std::ofstream(folder_.disk("bad.QOB"), std::ios::binary) << std::string("\0\0\x27\x12\0\0\0\0\x09", 9); }
  Run([&](HWND frame) {
    ModelSettings* s = ActiveModelSettings();
    s->Set<int16_t>(ModelField::kDesignUnit, 2);
    s->Set<int16_t>(ModelField::kPrecisionChoice, kModelCmdPrecisionFeetInches);
    Square(0, 20, false);
    // Saved shaded; opened over a design shown in its wire frame, it comes in the wire frame.
    s->Set<int16_t>(ModelCommandField::kRenderStyle, 6);
    s->Set<int16_t>(ModelCommandField::kViewMode, 2);
    ASSERT_TRUE(WriteModelObjectFile(folder_.program("feet.QOB").c_str()));
    s->Set<int16_t>(ModelCommandField::kRenderStyle, 1);
    s->Set<int16_t>(ModelCommandField::kViewMode, 1);
    ModellerMetricUnits = true;
    MetricDisplayUnit = kModelCmdDisplayM;
    casarix::AnswerFileDialog(folder_.disk("feet.QOB"));
    Command(frame, kModelCmdOpen);
    s = ActiveModelSettings();
    EXPECT_EQ(s->I16(ModelField::kDesignUnit), 7);
    EXPECT_EQ(s->I16(ModelField::kPrecisionChoice), kModelCmdPrecisionThree);
    EXPECT_EQ(MetricDisplayUnit, kModelCmdDisplayCm);
    EXPECT_EQ(s->I16(ModelCommandField::kRenderStyle), 1);
    EXPECT_EQ(s->I16(ModelCommandField::kViewMode), 1);
    EXPECT_FALSE(LastFilePath.empty());
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::AnswerFileDialog(folder_.disk("bad.QOB"));
    Command(frame, kModelCmdOpen);
    EXPECT_TRUE(LastFilePath.empty());
    EXPECT_TRUE(LastFileTitle.empty());
    ActiveModel->unsaved = 0;
  });
}

// Paste: the copies step 12 further along the floor plane's two axes from the centred place
// each time; a new Copy starts again at the centred place; the buffer outlives the design it
// came from; with snap on the paste lands as Align to Grid places it.
TEST_F(ModelFileCommandsTest, PastesStepFurtherAndOutliveTheirDesign) {
  Run([&](HWND frame) {
    ActiveModelSettings()->Set<uint8_t>(ModelField::kSnapToGrid, 0);
    Square(3.3f, 7.3f, true);
    Command(frame, kModelCmdCopy);
    EXPECT_EQ(PasteBufferItemCount(), 1);
    std::vector<float> xs, zs;
    for (int i = 0; i < 3; ++i) {
      Command(frame, kModelCmdPaste);
      const std::vector<ModelObject*> all = Objects();
      ASSERT_EQ(all.size(), static_cast<size_t>(i + 2));
      ModelObject* pasted = all.back();
      EXPECT_TRUE(IsModelObjectSelected(pasted));
      EXPECT_FALSE(IsModelObjectSelected(all.front())) << "the paste alone is selected";
      xs.push_back(pasted->firstPoint->position[0]);
      zs.push_back(pasted->firstPoint->position[2]);
    }
    for (int i = 1; i < 3; ++i) {
      EXPECT_NEAR(xs[i] - xs[0], 12.0f * i, 1e-3f);
      EXPECT_NEAR(zs[i] - zs[0], 12.0f * i, 1e-3f);
    }
    // The snapped place: the first paste aligned to the grid by hand.
    Command(frame, kModelCmdCopy);
    Command(frame, kModelCmdPaste);
    ActiveModelSettings()->Set<uint8_t>(ModelField::kSnapToGrid, 1);
    Command(frame, kModelCmdAlignTopLeft);
    const float snapped = Objects().back()->firstPoint->position[0];
    EXPECT_GT(std::fabs(snapped - xs[0]), 1e-2f) << "the centred place is off the grid";
    Command(frame, kModelCmdCopy);
    // The source design goes; a new one takes the paste at the centred place again, and with
    // snap on aligned to the grid.
    ActiveModel->unsaved = 0;
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    Command(frame, kModelCmdNew);
    ASSERT_TRUE(Objects().empty());
    ActiveModelSettings()->Set<uint8_t>(ModelField::kSnapToGrid, 0);
    Command(frame, kModelCmdPaste);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_NEAR(Objects()[0]->firstPoint->position[0], xs[0], 1e-3f);
    EXPECT_EQ(Objects()[0]->layer, ActiveModel->activeLayer);
    Command(frame, kModelCmdCopy);
    ActiveModel->unsaved = 0;
    Command(frame, kModelCmdNew);
    ActiveModelSettings()->Set<uint8_t>(ModelField::kSnapToGrid, 1);
    Command(frame, kModelCmdPaste);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_NEAR(Objects().back()->firstPoint->position[0], snapped, 1e-3f);
    ActiveModel->unsaved = 0;
  });
}

// A DXF file as group code / value pairs.
std::vector<std::pair<int, std::string>> DxfPairs(const std::string& text) {
  std::vector<std::pair<int, std::string>> out;
  std::istringstream in(text);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    out.emplace_back(std::stoi(code), value);
  }
  return out;
}
// The LINE entities: x1, y1, z1, x2, y2, z2 each.
std::vector<std::vector<float>> DxfLines(const std::string& text) {
  const auto pairs = DxfPairs(text);
  std::vector<std::vector<float>> lines;
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].first != 0 || pairs[i].second != "LINE") continue;
    std::vector<float> line;
    for (size_t j = i + 1; j < pairs.size() && pairs[j].first != 0; ++j)
      for (int code : {10, 20, 30, 11, 21, 31})
        if (pairs[j].first == code) line.push_back(std::stof(pairs[j].second));
    lines.push_back(line);
  }
  return lines;
}

class ModelDxfTest : public ModelFileCommandsTest {
 protected:
  std::string Export(HWND frame, bool threeD, const std::string& name) {
    casarix::AnswerFileDialog(folder_.disk(name));
    Command(frame, threeD ? kModelCmdDxf3d : kModelCmdDxf2d);
    return ReadFile(folder_.disk(name));
  }
  static std::string Resource(const char* type) {
    const RawResource r = LoadRawResource(type, "#1");
    return r.data ? std::string(reinterpret_cast<const char*>(r.data), r.size) : std::string();
  }
};

// The empty model gives the header template and the trailer alone.
TEST_F(ModelDxfTest, AnEmptyModelIsTheHeaderThenTheTrailer) {
  Run([&](HWND frame) {
    const std::string header = Resource("HDRS"), trailer = Resource("TLRS");
    EXPECT_EQ(header.size(), 2946u);
    EXPECT_EQ(trailer.size(), 19u);
    EXPECT_EQ(Export(frame, false, "empty.dxf"), header + trailer);
    const auto pairs = DxfPairs(header);
    ASSERT_GE(pairs.size(), 2u);
    EXPECT_EQ(pairs.back(), std::make_pair(2, std::string("ENTITIES")));
  });
}

// Regression: every LINE carried a layer "1", a CONTINUOUS line type and colour 7, so that a reader
// put the whole export on layer "1". One segment as the writers give it: its 14 lines, y negated,
// z 0 in the flat form, on the reader's default layer.
TEST_F(ModelDxfTest, ASegmentIsItsFourteenLinesWithItsYNegated) {
  const DesignStream saved = Stream;
  Stream = DesignStream{};
  BeginBufferedWrite();
  modeller::WriteExportSegment(10, 20, 30, 40, kExportFormatDxf, HFILE_ERROR);
  modeller::WriteExportSegment3d(10, 20, 5, 30, 40, 6, kExportFormatDxf, HFILE_ERROR);
  modeller::WriteExportSegment(1, 2, 3, 4, 0, HFILE_ERROR);  // no format, nothing
  const std::string text(reinterpret_cast<const char*>(Stream.buffer), static_cast<size_t>(Stream.bufferPos));
  ReleaseFileBuffer();
  Stream = saved;
  auto line = [](const char* z1, const char* z2) {
    std::string out;
    for (const char* l : {"0", "LINE", "10", "10.0000", "20", "-20.0000", "30", z1, "11", "30.0000", "21", "-40.0000",
                          "31", z2})
      out += std::string(l) + "\r\n";
    return out;
  };
  EXPECT_EQ(text, line("0.0000", "0.0000") + line("5.0000", "6.0000"));
}

// The 2D and 3D files of one view agree in x and y; hidden layers and lines far outside the view
// give nothing; an old, longer file is replaced whole; the design's own path stays.
TEST_F(ModelDxfTest, TheViewsSegmentsOfTheVisibleLayers) {
  Run([&](HWND frame) {
    Square(0, 20, false);
    ModelLayer* hidden = CreateLayerForModeller("Hidden", 1, 1, nullptr);
    AppendModelLayer(ActiveModel, hidden);
    Square(100, 20, false, hidden);
    hidden->visible = 0;
    Square(31000, 20, false);  // beyond 30000 view units: left out
    Command(frame, kModelCmdView2dFront);
    ActiveModelSettings()->Set<float>(ModelField::kZoom, 1.0f);  // one view unit a model unit
    { std::ofstream(folder_.disk("flat.dxf"), std::ios::binary) << std::string(20000, 'x'); }
    const std::string flat = Export(frame, false, "flat.dxf");
    const std::string deep = Export(frame, true, "deep.dxf");
    ASSERT_GE(flat.size(), 5u);
    EXPECT_EQ(flat.substr(flat.size() - 5), "EOF\r\n");
    EXPECT_EQ(flat.find('x'), std::string::npos) << "nothing of the old file stays";
    const auto a = DxfLines(flat), b = DxfLines(deep);
    ASSERT_EQ(a.size(), 4u) << "the square in view, not the one beyond 30000";
    // The header (the drawing's box written into it) ends where the entities begin.
    const size_t section = flat.find("ENTITIES\r\n");
    ASSERT_NE(section, std::string::npos);
    const std::string entities = flat.substr(section + 10);
    for (int code : {8, 6, 62})
      for (const auto& pair : DxfPairs(entities)) EXPECT_NE(pair.first, code) << "a LINE names no layer, type or colour";
    ASSERT_EQ(a.size(), b.size());
    for (const auto& line : a) EXPECT_LT(std::fabs(line[0]), 30000.0f);
    for (size_t i = 0; i < a.size(); ++i) {
      ASSERT_EQ(a[i].size(), 6u);
      ASSERT_EQ(b[i].size(), 6u);
      EXPECT_EQ(a[i][2], 0.0f);
      for (int k : {0, 1, 3, 4}) EXPECT_EQ(a[i][k], b[i][k]);
    }
    hidden->visible = 1;
    EXPECT_EQ(DxfLines(Export(frame, false, "both.dxf")).size(), 2 * a.size()) << "the hidden layer's square";
    EXPECT_TRUE(ActiveModel->filePath == nullptr || !*ActiveModel->filePath);
    ActiveModel->unsaved = 0;
  });
}

}  // namespace

namespace {

class ModelPrintTest : public ModelFileCommandsTest {
 protected:
  // Prints the wire frame to a PDF and answers its page count.
  int PrintedPages(HWND frame, const std::string& name) {
    const std::string pdf = folder_.disk(name);
    casarix::CommonDialogAnswer a;
    a.printer = casarix::NewPdfPrinterOutput(pdf, &a.printerCaps);
    a.copies = 1;
    casarix::AnswerCommonDialog(a);
    Command(frame, kModelCmdPrintWireFrame);
    const std::string info = folder_.disk(name + ".txt");
    if (std::system(("pdfinfo '" + pdf + "' > '" + info + "' 2>/dev/null").c_str()) != 0) return -1;
    std::ifstream in(info);
    std::string line;
    while (std::getline(in, line))
      if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
    return -1;
  }
};

// An axis view prints at actual size over the pages its objects need plus a row more; a turned
// view in perspective fits one page.
TEST_F(ModelPrintTest, AxisViewsTileAndPerspectiveFitsOnePage) {
  if (std::system("pdfinfo -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "poppler-utils is not installed";
  Run([&](HWND frame) {
    Square(-500, 1000, false);  // 1000 view units across in the front view: two pages wide
    Command(frame, kModelCmdView2dFront);
    EXPECT_EQ(PrintedPages(frame, "front.pdf"), 4);
    Command(frame, kModelCmdPerspective);
    EXPECT_EQ(PrintedPages(frame, "perspective.pdf"), 1);
    ActiveModel->unsaved = 0;
  });
}

// Print Wire Frame brought back only some styles: each style, with its view mode and see-through
// display, comes back as it was.
TEST_F(ModelPrintTest, PrintingTheWireFrameKeepsTheStyle) {
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerHasRenderView());
    Square(0, 20, false);
    for (int16_t style : {2, 4, 7}) {
      SCOPED_TRACE(style);
      ModelSettings* s = ActiveModelSettings();
      s->Set<int16_t>(ModelCommandField::kViewMode, 2);
      s->Set<int16_t>(ModelCommandField::kRenderStyle, style);
      s->Set<uint8_t>(ModelCommandField::kSeeThrough, style == 7);
      auto printer = casarix::AnswerPrintDialog();
      Command(frame, kModelCmdPrintWireFrame);
      ASSERT_EQ(printer->pages.size(), 1u);
      const auto& page = printer->pages[0];
      EXPECT_GT(std::count_if(page.pixels.begin(), page.pixels.end(), [](uint32_t p) { return (p & 0xFFFFFF) != 0xFFFFFF; }),
                100)
          << "the square's wire frame is on the page";
      // Fitted, the view's middle (where the square stands) is the page's.
      long sumX = 0, sumY = 0, inked = 0;
      for (int y = 0; y < page.height; y += 4)
        for (int x = 0; x < page.width; x += 4)
          if ((page.pixels[size_t(y) * size_t(page.width) + size_t(x)] & 0xFFFFFF) != 0xFFFFFF)
            sumX += x, sumY += y, ++inked;
      ASSERT_GT(inked, 0);
      EXPECT_NEAR(double(sumX) / inked, page.width / 2.0, page.width / 4.0);
      EXPECT_NEAR(double(sumY) / inked, page.height / 2.0, page.height / 4.0);
      EXPECT_EQ(s->I16(ModelCommandField::kRenderStyle), style);
      EXPECT_EQ(s->I16(ModelCommandField::kViewMode), 2);
      EXPECT_EQ(s->U8(ModelCommandField::kSeeThrough), style == 7 ? 1 : 0);
    }
    ActiveModel->unsaved = 0;
  });
}

}  // namespace

namespace {

class ModelPictureTest : public ModelFileCommandsTest {
 protected:
  // The width and height of a BMP file's picture; 0, 0 when it is none.
  static std::pair<int, int> BmpSize(const std::string& bytes) {
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return {0, 0};
    const auto u32 = [&](size_t at) {
      return int(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8 | uint8_t(bytes[at + 2]) << 16 |
                 uint8_t(bytes[at + 3]) << 24);
    };
    return {u32(18), u32(22)};
  }
  static std::pair<int, int> ViewSize() {
    RECT client{};
    GetClientRect(CurrentModelView, &client);
    return {client.right, client.bottom};
  }
};

// The 3D capture has the view's own size whatever width and height it is asked for.
TEST_F(ModelPictureTest, TheCaptureHasTheViewsSize) {
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerHasRenderView());
    Square(0, 20, false);
    Command(frame, kModelCmdShadedView);
    struct Case {
      int width, height;
      const char* file;
    };
    for (const Case& c : {Case{100, 100, "small.bmp"}, Case{1600, 1200, "large.bmp"}}) {
      SCOPED_TRACE(c.file);
      EXPECT_EQ(PrintModel3dView(c.width, c.height, kModelCmdPrintLow, folder_.program(c.file).c_str()), 1);
      EXPECT_EQ(BmpSize(ReadFile(folder_.disk(c.file))), ViewSize());
    }
    ActiveModel->unsaved = 0;
  });
}

// An image export at a pass count of no quality (7) rendered nothing and converted the old
// temporary bitmap, reported as done. The count is taken to the nearest quality and the
// picture is made fresh; a picture that cannot be made is no export.
TEST_F(ModelPictureTest, AnExportAtSevenPassesMakesAFreshPicture) {
  struct Case {
    int32_t passes;
    int quality;
  };
  for (const Case& c : {Case{7, kModelCmdPrintHigh}, Case{4, kModelCmdPrintLow}, Case{20, kModelCmdPrintExcellent},
                        Case{0, kModelCmdPrintLow}, Case{100, kModelCmdPrintExcellent}})
    EXPECT_EQ(NearestQualityCommand(c.passes), c.quality) << c.passes;
  Run([&](HWND frame) {
    Square(0, 20, false);
    Command(frame, kModelCmdShadedView);
    ActiveModelSettings()->Set<int32_t>(ModelCommandField::kPassCount, 7);
    const std::string temporary = casarix::ResolvePath(ImagoraImagePath);
    std::filesystem::create_directories(std::filesystem::path(temporary).parent_path());
    { std::ofstream(temporary, std::ios::binary) << "stale"; }
    casarix::AnswerFileDialog(folder_.disk("view.png"));
    Command(frame, kModelCmdExportPng);
    EXPECT_EQ(BmpSize(ReadFile(temporary)), ViewSize()) << "a fresh picture";
    const std::string png = ReadFile(folder_.disk("view.png"));
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    ActiveModel->unsaved = 0;
  });
}

// The wire-frame picture is the view on white; the selection stays as it was.
TEST_F(ModelPictureTest, TheWireFramePictureKeepsTheSelection) {
  Run([&](HWND frame) {
    ModelObject* picked = Square(0, 20, true);
    Square(40, 20, false);
    casarix::AnswerFileDialog(folder_.disk("wire.bmp"));
    Command(frame, kModelCmdExportBmp);
    EXPECT_TRUE(IsModelObjectSelected(picked));
    const std::string bmp = ReadFile(folder_.disk("wire.bmp"));
    EXPECT_EQ(BmpSize(bmp), ViewSize());
    ActiveModel->unsaved = 0;
  });
}

// The 3D print writes "PRINT3D.BMP" and starts the print program without an argument, as the
// print program takes that file then (it was started with the program folder, which it took for
// a picture and refused as damaged); without the program it says so and the picture stays.
TEST_F(ModelPictureTest, The3dPrintStartsThePrintProgram) {
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerHasRenderView());
    Square(0, 20, false);
    Command(frame, kModelCmdShadedView);
    {
      { std::ofstream(folder_.disk("Platewise.EXE")) << "#!/bin/sh\n"; }
      chmod(folder_.disk("Platewise.EXE").c_str(), 0755);
      casarix::SpawnRecorder recorder;
      Command(frame, kModelCmdPrintHigh);
      const auto started = recorder.requests();
      ASSERT_EQ(started.size(), 1u);
      EXPECT_TRUE(started[0].args.empty()) << started[0].args[0];
      EXPECT_EQ(BmpSize(ReadFile(folder_.disk("PRINT3D.BMP"))), ViewSize());
    }
    std::filesystem::remove(folder_.disk("Platewise.EXE"));
    std::filesystem::remove(folder_.disk("PRINT3D.BMP"));
    casarix::ClearMessageBoxLog();
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::SpawnRecorder recorder;
    Command(frame, kModelCmdPrintLow);
    EXPECT_TRUE(recorder.requests().empty());
    ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
    EXPECT_EQ(casarix::MessageBoxLog()[0].caption, "Platewise Cannot Open");
    EXPECT_TRUE(std::filesystem::exists(folder_.disk("PRINT3D.BMP")));
    ActiveModel->unsaved = 0;
  });
}

// Print Wire Frame from the 3D render view left the edit, drawing and 3D-origin tool groups shown
// while it printed. They are hidden while the page is made and the groups shown before come back
// after; printed from the 2D drawing view, the groups stay as they are.
TEST_F(ModelPrintTest, PrintingFromTheRenderViewHidesTheToolGroupsWhileItPrints) {
  class WatchingPrinter : public casarix::RecordingPrinter {
   public:
    std::function<void()> atBegin;
    bool begin(const std::string& name, const std::string& path) override {
      if (atBegin) atBegin();
      return RecordingPrinter::begin(name, path);
    }
  };
  Run([&](HWND frame) {
    ASSERT_TRUE(ModellerHasRenderView());
    Square(0, 20, false);
    const int groups[] = {200, 300, 550};
    const auto shown = [&] {
      std::vector<bool> v;
      for (int g : groups) v.push_back(ModellerToolGroupWindow(g) && IsWindowVisible(ModellerToolGroupWindow(g)));
      return v;
    };
    // The 3D-origin group shows with the 3D design tools.
    Command(frame, kModelCmdDesignTools3d);
    for (int g : groups) ShowWindow(ModellerToolGroupWindow(g), SW_SHOWNOACTIVATE);
    const struct {
      const char* what;
      int16_t viewMode, style;
      std::vector<bool> whilePrinting;
    } cases[] = {{"the 3D render view", 2, 6, {false, false, false}},
                 {"the 2D drawing view", 1, 1, {true, true, true}}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      ModelSettings* s = ActiveModelSettings();
      s->Set<int16_t>(ModelCommandField::kViewMode, c.viewMode);
      s->Set<int16_t>(ModelCommandField::kRenderStyle, c.style);
      const std::vector<bool> before = shown();
      ASSERT_EQ(before, (std::vector<bool>{true, true, true}));
      auto printer = std::make_shared<WatchingPrinter>();
      std::vector<bool> during;
      printer->atBegin = [&] { during = shown(); };
      casarix::AnswerPrintDialog(1, false, 0, 0, printer);
      Command(frame, kModelCmdPrintWireFrame);
      ASSERT_EQ(printer->pages.size(), 1u);
      EXPECT_EQ(during, c.whilePrinting);
      EXPECT_EQ(shown(), before) << "the groups shown before come back";
      EXPECT_EQ(s->I16(ModelCommandField::kViewMode), c.viewMode);
    }
    ActiveModel->unsaved = 0;
  });
}

}  // namespace

namespace {

// A wire frame printed at actual size lost every line whose printer coordinates passed the
// screen's clip limit (30000 pixels, 100 inches at 300 dots an inch): a long model came out
// on its pages in pieces or not at all, and no grid came with it. Each line is cut to the page it
// crosses, so the pages hold the outline once, whole, and the grid is printed in a grey that shows.
TEST_F(ModelPrintTest, ALongModelPrintsOnceOverItsPagesWithAVisibleGrid) {
  Run([&](HWND frame) {
    // 9000 by 100 view units on the floor: 125 inches of paper, 15 letter pages across.
    ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, ActiveModel->activeLayer, nullptr);
    const float corners[4][2] = {{0, 0}, {9000, 0}, {9000, 100}, {0, 100}};
    for (const auto& c : corners) {
      const float at[3] = {c[0], 0, c[1]};
      AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, at, nullptr, nullptr, o), o);
    }
    o->rows = 1;
    AppendObjectToModelLayer(o, ActiveModel->activeLayer);
    Command(frame, kModelCmdView2dTop);
    auto printer = casarix::AnswerPrintDialog();
    Command(frame, kModelCmdPrintWireFrame);
    ASSERT_FALSE(printer->pages.empty());
    const size_t across = size_t(std::ceil((9000 + 2 * 72) / (printer->pages[0].width * 72.0 / 300)));
    ASSERT_GE(printer->pages.size(), across);
    long black = 0, grey = 0;
    size_t inkedPages = 0;
    for (const auto& page : printer->pages) {
      long onPage = 0;
      for (uint32_t p : page.pixels) {
        onPage += (p & 0xFFFFFF) == 0;
        grey += (p & 0xFFFFFF) == 0x808080;
      }
      black += onPage;
      inkedPages += onPage > 0;
    }
    // The outline once: its perimeter in printer pixels (one view unit is a point, 300 / 72 pixels).
    const double perimeter = 2 * (9000 + 100) * 300.0 / 72;
    EXPECT_NEAR(double(black), perimeter, perimeter * 0.02);
    EXPECT_EQ(inkedPages, across) << "every page across holds its piece";
    EXPECT_GT(grey, 10000) << "the grid is printed";
    ActiveModel->unsaved = 0;
  });
}

}  // namespace
