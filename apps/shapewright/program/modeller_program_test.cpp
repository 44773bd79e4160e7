// Shapewright's command line, its palette and wheel zoom.
#include "apps/shapewright/program/modeller_program.h"
#include "apps/shapewright/editor/view_drags.h"  // WheelZoomStep

#include <gtest/gtest.h>

#include <string>

namespace {

// The command line read from its end: every form and the lines that are no hand-over.
TEST(ModellerCommandLineTest, EveryForm) {
  const std::string path = "C:\\Prog\\Shapewright.TMP";
  // One row per command line: the inputs first, then the value expected in each field of
  // ModellerStartup. Hand-over path and open path are never both filled in a row.
  struct Case {
    const char* what;
    std::string line;
    // Passes a null pointer in place of `line`, since a std::string cannot stand for "no command
    // line at all".
    bool nullLine;
    bool ctrlShift;
    std::string handOver, open;
    bool standAlone, metric;
    // The code in the line is not stored as it stands: 1200 becomes hub 12000, while 5000 and the
    // old forms without a code become 7000. The file version follows the hub: 12000 gives 10002,
    // 9000 and 8000 give 10001, 7000 gives 10000.
    int32_t hub, version;
    int first;
  };
  // A line that fails as a hand-over is taken whole as a file name, tail included, as "x C" and
  // the 600-character path show.
  const Case cases[] = {
      {"current, metric 1200", path + "M 1200 C", false, false, path, "", false, true, 12000, 10002, 5257},
      {"current, English 9000", path + "E 9000 C", false, false, path, "", false, false, 9000, 10001, 5257},
      {"current, 8000", path + "E 8000 C", false, false, path, "", false, false, 8000, 10001, 5257},
      {"current, 7000", path + "E 7000 C", false, false, path, "", false, false, 7000, 10000, 5257},
      {"current, 5000", path + "E 5000 C", false, false, path, "", false, false, 7000, 10000, 5257},
      {"current E keeps Ctrl+Shift metric", path + "E 1200 C", false, true, path, "", false, true, 12000, 10002, 5257},
      {"old form M", path + "M", false, false, path, "", false, true, 7000, 10000, 5257},
      {"old form E", path + "E", false, false, path, "", false, false, 7000, 10000, 5257},
      {"no path: a new design for Casarix", "M 1200 C", false, false, "", "", false, true, 12000, 10002, 2},
      {"a file to open", "C:\\Objects\\Chair.QOB", false, false, "", "C:\\Objects\\Chair.QOB", true, false, 12000,
       10002, 10},
      {"a quoted file with blanks", "\"C:\\My Objects\\Chair.QOB\"", false, false, "", "C:\\My Objects\\Chair.QOB",
       true, false, 12000, 10002, 10},
      // Casarix always names a hand-over form: with no command line the start is the user's own.
      {"no command line", "", true, false, "", "", true, false, 12000, 10002, 2},
      {"an empty one", "", false, false, "", "", true, false, 12000, 10002, 2},
      {"Ctrl+Shift at start", "", false, true, "", "", true, true, 12000, 10002, 2},
      {"a short C form", "x C", false, false, "", "x C", true, false, 12000, 10002, 10},
      {"a 600-character path", std::string(600, 'p') + "M 1200 C", false, false, "",
       std::string(600, 'p') + "M 1200 C", true, false, 12000, 10002, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ModellerStartup st = ReadModellerCommandLine(c.nullLine ? nullptr : c.line.c_str(), c.ctrlShift);
    EXPECT_EQ(st.handOverPath, c.handOver);
    EXPECT_EQ(st.openPath, c.open);
    // Not the same as an empty hand-over path: "M 1200 C" names no file and still expects false
    // here.
    EXPECT_EQ(st.standAlone, c.standAlone);
    EXPECT_EQ(st.metric, c.metric);
    EXPECT_EQ(st.hubVersion, c.hub);
    EXPECT_EQ(st.fileVersion, c.version);
    EXPECT_EQ(st.firstCommand, c.first);
  }
}

TEST(ModellerPaletteTest, RampsAndCustomColours) {
  // The caller owns the palette, hence the delete at the end; the EXPECT checks between do not
  // return, so a failed one still reaches it.
  ModellerPalette* p = CreateModellerPalette();
  ASSERT_NE(p, nullptr);
  // The white ramp from index 82: 255 down by (128 - 255) / 7 = -18 a step.
  EXPECT_EQ(p->entries[82].red, 255);
  EXPECT_EQ(p->entries[83].red, 237);
  // Seven whole steps: 255 - 7 * 18 = 129. The division drops its fraction, so the ramp stops one
  // short of its end value 128.
  EXPECT_EQ(p->entries[89].red, 129);
  EXPECT_EQ(p->entries[0].red, 0) << "no static colours without a display palette";
  EXPECT_EQ(ModellerCustomColors[0], RGB(249, 242, 211));
  delete p;
}

TEST(ModellerWheelTest, StepsAndLimits) {
  // The step grows with the zoom, but not in proportion: 0.025 at 0.5 and 0.2 at 5.0.
  EXPECT_FLOAT_EQ(WheelZoomStep(0.5f, 120), 0.525f);
  EXPECT_FLOAT_EQ(WheelZoomStep(5.0f, 120), 5.2f);
  // A refused step returns the old zoom unchanged; it is not brought to the limit.
  EXPECT_FLOAT_EQ(WheelZoomStep(0.015f, -120), 0.015f) << "0.01 or below is refused";
  EXPECT_FLOAT_EQ(WheelZoomStep(10.0f, 120), 10.0f) << "10.01 or above is refused";
}

}  // namespace
