// The animator's plan beside the editor's on the test canvas: a small design of three floors, a
// deck and a path pictured under both profiles, the floors' order and ghosting, the pens by kind,
// hidden text, the scroll range at the extreme zooms, and a paint that leaves every record as it
// was.
#include "apps/animator/engine/plan_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/files/exchange_client.h"
#include "apps/animator/engine/path_drawing.h"
#include "apps/animator/model/path_records.h"
#include "core/geometry/plan_zoom.h"
#include "core/program/program_profile.h"
#include "files/plan_output.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_dispatch.h"
#include "plan/plan_fills.h"
#include "plan/plan_labels.h"
#include "plan/plan_settings.h"
#include "plan/testing/plan_fixture.h"
#include "plan/testing/plan_objects.h"
#include "plan/testing/printed_texts.h"
#include "plan/plan_symbols.h"
#include "plan/selection_marks.h"
#include "core/text/format.h"
#include "core/text/units.h"
#include "services/program_services.h"
#include "apps/casarix/program/casarix_profile.h"

using namespace plan_testing;

namespace {

constexpr uint32_t kWall = 0x004088;   // the Floor plan colour
constexpr uint32_t kGhost = 0xD0E8FF;  // the other floors' colour
constexpr uint32_t kBackground = 0xF8F8FF;

class AnimatorPlanTest : public PlanTest {
 protected:
  void SetUp() override {
    PlanTest::SetUp();
    kept_ = CurrentProgramProfile();
    settings()->planZoom = 1.0f;
    ResetPlanView();
    // Three floors, the working one the second: a wall on each, a deck on the first and a path
    // on the working floor.
    design_->workingFloor = floor(1);
    for (int f = 0; f < 3; ++f) floor(f)->shown = 1;
    MakeWall(floor(0), {{-150, -60}, {150, -60}}, false, 6, 0);
    MakeWall(floor(1), {{-150, 0}, {150, 0}}, false, 6, 0);
    MakeWall(floor(2), {{-150, 60}, {150, 60}}, false, 6, 0);
    MakeOutline(ObjectKind::Deck, {{60, -120}, {140, -120}, {140, -80}, {60, -80}}, true, floor(0));
    MakeOutline(ObjectKind::AnimationPath, {{-120, 100}, {-40, 110}, {40, 100}}, false, floor(1));
  }
  void TearDown() override {
    SetProgramProfile(kept_);
    AnimatorSettings.hideText = 0;
    PlanTest::TearDown();
  }
  std::vector<uint32_t> PaintAs(bool animator, int* w = nullptr, int* h = nullptr) {
    SetProgramProfile(animator ? DadarazaProfile() : CasarixProfile());
    std::vector<uint32_t> image = Paint(w, h);
    SetProgramProfile(kept_);
    return image;
  }
  uint32_t PlanPixelOf(const std::vector<uint32_t>& image, int w, float x, float z) const {
    const POINT c = Centre();
    const int px = c.x + RoundToDevice(ScaleToScreen(x)), py = c.y + RoundToDevice(ScaleToScreen(z));
    return image[size_t(py) * w + px] & 0xFFFFFF;
  }
  ProgramProfile kept_;
};

TEST_F(AnimatorPlanTest, MatchesTheGoldenImagesOfBothPrograms) {
  for (bool animator : {false, true}) {
    SCOPED_TRACE(animator ? "animator" : "editor");
    int w = 0, h = 0;
    const std::vector<uint32_t> image = PaintAs(animator, &w, &h);
    ExpectGoldenImage(animator ? "animator_plan.png" : "animator_plan_in_editor.png", image, w, h);
    // The path: thin and black in the animator, in the floor's colour in the editor.
    EXPECT_EQ(PlanPixelOf(image, w, -80, 105), animator ? 0x000000u : kWall);
  }
}

// The working floor last in its colour, the others ghosted, a hidden floor not at all.
// Two paths, one straight and one curved, each with its end arrow, labels, markers and view
// arrows (red where the view follows the path), by the display switches.
TEST_F(AnimatorPlanTest, PathOverlaysByTheDisplaySwitches) {
  for (int f = 0; f < 3; ++f) floor(f)->shown = f == 1;
  ObjectRecord* curved = MakeOutline(ObjectKind::AnimationPath, {{-150, -100}, {0, -60}, {150, -100}}, false, floor(1));
  curved->firstPoint->outHandle[2] = 120;
  curved->firstPoint->next->inHandle[0] = 80;
  curved->firstPoint->next->outHandle[0] = 80;
  int n = 0;
  for (ObjectRecord* path : {design_->workingFloor->firstObject, curved}) {
    while (path && path->kind != ObjectKind::AnimationPath) path = path->next;
    ASSERT_NE(path, nullptr);
    std::snprintf(EnsurePathFields(path)->pathName, kPathNameBytes, "Path %d", ++n);
    int k = 0;
    for (OutlinePoint* p = path->firstPoint; p; p = p->next, ++k) {
      KeyPointFields* f = EnsureKeyPointFields(p);
      f->segmentSeconds = int16_t(3 + k);
      f->followPath = k != 1;
      p->elevation = 60;
      if (!f->followPath) SetKeyPointHeading(p, 1.0f);
    }
  }
  const RGB16 pen = PlanPenColour(settings());
  const struct {
    const char* golden;
    PathDisplaySwitches switches;
  } cases[] = {{"animator_paths_all.png", {true, true, true, true}},
               {"animator_paths_no_markers.png", {false, true, true, true}},
               {"animator_paths_no_labels.png", {true, false, false, false}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    PathDisplay = c.switches;
    int w = 0, h = 0;
    const std::vector<uint32_t> image = PaintAs(true, &w, &h);
    ExpectGoldenImage(c.golden, image, w, h);
    int red = 0, green = 0;
    for (uint32_t p : image) red += (p & 0xFFFFFF) == 0xFF0000, green += (p & 0xFFFFFF) == 0x00FF00;
    EXPECT_EQ(red > 0, c.switches.markers);
    EXPECT_EQ(green > 0, c.switches.markers);
  }
  PathDisplay = PathDisplaySwitches{};
  EXPECT_EQ(std::memcmp(&PlanPenColour(settings()), &pen, sizeof pen), 0) << "the pen colour is put back";
}

TEST_F(AnimatorPlanTest, FloorsInOrderAndGhosted) {
  struct Case {
    const char* what;
    bool shown[3];
    uint32_t first, second, third;
  } cases[] = {
      {"all shown", {true, true, true}, kGhost, kWall, kGhost},
      {"the first hidden", {false, true, true}, kBackground, kWall, kGhost},
      {"the working floor hidden", {true, false, true}, kGhost, kBackground, kGhost},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int f = 0; f < 3; ++f) floor(f)->shown = c.shown[f];
    int w = 0, h = 0;
    const std::vector<uint32_t> image = PaintAs(true, &w, &h);
    EXPECT_EQ(PlanPixelOf(image, w, -100, -60), c.first);
    EXPECT_EQ(PlanPixelOf(image, w, -100, 0), c.second);
    EXPECT_EQ(PlanPixelOf(image, w, -100, 60), c.third);
  }
}

TEST_F(AnimatorPlanTest, PensByKind) {
  struct Case {
    int16_t kind;
    int32_t subtype;
    bool printing;
    int style, width;
    bool black;
  } cases[] = {
      {ObjectKind::Topography, 0, false, PS_DOT, 0, false},
      {ObjectKind::AnimationPath, 0, false, PS_SOLID, 0, true},
      {ObjectKind::FloorCutout, 51, false, PS_DOT, 0, false},
      {ObjectKind::FloorCutout, 0, false, PS_SOLID, 0, false},
      {ObjectKind::Pathway, 0, false, PS_DOT, 0, false},
      {ObjectKind::Pathway, 0, true, PS_SOLID, 0, false},
      {ObjectKind::Wall, 0, true, PS_SOLID, 0, false},
  };
  SetProgramProfile(DadarazaProfile());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ObjectRecord o{};
    o.kind = c.kind;
    o.subtype = c.subtype;
    PlanPrintState.printing = c.printing ? 1 : 0;
    const PlanKindPen pen = PlanPenForKind(&o);
    EXPECT_EQ(pen.style, c.style);
    EXPECT_EQ(pen.width, c.width);
    EXPECT_EQ(pen.black, c.black);
  }
  PlanPrintState.printing = 0;
  SetProgramProfile(kept_);
}

TEST_F(AnimatorPlanTest, HiddenTextIsNotDrawn) {
  const std::vector<uint32_t> without = PaintAs(true);
  ObjectRecord* text = MakeOutline(ObjectKind::Text, {{-63, -43}, {-57, -43}, {-57, -37}, {-63, -37}}, true, floor(1));
  text->kindData = strdup("Hall");
  AnimatorSettings.hideText = 1;
  EXPECT_EQ(PaintAs(true), without);
  AnimatorSettings.hideText = 0;
  EXPECT_NE(PaintAs(true), without);
}

// The range covers the plan bounds exactly, pixel by pixel, at the smallest and largest zoom,
// and a plan narrower than the window is centred with no range.
TEST_F(AnimatorPlanTest, ScrollRangeAtTheExtremeZooms) {
  SetProgramProfile(DadarazaProfile());
  RECT outer;
  GetWindowRect(canvas_, &outer);
  const int visible = outer.right - outer.left - 2;
  for (float zoom : {GetMinViewZoom(), 1.0f, GetMaxViewZoom()}) {
    SCOPED_TRACE(zoom);
    settings()->planZoom = zoom;
    ResetPlanView();
    SyncPlanScrollBarsForAddOns(design_->horizontalScrollBar, design_->verticalScrollBar);
    int low = 0, high = 0;
    GetScrollRange(design_->horizontalScrollBar, SB_CTL, &low, &high);
    const double width = 2.0 * (ScaleToScreen(settings()->planRight) - ScaleToScreen(settings()->planLeft));
    EXPECT_EQ(low, 0);
    EXPECT_GE(high, 0);
    EXPECT_NEAR(high, std::max(0.0, width - visible), 2.0);
    const int position = GetScrollPos(design_->horizontalScrollBar, SB_CTL);
    EXPECT_GE(position, 0);
    EXPECT_LE(position, high);
  }
  SetProgramProfile(kept_);
}

std::string Snapshot(const ObjectRecord* o) {
  std::string s(reinterpret_cast<const char*>(o), sizeof *o);
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) s.append(reinterpret_cast<const char*>(p), sizeof *p);
  for (const ObjectRecord* c = o->firstChild; c; c = c->next) s += Snapshot(c);
  if (o->kind == ObjectKind::Wall && o->kindData) s += Snapshot(static_cast<const ObjectRecord*>(o->kindData));
  return s;
}

TEST_F(AnimatorPlanTest, PaintingLeavesEveryRecordAsItWas) {
  MakeOutline(ObjectKind::FoundationPier, {{-20, 20}, {20, 20}, {20, 40}, {-20, 40}}, true, floor(1));
  const auto snapshot = [&] {
    std::string s(reinterpret_cast<const char*>(settings()), sizeof *settings());
    for (const LayerRecord* l = design_->firstFloor; l; l = l->next)
      for (const ObjectRecord* o = l->firstObject; o; o = o->next) s += Snapshot(o);
    return s;
  };
  const std::string before = snapshot();
  PaintAs(true);
  PaintAs(true);
  EXPECT_EQ(snapshot(), before);
}


// The openings of the working floor's wall under both programs: a hinged door with its swing, a
// custom door (style 512) that swings in the editor only, a sliding door, a window and a
// wall-spacing dimension.
TEST_F(AnimatorPlanTest, DoorsWindowsAndWallSpacingOfBothPrograms) {
  // Without the wall's dimensions and the openings' size callouts, which would cover the swings.
  settings()->autoDimensioning = 0;
  settings()->openingCallouts = 0;
  ObjectRecord* wall = design_->workingFloor->firstObject;
  MakeOpening(wall, wall->firstPoint, {ObjectKind::Door, 501, 40, 36, 80, 0, 0.9f, 4});
  MakeOpening(wall, wall->firstPoint, {ObjectKind::Door, 512, 100, 36, 80, 0, 0.9f, 4});
  MakeOpening(wall, wall->firstPoint, {ObjectKind::Door, 502, 160, 36, 80});
  MakeOpening(wall, wall->firstPoint, {ObjectKind::Window, 0, 215, 30, 40});
  ObjectRecord* spacing = MakeOpening(wall, wall->firstPoint, {ObjectKind::WallFixture, 0, 265, 10, 10});
  spacing->subtype = 138;
  static_cast<OpeningData*>(spacing->kindData)->height = 90;
  for (bool animator : {false, true}) {
    SCOPED_TRACE(animator ? "animator" : "editor");
    int w = 0, h = 0;
    const std::vector<uint32_t> image = PaintAs(animator, &w, &h);
    ExpectGoldenImage(animator ? "animator_openings.png" : "animator_openings_in_editor.png", image, w, h);
    // Inside the custom door's swing (its leaf turned 0.9 radians from the wall, 36 long): ink
    // only where it swings.
    int ink = 0;
    for (float x = -66; x <= -34; x += 1)
      for (float z = 6; z <= 36; z += 1) ink += PlanPixelOf(image, w, x, z) != kBackground;
    EXPECT_EQ(ink > 0, !animator) << ink;
    // The wall-spacing dimension reaches 90 from the wall: its text stands beside it in both.
    int spacingInk = 0;
    for (float x = 105; x <= 125; x += 1)
      for (float z = 20; z <= 70; z += 1) spacingInk += PlanPixelOf(image, w, x, z) != kBackground;
    EXPECT_GT(spacingInk, 0);
  }
}

// Custom ceilings in the plan: a ridge and a hipped ceiling show their outline, hips and ridge in
// both programs, the editor's also its pitch arrows (and, with dimensions shown, the ridge's
// dimension and height, off here); a dome its dotted outline, its curve and "Dome Ceiling" in both.
TEST_F(AnimatorPlanTest, CeilingSymbolsOfBothPrograms) {
  settings()->autoDimensioning = 0;
  struct Ceiling {
    int32_t subtype;
    float x0, z0;
  } ceilings[] = {{186, -140, -140}, {187, -30, -140}, {181, 80, -140}};
  for (const Ceiling& c : ceilings) {
    ObjectRecord* o = MakeOutline(ObjectKind::CustomCeiling,
                                  {{c.x0, c.z0}, {c.x0 + 100, c.z0}, {c.x0 + 100, c.z0 + 60}, {c.x0, c.z0 + 60}},
                                  true, floor(1));
    o->subtype = c.subtype;
    o->width = 6;  // the pitch
  }
  for (bool animator : {false, true}) {
    SCOPED_TRACE(animator ? "animator" : "editor");
    int w = 0, h = 0;
    const std::vector<uint32_t> image = PaintAs(animator, &w, &h);
    std::vector<std::string> texts;
    for (const casarix::PrintedText& text : PrintedTexts([&] { PaintAs(animator); })) texts.push_back(text.text);
    ExpectGoldenImage(animator ? "animator_ceilings.png" : "animator_ceilings_in_editor.png", image, w, h);
    // The pitch arrows' rise and run: 6 over 12 on each sloped side (two of the ridge ceiling,
    // four of the hipped one).
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("12")), animator ? 0 : 6);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("Dome Ceiling")), 1);
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& s) { return s.find("RidgeHt=") != std::string::npos; }),
              0);
    // On the ridge of the first ceiling (z -110), between its hips: ink in both.
    int ridge = 0;
    for (float x = -100; x <= -80; x += 1) ridge += PlanPixelOf(image, w, x, -110) != kBackground;
    EXPECT_GT(ridge, 10);
  }
}

// The animator's point-label lengths: feet and whole inches, or metres, whatever the design's
// own length format says.
TEST_F(AnimatorPlanTest, PointLabelLengthsInFixedFormats) {
  struct Case {
    const char* text;
    int16_t readout;
    float inches;
  } cases[] = {
      {"8'-0\"", kReadoutEnglish, 96},      {"7\"", kReadoutEnglish, 7},        {"2'-8\"", kReadoutEnglish, 31.6f},
      {"12'-0\"", kReadoutEnglish, 143.7f}, {"-2'-6\"", kReadoutEnglish, -30},  {"-5\"", kReadoutEnglish, -5},
      {"0\"", kReadoutEnglish, 0},          {"1.00 m.", kReadoutMetric, 39.37f}, {"-2.54 m.", kReadoutMetric, -100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    settings()->readoutSystem = c.readout;
    char text[64] = "";
    FormatPointLengthForDadaraza(c.inches, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
  settings()->readoutSystem = kReadoutEnglish;
}

// A roof's ridge height: a half inch goes up and down by turns (up while the shared tie flag is
// set, which the animator's dimension lines set before they draw), anything clearly off a half
// rounds to the nearest inch and leaves the flag alone; metres under the metric readout.
TEST_F(AnimatorPlanTest, RidgeHeightHalfInchesTakeTurns) {
  struct Case {
    int16_t readout;
    float inches;
    uint8_t flagBefore;
    const char* text;
    uint8_t flagAfter;
  } cases[] = {
      {kReadoutEnglish, 30.5f, 1, "2'-7\"", 0}, {kReadoutEnglish, 30.5f, 0, "2'-6\"", 1},
      {kReadoutEnglish, 30.6f, 0, "2'-7\"", 0}, {kReadoutEnglish, 30.4f, 1, "2'-6\"", 1},
      {kReadoutEnglish, 11.5f, 1, "1'-0\"", 0}, {kReadoutEnglish, 6, 0, "6\"", 0},
      {kReadoutMetric, 39.37f, 1, "1.00 m.", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " from flag " << int(c.flagBefore));
    settings()->readoutSystem = c.readout;
    FeetInchTieFlag = c.flagBefore;
    char text[64] = "";
    FormatRidgeHeightForDadaraza(DesignToPlanPoints(c.inches, settings(), 0), text, sizeof text);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(FeetInchTieFlag, c.flagAfter);
  }
  settings()->readoutSystem = kReadoutEnglish;
  // A dimension line of the animator turns the next half inch up.
  FeetInchTieFlag = 0;
  HDC dc = GetDC(canvas_);
  const float a[2] = {0, 0}, b[2] = {100, 0};
  DrawMeasuredSegmentForAddOns(dc, a, b, a, b, true, 5, false, false, 0, false, nullptr);
  ReleaseDC(canvas_, dc);
  EXPECT_EQ(FeetInchTieFlag, 1);
}

// The roof plane's label and a topography line's point label of both programs: the animator's in
// its fixed lengths, the editor's in the design's length format. (A roof point's "Elev: " label is
// feedback drawn on the canvas, in the same length as the topography's.)
TEST_F(AnimatorPlanTest, RoofAndPointLabelsOfBothPrograms) {
  settings()->autoDimensioning = 1;
  // 120 deep at a pitch of 7: the ridge 35 plan points (half the depth, times 7/12).
  ObjectRecord* roof = MakeOutline(ObjectKind::Roof, {{-100, -60}, {100, -60}, {100, 60}, {-100, 60}}, true, floor(1));
  roof->width = 7;
  ObjectRecord* topography = MakeOutline(ObjectKind::Topography, {{-100, 80}, {100, 80}}, false, floor(1));
  topography->width = DesignToPlanPoints(-18, settings(), 0);
  const auto texts = [&](bool animator) {
    std::vector<std::string> out;
    FeetInchTieFlag = 1;
    for (const casarix::PrintedText& t : PrintedTexts([&] {
           HDC dc = GetDC(canvas_);
           if (animator) {
             DrawRoofSymbolForDadaraza(dc, roof, nullptr, 1, nullptr);
             DrawAscendDescendLabel(dc, topography, topography->firstPoint);
           } else {
             DrawRoofSymbol(dc, roof, nullptr, 1, nullptr);
             DrawTopographyPointElevation(dc, topography, topography->firstPoint);
           }
           ReleaseDC(canvas_, dc);
         }))
      out.push_back(t.text);
    return out;
  };
  const auto has = [](const std::vector<std::string>& all, const std::string& part) {
    return std::any_of(all.begin(), all.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; });
  };
  const std::vector<std::string> animator = texts(true), editor = texts(false);
  const float ridgeInches = PlanPointsToDesign(60 * 7 / 12.0f, settings(), 0);
  char ridge[64] = "", descent[64] = "";
  FormatLength(ridgeInches, ridge);
  FormatLength(-18, descent);
  char ridgeAnimator[64] = "";
  FeetInchTieFlag = 1;
  FormatRidgeHeightForDadaraza(60 * 7 / 12.0f, ridgeAnimator, sizeof ridgeAnimator);
  EXPECT_STRNE(ridgeAnimator, ridge) << "the two formats tell apart here";
  EXPECT_TRUE(has(animator, std::string(", RidgeHt=") + ridgeAnimator)) << ridgeAnimator;
  EXPECT_TRUE(has(editor, std::string(", RidgeHt=") + ridge)) << ridge;
  EXPECT_TRUE(has(animator, "Descend: -1'-6\""));
  EXPECT_FALSE(has(editor, "Descend: "));
  EXPECT_TRUE(has(editor, descent));
}

// The structure symbols' labels: the animator's fixed forms under both readouts, the editor's in
// the design's own formats.
TEST_F(AnimatorPlanTest, StructureLabelsInFixedForms) {
  settings()->autoDimensioning = 1;
  ObjectRecord* beam = MakeOutline(ObjectKind::FoundationBeam, {{-100, -80}, {100, -80}}, false, floor(1));
  beam->kindValues[3] = 6, beam->kindValues[2] = 10;  // width, depth
  ObjectRecord* duct = MakeOutline(ObjectKind::HvacDuct, {{-100, 0}, {100, 0}}, false, floor(1));
  duct->kindValues[2] = 8, duct->kindValues[3] = 12;  // width, height
  ObjectRecord* stair = MakeOutline(ObjectKind::Staircase, {{-100, 80}, {100, 80}}, false, floor(1));
  stair->kindValues[0] = 36.4f, stair->kindValues[1] = 7, stair->kindValues[2] = 10.5f, stair->kindValues[4] = 105;
  ObjectRecord* plane = MakeOutline(ObjectKind::RoofPlane, {{-100, 140}, {100, 140}}, false, floor(1));
  plane->width = 7;
  const auto texts = [&](bool animator) {
    std::vector<std::string> out;
    for (const casarix::PrintedText& t : PrintedTexts([&] {
           HDC dc = GetDC(canvas_);
           if (animator) {
             DrawBeamSymbolForDadaraza(dc, beam);
             DrawDuctSymbolForDadaraza(dc, duct);
             DrawStairLabelsForDadaraza(dc, stair);
             DrawRoofPitchSymbolForDadaraza(dc, plane);
           } else {
             DrawBeamSymbol(dc, beam);
             DrawDuctSymbol(dc, duct);
             DrawStaircaseSymbol(dc, stair);
             DrawRoofPlanePitchSymbol(dc, plane);
           }
           ReleaseDC(canvas_, dc);
         }))
      out.push_back(t.text);
    return out;
  };
  const auto has = [](const std::vector<std::string>& all, const std::string& part) {
    return std::any_of(all.begin(), all.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; });
  };
  struct Case {
    int16_t readout;
    std::vector<std::string> animator;  // each found in a label of the animator's
  } cases[] = {
      {kReadoutEnglish, {"L, 6\"W, 10\"D", "8x12", "36\"W", "15R x 10.50\"T", "7", "12"}},
      {kReadoutMetric, {"L, 0.15 m.W, 0.25 m.D", "0.20m.x0.30m.", "0.92 m.W", "15R x 0.27 m.T", "7", "12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.readout);
    settings()->readoutSystem = c.readout;
    const std::vector<std::string> animator = texts(true), editor = texts(false);
    for (const std::string& part : c.animator) EXPECT_TRUE(has(animator, part)) << part;
    EXPECT_FALSE(has(editor, c.animator[0])) << "the editor writes the design's lengths";
    // The pitch's run, a label of its own: 12 in the animator's, 10 in the editor's metric one.
    EXPECT_EQ(std::count(animator.begin(), animator.end(), std::string("12")), 1);
    EXPECT_EQ(std::count(editor.begin(), editor.end(), std::string("10")), c.readout == kReadoutMetric ? 1 : 0);
  }
  settings()->readoutSystem = kReadoutEnglish;
}

// A sprinkler's label: the animator gives its spray angle with the code page's degree mark (printed
// as its Unicode character), the editor its value as a number; neither without the dimension
// display.
TEST_F(AnimatorPlanTest, SprinklerLabelsOfBothPrograms) {
  ObjectRecord* sprinkler = MakeOutline(ObjectKind::Sprinkler, {{0, 0}, {60, 0}}, false, floor(1));
  sprinkler->kindValues[0] = 90;
  struct Case {
    bool animator;
    int16_t dimensions;
    const char* label;  // the last text, or null for none
  } cases[] = {{true, 1, "90\xC2\xBA Sprinkler"}, {false, 1, "90 Sprinkler"}, {true, 0, nullptr}, {false, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.animator << " " << c.dimensions);
    settings()->autoDimensioning = c.dimensions;
    const std::vector<casarix::PrintedText> texts = PrintedTexts([&] {
      HDC dc = GetDC(canvas_);
      if (c.animator) DrawSprinklerLabelForDadaraza(dc, sprinkler);
      else DrawSprinklerLabel(dc, sprinkler);
      ReleaseDC(canvas_, dc);
    });
    if (!c.label) {
      EXPECT_TRUE(texts.empty());
      continue;
    }
    ASSERT_EQ(texts.size(), 2u) << "the radius, then the angle";
    EXPECT_NE(texts[0].text.find(" R"), std::string::npos);
    EXPECT_EQ(texts[1].text, c.label);
  }
}

// A wall accessory: the animator's open box half its depth from the wall face, the editor's box
// with its diagonals to the outer side's middle.
TEST_F(AnimatorPlanTest, WallAccessoriesOfBothPrograms) {
  settings()->autoDimensioning = 0;
  settings()->openingCallouts = 0;
  ObjectRecord* wall = design_->workingFloor->firstObject;
  ObjectRecord* accessory = MakeOpening(wall, wall->firstPoint, {ObjectKind::WallAccessory, 0, 100, 40, 40});
  static_cast<OpeningData*>(accessory->kindData)->swingOrOffset = 20;
  const float depth = DesignToPlanPoints(20, settings(), 0), half = DesignToPlanPoints(wall->width, settings(), 0) / 2;
  for (bool animator : {false, true}) {
    SCOPED_TRACE(animator ? "animator" : "editor");
    int w = 0, h = 0;
    const std::vector<uint32_t> image = PaintAs(animator, &w, &h);
    ExpectGoldenImage(animator ? "animator_wall_accessory.png" : "animator_wall_accessory_in_editor.png", image, w,
                      h);
    // A quarter of the way out, where the editor's first diagonal runs (from the accessory's end at
    // x -70 towards the middle at -50): on whichever side of the wall the accessory stands.
    int ink = 0;
    for (float side : {-1.0f, 1.0f})
      for (float dx = -1; dx <= 1; dx += 1)
        for (float dz = -1; dz <= 1; dz += 1)
          ink += PlanPixelOf(image, w, -65 + dx, side * (half + depth / 4) + dz) != kBackground;
    EXPECT_EQ(ink > 0, !animator) << ink;
  }
}

// The door symbols drawn by their entries: a hinged door's leaf and swing in both programs, a
// custom door's only in the editor's.
TEST_F(AnimatorPlanTest, DoorSymbolEntriesSwingByStyle) {
  settings()->autoDimensioning = 0;
  settings()->openingCallouts = 0;
  ObjectRecord* wall = design_->workingFloor->firstObject;
  struct Case {
    int16_t style;
    bool animator;
    bool swings;
  } cases[] = {{501, true, true}, {501, false, true}, {512, true, false}, {512, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.style << (c.animator ? " animator" : " editor"));
    PaintAs(false);  // the plan without the door
    ObjectRecord* door = MakeOpening(wall, wall->firstPoint, {ObjectKind::Door, c.style, 100, 36, 80, 0, 0.9f, 4});
    const POINT centre = Centre();
    HDC dc = GetDC(canvas_);
    if (c.animator) DrawDoorSymbolForDadaraza(dc, door, nullptr, 1, nullptr);
    else DrawDoorSymbol(dc, door, nullptr, 1, nullptr);
    ReleaseDC(canvas_, dc);
    int ink = 0;
    for (float x = -66; x <= -34; x += 1)
      for (float z = 6; z <= 36; z += 1)
        ink += Pixel(centre.x + RoundToDevice(ScaleToScreen(x)), centre.y + RoundToDevice(ScaleToScreen(z))) != kBackground;
    EXPECT_EQ(ink > 0, c.swings) << ink;
    FreeObject(door);
  }
}

// A deck's fill takes its curved edges, an object's fill their chords; neither touches the deck's
// points.
TEST_F(AnimatorPlanTest, DeckFillsFollowTheirCurvesAndLeaveTheDeckAsItWas) {
  ObjectRecord* deck = MakeOutline(ObjectKind::Deck, {{-100, -20}, {0, -20}, {0, 60}, {-100, 60}}, true, nullptr);
  // The first edge bulges out of the square, towards negative z.
  deck->firstPoint->outHandle[2] = -80, deck->firstPoint->next->inHandle[2] = 80;
  const auto positions = [deck] {
    std::vector<std::vector<float>> all;
    for (const OutlinePoint* p = deck->firstPoint; p; p = p->next)
      all.push_back({p->position[0], p->position[1], p->position[2]});
    return all;
  };
  const auto before = positions();
  const float handle = deck->firstPoint->outHandle[2];
  const RGB16 colour = {0, 0, 40000};
  for (bool deckFill : {true, false}) {
    SCOPED_TRACE(deckFill ? "deck fill" : "object fill");
    PaintAs(true);
    HDC dc = GetDC(canvas_);
    if (deckFill) FillDeckPolygonForDadaraza(dc, deck, PS_SOLID, 1, &colour, &colour, 0);
    else FillObjectPolygonForDadaraza(dc, deck, PS_SOLID, 1, &colour, &colour, 0);
    ReleaseDC(canvas_, dc);
    const POINT c = Centre();
    const auto inked = [&](float x, float z) {
      return Pixel(c.x + RoundToDevice(ScaleToScreen(x)), c.y + RoundToDevice(ScaleToScreen(z))) != kBackground;
    };
    EXPECT_TRUE(inked(-50, 20)) << "inside the square";
    EXPECT_EQ(inked(-50, -30), deckFill) << "inside the bulge, beyond the chord";
    EXPECT_EQ(positions(), before);
    EXPECT_EQ(deck->firstPoint->outHandle[2], handle);
  }
  FreeObject(deck);
}

// The structure and landscape symbols of both programs, a picture per group: beams, piers, ducts
// and strands; plants, roof-plane pitches, sprinklers and a staircase with their labels.
TEST_F(AnimatorPlanTest, StructureAndLandscapeGroupsOfBothPrograms) {
  settings()->autoDimensioning = 1;
  settings()->openingCallouts = 0;
  struct Group {
    const char* golden;
    void (*make)(LayerRecord* floor);
  } groups[] = {
      {"animator_structure",
       [](LayerRecord* f) {
         ObjectRecord* beam = MakeOutline(ObjectKind::FoundationBeam, {{-160, -110}, {-40, -110}}, false, f);
         beam->kindValues[3] = 6, beam->kindValues[2] = 10;
         ObjectRecord* pier = MakeOutline(ObjectKind::FoundationPier, {{60, -130}, {100, -130}, {100, -90}, {60, -90}},
                                          true, f);
         pier->kindValues[0] = 20;
         ObjectRecord* duct = MakeOutline(ObjectKind::HvacDuct, {{-160, 40}, {-40, 40}}, false, f);
         duct->kindValues[2] = 8, duct->kindValues[3] = 12;
         MakeOutline(ObjectKind::PostTensionStrand, {{40, 40}, {160, 40}}, false, f);
       }},
      {"animator_landscape",
       [](LayerRecord* f) {
         MakeOutline(ObjectKind::Plant, {{-160, -130}, {-120, -130}, {-120, -90}, {-160, -90}}, true, f);
         ObjectRecord* plane = MakeOutline(ObjectKind::RoofPlane, {{-60, -110}, {60, -110}}, false, f);
         plane->width = 7;
         ObjectRecord* sprinkler = MakeOutline(ObjectKind::Sprinkler, {{100, -110}, {140, -110}}, false, f);
         sprinkler->kindValues[0] = 90;
         ObjectRecord* stair = MakeOutline(ObjectKind::Staircase, {{-100, 60}, {60, 60}}, false, f);
         stair->kindValues[0] = 36.4f, stair->kindValues[1] = 7, stair->kindValues[2] = 10.5f;
         stair->kindValues[4] = 105;
       }},
  };
  for (const Group& g : groups) {
    SCOPED_TRACE(g.golden);
    // Only this group's objects on the working floor besides its wall.
    ObjectRecord* wall = floor(1)->firstObject;
    while (wall->next) FreeObject(wall->next);
    g.make(floor(1));
    for (bool animator : {false, true}) {
      int w = 0, h = 0;
      const std::vector<uint32_t> image = PaintAs(animator, &w, &h);
      ExpectGoldenImage((std::string(g.golden) + (animator ? ".png" : "_in_editor.png")).c_str(), image, w, h);
    }
  }
}

// A drag's dimension: the animator's blue line and yellow length at every zoom (its font growing
// with it), the editor's red and cyan live dimension; each drawn twice leaves the plan as it was.
TEST_F(AnimatorPlanTest, DragDimensionsOfBothPrograms) {
  LabelBitmap label;
  const HDC keptLabel = TheProgram().labelDC;
  TheProgram().labelDC = label.dc;
  for (int f = 0; f < 3; ++f) floor(f)->shown = 0;
  struct Case {
    bool animator;
    float zoom;
    const char* golden;
    uint32_t pen;  // the line's pen, drawn NOT-XOR over the background
  } cases[] = {
      {true, 1.0f, "animator_drag_dimension.png", 0x0000FF},
      {true, 2.0f, "animator_drag_dimension_zoomed.png", 0x0000FF},
      {false, 1.0f, "animator_drag_dimension_in_editor.png", 0xFF0000},
  };
  const float from[2] = {-120, 30}, to[2] = {120, -30};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    settings()->planZoom = c.zoom;
    ResetPlanView();
    SetProgramProfile(c.animator ? DadarazaProfile() : CasarixProfile());
    int w = 0, h = 0;
    const std::vector<uint32_t> before = Paint(&w, &h);
    HDC dc = GetDC(canvas_);
    const auto draw = [&] {
      if (c.animator) {
        SetProgramProfile(kept_);
        DrawMeasuredSegmentForAddOns(dc, from, to, from, to, true, 0.0f, true, false, 0.0f, false, nullptr);
      } else {
        LiveDimensionFlag = 1;
        DrawDimensionLineFeedback(dc, from, to, from, to, true, 0.0f, true, false, 0.0f, false, nullptr);
        LiveDimensionFlag = 0;
      }
    };
    draw();
    const std::vector<uint32_t> shown = casarix::CaptureWindowImage(canvas_, &w, &h);
    ExpectGoldenImage(c.golden, shown, w, h);
    // A quarter of the way along, away from the text, the line itself.
    EXPECT_EQ(PlanPixelOf(shown, w, -60, 15), ~(kBackground ^ c.pen) & 0xFFFFFF);
    draw();
    EXPECT_EQ(casarix::CaptureWindowImage(canvas_, &w, &h), before);
    ReleaseDC(canvas_, dc);
    SetProgramProfile(kept_);
  }
  TheProgram().labelDC = keptLabel;
  settings()->planZoom = 1.0f;
  ResetPlanView();
}

// The feedback length alone, drawn only with something to draw on.
TEST_F(AnimatorPlanTest, FeedbackLengthLabelSaysWhetherItDrew) {
  const float a[2] = {-50, 0}, b[2] = {50, 0};
  HDC dc = GetDC(canvas_);
  EXPECT_TRUE(DrawFeedbackLengthLabelForDadaraza(dc, a, b, true));
  EXPECT_FALSE(DrawFeedbackLengthLabelForDadaraza(nullptr, a, b, true));
  EXPECT_FALSE(DrawFeedbackLengthLabelForDadaraza(dc, a, nullptr, true));
  ReleaseDC(canvas_, dc);
}


// A tub's size label in the animator's fixed lengths (whole inches, or metres with two decimals)
// by the readout system, and in the design's length format in the editor; the name label alike.
TEST_F(AnimatorPlanTest, TubSizeLabelsInFixedLengths) {
  ObjectRecord* wall = design_->workingFloor->firstObject;
  struct Case {
    int16_t readout;
    float length, width;  // inches
    const char* animator;
  } cases[] = {
      {kReadoutEnglish, 60, 30, "60\"Lx30\"W"},
      {kReadoutEnglish, 72.4f, 35.6f, "72\"Lx36\"W"},
      {kReadoutMetric, 60, 30, "1.52m.Lx0.76m.W"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animator);
    settings()->readoutSystem = c.readout;
    ObjectRecord* tub = MakeOpening(wall, wall->firstPoint,
                                    {ObjectKind::WallFixture, 0, 150, DesignToPlanPoints(c.length, settings(), 0),
                                     DesignToPlanPoints(c.width, settings(), 0)});
    tub->subtype = 95;
    const auto texts = [&](bool animator) {
      std::vector<std::string> out;
      for (const casarix::PrintedText& t : PrintedTexts([&] {
             HDC dc = GetDC(canvas_);
             if (animator) DrawWallFixtureSymbolForDadaraza(dc, tub, nullptr, 1, nullptr, 95);
             else DrawWallFixtureSymbol(dc, tub, nullptr, 1, nullptr, 95);
             ReleaseDC(canvas_, dc);
           }))
        out.push_back(t.text);
      return out;
    };
    char length[64] = "", width[64] = "";
    FormatLength(c.length, length);
    FormatLength(c.width, width);
    EXPECT_EQ(texts(true), (std::vector<std::string>{c.animator, "Tub/Shower"}));
    EXPECT_EQ(texts(false), (std::vector<std::string>{std::string(length) + "Lx" + width + "W", "Tub/Shower"}));
    FreeObject(tub);  // unlinked from the wall first
  }
  settings()->readoutSystem = kReadoutEnglish;
}


// A pier's diameter label in the animator's fixed lengths, placed further off under the metric
// readout, against the editor's design length format.
TEST_F(AnimatorPlanTest, PierDiameterLabelsInFixedLengths) {
  ObjectRecord* pier = MakeOutline(ObjectKind::FoundationPier, {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}, true,
                                   floor(1));
  struct Case {
    int16_t readout;
    float diameter;  // inches
    const char* animator;
    float gap;  // the label's further shift in the animator, plan points
  } cases[] = {
      {kReadoutEnglish, 20, "20\" DIA", 0},
      {kReadoutEnglish, 19.6f, "20\" DIA", 0},
      {kReadoutMetric, 20, "0.51m. DIA", 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animator);
    settings()->readoutSystem = c.readout;
    pier->kindValues[0] = c.diameter;
    const auto label = [&](bool animator) {
      const std::vector<casarix::PrintedText> texts = PrintedTexts([&] {
        HDC dc = GetDC(canvas_);
        if (animator) DrawPierSymbolForDadaraza(dc, pier);
        else DrawPierSymbol(dc, pier);
        ReleaseDC(canvas_, dc);
      });
      return texts.size() == 1 ? texts[0] : casarix::PrintedText{};
    };
    const casarix::PrintedText animator = label(true), editor = label(false);
    char diameter[64] = "";
    FormatLength(c.diameter, diameter);
    EXPECT_EQ(animator.text, c.animator);
    EXPECT_EQ(editor.text, std::string(diameter) + " DIA");
    // Printed at twice the window's scale; the texts are centred on their anchors.
    EXPECT_NEAR((animator.x + animator.width / 2.0) - (editor.x + editor.width / 2.0), 2 * c.gap, 1.5);
  }
  settings()->readoutSystem = kReadoutEnglish;
}

}  // namespace
