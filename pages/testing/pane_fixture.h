// Test helpers for the properties pane: a started window layer with an active design, a frame
// window of a given client size with a library bar, tab 0 of the tool groups, the fills the
// pane makes, and small builders of selected objects on the working floor.
#pragma once

#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/tool_state.h"
#include "files/undo_push.h"
#include "files/undo_ring.h"
#include "pages/properties_pane.h"
#include "pages/property_page_table.h"
#include "pages/testing/dialog_fixture.h"
#include "shell/frame.h"
#include "shell/tool_groups.h"

#include <initializer_list>
#include <vector>

struct PaneFill {
  int32_t pageKind;
  ObjectRecord* object;
  bool first;
  bool operator==(const PaneFill&) const = default;
};

class PaneTest : public EngineDialogTest {
 protected:
  void SetUp() override {
    EngineDialogTest::SetUp();
    savedTool_ = ActiveToolId;
    savedGroup_ = CurrentToolGroup;
    CurrentToolGroup = 0;
    ActiveToolId = 200;
    PaneContentId = 0;
    PageObjectCount = 0;
    PropertyPageWindow = nullptr;
    Fills().clear();
    SetPropertyFillObserver([](int32_t kind, ObjectRecord* o, bool first) { Fills().push_back({kind, o, first}); });
    MakeFrame(800, 600);
    SetUndoSnapshotFolder(nullptr);
    ResetUndoRing();
  }
  void TearDown() override {
    SetPropertyFillObserver(nullptr);
    if (PropertyPageWindow && IsWindow(PropertyPageWindow)) DestroyWindow(PropertyPageWindow);
    PropertyPageWindow = nullptr;
    DropFrame();
    ActiveToolId = savedTool_;
    CurrentToolGroup = savedGroup_;
    PaneContentId = 0;
    PageObjectCount = 0;
    EngineDialogTest::TearDown();
  }

  static std::vector<PaneFill>& Fills() {
    static std::vector<PaneFill> fills;
    return fills;
  }

  // A frame whose client area is width x height.
  void MakeFrame(int width, int height) {
    DropFrame();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "PaneTestFrame";
    RegisterClass(&wc);
    TheProgram().frame = CreateWindowEx(0, "PaneTestFrame", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                                        nullptr, nullptr, nullptr);
    LibraryItemBar = CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, TheProgram().frame, nullptr,
                                    nullptr, nullptr);
  }
  void DropFrame() {
    if (TheProgram().frame) DestroyWindow(TheProgram().frame);
    TheProgram().frame = LibraryItemBar = nullptr;
  }


 public:
  LayerRecord* floor() const { return ActiveDesign->workingFloor; }

  // An object with one point per entry of `selected` (1: selected), on the working floor or
  // as the last child of `parent`.
  static ObjectRecord* Make(int16_t kind, std::initializer_list<int> selected, LayerRecord* layer,
                            ObjectRecord* parent = nullptr, int32_t subtype = 0) {
    ObjectRecord* o = CreateObject(kind, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
    float x = 0;
    for (int s : selected) AppendOutlinePoint(CreatePointAt(x += 10, 0, 0, static_cast<uint8_t>(s)), o);
    o->subtype = subtype;
    if (parent) {
      o->layer = parent->layer;
      AppendChildObject(o, parent);
    } else {
      AppendObjectToLayer(o, layer);
    }
    return o;
  }
  ObjectRecord* Make(int16_t kind, std::initializer_list<int> selected, ObjectRecord* parent = nullptr,
                     int32_t subtype = 0) {
    return Make(kind, selected, floor(), parent, subtype);
  }


 protected:
  // The kind of the page shown, 0 when none is.
  static int32_t ShownPage() {
    return PropertyPageWindow && IsWindow(PropertyPageWindow) && IsWindowVisible(PropertyPageWindow)
               ? StoredPageKind(PropertyPageWindow)
               : 0;
  }

 private:
  int32_t savedTool_ = 0;
  int32_t savedGroup_ = 0;
};
