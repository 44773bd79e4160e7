#include "apps/animator/program/frame_dispatcher.h"

#include "apps/animator/engine/path_editing.h"
#include "apps/animator/engine/path_selection.h"

#include "apps/animator/editor/frame_loop.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "apps/animator/files/animator_stream.h"
#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/files/exchange_client.h"
#include "apps/animator/model/frame_plan.h"
#include "apps/animator/editor/path_dialogs.h"
#include "apps/animator/editor/path_panel.h"
#include "apps/animator/model/path_records.h"
#include "apps/animator/engine/record_edits.h"
#include "apps/animator/files/video_writer.h"
#include "apps/animator/files/image_output.h"
#include "core/program/command_ids.h"
#include "view3d/sun_shading.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/kinds/light_fields.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "core/records/selection.h"
#include "files/undo_push.h"
#include "files/design_stream.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/ui/menu.h"
#include "platform/ui/ui.h"
#include "plan/plan_canvas.h"
#include "services/file_dialogs.h"
#include "services/frame_command_table.h"
#include "services/frame_panes.h"
#include "services/input_polling.h"
#include "services/tool_button_panes.h"
#include "services/program_services.h"
#include "services/view3d_window.h"
#include "shell/frame.h"
#include "apps/animator/engine/model_rebuild.h"
#include "apps/animator/engine/small_dialogs.h"
#include "apps/animator/engine/status_bar.h"
#include "shell/menu_states.h"
#include "shell/plan_shell_services.h"
#include "view3d/light_fixtures.h"

namespace {

// ----- the undo ring

const char* SnapshotFolder();

const UndoProfile kDadarazaUndoProfile = {
    "\\animData", ".dat", "", kDefaultUndoCapacity, false, SnapshotFolder, WriteDadarazaSnapshot, ReadDadarazaSnapshot,
};


// ----- commands

HWND ActiveDesignWindow() {
  return MdiClientWindow ? (HWND)SendMessage(MdiClientWindow, WM_MDIGETACTIVE, 0, 0) : nullptr;
}

bool RunEditor(int id, HWND frame, const FrameCommandContext& context, WPARAM wParam, LPARAM lParam) {
  FrameCommandHandler editor = FindEditorFrameCommandHandler(id);
  return editor ? editor(frame, context, wParam, lParam) : false;
}

void Tell(const char* text) {
  MessageBox(nullptr, LookupUiText(text), LookupUiText(ProgramTitle), MB_OK | MB_TASKMODAL);
}

bool Nothing(HWND, const FrameCommandContext&, WPARAM, LPARAM) { return true; }

// A walk-through needs an active path; without one the user is told why nothing plays.
bool HasPathsToPlay(bool exporting) {
  if (!ActivePathsInPlayOrder().empty()) return true;
  const bool none = AnimationPathsOfDesign().empty();
  if (exporting)
    Tell(none ? "There are no animation paths to export." : "None of the animation paths is active, so there is "
                                                            "nothing to export.");
  else
    Tell(none ? "There are no animation paths to play." : "None of the animation paths is active, so there is "
                                                          "nothing to play.");
  return false;
}

// 5405 and 5411: the walk-through along the active paths, or along their selected segments.
bool Preview(HWND, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  if (!HasPathsToPlay(false)) return true;
  const bool fromKeyPoint = LOWORD(wParam) == kAnimCmdPreviewSelected;
  if (fromKeyPoint) SelectKeyPointsAfterSelected();
  PlayOrExportAnimation(false, fromKeyPoint);
  return true;
}

// Quick Tips: the animator's tips are the pages of its help, opened at their contents as Help >
// Contents opens them.
bool QuickTips(HWND frame, const FrameCommandContext& context, WPARAM, LPARAM) {
  RunEditor(kCmdHelpContents, frame, context, MAKEWPARAM(kCmdHelpContents, 0), 0);
  return true;
}

// The ids the animator has no handler for go to the design window, which ignores them.
bool ToDesignWindow(HWND, const FrameCommandContext&, WPARAM wParam, LPARAM lParam) {
  HWND child = ActiveDesignWindow();
  if (child && IsWindow(child)) SendMessage(child, WM_COMMAND, wParam, lParam);
  return false;
}

// 5287 and 5288: the framing and the completion phase of the 3D view.
bool BuildPhase(HWND, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  SetBuildPhaseForDadaraza(LOWORD(wParam) == kCmd3DFraming);
  return true;
}

bool Clear(HWND frame, const FrameCommandContext& context, WPARAM wParam, LPARAM lParam) {
  RunEditor(LOWORD(wParam), frame, context, wParam, lParam);
  RefreshExportPanel();
  return true;
}

// The animation paths only: the received design is never selected whole.
bool SelectAll(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  SelectAllPaths();
  return true;
}

int CountPaths(bool selectedOnly) { return CountAnimationPaths(selectedOnly, false, false, nullptr); }

// A dialog's change of the paths: the design has changed, one undo step, the side panels and
// the video's totals follow.
void Recorded(const char* label) {
  if (DesignSettings* s = ActiveSettings()) s->modified = 1;
  PushUndoStateForAddOns(LookupUiText(label));
  RefreshExportPanel();
}

bool PathOrder(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  if (CountPaths(false) > 0 && ShowPathOrderDialog(ActiveSettings())) Recorded("Path Order");
  return true;
}

// 3D Lighting: the animator's sunlight switch, the selected key points take what changed.
bool Lighting(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  if (ShowLightingDialogForDadaraza(ActiveSettings())) {
    UpdateSunDirection();
    RequestViewRedraw();
    Recorded("3D Lighting");
  }
  return true;
}

// Fit to Window: from the start zoom and the reset plan, the zoom that shows every path and the
// received design.
bool FitToWindow(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* s = context.settings;
  if (!s) return true;
  s->planZoom = 0.6f;
  ResetPlanViewForAddOns();
  s->zoomValueA = 0.6f;
  ZoomViewToFitForAddOns(ActivePlanCanvas);
  return true;
}

bool PathElevation(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  ShowDefaultPathElevationDialog(ActiveSettings());
  InvalidatePlanView();
  return true;
}

bool PathName(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  const int selected = CountPaths(true);
  if (selected >= 2)
    Tell("More than one animation path is selected, please select only one path before using this option.");
  else if (selected == 0)
    Tell("Please select one animation path to name before using this option.");
  else if (ShowPathNameDialog(ActiveSettings()))
    Recorded("Path Name");
  InvalidatePlanView();
  return true;
}

bool SavePaths(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  if (CountPaths(false) == 0) {
    Tell("There are no animation paths to save.");
    return true;
  }
  static char file[kFileDialogBufferSize];
  char title[kFileDialogBufferSize] = "";
  PreparePathFileDialog(frame);
  ProposeFilePath(file, sizeof file, LookupUiText("Untitled.QAP"));
  if (!ShowSaveFileDialog(frame, file, title)) return true;
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  WritePathFile(file);  // a failure is told by the writer's own box
  SetCursor(previous);
  return true;
}

// 5413 and 5419: the paths of a path file, in place of the design's or after them; the sample
// paths open the dialog in their folder of the program.
bool ImportPaths(HWND frame, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  static char file[kFileDialogBufferSize];
  char title[kFileDialogBufferSize] = "";
  PreparePathFileDialog(frame);
  std::snprintf(file, sizeof file, "%s", "*.QAP");
  const std::string samples = TheProgram().folder + "\\Plugins\\Davurezi\\SamplePaths";
  if (LOWORD(wParam) == kAnimCmdSamplePaths) FileDialogRecord.lpstrInitialDir = samples.c_str();
  const BOOL chosen = ShowOpenFileDialogForDadaraza(frame, file, title);
  FileDialogRecord.lpstrInitialDir = nullptr;
  if (!chosen) return true;
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const bool read = ReadPathFile(file);
  SetCursor(previous);
  if (!read) {
    file[0] = title[0] = 0;
    MessageBeep(0);
    return true;
  }
  PushUndoStateForAddOns(LookupUiText("Import Path"));
  return true;
}

bool ToggleHideText(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  AnimatorSettings.hideText = AnimatorSettings.hideText ? 0 : 1;
  InvalidatePlanView();
  return true;
}

bool ToggleUpdateOnDrag(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  AnimatorSettings.update3DOnDrag = AnimatorSettings.update3DOnDrag ? 0 : 1;
  InvalidatePlanView();
  return true;
}

bool ToggleVisiblePlan(HWND, const FrameCommandContext& context, WPARAM wParam, LPARAM) {
  if (!context.settings) return true;
  context.settings->visiblePlans ^= 1u << (LOWORD(wParam) - 5500);
  UpdateFrameMenuState();
  InvalidatePlanView();
  return true;
}

// The suite's video player with the video's path as its one argument after "/R". When it cannot
// be started the message names the program that is missing (or could not run) and why, after
// `done` (what was done before the player was asked for, or null).
void StartVideoPlayer(const char* video, const char* done) {
  // "Reelrun.exe" of the program folder is the suite's player there, as the process layer finds it.
  const std::string named = TheProgram().folder + "\\Reelrun.exe";
  casarix::ParsedCommandLine found;
  casarix::SpawnRequest player;
  player.program = casarix::ParseCommandLine(named, &found) && !found.program.empty() ? found.program
                                                                                      : casarix::ResolvePath(named);
  player.args = {"/R", casarix::ResolvePath(video)};
  player.showCmd = SW_SHOWNORMAL;
  int error = 0;
  if (casarix::StartProgram(player, &error)) return;
  char why[1024];
  if (error == ENOENT)
    std::snprintf(why, sizeof why, LookupUiText("The video player %s was not found, so the video cannot be played."),
                  player.program.c_str());
  else
    std::snprintf(why, sizeof why, LookupUiText("The video player %s could not be started (%s)."),
                  player.program.c_str(), std::strerror(error));
  const std::string text = done ? std::string(done) + "\n\n" + why : why;
  MessageBox(nullptr, text.c_str(), LookupUiText("Video Player Cannot Open"),
             MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

// "Open Video File...": the chosen video plays in the suite's video player.
bool OpenVideo(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  static char file[kFileDialogBufferSize] = "*.AVI";
  char title[kFileDialogBufferSize] = "";
  PrepareVideoFileDialog(frame);
  if (!file[0]) std::strcpy(file, "*.AVI");
  if (!ShowOpenFileDialogForDadaraza(frame, file, title) || TheProgram().folder.empty()) return true;
  VideoExport.successful = false;
  StartVideoPlayer(file, nullptr);
  return true;
}

// "Export Animation Video...": the walk-through written as a video; a complete one plays when the
// panel says so.
bool ExportVideo(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  if (!HasPathsToPlay(true)) return true;
  PlayOrExportAnimation(true, false);
  if (TheProgram().folder.empty() || !AnimatorSettings.playAfterExport || !VideoExport.successful) return true;
  CompactVideoFile(VideoTargetFile);
  VideoExport.successful = false;
  char done[1024];
  std::snprintf(done, sizeof done, LookupUiText("The video was exported to %s."),
                casarix::ResolvePath(VideoTargetFile).c_str());
  StartVideoPlayer(VideoTargetFile, done);
  return true;
}

// 5377..5380: the 3D view shown, then printed through the print program.
bool PrintViewImage(HWND frame, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  SendMessage(frame, WM_COMMAND, kCmdWindow3DFull, 0);
  Print3DViewImageForDadaraza(LOWORD(wParam));
  return true;
}

// "Vivascope" (5260): the 3D view at the bottom right of the design area, its render area at the
// chosen video size.
bool ShowVivascope(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  ShowViewAtVideoSize();
  if (HWND design = ActiveDesignWindow()) SetWindowPos(design, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  RefreshExportPanel();
  return true;
}

// Open (command 3, no menu item): a design file of the design family in place of the design.
bool OpenDesign(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  static char file[kFileDialogBufferSize];
  char title[kFileDialogBufferSize] = "";
  PrepareDesignFileDialog(frame);
  std::snprintf(file, sizeof file, "%s", "*.QRO;*.QSH;*.QDV");
  if (!ShowOpenFileDialogForDadaraza(frame, file, title)) return true;
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const bool read = OpenDesignFileForDadaraza(file);
  SetCursor(previous);
  if (!read) {
    MessageBeep(0);
    return true;
  }
  if (ActiveDesign) SetListSelection(ActiveDesign->firstFloor, 2, false);
  ResetUndoRingForDadaraza();
  InvalidatePlanView();
  RequestViewRedraw();
  RefreshExportPanel();
  return true;
}

// The tool shortcuts press the button of their tool in the edit-tool strip; 5188 names a strip
// the animator does not have.
bool PressToolButton(HWND, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  static constexpr std::pair<int, int> kTools[] = {{5180, 201}, {5181, 202}, {5191, 203},
                                                   {5197, 204}, {5187, 206}, {5186, 211}};
  for (const auto& [command, tool] : kTools) {
    if (command != LOWORD(wParam)) continue;
    if (HWND button = ToolButtonOf(tool)) {
      PostMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
      PostMessage(button, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    }
  }
  return true;
}

// ----- menu state

void Check(HMENU menu, UINT id, bool on) { CheckMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED)); }

}  // namespace

// ===================================================================== the undo ring

UndoRing DadarazaUndoRing = [] {
  UndoRing ring;
  ring.profile = &kDadarazaUndoProfile;
  return ring;
}();

namespace {

// The snapshots' folder, made when missing; the ring remembers each one it is handed (the home
// folder can change when the exchange file names Casarix's) so that they go again with the
// snapshots when the animator ends.
const char* SnapshotFolder() {
  static std::string folder;
  folder = TheProgram().folder.empty() ? std::string() : TheProgram().folder + "\\plugins\\Davurezi\\Data";
  if (!folder.empty()) UseUndoSnapshotFolder(DadarazaUndoRing, folder, folder);
  return folder.c_str();
}

}  // namespace

void RemoveAnimatorTemporaryFiles() {
  AsAnimator animator;
  RemoveUndoSnapshotsAndFolders(DadarazaUndoRing);
}

void ResetUndoRingForDadaraza() {
  AsAnimator animator;
  ResetUndoRing(DadarazaUndoRing);
}

bool PushUndoStateForAddOns(const char* label) {
  AsAnimator animator;
  // Through the program's entry, so that the step is counted and its label kept as every
  // recorded step's is.
  const int32_t steps = UndoStepCount;
  PushUndoState(label);
  return UndoStepCount != steps;
}

void UndoLastActionForAddOns() {
  AsAnimator animator;
  UndoLastAction(DadarazaUndoRing);
}

void RedoLastActionForAddOns() {
  AsAnimator animator;
  RedoLastAction(DadarazaUndoRing);
}

// ===================================================================== commands

bool DadarazaCommandRunsWithoutDesign(int command) {
  switch (command) {
    case kCmdFileExit: case kCmdFileNew: case kCmdFileOpen: case kCmdFileCloseAll:
    case kCmdNoDesign5221: case kCmdNoDesign5222: case kCmdNoDesign5223: case kAnimCmdReadExchange:
      return true;
    default:
      return command >= 48000 && command <= 48009;
  }
}

void RegisterDadarazaFrameCommands() {
  for (int id : {kCmdViewNothing, kCmdHelpNothing, kCmdViewNothing5242, kCmdViewNothing5243, kCmdViewNothing5244})
    RegisterProgramFrameCommands(id, id, Nothing);
  RegisterProgramFrameCommands(kCmdFileOpen, kCmdFileOpen, OpenDesign);
  RegisterProgramFrameCommands(kCmdEditDelete, kCmdEditDelete, Clear);
  RegisterProgramFrameCommands(kCmdEditClear, kCmdEditClear, Clear);
  RegisterProgramFrameCommands(kCmdEditSelectAll, kCmdEditSelectAll, SelectAll);
  // The preview, the export and the path files and dialogs come with their own parts.
  RegisterProgramFrameCommands(kAnimCmdExportVideo, kAnimCmdExportVideo, ExportVideo);
  RegisterProgramFrameCommands(kCmdWindow3DFull, kCmdWindow3DFull, ShowVivascope);
  RegisterProgramFrameCommands(kCmd3DImageHalfSize, kCmd3DImageFullSize3, PrintViewImage);
  RegisterProgramFrameCommands(kAnimCmdPathElevation, kAnimCmdPathElevation, PathElevation);
  RegisterProgramFrameCommands(kCmd3DLighting, kCmd3DLighting, Lighting);
  RegisterProgramFrameCommands(kCmd3DFraming, kCmd3DCompletion, BuildPhase);
  // A light's Light Properties... opens the lighting of the scene, where the animator keeps it.
  RegisterProgramFrameCommands(kAnimCmdLightProperties, kAnimCmdLightProperties, Lighting);
  RegisterSmallDialogCommandsForDadaraza();
  RegisterProgramFrameCommands(kCmdViewFitToWindow, kCmdViewFitToWindow, FitToWindow);
  RegisterProgramFrameCommands(kAnimCmdQuickTips, kAnimCmdQuickTips, QuickTips);
  RegisterProgramFrameCommands(kAnimCmdPreview, kAnimCmdPreview, Preview);
  RegisterProgramFrameCommands(kAnimCmdPreviewSelected, kAnimCmdPreviewSelected, Preview);
  RegisterProgramFrameCommands(kAnimCmdPathOrder, kAnimCmdPathOrder, PathOrder);
  RegisterProgramFrameCommands(kAnimCmdPathName, kAnimCmdPathName, PathName);
  RegisterProgramFrameCommands(kAnimCmdSavePaths, kAnimCmdSavePaths, SavePaths);
  RegisterProgramFrameCommands(kAnimCmdImportPaths, kAnimCmdImportPaths, ImportPaths);
  RegisterProgramFrameCommands(kAnimCmdSamplePaths, kAnimCmdSamplePaths, ImportPaths);
  RegisterProgramFrameCommands(kAnimCmdOpenVideo, kAnimCmdOpenVideo, OpenVideo);
  RegisterProgramFrameCommands(kAnimCmdHideText, kAnimCmdHideText, ToggleHideText);
  RegisterProgramFrameCommands(kAnimCmdUpdate3DOnDrag, kAnimCmdUpdate3DOnDrag, ToggleUpdateOnDrag);
  RegisterProgramFrameCommands(5500, 5508, ToggleVisiblePlan);
  for (int id : {5180, 5181, 5186, 5187, 5188, 5191, 5197}) RegisterProgramFrameCommands(id, id, PressToolButton);
  // Ctrl+D has no part in the animator: the design window sees it.
  RegisterProgramFrameCommands(5067, 5067, ToDesignWindow);
}

// ===================================================================== menu state

void UpdateFrameMenuState() {
  DesignRecord* design = ActiveDesign;
  HMENU menu = TheProgram().frame ? GetMenu(TheProgram().frame) : nullptr;
  if (!design || !design->settings || !ActivePlanCanvas || !menu) return;
  const DesignSettings* s = design->settings;
  UpdateSharedMenuChecks(menu, design);
  Check(menu, kAnimCmdHideText, AnimatorSettings.hideText != 0);
  Check(menu, kAnimCmdUpdate3DOnDrag, AnimatorSettings.update3DOnDrag != 0);
  for (UINT bit = 0; bit < 9; ++bit) Check(menu, 5500 + bit, (s->visiblePlans >> bit) & 1u);
  Check(menu, kCmd3DLucidra, s->seeThrough != 0);
  SetUndoRedoMenuItems(menu);
}

void UpdateDocumentTitle(DesignSettings* settings) { SetDesignWindowTitle(settings); }

// ===================================================================== keys and loops

void TrackTypedWord(WPARAM) {
  // The typed-word tracker comes with the path tools.
}

void HandleEditKeys(WPARAM key, LPARAM keyData) {
  FlushPendingRedraws();
  TrackTypedWord(key);
  // Delete and Backspace delete as Edit > Clear does: a door or window is picked inside its wall.
  HandleSelectionEditKey(key, false, keyData, DeleteKeyReach::kSelectedParts);
}

bool CheckUserInterruptForAddOns(MSG* msg) { return CheckFirstMessageInterrupts(msg, InterruptKinds::kPressesAndKeys); }
bool CheckUserInterruptIgnoringTabForAddOns(MSG* msg) {
  return CheckFirstMessageInterrupts(msg, InterruptKinds::kPressesAndKeysButTab);
}
bool CheckUserInterruptNoDoubleClickForAddOns(MSG* msg) {
  return CheckFirstMessageInterrupts(msg, InterruptKinds::kNoDoubleClick);
}
bool CheckUserInterruptMouseOnlyForAddOns(MSG* msg) { return CheckFirstMessageInterrupts(msg, InterruptKinds::kPressesOnly); }

void FreeLayerObjects(LayerRecord* floor) {
  if (!floor) return;
  for (ObjectRecord* o = floor->firstObject; o;) {
    ObjectRecord* next = o->next;
    FreeObjectForAddOns(o);
    o = next;
  }
}

// ===================================================================== lights

void NormaliseReceivedLights() {
  if (!ActiveDesign || !ActiveSettings()) return;
  auto normalise = [](ObjectRecord* light, int32_t value) {
    if (LightDimmer(light) >= 256) {
      LightDimmer(light) = value;
      LightSwitchWord(light) = 0;
    }
    if (LightGlowDimmer(light) > 100.0f || LightGlowDimmer(light) < 1.0f) {
      LightGlowDimmer(light) = 100.0f;
      LightSwitchWord(light) = 0;
    }
  };
  for (LayerRecord* floor = FindLayerByName("First Floor"); floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
      if (ObjectRecord* light = FixtureLightPart(o)) {
        normalise(light, 53);
      } else if (o->kind == ObjectKind::Wall) {
        for (ObjectRecord* c = o->firstChild; c; c = c->next)
          if (IsWallLight(c)) normalise(c, 50);
      }
    }
}
