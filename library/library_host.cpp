/*
 * Answers the library bar's questions by testing one optional function pointer of the current plan
 * profile per call; a null pointer falls through to the editor's own globals, such as
 * ActiveDesign, View3DWindow or ActivePlanCanvas. The profile is looked up again each time, so
 * nothing is cached here. The hooks are tested one by one, so a profile may supply some and leave
 * others null. The two navigation functions translate between LibraryKind and the strip's kinds by
 * searching the profile's table from its start.
 */
#include "library/library_host.h"

#include "core/records/design.h"
#include "core/text/format.h"
#include "core/geometry/plan_view_state.h"
#include "core/program/profile/plan.h"
#include "files/undo_push.h"
#include "library/library_state.h"
#include "services/view3d_window.h"

namespace {

const LibraryBarHost& Host() { return CurrentPlanProfile().libraryBar; }

constexpr const char* kWireframeText =
    "Colors and materials cannot be applied when viewing in the 3D Wireframe rendering style.  Please change your 3D "
    "rendering style to Shaded to apply colors and materials.";

}  // namespace

bool LibraryDesignOpen() {
  if (Host().designOpen) return Host().designOpen();
  return ActiveDesign && ActiveSettings();
}

bool LibraryTableColour(int index, COLORREF* colour) {
  // The range check comes before the hook, so a profile's own function is handed only indexes 0 to
  // 71 and a non-null pointer.
  if (index < 0 || index > 71 || !colour) return false;
  if (Host().tableColour) return Host().tableColour(index, colour);
  const DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s) return false;
  *colour = s->colourTable[index];
  return true;
}

bool SetLibraryTableColour(int index, COLORREF colour) {
  if (index < 0 || index > 71) return false;
  if (Host().setTableColour) return Host().setTableColour(index, colour);
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s) return false;
  s->colourTable[index] = colour;
  s->modified = 1;
  return true;
}

HWND LibraryApplyView() { return Host().applyView ? Host().applyView() : View3DWindow; }
HWND LibraryInsertView() { return Host().insertView ? Host().insertView() : ActivePlanCanvas; }

const char* LibraryApplyRefusal(bool click) {
  if (Host().applyRefusal) return Host().applyRefusal(click);
  const DesignSettings* s = ActiveSettings();
  // Without active settings there is no style to refuse, so the answer is null. Only a profile's
  // hook looks at `click`.
  return s && s->RenderStyle == 1 ? kWireframeText : nullptr;
}

void RecordLibraryStep(const char* label) {
  if (Host().recordStep) return Host().recordStep(label);
  PushUndoState(label);
}

std::string LibraryLengthText(float inches) {
  char text[256] = {};
  if (Host().formatLength) Host().formatLength(inches, text);
  else FormatLength(inches, text);
  return text;
}

bool LibraryInsertsObjectsItself() { return Host().insertObject != nullptr; }

bool LibraryObjectDropTakes(POINT screen) { return Host().objectDropTakes && Host().objectDropTakes(screen); }

void LibraryInsertObject(POINT screen, const LibraryItemFiles& item) {
  if (Host().insertObject) Host().insertObject(screen, item);
}

int32_t LibraryNavigationKind() {
  const LibraryBarHost& h = Host();
  if (!h.navigator.kinds) return LibraryKind;
  for (int i = 0; i < h.navigator.kindCount; ++i)
    if (h.navigator.kinds[i].kind == LibraryKind) return h.navigator.kinds[i].shows;
  return 0;
}

void SetLibraryNavigationKind(int32_t shown) {
  const LibraryBarHost& h = Host();
  if (!h.navigator.kinds) {
    LibraryKind = static_cast<int16_t>(shown);
    return;
  }
  // The first row that shows the kind wins, and with no such row LibraryKind stays as it was. With
  // rows (kind 20, shows 3) and (kind 21, shows 3), setting 3 gives 20 even if LibraryKind was 21.
  for (int i = 0; i < h.navigator.kindCount; ++i)
    if (h.navigator.kinds[i].shows == shown) {
      LibraryKind = h.navigator.kinds[i].kind;
      return;
    }
}

bool LibraryHostsNavigator() { return Host().navigator.kinds != nullptr; }
