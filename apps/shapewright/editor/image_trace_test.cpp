// Image trace in the real frame: each plane's picture (a small plain-coloured BMP of the testing
// folder) behind its own view only, converted once per source, the dialog's refused OK and its
// Cancel, and the question about a missing picture asked once, after the paint.
#include "apps/shapewright/editor/image_trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "platform/base/msgbox.h"
#include "platform/ui/testing/dialog_driver.h"

namespace {

constexpr COLORREF kFloorColour = RGB(200, 30, 30), kFrontColour = RGB(30, 200, 30), kSideColour = RGB(30, 30, 200);

class ImageTraceTest : public ModellerRunTest {
 protected:
  void SetUp() override {
    ModellerRunTest::SetUp();
    ForgetTraceConversion();
    for (const char* name : {"trace_floor.bmp", "trace_front.bmp", "trace_side.bmp"})
      std::filesystem::copy_file(std::string(SHAPEWRIGHT_TESTDATA) + "/" + name, folder_.disk(name));
  }
  void TearDown() override {
    ForgetTraceConversion();
    ModellerRunTest::TearDown();
  }
  void SetPlane(int kind, const char* file, uint8_t visible = 1) {
    TracePlane p;
    p.visible = visible;
    p.path = file ? folder_.program(file) : "";
    p.width = p.height = 4;
    WriteTracePlane(ActiveModelSettings(), kind, p);
  }
  static int PixelsOf(COLORREF colour) {
    HWND view = CurrentModelView;
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(view);
    RECT area{};
    GetClientRect(view, &area);
    DPtoLP(dc, reinterpret_cast<POINT*>(&area), 2);
    int n = 0;
    for (int y = area.top; y < area.bottom; y += 2)
      for (int x = area.left; x < area.right; x += 2) n += (GetPixel(dc, x, y) & 0xFFFFFF) == colour;
    ReleaseDC(view, dc);
    return n;
  }
};

// The floor picture only in the Top view, the front only in the Front view, the side only in the
// Left view; Bottom, Right and Back show none. Repainting an unchanged view converts nothing.
TEST_F(ImageTraceTest, EachPictureShowsInItsOwnViewOnly) {
  Run([&](HWND frame) {
    SetPlane(kFloorTrace, "trace_floor.bmp");
    SetPlane(kFrontTrace, "trace_front.bmp");
    SetPlane(kSideTrace, "trace_side.bmp");
    struct Case {
      int view;
      COLORREF shown;  // 0: none
    };
    const Case cases[] = {{kModelCmdView2dTop, kFloorColour},   {kModelCmdView2dFront, kFrontColour},
                          {kModelCmdView2dLeft, kSideColour},  {kModelCmdView2dBottom, 0},
                          {kModelCmdView2dRight, 0},           {kModelCmdView2dBack, 0}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.view);
      SendMessage(frame, WM_COMMAND, c.view, 0);
      for (COLORREF colour : {kFloorColour, kFrontColour, kSideColour}) {
        if (colour == c.shown) EXPECT_GT(PixelsOf(colour), 100);
        else EXPECT_EQ(PixelsOf(colour), 0);
      }
    }
    SendMessage(frame, WM_COMMAND, kModelCmdView2dTop, 0);
    PixelsOf(kFloorColour);
    const int32_t conversions = TraceConversions;
    for (int i = 0; i < 3; ++i) PixelsOf(kFloorColour);
    EXPECT_EQ(TraceConversions, conversions) << "the unchanged picture is not converted again";
  });
}

// An OK refused for a size of 0 had already stored the flags and the sizes, and Cancel put back
// only the paths. The refused OK stores nothing, Cancel leaves everything as it was, and a good
// OK stores the three planes.
TEST_F(ImageTraceTest, ARefusedOkAndCancelStoreNothing) {
  Run([&](HWND frame) {
    SetPlane(kFloorTrace, "trace_floor.bmp", 0);
    const TracePlane before = ReadTracePlane(ActiveModelSettings(), kFloorTrace);
    std::vector<std::string> told;
    casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& b) {
      told.push_back(b.text);
      return IDOK;
    });
    bool stayed = false;
    casarix::testing::RunModal([&] { return ModellerCommand(frame, kModelCmdImageTrace, 0) ? 1 : 0; },
                               [&](casarix::testing::DialogDriver& d) {
                                 EXPECT_EQ(d.Text(103), folder_.disk("trace_floor.bmp"));
                                 d.Check(104, BST_CHECKED);
                                 d.SetText(101, "0");
                                 d.SetText(102, "7");
                                 d.Click(IDOK);
                                 stayed = IsWindow(d.dialog());
                                 d.Click(IDCANCEL);
                               });
    EXPECT_TRUE(stayed);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("greate than 0"), std::string::npos);
    const TracePlane after = ReadTracePlane(ActiveModelSettings(), kFloorTrace);
    EXPECT_EQ(after.visible, before.visible);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    EXPECT_EQ(after.path, before.path);
    casarix::testing::RunModal([&] { return ModellerCommand(frame, kModelCmdImageTrace, 0) ? 1 : 0; },
                               [&](casarix::testing::DialogDriver& d) {
                                 d.Check(104, BST_CHECKED);
                                 d.SetText(101, "6'-0");  // feet and inches, the default precision
                                 d.SetText(102, "7'-0");
                                 for (int id : {201, 202, 301, 302}) d.SetText(id, "1");
                                 d.Click(IDOK);
                               });
    const TracePlane taken = ReadTracePlane(ActiveModelSettings(), kFloorTrace);
    EXPECT_EQ(taken.visible, 1);
    EXPECT_FLOAT_EQ(taken.width, 6.0f);
    EXPECT_FLOAT_EQ(taken.height, 7.0f);
  });
}

// A picture that is gone asked its question from inside the view's paint, and could ask again
// at the next paint: the plane is hidden in the paint and the question asked once, afterwards.
TEST_F(ImageTraceTest, AMissingPictureIsAskedAboutOnce) {
  Run([&](HWND frame) {
    SendMessage(frame, WM_COMMAND, kModelCmdView2dTop, 0);
    SetPlane(kFloorTrace, "gone.bmp");
    std::vector<std::string> asked;
    casarix::SetMessageBoxResponder([&](const casarix::MessageBoxRecord& b) {
      asked.push_back(b.text);
      return IDNO;
    });
    for (int i = 0; i < 3; ++i) PixelsOf(kFloorColour);
    EXPECT_TRUE(asked.empty()) << "nothing asked within the paint";
    Pump();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("Trace image file"), std::string::npos);
    EXPECT_EQ(ReadTracePlane(ActiveModelSettings(), kFloorTrace).visible, 0);
  });
}

}  // namespace
