#include "apps/animator/engine/document_window.h"

#include "apps/animator/model/dadaraza_profile.h"
#include "apps/animator/files/exchange_client.h"
#include "apps/animator/model/path_records.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/preferences_store.h"
#include "core/program/program_identity.h"
#include "platform/ui/ui.h"
#include "services/peer_programs.h"
#include "services/preferences.h"
#include "services/program_services.h"
#include "services/frame_panes.h"
#include "shell/add_on_close.h"
#include "shell/design_window.h"

#include <cstddef>
#include <cstring>

uint16_t WireBackgroundColour[3] = {0, 0, 0};
bool ClosingNoticePosted = false;

namespace {

// Where the animator's new designs differ from the editor's.
constexpr SettingsDefault kDadarazaDefaults[] = {
    {offsetof(DesignSettings, readoutSystem), SettingsDefault::kInt16, 3},       // always English
    {offsetof(DesignSettings, groundMaterial), SettingsDefault::kInt16, 1150},
    {offsetof(DesignSettings, ShadowQuality), SettingsDefault::kInt16, 0},
    {offsetof(DesignSettings, dimensionFont), SettingsDefault::kInt32, -16},     // the font's height
    {offsetof(DesignSettings, SunlightBrightness), SettingsDefault::kInt16, 100},
    {offsetof(DesignSettings, AmbientBrightness), SettingsDefault::kFloat, 1.2},
    {offsetof(DesignSettings, angleFormat), SettingsDefault::kInt16, 2},         // readout decimals
    {offsetof(DesignSettings, GridColor) + 0, SettingsDefault::kInt16, 0xA8A8},
    {offsetof(DesignSettings, GridColor) + 2, SettingsDefault::kInt16, 0xB0B0},
    {offsetof(DesignSettings, GridColor) + 4, SettingsDefault::kInt16, 0xC8C8},
};

constexpr size_t kTopographyLinesShown = 3498;

}  // namespace

void SetDocumentDefaultsForDadaraza(DesignSettings* settings) {
  ApplySettingsDefaults(settings, kDadarazaDefaults, static_cast<int>(std::size(kDadarazaDefaults)));
}

int LoadScreenColorsForAddOns() {
  DesignSettings* s = ActiveSettings();
  if (!s || TheProgram().folder.empty()) return 0;
  // The plan's colours, the wire-frame background read into the program and the topography
  // lines with their flag; then the background again, for the design, and the grid.
  const ScreenColorSection& wireBackground = kScreenColorSections[kWireBackgroundColorSection];
  LoadScreenColorsWithTable(s, kScreenColorSections, kPlanScreenColorSectionCount);
  ReadScreenColor(wireBackground, WireBackgroundColour);
  LoadScreenColorsWithTable(s, &kTopographyLineColorSection, 1);
  reinterpret_cast<unsigned char*>(s)[kTopographyLinesShown] =
      ReadPreferenceInt("TopoLinesVisible", "Flag", 1) == 1 ? 1 : 0;
  LoadScreenColorsWithTable(s, &wireBackground, 1);
  LoadScreenColorsWithTable(s, &kCompanionGridColorSection, 1);
  return 1;
}

namespace {

void HideViewBeforeQuestion() {
  if (ViewFrameWindow) ShowWindow(ViewFrameWindow, SW_HIDE);
}

// Yes: the frame writes the reply (command 5); the writer's flag tells whether it is in place.
AddOnHandBack WriteReplyThroughFrame(HWND frame) {
  if (frame) SendMessage(frame, WM_COMMAND, kAnimCmdWriteReply, 0);
  return AddOnReplyWriteFailed ? AddOnHandBack::kFailed : AddOnHandBack::kWritten;
}

void PostClosingNotice(bool update) {
  if (ClosingNoticePosted) return;
  PostMessage(HWND_BROADCAST, update ? ProgramMessages.pluginClosingUpdate : ProgramMessages.pluginClosingNoUpdate,
              0, 0);
  ClosingNoticePosted = true;
}

}  // namespace

bool AskUpdateCurrentDesign(HWND) {
  AddOnCloseForm form;
  form.question = "Update Current Design?";
  form.beforeQuestion = HideViewBeforeQuestion;
  form.handBack = WriteReplyThroughFrame;
  // A reply that cannot be written keeps the animator open: Save Animation Paths keeps the paths,
  // where there are paths to keep.
  if (!AnimationPathsOfDesign().empty()) form.keepWorkCommand = kAnimCmdSavePaths;
  form.closingNotice = PostClosingNotice;
  return CloseAddOnDesignWindow(form);
}

LRESULT DocumentWindowProcForDadaraza(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ScopedProgramProfile animator(DadarazaProfile());
  return DocumentWindowProc(window, message, wParam, lParam);
}
