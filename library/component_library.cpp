/*
 * Gives the component chosen in the library bar to the selected openings of the working floor. The
 * bar's page decides whether doors or windows and skylights are meant, and the component's path is
 * looked up before any object is touched. Openings in walls are restyled and loaded one by one,
 * then their wall is fitted once; skylights are rebuilt one at a time on their roof. Misfits are
 * gathered along the way, and the message and the undo step come after the loop.
 */
#include "library/component_library.h"

#include <string>

#include "builders/custom_components.h"
#include "builders/door_window_styles.h"
#include "builders/library_choice.h"
#include "builders/roof_cutouts.h"
#include "builders/roof_fitting.h"
#include "builders/skylight_outline.h"
#include "builders/wall_attachments.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/program/program_identity.h"
#include "core/kinds/roof_attachment.h"
#include "core/records/selection.h"
#include "core/kinds/skylight_outline.h"
#include "files/undo_push.h"
#include "plan/plan_canvas.h"
#include "platform/base/msgbox.h"
#include "platform/ui/cursor.h"
#include "view3d/render_items.h"

namespace {

// The data is cast to OpeningData further on, so an opening without any is passed over here.
bool IsOpeningWithData(const ObjectRecord* o) {
  return (o->kind == ObjectKind::Door || o->kind == ObjectKind::Window) && o->kindData;
}

// The skylight made custom: its component loaded, its cut-out rebuilt about its centre and, when
// the component gave it parts, its outline the parts' rectangle, fitted on the roof again. Adds 1
// to the misfits when it no longer fits there (the fitting has then removed it).
void MakeCustomSkylight(ObjectRecord* sky, ObjectRecord* roof, int* misfits) {
  auto* d = static_cast<RoofAttachmentData*>(sky->kindData);
  d->shape = kSkylightCustom;
  LoadCustomSkylight(sky);
  // The box holds its low corner in 0 to 2 and its high corner in 3 to 5, so with 100 in box[1]
  // and 140 in box[4] the centre lies at 120.
  BuildRoofCutout(sky, (sky->box[1] + sky->box[4]) / 2, (sky->box[2] + sky->box[5]) / 2, d->angle);
  float view[4], box[6];
  // Without generated parts to measure, the skylight keeps the cut-out just built and is not
  // fitted again.
  if (d->definitionParts[0] && d->generatedParts && MeasureSkylightPartBounds(sky, view, box)) {
    SetRectangleOutline(sky, box);
    for (int i = 0; i < 4; ++i) sky->viewRect[i] = view[i];
    for (int i = 0; i < 6; ++i) sky->box[i] = box[i];
    sky->parent = roof;
    const int misfit = AttachToRoofPlane(sky, roof);
    *misfits += misfit;
    UpdateObject3D(roof);
    // After a misfit the skylight is gone and its pointer must not be used; the roof is still
    // there, so its update above runs in both cases.
    if (!misfit) SelectObjectPoints(sky, 1, false);
  }
}

}  // namespace


void InsertCustomOpeningFromLibrary() {
  if (!ActiveDesign || !ActiveDesign->settings || !ActiveDesign->workingFloor) return;
  const bool doors = LibraryBarChoicePage() == kComponentPageDoors;
  const bool windows = !doors && LibraryBarChoicePage() == kComponentPageWindows;
  if (!doors && !windows) return;
  // Told once for the whole selection, before anything changes.
  std::string path;
  if (!FindSelectedCustomOpeningPath(&path)) {
    RaiseMessage(ProgramTitle, LookupUiText(doors ? kCustomDoorMissingMessage : kCustomWindowMissingMessage),
                 MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    return;
  }
  bool changed = false;
  int misfits = 0;
  for (ObjectRecord* x = ActiveDesign->workingFloor->firstObject; x; x = x->next) {
    if (x->kind == ObjectKind::Wall) {
      bool wallChanged = false;
      for (ObjectRecord* y = x->firstChild; y; y = y->next) {
        if (!IsOpeningWithData(y) || !HasSelectedPoint(y)) continue;
        auto* d = static_cast<OpeningData*>(y->kindData);
        if (doors && y->kind == ObjectKind::Door) {
          d->style = kStyleCustomDoors;
        } else if (windows && y->kind == ObjectKind::Window) {
          d->style = kStyleCustomWindows;
        } else {
          // An opening of the other sort must not mark the wall as changed, or a wall with nothing
          // new would be refitted and an undo step pushed.
          continue;
        }
        LoadCustomDoorWindowAttachment(y);
        wallChanged = true;
      }
      if (wallChanged) {
        // Fitted after the loop over the openings, so that all the new components on the wall are
        // in place when it is done.
        FitWallAttachments(x);
        UpdateObject3D(x);
        changed = true;
      }
    } else if (windows && (x->kind == ObjectKind::Roof || x->kind == ObjectKind::FreehandRoof)) {
      for (ObjectRecord* k = x->firstChild, *next = nullptr; k; k = next) {
        next = k->next;  // a skylight that no longer fits is gone after it
        if (k->kind != ObjectKind::Skylight || !k->kindData || !HasSelectedPoint(k)) continue;
        MakeCustomSkylight(k, x, &misfits);
        // Set even when the skylight was removed as a misfit, so that its loss can be undone too.
        changed = true;
      }
    }
  }
  InvalidatePlanView();
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  if (misfits > 0) RaiseMessage(ProgramTitle, LookupUiText(kRoofMisfitMessage), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  if (changed) PushUndoState(LookupUiText(doors ? kCustomDoorTypeStep : kCustomWindowTypeStep));
}
