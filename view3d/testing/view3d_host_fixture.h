// Test helpers for the 3D rebuild: a stand-in for the 3D view's windows whose visibility, Escape
// key and status texts the test controls, installed for the length of a test.
#pragma once

#include <string>
#include <vector>

#include "view3d/design_model.h"
#include "view3d/outline_solids.h"
#include "view3d/render_items.h"

struct FakeView3D {
  bool exists = true;
  bool visible = true;
  int escapeAtPoll = 0;  // the poll (from 1) that sees Escape; 0 never
  int polls = 0;
  int frameHidden = 0;
  int repaints = 0;
  std::vector<std::string> statusTexts;
};

// One static instance serves all callers, because the host's lambdas capture nothing and reach the
// state through this function.
inline FakeView3D& TheFakeView3D() {
  static FakeView3D view;
  return view;
}

// Two of these alive at once would share one state, and the first destroyed would remove the host
// for both.
class ScopedFakeView3D {
 public:
  ScopedFakeView3D() {
    TheFakeView3D() = FakeView3D{};
    View3DHost host{};
    host.windowsExist = [] { return TheFakeView3D().exists; };
    host.renderWindowVisible = [] { return TheFakeView3D().exists && TheFakeView3D().visible; };
    host.repaintFrameWithoutPicture = [] { ++TheFakeView3D().repaints; };
    host.hideFrame = [] {
      ++TheFakeView3D().frameHidden;
      TheFakeView3D().visible = false;
    };
    host.escapePressed = [] {
      FakeView3D& v = TheFakeView3D();
      // Counts the poll before comparing: with escapeAtPoll 3 the third poll alone returns true,
      // and 0 never matches because the count starts at 1.
      return ++v.polls == v.escapeAtPoll;
    };
    host.showAnimatedStatus = [](const char* text) { TheFakeView3D().statusTexts.push_back(text); };
    SetView3DHost(host);
    Design3DRebuildPending = false;
    KeepRenderItemsWhileHidden = 0;
  }
  ~ScopedFakeView3D() {
    FreeAllRenderItems();
    SetView3DHost(View3DHost{});
    Design3DRebuildPending = false;
    KeepRenderItemsWhileHidden = 0;
    // These may still point at items just freed or at the test's own objects, so they are cleared
    // before the next test.
    CurrentRenderItem = nullptr;
    CurrentRebuildObject = CurrentHostObject = nullptr;
    ItemsAddedFlag = RenderNeededFlag = false;
    SceneChanged = 0;
  }
  ScopedFakeView3D(const ScopedFakeView3D&) = delete;
  ScopedFakeView3D& operator=(const ScopedFakeView3D&) = delete;
  FakeView3D& view() { return TheFakeView3D(); }
};

// The default argument is read at each call, so a bare call counts the list as it stands then;
// null gives 0.
inline int CountRenderItems(const RenderItem* item = RenderItemList) {
  int n = 0;
  for (; item; item = item->next) ++n;
  return n;
}

inline int CountItemsOwnedBy(const ObjectRecord* owner) {
  int n = 0;
  for (const RenderItem* item = RenderItemList; item; item = item->next) n += item->owner == owner;
  return n;
}
