// Dialog templates: the DIALOG entries of resource bundles, with the automatic layout of
// controls written without rectangles.
#include "platform/base/msgbox.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_internal.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace casarix::ui {
namespace {

// Reads the text of a dialog entry into a DialogTemplate and gives a place to controls that have
// none. ParseDialogTemplate takes the header lines first and the body lines after; each line goes
// through Tokenize and SplitArgs, and Reader turns the arguments into numbers and styles with the
// name table here. Layout keeps a cursor that moves as controls are added, so the order of the
// body lines decides the positions. A bad line adds an error and is passed over, and the rest of
// the template still loads.
const std::map<std::string, long>& Constants() {
  // The # operator takes the argument unexpanded, so a constant that is itself a macro is still
  // stored under its name. Keys are upper case, which the lookup in DialogConstant relies on.
  static const std::map<std::string, long> table = {
#define C(n) {#n, (long)(n)}
      C(WS_OVERLAPPED), C(WS_POPUP), C(WS_CHILD), C(WS_MINIMIZE), C(WS_VISIBLE), C(WS_DISABLED),
      C(WS_CLIPSIBLINGS), C(WS_CLIPCHILDREN), C(WS_MAXIMIZE), C(WS_BORDER), C(WS_DLGFRAME), C(WS_CAPTION),
      C(WS_VSCROLL), C(WS_HSCROLL), C(WS_SYSMENU), C(WS_THICKFRAME), C(WS_GROUP), C(WS_TABSTOP),
      C(WS_MINIMIZEBOX), C(WS_MAXIMIZEBOX), C(WS_OVERLAPPEDWINDOW), C(WS_POPUPWINDOW), C(WS_CHILDWINDOW),
      C(WS_SIZEBOX), C(WS_EX_DLGMODALFRAME), C(WS_EX_NOPARENTNOTIFY), C(WS_EX_TOPMOST), C(WS_EX_TRANSPARENT),
      C(WS_EX_TOOLWINDOW), C(WS_EX_WINDOWEDGE), C(WS_EX_CLIENTEDGE), C(WS_EX_CONTEXTHELP), C(WS_EX_CONTROLPARENT),
      C(WS_EX_STATICEDGE), C(WS_EX_APPWINDOW), C(DS_ABSALIGN), C(DS_SYSMODAL), C(DS_LOCALEDIT), C(DS_SETFONT),
      C(DS_MODALFRAME), C(DS_NOIDLEMSG), C(DS_SETFOREGROUND), C(DS_3DLOOK), C(DS_FIXEDSYS), C(DS_NOFAILCREATE),
      C(DS_CONTROL), C(DS_CENTER), C(DS_CENTERMOUSE), C(DS_CONTEXTHELP), C(BS_PUSHBUTTON), C(BS_DEFPUSHBUTTON),
      C(BS_CHECKBOX), C(BS_AUTOCHECKBOX), C(BS_RADIOBUTTON), C(BS_3STATE), C(BS_AUTO3STATE), C(BS_GROUPBOX),
      C(BS_USERBUTTON), C(BS_AUTORADIOBUTTON), C(BS_OWNERDRAW), C(BS_LEFTTEXT), C(BS_ICON), C(BS_BITMAP),
      C(BS_LEFT), C(BS_RIGHT), C(BS_CENTER), C(BS_TOP), C(BS_BOTTOM), C(BS_VCENTER), C(BS_PUSHLIKE),
      C(BS_MULTILINE), C(BS_NOTIFY), C(BS_FLAT), C(SS_LEFT), C(SS_CENTER), C(SS_RIGHT), C(SS_ICON),
      C(SS_BLACKRECT), C(SS_GRAYRECT), C(SS_WHITERECT), C(SS_BLACKFRAME), C(SS_GRAYFRAME), C(SS_WHITEFRAME),
      C(SS_SIMPLE), C(SS_LEFTNOWORDWRAP), C(SS_OWNERDRAW), C(SS_BITMAP), C(SS_ETCHEDHORZ), C(SS_ETCHEDVERT),
      C(SS_ETCHEDFRAME), C(SS_NOPREFIX), C(SS_NOTIFY), C(SS_CENTERIMAGE), C(SS_SUNKEN), C(ES_LEFT), C(ES_CENTER),
      C(ES_RIGHT), C(ES_MULTILINE), C(ES_UPPERCASE), C(ES_LOWERCASE), C(ES_PASSWORD), C(ES_AUTOVSCROLL),
      C(ES_AUTOHSCROLL), C(ES_NOHIDESEL), C(ES_OEMCONVERT), C(ES_READONLY), C(ES_WANTRETURN), C(ES_NUMBER),
      C(LBS_NOTIFY), C(LBS_SORT), C(LBS_NOREDRAW), C(LBS_MULTIPLESEL), C(LBS_OWNERDRAWFIXED),
      C(LBS_OWNERDRAWVARIABLE), C(LBS_HASSTRINGS), C(LBS_USETABSTOPS), C(LBS_NOINTEGRALHEIGHT),
      C(LBS_WANTKEYBOARDINPUT), C(LBS_EXTENDEDSEL), C(LBS_NOSEL), C(LBS_STANDARD), C(CBS_SIMPLE), C(CBS_DROPDOWN),
      C(CBS_DROPDOWNLIST), C(CBS_OWNERDRAWFIXED), C(CBS_OWNERDRAWVARIABLE), C(CBS_AUTOHSCROLL), C(CBS_SORT),
      C(CBS_HASSTRINGS), C(CBS_NOINTEGRALHEIGHT), C(SBS_HORZ), C(SBS_VERT), C(SBS_TOPALIGN), C(SBS_LEFTALIGN),
      C(SBS_BOTTOMALIGN), C(SBS_RIGHTALIGN), C(SBS_SIZEBOX), C(SBS_SIZEGRIP), C(TBS_AUTOTICKS), C(TBS_VERT),
      C(TBS_HORZ), C(TBS_TOP), C(TBS_BOTTOM), C(TBS_LEFT), C(TBS_RIGHT), C(TBS_BOTH), C(TBS_NOTICKS),
      C(TBS_ENABLESELRANGE), C(TBS_FIXEDLENGTH), C(TBS_NOTHUMB), C(PBS_SMOOTH), C(PBS_VERTICAL), C(TTS_ALWAYSTIP),
      C(TTS_NOPREFIX), C(IDOK), C(IDCANCEL), C(IDABORT), C(IDRETRY), C(IDIGNORE), C(IDYES), C(IDNO),
      C(IDC_STATIC),
#undef C
  };
  return table;
}

// The text of a String has its quotes and escapes already resolved; value counts only for a
// Number.
struct Token {
  enum Kind { Word, Number, String, Punct } kind;
  std::string text;
  long value = 0;
};

// A sign is a token of its own: LTEXT "A", -1 gives a word, a string, a comma, a minus and the
// number 1, and Eval or Number joins the sign later. False means an unclosed string or a number
// that cannot be read whole; tokens found before it stay in the list.
bool Tokenize(const std::string& line, std::vector<Token>* out) {
  size_t i = 0;
  while (i < line.size()) {
    // The cast matters for text beyond ASCII: the ctype functions are undefined for negative char
    // values.
    unsigned char c = (unsigned char)line[i];
    if (std::isspace(c)) {
      ++i;
    } else if (c == '"') {
      std::string s;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          // A doubled quote stands for one quote inside the string, so "a ""b""" reads as a "b".
          if (i < line.size() && line[i] == '"') {
            s += '"';
            ++i;
            continue;
          }
          closed = true;
          break;
        }
        // Besides t, n and r, an escaped character stands for itself, so a backslash can also
        // protect a quote or another backslash.
        if (d == '\\' && i < line.size()) {
          char e = line[i++];
          s += e == 't' ? '\t' : e == 'n' ? '\n' : e == 'r' ? '\r' : e;
          continue;
        }
        s += d;
      }
      if (!closed) return false;
      out->push_back({Token::String, s, 0});
    } else if (std::isdigit(c)) {
      // Letters are taken along with the digits so that 0x10 and 10L stay whole, and 12ab fails as
      // one bad number instead of splitting into two tokens.
      size_t b = i;
      while (i < line.size() && (std::isalnum((unsigned char)line[i]))) ++i;
      std::string t = line.substr(b, i - b);
      while (!t.empty() && (t.back() == 'L' || t.back() == 'l' || t.back() == 'U' || t.back() == 'u')) t.pop_back();
      char* end = nullptr;
      // Base 0 follows the C prefixes: 0x10 is 16 and 010 is 8. In 08 the conversion stops before
      // the 8, so the check of end rejects it.
      long v = std::strtol(t.c_str(), &end, 0);
      if (!end || *end) return false;
      out->push_back({Token::Number, t, v});
    } else if (std::isalpha(c) || c == '_' || c == '#') {
      size_t b = i;
      while (i < line.size() && (std::isalnum((unsigned char)line[i]) || line[i] == '_' || line[i] == '#')) ++i;
      out->push_back({Token::Word, line.substr(b, i - b), 0});
    } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
      // Strings are consumed whole further up, so a // inside quotes does not end the line.
      break;
    } else {
      out->push_back({Token::Punct, std::string(1, (char)c), 0});
      ++i;
    }
  }
  return true;
}

using Arg = std::vector<Token>;

// Empty arguments are kept so that later ones hold their position: 101, , 5 gives three, the
// middle one empty. No tokens from `from` on gives no arguments at all.
std::vector<Arg> SplitArgs(const std::vector<Token>& toks, size_t from) {
  std::vector<Arg> args;
  if (from >= toks.size()) return args;
  args.emplace_back();
  for (size_t i = from; i < toks.size(); ++i) {
    if (toks[i].kind == Token::Punct && toks[i].text == ",") args.emplace_back();
    else args.back().push_back(toks[i]);
  }
  return args;
}

std::string Upper(std::string s) {
  for (char& c : s) c = (char)std::toupper((unsigned char)c);
  return s;
}

// Holds the error list, which may be null, and the line number that errors quote. The parser
// counts header and body lines separately, each from 1.
struct Reader {
  std::vector<std::string>* errors;
  int line = 0;

  void Error(const std::string& what) {
    if (errors) errors->push_back("dialog line " + std::to_string(line) + ": " + what);
  }

  // A number, or names and numbers joined by '|' or '+', with NOT removing a name; `base`
  // is what NOT removes from.
  long Eval(const Arg& a, long base = 0, bool* ok = nullptr) {
    // Terms apply from left to right on top of base. With a base of WS_CHILD | WS_VISIBLE, NOT
    // WS_VISIBLE | WS_BORDER leaves WS_CHILD | WS_BORDER, since NOT holds for one term only.
    long value = base;
    bool negate = false, minus = false, any = false;
    for (const Token& t : a) {
      // Apart from the minus, punctuation is just a separator, so '+' joins bits like '|' does: 4
      // + 4 is 4 here, while Number would add them to 8.
      if (t.kind == Token::Punct) {
        if (t.text == "-") minus = !minus;
        continue;
      }
      if (t.kind == Token::Word && Upper(t.text) == "NOT") {
        negate = true;
        continue;
      }
      long v = 0;
      if (t.kind == Token::Number) {
        v = t.value;
      } else if (t.kind == Token::Word) {
        // An unknown name leaves v at 0, so it changes nothing and the other terms still count.
        if (!DialogConstant(t.text, &v)) {
          Error("unknown name " + t.text);
          if (ok) *ok = false;
        }
      } else {
        Error("unexpected text");
        if (ok) *ok = false;
      }
      if (minus) v = -v;
      if (negate) value &= ~v;
      else value |= v;
      any = true;
      negate = minus = false;
    }
    if (!any && ok) *ok = false;
    return value;
  }

  // Tells a coordinate from a style or a name, which is how the parser detects that a rectangle
  // was left out.
  static bool Numeric(const Arg& a) {
    if (a.empty()) return false;
    for (const Token& t : a)
      if (!(t.kind == Token::Number || (t.kind == Token::Punct && (t.text == "-" || t.text == "+")))) return false;
    return true;
  }

  // Adds its terms, so 10 - 3 is 7. The sign falls back to plus after each number; callers test
  // with Numeric first.
  long Number(const Arg& a) {
    long v = 0;
    int sign = 1;
    for (const Token& t : a) {
      if (t.kind == Token::Punct) sign = t.text == "-" ? -sign : sign;
      else v += sign * t.value, sign = 1;
    }
    return v;
  }
};

// Template numbers are 16-bit: positions signed, sizes not negative.
int Coordinate(long v) { return (int)std::clamp(v, -32768L, 32767L); }
int Extent(long v) { return (int)std::clamp(v, 0L, 32767L); }

// One control word: the class it creates, the styles it starts from and whether its first argument
// is a text. The parser adds WS_CHILD and WS_VISIBLE to the style, and a line can take parts away,
// as in EDITTEXT 101, NOT WS_BORDER.
struct Kind {
  const char* word;
  const char* cls;
  DWORD style;
  bool hasText;
};

const Kind kKinds[] = {
    {"LTEXT", "STATIC", SS_LEFT | WS_GROUP, true},
    {"CTEXT", "STATIC", SS_CENTER | WS_GROUP, true},
    {"RTEXT", "STATIC", SS_RIGHT | WS_GROUP, true},
    {"ICON", "STATIC", SS_ICON, true},
    {"PUSHBUTTON", "BUTTON", BS_PUSHBUTTON | WS_TABSTOP, true},
    {"DEFPUSHBUTTON", "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, true},
    {"CHECKBOX", "BUTTON", BS_CHECKBOX | WS_TABSTOP, true},
    {"AUTOCHECKBOX", "BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, true},
    {"STATE3", "BUTTON", BS_3STATE | WS_TABSTOP, true},
    {"AUTO3STATE", "BUTTON", BS_AUTO3STATE | WS_TABSTOP, true},
    {"RADIOBUTTON", "BUTTON", BS_RADIOBUTTON, true},
    {"AUTORADIOBUTTON", "BUTTON", BS_AUTORADIOBUTTON, true},
    {"GROUPBOX", "BUTTON", BS_GROUPBOX, true},
    {"EDITTEXT", "EDIT", ES_LEFT | WS_BORDER | WS_TABSTOP, false},
    {"LISTBOX", "LISTBOX", LBS_NOTIFY | WS_BORDER, false},
    {"COMBOBOX", "COMBOBOX", CBS_SIMPLE | WS_TABSTOP, false},
    {"SCROLLBAR", "SCROLLBAR", SBS_HORZ, false},
};

// Default size (dialog units) of a control placed by the automatic layout.
void DefaultSize(DialogItem& item) {
  // Widths allow 4 dialog units per byte of text plus padding: the label "Spacing:" has 8
  // characters and becomes 36 by 8.
  int chars = (int)item.text.size();
  // The low four bits hold the button type; the value is used for the BUTTON class only.
  DWORD type = item.style & 0xF;
  if (item.cls == "STATIC") {
    if ((item.style & SS_TYPEMASK) == SS_ICON) item.cx = item.cy = 20;
    else item.cx = std::max(8, chars * 4 + 4), item.cy = 8;
  } else if (item.cls == "BUTTON") {
    // Push buttons have a minimum width, so "OK" gets 50 and not 20. The other button kinds follow
    // their text: a check box "Snap" is 32 by 10.
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW || (item.style & BS_PUSHLIKE))
      item.cx = std::max(50, chars * 4 + 12), item.cy = 14;
    else item.cx = chars * 4 + 16, item.cy = 10;
  } else if (item.cls == "EDIT") {
    item.cx = 60, item.cy = 12;
  } else if (item.cls == "LISTBOX") {
    item.cx = 80, item.cy = 60;
  } else if (item.cls == "COMBOBOX") {
    item.cx = 80, item.cy = 60;
  } else if (item.cls == "SCROLLBAR") {
    if (item.style & SBS_VERT) item.cx = 10, item.cy = 50;
    else item.cx = 80, item.cy = 10;
  } else if (item.cls == Upper(TRACKBAR_CLASS)) {
    item.cx = 100, item.cy = 15;
  } else {
    item.cx = 100, item.cy = 10;
  }
}

// Places the controls written without a rectangle.
class Layout {
 public:
  // In dialog units: the outer margin and the indent inside a group, the space between controls,
  // and the distance from a group's top to its first control.
  static constexpr int kMargin = 7, kGap = 4, kGroupTop = 11;

  void Place(DialogItem& item, bool openGroup) {
    DefaultSize(item);
    // A combo box's height in a template includes its dropped list: rows go by the field.
    int rowHeight = item.cls == "COMBOBOX" ? 12 : item.cy;
    // Controls of a row share its top and move only rowX_; y_ waits for EndRow, which knows the
    // tallest of them. Outside a row, a label 8 high at y 7 puts the next control at 19.
    if (inRow_) {
      item.x = rowX_;
      item.y = rowY_;
      rowX_ += item.cx + kGap;
      rowHeight_ = std::max(rowHeight_, rowHeight);
    } else {
      item.x = left_;
      item.y = y_;
      y_ += rowHeight + kGap;
    }
    Extend(item.x + item.cx, item.y + rowHeight);
    // The controls that follow belong inside the box, so the cursor moves in and down, replacing
    // the step made above. A group at (7, 7) puts its first control at (14, 18).
    if (openGroup) {
      groups_.push_back(left_);
      left_ += kMargin;
      y_ = item.y + kGroupTop;
    }
  }
  // A control with its own rectangle counts towards the dialog's size but leaves the cursor alone,
  // so automatic controls continue where they were.
  void Fixed(const DialogItem& item) { Extend(item.x + item.cx, item.y + item.cy); }

  void Row() {
    inRow_ = true;
    rowX_ = left_;
    rowY_ = y_;
    rowHeight_ = 0;
  }
  void EndRow() {
    // Column calls this whether or not a row is open, so a call without one must do nothing.
    if (!inRow_) return;
    inRow_ = false;
    // With a label 8 high and a button 14 high in a row at y 7, the next control goes to 25.
    y_ = rowY_ + rowHeight_ + kGap;
  }
  // Sizes the box around the items listed after it, so it must run before a control outside the
  // group is added. For a box "Grid" at (7, 7) holding a 32 by 10 check box at (14, 18), the right
  // edge becomes 53 and the bottom 35: a box of 46 by 28, with the cursor then at y 39.
  bool EndGroup(std::vector<DialogItem>& items, size_t groupIndex) {
    if (groups_.empty()) return false;
    int left = groups_.back();
    groups_.pop_back();
    DialogItem& box = items[groupIndex];
    int right = box.x + box.cx;
    for (size_t i = groupIndex + 1; i < items.size(); ++i) right = std::max(right, items[i].x + items[i].cx + kMargin);
    box.cx = right - box.x;
    // y_ already includes the gap after the last control, so that is taken off before the margin
    // is added. The lower limit of 15 gives an empty group a visible frame.
    box.cy = std::max(kGroupTop + 4, y_ - kGap + kMargin - box.y);
    left_ = left;
    y_ = box.y + box.cy + kGap;
    Extend(box.x + box.cx, box.y + box.cy);
    return true;
  }
  void Column() {
    EndRow();
    // right_ covers everything so far, fixed controls included: with a right edge of 67 the new
    // column starts at 81.
    left_ = right_ + kMargin * 2;
    y_ = kMargin;
  }
  int Right() const { return right_; }
  int Bottom() const { return bottom_; }
  bool Open() const { return !groups_.empty(); }

 private:
  void Extend(int r, int b) {
    right_ = std::max(right_, r);
    bottom_ = std::max(bottom_, b);
  }
  // The cursor: where the next control outside a row goes. Groups and columns move left_.
  int left_ = kMargin, y_ = kMargin;
  bool inRow_ = false;
  int rowX_ = 0, rowY_ = 0, rowHeight_ = 0;
  // The furthest right and bottom edges reached so far; they only grow, and the dialog's size and
  // new columns derive from them.
  int right_ = 0, bottom_ = 0;
  std::vector<int> groups_;  // the left edge outside each open group
};

}  // namespace

// Ignores case. On failure *value is left as it was, which Eval relies on to count an unknown name
// as 0.
bool DialogConstant(const std::string& name, long* value) {
  auto it = Constants().find(Upper(name));
  if (it == Constants().end()) return false;
  *value = it->second;
  return true;
}

// False only when out is null; all other trouble goes to errors. *out is reset first and its name
// stays empty.
bool ParseDialogTemplate(const ResourceTemplate& source, DialogTemplate* out, std::vector<std::string>* errors) {
  if (!out) return false;
  *out = DialogTemplate{};
  Reader r{errors};
  // Remembered because the defaults depend on the whole header and its lines may come in any
  // order.
  bool hasStyle = false, hasRect = false;

  // Header: the rectangle, then option lines.
  std::vector<std::string> headerLines;
  {
    size_t start = 0;
    const std::string& h = source.header;
    while (start <= h.size()) {
      size_t nl = h.find('\n', start);
      std::string line = h.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      headerLines.push_back(line);
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
  }
  for (const std::string& line : headerLines) {
    // Counted before any line is skipped, so blank and bad lines keep the reported numbers right.
    ++r.line;
    std::vector<Token> toks;
    if (!Tokenize(line, &toks)) {
      r.Error("unclosed string");
      continue;
    }
    if (toks.empty()) continue;
    // An empty word means the line does not start with a name, which is taken as the rectangle
    // line.
    std::string word = toks[0].kind == Token::Word ? Upper(toks[0].text) : "";
    // DIALOG / DIALOGEX option words the templates may carry and that mean nothing here.
    if (word == "DISCARDABLE" || word == "MOVEABLE" || word == "PURE" || word == "PRELOAD" || word == "LOADONCALL")
      toks.erase(toks.begin()), word = !toks.empty() && toks[0].kind == Token::Word ? Upper(toks[0].text) : "";
    if (toks.empty()) continue;
    std::vector<Arg> args = SplitArgs(toks, word.empty() ? 0 : 1);
    if (word.empty()) {
      // Values after the fourth are ignored. A line that fails here leaves hasRect false, so the
      // dialog is sized from its controls.
      if (args.size() >= 4 && std::all_of(args.begin(), args.begin() + 4, Reader::Numeric)) {
        out->x = Coordinate(r.Number(args[0]));
        out->y = Coordinate(r.Number(args[1]));
        out->cx = Extent(r.Number(args[2]));
        out->cy = Extent(r.Number(args[3]));
        hasRect = true;
      } else {
        r.Error("bad dialog rectangle");
      }
    } else if (word == "STYLE") {
      out->style = (DWORD)r.Eval(args.empty() ? Arg{} : args[0]);
      hasStyle = true;
    } else if (word == "EXSTYLE") {
      out->exStyle = (DWORD)r.Eval(args.empty() ? Arg{} : args[0]);
    } else if (word == "CAPTION") {
      if (!args.empty() && !args[0].empty() && args[0][0].kind == Token::String) out->caption = args[0][0].text;
      else r.Error("CAPTION without text");
    } else if (word == "FONT") {
      if (args.size() >= 2 && Reader::Numeric(args[0]) && !args[1].empty() && args[1][0].kind == Token::String) {
        // The lower limit of 1 keeps FONT 0 apart from a template without a FONT line, which
        // pointSize marks with 0.
        out->pointSize = std::clamp((int)r.Number(args[0]), 1, 72);
        out->face = args[1][0].text;
      } else {
        r.Error("bad FONT line");
      }
    } else if (word == "CLASS") {
      if (!args.empty() && !args[0].empty()) out->cls = args[0][0].text;
    } else if (word == "MENU" || word == "LANGUAGE" || word == "VERSION" || word == "CHARACTERISTICS") {
      // Dialog menus are not offered; the others are bookkeeping.
    } else {
      r.Error("unknown dialog option " + toks[0].text);
    }
  }
  if (!hasStyle) out->style = WS_POPUP | WS_BORDER | WS_SYSMENU;
  // A caption brings its title bar only when no STYLE line was given; an explicit style is kept as
  // written.
  if (!out->caption.empty() && !hasStyle) out->style |= WS_CAPTION;
  if (out->pointSize) out->style |= DS_SETFONT;

  // Body: one control per line.
  Layout layout;
  // Indexes and not pointers, because items may reallocate as it grows. This list and the group
  // list in Layout must gain and lose entries together.
  std::vector<size_t> openGroups;
  r.line = 0;
  for (const std::string& line : source.lines) {
    ++r.line;
    std::vector<Token> toks;
    if (!Tokenize(line, &toks)) {
      r.Error("unclosed string");
      continue;
    }
    if (toks.empty()) continue;
    if (toks[0].kind != Token::Word) {
      r.Error("control line without a kind");
      continue;
    }
    std::string word = Upper(toks[0].text);
    if (word == "ROW") {
      layout.Row();
      continue;
    }
    if (word == "ENDROW") {
      layout.EndRow();
      continue;
    }
    if (word == "COLUMN") {
      layout.Column();
      continue;
    }
    if (word == "ENDGROUP") {
      if (openGroups.empty() || !layout.EndGroup(out->items, openGroups.back())) r.Error("ENDGROUP without a group");
      else openGroups.pop_back();
      continue;
    }
    if (word == "BEGIN" || word == "END" || word == "{" || word == "}") continue;
    std::vector<Arg> args = SplitArgs(toks, 1);
    DialogItem item;
    size_t next = 0;
    DWORD base = 0;
    bool isControl = word == "CONTROL";
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
      if (word == k.word) kind = &k;
    if (!isControl && !kind) {
      r.Error("unknown control kind " + toks[0].text);
      continue;
    }
    bool hasText = isControl || kind->hasText;
    if (hasText) {
      if (args.empty() || args[0].empty()) {
        r.Error("control without text");
        continue;
      }
      // A number names an image, so ICON 101, -1 keeps the text "101" with textIsId set; an
      // unquoted word is kept as a plain name.
      if (args[0][0].kind == Token::String) item.text = args[0][0].text;
      else if (args[0][0].kind == Token::Number) item.text = std::to_string(args[0][0].value), item.textIsId = true;
      else item.text = args[0][0].text;
      next = 1;
    }
    if (next >= args.size()) {
      r.Error("control without id");
      continue;
    }
    bool ok = true;
    // An unknown id name is reported and counts as 0, and the control is still created.
    item.id = (int)r.Eval(args[next++], 0, &ok);
    if (isControl) {
      if (next >= args.size() || args[next].empty()) {
        r.Error("CONTROL without class");
        continue;
      }
      const Token& c = args[next++][0];
      // The class stays as written unless it is a known one. Those are stored in upper case
      // because DefaultSize and Place compare exact names.
      item.cls = c.text;
      std::string up = Upper(item.cls);
      for (const char* known : {"BUTTON", "STATIC", "EDIT", "LISTBOX", "COMBOBOX", "SCROLLBAR"})
        if (up == known) item.cls = up;
      if (up == Upper(TRACKBAR_CLASS)) item.cls = up;
      if (next >= args.size()) {
        r.Error("CONTROL without style");
        continue;
      }
      // Controls are visible children unless their style says NOT WS_VISIBLE.
      base = (DWORD)r.Eval(args[next++], WS_CHILD | WS_VISIBLE);
    } else {
      item.cls = kind->cls;
      base = kind->style | WS_CHILD | WS_VISIBLE;
    }
    bool placed = false;
    // In EDITTEXT 101, 50, 7, 60, 12, ES_AUTOHSCROLL the four numbers after the id are the
    // rectangle. In EDITTEXT 101, ES_AUTOHSCROLL they are missing, so next stays on the style and
    // the layout places the control.
    if (next + 4 <= args.size() && std::all_of(args.begin() + (long)next, args.begin() + (long)next + 4, Reader::Numeric)) {
      item.x = Coordinate(r.Number(args[next]));
      item.y = Coordinate(r.Number(args[next + 1]));
      item.cx = Extent(r.Number(args[next + 2]));
      item.cy = Extent(r.Number(args[next + 3]));
      next += 4;
      placed = true;
    }
    // An icon may give its position alone; its size is then 0 and it still counts as placed.
    if (word == "ICON" && !placed && next + 2 <= args.size() && Reader::Numeric(args[next]) &&
        Reader::Numeric(args[next + 1])) {
      item.x = Coordinate(r.Number(args[next]));
      item.y = Coordinate(r.Number(args[next + 1]));
      item.cx = item.cy = 0;
      next += 2;
      placed = true;
    }
    // CONTROL has read its style before the rectangle, so what follows there is the extended
    // style. For the other kinds the style comes first and modifies the kind's own.
    if (!isControl && next < args.size()) base = (DWORD)r.Eval(args[next++], (long)base);
    if (next < args.size()) item.exStyle = (DWORD)r.Eval(args[next++]);
    // WS_CHILD is put back in case the line removed it with NOT.
    item.style = base | WS_CHILD;
    // Stored before it is placed, because the layout writes the position into the stored item.
    out->items.push_back(item);
    if (placed) {
      layout.Fixed(out->items.back());
    } else {
      // Only a GROUPBOX line without a rectangle opens a group; one with a rectangle is an
      // ordinary control and takes no ENDGROUP.
      bool group = word == "GROUPBOX";
      layout.Place(out->items.back(), group);
      if (group) openGroups.push_back(out->items.size() - 1);
    }
  }
  // Groups still open at the end are closed from the innermost outwards, so each outer box is
  // measured with the inner ones at their final size.
  while (!openGroups.empty()) {
    layout.EndGroup(out->items, openGroups.back());
    openGroups.pop_back();
  }
  // A single label "Spacing:" at (7, 7) reaches 43 and 15, which makes the dialog 50 by 22.
  if (!hasRect) {
    out->cx = layout.Right() + Layout::kMargin;
    out->cy = layout.Bottom() + Layout::kMargin;
  }
  return true;
}

}  // namespace casarix::ui
