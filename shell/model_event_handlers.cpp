#include "shell/model_event_handlers.h"

#include "builders/builder_steps.h"
#include "core/click_snap.h"
#include "core/model_events.h"
#include "core/selection_filter.h"
#include "core/tool_state.h"
#include "pages/properties_pane.h"
#include "plan/plan_canvas.h"
#include "platform/base/msgbox.h"
#include "platform/ui/messages.h"
#include "tools/snap.h"
#include "view3d/render_items.h"

namespace {

// ----- design replaced -----

// The design's contents came from a file, a snapshot or the copy buffer: every pane that shows
// the design is refreshed.
void OnDesignReplaced(DesignRecord*, DesignReplacement) {}

// ----- objects changed -----

void OnObjectsChanged(ObjectRecord* object, uint32_t what) {
  if (what & kChangeRebuild3D) RebuildObject3D(object);
  if (what & kChangeUpdate3D) UpdateObject3D(object);
  if (what & kChangeRebuildTree3D) RebuildObjectTree3D(object);
  if (what & kChangeRepaintPlan) InvalidatePlanView();
  if (what & kChangeProperties) UpdatePropertiesPane(1);
}

// ----- object freeing -----

void OnObjectFreeing(ObjectRecord* object) { FreeObjectRenderItems(object); }

// ----- selection changed -----

// The properties pane shows the new selection, except while the tool that keeps the remembered
// opening style (7310) is active.
void OnSelectionChanged() {
  constexpr int32_t kToolKeepsOpeningStyle = 7310;
  if (ActiveToolId != kToolKeepsOpeningStyle) UpdatePropertiesPane(1);
}

// ----- settings changed -----

void OnSettingsChanged(DesignRecord*) {}

// ----- message -----

int OnMessage(const char* caption, const char* text, UINT type) { return MessageBox(nullptr, text, caption, type); }

// ----- input the model reads -----

// The Ctrl key of the selection filter, as it is at this moment.
bool CtrlKeyDown() { return (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0; }

// A plan click of a point edit, snapped by the active tool's rules.
void SnapClickByTool(LONG windowX, LONG windowY, float* x, float* y, float* z) {
  SnapPoint(windowX, windowY, x, y, z, 0, nullptr, 0);
}

}  // namespace

void InstallEditorServices() {
  InstallBuilderSteps();
  ModelEvents& events = TheModelEvents();
  events.designReplaced = OnDesignReplaced;
  events.objectsChanged = OnObjectsChanged;
  events.objectFreeing = OnObjectFreeing;
  events.selectionChanged = OnSelectionChanged;
  events.settingsChanged = OnSettingsChanged;
  events.message = OnMessage;
  SelectionFilterKeyDown = CtrlKeyDown;
  SnapPlanClick = SnapClickByTool;
}
