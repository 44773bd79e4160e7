// Test helpers for the roof, landscape and value pages: the structure pages' pane with roof,
// freehand roof and pathway builders that count their calls too, a count of walls refitted, the
// 3D view's pending flag as the sign of a 3D refresh, an English (sixteenths) or a metric
// (centimetres) design, and scripted menus.
#pragma once

#include <map>
#include <string>

#include "pages/testing/structure_page_fixture.h"
#include "platform/ui/testing/menu_script.h"

// One typed length of a table: in the metric (centimetres) or English design, accepted or not,
// and the inches it stands for.
struct TypedLength {
  bool metric;
  const char* typed;
  bool accepted;
  float inches;
};

class ValuePageTest : public StructurePageTest {
 protected:
  void SetUp() override {
    StructurePageTest::SetUp();
    BuilderSteps& build = TheBuilderSteps();
    build.rebuildRoof = build.rebuildFreehandRoof = build.rebuildPathway = [](ObjectRecord* o) { ++Rebuilds()[o]; };
    Refits().clear();
    SetWallRefitObserver([](ObjectRecord* wall) { ++Refits()[wall]; });
    Design3DRebuildPending = false;
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
  }
  void TearDown() override {
    casarix::ClearMenuScript();
    SetWallRefitObserver(nullptr);
    Design3DRebuildPending = false;
    StructurePageTest::TearDown();
  }

  static std::map<ObjectRecord*, int>& Refits() {
    static std::map<ObjectRecord*, int> m;
    return m;
  }
  static int RefitsOf(ObjectRecord* wall) {
    auto it = Refits().find(wall);
    return it == Refits().end() ? 0 : it->second;
  }

  void UseEnglish() {
    settings()->readoutSystem = kReadoutEnglish;
    settings()->imperialFormat = kImperialSixteenths;
  }
  void UseMetric() {
    settings()->readoutSystem = kReadoutMetric;
    settings()->metricFormat = kMetricCentimetres;
  }
  // Everything of the last case gone, and no 3D refresh pending.
  void ResetCase() {
    Reset();
    Refits().clear();
    Design3DRebuildPending = false;
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
  }

  // The page the pane shows for the selection, or for the tool when nothing is selected.
  HWND PageFor(int32_t tool) {
    ActiveToolId = tool;
    return ShowPane();
  }
  // Types into the field without committing it.
  static void TypeOnly(HWND page, int id, const std::string& typed) {
    Focus(page, id);
    casarix::testing::DialogDriver(page).Type(typed);
  }
  // Enter in the field.
  static void Enter(HWND page, int id) {
    Focus(page, id);
    casarix::testing::DialogDriver(page).Type("\r");
  }
  // Answers the next menu and clicks the control.
  static void ChooseFromMenu(HWND page, int control, UINT item) {
    casarix::ScriptMenuChoice(item);
    Click(page, control);
  }
  static const casarix::MenuTrackRecord* LastMenu() {
    const auto& log = casarix::MenuTrackLog();
    return log.empty() ? nullptr : &log.back();
  }
};
