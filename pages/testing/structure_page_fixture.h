// Test helpers for the floor, deck, deck steps, staircase and railing pages: the pane of
// PaneTest with builders that count their calls per object, a frame that hears the commands the
// pages send it, and outlines placed point by point.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/program/builder_steps.h"
#include "core/text/format.h"
#include "core/kinds/opening_data.h"
#include "core/geometry/plan_view_state.h"
#include "services/dialog_fields.h"
#include "pages/property_fields.h"
#include "pages/structure_page_support.h"
#include "pages/testing/pane_fixture.h"
#include "pages/wall_page.h"
#include "platform/base/msgbox.h"
#include "view3d/design_model.h"

// One point of an outline: plan x and z, and whether it is selected.
struct PlacedPoint {
  float x, z;
  int selected;
};

class StructurePageTest : public PaneTest {
 protected:
  void SetUp() override {
    PaneTest::SetUp();
    casarix::ClearBeepLog();
    casarix::ClearMessageBoxLog();
    responder_ = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    settings()->readoutSystem = kReadoutEnglish;
    settings()->imperialFormat = kImperialSixteenths;  // decimal inches to 1/16
    kept_ = TheBuilderSteps();
    Rebuilds().clear();
    BuilderSteps& build = TheBuilderSteps();
    build.rebuildDeck = build.rebuildFloor = build.rebuildStaircase = build.rebuildRailing = [](ObjectRecord* o) {
      ++Rebuilds()[o];
    };
    SceneRenderPending = 0;
    ShownReflectivity = kMixedPageValue;
    Commands().clear();
    SetWindowLongPtr(TheProgram().frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameProc));
    ActivePlanCanvas = CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, TheProgram().frame, nullptr,
                                      nullptr, nullptr);
  }
  void TearDown() override {
    ActivePlanCanvas = nullptr;
    TheBuilderSteps() = kept_;
    casarix::SetMessageBoxResponder(std::move(responder_));
    casarix::ClearMessageBoxLog();
    casarix::ClearBeepLog();
    SceneRenderPending = 0;
    PaneTest::TearDown();
  }

  // How often each object was rebuilt.
  static std::map<const ObjectRecord*, int>& Rebuilds() {
    static std::map<const ObjectRecord*, int> n;
    return n;
  }
  static int RebuildsOf(const ObjectRecord* o) {
    auto it = Rebuilds().find(o);
    return it == Rebuilds().end() ? 0 : it->second;
  }
  // The commands the frame received, in order.
  static std::vector<int>& Commands() {
    static std::vector<int> c;
    return c;
  }
  static LRESULT CALLBACK FrameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_COMMAND) Commands().push_back(LOWORD(wp));
    return DefWindowProc(w, m, wp, lp);
  }

 public:
  // An object with the points, on the working floor or as the last child of `parent`.
  ObjectRecord* Place(int16_t kind, const std::vector<PlacedPoint>& points, bool closed = false,
                      ObjectRecord* parent = nullptr) {
    ObjectRecord* o = Make(kind, {}, parent);
    for (const PlacedPoint& p : points)
      AppendOutlinePoint(CreatePointAt(p.x, 0, p.z, static_cast<uint8_t>(p.selected)), o);
    o->closed = closed ? 1 : 0;
    return o;
  }
  // A square of `side` plan points with its corner at (x, z), every point selected or not.
  ObjectRecord* Square(int16_t kind, float x, float z, float side, bool selected = true, bool closed = true) {
    const int s = selected ? 1 : 0;
    return Place(kind, {{x, z, s}, {x + side, z, s}, {x + side, z + side, s}, {x, z + side, s}}, closed);
  }
  // Plan points of a side whose square is `squareFeet` in the design's plan scale.
  float SideFor(float squareFeet) const {
    const float inches = std::sqrt(squareFeet) * 12.0f;
    return inches * 72.0f / settings()->planScale;
  }
  // Steps on a deck edge, with their data (sizes in plan points) unless `withData` is false.
  ObjectRecord* Steps(ObjectRecord* deck, OutlinePoint* a, OutlinePoint* b, bool selected, bool withData = true) {
    ObjectRecord* s = Make(ObjectKind::Steps, {selected ? 1 : 0, 0}, deck);
    if (!withData) return s;
    auto* d = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
    d->kind = ObjectKind::Steps;
    d->hostPointA = a;
    d->hostPointB = b;
    d->width = 40.0f;
    d->height = 20.0f;
    d->optionA = d->optionB = 1;
    s->kindData = d;
    return s;
  }

 protected:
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
    casarix::ClearMessageBoxLog();
    Rebuilds().clear();
    Commands().clear();
    SceneRenderPending = 0;
  }
  static std::string Text(HWND page, int id) { return casarix::testing::DialogDriver(page).Text(id); }
  static bool Visible(HWND page, int id) { return IsWindowVisible(GetDlgItem(page, id)) != 0; }
  static bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
  static void Focus(HWND page, int id) {
    SetFocus(GetDlgItem(page, id));
    casarix::testing::DialogDriver(page).Settle();
  }
  // Types the text into the field and commits it with Tab.
  static void Commit(HWND page, int id, const std::string& typed) {
    Focus(page, id);
    casarix::testing::DialogDriver(page).Type(typed + "\t");
  }
  static void Click(HWND page, int id) { casarix::testing::DialogDriver(page).Click(id); }
  static void Scroll(HWND page, WORD code, int thumb = 0) {
    SendMessage(page, WM_HSCROLL, MAKEWPARAM(code, thumb),
                reinterpret_cast<LPARAM>(GetDlgItem(page, StructurePage::kReflectivity)));
  }
  static std::string Length(float inches) {
    char text[kFormatBufferSize] = "";
    FormatLength(inches, text);
    return text;
  }
  static std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    for (const casarix::MessageBoxRecord& r : casarix::MessageBoxLog()) texts.push_back(r.text);
    return texts;
  }

 private:
  BuilderSteps kept_{};
  casarix::MessageBoxAnswerer responder_;
};
