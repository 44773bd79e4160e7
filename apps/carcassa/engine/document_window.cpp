#include "apps/carcassa/engine/document_window.h"

#include "apps/carcassa/model/cabinet_gather.h"
#include "apps/carcassa/model/cabinet_state.h"
#include "apps/carcassa/files/cabinet_exchange.h"
#include "apps/carcassa/files/cabinet_files.h"
#include "apps/carcassa/model/carcassa_profile.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/preferences_store.h"
#include "core/program/program_identity.h"
#include "core/records/selection.h"
#include "core/records/selection_marks.h"
#include "files/addon_exchange.h"
#include "files/cabinet_file.h"
#include "files/toolpod_exchange.h"
#include "plan/plan_paint.h"
#include "plan/selection_marks.h"
#include "platform/ui/ui.h"
#include "services/peer_programs.h"
#include "services/preferences.h"
#include "services/program_services.h"
#include "shell/add_on_close.h"
#include "shell/design_window.h"

#include <cstddef>
#include <iterator>

bool CabinetClosingNoticePosted = false;

namespace {

// Where Carcassa's new designs differ from the editor's. The terrain cell, the floor defaults and
// the curve step counts keep the editor's values: later code divides by them.
constexpr SettingsDefault kCarcassaDefaults[] = {
    {offsetof(DesignSettings, groundMaterial), SettingsDefault::kInt16, 1150},
    {offsetof(DesignSettings, dimensionFont), SettingsDefault::kInt32, -16},  // the font's height
    {offsetof(DesignSettings, sunlightOn), SettingsDefault::kByte, 0},
    {offsetof(DesignSettings, SunlightBrightness), SettingsDefault::kInt16, 100},
    {offsetof(DesignSettings, AmbientBrightness), SettingsDefault::kFloat, 1.2},
    {offsetof(DesignSettings, angleFormat), SettingsDefault::kInt16, 2},
    {3656, SettingsDefault::kInt16, 0xA8A8},  // the grid colour
    {3658, SettingsDefault::kInt16, 0xB0B0},
    {3660, SettingsDefault::kInt16, 0xC8C8},
};

constexpr size_t kTopographyLinesShown = 3498;

void PostClosingNotice(bool update) {
  if (CabinetClosingNoticePosted) return;
  CabinetClosingNoticePosted = true;
  const ProgramMessageIds& m = ProgramMessages;
  UINT notice = 0;
  if (CabinetDirectStart)
    notice = update ? m.cabinetClosing : m.cabinetClosingNoUpdate;
  else if (LastAddOnExchangeHeader.read)  // without a connection there is no one to tell
    notice = update ? m.pluginClosingUpdate : m.pluginClosingNoUpdate;
  if (notice) PostMessage(HWND_BROADCAST, notice, 0, 0);
}

// The cabinet handed back: into the exchange file, or on the direct path into "\Carcassa.TMP"
// of the program folder. kFailed when it could not be written (the writer has said why).
AddOnHandBack HandBack(HWND frame) {
  // A cabinet group was sent but nothing was made in its place (its record was none Carcassa
  // makes, the wizard was left): the reply would name it to be replaced by nothing.
  if (ReceivedCabinet.objectId != 0 && !CabinetExists()) return AddOnHandBack::kNothingToHand;
  if (!CabinetDirectStart) {
    if (frame) SendMessage(frame, WM_COMMAND, kCabCmdWriteReply, 0);
    return AddOnReplyWriteFailed ? AddOnHandBack::kFailed : AddOnHandBack::kWritten;
  }
  // A cabinet made here (the wizard's) goes into its group first.
  GatherCabinetForReply(frame);
  ObjectRecord* cabinet = FindCabinetGroup();
  // Nothing made: nothing to hand back, and nothing lost.
  if (!cabinet) return AddOnHandBack::kNothingToHand;
  SelectPlanObject(cabinet, 1, false);
  return ExportCabinetFile((TheProgram().folder + "\\Carcassa.TMP").c_str()) ? AddOnHandBack::kWritten
                                                                              : AddOnHandBack::kFailed;
}

// Whether somebody takes a cabinet handed back: Casarix, on the exchange file it wrote (or the
// file itself, started on it alone), or Casarix's cabinet command waiting for "\Carcassa.TMP".
// Started by hand on a unit letter, or on no exchange file at all, there is no design to add the
// cabinet to.
bool HandBackTaken() { return CabinetDirectStart ? IsCabinetAnswerAwaited() : LastAddOnExchangeHeader.read; }

// Carcassa alone: a cabinet made here is offered to be saved in a cabinet file of its own before
// it closes. False keeps it open (Cancel, or a save that did not happen).
bool OfferToSaveAlone(HWND frame) {
  if (!CabinetExists()) return true;
  const int answer = MessageBox(frame, LookupUiText("Save changes to Cabinet before closing?"), LookupUiText(ProgramTitle),
                                MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return false;
  return answer != IDYES || SaveCabinetCommand(frame, false);
}

}  // namespace

void SetDocumentDefaultsForCabinet(DesignSettings* settings) {
  ApplySettingsDefaults(settings, kCarcassaDefaults, static_cast<int>(std::size(kCarcassaDefaults)));
}

int LoadScreenColorsForCabinet() {
  DesignSettings* s = ActiveSettings();
  if (!s || TheProgram().folder.empty()) return 0;
  // The plan's colours and the wire-frame background as Casarix reads them, then the grid and the
  // topography lines with the companions' defaults.
  LoadScreenColorsWithTable(s, kScreenColorSections, kWireBackgroundColorSection + 1);
  LoadScreenColorsWithTable(s, &kCompanionGridColorSection, 1);
  LoadScreenColorsWithTable(s, &kTopographyLineColorSection, 1);
  reinterpret_cast<unsigned char*>(s)[kTopographyLinesShown] =
      ReadPreferenceInt("TopoLinesVisible", "Flag", 1) == 1 ? 1 : 0;
  return 1;
}

void PaintPlanViewForCabinet(HDC dc, const RECT* rect, uint32_t flags) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  PaintPlanView(dc, rect, flags);
}

void DrawPointMarkerXor(OutlinePoint* point, uint8_t flag) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  ToggleOutlinePointHandle(point, flag);
}

void DrawSelectionFrameForCabinet(ObjectRecord* object) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  DrawSelectionFrame(object);
}

bool AskHandCabinetBack(HWND) {
  // A cabinet that could not be handed back is not lost with the program: Carcassa stays open
  // with it after offering Save As, and Casarix hears nothing until the user leaves.
  AddOnCloseForm form;
  form.question = CabinetReceived ? "Update changes to Cabinet?" : "Add Cabinet to Current Design?";
  form.handBack = HandBack;
  form.keepWorkCommand = kCabCmdSaveAs;
  form.closingNotice = PostClosingNotice;
  // Alone, nobody takes the cabinet: it is offered to a cabinet file of its own instead.
  form.handBackTaken = HandBackTaken;
  form.offerAlone = OfferToSaveAlone;
  return CloseAddOnDesignWindow(form);
}

LRESULT DocumentWindowProcForCabinet(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  return DocumentWindowProc(window, message, wParam, lParam);
}
