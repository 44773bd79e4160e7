/*
 * Serves the properties pane page for image panels: it fills the controls from one panel, applies
 * each edit to the selected panels of the working floor and paints a preview of their picture. An
 * edit changes the records, rebuilds each panel, redraws the plan and then pushes a single undo
 * state, so one user action is one undo step however many panels it touched. The preview keeps one
 * converted bitmap on disk and remembers in g_previewOf which picture it came from.
 */
#include "pages/image_panel_page.h"

#include "builders/roof_cutouts.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/program_identity.h"
#include "core/records/selection.h"
#include "core/appearance/texture_table.h"
#include "core/text/units.h"
#include "files/image_files.h"
#include "files/undo_push.h"
#include "services/dialog_fields.h"
#include "pages/imagora_dialogs.h"
#include "pages/properties_pane.h"
#include "pages/property_fields.h"
#include "pages/structure_page_support.h"
#include "plan/plan_bitmap.h"
#include "plan/plan_canvas.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/file_dialogs.h"
#include "services/program_services.h"
#include "services/shell_requests.h"
#include "view3d/content_path.h"
#include "view3d/render_items.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kImagePanelTemplate = 3031;


// Looks at the working floor alone, so selected panels on other floors are not edited. The
// pointers are borrowed from the design and must not be kept past the command that asked for them.
std::vector<ObjectRecord*> SelectedPanels() {
  std::vector<ObjectRecord*> panels;
  if (!ActiveDesign || !ActiveDesign->workingFloor) return panels;
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
    if (o->kind == ObjectKind::ImagePanel && IsObjectSelected(o)) panels.push_back(o);
  return panels;
}

const char* PictureOf(const ObjectRecord* panel) {
  const char* name = static_cast<const char*>(panel->buffer);
  return name && name[0] ? name : nullptr;
}

// The bitmap the preview draws from, beside the custom textures, and the picture it was last
// made from (so that a repaint of the same picture reads no picture again).
std::string PreviewFile() { return casarix::GetProgramFolder() + "\\Textures\\CustomTextures\\ImagoraPreview.bmp"; }
std::string g_previewOf;

bool MakePreview(const std::string& picture) {
  if (picture == g_previewOf) return true;
  // Forgotten before the conversion starts: a failed one may already have touched the file, and
  // the old name must not vouch for it. The name is stored only on success, so a failure is tried
  // again next time.
  g_previewOf.clear();
  if (!ConvertImageToBmp(picture.c_str(), PreviewFile().c_str())) return false;
  g_previewOf = picture;
  return true;
}

void Rebuild(ObjectRecord* panel) {
  RebuildImagePanel(panel);
  UpdateObject3D(panel);
}

// The undo state is pushed last, after the callers have changed and rebuilt every panel, so it
// records the finished edit.
void FinishPanelEdit(const char* label) {
  InvalidatePlanView();
  FocusPlanCanvas();
  PushUndoState(LookupUiText(label));
}

void SetSize(HWND page, int control, int code, DesignSettings* s) {
  if (!HandlePropertyEdit(page, control, code, s, kPropertyLength)) return;
  const float v = GetDialogLength(page, control);
  // Both bounds are exclusive, and the negated form also refuses a NaN. Typing 0 fails 0 > 0.01,
  // so the field is refused with no panel changed and no undo step.
  if (!(v > 0.01f && v < 10000.0f)) {
    RefusePropertyInput(page, control);
    return;
  }
  const float plan = DesignToPlanPoints(v, s, 0);
  for (ObjectRecord* panel : SelectedPanels()) {
    // The width is not stored: it is the distance between the panel's two end points, so changing
    // it moves both. The height is the plain value kindValues[0].
    if (control == kPanelWidth) SetImagePanelWidth(panel, plan);
    else panel->kindValues[0] = plan;
    Rebuild(panel);
  }
  InvalidatePlanView();
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  FocusPlanCanvas();
  PushUndoState(LookupUiText(control == kPanelWidth ? "Imagora Width" : "Imagora Height"));
}

// A new picture for every selected panel: the path registered once as a custom texture, every
// panel and its points given that one texture id. Cancel changes nothing and records nothing.
void SetImage(HWND page) {
  char file[kFileDialogBufferSize] = "";
  char title[kFileDialogBufferSize] = "";
  const auto choose = TheShellRequests().chooseImageFile;
  // No chooser installed, a cancelled dialog and an empty name all end the same way, with only the
  // focus given back to the plan.
  if (!choose || !choose(TheProgram().frame, file, title) || !file[0]) {
    FocusPlanCanvas();
    return;
  }
  // A picture that cannot be read leaves every panel its old one.
  if (!MakePreview(file)) {
    MessageBox(nullptr, LookupUiText("The picture could not be read."), LookupUiText(ProgramTitle),
               MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    FocusPlanCanvas();
    return;
  }
  // Registered once, before the loop, so that all the panels share one id. MakePreview has already
  // proved that the picture converts, and has left the bitmap ready for the repaint.
  const int32_t id = RegisterTextureName(file);
  for (ObjectRecord* panel : SelectedPanels()) {
    const size_t length = std::strlen(file);
    // The zero fill supplies the terminator that memcpy leaves out: a path of 9 characters gets 14
    // bytes, the last 5 zero. Allocating before the old name is freed lets a failed allocation
    // skip the panel with its old picture intact.
    char* name = static_cast<char*>(std::calloc(length + 5, 1));
    if (!name) continue;
    std::memcpy(name, file, length);
    // The panel owns its buffer and it is released with free, so whatever sets it must allocate
    // with malloc, calloc or strdup.
    std::free(panel->buffer);
    panel->buffer = name;
    panel->bufferSize = int32_t(length + 5);
    if (id > 0) {
      panel->material2 = panel->material3 = panel->material4 = id;
      for (OutlinePoint* p = panel->firstPoint; p; p = p->next) p->materials[0] = p->materials[1] = id;
    }
    Rebuild(panel);
  }
  FinishPanelEdit("Set Imagora Image");
  InvalidateRect(page, nullptr, TRUE);
  UpdatePropertiesPane(1);
}

void DrawPreview(const DRAWITEMSTRUCT* item) {
  if (!EditablePageSettings() || !item || item->itemAction == ODA_FOCUS) return;
  bool differ = false;
  const std::string picture = ImagePanelPreviewPicture(&differ);
  // With no picture at all nothing is painted, while differing pictures still get the background
  // fill below, which wipes out the one drawn before.
  if (picture.empty() && !differ) return;
  const RECT r = item->rcItem;
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  FillRect(item->hDC, &r, face);
  if (differ) return;
  // A bitmap copy of the picture when one can be made, else the picture itself.
  const std::string drawn = MakePreview(picture) ? PreviewFile() : picture;
  int32_t w = 0, h = 0;
  // Also guards the divisions by w and h below.
  if (!GetBmpImageSize(drawn.c_str(), &w, &h) || w <= 0 || h <= 0) return;
  const int cw = r.right - r.left, ch = r.bottom - r.top;
  // Scaled down to fit, never up.
  const double scale = std::min({1.0, double(cw) / w, double(ch) / h});
  // A 400 by 100 picture in a 200 by 150 area has scale min(1, 0.5, 1.5) = 0.5 and is drawn 200 by
  // 50. The floor of 1 keeps a very flat picture visible: 1000 by 2 at 0.2 would otherwise come
  // out 0 pixels high.
  const int dw = std::max(1, int(w * scale)), dh = std::max(1, int(h * scale));
  const int x = r.left + (cw - dw) / 2, y = r.top;
  DrawBitmapFileStretched(item->hDC, drawn.c_str(), dw, dh, x, y);
  const RECT frame{x - 1, y - 1, x + dw + 1, y + dh + 1};
  FrameRect(item->hDC, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

}  // namespace

std::string ImagePanelPreviewPicture(bool* differ) {
  *differ = false;
  const char* one = nullptr;
  for (const ObjectRecord* panel : SelectedPanels()) {
    const char* name = PictureOf(panel);
    // Panels without a picture do not count as different: one with a picture beside one without
    // still shows that picture.
    if (!name) continue;
    if (one && std::strcmp(one, name) != 0) {
      *differ = true;
      return {};
    }
    one = name;
  }
  if (!one) return {};
  // FindTextureFile gets a local copy that it can rewrite in place, so the path stored in the
  // panel stays as it was. strncpy adds no terminator when the name fills the space, hence the
  // explicit one.
  char path[1024];
  std::strncpy(path, one, sizeof path - 1);
  path[sizeof path - 1] = '\0';
  FindTextureFile(path, sizeof path, true, true);
  return path;
}

HWND CreateImagePanelPropertyPage() {
  if (!TheProgram().frame) return nullptr;
  return CreateDialog(ProgramResources(), MAKEINTRESOURCE(kImagePanelTemplate), TheProgram().frame,
                      ImagePanelPropertyPageProc);
}

void FillImagePanelPropertyPage(HWND page, ObjectRecord* panel, bool first) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s || !panel || panel->kind != ObjectKind::ImagePanel) return;
  const OutlinePoint* a = panel->firstPoint;
  const OutlinePoint* b = a ? a->next : nullptr;
  if (!b) return;
  // Measured in the plan, on coordinates 0 and 2 of the first two outline points, then turned into
  // design units, the reverse of what SetSize does.
  const float width = Distance2D(a->position[0], a->position[2], b->position[0], b->position[2]);
  SetPropertyEditValue(kPanelWidth, PlanPointsToDesign(width, s, 0), s, page, first ? 1 : 0);
  SetPropertyEditValue(kPanelHeight, PlanPointsToDesign(panel->kindValues[0], s, 0), s, page, first ? 1 : 0);
  // "Image Info..." speaks of one panel: hidden when more than one object is selected.
  int selected = 0;
  // Unlike SelectedPanels, this counts objects of every kind, on the working floor and the floors
  // linked after it, and passes over those not shown.
  for (LayerRecord* floor = ActiveDesign->workingFloor; floor; floor = floor->next)
    if (floor->shown)
      for (ObjectRecord* o = floor->firstObject; o; o = o->next) selected += IsObjectSelected(o) ? 1 : 0;
  ShowControls(page, {kPanelImageInfo}, selected <= 1);
  // The flag is the reverse of the box: shadowFlag 1 means no shadow, and any other value shows as
  // checked.
  CheckDlgButton(page, kPanelCastShadow, panel->shadowFlag == 1 ? BST_UNCHECKED : BST_CHECKED);
  InvalidateRect(page, nullptr, TRUE);
  FocusPlanCanvas();
}

INT_PTR ImagePanelPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: PlacePropertyPage(page); return TRUE;
    case WM_DRAWITEM:
      if (wParam == kPanelPreview) DrawPreview(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND: {
      DesignSettings* s = EditablePageSettings();
      if (!s) return FALSE;
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      switch (id) {
        case kPanelWidth:
        case kPanelHeight: SetSize(page, id, code, s); break;
        case kPanelCastShadow: {
          // Read once for the whole selection, so panels with mixed shadows all end alike.
          const int16_t flag = IsDlgButtonChecked(page, kPanelCastShadow) == BST_CHECKED ? 0 : 1;
          for (ObjectRecord* panel : SelectedPanels()) {
            panel->shadowFlag = flag;
            Rebuild(panel);
          }
          FinishPanelEdit("Imagora Shadow");
          break;
        }
        case kPanelFlip:
          if (code != BN_CLICKED) break;
          for (ObjectRecord* panel : SelectedPanels()) {
            // Each panel is turned from its own state, so panels facing opposite ways stay
            // opposite.
            panel->facingFlag = panel->facingFlag ? 0 : 1;
            Rebuild(panel);
          }
          FinishPanelEdit("Flip Imagora Image");
          break;
        case kPanelSetImage:
          if (code == BN_CLICKED) SetImage(page);
          break;
        case kPanelImageInfo:
          // OK in the info dialog leads straight on to choosing a new picture, and any other
          // ending leaves the panels alone.
          if (code == BN_CLICKED && ShowImagoraInfoDialog()) SetImage(page);
          break;
        default: break;
      }
      return FALSE;
    }
    default: return FALSE;
  }
}
