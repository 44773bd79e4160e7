#include "apps/pagedesk/program/pagedesk_program.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

#include "apps/print_preview/editor/page_preview.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "core/program/program_profile.h"
#include "files/plan_output.h"
#include "pages/zoom_dialogs.h"
#include "platform/gdi/gdi.h"
#include "platform/base/bus.h"
#include "platform/base/help.h"
#include "platform/base/ini.h"
#include "platform/base/mutex.h"
#include "platform/gdi/printer.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/ui.h"
#include "services/frame_command_table.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "shell/companion_profile.h"
#include "shell/design_file_open.h"
#include "shell/frame.h"
#include "shell/startup.h"

namespace {

constexpr int kPreviewPaneId = 20;

PlanPrintMode g_mode = PlanPrintMode::kFitPage;
bool g_fileRead = false;
bool g_pageKnown = false;
bool g_paperKnown = false;  // the page's paper and margins too
casarix::PrinterSheet g_sheet;  // US letter, no margin, until a printer says otherwise
HWND g_pane = nullptr;
std::string g_printFile;  // the file the pages are of

// ----- the page set-up, kept between runs in the print manager's own settings file (Casarix's
// preferences are read, never written)

constexpr const char* kSetupSection = "PageSetup";

std::string SettingsFile() { return TheProgram().folder + "\\PagedeskPREFS.INI"; }

// The page of the last set-up, on its paper, and the printer choice with its orientation and
// margins.
void ReadPageSetup() {
  const std::string file = SettingsFile();
  char line[1024] = "";
  GetPrivateProfileString(kSetupSection, "Printer", "", line, sizeof line, file.c_str());
  if (line[0]) RestorePrinterChoice(line);
  const auto number = [&file](const char* key) { return int(GetPrivateProfileInt(kSetupSection, key, 0, file.c_str())); };
  const int width = number("Width"), height = number("Height");
  // A page of at least half an inch and at most two hundred inches a side; a paper that cannot
  // hold it (or a set-up kept before the paper was) leaves the page its own paper.
  if (width >= 36 && height >= 36 && width <= 14400 && height <= 14400) {
    casarix::PrinterSheet sheet;
    sheet.width = width, sheet.height = height;
    sheet.paperWidth = std::min(number("PaperWidth"), 14400);
    sheet.paperHeight = std::min(number("PaperHeight"), 14400);
    sheet.left = number("Left"), sheet.top = number("Top");
    g_sheet = casarix::SoundPrinterSheet(sheet);
    g_pageKnown = true;
    g_paperKnown = g_sheet.paperWidth == sheet.paperWidth && g_sheet.paperHeight == sheet.paperHeight;
  }
}

void SavePageSetup() {
  const std::string file = SettingsFile();
  const auto write = [&file](const char* key, int value) {
    WritePrivateProfileString(kSetupSection, key, std::to_string(value).c_str(), file.c_str());
  };
  WritePrivateProfileString(kSetupSection, "Printer", SavePrinterChoice().c_str(), file.c_str());
  write("Width", g_sheet.width);
  write("Height", g_sheet.height);
  write("PaperWidth", g_sheet.paperWidth);
  write("PaperHeight", g_sheet.paperHeight);
  write("Left", g_sheet.left);
  write("Top", g_sheet.top);
}

// ----- one print manager a program folder: a second start with Casarix's print file hands the
// file and its mode to the running one, which shows its pages and comes to the front

std::string InstanceMutexName(const std::string& folder) {
  char name[64];
  std::snprintf(name, sizeof name, "PagedeskInstance-%08X", unsigned(FolderFamilyNumber(folder)));
  return name;
}

UINT HandOverMessage() { return RegisterWindowMessage("TarvoPagedeskShowPrintFile"); }

bool IsPrintFileOf(const std::string& file, const std::string& folder) {
  const std::string own = folder + "\\PRINT.TMP";
  return file.size() == own.size() && std::equal(file.begin(), file.end(), own.begin(), [](char a, char b) {
           return std::tolower((unsigned char)a) == std::tolower((unsigned char)b);
         });
}

const char* ModeTitle() {
  return LookupUiText(g_mode == PlanPrintMode::kFitPage ? "Print to Fit Page" : "Print to Scale");
}

// "1/4\" = 1'" or "1 : 50": the plan scale the design prints at.
std::string ScaleText(const DesignSettings* s) {
  const int16_t code = s ? s->zoomOptionValue : 0;
  if (code < 8 || code > 11) return LookupUiText("the plan's own scale");
  char text[32];
  const int ratio = static_cast<int>(PrintRatio(s, code));
  if (s->readoutSystem == kReadoutMetric) std::snprintf(text, sizeof text, "1 : %d", ratio);
  else std::snprintf(text, sizeof text, "1/%d\" = 1'", ratio / 12);
  return text;
}

std::string PagesCaption(const PlanPrintPages& pages) {
  char text[256];
  const size_t n = pages.origins.size();
  const double inchesW = g_sheet.width / 72.0, inchesH = g_sheet.height / 72.0;
  if (g_mode == PlanPrintMode::kFitPage) {
    std::snprintf(text, sizeof text, LookupUiText("%s: the plan on one page of %.1f x %.1f in"), ModeTitle(), inchesW,
                  inchesH);
  } else {
    if (n == 1)
      std::snprintf(text, sizeof text, LookupUiText("%s %s: the plan on one page of %.1f x %.1f in"), ModeTitle(),
                    ScaleText(ActiveSettings()).c_str(), inchesW, inchesH);
    else
      std::snprintf(text, sizeof text, LookupUiText("%s %s: %d across, %d down, %u pages of %.1f x %.1f in"),
                    ModeTitle(), ScaleText(ActiveSettings()).c_str(), pages.columns, pages.rows, unsigned(n), inchesW,
                    inchesH);
  }
  return text;
}

std::string TooManyPagesText(const PlanPrintPages& pages) {
  char text[320];
  std::snprintf(text, sizeof text,
                LookupUiText("At %s the plan needs %d pages across and %d down; at most %d pages can be printed. "
                             "Choose a smaller print scale, or Print to Fit Page."),
                ScaleText(ActiveSettings()).c_str(), pages.columns, pages.rows, kMostPlanPrintPages);
  return text;
}

void ShowTitle(HWND frame) {
  const std::string title = std::string(LookupUiText(ProgramTitle)) + " - " + ModeTitle();
  SetWindowText(frame, title.c_str());
}

// The pages of the print as the printer will have them: the same print made on a printer of the
// page's size that keeps its pages, each on its sheet of the printer's paper.
void ShowPages(HWND frame) {
  if (!g_pane || !ActiveDesign) return;
  auto kept = std::make_shared<KeptPagesPrinter>();
  kept->setSheet(g_sheet);
  HDC dc = casarix::GdiCreatePrinterDC(PreviewPrinterCaps(g_sheet), kept);
  PlanPrintPages pages;
  if (dc && LayOutPlanPrint(dc, g_mode, &pages)) {
    kept->setShrink(PreviewShrinkFor(pages.origins.size(), g_sheet.paperWidth, g_sheet.paperHeight));
    PrintPlanPages(dc, pages, 1);
  }
  if (dc) DeleteDC(dc);
  const std::string caption = pages.tooManyPages ? TooManyPagesText(pages) : PagesCaption(pages);
  ShowPreviewPages(g_pane, std::move(kept->pages()), pages.tooManyPages ? 1 : pages.columns, caption);
  ShowTitle(frame);
  if (pages.tooManyPages) MessageBox(frame, caption.c_str(), ModeTitle(), MB_OK | MB_ICONEXCLAMATION);
}

// The page the printer just measured, on its paper; one the user chose (set-up or print dialog) is
// kept for the next run as well.
void KeepPrinterPage(bool chosen) {
  const PrintState& p = PlanPrintState;
  if (p.pageWidth > 0 && p.pageHeight > 0) {
    g_sheet = casarix::SoundPrinterSheet(
        casarix::PrinterSheet{p.paperWidth, p.paperHeight, p.pageLeft, p.pageTop, p.pageWidth, p.pageHeight});
    g_pageKnown = g_paperKnown = true;
    if (chosen) SavePageSetup();
  }
}

// The running print manager is given the print file again (Casarix printed once more): it reads
// it, shows its pages in the mode asked for and comes to the front.
bool TakeHandedOverPrint(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != HandOverMessage() || message == 0) return false;
  *result = 0;
  if (uint32_t(lParam) != FolderFamilyNumber(TheProgram().folder)) return true;
  g_mode = wParam == 3 ? PlanPrintMode::kToScale : PlanPrintMode::kFitPage;
  if (!g_printFile.empty()) OpenDesignFileWithNotice(g_printFile.c_str());
  ShowPages(frame);
  if (IsIconic(frame)) ShowWindow(frame, SW_RESTORE);
  SetForegroundWindow(frame);
  BringWindowToTop(frame);
  return true;
}

// ----- the commands

// Start-up, after the print file was opened: the pages on the page of the printer the print
// dialog will offer. A print file that could not be read leaves nothing to print.
bool StartShowingPages(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  if (!g_fileRead) {
    PostMessage(frame, WM_CLOSE, 0, 0);
    return true;
  }
  ReadPageSetup();
  // A set-up kept without its paper takes the paper of the printer it names, when that printer
  // still gives the same page.
  const SIZE kept{g_sheet.width, g_sheet.height};
  if ((!g_pageKnown || !g_paperKnown) && RecordCurrentPrinterPage() &&
      (!g_pageKnown || (PlanPrintState.pageWidth == kept.cx && PlanPrintState.pageHeight == kept.cy)))
    KeepPrinterPage(false);
  ShowPages(frame);
  return true;
}

bool Print(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  if (PrintPlan(TheProgram().instance, frame, g_mode) == 0) {
    // The pages follow the printer that was chosen.
    KeepPrinterPage(true);
    ShowPages(frame);
  }
  return true;
}

bool PageSetup(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  if (ShowPrintSetupDialog(TheProgram().instance, frame) == 0) {
    KeepPrinterPage(true);
    ShowPages(frame);
  }
  return true;
}

bool ChooseMode(HWND frame, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  g_mode = LOWORD(wParam) == kPrintCmdToScale ? PlanPrintMode::kToScale : PlanPrintMode::kFitPage;
  ShowPages(frame);
  return true;
}

// Its page of Casarix's help file.
bool ShowHelp(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  HtmlHelp(frame, (TheProgram().folder + "\\Casarix.chm::/pagedesk.html").c_str(), HH_DISPLAY_TOPIC, 0);
  return true;
}

void InstallPrintManagerCommands() {
  RegisterProgramFrameCommands(kPrintCmdPrint, kPrintCmdPrint, Print);
  RegisterProgramFrameCommands(kPrintCmdPageSetup, kPrintCmdPageSetup, PageSetup);
  RegisterProgramFrameCommands(kPrintCmdFitPage, kPrintCmdToScale, ChooseMode);
  RegisterProgramFrameCommands(kPrintCmdShowPages, kPrintCmdShowPages, StartShowingPages);
  RegisterProgramFrameCommands(kPrintCmdHelp, kPrintCmdHelp, ShowHelp);
}

void UpdatePrintMenu() {
  HMENU bar = TheProgram().frame ? GetMenu(TheProgram().frame) : nullptr;
  if (!bar) return;
  CheckMenuRadioItem(bar, kPrintCmdFitPage, kPrintCmdToScale,
                     g_mode == PlanPrintMode::kFitPage ? kPrintCmdFitPage : kPrintCmdToScale, MF_BYCOMMAND);
}

// ----- the frame: the preview over the whole client area; the design window stays off screen

void CreateFramePanes(HWND frame) {
  RegisterPagePreviewClass(TheProgram().instance);
  RECT rc;
  GetClientRect(frame, &rc);
  g_pane = CreateFramePane(0, kPagePreviewClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, rc.right, rc.bottom,
                           frame, kPreviewPaneId);
}

void LayoutFramePanes(HWND frame) {
  RECT rc;
  GetClientRect(frame, &rc);
  if (MdiClientWindow) MoveWindow(MdiClientWindow, 0, 0, rc.right, rc.bottom, FALSE);
  if (g_pane) MoveWindow(g_pane, 0, 0, rc.right, rc.bottom, TRUE);
}

void PutPagedeskStreamValues(ProgramProfile& p) {
  p.stream.keepsUndo = false;
}

void PutPagedeskPlanValues(ProgramProfile& p) {
  p.plan.paletteEditing = false;
}

void PutPagedeskFrameValues(ProgramProfile& p) {
  p.frame.hasViewFrame = false;
  p.frame.checksDataFolders = false;
  p.frame.frameLeft = 60;
  p.frame.frameTop = 40;
  p.frame.frameWidthLess = 120;
  p.frame.frameHeightLess = 100;
  p.frame.maximiseBelowWidth = 800;
  p.frame.maximiseBelowHeight = 600;
  p.frame.startupOpenCommand = kCmdFileOpenStartupDesign;
  p.frame.startupLastCommand = kPrintCmdShowPages;
  p.frame.windowMenuPosition = -1;  // no menu lists the design window
  p.frame.mdiClientShown = false;
  p.frame.statusBarShown = false;
  p.frame.createFramePanes = CreateFramePanes;
  p.frame.layoutFramePanes = LayoutFramePanes;
  p.frame.installFrameCommands = InstallPrintManagerCommands;
  p.frame.menuStateStep = UpdatePrintMenu;
  p.frame.frameMessageStep = TakeHandedOverPrint;
  p.frame.afterDesignOpened = [] {
    g_fileRead = true;
    return true;
  };
  p.frame.savePromptOnClose = false;
  p.frame.hideViewOnActivate = false;
}

}  // namespace

ProgramProfile MakePagedeskProfile() {
  // Casarix's names for its designs and its preferences (read, never written), then what a print
  // manager does without.
  ProgramProfile p = CompanionBaseProfile();
  p.title = "Tarvo Pagedesk";
  p.resourceBase = "pagedeskres";
  p.executableName = "Pagedesk.EXE";
  PutPagedeskStreamValues(p);
  PutPagedeskPlanValues(p);
  PutPagedeskFrameValues(p);
  return p;
}

const ProgramProfile& PagedeskProfile() {
  static const ProgramProfile profile = MakePagedeskProfile();
  return profile;
}

int RunPrintManagerProgram(HINSTANCE instance, const char* commandLine) {
  const PrintRequest request = ParsePrintRequest(commandLine ? commandLine : "", ProgramFolderFromExecutable());
  const std::string folder = ProgramFolderFromExecutable();
  HANDLE instanceMutex = nullptr;
  if (IsPrintFileOf(request.file, folder)) {
    instanceMutex = CreateMutex(nullptr, TRUE, InstanceMutexName(folder).c_str());
    if (instanceMutex && GetLastError() == ERROR_ALREADY_EXISTS) {
      CloseHandle(instanceMutex);
      PostMessage(HWND_BROADCAST, HandOverMessage(), request.mode == PlanPrintMode::kToScale ? 3 : 2,
                  LPARAM(FolderFamilyNumber(folder)));
      return 0;
    }
  }
  g_mode = request.mode;
  g_fileRead = g_pageKnown = g_paperKnown = false;
  g_sheet = casarix::PrinterSheet{};
  g_printFile = request.file;
  const int code = RunProgramWithProfile(PagedeskProfile(), instance, nullptr, request.file.c_str(), SW_SHOW);
  g_pane = nullptr;
  if (instanceMutex) {
    ReleaseMutex(instanceMutex);
    CloseHandle(instanceMutex);
  }
  return g_fileRead ? code : 1;
}

HWND PrintPreviewPane() { return g_pane; }
PlanPrintMode PrintManagerMode() { return g_mode; }
SIZE PrintManagerPage() { return SIZE{g_sheet.width, g_sheet.height}; }
casarix::PrinterSheet PrintManagerSheet() { return g_sheet; }
