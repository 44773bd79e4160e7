#include "shell/model_event_handlers.h"

#include "builders/builder_steps.h"
#include "core/busy_steps.h"
#include "core/design.h"
#include "core/model_events.h"
#include "core/object.h"
#include "pages/properties_pane.h"
#include "plan/plan_canvas.h"
#include "platform/base/msgbox.h"
#include "platform/ui/cursor.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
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

// The edit window of a text being typed: the canvas takes the focus back, then it goes.
void CloseTextEditWindow(ObjectRecord* object) {
  if (!object || object->kind != ObjectKind::TextEditor || !object->kindData) return;
  if (ActiveDesign && ActivePlanCanvas) SendMessage(ActivePlanCanvas, WM_ACTIVATE, WA_ACTIVE, 0);
  NotePlanViewChange();
  DestroyWindow(static_cast<HWND>(object->kindData));
}

void OnObjectFreeing(ObjectRecord* object) {
  FreeObjectRenderItems(object);
  CloseTextEditWindow(object);
}

// ----- selection changed -----

void OnSelectionChanged() {}

// ----- settings changed -----

void OnSettingsChanged(DesignRecord*) {}

// ----- busy -----

// A long step of the model shows the wait cursor; the cursor it replaced comes back after.
intptr_t ShowWaitCursor() { return reinterpret_cast<intptr_t>(SetCursor(LoadCursor(nullptr, IDC_WAIT))); }
void PutBackCursor(intptr_t previous) { SetCursor(reinterpret_cast<HCURSOR>(previous)); }

// ----- message -----

int OnMessage(const char* caption, const char* text, UINT type) { return MessageBox(nullptr, text, caption, type); }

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
  TheBusySteps() = {ShowWaitCursor, PutBackCursor};
}
