// Test helpers for the door, window and skylight pages: the wall family's pane with fakes that
// note every wall and roof refitted, doors and windows of known values in walls, skylights in
// roofs, and a plan scale at which plan points and design lengths differ.
#pragma once

#include <cstdlib>
#include <map>
#include <vector>

#include "library/library_state.h"
#include "builders/custom_components.h"
#include "core/kinds/roof_attachment.h"
#include "core/text/units.h"
#include "library/component_library.h"
#include "library/library_navigator.h"
#include "pages/property_fields.h"
#include "pages/testing/wall_page_fixture.h"
#include "platform/base/msgbox.h"
#include "platform/ui/testing/menu_script.h"

class OpeningPageTest : public WallFamilyPageTest {
 protected:
  void SetUp() override {
    WallFamilyPageTest::SetUp();
    settings()->planScale = 48.0f;  // 1.5 plan points to the inch
    Refits().clear();
    SetWallRefitObserver([](ObjectRecord* wall) { ++Refits()[wall]; });
    TheBuilderSteps().fitRoofAttachments = [](ObjectRecord* roof) { ++RoofFits()[roof]; };
    TheBuilderSteps().rebuildFreehandRoof = [](ObjectRecord* roof) { ++FreehandRebuilds()[roof]; };
    RoofFits().clear();
    FreehandRebuilds().clear();
    ClearComponentLoads();
    ResetLibraryState();
    casarix::ClearMenuScript();
    casarix::SetMenuScripted(true);
    // A custom style without a component in the library is told: answered here.
    savedResponder_ = casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
  }
  void TearDown() override {
    casarix::SetMessageBoxResponder(savedResponder_);
    casarix::ClearMenuScript();
    SetWallRefitObserver(nullptr);
    ClearComponentLoads();
    ResetLibraryState();
    WallFamilyPageTest::TearDown();
  }

  static std::map<ObjectRecord*, int>& Refits() {
    static std::map<ObjectRecord*, int> m;
    return m;
  }
  static std::map<ObjectRecord*, int>& RoofFits() {
    static std::map<ObjectRecord*, int> m;
    return m;
  }
  static std::map<ObjectRecord*, int>& FreehandRebuilds() {
    static std::map<ObjectRecord*, int> m;
    return m;
  }

  float Points(float v) { return DesignToPlanPoints(v, settings(), 0); }
  casarix::MessageBoxAnswerer savedResponder_;

  // A door or window of the wall with its opening data; sizes in plan points.
  ObjectRecord* Opening(ObjectRecord* wall, int16_t kind, bool selected, int16_t style, float width = 36.0f,
                        float height = 48.0f) {
    ObjectRecord* o = Make(kind, {selected ? 1 : 0}, wall);
    auto* d = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
    d->kind = kind;
    d->style = style;
    d->width = width;
    d->height = height;
    d->elevation = 12.0f;
    d->trimWidth = 3.5f;
    o->kindData = d;
    return o;
  }
  ObjectRecord* WindowIn(ObjectRecord* wall, bool selected, int16_t style, int16_t columns = 0, int16_t rows = 1,
                         float width = 36.0f, float height = 48.0f) {
    ObjectRecord* w = Opening(wall, ObjectKind::Window, selected, style, width, height);
    DataOf(w)->optionA = columns;
    DataOf(w)->optionB = rows;
    return w;
  }
  static OpeningData* DataOf(ObjectRecord* o) { return static_cast<OpeningData*>(o->kindData); }

  // A skylight of the roof with its data; sizes in plan points.
  ObjectRecord* SkylightIn(ObjectRecord* roof, bool selected, int16_t style, float width = 30.0f,
                           float height = 40.0f) {
    ObjectRecord* o = Make(ObjectKind::Skylight, {selected ? 1 : 0}, roof);
    auto* d = static_cast<SkylightData*>(std::calloc(1, sizeof(SkylightData)));
    d->kind = ObjectKind::Skylight;
    d->shape = style;
    d->width = width;
    d->depth = height;
    d->trimWidth = 3.0f;
    o->kindData = d;
    return o;
  }
  static SkylightData* SkyOf(ObjectRecord* o) { return static_cast<SkylightData*>(o->kindData); }

  // The page shown for the selection, or for the tool when nothing is selected.
  HWND PageFor(int32_t tool) {
    ActiveToolId = tool;
    return ShowPane();
  }
  // Answers the next menu and clicks the control.
  static void ChooseFromMenu(HWND page, int control, UINT item) {
    casarix::ScriptMenuChoice(item);
    casarix::testing::DialogDriver(page).Click(control);
  }
  static const casarix::MenuTrackRecord* LastMenu() {
    const auto& log = casarix::MenuTrackLog();
    return log.empty() ? nullptr : &log.back();
  }
  static int PageHeight() {
    RECT r{};
    GetWindowRect(PropertyPageWindow, &r);
    return r.bottom - r.top;
  }
  static bool LibraryBarShown() { return IsWindowVisible(LibraryItemBar) != 0; }
};
