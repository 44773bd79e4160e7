/*
 * Runs the modal layer dialogs on shared file-level state. Opening Layer Properties fills the list
 * box and LayerEditCopies from the same layer chain; the buttons then change both together, and OK
 * writes the copies back through Apply. A list index is a rank among the copies not marked
 * removed, so an edit that touches only the list or only the vector would make later clicks act on
 * the wrong layer. The name dialogs pass their text through LayerNameText and read LayerNameIsNew
 * as they open, so a caller sets these first and uses the text only after a result of 1.
 */
#include "apps/shapewright/editor/layer_dialogs.h"

#include <algorithm>
#include <cctype>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/transform_dialogs.h"
#include "core/text/localisation.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

std::vector<LayerEditCopy> LayerEditCopies;
int16_t LayerEditCount = 0;
uint8_t LayerNameIsNew = 0;
std::string LayerNameText;

namespace {

// kRename and kNameField share the value 10 without clashing, because one is a button of Layer
// Properties and the other the edit field of the name dialogs.
constexpr int kPropertiesDialog = 2015, kNameDialog = 2016, kPaneNameDialog = 2017;
constexpr int kList = 6;
constexpr int kNew = 5, kRename = 10, kRemove = 11, kShow = 12, kShowAll = 13, kHide = 14, kHideAll = 15;
constexpr int kNameField = 10;
// A layer's name holds 256 bytes; a typed name is cut well inside it.
constexpr size_t kLongestTypedName = 249;

// Both marks are two characters long; SetLayerListEntryMark relies on that when it cuts the name
// out of an entry.
const char* Mark(uint8_t visible) { return visible ? "* " : "  "; }

int CurrentEntry(HWND dialog) { return (int)SendDlgItemMessage(dialog, kList, LB_GETCURSEL, 0, 0); }
void SelectEntry(HWND dialog, int index) { SendDlgItemMessage(dialog, kList, LB_SETCURSEL, (WPARAM)index, 0); }

void Refuse(const char* text) { RefuseLayerChange(text); }

void OpenProperties(HWND dialog) {
  CentreModelDialogOnScreen(dialog);
  FillLayerListBox(dialog, kList, ActiveModel->firstLayer, &LayerEditCount);
  FreeLayerEditCopies(LayerEditCopies);
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
    LayerEditCopies.push_back({l->name, l->visible, l->selectable, 0, uint8_t(l == ActiveModel->activeLayer), l});
}

// With nothing selected, LB_GETCURSEL gives a negative index and the click does nothing. The entry
// is selected again afterwards because changing its mark deletes and reinserts it, which drops the
// selection.
void ShowOrHide(HWND dialog, uint8_t visible) {
  const int index = CurrentEntry(dialog);
  LayerEditCopy* copy = index >= 0 ? FindLayerEditCopy(LayerEditCopies, index) : nullptr;
  if (!copy) return;
  copy->visible = visible;
  SetLayerListEntryMark(GetDlgItem(dialog, kList), visible, index);
  SelectEntry(dialog, index);
}

// Copies already marked removed get the flag too, which has no effect: Apply frees or skips them
// before it looks at visibility.
void ShowOrHideAll(HWND dialog, uint8_t visible) {
  for (LayerEditCopy& c : LayerEditCopies) c.visible = visible;
  for (int i = 0; i < LayerEditCount; ++i) SetLayerListEntryMark(GetDlgItem(dialog, kList), visible, i);
  SelectEntry(dialog, 0);
}

void NewEntry(HWND dialog) {
  LayerNameIsNew = 1;
  if (ShowLayerNameDialog(dialog) != 1 || LayerNameText.empty()) return;
  // The null layer marks the entry as one to create, which Apply does in its second pass.
  LayerEditCopies.push_back({LayerNameText, 1, 1, 0, 0, nullptr});
  AddLayerListEntry(GetDlgItem(dialog, kList), LayerNameText.c_str(), 1);
  // The count still excludes the new entry here, so it equals that entry's index: with A and B
  // listed it is 2, the third place.
  SelectEntry(dialog, LayerEditCount);
  ++LayerEditCount;
}

void RenameEntry(HWND dialog) {
  LayerNameIsNew = 0;
  const int index = CurrentEntry(dialog);
  LayerEditCopy* copy = index >= 0 ? FindLayerEditCopy(LayerEditCopies, index) : nullptr;
  if (!copy) return;
  LayerNameText = copy->name;
  if (ShowLayerNameDialog(dialog) != 1 || LayerNameText.empty()) return;
  copy->name = LayerNameText;
  HWND list = GetDlgItem(dialog, kList);
  // A list box cannot change an entry's text in place, so the old one is deleted and the new one
  // inserted at the same index, keeping list and copies in the same order.
  SendMessage(list, LB_DELETESTRING, (WPARAM)index, 0);
  SendMessage(list, LB_INSERTSTRING, (WPARAM)index, (LPARAM)(std::string(Mark(copy->visible)) + copy->name).c_str());
  SelectEntry(dialog, index);
}

void RemoveEntry(HWND dialog) {
  const int index = CurrentEntry(dialog);
  LayerEditCopy* copy = index >= 0 ? FindLayerEditCopy(LayerEditCopies, index) : nullptr;
  if (!copy) return;
  // Tested before the active check, so a sole remaining entry gets this message even when it is
  // also the drawing layer.
  if (LayerEditCount <= 1) return Refuse("At least one layer must remain for drawing.");
  if (copy->active) return Refuse("This layer is the current drawing layer and cannot be removed.");
  // Asked whether or not the layer holds objects: the dialog does not look at them.
  if (MessageBox(dialog, LookupUiText("Objects on this layer will be lost, continue?"), MessageCaption.c_str(),
                 MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  SendDlgItemMessage(dialog, kList, LB_DELETESTRING, (WPARAM)index, 0);
  // The copy is marked, not erased, because Apply needs its layer pointer to free the layer in the
  // design. From here on FindLayerEditCopy passes over it, matching the shortened list.
  copy->removed = 1;
  --LayerEditCount;
}

// The copy written into the design: each entry into the layer it stands for (a removed one frees
// that layer with its objects, never the active one), New's entries appended as new layers.
void Apply() {
  // The first pass handles entries that stand for existing layers, the second creates those made
  // by New. Example: with A kept, B removed and C new, the first pass updates A and frees B, and
  // the second appends C. An entry both created and removed in the dialog has no layer and is
  // skipped by both passes.
  ModelDocument* d = ActiveModel;
  for (const LayerEditCopy& c : LayerEditCopies) {
    if (!c.layer) continue;
    // The design's layers cannot change while the dialog is modal; a layer that has gone all the
    // same is passed over rather than written through a stale pointer.
    ModelLayer* l = d->firstLayer;
    while (l && l != c.layer) l = l->next;
    if (!l) continue;
    if (c.removed && l != d->activeLayer) {
      // Freeing inside the loop is possible because the loop walks the copies, and the search for
      // the next layer starts again from firstLayer instead of following a link in the freed one.
      FreeModelLayer(d, l);
      continue;
    }
    l->visible = c.visible ? 1 : 0;
    // Leaves room for the terminating zero, so a name longer than the array is cut rather than
    // written past its end.
    const size_t n = std::min(c.name.size(), sizeof l->name - 1);
    std::copy_n(c.name.data(), n, l->name);
    l->name[n] = '\0';
  }
  for (const LayerEditCopy& c : LayerEditCopies) {
    if (c.layer || c.removed) continue;
    if (ModelLayer* l = CreateLayerForModeller(c.name.c_str(), c.visible, 1, nullptr)) AppendModelLayer(d, l);
  }
  for (ModelLayer* l = d->firstLayer; l; l = l->next)
    if (l != d->activeLayer && l->visible) ShowActiveLayerOnly = false;
  RebuildLayerMenus();
}

// Edits act at once on the copies; only IDOK reaches the design. Apply must run before the copies
// are cleared, since it reads them, and the result 1 is what makes ShowLayerPropertiesDialog
// return true.
INT_PTR CALLBACK LayerPropertiesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!ActiveModel || !ActiveModel->settings) return FALSE;
  if (message == WM_INITDIALOG) {
    OpenProperties(dialog);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case kShow: ShowOrHide(dialog, 1); return TRUE;
    case kHide: ShowOrHide(dialog, 0); return TRUE;
    case kShowAll: ShowOrHideAll(dialog, 1); return TRUE;
    case kHideAll: ShowOrHideAll(dialog, 0); return TRUE;
    case kNew: NewEntry(dialog); return TRUE;
    case kRename: RenameEntry(dialog); return TRUE;
    case kRemove: RemoveEntry(dialog); return TRUE;
    case IDOK:
      Apply();
      FreeLayerEditCopies(LayerEditCopies);
      EndDialog(dialog, 1);
      return TRUE;
    case IDCANCEL:
      FreeLayerEditCopies(LayerEditCopies);
      EndDialog(dialog, 0);
      return TRUE;
    default: return FALSE;
  }
}

// The old name of a rename, kept while its dialog is open.
std::string RenamedFrom;
// The pane's button the pane's name dialog opens beside.
HWND PaneNameAnchor = nullptr;

// Compares byte by byte and needs both names to end together: "Layer" against "layer 1" matches
// for five characters, then fails because the second goes on. The casts matter because tolower is
// undefined for negative char values.
bool SameNameIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
  return i == a.size() && !b[i];
}

// Whether a typed name is refused. The dialog's own copy tells names apart by case ("a" may stand
// beside "A") and never refuses a rename's old name; the pane, which renames the design's layers
// at once, refuses any name a layer has in any case, its own included.
bool NameRefused(const std::string& text, bool pane) {
  if (pane) {
    for (const ModelLayer* l = ActiveModel ? ActiveModel->firstLayer : nullptr; l; l = l->next)
      if (SameNameIgnoringCase(text, l->name)) return true;
    return false;
  }
  if (!LayerNameIsNew && text == RenamedFrom) return false;
  for (const LayerEditCopy& c : LayerEditCopies)
    if (!c.removed && c.name == text) return true;
  return false;
}

// Serves both name dialogs; `pane` selects the placement and the rule for refusing a name. An
// empty name can be accepted here, which is why NewEntry and RenameEntry test for one themselves.
INT_PTR NameDialog(HWND dialog, UINT message, WPARAM wParam, bool pane) {
  if (message == WM_INITDIALOG) {
    if (pane) {
      RECT anchor{}, own{};
      GetWindowRect(PaneNameAnchor, &anchor);
      GetWindowRect(dialog, &own);
      // Puts the dialog's right edge at the anchor's left edge, tops level: an anchor at 800 and a
      // dialog 300 wide give a left of 500.
      SetWindowPos(dialog, nullptr, anchor.left - (own.right - own.left), anchor.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      CentreModelDialogOnScreen(dialog);
    }
    if (LayerNameIsNew) {
      LayerNameText = LookupUiText("New Layer");
      SetWindowText(dialog, LookupUiText("New Layer Name"));
    } else {
      SetWindowText(dialog, LookupUiText("Rename Layer"));
    }
    // Taken after the New branch has set its default text, and before the user can type, so
    // NameRefused can recognise an unchanged name in a rename.
    RenamedFrom = LayerNameText;
    SetDlgItemText(dialog, kNameField, LayerNameText.c_str());
    SetFocus(GetDlgItem(dialog, kNameField));
    SendDlgItemMessage(dialog, kNameField, EM_SETSEL, 0, -1);
    // FALSE tells the dialog manager to leave the focus where it was just set; TRUE would let it
    // choose the control itself.
    return FALSE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (id == IDCANCEL) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  if (id != IDOK) return FALSE;
  char typed[kLongestTypedName + 1] = {};
  GetDlgItemText(dialog, kNameField, typed, sizeof typed);
  const std::string text = typed;
  if (NameRefused(text, pane)) return TRUE;  // the dialog stays open, with no message
  LayerNameText = text;
  EndDialog(dialog, 1);
  return TRUE;
}

INT_PTR CALLBACK LayerNameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return NameDialog(dialog, message, wParam, false);
}
INT_PTR CALLBACK PaneLayerNameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return NameDialog(dialog, message, wParam, true);
}

}  // namespace

// With no owner window, MB_TASKMODAL is what disables the thread's other top-level windows while
// the message is up.
void RefuseLayerChange(const char* text) {
  MessageBeep(0);
  MessageBox(nullptr, LookupUiText(text), LookupUiText("Layering..."), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

bool ShowLayerPropertiesDialog(ModelSettings* settings) {
  if (!settings || !ActiveModel || !ActiveModel->firstLayer) return false;
  const bool done = RunModelDialog(kPropertiesDialog, LayerPropertiesDialogProc);
  FreeLayerEditCopies(LayerEditCopies);  // also when the dialog was ended from outside
  return done;
}

int ShowPaneLayerNameDialog(HWND anchor) {
  if (!anchor || !IsWindow(anchor)) return 0;
  // Must be set before the dialog runs, because NameDialog reads it during WM_INITDIALOG.
  PaneNameAnchor = anchor;
  const INT_PTR r = DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kPaneNameDialog), anchor,
                                   PaneLayerNameDialogProc, 0);
  PaneNameAnchor = nullptr;
  return r == 1 ? 1 : 0;
}

int ShowLayerNameDialog(HWND owner) {
  if (!owner) return 0;
  // Cancel gives 0 and a failed creation gives -1; both come back as 0, so callers need only test
  // for 1.
  return DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kNameDialog), owner, LayerNameDialogProc, 0) == 1 ? 1
                                                                                                                   : 0;
}

void FillLayerListBox(HWND dialog, int listId, ModelLayer* first, int16_t* count) {
  int16_t n = 0;
  HWND list = dialog ? GetDlgItem(dialog, listId) : nullptr;
  if (list && first) {
    for (ModelLayer* l = first; l && n < INT16_MAX; l = l->next, ++n) AddLayerListEntry(list, l->name, l->visible);
    SendMessage(list, LB_SETCURSEL, 0, 0);
  }
  if (count) *count = n;
}

void AddLayerListEntry(HWND list, const char* name, uint8_t visible) {
  SendMessage(list, LB_ADDSTRING, 0, (LPARAM)(std::string(Mark(visible)) + (name ? name : "")).c_str());
}

void SetLayerListEntryMark(HWND list, uint8_t visible, int index) {
  const LRESULT length = SendMessage(list, LB_GETTEXTLEN, (WPARAM)index, 0);
  // LB_GETTEXTLEN answers a negative value for an index outside the list.
  if (length < 0) return;
  std::string text((size_t)length + 1, '\0');
  SendMessage(list, LB_GETTEXT, (WPARAM)index, (LPARAM)text.data());
  text.resize((size_t)length);
  const std::string name = text.size() >= 2 ? text.substr(2) : std::string();
  // An entry that already has the right mark is left alone, so its selection survives; otherwise
  // the caller has to select it again.
  if (text.compare(0, 2, Mark(visible)) == 0) return;
  SendMessage(list, LB_DELETESTRING, (WPARAM)index, 0);
  SendMessage(list, LB_INSERTSTRING, (WPARAM)index, (LPARAM)(std::string(Mark(visible)) + name).c_str());
}

// Counts `index` down over the copies still listed. With A, B removed and C, index 1 falls to 0 at
// A, B is skipped, and C is returned.
LayerEditCopy* FindLayerEditCopy(std::vector<LayerEditCopy>& copies, int index) {
  if (index < 0) return nullptr;
  for (LayerEditCopy& c : copies)
    if (!c.removed && index-- == 0) return &c;
  return nullptr;
}

// Drops only the copies; the layers they point to belong to the design and stay.
void FreeLayerEditCopies(std::vector<LayerEditCopy>& copies) { copies.clear(); }
