#include "shell/model_event_handlers.h"

#include "builders/builder_steps.h"
#include "core/model_events.h"
#include "pages/properties_pane.h"
#include "plan/plan_canvas.h"
#include "platform/base/msgbox.h"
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

void OnSelectionChanged() {}

// ----- settings changed -----

void OnSettingsChanged(DesignRecord*) {}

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
}
