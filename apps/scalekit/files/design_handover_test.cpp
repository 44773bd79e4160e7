// The design as Scalekit takes it over: template numbering through the real reader, the forced
// appearance and settings, the reduction to walls and roofs, the model scale and the dialogs
// that set it, and Scalekit's own commands over the editor's dispatcher.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/scalekit/model/scalekit_profile.h"
#include "apps/scalekit/program/scalekit_program.h"
#include "apps/scalekit/files/design_handover.h"
#include "apps/scalekit/model/model_scale.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/settings_block.h"
#include <cstring>
#include "files/design_file.h"
#include "plan/testing/plan_objects.h"
#include "apps/casarix/program/casarix_profile.h"
#include "shell/startup.h"
#include "shell/frame.h"
#include "services/view_services.h"
#include "shell/testing/program_run.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"

namespace {

// An object made of the kind and points, on the floor or inside the group.
ObjectRecord* Make(int16_t kind, std::initializer_list<std::pair<float, float>> points, bool closed,
                   LayerRecord* floor, ObjectRecord* group = nullptr) {
  // An object meant for a group gets no floor here, because it is linked by hand below as the
  // group's child.
  ObjectRecord* o = plan_testing::MakeOutline(kind, points, closed, group ? nullptr : floor);
  // These values differ from the forced 65535 and 100, so a test can tell an object that was
  // overwritten from one read as stored.
  o->penColour = {1000, 2000, 3000};
  o->valuePairs[0] = {7, 8};
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->valuePairs[0] = {3, 4};
  if (group) {
    // The child knows its floor through layer, but it hangs on the group's chain and not on the
    // floor's own.
    o->parent = group;
    o->layer = floor;
    // Walking the links instead of the nodes needs no special case for an empty group: end starts
    // at firstChild itself. Adding at the end keeps children in the order of the Make calls, which
    // is the order they are numbered in.
    ObjectRecord** end = &group->firstChild;
    while (*end) end = &(*end)->next;
    *end = o;
  }
  return o;
}

// One entry for each point, not for each template. An open wall of three points gives {10, 11, 0},
// as its last point starts no segment; a roof of three points gives {10, 10, 10}.
std::vector<int32_t> IdsOf(const ObjectRecord* o) {
  std::vector<int32_t> ids;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) ids.push_back(p->templateId);
  return ids;
}

// The objects of the first floor in order: kind and template ids.
struct Kept {
  int16_t kind;
  std::vector<int32_t> ids;
  // Compares the kind and the whole id list in order, which lets EXPECT_EQ compare vectors of Kept
  // directly.
  bool operator==(const Kept&) const = default;
};
// Walks the floor's top level only, so a wall still inside a group would show up as the group's
// entry and fail the comparison.
std::vector<Kept> FirstFloor() {
  std::vector<Kept> out;
  for (ObjectRecord* o = LayerAtPosition(0)->firstObject; o; o = o->next) out.push_back({o->kind, IdsOf(o)});
  return out;
}

// Runs test bodies inside the real Scalekit program, with its frame and message loop up. A body
// usually builds a design on the empty floors, then hands it over through a file and the start-up
// open command.
class HandOverTest : public casarix::testing::ProgramRunTest {
 protected:
  void TearDown() override {
    ProgramRunTest::TearDown();
    // The thickness and the profile are process-wide. They are put back after the base class has
    // finished, so that the next test starts from 18 and the editor's profile.
    MaterialThickness = 18.0f;
    SetProgramProfile(CasarixProfile());
  }
  // Runs Scalekit on an empty design and calls the body with the frame.
  void InScalekit(std::function<void(HWND)> body) {
    // The close is posted, not sent, so the frame handles it only after the observer has returned.
    // A failed ASSERT leaves just the body, so the close is still posted and the run still ends.
    SetStartupObserver([&](HWND frame) {
      body(frame);
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    // Returns only when the program has ended, which keeps the body and the locals it captures by
    // reference alive for the whole run.
    RunTemplatePrinterProgram(GetModuleHandle(nullptr), nullptr, "", SW_SHOW);
  }
  // Writes the active design as a file and opens it again the way start-up does.
  void WriteAndHandOver(HWND frame, const char* name) {
    // A failed write returns from this helper alone; the calling body goes on.
    const std::string path = folder_.program() + "\\" + name;
    ASSERT_TRUE(WriteDesignFile(path.c_str()));
    std::snprintf(StartupCommandLine, sizeof StartupCommandLine, "%s", path.c_str());
    // SendMessage returns after the command is handled, so the caller can look at the reduced
    // design straight away.
    SendMessage(frame, WM_COMMAND, kCmdFileOpenStartupDesign, 0);
  }
};

// One case: build fills the first floor before the design is written, and kept is what that floor
// must hold, in order, after the hand-over. The name becomes part of the test's name.
struct Numbering {
  const char* name;
  std::function<void(LayerRecord*)> build;
  std::vector<Kept> kept;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const Numbering& c, std::ostream* os) { *os << c.name; }

class NumberingTest : public HandOverTest, public ::testing::WithParamInterface<Numbering> {};

TEST_P(NumberingTest, TemplatesAreNumberedInReadingOrderAndOnlyWallsAndRoofsStay) {
  InScalekit([&](HWND frame) {
    GetParam().build(LayerAtPosition(0));
    WriteAndHandOver(frame, "numbered.qro");
    EXPECT_EQ(FirstFloor(), GetParam().kept);
    // A second design read in the same run starts again at label 1.
    while (ObjectRecord* o = LayerAtPosition(0)->firstObject) {
      // Unlinking first moves firstObject on, which is what ends the loop and keeps the floor from
      // pointing at freed memory.
      UnlinkObject(o);
      FreeObject(o);
    }
    Make(ObjectKind::Wall, {{0, 0}, {50, 0}}, false, LayerAtPosition(0));
    WriteAndHandOver(frame, "second.qro");
    // The first design has already moved the counter past 10, so a 10 here shows that each design
    // file read starts the numbering afresh.
    EXPECT_EQ(FirstFloor(), (std::vector<Kept>{{ObjectKind::Wall, {10, 0}}}));
  });
}

INSTANTIATE_TEST_SUITE_P(
    Designs, NumberingTest,
    ::testing::Values(
        Numbering{"RoofBeforeOpenWall",
                  [](LayerRecord* f) {
                    // The roof's five points share id 10 and the counter moves on by one, so the
                    // wall's two segments get 11 and 12.
                    Make(ObjectKind::Roof, {{0, 0}, {100, 0}, {100, 80}, {50, 120}, {0, 80}}, true, f);
                    Make(ObjectKind::Wall, {{0, 0}, {100, 0}, {100, 80}}, false, f);
                  },
                  {{ObjectKind::Roof, {10, 10, 10, 10, 10}}, {ObjectKind::Wall, {11, 12, 0}}}},
        Numbering{"OpenAndClosedWalls",
                  [](LayerRecord* f) {
                    Make(ObjectKind::Wall, {{0, 0}, {100, 0}, {100, 80}, {0, 80}}, false, f);
                    // The same four points make three segments when open (10 to 12) and four when
                    // closed (13 to 16), since a closed wall's last point starts the segment back
                    // to the first.
                    Make(ObjectKind::Wall, {{200, 0}, {300, 0}, {300, 80}, {200, 80}}, true, f);
                  },
                  {{ObjectKind::Wall, {10, 11, 12, 0}}, {ObjectKind::Wall, {13, 14, 15, 16}}}},
        Numbering{"OtherKindsGoAndLeaveNoGap",
                  [](LayerRecord* f) {
                    Make(ObjectKind::Area, {{0, 0}, {10, 0}, {10, 10}}, true, f);
                    // The area read before it takes no number, so this roof still gets 10.
                    Make(ObjectKind::FreehandRoof, {{0, 0}, {60, 0}, {60, 60}}, true, f);
                    Make(ObjectKind::Detail, {{0, 0}, {10, 10}}, false, f);
                  },
                  {{ObjectKind::FreehandRoof, {10, 10, 10}}}},
        // A wall read inside a group keeps its label: it leaves the group, which goes.
        Numbering{"GroupedWall",
                  [](LayerRecord* f) {
                    ObjectRecord* group = Make(ObjectKind::Group, {{0, 0}, {100, 100}}, false, f);
                    Make(ObjectKind::Wall, {{0, 0}, {100, 0}}, false, f, group);
                    // The grouped wall is read first and takes 10, leaving 11 for the roof. In the
                    // result the wall comes after the roof, because it joins the floor's list only
                    // when it is lifted out of the group.
                    Make(ObjectKind::Roof, {{0, 0}, {100, 0}, {100, 100}}, true, f);
                  },
                  {{ObjectKind::Roof, {11, 11, 11}}, {ObjectKind::Wall, {10, 0}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HandOverTest, ObjectsAreWhiteAndTheViewPlain) {
  InScalekit([&](HWND frame) {
    Make(ObjectKind::Wall, {{0, 0}, {100, 0}}, false, LayerAtPosition(0));
    DesignSettings* s = ActiveSettings();
    // Each of these starts away from its forced value, so a setting the hand-over leaves alone
    // fails its check.
    s->RenderStyle = 1;
    s->clickMode3D = 9;
    s->AmbientIntensity = 40000.0f;
    s->seeThrough = 1;
    s->orthographicView = 2;
    s->autoDimensioning = s->openingCallouts = s->traceImageVisible = s->option3D1504 = 1;
    WriteAndHandOver(frame, "look.qro");
    // Fetched again after the open, as the pointer from before belongs to the design that was
    // active then.
    s = ActiveSettings();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->RenderStyle, 5);
    EXPECT_EQ(s->clickMode3D, 7);
    EXPECT_EQ(s->AmbientIntensity, 0.0f);
    EXPECT_EQ(s->seeThrough, 0);
    EXPECT_EQ(s->orthographicView, 0);
    // The four switches were all set to 1, so one that stayed on makes the sum nonzero.
    EXPECT_EQ(s->autoDimensioning + s->openingCallouts + s->traceImageVisible + s->option3D1504, 0);
    const ObjectRecord* wall = LayerAtPosition(0)->firstObject;
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->penColour.red, 65535);
    EXPECT_EQ(wall->fillColour.blue, 65535);
    EXPECT_EQ(wall->valuePairs[0].first, 100);
    EXPECT_EQ(wall->firstPoint->valuePairs[0].second, 100);
  });
}

// Casarix reads the same file as it was written: the steps are Scalekit's alone.
TEST_F(HandOverTest, CasarixReadsTheSameFileUnchanged) {
  InScalekit([&](HWND) {
    Make(ObjectKind::Wall, {{0, 0}, {100, 0}}, false, LayerAtPosition(0));
    Make(ObjectKind::Area, {{0, 0}, {10, 0}, {10, 10}}, true, LayerAtPosition(0));
    ActiveSettings()->RenderStyle = 1;
    const std::string path = folder_.program() + "\\plain.qro";
    ASSERT_TRUE(WriteDesignFile(path.c_str()));
    // The inner scope overrides the running program's profile for this read. The file is read
    // directly, without the open command, so no reduction follows either.
    ScopedProgramProfile casarix(CasarixProfile());
    ASSERT_TRUE(ReadDesignFile(path.c_str()));
    EXPECT_EQ(ActiveSettings()->RenderStyle, 1);
    // Ids of 0 show that no numbering step ran, and the area is still there.
    EXPECT_EQ(FirstFloor(), (std::vector<Kept>{{ObjectKind::Wall, {0, 0}}, {ObjectKind::Area, {0, 0, 0}}}));
    EXPECT_EQ(LayerAtPosition(0)->firstObject->penColour.red, 1000);
  });
}

// Every settings block version read under Scalekit's profile ends with the plain look, the
// oldest (794 bytes, short of most of the fields) as well; Casarix's reads keep what was stored.
TEST(ForcedSettingsTest, EveryBlockVersionEndsWithThePlainLook) {
  DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
  // ActiveDesign is process-wide and the settings reader fills the design it points to. The
  // earlier value is kept here and put back at the end for later tests.
  DesignRecord* kept = ActiveDesign;
  ActiveDesign = design;
  // A copy, because the reads below write into the design's own settings. Every version is thus
  // built from the same stored values.
  DesignSettings stored = *design->settings;
  stored.RenderStyle = 1;
  stored.clickMode3D = 9;
  stored.AmbientIntensity = 30000.0f;
  stored.seeThrough = 1;
  stored.orthographicView = 3;
  stored.traceImageVisible = stored.autoDimensioning = stored.openingCallouts = stored.option3D1504 = 1;
  for (const SettingsBlockVersion& v : kSettingsBlockVersions) {
    SCOPED_TRACE(v.version);
    // Four bytes of length come before the settings. The vector starts zeroed, so the upper two
    // length bytes stay 0.
    std::vector<uint8_t> block(4 + v.size);
    // The length is stored high byte first: 794 is 0x031A, so byte 2 holds 0x03 and byte 3 holds
    // 0x1A.
    block[3] = static_cast<uint8_t>(v.size & 0xFF);
    block[2] = static_cast<uint8_t>(v.size >> 8);
    // A version's block is the first v.size bytes of the settings structure. That holds only while
    // no version is larger than the structure.
    std::memcpy(block.data() + 4, &stored, v.size);
    for (bool scalekit : {true, false}) {
      ScopedProgramProfile profile(scalekit ? ScalekitProfile() : CasarixProfile());
      // Both profiles read the same block, so the position goes back to its start for each.
      std::size_t pos = 0;
      ASSERT_EQ(ReadActiveDesignSettings(block, &pos, v.version), SettingsReadStatus::Ok);
      const DesignSettings* s = design->settings;
      if (scalekit) {
        EXPECT_EQ(s->RenderStyle, 5);
        EXPECT_EQ(s->clickMode3D, 7);
        EXPECT_EQ(s->AmbientIntensity, 0.0f);
        EXPECT_EQ(s->seeThrough + s->orthographicView + s->traceImageVisible + s->autoDimensioning +
                      s->openingCallouts + s->option3D1504,
                  0);
      } else {
        // The Scalekit read just before left 5 and 7 in this same record, so 1 and 9 show that
        // this read put the stored values back. Fields beyond a short block cannot be asked for in
        // this way, so only these two are checked.
        EXPECT_EQ(s->RenderStyle, 1);
        EXPECT_EQ(s->clickMode3D, 9);
      }
    }
  }
  FreeDesignRecord(design);
  ActiveDesign = kept;
}

// The scale number, sheet thickness and unit to set, and the wall width they must give, expressed
// in that unit.
struct ScaleCase {
  int16_t scale;
  float thickness;
  int16_t unit;
  float width;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << "scale " << c.scale << " thickness " << c.thickness << " unit " << c.unit << " width " << c.width;
}

// The cases need the running program, because the walls stand on the floors of its active design.
class ModelScaleTest : public HandOverTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ModelScaleTest, EveryWallTakesTheSheetAtTheScale) {
  InScalekit([&](HWND) {
    for (int position = 0; position < 3; ++position)
      Make(ObjectKind::Wall, {{0, 0}, {100, 0}}, false, LayerAtPosition(position));
    LayerAtPosition(2)->shown = 0;  // hidden floors too
    DesignSettings* s = ActiveSettings();
    s->zoomOptionValue = GetParam().scale;
    s->unitKind = GetParam().unit;
    MaterialThickness = GetParam().thickness;
    ApplyModelScale();
    // The tolerance follows the expected width, since the cases run from 0.75 to 635: one fixed
    // figure would be too loose for the first or too tight for the last.
    for (int position = 0; position < 3; ++position)
      EXPECT_NEAR(LayerAtPosition(position)->firstObject->width, GetParam().width, GetParam().width * 1e-5f) << position;
  });
}

// The cases check one another. Scale 10 gives 9 inches, which is 9 / 12 = 0.75 in feet. Scale 16
// is 1:100 and gives 635 / 25.4 = 25 inches, ten times the 2.5 of scale 19, which is 1:10. The
// unknown scale 99 gives the same width as scale 10.
INSTANTIATE_TEST_SUITE_P(Scales, ModelScaleTest,
                         ::testing::Values(ScaleCase{10, 18, UnitInches, 9.0f}, ScaleCase{8, 18, UnitInches, 24.0f},
                                           ScaleCase{19, 18, UnitInches, 2.5f}, ScaleCase{99, 18, UnitInches, 9.0f},
                                           ScaleCase{12, 36, UnitInches, 11.25f},
                                           ScaleCase{10, 18, UnitFeet, 0.75f},
                                           ScaleCase{16, 18, UnitMillimetres, 635.0f}));

TEST_F(HandOverTest, AMetricDesignsPlanScaleIsARatioScale) {
  InScalekit([&](HWND frame) {
    Make(ObjectKind::Wall, {{0, 0}, {100, 0}}, false, LayerAtPosition(0));
    // Readout system 4 together with a scale from 8 to 11 is what makes the reader add 8, so 9
    // becomes 17.
    ActiveSettings()->readoutSystem = 4;
    ActiveSettings()->zoomOptionValue = 9;
    WriteAndHandOver(frame, "metric.qro");
    EXPECT_EQ(ActiveSettings()->zoomOptionValue, 17);  // 1:50
    // The width must belong to the shifted scale, so it is compared with what the settings give
    // after the read.
    EXPECT_NEAR(LayerAtPosition(0)->firstObject->width, ModelWallThickness(ActiveSettings()), 1e-4f);
  });
}

TEST_F(HandOverTest, TheScaleDialogSetsTheScaleAndKeepsThePlansSize) {
  InScalekit([&](HWND frame) {
    DesignSettings* s = ActiveSettings();
    s->zoomOptionValue = 10;
    s->planZoom = 1.0f;
    s->zoomValueA = 2.0f;
    // With the hook emptied, the dialog itself comes up for RunModal's driver to work.
    casarix::SetModalDialogHook({});
    INT_PTR result = casarix::testing::RunModal([&] { return ShowScaleDialog(s); },
                                                [&](casarix::testing::DialogDriver& d) {
                                                  // The buttons' control ids are the scale numbers
                                                  // themselves, so 10 is the current scale's button.
                                                  EXPECT_EQ(d.Checked(10), (UINT)BST_CHECKED);
                                                  d.Click(19);
                                                  EXPECT_EQ(d.Checked(19), (UINT)BST_CHECKED);
                                                  EXPECT_EQ(d.Checked(10), (UINT)BST_UNCHECKED);
                                                  d.Click(IDOK);
                                                });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(s->zoomOptionValue, 19);
    // Going from scale 10 to 19 shrinks a model wall from 9 to 2.5, a factor of 3.6. Both zoom
    // values grow by that factor, 1 to 3.6 and 2 to 7.2, so the plan keeps its size on screen.
    EXPECT_FLOAT_EQ(s->planZoom, 3.6f);
    EXPECT_FLOAT_EQ(s->zoomValueA, 7.2f);
    // The command applies it to the walls.
    Make(ObjectKind::Wall, {{0, 0}, {100, 0}}, false, LayerAtPosition(0));
    // Goes through the menu command, because the dialog function called above only changes the
    // settings.
    casarix::testing::RunModal([&] { return (INT_PTR)SendMessage(frame, WM_COMMAND, kTemplateCmdModelScale, 0); },
                               [](casarix::testing::DialogDriver& d) {
                                 d.Click(8);
                                 d.Click(IDOK);
                               });
    // Scale 8 with the default thickness of 18 gives 24, as in the scale cases.
    EXPECT_NEAR(LayerAtPosition(0)->firstObject->width, 24.0f, 1e-4f);
    // Cancel changes nothing.
    casarix::testing::RunModal([&] { return ShowScaleDialog(s); }, [](casarix::testing::DialogDriver& d) {
      d.Click(12);
      d.Click(IDCANCEL);
    });
    // Still the 8 set through the command; the 12 clicked before Cancel is dropped.
    EXPECT_EQ(s->zoomOptionValue, 8);
  });
}

TEST_F(HandOverTest, TheMaterialDialogTakesButtonsAndTheBarWithinItsLimits) {
  InScalekit([&](HWND) {
    casarix::SetModalDialogHook({});
    // The bar never stands at -1, so a driver that did not run fails the checks below.
    int position = -1, lowest = -1;
    INT_PTR result = casarix::testing::RunModal([] { return ShowConstructionMaterialDialog(); },
                                                [&](casarix::testing::DialogDriver& d) {
                                                  HWND bar = d.Item(26);
                                                  // The bar opens at the current thickness, 18 by
                                                  // default.
                                                  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 18);
                                                  d.Click(203);
                                                  position = GetScrollPos(bar, SB_CTL);
                                                  // Dropping the thumb at 0 stops at 2.
                                                  SendMessage(d.dialog(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0),
                                                              (LPARAM)bar);
                                                  lowest = GetScrollPos(bar, SB_CTL);
                                                  // One line step from the lower limit of 2 takes the
                                                  // bar to 4, which OK then stores as the thickness.
                                                  SendMessage(d.dialog(), WM_HSCROLL, SB_LINERIGHT, (LPARAM)bar);
                                                  d.Click(IDOK);
                                                });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(position, 36);
    EXPECT_EQ(lowest, 2);
    EXPECT_FLOAT_EQ(MaterialThickness, 4.0f);
  });
}

TEST_F(HandOverTest, FloorViewsShowTheirFloorAndCheckTheirItem) {
  InScalekit([&](HWND frame) {
    SendMessage(frame, WM_COMMAND, kTemplateCmdViewSecondFloor, 0);
    // The weights 1, 2 and 4 pack the three flags into one number, and 2 means the second floor
    // alone.
    EXPECT_EQ(ViewFloorFlags[0] + ViewFloorFlags[1] * 2 + ViewFloorFlags[2] * 4, 2);
    EXPECT_EQ(LayerAtPosition(0)->shown + LayerAtPosition(2)->shown, 0);
    EXPECT_EQ(LayerAtPosition(1)->shown, 1);
    EXPECT_EQ(ActiveDesign->workingFloor, LayerAtPosition(1));
    HMENU view = GetSubMenu(GetMenu(frame), 2);
    // The menu's check marks are brought up to date on this message. No menu is opened here, so
    // the test sends it before reading the item's state.
    SendMessage(frame, WM_INITMENU, (WPARAM)GetMenu(frame), 0);
    EXPECT_TRUE(GetMenuState(view, kTemplateCmdViewSecondFloor, MF_BYCOMMAND) & MF_CHECKED);
    SendMessage(frame, WM_COMMAND, kTemplateCmdViewAllFloors, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(LayerAtPosition(i)->shown, 1) << i;
    // Showing all floors also makes the first floor the active and working one again, although the
    // second was in use just before.
    EXPECT_EQ(LayerAtPosition(0)->active, 1);
    EXPECT_EQ(LayerAtPosition(1)->active, 0);
    EXPECT_EQ(ActiveDesign->workingFloor, LayerAtPosition(0));
  });
}

// The builders carry the template ids: a wall segment's faces hold its id as both material ids, a
// roof's generated parts and the faces of its planes hold the roof's; under Casarix's profile the
// same builders keep the materials.
TEST_F(HandOverTest, RenderItemsAndRoofPartsCarryTheTemplateIds) {
  InScalekit([&](HWND frame) {
    // Opens a ready-made house by the same start-up command, without writing a design first.
    std::snprintf(StartupCommandLine, sizeof StartupCommandLine, "%s",
                  casarix::ToProgramPath(SCALEKIT_HOUSE_FIXTURE).c_str());
    SendMessage(frame, WM_COMMAND, kCmdFileOpenStartupDesign, 0);
    // The counts keep the loop from passing without having met a wall or a roof plane.
    int walls = 0, planes = 0;
    for (const RenderItem* i = RenderItemList; i; i = i->next) {
      if (i->role == RenderRole::kWall && i->segment) {
        ++walls;
        EXPECT_GE(i->segment->templateId, kFirstTemplateId);
        // A segment's id stands in both looks, whichever side of the wall a face belongs to.
        EXPECT_EQ(i->look1.materialId, i->segment->templateId);
        EXPECT_EQ(i->look2.materialId, i->segment->templateId);
      }
      // The faces of a roof's planes; its other faces keep the engine's materials.
      if (i->part && i->part->kind == ObjectKind::Roof && i->part->firstPoint) {
        const int32_t id = i->part->firstPoint->templateId;
        // Of the faces built for a roof part, those of kind 32 carry the template id; the others
        // must not.
        if (i->kind == 32) {
          ++planes;
          EXPECT_EQ(i->look1.materialId, id);
          EXPECT_EQ(i->look2.materialId, id);
        } else {
          EXPECT_NE(i->look1.materialId, id) << i->kind;
        }
      }
    }
    EXPECT_GT(walls, 0);
    EXPECT_GT(planes, 0);
    // Nothing of the objects the reduction removed is left in the 3D model.
    for (const RenderItem* i = RenderItemList; i; i = i->next) {
      // An item may belong to a part or an attachment, so its owner is followed outwards before
      // the kind is checked. An item without an owner fails the next check.
      const ObjectRecord* o = i->owner ? FindOutermostGroup(i->owner) : nullptr;
      ASSERT_NE(o, nullptr);
      EXPECT_TRUE(o->kind == ObjectKind::Wall || o->kind == ObjectKind::Roof || o->kind == ObjectKind::FreehandRoof)
          << o->kind;
    }
    int roofs = 0;
    for (ObjectRecord* o = LayerAtPosition(0)->firstObject; o; o = o->next) {
      if (o->kind != ObjectKind::Roof) continue;
      ++roofs;
      // A roof's kindData heads the chain of its generated parts. Every point of each part must
      // repeat the id of the roof's own points.
      for (ObjectRecord* part = static_cast<ObjectRecord*>(o->kindData); part; part = part->next)
        for (OutlinePoint* p = part->firstPoint; p; p = p->next) EXPECT_EQ(p->templateId, o->firstPoint->templateId);
    }
    // The second floor's roofs are only counted, so a roof on either floor satisfies the check
    // below.
    for (ObjectRecord* o = LayerAtPosition(1)->firstObject; o; o = o->next) roofs += o->kind == ObjectKind::Roof;
    EXPECT_GT(roofs, 0);
    {
      // The design keeps its template ids and only the 3D model is built again, so the profile in
      // force while building decides whether faces take the id or the wall's material.
      ScopedProgramProfile casarix(CasarixProfile());
      RebuildDesign3D();
      for (const RenderItem* i = RenderItemList; i; i = i->next) {
        if (i->role == RenderRole::kWall && i->segment) {
          EXPECT_EQ(i->look2.materialId, i->segment->materials[0]);
        }
      }
    }
  });
}

// A design opened later goes through the same reader and reduction, and the 3D view stays up.
TEST_F(HandOverTest, ADesignOpenedLaterIsTakenOverTheSameWay) {
  InScalekit([&](HWND frame) {
    Make(ObjectKind::Wall, {{0, 0}, {100, 0}, {100, 50}}, false, LayerAtPosition(0));
    Make(ObjectKind::Area, {{0, 0}, {10, 0}, {10, 10}}, true, LayerAtPosition(0));
    const std::string path = folder_.program() + "\later.qro";
    ASSERT_TRUE(WriteDesignFile(path.c_str()));
    // The path travels as a bare pointer. That works because SendMessage returns only after the
    // command is handled, while the string still exists.
    SendMessage(frame, WM_COMMAND, kCmdFileOpenPath, (LPARAM)path.c_str());
    // The wall's two segments take 10 and 11, and the area is gone, as with a start-up design.
    EXPECT_EQ(FirstFloor(), (std::vector<Kept>{{ObjectKind::Wall, {10, 11, 0}}}));
    EXPECT_TRUE(IsWindowVisible(ViewFrameWindow));
    // Emptied first, so that the single entry expected below can only be the About box.
    casarix::ClearMessageBoxLog();
    SendMessage(frame, WM_COMMAND, kCmdHelpAbout, 0);
    const auto log = casarix::MessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].caption, "Tarvo Scalekit");
  });
}

TEST_F(HandOverTest, WithoutADesignTheCommandsAskForOne) {
  InScalekit([&](HWND frame) {
    SendMessage(frame, WM_COMMAND, kCmdFileCloseAll, 0);
    ASSERT_EQ(ActiveDesign, nullptr);
    casarix::ClearMessageBoxLog();
    // Answers each message box with No, so that none waits for a user.
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
    for (int id : {kTemplateCmdPrintWalls, kTemplateCmdModelScale, kTemplateCmdViewAllFloors})
      EXPECT_EQ(SendMessage(frame, WM_COMMAND, id, 0), 0);
    const auto log = casarix::MessageBoxLog();
    // One box for each of the three commands, each of which also returns 0.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].text.find("No design windows are open"), std::string::npos);
    EXPECT_EQ(log[0].caption, "Tarvo Scalekit");
  });
}

}  // namespace
