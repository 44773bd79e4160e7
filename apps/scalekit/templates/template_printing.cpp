// The roof, floor, numbered and material-sheet prints need drawers this version does not have
// yet: each command says so and prints nothing.
#include "apps/scalekit/templates/template_printing.h"

#include "core/design.h"
#include "core/localisation.h"
#include "core/program_identity.h"
#include "platform/base/msgbox.h"

LayerRecord* TemplateFloor = nullptr;

namespace {

int NotYet() {
  if (!ActiveDesign || !ActiveDesign->settings) return 1;
  MessageBox(nullptr, LookupUiText("Printing templates is not available in this version of Scalekit."),
             LookupUiText(ProgramTitle), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  return 1;
}

}  // namespace

int PrintAllRoofTemplates(HINSTANCE, HWND) { return NotYet(); }
int PrintFloorTemplate(HINSTANCE, HWND) { return NotYet(); }
INT_PTR ShowPrintTemplateDialog() {
  NotYet();
  return 0;
}
int PrintNumberedTemplate(HINSTANCE, HWND) { return NotYet(); }
INT_PTR ShowTemplateMaterialsDialog() {
  NotYet();
  return 0;
}
int PrintTemplateMaterialSheet(HINSTANCE, HWND) { return NotYet(); }
