// The DXF export of the plan: the prologue and epilogue around one LINE per stroke of the plan's
// redraw, flat or with depth, read back by readers that are not ours (ezdxf and GDAL's ogrinfo,
// which the test set-up installs); the view's zoom in the coordinates; a file put down whole.
#include "plan/dxf_export.h"

#include "core/records/group.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "files/plan_output.h"
#include "plan/plan_redraw.h"
#include "plan/testing/plan_fixture.h"
#include "platform/base/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using plan_testing::MakeOutline;
using plan_testing::PlanTest;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Resource(const char* type) {
  const RawResource r = LoadRawResource(type, "#1");
  std::string bytes(reinterpret_cast<const char*>(r.data), r.size);
  ReleaseRawResource(r);
  return bytes;
}

// The LINE entities of a DXF text: each as its layer, line type, colour and six coordinates.
struct Line {
  std::string layer, type, colour;
  std::vector<std::string> values;
};
// The lines of a DXF text without their line ends.
std::vector<std::string> Rows(const std::string& text) {
  std::vector<std::string> rows;
  std::istringstream in(text);
  for (std::string row; std::getline(in, row);) {
    if (!row.empty() && row.back() == '\r') row.pop_back();
    rows.push_back(row);
  }
  return rows;
}

std::vector<Line> Lines(const std::string& text) {
  const std::vector<std::string> rows = Rows(text);
  std::vector<Line> lines;
  for (size_t i = 0; i + 1 < rows.size(); i += 2) {
    if (rows[i] != "0" || rows[i + 1] != "LINE" || i + 20 > rows.size()) continue;
    Line l{rows[i + 3], rows[i + 5], rows[i + 7], {}};
    for (size_t k = 0; k < 6; ++k) l.values.push_back(rows[i + 9 + 2 * k]);
    lines.push_back(l);
  }
  return lines;
}

// The TEXT entities of a DXF text: each as its insertion point, height and value.
struct Text {
  float x = 0, y = 0, height = 0;
  std::string value;
};
std::vector<Text> Texts(const std::string& text) {
  const std::vector<std::string> rows = Rows(text);
  std::vector<Text> texts;
  for (size_t i = 0; i + 1 < rows.size(); i += 2) {
    if (rows[i] != "0" || rows[i + 1] != "TEXT") continue;
    Text t;
    for (size_t k = i + 2; k + 1 < rows.size() && rows[k] != "0"; k += 2) {
      if (rows[k] == "10") t.x = std::stof(rows[k + 1]);
      if (rows[k] == "20") t.y = std::stof(rows[k + 1]);
      if (rows[k] == "40") t.height = std::stof(rows[k + 1]);
      if (rows[k] == "1") t.value = rows[k + 1];
    }
    texts.push_back(t);
  }
  return texts;
}

bool HaveTool(const char* check) { return std::system((std::string(check) + " >/dev/null 2>&1").c_str()) == 0; }

class DxfExportTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("dxf_export_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    settings()->planZoom = 1.0f;
    ResetPlanView();
  }
  void TearDown() override {
    PlanDxfExportState = DxfExportState{};
    std::filesystem::remove_all(dir_);
    PlanTest::TearDown();
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  // The export as the command runs it, 2D or 3D.
  bool Export(const std::string& path, bool threeD) {
    uint8_t& flag = threeD ? PlanDxfExportState.export3D : PlanDxfExportState.export2D;
    flag = 1;
    const bool ok = ExportDxfFile(kExportFormatDxf, path.c_str());
    flag = 0;
    return ok;
  }
  // The plan seen tilted by 60 degrees, as the 3D export takes it.
  static void TiltView() {
    ViewTransform.tiltAngle = 60.0f;
    ComputeViewAnglesAndPlane(ViewTransform.tiltAngle, ViewTransform.rotationAngle, &ViewTransform.cosTilt,
                              &ViewTransform.sinTilt, &ViewTransform.cosRotation, &ViewTransform.sinRotation, 0);
  }
  void House() {
    plan_testing::MakeWall(floor(0), {{-100, -60}, {100, -60}, {100, 60}, {-100, 60}}, true, 6);
    ObjectRecord* box = MakeOutline(ObjectKind::Detail, {{-30, -20}, {30, -20}, {30, 20}, {-30, 20}}, true, floor(0));
    box->subtype = 1;
    RecomputeObjectExtents(box);
  }
  std::filesystem::path dir_;
};

TEST_F(DxfExportTest, TheResourcesAreTheFixedTexts) {
  const std::string prologue = Resource("HDRS"), epilogue = Resource("TLRS");
  EXPECT_LE(prologue.size(), 6615u);
  EXPECT_EQ(prologue.rfind("   0\r\nSECTION\r\n   2\r\nHEADER\r\n", 0), 0u) << "group codes in four columns";
  EXPECT_NE(prologue.find("  70\r\n40\r\n"), std::string::npos) << "forty line types";
  EXPECT_NE(prologue.find("   2\r\nENTITIES\r\n"), std::string::npos);
  EXPECT_EQ(prologue.substr(prologue.size() - 16), "   2\r\nENTITIES\r\n");
  EXPECT_EQ(epilogue, "0\r\nENDSEC\r\n0\r\nEOF\r\n");
  EXPECT_EQ(LoadRawResource("HDRS", "#2").data, nullptr);
}

// An empty plan is the prologue (naming the design's unit, inches) and the epilogue; a plan's
// strokes come between them as LINE entities on layer 1, CONTINUOUS, colour 7, with four
// decimals; depth only in the 3D file.
TEST_F(DxfExportTest, PrologueLinesAndEpilogue) {
  const std::string prologue = DxfHeaderText(nullptr, nullptr, 1), epilogue = Resource("TLRS");
  ASSERT_NE(prologue.find("   9\r\n$LUPREC\r\n  70\r\n2\r\n   9\r\n$INSUNITS\r\n  70\r\n1\r\n   9\r\n$AUNITS\r\n"),
            std::string::npos);
  EXPECT_EQ(prologue.size(), Resource("HDRS").size() + std::string("   9\r\n$INSUNITS\r\n  70\r\n1\r\n").size());
  ASSERT_TRUE(Export(Path("empty.dxf"), false));
  EXPECT_EQ(Read(Path("empty.dxf")), prologue + epilogue);

  House();
  ASSERT_TRUE(Export(Path("flat.dxf"), false));
  const std::string flat = Read(Path("flat.dxf"));
  EXPECT_EQ(flat.rfind(prologue.substr(0, prologue.find("$EXTMIN")), 0), 0u);
  EXPECT_EQ(flat.substr(flat.size() - epilogue.size()), epilogue);
  const std::vector<Line> lines = Lines(flat);
  ASSERT_GE(lines.size(), 8u) << "the wall's faces and the rectangle";
  for (const Line& l : lines) {
    EXPECT_EQ(l.layer, "1");
    EXPECT_EQ(l.type, "CONTINUOUS");
    EXPECT_EQ(l.colour, "7");
    for (const std::string& v : l.values) EXPECT_EQ(v.size() - v.find('.'), 5u) << v;
    EXPECT_EQ(l.values[2], "0.0000");
    EXPECT_EQ(l.values[5], "0.0000");
  }
  // The 3D file has the same strokes with each end's depth.
  TiltView();
  ASSERT_TRUE(Export(Path("deep.dxf"), true));
  plan_testing::ResetPlanTransform();
  const std::vector<Line> deep = Lines(Read(Path("deep.dxf")));
  ASSERT_FALSE(deep.empty());
  EXPECT_TRUE(std::any_of(deep.begin(), deep.end(), [](const Line& l) { return l.values[2] != "0.0000"; }))
      << "depth written";
}

// Every filled outline (a wall's body, a detail's box) was in the file twice: written exactly by
// the fill, then caught again from the export's device context, rounded to its pixels, flat in the
// 3D file, with a closing stroke of no length. Each stroke is now one LINE, 2D and 3D.
TEST_F(DxfExportTest, EachFilledOutlineIsWrittenOnce) {
  House();
  for (bool threeD : {false, true}) {
    SCOPED_TRACE(threeD ? "3D" : "2D");
    if (threeD) TiltView();
    ASSERT_TRUE(Export(Path("once.dxf"), threeD));
    plan_testing::ResetPlanTransform();
    const std::vector<Line> lines = Lines(Read(Path("once.dxf")));
    ASSERT_GE(lines.size(), 8u);
    // Two strokes whose plan ends lie within the screen's rounding of each other but differ (half a
    // unit here; the wall's faces and its body's edges lie 1.5 apart) are one written twice, once
    // rounded. (The body's bridge between its outer and inner rings is its own stroke back.)
    const auto end = [](const Line& l, int k) {
      return std::array<float, 2>{std::stof(l.values[3 * k]), std::stof(l.values[3 * k + 1])};
    };
    const auto near = [](const std::array<float, 2>& a, const std::array<float, 2>& b) {
      return std::fabs(a[0] - b[0]) <= 0.75f && std::fabs(a[1] - b[1]) <= 0.75f;
    };
    int twice = 0, empty = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      empty += lines[i].values[0] == lines[i].values[3] && lines[i].values[1] == lines[i].values[4];
      for (size_t j = i + 1; j < lines.size(); ++j) {
        const auto a0 = end(lines[i], 0), a1 = end(lines[i], 1), b0 = end(lines[j], 0), b1 = end(lines[j], 1);
        const bool same = (a0 == b0 && a1 == b1) || (a0 == b1 && a1 == b0);
        twice += !same && ((near(a0, b0) && near(a1, b1)) || (near(a0, b1) && near(a1, b0)));
      }
    }
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(empty, 0);
  }
}

// The export's size followed the screen's zoom (the same wall 808.8 and 972.4 units long at two
// zooms) and the header's box was the prologue's: at any zoom and scroll the drawing is made at
// one unit to the design's unit, and $EXTMIN and $EXTMAX span its lines.
TEST_F(DxfExportTest, TheDrawingIsInTheDesignsUnitsAtAnyZoom) {
  House();
  struct Span {
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
  };
  auto span = [&](const char* name) {
    EXPECT_TRUE(Export(Path(name), false));
    Span s;
    for (const Line& l : Lines(Read(Path(name))))
      for (int k : {0, 3})
        for (int axis = 0; axis < 2; ++axis) {
          const float v = std::stof(l.values[k + axis]);
          s.lo[axis] = std::min(s.lo[axis], v), s.hi[axis] = std::max(s.hi[axis], v);
        }
    return s;
  };
  const Span one = span("zoom1.dxf");
  settings()->planZoom = 2.5f;
  ResetPlanView();
  ViewTransform.origin[0] += 300.0f;  // scrolled
  const Span two = span("zoom2.dxf");
  for (int axis = 0; axis < 2; ++axis) {
    EXPECT_NEAR(two.lo[axis], one.lo[axis], 0.01f);
    EXPECT_NEAR(two.hi[axis], one.hi[axis], 0.01f);
  }
  // The longest stroke, the wall's outer face: its 200 plan points and the wall's width, in the
  // design's unit.
  float longest = 0;
  for (const Line& l : Lines(Read(Path("zoom2.dxf"))))
    longest = std::max(longest, std::hypot(std::stof(l.values[3]) - std::stof(l.values[0]),
                                           std::stof(l.values[4]) - std::stof(l.values[1])));
  const float across = PlanPointsToDesign(200.0f, settings(), 0);
  EXPECT_GE(longest, across);
  EXPECT_LE(longest, across + PlanPointsToDesign(12.0f, settings(), 0));
  // The header's box holds every line of the file, and its corners are lines' ends.
  const std::string file = Read(Path("zoom2.dxf"));
  const auto group = [&](const char* variable, const char* code) {
    const size_t at = file.find(std::string(variable) + "\r\n");
    const size_t value = file.find(std::string(code) + "\r\n", at) + std::strlen(code) + 2;
    return std::stof(file.substr(value, file.find("\r\n", value) - value));
  };
  EXPECT_LE(group("$EXTMIN", "  10"), two.lo[0]);
  EXPECT_LE(group("$EXTMIN", "  20"), two.lo[1]);
  EXPECT_GE(group("$EXTMAX", "  10"), two.hi[0]);
  EXPECT_GE(group("$EXTMAX", "  20"), two.hi[1]);
  EXPECT_LT(group("$EXTMAX", "  10") - group("$EXTMIN", "  10"), 2 * (two.hi[0] - two.lo[0]));
}

// Over a longer file the new content alone remains; a file that cannot be put down leaves the old
// one as it was (here a folder stands where the file would go).
TEST_F(DxfExportTest, TheFileIsPutDownWholeOrNotAtAll) {
  std::ofstream(Path("old.dxf")) << std::string(100000, 'x');
  ASSERT_TRUE(Export(Path("old.dxf"), false));
  EXPECT_EQ(Read(Path("old.dxf")), DxfHeaderText(nullptr, nullptr, 1) + Resource("TLRS"));

  std::filesystem::create_directories(dir_ / "taken.dxf" / "inside");
  EXPECT_FALSE(Export(Path("taken.dxf"), false));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "taken.dxf" / "inside"));
  EXPECT_FALSE(ExportDxfFile(kExportFormatDxf, nullptr));
  EXPECT_FALSE(ExportDxfFile(kExportFormatDxf, ""));
}

// Readers that are not ours: ezdxf reads the file strictly and its audit finds no error, with the
// line types and styles of the prologue; ogrinfo counts the entities by layer.
TEST_F(DxfExportTest, IndependentReadersTakeTheFile) {
  House();
  ASSERT_TRUE(Export(Path("house.dxf"), false));
  const size_t lines = Lines(Read(Path("house.dxf"))).size();
  const size_t texts = Texts(Read(Path("house.dxf"))).size();
  ASSERT_GT(texts, 0u);
  if (!HaveTool("/usr/bin/python3 -c 'import ezdxf'"))
    GTEST_SKIP() << "ezdxf (python3-ezdxf) is not installed; ./setup.sh test installs it";
  const std::string script = Path("check.py"), report = Path("report.txt");
  std::ofstream(script) << "import sys, ezdxf\n"
                           "doc = ezdxf.readfile(sys.argv[1])\n"
                           "auditor = doc.audit()\n"
                           "msp = doc.modelspace()\n"
                           "out = open(sys.argv[2], 'w')\n"
                           "out.write('errors %d\\n' % len(auditor.errors))\n"
                           "out.write('lines %d\\n' % len(msp.query('LINE')))\n"
                           "out.write('other %d\\n' % len([e for e in msp if e.dxftype() != 'LINE']))\n"
                           "out.write('ltypes %d\\n' % len([t for t in doc.linetypes if t.dxf.name.upper() not in "
                           "('BYLAYER', 'BYBLOCK')]))\n"
                           "out.write('styles %s\\n' % ','.join(sorted(s.dxf.name.upper() for s in doc.styles)))\n"
                           "out.write('layers %s\\n' % ','.join(sorted(set(e.dxf.layer for e in msp))))\n";
  ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "' '" + Path("house.dxf") + "' '" + report + "'").c_str()), 0);
  const std::string got = Read(report);
  EXPECT_NE(got.find("errors 0\n"), std::string::npos) << got;
  EXPECT_NE(got.find("lines " + std::to_string(lines) + "\n"), std::string::npos) << got;
  EXPECT_NE(got.find("other " + std::to_string(texts) + "\n"), std::string::npos) << got << "the wall's dimension texts";
  EXPECT_NE(got.find("ltypes 40\n"), std::string::npos) << got;
  EXPECT_NE(got.find("COMPLEX,ITALIC,SIMPLEX,STANDARD"), std::string::npos) << got;
  EXPECT_NE(got.find("layers 1\n"), std::string::npos) << got;

  if (!HaveTool("ogrinfo --version")) GTEST_SKIP() << "ogrinfo (gdal-bin) is not installed";
  const std::string counted = Path("ogr.txt");
  ASSERT_EQ(std::system(("ogrinfo -ro -q -dialect SQLITE -sql \"SELECT Layer, COUNT(*) AS n FROM entities GROUP BY "
                         "Layer\" '" + Path("house.dxf") + "' > '" + counted + "' 2>&1")
                            .c_str()),
            0);
  const std::string ogr = Read(counted);
  EXPECT_NE(ogr.find("Layer (String) = 1"), std::string::npos) << ogr;
  EXPECT_NE(ogr.find("n (Integer) = " + std::to_string(lines + texts)), std::string::npos) << ogr;
}

// What the plan draws on the screen, as a DC that catches every figure sees it: the strokes of
// the line primitives and those the drawers draw themselves, and the texts.
struct Drawn {
  std::vector<std::array<float, 4>> segments;
  std::vector<std::string> texts;
};
Drawn DrawnOnScreen() {
  Drawn drawn;
  HDC dc = CreateCaptureDC([&](const CapturedFigure& f) {
    if (f.kind == CapturedFigure::Kind::Text) drawn.texts.push_back(f.text);
    if (f.kind != CapturedFigure::Kind::Lines) return;
    const size_t n = f.points.size();
    for (size_t i = 0; i + 1 < n || (f.closed && n > 2 && i < n); ++i) {
      const POINT a = f.points[i], b = f.points[(i + 1) % n];
      if (a.x != b.x || a.y != b.y) drawn.segments.push_back({float(a.x), float(a.y), float(b.x), float(b.y)});
    }
  });
  // On the screen at the export's scale: a plan point is the design's units of a plan point.
  DesignSettings* s = ActiveSettings();
  const float zoom = s->planZoom;
  const ViewTransformState view = ViewTransform;
  s->planZoom = PlanPointsToDesign(1.0f, s, 0);
  ViewTransform.origin[0] = ViewTransform.origin[1] = ViewTransform.origin[2] = 0.0f;
  const RECT update{0, 0, 100, 100};
  RedrawPlanObjects(dc, ActiveDesign->firstFloor, &update, 1, nullptr);
  s->planZoom = zoom;
  ViewTransform = view;
  DeleteDC(dc);
  return drawn;
}

// The roof's hip and ridge lines (drawn by the roof's own drawer, not the line primitives) and the
// dimension texts of its lines were missing from the file although the plan drew them: every
// stroke the plan draws on the screen is a LINE of the file (within the screen's rounding), and
// every text it draws a TEXT with the same characters.
TEST_F(DxfExportTest, EveryStrokeAndTextThePlanDrawsIsInTheFile) {
  settings()->autoDimensioning = 1;
  House();
  ObjectRecord* roof = MakeOutline(ObjectKind::Roof, {{-120, -60}, {120, -60}, {120, 60}, {-120, 60}}, true, floor(0));
  roof->material1 = 1;  // hip: four hips from the corners to the ridge
  roof->width = 6;
  RecomputeObjectExtents(roof);
  const Drawn drawn = DrawnOnScreen();
  ASSERT_GE(drawn.segments.size(), 9u);
  ASSERT_FALSE(drawn.texts.empty());

  ASSERT_TRUE(Export(Path("roof.dxf"), false));
  const std::string file = Read(Path("roof.dxf"));
  const std::vector<Line> lines = Lines(file);
  // The screen rounds a coordinate by adding 0.5 and truncating towards zero: up to 1.5 off.
  auto near = [](float a, float b) { return std::fabs(a - b) <= 1.5f; };
  auto inFile = [&](const std::array<float, 4>& s) {
    return std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
      const float x1 = std::stof(l.values[0]), y1 = -std::stof(l.values[1]);
      const float x2 = std::stof(l.values[3]), y2 = -std::stof(l.values[4]);
      return (near(x1, s[0]) && near(y1, s[1]) && near(x2, s[2]) && near(y2, s[3])) ||
             (near(x1, s[2]) && near(y1, s[3]) && near(x2, s[0]) && near(y2, s[1]));
    });
  };
  for (const std::array<float, 4>& s : drawn.segments) {
    EXPECT_TRUE(inFile(s)) << "(" << s[0] << ", " << s[1] << ") to (" << s[2] << ", " << s[3] << ")";
  }

  std::vector<std::string> values;
  for (const Text& t : Texts(file)) {
    values.push_back(t.value);
    EXPECT_GT(t.height, 0.0f) << t.value;
  }
  for (const std::string& text : drawn.texts)
    EXPECT_NE(std::find(values.begin(), values.end(), text), values.end()) << text;
  EXPECT_TRUE(std::any_of(values.begin(), values.end(), [](const std::string& v) {
    return v.find("RidgeHt=") != std::string::npos;
  })) << "the ridge's dimension";
}

}  // namespace
