#include "apps/shapewright/editor/model_printing.h"

#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/editor/model_menus.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/wire_frame.h"
#include "core/text/localisation.h"
#include "files/plan_output.h"
#include "platform/gdi/printer.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "shell/printing.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr float kFitMargin = 5.0f, kTileMargin = 72.0f;

// The working area's floor extent as a region: its z range top to bottom, its x range left to
// right.
void WorkingAreaRegion(float* out) {
  const ModelSettings* s = ActiveModel ? ActiveModel->settings : nullptr;
  const auto area = [s](int i) { return s ? s->F(ModelField::kWorkingArea + 4 * i) : 0.0f; };
  out[0] = area(2), out[1] = area(1), out[2] = area(5), out[3] = area(4);
}

RECT PageRect(const float* page) {
  return RECT{static_cast<LONG>(page[1]), static_cast<LONG>(page[0]), static_cast<LONG>(page[3]),
              static_cast<LONG>(page[2])};
}

// The axis views print at actual size over pages; the others fit one page.
bool TiledView() {
  const int view = GetCurrentViewCommandForModeller();
  return view >= kModelCmdView2dTop && view <= kModelCmdView2dBack;
}

}  // namespace

float FitRegionToPage(const float* region, const float* page) {
  float area[4];
  WorkingAreaRegion(area);
  return FitExtentsToPage(region, area, kFitMargin, PageRect(page));
}

void TilePagesAtActualSize(const float* region, const float* page, int* columns, int* rows, float* scaleX,
                           float* scaleY) {
  float area[4];
  WorkingAreaRegion(area);
  TileExtentsOverPages(region, area, kTileMargin, 1.0f, PageRect(page), columns, rows, scaleX, scaleY);
}

void InitPrintDialogData() {
  InitPrintDialogDefaults();
  PrintDialogRecord.Flags = PD_RETURNDC | PD_COLLATE;
}

int ShowModellerPrinterSetup(HINSTANCE instance, HWND owner) { return ShowPrintSetupDialog(instance, owner); }

int PrintModelWireFrame(HINSTANCE instance, HWND owner) {
  ModelSettings* s = ActiveModel ? ActiveModel->settings : nullptr;
  HWND view = CurrentModelView;
  if (!s || !view) return 1;
  PRINTDLG& pd = PrintDialogRecord;
  pd.lStructSize = 66;
  pd.hwndOwner = owner;
  pd.hInstance = instance;
  pd.Flags &= ~PD_PRINTSETUP;
  pd.hDC = nullptr;
  if (!PrintDlg(&pd) || !pd.hDC) return 1;
  HDC dc = pd.hDC;
  pd.hDC = nullptr;
  PrintState& p = PlanPrintState;
  p.resolutionX = std::max(1, GetDeviceCaps(dc, LOGPIXELSX));
  p.resolutionY = std::max(1, GetDeviceCaps(dc, LOGPIXELSY));
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const bool tiled = TiledView();
  // The view's projection as its next paint would set it (a view just switched has not been
  // painted yet).
  ProjectViewPointToDrawPlane(ViewTiltDegrees, ViewTurnDegrees, nullptr, nullptr, nullptr, nullptr, PerspectiveOn);
  if (tiled) {
    if (s->F(ModelField::kZoom) != 1.0f) s->Set<float>(ModelField::kZoom, 1.0f);
    CenterViewOnWorkArea();
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  char title[256] = {};
  GetWindowText(GetParent(view), title, sizeof title);
  std::string job = std::string(title).substr(0, 30);
  if (job.empty()) job = LookupUiText("Shapewright Print Job");
  const int pageWidth = GetDeviceCaps(dc, HORZRES), pageHeight = GetDeviceCaps(dc, VERTRES);
  const float pagePixels[4] = {0, 0, float(pageHeight), float(pageWidth)};
  const float pagePoints[4] = {0, 0, float(pageHeight) / p.resolutionY * 72.0f,
                               float(pageWidth) / p.resolutionX * 72.0f};
  // The region: the view window for a fitted print, the objects' view box for a tiled one.
  float region[4];
  RECT client{};
  GetClientRect(view, &client);
  HDC viewDc = GetDC(view);
  DPtoLP(viewDc, reinterpret_cast<POINT*>(&client), 2);
  ReleaseDC(view, viewDc);
  int columns = 1, rows = 1;
  float scaleX = 1, scaleY = 1;
  if (tiled) {
    ModelViewRect box;
    for (const ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
      if (l->visible)
        for (const ModelObject* o = l->firstObject; o; o = o->next) AddObjectToViewBounds(o, false, &box, false);
    region[0] = box.top, region[1] = box.left, region[2] = box.bottom, region[3] = box.right;
    TilePagesAtActualSize(region, pagePoints, &columns, &rows, &scaleX, &scaleY);
    ++rows;  // a row of pages more, below the objects
  } else {
    region[0] = float(client.top), region[1] = float(client.left), region[2] = float(client.bottom),
    region[3] = float(client.right);
    scaleX = scaleY = FitRegionToPage(region, pagePixels);
  }
  p.factorX = scaleX, p.factorY = scaleY;
  // A tiled print starts at the region's corner (grown as the tiling grew it); a fitted one puts
  // the middle of what the view shows at the page's centre.
  float grown[4];
  std::copy(region, region + 4, grown);
  if (tiled && (region[0] > 30000 || region[1] > 30000 || region[2] < -30000 || region[3] < -30000))
    WorkingAreaRegion(grown);
  const float middleX = (region[1] + region[3]) / 2, middleY = (region[0] + region[2]) / 2;
  const int startX = tiled ? int((grown[1] - kTileMargin) * scaleX) : int(middleX * scaleX) - pageWidth / 2;
  const int startY = tiled ? int((grown[0] - kTileMargin) * scaleY) : int(middleY * scaleY) - pageHeight / 2;
  DOCINFO doc{};
  doc.cbSize = sizeof doc;
  doc.lpszDocName = job.c_str();
  if (StartDoc(dc, &doc) > 0) {
    for (int copy = 0; copy < std::max<int>(1, pd.nCopies); ++copy)
      for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
          // A page that fails ends its row; the next rows are still tried.
          if (StartPage(dc) <= 0) break;
          p.printing = 1;
          p.printDC = dc;
          SelectObject(dc, GetStockObject(NULL_BRUSH));
          SetBkMode(dc, TRANSPARENT);
          SetWindowOrgEx(dc, startX + column * pageWidth, startY + row * pageHeight, nullptr);
          float area[4];
          WorkingAreaRegion(area);
          const RECT floor{LONG(area[1]), LONG(area[0]), LONG(area[3]), LONG(area[2])};
          PrintDesignGrids(dc);
          DrawModelLayers(dc, ActiveModel->firstLayer, &floor, kDrawAll);
          p.printing = 0;
          p.printDC = nullptr;
          if (EndPage(dc) <= 0) break;
        }
    EndDoc(dc);
  }
  p.printing = 0;
  p.printDC = nullptr;
  SetCursor(previous);
  DeleteDC(dc);
  return 0;
}

bool RunPrintWireFrameCommand(HWND frame) {
  ModelSettings* s = ActiveModelSettings();
  if (!s) return false;
  // The style, the view mode and the see-through display come back as they were, whichever they
  // were.
  const int16_t style = s->I16(ModelCommandField::kRenderStyle), mode = s->I16(ModelCommandField::kViewMode);
  const uint8_t seeThrough = s->U8(ModelCommandField::kSeeThrough);
  if (style != 1) SendMessage(frame, WM_COMMAND, kModelCmdWireFrame, 0);
  // Printed from the 3D render view, the edit, drawing and 3D-origin tool groups are put away
  // while the pages are made; those shown before come back after.
  std::vector<HWND> hidden;
  if (mode == 2)
    for (int first : {200, 300, 550})
      if (HWND group = ModellerToolGroupWindow(first); group && IsWindowVisible(group)) {
        ShowWindow(group, SW_HIDE);
        hidden.push_back(group);
      }
  const bool printed = PrintModelWireFrame(TheProgram().instance, frame) == 0;
  for (HWND group : hidden)
    if (IsWindow(group)) ShowWindow(group, SW_SHOWNOACTIVATE);
  if (!hidden.empty() && ActiveModel && ActiveModel->strip) InvalidateRect(ActiveModel->strip, nullptr, TRUE);
  if (ModelSettings* now = ActiveModelSettings()) {
    now->Set<int16_t>(ModelCommandField::kRenderStyle, style);
    now->Set<int16_t>(ModelCommandField::kViewMode, mode);
    now->Set<uint8_t>(ModelCommandField::kSeeThrough, seeThrough);
  }
  UpdateModellerMenus();
  InvalidateModelView();
  return printed;
}
