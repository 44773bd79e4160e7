// Menu objects, their items and MENU entries of the resource bundle.
#include "platform/ui/internal.h"
#include "platform/ui/menu_internal.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>

namespace casarix::ui {
namespace {

// MakeItem keeps only the flags in these two masks. MF_BYPOSITION is in neither, so the way an
// item was addressed never ends up in its stored flags.
constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
constexpr UINT kTypeBits = MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW | MF_POPUP | MF_MENUBARBREAK | MF_MENUBREAK |
                           MF_HELP | MFT_RADIOCHECK;

// The records sit behind unique_ptr, so a MenuRec* stays good while other menus come and go.
// `next` only grows, so a handle kept after its menu was destroyed finds nothing instead of a
// newer menu.
struct Menus {
  std::map<uintptr_t, std::unique_ptr<MenuRec>> table;
  uintptr_t next = 0x50000;
};

Menus& M() {
  static Menus menus;
  return menus;
}

HMENU NewMenu(bool popup) {
  Menus& m = M();
  auto rec = std::make_unique<MenuRec>();
  rec->handle = (HMENU)m.next;
  rec->popup = popup;
  m.next += 4;
  HMENU h = rec->handle;
  m.table[(uintptr_t)h] = std::move(rec);
  return h;
}

// The item addressed by command (searching submenus) or by position.
MenuItem* Locate(HMENU menu, UINT item, UINT flags, MenuRec** owner = nullptr, int* index = nullptr) {
  MenuRec* m = FindMenu(menu);
  if (!m) return nullptr;
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return nullptr;
    if (owner) *owner = m;
    if (index) *index = (int)item;
    return &m->items[item];
  }
  std::vector<MenuStep> path;
  if (!PathToCommand(menu, item, &path)) return nullptr;
  // The item may sit in a submenu, so callers that insert or erase must work on `owner`, not on
  // the menu they were given. The returned pointer goes stale once that item list grows or
  // shrinks.
  MenuRec* last = FindMenu(path.back().menu);
  if (owner) *owner = last;
  if (index) *index = path.back().pos;
  return &last->items[path.back().pos];
}

// Fills an item from the flags and arguments of AppendMenu, InsertMenu and ModifyMenu.
bool MakeItem(UINT flags, UINT_PTR idNew, LPCSTR newItem, MenuItem* out) {
  MenuItem it;
  it.flags = flags & (kStateBits | kTypeBits);
  if (flags & MF_POPUP) {
    // The submenu's handle must already exist. A menu made with CreateMenu becomes a popup here,
    // and the item's own id stays 0.
    it.sub = (HMENU)idNew;
    if (!FindMenu(it.sub)) return false;
    FindMenu(it.sub)->popup = true;
  } else {
    // Ids are 16 bits wide, as WM_COMMAND carries them in one word: 0x12345 is stored as 0x2345.
    it.id = idNew & 0xFFFF;
  }
  // With MF_BITMAP the string argument is a bitmap handle and must not be read as text. Only the
  // handle is kept, and destroying the menu does not delete the picture.
  if (flags & MF_BITMAP) it.bitmap = (HBITMAP)newItem;
  else if (!(flags & (MF_SEPARATOR | MF_OWNERDRAW)) && newItem) it.text = newItem;
  if (flags & MF_SEPARATOR) it.id = 0;
  *out = it;
  return true;
}

void Destroy(HMENU menu) {
  auto& table = M().table;
  auto found = table.find((uintptr_t)menu);
  if (found == table.end()) return;
  // The record leaves the table before its submenus are visited: `rec` keeps the items alive for
  // the loop, and a handle met again further down is no longer found.
  std::unique_ptr<MenuRec> rec = std::move(found->second);
  table.erase(found);
  for (MenuItem& it : rec->items)
    if (it.sub) Destroy(it.sub);
}

// ---- MENU entries -----------------------------------------------------------------------------

struct MenuToken {
  enum Kind { Word, String, Open, Close } kind;
  std::string text;
};

// Tokens of a template body: words, quoted texts (with \t, \n, \\, \", "" and \xNN), BEGIN/END
// or braces. Commas separate; "//" comments run to the end of the line.
std::vector<MenuToken> Tokenize(const std::vector<std::string>& lines) {
  std::vector<MenuToken> out;
  for (const std::string& line : lines) {
    size_t i = 0, n = line.size();
    if (n && line[0] == '#') continue;
    while (i < n) {
      char c = line[i];
      if (std::isspace((unsigned char)c) || c == ',') {
        ++i;
        continue;
      }
      if (c == '/' && i + 1 < n && line[i + 1] == '/') break;
      if (c == '"') {
        std::string text, run;
        // `run` gathers UTF-8 bytes and is converted as a whole, because a character of several
        // bytes cannot be converted byte by byte. `text` holds the converted result.
        auto flush = [&] {
          text += ToCp1252(QString::fromUtf8(run.data(), (qsizetype)run.size()));
          run.clear();
        };
        for (++i; i < n; ++i) {
          char d = line[i];
          if (d == '"') {
            if (i + 1 < n && line[i + 1] == '"') {
              run += '"';
              ++i;
              continue;
            }
            ++i;
            break;
          }
          if (d == '\\' && i + 1 < n) {
            char e = line[++i];
            if (e == 't') run += '\t';
            else if (e == 'n') run += '\n';
            else if (e == 'a') run += '\b';  // right-aligns the rest, as "\a" does in menus
            else if (e == 'x') {
              int v = 0, digits = 0;
              while (i + 1 < n && digits < 2 && std::isxdigit((unsigned char)line[i + 1])) {
                char h = (char)std::tolower(line[++i]);
                v = v * 16 + (std::isdigit((unsigned char)h) ? h - '0' : h - 'a' + 10);
                ++digits;
              }
              // \xNN gives a finished byte, so the text before it is converted first and the byte
              // is added unconverted. For \xe9: 14, then 14 * 16 + 9 = 233.
              flush();
              text += (char)v;
            } else run += e;
            continue;
          }
          run += d;
        }
        flush();
        out.push_back({MenuToken::String, text});
        continue;
      }
      if (c == '{' || c == '}') {
        out.push_back({c == '{' ? MenuToken::Open : MenuToken::Close, std::string(1, c)});
        ++i;
        continue;
      }
      size_t b = i;
      while (i < n && !std::isspace((unsigned char)line[i]) && line[i] != ',' && line[i] != '"' && line[i] != '{' &&
             line[i] != '}')
        ++i;
      std::string word = line.substr(b, i - b);
      std::string up = Upper(word.c_str());
      if (up == "BEGIN") out.push_back({MenuToken::Open, word});
      else if (up == "END") out.push_back({MenuToken::Close, word});
      else out.push_back({MenuToken::Word, up});
    }
  }
  return out;
}

// Recursive descent with one shared cursor, i_, which a successful method leaves just past what it
// used. A failure is not rewound: it travels up to LoadMenu, which throws the whole menu away.
class MenuParser {
 public:
  explicit MenuParser(std::vector<MenuToken> toks) : toks_(std::move(toks)) {}

  // Items up to the END of the current block (the opening was consumed), or to the end of the
  // body at the top level.
  bool items(HMENU menu, bool top = false) {
    while (i_ < toks_.size()) {
      const MenuToken& t = toks_[i_];
      if (t.kind == MenuToken::Close) {
        ++i_;
        return !top;
      }
      if (t.kind != MenuToken::Word) return false;
      ++i_;
      if (t.text == "MENUITEM") {
        if (!menuItem(menu)) return false;
      } else if (t.text == "POPUP") {
        if (!popup(menu)) return false;
      } else {
        return false;
      }
    }
    return top;  // a block without END fails
  }

 private:
  // Option words after an item; stops at the next item, block or end.
  UINT options() {
    UINT flags = 0;
    while (i_ < toks_.size() && toks_[i_].kind == MenuToken::Word && toks_[i_].text != "MENUITEM" &&
           toks_[i_].text != "POPUP") {
      const std::string& w = toks_[i_].text;
      if (w == "GRAYED") flags |= MF_GRAYED;
      else if (w == "INACTIVE" || w == "DISABLED") flags |= MF_DISABLED;
      else if (w == "CHECKED") flags |= MF_CHECKED;
      else if (w == "MENUBREAK") flags |= MF_MENUBREAK;
      else if (w == "MENUBARBREAK") flags |= MF_MENUBARBREAK;
      else if (w == "HELP") flags |= MF_HELP;
      else {
        // Any flag value could be a valid result, so an unknown word is reported through bad_,
        // which callers check before they add the item.
        bad_ = true;
        return flags;
      }
      ++i_;
    }
    return flags;
  }

  bool number(long* out) {
    if (i_ >= toks_.size() || toks_[i_].kind != MenuToken::Word) return false;
    const std::string& s = toks_[i_].text;
    char* end = nullptr;
    // Base 0 takes decimal, hexadecimal and octal: 0x13A2 is 5026, 010 is 8. The whole word must
    // be a number, so 50A is refused. On failure neither i_ nor `out` changes.
    long v = std::strtol(s.c_str(), &end, 0);
    if (s.empty() || !end || *end || v < 0 || v > 0xFFFF) return false;
    ++i_;
    *out = v;
    return true;
  }

  bool menuItem(HMENU menu) {
    // A quoted "SEPARATOR" would be an ordinary caption. The separator takes no options, so an
    // option word behind it makes items() fail.
    if (i_ < toks_.size() && toks_[i_].kind == MenuToken::Word && toks_[i_].text == "SEPARATOR") {
      ++i_;
      return AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    }
    if (i_ >= toks_.size() || toks_[i_].kind != MenuToken::String) return false;
    std::string text = toks_[i_++].text;
    long id;
    if (!number(&id)) return false;
    UINT flags = options();
    return !bad_ && AppendMenu(menu, MF_STRING | flags, (UINT_PTR)id, text.c_str());
  }

  bool popup(HMENU menu) {
    if (i_ >= toks_.size() || toks_[i_].kind != MenuToken::String) return false;
    std::string text = toks_[i_++].text;
    UINT flags = options();
    if (bad_ || i_ >= toks_.size() || toks_[i_].kind != MenuToken::Open) return false;
    ++i_;
    HMENU sub = CreatePopupMenu();
    // Attached before its own items are read, so that destroying the top menu also reaches a popup
    // whose items fail to parse. Only when attaching fails must it be destroyed here.
    if (!AppendMenu(menu, MF_POPUP | flags, (UINT_PTR)sub, text.c_str())) {
      DestroyMenu(sub);
      return false;
    }
    return items(sub);
  }

  std::vector<MenuToken> toks_;
  size_t i_ = 0;
  bool bad_ = false;
};

}  // namespace

MenuRec* FindMenu(HMENU menu) {
  auto& table = M().table;
  auto it = table.find((uintptr_t)menu);
  return it == table.end() ? nullptr : it->second.get();
}

bool PathToCommand(HMENU menu, UINT id, std::vector<MenuStep>* path) {
  MenuRec* m = FindMenu(menu);
  if (!m) return false;
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& it = m->items[i];
    // A popup is searched but never matched itself. Its step is pushed before the descent and
    // popped when the branch holds nothing, so `path` gains steps only on success. For an item
    // that is first in a submenu, itself fourth in the first popup of the bar, the positions are
    // 0, 3, 0.
    if (it.sub) {
      path->push_back({menu, (int)i});
      if (PathToCommand(it.sub, id, path)) return true;
      path->pop_back();
    } else if (!(it.flags & MF_SEPARATOR) && it.id == (id & 0xFFFF)) {
      path->push_back({menu, (int)i});
      return true;
    }
  }
  return false;
}

std::string MenuLabel(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\t' || c == '\b') break;
    // "&&" stands for one visible ampersand, while a single '&' only marks the mnemonic:
    // "&New\tCtrl+N" gives "New", "A && B" gives "A & B".
    if (c == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += c;
  }
  return out;
}

}  // namespace casarix::ui

using namespace casarix::ui;

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL DestroyMenu(HMENU menu) {
  if (!FindMenu(menu)) return FALSE;
  Destroy(menu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return FindMenu(menu) != nullptr; }

HMENU LoadMenu(HINSTANCE instance, LPCSTR name) {
  casarix::ResourceTemplate t;
  if (!casarix::FindResourceTemplate(instance, RT_MENU, name, &t)) return nullptr;
  // The menu exists before parsing, so a failure has to destroy it, together with the popups
  // already attached.
  HMENU menu = CreateMenu();
  MenuParser parser(Tokenize(t.lines));
  if (!parser.items(menu, true)) {
    DestroyMenu(menu);
    return nullptr;
  }
  return menu;
}

int GetMenuItemCount(HMENU menu) {
  MenuRec* m = FindMenu(menu);
  return m ? (int)m->items.size() : -1;
}

UINT GetMenuItemID(HMENU menu, int pos) {
  MenuRec* m = FindMenu(menu);
  if (!m || pos < 0 || pos >= (int)m->items.size() || m->items[pos].sub) return 0xFFFFFFFF;
  return (UINT)m->items[pos].id;
}

HMENU GetSubMenu(HMENU menu, int pos) {
  MenuRec* m = FindMenu(menu);
  if (!m || pos < 0 || pos >= (int)m->items.size()) return nullptr;
  return m->items[pos].sub;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
  MenuItem* it = Locate(menu, item, flags);
  // Cleared before the lookup result is looked at, so a missing item still leaves a valid empty
  // string in the buffer.
  if (buffer && size > 0) buffer[0] = 0;
  if (!it) return 0;
  if (!buffer) return (int)it->text.size();
  if (size <= 0) return 0;
  // One byte is set aside for the terminator: the 12 characters of "&Undo\tCtrl+Z" into a buffer
  // of 5 give "&Und" and 4.
  int n = std::min((int)it->text.size(), size - 1);
  std::memcpy(buffer, it->text.data(), n);
  buffer[n] = 0;
  return n;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  MenuItem* it = Locate(menu, item, flags);
  if (!it) return 0xFFFFFFFF;
  UINT state = it->flags & ~MFT_RADIOCHECK;
  if (it->sub) {
    // A submenu that was destroyed on its own has no record and counts as empty. Only the low byte
    // of the flags survives beside the count: a popup with 5 items gives 0x0510.
    MenuRec* s = FindMenu(it->sub);
    state = (state & 0xFF) | ((s ? (UINT)s->items.size() : 0) << 8);
  }
  return state;
}

DWORD EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  MenuItem* it = Locate(menu, item, flags);
  if (!it) return 0xFFFFFFFF;
  DWORD old = it->flags & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced together. MF_ENABLED is 0, so flags without either bit enable the item.
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return old;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  MenuItem* it = Locate(menu, item, flags);
  if (!it) return 0xFFFFFFFF;
  DWORD old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return old;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
  MenuRec* m = nullptr;
  int a = 0, b = 0, c = 0;
  MenuRec* mb = nullptr;
  MenuRec* mc = nullptr;
  // With MF_BYCOMMAND the ids are turned into positions here. All three must lie in the same menu,
  // since the loop below walks one item list.
  if (!Locate(menu, first, flags, &m, &a) || !Locate(menu, last, flags, &mb, &b) ||
      !Locate(menu, check, flags, &mc, &c) || m != mb || m != mc)
    return FALSE;
  if (a > b) std::swap(a, b);
  if (c < a || c > b) return FALSE;
  for (int i = a; i <= b; ++i) {
    MenuItem& it = m->items[i];
    if (it.flags & MF_SEPARATOR) continue;
    if (i == c) it.flags |= MF_CHECKED | MFT_RADIOCHECK;
    else it.flags &= ~MF_CHECKED;
  }
  return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idNew, LPCSTR newItem) {
  MenuRec* m = FindMenu(menu);
  MenuItem it;
  // The item is made before the list is touched, so a refused call leaves the menu as it was.
  if (!m || !MakeItem(flags, idNew, newItem, &it)) return FALSE;
  m->items.push_back(it);
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT item, UINT flags, UINT_PTR idNew, LPCSTR newItem) {
  MenuRec* m = FindMenu(menu);
  MenuItem it;
  if (!m || !MakeItem(flags, idNew, newItem, &it)) return FALSE;
  if (flags & MF_BYPOSITION) {
    size_t pos = std::min<size_t>(item, m->items.size());  // -1 and beyond: at the end
    m->items.insert(m->items.begin() + (ptrdiff_t)pos, it);
    return TRUE;
  }
  MenuRec* owner = nullptr;
  int index = 0;
  if (!Locate(menu, item, MF_BYCOMMAND, &owner, &index)) return FALSE;
  owner->items.insert(owner->items.begin() + index, it);
  return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT item, UINT flags, UINT_PTR idNew, LPCSTR newItem) {
  // `flags` does two jobs: MF_BYPOSITION decides how the item is found, the rest becomes the new
  // item's type and state. State bits not passed are lost, so a checked item must be given
  // MF_CHECKED again.
  MenuItem* it = Locate(menu, item, flags);
  MenuItem made;
  if (!it || !MakeItem(flags, idNew, newItem, &made)) return FALSE;
  // A replaced popup goes away with its items.
  if (it->sub && it->sub != made.sub) Destroy(it->sub);
  // MakeItem leaves the check-mark pictures null, so they are carried over from the old item.
  made.checkedMark = it->checkedMark;
  made.uncheckedMark = it->uncheckedMark;
  *it = made;
  return TRUE;
}

namespace {
BOOL Remove(HMENU menu, UINT item, UINT flags, bool destroySub) {
  MenuRec* owner = nullptr;
  int index = 0;
  MenuItem* it = Locate(menu, item, flags, &owner, &index);
  if (!it) return FALSE;
  // Read before the erase, which invalidates `it`.
  HMENU sub = it->sub;
  owner->items.erase(owner->items.begin() + index);
  if (destroySub && sub) Destroy(sub);
  return TRUE;
}
}  // namespace

BOOL DeleteMenu(HMENU menu, UINT item, UINT flags) { return Remove(menu, item, flags, true); }
// The submenu is then the caller's to attach elsewhere or destroy.
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags) { return Remove(menu, item, flags, false); }

BOOL SetMenuItemBitmaps(HMENU menu, UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked) {
  MenuItem* it = Locate(menu, item, flags);
  if (!it) return FALSE;
  it->uncheckedMark = unchecked;
  it->checkedMark = checked;
  return TRUE;
}
