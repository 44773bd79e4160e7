#include "shell/toolpod_launch.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/operation_dispatch.h"
#include "core/program/program_identity.h"
#include "core/records/selection.h"
#include "core/geometry/transforms.h"
#include "core/records/embedded_data.h"
#include "files/exchange_file.h"
#include "files/toolpod_descriptors.h"
#include "files/toolpod_exchange.h"
#include "materials/palette_bar.h"
#include "plan/plan_canvas.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/ui/cursor.h"
#include "platform/ui/ui.h"
#include "services/file_dialogs.h"
#include "services/frame_link.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "services/peer_programs.h"
#include "shell/frame_commands.h"
#include "shell/program_messages.h"

#include <string>

namespace {

// Tools that are commands of the frame rather than programs.
struct CommandTool {
  int32_t id;
  int command;
};
constexpr CommandTool kCommandTools[] = {
    {107, kCmdLibraryEditShapewright}, {108, kCmdFileScalekit}, {109, kCmdLibraryImagePanel}, {110, kCmdLibraryCabinets}};

bool DesignKnowsTool(int32_t id) {
  for (const EmbeddedDataBlock* b = ActiveDesign->embeddedData; b; b = b->next)
    if (b->toolId == id) return true;
  return false;
}

}  // namespace

void MoveSelectionCentreTo(float x, float z) {
  if (!ActiveDesign || !ActiveDesign->firstFloor) return;
  float box[6];
  ResetBox(box);
  AccumulateLevelExtents(ActiveDesign->firstFloor, true, box, true);
  if (box[1] > box[4] || box[2] > box[5]) return;  // nothing selected
  TransformParams move{};
  move.offset[0] = x - (box[1] + box[4]) / 2;
  move.offset[2] = z - (box[2] + box[5]) / 2;
  move.scale[0] = move.scale[1] = move.scale[2] = 1.0f;
  ApplyOperationToLayers(ActiveDesign->firstFloor, true, kOperationMove, &move);
  InvalidatePlanView();
}

namespace {

// Tool 133 gets the selected mesh or modeller group alone, centred in the plan; the centre it had
// is kept to move it back, and the tool's answer by the same amount.
struct Recentred {
  ObjectRecord* group = nullptr;
  float centre[2] = {0, 0};
};
Recentred RecentreForTool() {
  Recentred r;
  ObjectRecord* found = FindSelectedMeshGroup(true);
  if (found) found = FindOutermostGroup(found);
  SetListSelection(ActiveDesign->firstFloor, 2, false);
  if (found) {
    SelectPlanObject(found, 0, true);
    RecomputeObjectExtents(found);
    r.group = found;
    r.centre[0] = (found->box[4] + found->box[1]) / 2;
    r.centre[1] = (found->box[5] + found->box[2]) / 2;
    float rect[4] = {};
    CenterObjectsInCanvas(true, rect);
    RecomputeObjectExtents(found);
    InvalidatePlanView();
  }
  ExchangeRecentringFlag = true;
  return r;
}

// The started tool's process: when it ends while it is starting or holds the design without having
// said it closed, it counts as closed without an update. Seen ended once, it is given one more tick
// for a closing message already on its way.
constexpr UINT_PTR kToolWatchTimer = 0x7A11;
constexpr UINT kToolWatchMs = 500;
int WatchedProcess = 0;
int EndedTicks = 0;

void StopWatching(HWND frame) {
  KillTimer(frame, kToolWatchTimer);
  WatchedProcess = 0;
  EndedTicks = 0;
}

void WatchTick(HWND frame, UINT, UINT_PTR, DWORD) {
  if (LaunchedToolpodId == 0 && ToolpodOpenId == 0) {
    StopWatching(frame);
    return;
  }
  if (casarix::IsProgramRunning(WatchedProcess)) return;
  if (++EndedTicks < 2) return;
  StopWatching(frame);
  EndToolpodWithoutUpdate();
}

}  // namespace

float ToolpodCentre[2] = {0, 0};

bool LaunchFrameToolpod(const ToolpodRecord* record) {
  HWND frame = TheProgram().frame;
  if (ViewFrameWindow && IsWindowVisible(ViewFrameWindow)) {
    LayoutPaletteBar(0);
    ShowWindow(ViewFrameWindow, SW_HIDE);
    if (frame) RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
  if (ToolpodOpenId != 0) {
    CheckToolpodOpen();
    return false;
  }
  if (ContentUpdaterRunning) {
    CheckContentUpdaterRunning();
    return false;
  }
  if (!record || !ActiveDesign || !ActiveSettings()) return false;
  if (!DesignKnowsTool(record->id)) return false;
  for (const CommandTool& t : kCommandTools) {
    if (t.id != record->id) continue;
    SendFrameCommand(frame, t.command);
    return true;
  }
  if (record->folderPath.empty() || record->programPath.empty()) return false;
  Recentred recentred;
  if (record->id == kRecentringToolId) recentred = RecentreForTool();
  ToolpodCentre[0] = recentred.centre[0];
  ToolpodCentre[1] = recentred.centre[1];
  SetWorkingDirectoryToProgram();
  const std::string exchange = record->folderPath + "\\Data.QXF";
  bool written;
  {
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    written = WriteExchangeFile(exchange.c_str(), record->id, record->minFileVersion, record->fileVersion);
  }
  if (ExchangeRecentringFlag && recentred.group) MoveSelectionCentreTo(recentred.centre[0], recentred.centre[1]);
  ExchangeRecentringFlag = false;
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  // A tool started on a file that could not be written would work on an older design (the writer
  // has said why).
  if (!written) {
    LaunchedToolpodId = 0;
    return false;
  }
  // The program and exactly one argument, the exchange file's path: no command line is joined
  // from the paths and split again.
  casarix::SpawnRequest start;
  start.program = casarix::ResolvePath(record->programPath);
  start.args = {casarix::ResolvePathForWriting(exchange)};  // where the file lies, as the system writes it
  start.showCmd = SW_SHOWNORMAL;
  LaunchedToolpodId = record->id;
  // Held until the tool has answered or is gone: it tells the tool that its answer is awaited.
  HoldToolpodConnection();
  int error = 0, process = 0;
  if (!casarix::StartProgram(start, &error, &process)) {
    ReleaseToolpodConnection();
    const std::string name = ReadToolpodDisplayName(*record);
    const std::string text = std::string(LookupUiText("An error was detected while opening the Toolpod:  ")) + name +
                             "\n\n" +
                             LookupUiText("Please make sure this Toolpod was properly installed and enough memory is "
                                          "available.");
    const std::string caption = name + LookupUiText(" Cannot Open");
    MessageBox(nullptr, text.c_str(), caption.c_str(), MB_OK);
    LaunchedToolpodId = 0;
    return false;
  }
  LaunchedToolpodId = record->id;
  if (frame && process != 0) {
    WatchedProcess = process;
    EndedTicks = 0;
    SetTimer(frame, kToolWatchTimer, kToolWatchMs, WatchTick);
  }
  return true;
}
