/*
 * Runs the modal dialogs that name, organize, save, export and import the active design's
 * palettes. PaletteNameBuffer carries a name into the name dialog and the accepted name back out,
 * so callers fill it before opening the dialog and read it only after a result of 1. Export and
 * import share PaletteFilePath and PaletteFileTitle in the same way with the file dialogs. The
 * organizer changes the design's linked list directly, while import reads into a separate palette
 * and touches the design only after the file was read. A successful import then selects the
 * palette and refreshes the bar, the plan and the 3D view.
 */
#include "materials/palette_dialogs.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#include "core/records/design.h"
#include "core/records/list_order.h"
#include "core/text/localisation.h"
#include "core/appearance/palettes.h"
#include "core/program/program_identity.h"
#include "files/palette_file.h"
#include "materials/design_palettes.h"
#include "materials/palette_bar.h"
#include "plan/plan_canvas.h"
#include "platform/base/msgbox.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/cursor.h"
#include "platform/ui/dialog.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "services/dialog_lists.h"
#include "services/file_dialogs.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "services/view3d_window.h"

char PaletteNameBuffer[kPaletteNameChars + 1] = "";
char PaletteFilePath[512] = "";
char PaletteFileTitle[512] = "";
// Set when the organizer deletes the selected palette. Deletion takes effect at once, so this
// stays true even if the organizer is then closed with Cancel.
bool PaletteOrganizerDeletedActive = false;

namespace {

constexpr int kOrganizerDialog = 9005;
constexpr int kNameDialog = 9006;
constexpr int kNameField = 10;
constexpr int kPaletteList = 50;
constexpr int kOrderArrows = 100;
constexpr int kRenameButton = 101;
constexpr int kDeleteButton = 102;
constexpr const char* kExtension = ".TarvoPAL";

// Whether the name dialog may replace an existing palette, while it is open.
bool g_replaceAllowed = false;

int Ask(HWND owner, const char* text, UINT type) {
  return MessageBox(owner, LookupUiText(text), LookupUiText(ProgramTitle), type);
}

// The length is bounded by the field size, so a name that fills the whole array without a
// terminator is still read correctly.
std::string NameOf(const PaletteRecord* p) { return std::string(p->name, strnlen(p->name, sizeof p->name)); }

void SetNameBuffer(const std::string& name) {
  std::snprintf(PaletteNameBuffer, sizeof PaletteNameBuffer, "%s", name.c_str());
}

// Takes a snapshot of the linked list in list order, which is also the line order of the list box.
// Empty without an active design. The pointers remain owned by the design.
std::vector<PaletteRecord*> DesignPalettes() {
  std::vector<PaletteRecord*> list;
  if (ActiveDesign)
    for (PaletteRecord* p = ActiveDesign->palettes; p; p = p->next) list.push_back(p);
  return list;
}

// Links the palettes in the given order as the active design's whole list.
void RelinkPalettes(const std::vector<PaletteRecord*>& list) {
  if (!ActiveDesign) return;
  PaletteRecord* previous = nullptr;
  for (PaletteRecord* p : list) {
    p->previous = previous;
    if (previous) previous->next = p;
    previous = p;
  }
  // The last record may still hold its old link. When A, B, C becomes A, C, B, B still points to
  // C, and without this the list would loop.
  if (previous) previous->next = nullptr;
  ActiveDesign->palettes = list.empty() ? nullptr : list.front();
}

// File dialogs can change the process's working directory, so the program folder is set again
// along with the arrow cursor once file work ends.
void RestoreCursorAndFolder() {
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  SetWorkingDirectoryToProgram();
}

// ----- "Palette Name" -----

INT_PTR CALLBACK NameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SendDlgItemMessage(dialog, kNameField, EM_LIMITTEXT, kPaletteNameChars, 0);
      SetDlgItemText(dialog, kNameField, PaletteNameBuffer);
      SetFocus(GetDlgItem(dialog, kNameField));
      SendDlgItemMessage(dialog, kNameField, EM_SETSEL, 0, -1);
      // FALSE tells Windows to keep the focus set above; TRUE would let it choose the focus
      // itself.
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        char text[kPaletteNameChars + 1] = {};
        GetDlgItemText(dialog, kNameField, text, sizeof text);
        // An empty name is ignored and the dialog stays open. The same happens after a refused
        // duplicate or any answer but Yes, so PaletteNameBuffer changes only when a name is
        // accepted.
        if (!text[0]) return TRUE;
        if (PaletteNameExists(text)) {
          if (!g_replaceAllowed) {
            Ask(dialog, "A palette already exists with that name. Please type another.", MB_OK | MB_ICONINFORMATION);
            return TRUE;
          }
          if (Ask(dialog, "A palette already exists with that name. Replace it?", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return TRUE;
        }
        SetNameBuffer(text);
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

// ----- "Palettes" -----

void FillPaletteList(HWND dialog, const std::vector<bool>* selected = nullptr) {
  std::vector<std::string> names;
  for (const PaletteRecord* p : DesignPalettes()) names.push_back(NameOf(p));
  FillListBox(dialog, kPaletteList, names, selected);
}

// Works only with exactly one line selected. The new name goes straight into the record, and the
// list is refilled even after Cancel.
void RenameSelectedPalette(HWND dialog) {
  const std::vector<bool> selected = ListBoxSelection(dialog, kPaletteList);
  int line = -1, count = 0;
  for (int i = 0; i < static_cast<int>(selected.size()); ++i)
    if (selected[i]) line = i, ++count;
  if (count != 1) return;
  PaletteRecord* palette = FindPaletteByName(ListBoxLine(dialog, kPaletteList, line).c_str());
  if (!palette) return;
  SetNameBuffer(NameOf(palette));
  if (ShowPaletteNameDialog(false) == 1) std::snprintf(palette->name, sizeof palette->name, "%s", PaletteNameBuffer);
  FillPaletteList(dialog);
}

void DeleteSelectedPalettes(HWND dialog) {
  const std::vector<bool> selected = ListBoxSelection(dialog, kPaletteList);
  int count = 0;
  for (bool s : selected) count += s ? 1 : 0;
  // At least one line must stay unselected: with 3 palettes and 3 selected, 3 - 3 = 0 and nothing
  // is deleted. An empty list also ends here.
  if (static_cast<int>(selected.size()) - count == 0) {
    Ask(dialog, "One palette must remain.", MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (!count) return;
  if (Ask(dialog, "Are you sure you want to delete the selected palette?", MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) !=
      IDYES)
    return;
  std::vector<std::string> names;
  for (int i = 0; i < static_cast<int>(selected.size()); ++i)
    if (selected[i]) names.push_back(ListBoxLine(dialog, kPaletteList, i));
  for (const std::string& name : names) {
    PaletteRecord* palette = FindPaletteByName(name.c_str());
    if (!palette) continue;
    // Read before FreePalette, because the record can't be used afterwards.
    const bool wasActive = palette->selected != 0;
    if (wasActive) PaletteOrganizerDeletedActive = true;
    FreePalette(palette);
    // Hands the selection to the first remaining palette. If that one is deleted next, it counts
    // as active in turn: deleting A (active) and B from A, B, C selects B, then C.
    if (wasActive && ActiveDesign && ActiveDesign->palettes) ActiveDesign->palettes->selected = 1;
  }
  FillPaletteList(dialog);
}

void MoveSelectedPalettes(HWND dialog, bool up) {
  std::vector<bool> selected = ListBoxSelection(dialog, kPaletteList);
  std::vector<PaletteRecord*> list = DesignPalettes();
  if (list.size() < 2) return;
  MoveSelectedItems(list, selected, up);
  // Relinking comes before the refill, which reads the design's list again. The selection goes
  // back in too, so the moved palettes stay selected for another click.
  RelinkPalettes(list);
  FillPaletteList(dialog, &selected);
}

INT_PTR CALLBACK OrganizerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      FillPaletteList(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kRenameButton: RenameSelectedPalette(dialog); return TRUE;
        case kDeleteButton: DeleteSelectedPalettes(dialog); return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        // Cancel undoes nothing: renames, deletions and moves have already been made in the
        // design.
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    case WM_VSCROLL: {
      const WORD code = LOWORD(wParam);
      // Other scroll codes move nothing and only cause the redraw.
      if (code == SB_LINEUP || code == SB_LINEDOWN) MoveSelectedPalettes(dialog, code == SB_LINEUP);
      RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// The file's title without its palette extension.
std::string TitleWithoutExtension(const char* title) {
  std::string name = title;
  const size_t n = std::strlen(kExtension);
  // The size test keeps the pointer from starting before the string. Case is ignored:
  // "Oak.tarvopal" has 12 characters, the extension 9, so "Oak" remains.
  if (name.size() >= n && strcasecmp(name.c_str() + name.size() - n, kExtension) == 0) name.resize(name.size() - n);
  return name;
}

void ForgetPaletteFile() {
  PaletteFilePath[0] = '\0';
  PaletteFileTitle[0] = '\0';
}

}  // namespace

int ShowPaletteNameDialog(bool replaceAllowed) {
  // The previous flag is put back afterwards, so a nested call can't change the rule for an outer
  // dialog.
  const bool outer = g_replaceAllowed;
  g_replaceAllowed = replaceAllowed;
  const INT_PTR result =
      DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kNameDialog), TheProgram().frame, NameDialogProc, 0);
  g_replaceAllowed = outer;
  // DialogBoxParam returns -1 when the dialog can't be created; that counts as a cancel.
  return result == 1 ? 1 : 0;
}

bool SavePaletteAs() {
  const PaletteRecord* active = GetActivePalette();
  if (!active) return false;
  SetNameBuffer(NameOf(active));
  if (ShowPaletteNameDialog(true) != 1) return false;
  return SaveActivePaletteAs(PaletteNameBuffer, true);
}

void SetupPaletteFileDialog(HWND owner) {
  PrepareFileDialog(owner, nullptr, "TarvoPAL", false);
  // Filter entries are a label and a pattern, each ended by a bar.
  SetFileDialogFilterEntries(std::string(LookupUiText("Tarvo Palette (*.TarvoPAL)")) + "|*.TarvoPAL|");
}

bool ExportPalette() {
  const PaletteRecord* active = GetActivePalette();
  if (!active) return false;
  SetupPaletteFileDialog(TheProgram().frame);
  const std::string name = NameOf(active);
  // The path buffer first holds the suggested file name, such as "Oak.TarvoPAL" for a palette
  // named Oak, and after the dialog the path to write.
  if (name.empty()) std::snprintf(PaletteFilePath, sizeof PaletteFilePath, "%s", LookupUiText("NewPalette.TarvoPAL"));
  else std::snprintf(PaletteFilePath, sizeof PaletteFilePath, "%s%s", name.c_str(), kExtension);
  if (!ShowSaveFileDialog(TheProgram().frame, PaletteFilePath, PaletteFileTitle)) return false;
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const bool written = WritePaletteFile(PaletteFilePath);
  if (!written) MessageBeep(0);
  RestoreCursorAndFolder();
  return written;
}

bool ImportPalette() {
  if (!ViewPaletteBarWindow || !ActiveDesign) return false;
  SetupPaletteFileDialog(TheProgram().frame);
  std::snprintf(PaletteFilePath, sizeof PaletteFilePath, "*%s", kExtension);
  if (!ShowOpenFileDialog(TheProgram().frame, PaletteFilePath, PaletteFileTitle)) return false;
  SetNameBuffer(TitleWithoutExtension(PaletteFileTitle));
  if (ShowPaletteNameDialog(true) != 1) return false;

  // The file is read into a palette of its own first: a file that is refused changes no
  // palette and leaves the active one active.
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  PaletteRecord* existing = FindPaletteByName(PaletteNameBuffer);
  PaletteRecord* scratch = NewUnlinkedPalette(PaletteNameBuffer, false);
  PaletteFileRead read = PaletteFileRead::kNotOpened;
  if (scratch) {
    // Starting from the existing palette's contents means that whatever the read leaves untouched
    // keeps its current value.
    if (existing) CopyPaletteContents(existing, scratch);
    read = ReadPaletteFileInto(PaletteFilePath, scratch, scratch->entries);
  }
  PaletteRecord* target = nullptr;
  if (read == PaletteFileRead::kRead) {
    // An existing palette is overwritten in place and keeps its position in the list. A new one is
    // created only after a successful read, so a refused file adds no palette.
    target = existing ? existing : CreateDefaultPalette();
    if (target) {
      std::snprintf(target->name, sizeof target->name, "%s", PaletteNameBuffer);
      CopyPaletteContents(scratch, target);
      const PaletteEntry* from = scratch->entries;
      // Copies the reserved bytes entry by entry, walking both lists in step and stopping at the
      // end of the shorter one.
      for (PaletteEntry* to = target->entries; from && to; from = from->next, to = to->next)
        std::memcpy(to->reserved, from->reserved, sizeof to->reserved);
    }
  }
  // The scratch palette is released on success and failure alike; nothing below uses it.
  FreeUnlinkedPalette(scratch);
  // Covers a failed read as well as a palette that couldn't be created. Only kNotOpened gets a
  // message box; the rest just beep.
  if (!target) {
    if (read == PaletteFileRead::kNotOpened) {
      char text[700];
      std::snprintf(text, sizeof text, LookupUiText("The palette file \"%s\" could not be opened."), PaletteFilePath);
      MessageBox(TheProgram().frame, text, LookupUiText("Palette File Error"), MB_OK | MB_ICONEXCLAMATION);
    }
    // Cleared after the message, which still needs the path.
    ForgetPaletteFile();
    MessageBeep(0);
    RestoreCursorAndFolder();
    return false;
  }
  // The selection must come first, since the bar is rebuilt from the active palette.
  SelectPaletteByName(target->name);
  LayoutPaletteEntries();
  RedrawWindow(ViewPaletteBarWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  InvalidatePlanView();
  RefreshAllPaletteUsers();
  RequestViewRedraw();
  RestoreCursorAndFolder();
  return true;
}

INT_PTR ShowPalettesDialog(DesignSettings* settings) {
  // The settings are only tested for null; the dialog itself works on ActiveDesign.
  if (!settings) return 0;
  return DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kOrganizerDialog), TheProgram().frame,
                        OrganizerDialogProc, 0);
}
