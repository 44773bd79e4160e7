#include "pages/tips_dialog.h"

#include <cstdio>
#include <string>

#include "core/program/command_ids.h"
#include "core/text/localisation.h"
#include "core/program/tool_state.h"
#include "pages/modal_dialogs.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/dialog.h"
#include "platform/ui/paint.h"
#include "platform/ui/resource.h"
#include "platform/ui/ui.h"
#include "services/preferences.h"
#include "services/program_services.h"

TipsState TheTipsState;

// The topic of each tool: its key in the tips file and the name its caption shows.
struct TipsTopic {
  int32_t tool;
  const char* key;
  const char* name;
};

namespace {

constexpr int kTip = 5, kPager = 6, kVideo = 10, kBack = 4, kNext = 3;
constexpr int kTipPicture = 103;
constexpr DWORD kLongestTip = 1021;

constexpr TipsTopic kTopics[] = {
    {100, "Photo", "Imagora"},
    {200, "Gen", ""},
    {201, "ResizeSeg", "Resize"},
    {202, "Rotate", "Rotate"},
    {203, "Zoom", "Zoom"},
    {204, "Pan", "Pan"},
    {205, "VPoint", "ViewPoint"},
    {206, "Text", "Multi-Line Text"},
    {207, "Text", "Rotated Text"},
    {208, "Dim", "Dimension Wall"},
    {209, "Dim", "Zero-Offset Dimension"},
    {210, "Dim", "Offset Dimension"},
    {211, "Dim", "Length Dimension"},
    {212, "Dim", "Diameter Dimension"},
    {213, "LDim", "Leader Dimension"},
    {3550, "Select3D", "Select 3D"},
    {3555, "EyeDrop", "Find Applied"},
    {7000, "FP", "Foundation Perimeter"},
    {7001, "SB", "Stiffener Beam"},
    {7002, "Pier", "Foundation Pier"},
    {7003, "Strand", "Post-Tension Strand"},
    {7004, "FSlope", "Foundation Slope"},
    {7050, "EW", "Exterior Wall"},
    {7051, "EWCL", "Exterior Wall"},
    {7052, "IW", "Interior Wall"},
    {7053, "IWCL", "Interior Wall"},
    {7054, "CW", "Curved Wall"},
    {7055, "BayWall", "Bay Wall"},
    {7056, "WB", "Wall-Break"},
    {7057, "Door", "Door"},
    {7058, "Window", "Window"},
    {7059, "SStair", "Straight Stairway"},
    {7060, "CStair", "Curved Stairway"},
    {7061, "SRail", "Straight Railing"},
    {7062, "CRail", "Curved Railing"},
    {7063, "Floor", "Floor"},
    {7064, "Floorout", "Floor Cutout"},
    {7065, "Accessories", "Accessories"},
    {7066, "Object", "Object Library"},
    {7067, "CO", "Cased Opening"},
    {7100, "110v", "110v Receptacle"},
    {7101, "WProof", "110v GFI/Switched/Weather-Proof Receptacle"},
    {7102, "110vFC", "110v Floor/Ceiling Receptacle"},
    {7103, "220v", "220v Receptacle"},
    {7104, "220vFC", "220v Floor/Ceiling Receptacle"},
    {7105, "Switch", "Switch"},
    {7106, "345Switch", "3/4/5-Way Switch"},
    {7107, "DWProof", "Dimmer/Weather-Proof Switch"},
    {7108, "Connect", "Switch Connector"},
    {7109, "Fix", "Fixture Light"},
    {7110, "Flood", "Flood Light"},
    {7111, "Fan", "Ceiling Fan"},
    {7112, "Cable", "Cable Outlet"},
    {7113, "Phone", "Phone Outlet"},
    {7114, "Smoke", "Smoke Detector"},
    {7115, "Thermo", "Thermostat"},
    {7200, "HoseB", "Hose Bib"},
    {7201, "GasB", "Gas Bib"},
    {7202, "Drain", "Floor Drain"},
    {7203, "Toilet", "Toilet"},
    {7204, "SSink", "Single Sink"},
    {7205, "DSink", "Double Sink"},
    {7206, "TSink", "Triple Sink"},
    {7207, "OSink", "Oval Sink"},
    {7208, "Bath", "Bath Tub"},
    {7209, "Spa", "Spa Tub"},
    {7210, "Shower", "Shower"},
    {7211, "WaterH", "Water Heater"},
    {7300, "Gable", "Gable"},
    {7301, "Hip", "Hip"},
    {7302, "HipGable", "Hip/Gable"},
    {7303, "GableC", "Gable Connector"},
    {7304, "HipC", "Hip Connector"},
    {7305, "CrossC", "Cross Connector"},
    {7306, "FH", "Freehand Roof"},
    {7307, "FourFH", "Four-Point Freehand Roof"},
    {7308, "ThreeFH", "Three-Point Freehand Roof"},
    {7309, "DormerCO", "Dormer Cutout"},
    {7310, "SkyLT", "Skylight"},
    {7400, "Duct", "Air Duct"},
    {7401, "FReg", "Floor Register"},
    {7402, "CReg", "Ceiling Register"},
    {7403, "Return", "Air Return"},
    {7404, "Furnace", "Furnace"},
    {7405, "AirCond", "Air Conditioner"},
    {7406, "HPump", "Heat Pump"},
    {7407, "BBHeater", "Baseboard Heater"},
    {7500, "PLine", "Property Line"},
    {7501, "GFill", "Ground Fill Region"},
    {7502, "PathDrive", "Pathway/Driveway"},
    {7503, "Fill", "Fill"},
    {7504, "Edge", "Edging"},
    {7505, "Fence", "Fence"},
    {7506, "Gate", "Gate"},
    {7507, "RW", "Retaining Wall"},
    {7508, "SHead", "Sprinkler Head"},
    {7509, "ETopo", "Excavate Topography"},
    {7510, "SlopeSect", "Slope Lot Section"},
    {7511, "CTopo", "Curved Topography"},
    {7512, "STopo", "Straight-Edge Topography"},
    {7514, "Plant", "Plant Library"},
    {7515, "Slope", "Slope Lot"},
    {7600, "DeckWR", "Deck"},
    {7601, "DeckwoR", "Deck"},
    {7602, "SRailD", "Straight Railing"},
    {7603, "CRailD", "Curved Railing"},
    {7604, "SStairD", "Straight Stairway"},
    {7605, "CStairD", "Curved Stairway"},
    {7606, "DeckCO", "Deck Cutout"},
    {7700, "Rect", "Rectangle"},
    {7701, "Oval", "Circle/Oval"},
    {7702, "Line", "Line"},
    {7703, "Poly", "Polygon"},
    {7704, "Arc", "Arc"},
    {7705, "CircArc", "Circular Arc"},
    {7706, "Multi", "Multigon"},
    {7707, "Spline", "Curve"},
};

std::string TipsFile() { return casarix::GetProgramFolder() + "\\TarvoTT.QTT"; }

std::string ReadTip(int32_t index) {
  char text[kLongestTip] = "";
  const std::string& key = TheTipsState.key;
  GetPrivateProfileString(key.c_str(), (key + std::to_string(index)).c_str(), "", text, sizeof text, TipsFile().c_str());
  return text;
}

void ShowTip(HWND dialog) {
  SetDlgItemText(dialog, kTip, TheTipsState.index > 0 ? ReadTip(TheTipsState.index).c_str() : "");
  char pager[64];
  std::snprintf(pager, sizeof pager, "%ld%s%ld", static_cast<long>(TheTipsState.index), LookupUiText(" of "),
                static_cast<long>(TheTipsState.count));
  SetDlgItemText(dialog, kPager, pager);
}

void Initialise(HWND dialog) {
  RECT frame{}, r{};
  if (HWND f = TheProgram().frame) GetWindowRect(f, &frame);
  GetWindowRect(dialog, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  SetWindowPos(dialog, nullptr, ((frame.right - frame.left) - w) / 2, ((frame.bottom - frame.top) - h) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(GetDlgItem(dialog, kVideo), ReadVideosPresent() ? SW_SHOW : SW_HIDE);
  TheTipsState.index = 1;
  const TipsTopic* topic = TipsTopicOf(ActiveToolId);
  std::string caption = LookupUiText("(No Tool Selected)");
  if (topic) {
    TheTipsState.key = topic->key;
    caption = *topic->name ? std::string(LookupUiText((std::string(topic->name) + " Tips & Tricks").c_str()))
                           : std::string(LookupUiText("Tips & Tricks"));
  }
  SetWindowText(dialog, caption.c_str());
  const std::string& key = TheTipsState.key;
  TheTipsState.count = key.empty() ? 0 : static_cast<int32_t>(GetPrivateProfileInt(key.c_str(), (key + "Count").c_str(), 0, TipsFile().c_str()));
  if (TheTipsState.count < 0) TheTipsState.count = 0;
  if (TheTipsState.count == 0) {
    TheTipsState.index = 0;
    EnableWindow(GetDlgItem(dialog, kNext), FALSE);
    EnableWindow(GetDlgItem(dialog, kBack), FALSE);
  }
  ShowTip(dialog);
}

void Page(HWND dialog, int step) {
  TipsState& t = TheTipsState;
  if (t.count <= 0) return;
  t.index += step;
  if (t.index > t.count) t.index = 1;
  if (t.index < 1) t.index = t.count;
  ShowTip(dialog);
}

}  // namespace

const TipsTopic* TipsTopicOf(int32_t tool) {
  for (const TipsTopic& t : kTopics)
    if (t.tool == tool) return &t;
  return nullptr;
}

const char* TipsTopicKey(int32_t tool) {
  const TipsTopic* t = TipsTopicOf(tool);
  return t ? t->key : nullptr;
}

INT_PTR CALLBACK TipsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Initialise(dialog);
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(dialog, &ps);
      if (HBITMAP picture = LoadBitmap(ProgramResources(), MAKEINTRESOURCE(kTipPicture))) {
        HDC memory = CreateCompatibleDC(dc);
        BITMAP info{};
        GetObject(picture, sizeof info, &info);
        HGDIOBJ old = SelectObject(memory, picture);
        BitBlt(dc, 3, 3, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(picture);
      }
      EndPaint(dialog, &ps);
      return TRUE;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, kTip))
        return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kNext: Page(dialog, 1); return TRUE;
        case kBack: Page(dialog, -1); return TRUE;
        case kVideo:
          if (HWND frame = TheProgram().frame) SendMessage(frame, WM_COMMAND, kCmdHelpVideo, ActiveToolId);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY:
      TheTipsState.key.clear();
      return FALSE;
    default: return FALSE;
  }
}

void ShowTipsDialog() {
  RunProgramDialog(kTipsDialogId, TipsDialogProc);
}
