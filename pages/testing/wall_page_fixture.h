// Test helpers for the wall family's pages: the pane of PaneTest with a counting wall builder in
// the model's builder table, walls and accessories with known values, and the page the pane
// shows for them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "builders/wall_segment.h"
#include "core/program/builder_steps.h"
#include "core/text/format.h"
#include "core/kinds/opening_data.h"
#include "core/geometry/plan_view_state.h"
#include "services/dialog_fields.h"
#include "pages/testing/pane_fixture.h"
#include "pages/wall_family_values.h"
#include "platform/base/msgbox.h"
#include "view3d/design_model.h"

class WallFamilyPageTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    casarix::ClearBeepLog();
    settings()->readoutSystem = kReadoutEnglish;
    settings()->imperialFormat = kImperialQuarters;  // decimal inches
    kept_ = TheBuilderSteps();
    Rebuilt() = 0;
    Fitted() = 0;
    TheBuilderSteps().rebuildWall = [](ObjectRecord* w) {
      ++Rebuilt();
      return w;
    };
    TheBuilderSteps().fitWallAttachments = [](ObjectRecord*) {
      ++Fitted();
      return 0;
    };
    SceneRenderPending = 0;
    // A stand-in for the plan canvas, which gets the keyboard back after every edit.
    ActivePlanCanvas = CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, TheProgram().frame, nullptr,
                                      nullptr, nullptr);
  }
  void TearDown() override {
    ActivePlanCanvas = nullptr;
    TheBuilderSteps() = kept_;
    casarix::ClearBeepLog();
    SceneRenderPending = 0;
    PaneTest::TearDown();
  }

  static int& Rebuilt() {
    static int n;
    return n;
  }
  static int& Fitted() {
    static int n;
    return n;
  }


 public:
  // A wall with one point per entry (1: selected), every segment of the style with base 96,
  // C and D 96, pitches 6; 16 inch studs, auto-floor depth 0.5, footing 12 with a foundation.
  ObjectRecord* Wall(std::initializer_list<int> selected, float thickness = 6.0f, bool exterior = true,
                     int32_t style = 0) {
    ObjectRecord* w = Make(ObjectKind::Wall, selected);
    w->width = thickness;
    w->subtype = exterior ? kSubtypeExteriorWall : 0;
    w->interiorFlag = exterior ? 0 : 1;
    w->kindValues[1] = 16.0f;
    w->kindValues[kWallAutoFlooringDepth] = 0.5f;
    w->kindValues[kWallFootingWidth] = 12.0f;
    SetWallFoundationFlag(w, 1);
    for (OutlinePoint* p = w->firstPoint; p; p = p->next) {
      SetWallStyle(p, style);
      for (WallSegmentValue v : {kWallBaseHeight, kWallHeightC, kWallHeightD}) SetWallSegmentFloat(p, v, 96.0f);
      SetWallSegmentFloat(p, kWallPitchA, 6.0f);
      SetWallSegmentFloat(p, kWallPitchB, 6.0f);
    }
    return w;
  }
  // An accessory of the wall with its opening data; sizes in plan points.
  ObjectRecord* Accessory(ObjectRecord* wall, bool selected, float width = 20.0f, float transparency = 0.0f) {
    ObjectRecord* a = Make(ObjectKind::WallAccessory, {selected ? 1 : 0}, wall);
    auto* d = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
    d->kind = ObjectKind::WallAccessory;
    d->width = width;
    d->height = 30.0f;
    d->elevation = 10.0f;
    d->swingOrOffset = 2.0f;
    a->kindData = d;
    SetAccessoryTransparency(a, transparency);
    return a;
  }

 protected:
  // The page the pane shows for the selection (or the active tool).
  HWND ShowPane() {
    UpdatePropertiesPane(1);
    return PropertyPageWindow;
  }
  // Empties every floor and drops the page, for the next case of a table.
  void Reset() {
    for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
      while (l->firstObject) FreeObject(l->firstObject);
    if (PropertyPageWindow && IsWindow(PropertyPageWindow)) DestroyWindow(PropertyPageWindow);
    PropertyPageWindow = nullptr;
    casarix::ClearBeepLog();
    Rebuilt() = Fitted() = 0;
    SceneRenderPending = 0;
  }

  static std::string Text(HWND page, int id) { return casarix::testing::DialogDriver(page).Text(id); }
  static bool Enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != 0; }
  static bool Visible(HWND page, int id) { return IsWindowVisible(GetDlgItem(page, id)) != 0; }
  static bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
  // Gives the field the focus as a click would.
  static void Focus(HWND page, int id) {
    SetFocus(GetDlgItem(page, id));
    casarix::testing::DialogDriver(page).Settle();
  }
  static std::string Length(float inches) {
    char text[kFormatBufferSize] = "";
    FormatLength(inches, text);
    return text;
  }

 private:
  BuilderSteps kept_{};
};
