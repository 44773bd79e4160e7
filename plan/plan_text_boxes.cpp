#include "plan/plan_text_boxes.h"

#include "core/design.h"
#include "core/object.h"
#include "core/selection.h"

TextFitCall LastTextFit;

namespace {
constexpr int16_t kTextBoxKind = ObjectKind::TextEditor;
}  // namespace

ObjectRecord* FindTextObjectByEditWindow(HWND edit, bool selectedOnly) {
  if (!ActiveDesign || !edit) return nullptr;
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next) {
    if (!floor->shown) continue;
    for (ObjectRecord* o = floor->firstObject; o; o = o->next)
      if (o->kind == kTextBoxKind && o->kindData == edit && (!selectedOnly || IsObjectSelected(o))) return o;
  }
  return nullptr;
}

void FitTextObjectToEditText(ObjectRecord* textBox) {
  ++LastTextFit.count;
  LastTextFit.object = textBox;
}
