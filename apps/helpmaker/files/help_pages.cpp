#include "apps/helpmaker/files/help_pages.h"

#include "platform/base/text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/resource.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace casarix {
namespace {

std::string Html(const std::string& text) { return MarkupEscaped(text); }

// The resources are code page 1252; the pages are UTF-8.
std::string Utf8(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x80) {
      out += char(c);
    } else {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// "&Open...\tCtrl+O" -> "Open..." and "Ctrl+O".
void SplitMenuText(const std::string& raw, std::string* label, std::string* shortcut) {
  const size_t tab = raw.find('\t');
  std::string text = raw.substr(0, tab);
  *shortcut = tab == std::string::npos ? std::string() : raw.substr(tab + 1);
  label->clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') *label += '&', ++i;
      continue;
    }
    *label += text[i];
  }
  while (!label->empty() && label->back() == ' ') label->pop_back();
  while (!label->empty() && label->front() == ' ') label->erase(0, 1);
}

std::string Line(HINSTANCE bundle, UINT id) {
  char text[2048] = "";
  const int n = LoadString(bundle, id, text, sizeof text);
  return n > 0 ? Utf8(std::string(text, size_t(n))) : std::string();
}

std::string Slug(const std::string& label) {
  std::string out;
  for (unsigned char c : label) {
    if (std::isalnum(c)) out += char(std::tolower(c));
    else if (!out.empty() && out.back() != '_') out += '_';
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? "menu" : out;
}

// "kToolWallExterior" with the prefix "kTool" -> "Wall Exterior".
std::string NameOfSymbol(const std::string& symbol, const std::string& prefix) {
  std::string rest = symbol.substr(prefix.size()), out;
  for (size_t i = 0; i < rest.size(); ++i) {
    const bool upper = std::isupper((unsigned char)rest[i]);
    const bool digit = std::isdigit((unsigned char)rest[i]);
    const bool prevLower = i > 0 && std::islower((unsigned char)rest[i - 1]);
    const bool prevDigit = i > 0 && std::isdigit((unsigned char)rest[i - 1]);
    if (i > 0 && ((upper && (prevLower || prevDigit)) || (digit && !prevDigit))) out += ' ';
    out += rest[i];
  }
  return out;
}

std::string PageHead(const std::string& title) {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + Html(title) + "</title></head><body>\n<h1>" +
         Html(title) + "</h1>\n";
}

// A label as a field's name: without its accelerator's ampersand and the colon after it.
std::string FieldName(const std::string& text) {
  std::string name;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
    name += text[i];
  }
  while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
  name.erase(0, name.find_first_not_of(' '));
  return Utf8(name);
}

// What a field of a kind does where its own text is not written.
std::string FieldKindText(const std::string& kind) {
  if (kind == "field") return "Type or choose the value here.";
  if (kind == "check box") return "Tick it to turn it on; clear it to turn it off.";
  if (kind == "option") return "One of the choices beside it: choosing it clears the others.";
  return "Click it to do what its name says.";
}

// A dialog's page: what it is for (the text written for it, else what the commands that open it
// do), then each field by its label with what it does, under the headings of its groups. The
// buttons that close the dialog and the plain texts that explain it are no fields of their own.
std::string DialogPage(const std::string& title, const std::vector<DialogFieldText>& fields, const std::string& purpose,
                       const std::map<std::string, std::string>& fieldTexts,
                       const std::vector<std::pair<std::string, std::string>>& openedBy,
                       std::vector<std::string>* untold, std::set<std::string>* used) {
  std::string html = PageHead(title);
  if (!purpose.empty()) html += "<p>" + Html(purpose) + "</p>\n";
  if (purpose.empty() && openedBy.empty()) untold->push_back("what the dialog is for");
  for (const auto& [command, line] : openedBy)
    html += "<p>" + (purpose.empty() ? Html(line) + ". " : std::string()) + "Opened by " + Html(command) +
            (command.back() == '.' ? "" : ".") + "</p>\n";
  bool ok = false, cancel = false, listOpen = false;
  std::set<std::string> told;
  std::string group;
  auto closeList = [&] {
    if (listOpen) html += "</dl>\n";
    listOpen = false;
  };
  for (const DialogFieldText& f : fields) {
    ok = ok || (f.kind == "button" && f.text == "OK");
    cancel = cancel || (f.kind == "button" && f.text == "Cancel");
    const std::string name = FieldName(f.text);
    if (f.kind == "label" || name.empty()) continue;
    if (f.kind == "button" && (f.text == "OK" || f.text == "Cancel" || f.text == "&Help" || f.text == "Help" ||
                               f.text == "Close" || f.text == "&Close"))
      continue;
    if (f.kind == "group") {
      closeList();
      html += "<h2>" + Html(name) + "</h2>\n";
      group = name;
      told.clear();
      continue;
    }
    if (!told.insert(name).second) continue;  // a field of the same label again (one per floor, say)
    if (!listOpen) html += "<dl>\n";
    listOpen = true;
    // Its text by its group and label ("Snap Grid > Horizontal"), else by its label, else the text
    // of every choice of its group ("Zones > *"), else of every field of the dialog ("*").
    auto own = fieldTexts.find(group + " > " + name);
    if (own == fieldTexts.end()) own = fieldTexts.find(name);
    if (own == fieldTexts.end() && !group.empty()) own = fieldTexts.find(group + " > *");
    if (own == fieldTexts.end()) own = fieldTexts.find("*");
    if (own != fieldTexts.end()) used->insert(own->first);
    if (own == fieldTexts.end() && untold) untold->push_back((group.empty() ? "" : group + " > ") + name);
    html += "<dt><b>" + Html(name) + "</b></dt><dd>" + Html(own != fieldTexts.end() ? own->second : FieldKindText(f.kind)) +
            "</dd>\n";
  }
  closeList();
  html += "<p>";
  if (ok && cancel) html += "OK keeps what the dialog shows and Cancel leaves everything as it was; ";
  html += "F1 in the dialog opens this page.</p>\n<p><a href=\"index.html\">All dialogs</a></p>\n</body></html>\n";
  return html;
}

struct Command {
  UINT id;
  std::string label, shortcut, line;
};

void WalkMenu(HMENU menu, std::vector<Command>* commands, std::vector<std::string>* path,
              const std::vector<std::string>& placeholders) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char raw[512] = "";
    GetMenuString(menu, UINT(i), raw, sizeof raw, MF_BYPOSITION);
    std::string label, shortcut;
    SplitMenuText(raw, &label, &shortcut);
    if (HMENU sub = GetSubMenu(menu, i)) {
      path->push_back(label);
      WalkMenu(sub, commands, path, placeholders);
      path->pop_back();
      continue;
    }
    const UINT id = GetMenuItemID(menu, i);
    if (id == 0 || id == 0xFFFFFFFFu) continue;  // separators
    std::string shown;
    for (size_t p = 1; p < path->size(); ++p) shown += (*path)[p] + " > ";
    // Slots the program fills in (the recent files, the layers).
    if (label.empty() || std::find(placeholders.begin(), placeholders.end(), label) != placeholders.end()) continue;
    commands->push_back({id, shown + label, shortcut, std::string()});
  }
}

// A number of the bundle by its name, or a number written out.
bool IdOfKey(const std::map<std::string, long>& symbols, const std::string& key, long* id) {
  if (auto s = symbols.find(key); s != symbols.end()) {
    *id = s->second;
    return true;
  }
  char* end = nullptr;
  *id = std::strtol(key.c_str(), &end, 10);
  return !key.empty() && !*end;
}

// The book's own "line"s, by number; a line for no number of the bundle is put in `problems`.
std::map<long, std::string> OwnLines(const HelpManifest& manifest, const std::map<std::string, long>& symbols,
                                     const std::string& helpFolder, std::vector<std::string>* problems) {
  std::map<long, std::string> lines;
  for (const auto& [key, line] : manifest.lines) {
    long id = 0;
    if (!IdOfKey(symbols, key, &id)) problems->push_back(helpFolder + "/book.txt: the line of " + key + " is for no number or name of the bundle");
    else lines[id] = line;
  }
  return lines;
}

// The help's own line first: a companion's tool may carry the number of another of Casarix's tools,
// whose line the shared bundle still holds.
std::string LineOf(HINSTANCE bundle, const std::map<long, std::string>& ownLines, long id) {
  auto own = ownLines.find(id);
  return own != ownLines.end() ? own->second : Line(bundle, UINT(id));
}

// The program's tools: the bundle's names that the book's prefixes and names take in, each with its
// help line and its name as a user meets it. A tool without a line is put in `problems`.
struct Tool {
  long id;
  std::string name, line;
};
std::vector<Tool> ToolsOf(HINSTANCE bundle, const HelpManifest& manifest, const std::function<std::string(long)>& lineOf,
                          const std::map<long, std::string>& toolNames, std::vector<std::string>* problems) {
  std::vector<Tool> tools;
  std::set<long> seen;
  for (const ResourceSymbol& s : ResourceSymbols(bundle)) {
    bool tool = false;
    std::string prefix;
    for (const std::string& p : manifest.toolPrefixes)
      if (s.name.rfind(p, 0) == 0 && s.name.size() > p.size() && std::isupper((unsigned char)s.name[p.size()])) tool = true, prefix = p;
    if (std::find(manifest.tools.begin(), manifest.tools.end(), s.name) != manifest.tools.end()) {
      tool = true;
      prefix = s.name.rfind("kTool", 0) == 0 ? "kTool" : "k";
    }
    if (!tool || std::find(manifest.notTools.begin(), manifest.notTools.end(), s.name) != manifest.notTools.end()) continue;
    if (!seen.insert(s.value).second) continue;
    const std::string line = lineOf(s.value);
    if (line.empty()) {
      problems->push_back("the tool " + s.name + " (" + std::to_string(s.value) + ") has no help line");
      continue;
    }
    std::string name = NameOfSymbol(s.name, prefix);
    // Lines of the form "Pointer Tool - used for ..." carry the tool's own name.
    const size_t dash = line.find(" - ");
    if (dash != std::string::npos && dash > 0 && dash < 48 && line[0] != '(') name = line.substr(0, dash);
    else if (auto tip = toolNames.find(s.value); tip != toolNames.end()) name = tip->second;
    tools.push_back({s.value, name, line});
  }
  return tools;
}

// Each popup of a main menu: its title (UTF-8) and its commands, the items the program fills in at
// run time left out.
std::vector<std::pair<std::string, std::vector<Command>>> MenuPopups(HMENU menu, const std::vector<std::string>& placeholders) {
  std::vector<std::pair<std::string, std::vector<Command>>> popups;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    HMENU sub = GetSubMenu(menu, i);
    if (!sub) continue;
    char raw[256] = "";
    GetMenuString(menu, UINT(i), raw, sizeof raw, MF_BYPOSITION);
    std::string title, unused;
    SplitMenuText(raw, &title, &unused);
    std::vector<Command> commands;
    std::vector<std::string> path{title};
    WalkMenu(sub, &commands, &path, placeholders);
    popups.push_back({Utf8(title), std::move(commands)});
  }
  return popups;
}

bool ReadWhole(const std::filesystem::path& path, std::string* bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *bytes = s.str();
  return true;
}

// The page's <title>, and the keywords of its <meta name="keywords" content="a; b">.
void PageWords(const std::string& page, std::string* title, std::vector<std::string>* keywords) {
  const size_t t = page.find("<title>"), te = page.find("</title>");
  if (t != std::string::npos && te != std::string::npos && te > t) *title = page.substr(t + 7, te - t - 7);
  const std::string marker = "<meta name=\"keywords\" content=\"";
  const size_t k = page.find(marker);
  if (k == std::string::npos) return;
  const size_t ke = page.find('"', k + marker.size());
  if (ke == std::string::npos) return;
  std::stringstream words(page.substr(k + marker.size(), ke - k - marker.size()));
  std::string word;
  while (std::getline(words, word, ';')) {
    word.erase(0, word.find_first_not_of(' '));
    while (!word.empty() && word.back() == ' ') word.pop_back();
    if (!word.empty()) keywords->push_back(word);
  }
}

std::string Unentity(std::string text) {
  for (auto [from, to] : {std::pair<const char*, const char*>{"&gt;", ">"}, {"&lt;", "<"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) text.replace(at, std::strlen(from), to), at += std::strlen(to);
  }
  return text;
}

// A dialog of the bundle by the name ResourceNames gives it ("#2017", "PROP_FLOOR").
bool DescribeDialog(HINSTANCE bundle, const std::string& name, std::string* caption, std::vector<DialogFieldText>* fields) {
  const bool numbered = name.size() > 1 && name[0] == '#';
  return DescribeDialogTemplate(bundle, numbered ? MAKEINTRESOURCE(std::atoi(name.c_str() + 1)) : name.c_str(), caption, fields);
}

// Copies a bundle's folder (its "*.res" files and the pictures and data they name, its help
// folder left out) into `to`, but for the files of the relative paths in `except`.
bool CopyBundleFiles(const std::filesystem::path& from, const std::filesystem::path& to, const std::set<std::string>& except) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(to, ec);
  for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::end(it); it.increment(ec)) {
    const fs::path relative = it->path().lexically_relative(from);
    if (it.depth() == 0 && relative == "help" && it->is_directory()) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || except.count(relative.generic_string())) continue;
    fs::create_directories((to / relative).parent_path(), ec);
    fs::copy_file(it->path(), to / relative, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
  }
  return !ec;
}

}  // namespace

std::set<std::string> DialogNamesOf(const std::string& folder) {
  std::set<std::string> names;
  if (HINSTANCE own = LoadProgramBundle(folder, "")) {
    for (const std::string& name : ResourceNames(own, RT_DIALOG)) names.insert(name.substr(name[0] == '#' ? 1 : 0));
    FreeLibrary(own);
  }
  return names;
}

HINSTANCE LoadProgramBundle(const std::string& base, const std::string& overlay) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "helpmaker-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return nullptr;
  const fs::path stage = pattern;
  std::set<std::string> overlaid;
  if (!overlay.empty())
    for (auto it = fs::recursive_directory_iterator(overlay, ec); !ec && it != fs::end(it); it.increment(ec))
      if (it->is_regular_file()) overlaid.insert(it->path().lexically_relative(overlay).generic_string());
  bool staged = CopyBundleFiles(base, stage, overlaid);
  if (!overlay.empty()) staged = staged && CopyBundleFiles(overlay, stage / "over", {});
  // The bundle is read whole when it is loaded, so the copies can go at once.
  HINSTANCE bundle = staged ? LoadLibrary(stage.string().c_str()) : nullptr;
  fs::remove_all(stage, ec);
  return bundle;
}

bool ParseHelpManifest(const std::string& text, HelpManifest* out, std::string* error) {
  HelpManifest m;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    std::istringstream words(line.substr(start));
    std::string kind;
    words >> kind;
    std::string rest;
    std::getline(words, rest);
    rest.erase(0, rest.find_first_not_of(' '));
    auto bad = [&](const std::string& why) {
      *error = "book.txt:" + std::to_string(number) + ": " + why;
      return false;
    };
    if (kind == "title") {
      m.title = rest;
    } else if (kind == "tools" || kind == "not-tools" || kind == "tool") {
      std::istringstream names(rest);
      std::string name;
      while (names >> name) (kind == "tools" ? m.toolPrefixes : kind == "tool" ? m.tools : m.notTools).push_back(name);
    } else if (kind == "placeholder") {
      m.placeholders.push_back(rest);
    } else if (kind == "page" || kind == "sub") {
      const size_t blank = rest.find(' ');
      if (blank == std::string::npos) return bad("a page needs a file and a title");
      if (kind == "sub" && m.pages.empty()) return bad("a sub-page needs a page before it");
      m.pages.push_back({rest.substr(0, blank), rest.substr(blank + 1), kind == "sub" ? 1 : 0});
    } else if (kind == "dialog" || kind == "field" || kind == "common") {
      const size_t blank = rest.find(' ');
      if (blank == std::string::npos) return bad("a " + kind + " needs a dialog and a text");
      const std::string said = rest.substr(blank + 1);
      const size_t bar = said.find('|');
      if (kind != "dialog" && bar == std::string::npos)
        return bad("a " + kind + " needs its " + (kind == "field" ? "label" : "caption") + ", a bar and a text");
      // "2011,2013,2015": the same text for the dialogs of one layout (the organizers of each kind).
      std::istringstream dialogs(rest.substr(0, blank));
      std::string dialog;
      while (std::getline(dialogs, dialog, ',')) {
        if (dialog.empty()) return bad("a " + kind + " names an empty dialog");
        if (kind == "dialog") {
          m.dialogPurposes[dialog] = said;
        } else if (kind == "common") {
          m.commonDialogs.push_back({dialog, said.substr(0, bar)});
          m.dialogPurposes[dialog] = said.substr(bar + 1);
        } else {
          // "Left,Right": the same text for several fields of the dialog.
          std::istringstream labels(said.substr(0, bar));
          std::string label;
          while (std::getline(labels, label, ',')) {
            m.fieldTexts[dialog][label] = said.substr(bar + 1);
            m.fieldOrder[dialog].push_back(label);
          }
        }
      }
    } else if (kind == "context" || kind == "line") {
      const size_t blank = rest.find(' ');
      if (blank == std::string::npos) return bad("a " + kind + " needs a number or name and " + (kind == "line" ? "a text" : "a page"));
      (kind == "line" ? m.lines : m.contexts).push_back({rest.substr(0, blank), rest.substr(blank + 1)});
    } else {
      return bad("\"" + kind + "\" is no kind of line");
    }
  }
  if (m.pages.empty()) {
    *error = "book.txt names no page";
    return false;
  }
  *out = std::move(m);
  return true;
}

bool MakeProgramHelp(HINSTANCE bundle, const std::string& helpFolder, const std::map<long, std::string>& toolNames,
                     const std::vector<std::string>& pictureFolders, HelpBook* out, std::vector<std::string>* problems,
                     std::vector<std::string>* untold, const SharedDialogTexts* shared) {
  namespace fs = std::filesystem;
  HelpBook book;
  std::string text, error;
  if (!ReadWhole(fs::path(helpFolder) / "book.txt", &text)) {
    problems->push_back(helpFolder + "/book.txt: cannot be read");
    return false;
  }
  HelpManifest manifest;
  if (!ParseHelpManifest(text, &manifest, &error)) {
    problems->push_back(helpFolder + "/" + error);
    return false;
  }
  // Casarix's texts of the dialogs the companion shares; the companion's own lines come first.
  std::set<std::string> sharedKeys;
  if (shared) {
    HelpManifest base;
    if (!ReadWhole(fs::path(shared->helpFolder) / "book.txt", &text) || !ParseHelpManifest(text, &base, &error)) {
      problems->push_back(shared->helpFolder + "/book.txt: cannot be read");
      return false;
    }
    for (const auto& [dialog, purpose] : base.dialogPurposes)
      if (!shared->ownDialogs.count(dialog)) manifest.dialogPurposes.emplace(dialog, purpose);
    for (const auto& [dialog, texts] : base.fieldTexts)
      if (!shared->ownDialogs.count(dialog) && !manifest.fieldTexts.count(dialog)) {
        manifest.fieldTexts[dialog] = texts;
        sharedKeys.insert(dialog);
      }
  }
  book.title = manifest.title;
  std::map<std::string, long> symbols;
  std::map<long, std::string> symbolOf;
  for (const ResourceSymbol& s : ResourceSymbols(bundle)) {
    symbols[s.name] = s.value;
    symbolOf.emplace(s.value, s.name);
  }

  // The pages written by hand, and the pictures beside them.
  std::set<std::string> listed;
  for (const auto& p : manifest.pages) listed.insert(p.file);
  for (const auto& entry : fs::directory_iterator(helpFolder)) {
    const std::string name = entry.path().filename().string();
    if (name == "book.txt" || !entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext == ".html" && !listed.count(name)) problems->push_back(helpFolder + "/" + name + ": not in book.txt");
    std::string bytes;
    if (!IsHelpPageName(name) || !ReadWhole(entry.path(), &bytes)) {
      problems->push_back(helpFolder + "/" + name + ": cannot be a page of the help file");
      continue;
    }
    book.pages[name] = bytes;
  }
  for (const auto& p : manifest.pages) {
    if (!book.pages.count(p.file)) {
      problems->push_back(helpFolder + "/book.txt: the page " + p.file + " is missing");
      continue;
    }
    book.toc.push_back({p.depth, p.file, p.title});
    std::string title;
    std::vector<std::string> keywords;
    PageWords(book.pages[p.file], &title, &keywords);
    book.index.push_back({p.title, p.file});
    for (const std::string& k : keywords) book.index.push_back({Unentity(k), p.file});
  }
  book.home = manifest.pages.front().file;

  auto idOf = [&](const std::string& key, long* id) { return IdOfKey(symbols, key, id); };
  const std::map<long, std::string> ownLines = OwnLines(manifest, symbols, helpFolder, problems);
  auto lineOf = [&](long id) { return LineOf(bundle, ownLines, id); };

  // The dialogs by caption, where one dialog alone has it: a command of the same name ("Grid
  // Properties...") opens that dialog, and its row on the menu's page leads to the dialog's page.
  std::map<std::string, std::string> dialogOfCaption;
  {
    std::map<std::string, int> uses;
    for (const std::string& name : ResourceNames(bundle, RT_DIALOG)) {
      std::string caption;
      std::vector<DialogFieldText> fields;
      if (!DescribeDialog(bundle, name, &caption, &fields) || caption.empty()) continue;
      if (++uses[caption] == 1) dialogOfCaption[Utf8(caption)] = HelpPageOfDialog(name);
      else dialogOfCaption.erase(Utf8(caption));
    }
  }

  // The commands that open each dialog (its page), and what they do.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> openedBy;

  // One page per menu, each command with its shortcut and what it does.
  HMENU menu = LoadMenu(bundle, MAKEINTRESOURCE(128));
  if (!menu) problems->push_back("the bundle has no main menu");
  std::map<long, std::string> commandPage;
  if (menu) {
    book.toc.push_back({0, "menus/index.html", "Menus"});
    std::string list = PageHead("Menus") + "<p>The commands of each menu, with their shortcuts and what they do.</p>\n<ul>\n";
    for (auto& [title, commands] : MenuPopups(menu, manifest.placeholders)) {
      const std::string file = "menus/" + Slug(title) + ".html";
      std::string page = PageHead("The " + title + " menu") + "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n"
                         "<tr><th align=\"left\">Command</th><th align=\"left\">Shortcut</th><th align=\"left\">What it does</th></tr>\n";
      for (Command& c : commands) {
        c.line = lineOf(long(c.id));
        c.label = Utf8(c.label);
        if (c.line.empty()) {
          auto name = symbolOf.find(long(c.id));
          problems->push_back("the command \"" + title + " > " + c.label + "\" (" +
                              (name != symbolOf.end() ? name->second : std::to_string(c.id)) + ") has no help line");
          continue;
        }
        const std::string anchor = "c" + std::to_string(c.id);
        std::string opens;
        std::string name = c.label.substr(c.label.rfind(" > ") == std::string::npos ? 0 : c.label.rfind(" > ") + 3);
        if (name.size() > 3 && name.compare(name.size() - 3, 3, "...") == 0) {
          name.resize(name.size() - 3);
          auto dialog = dialogOfCaption.find(name);
          if (dialog != dialogOfCaption.end() && !dialog->second.empty()) {
            opens = " <a href=\"../" + dialog->second + "\">The " + Html(name) + " dialog</a>.";
            openedBy[dialog->second].push_back({title + " > " + c.label, c.line});
          }
        }
        page += "<tr><td><a name=\"" + anchor + "\"></a><b>" + Html(c.label) + "</b></td><td>" +
                (c.shortcut.empty() ? "&nbsp;" : Html(c.shortcut)) + "</td><td>" + Html(c.line) + "." + opens + "</td></tr>\n";
        const std::string reference = file + "#" + anchor;
        book.index.push_back({c.label + " (" + title + " menu)", reference});
        if (!commandPage.count(long(c.id))) commandPage[long(c.id)] = reference;
      }
      page += "</table>\n<p><a href=\"index.html\">All menus</a></p>\n</body></html>\n";
      book.pages[file] = page;
      book.toc.push_back({1, file, title + " menu"});
      book.index.push_back({title + " menu", file});
      list += "<li><a href=\"" + Slug(title) + ".html\">" + Html(title) + "</a></li>\n";
    }
    list += "</ul>\n</body></html>\n";
    book.pages["menus/index.html"] = list;
    DestroyMenu(menu);
  }

  // One page per tool: its name and its gesture, which its help line says.
  const std::vector<Tool> tools = ToolsOf(bundle, manifest, lineOf, toolNames, problems);
  if (!tools.empty()) {
    book.toc.push_back({0, "tools/index.html", "Tools"});
    std::string list = PageHead("Tools") + "<p>Choose a tool on its pane, then use it on the design as its page says; "
                                           "with a tool chosen, F1 opens its page.</p>\n<ul>\n";
    // The pictures the bundle's entries name, by file name: the first folder that has one wins, as
    // a companion's own pictures take the place of Casarix's.
    std::map<std::string, std::filesystem::path> pictures;
    for (const std::string& folder : pictureFolders) {
      std::error_code ec;
      for (auto it = std::filesystem::recursive_directory_iterator(folder, ec); !ec && it != std::filesystem::end(it);
           it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        if (it->is_regular_file(ec) && (ext == ".svg" || ext == ".png"))
          pictures.emplace(it->path().filename().string(), it->path());
      }
    }
    for (const Tool& t : tools) {
      const std::string file = "tools/tool_" + std::to_string(t.id) + ".html";
      std::string picture;
      const std::string pictureFile = ResourceFileName(bundle, RT_BITMAP, MAKEINTRESOURCE(t.id));
      auto found = pictures.find(pictureFile);
      std::string bytes;
      if (found != pictures.end() && IsHelpPageName("pictures/" + pictureFile) && ReadWhole(found->second, &bytes)) {
        book.pages["pictures/" + pictureFile] = bytes;
        picture = "<p><img src=\"../pictures/" + pictureFile + "\" alt=\"" + Html(t.name) + "\"></p>\n";
      }
      book.pages[file] = PageHead(t.name) + picture + "<p>" + Html(t.line) +
                         ".</p>\n<p>Choose the tool by its button; with the tool chosen, F1 opens this page.</p>\n"
                         "<p><a href=\"index.html\">All tools</a></p>\n</body></html>\n";
      book.toc.push_back({1, file, t.name});
      book.index.push_back({t.name + " (tool)", file});
      list += "<li><a href=\"tool_" + std::to_string(t.id) + ".html\">" + Html(t.name) + "</a></li>\n";
      book.contexts[uint32_t(t.id)] = file;
    }
    list += "</ul>\n</body></html>\n";
    book.pages["tools/index.html"] = list;
  }
  // One page per dialog: its caption and what it holds, which F1 in the dialog opens.
  std::vector<std::pair<std::string, std::string>> dialogs;  // caption, page
  std::map<std::string, std::set<std::string>> usedTexts;    // dialog, the labels of its texts told
  std::map<std::string, int> captionUses;
  for (const std::string& name : ResourceNames(bundle, RT_DIALOG)) {
    std::string caption;
    std::vector<DialogFieldText> fields;
    if (DescribeDialog(bundle, name, &caption, &fields)) ++captionUses[caption];
  }
  for (const std::string& name : ResourceNames(bundle, RT_DIALOG)) {
    const std::string page = HelpPageOfDialog(name);
    std::string caption;
    std::vector<DialogFieldText> fields;
    const bool numbered = name.size() > 1 && name[0] == '#';
    if (page.empty() || !DescribeDialog(bundle, name, &caption, &fields)) {
      problems->push_back("the dialog " + name + " cannot be read");
      continue;
    }
    // A dialog without a caption is a page of a sheet or a pane: it is named by its first text;
    // the pages of a wizard, which share one caption, by the caption and that text.
    std::string first;
    for (const DialogFieldText& f : fields)
      if (first.empty() && (f.kind == "label" || f.kind == "group" || f.kind == "field")) first = Utf8(f.text);
    while (!first.empty() && (first.back() == ':' || first.back() == ' ')) first.pop_back();
    const bool shared = captionUses[caption] > 1 && !first.empty();
    caption = Utf8(caption);
    std::string title = caption.empty() ? first : shared ? caption + ": " + first : caption;
    while (!title.empty() && (title.back() == ':' || title.back() == ' ')) title.pop_back();
    // A template with no caption and no text is no dialog a user opens (a pane's frame): no page.
    if (title.empty()) continue;
    const std::string key = name.substr(numbered ? 1 : 0);
    std::vector<std::string> lacking;
    book.pages[page] = DialogPage(title, fields, manifest.dialogPurposes[key], manifest.fieldTexts[key], openedBy[page], &lacking,
                                  &usedTexts[key]);
    if (untold)
      for (const std::string& field : lacking) untold->push_back(key + " (" + title + "): " + field);
    // A window of texts and buttons alone (a message with its answers, a note that work is under
    // way) is no dialog of settings: F1 there still opens its page, but the contents and the
    // index list only the dialogs.
    const bool message = CountDialogTemplateInputs(bundle, numbered ? MAKEINTRESOURCE(std::atoi(name.c_str() + 1)) : name.c_str()) == 0;
    if (!message) dialogs.push_back({title, page});
  }
  // The window system's dialogs: their fields are the ones the book names.
  for (const auto& [name, caption] : manifest.commonDialogs) {
    const std::string page = HelpPageOfDialog(name);
    if (page.empty()) {
      problems->push_back(helpFolder + "/book.txt: the dialog " + name + " can have no page");
      continue;
    }
    std::vector<DialogFieldText> fields;
    for (const std::string& label : manifest.fieldOrder[name]) fields.push_back({"field", label});
    std::vector<std::string> lacking;
    book.pages[page] = DialogPage(caption, fields, manifest.dialogPurposes[name], manifest.fieldTexts[name], {}, &lacking,
                                  &usedTexts[name]);
    if (untold)
      for (const std::string& field : lacking) untold->push_back(name + " (" + caption + "): " + field);
    dialogs.push_back({caption, page});
  }
  // A text for a field the dialog does not have (a label mistyped, a field taken away) is a fault
  // of the book, not a page that quietly says less.
  for (const auto& [dialog, texts] : manifest.fieldTexts)
    for (const auto& [label, unused] : texts)
      if (!sharedKeys.count(dialog) && !usedTexts[dialog].count(label))
        problems->push_back(helpFolder + "/book.txt: the text of \"" + label + "\" is for no field of the dialog " + dialog);
  if (!dialogs.empty()) {
    std::stable_sort(dialogs.begin(), dialogs.end());
    // Dialogs of one title (the same dialog for several kinds of object) are listed once.
    dialogs.erase(std::unique(dialogs.begin(), dialogs.end(),
                              [](const auto& a, const auto& b) { return a.first == b.first; }),
                  dialogs.end());
    book.toc.push_back({0, "dialogs/index.html", "Dialogs"});
    std::string list = PageHead("Dialogs") + "<ul>\n";
    for (const auto& [title, page] : dialogs) {
      book.toc.push_back({1, page, title});
      book.index.push_back({title + " (dialog)", page});
      list += "<li><a href=\"" + page.substr(std::strlen("dialogs/")) + "\">" + Html(title) + "</a></li>\n";
    }
    book.pages["dialogs/index.html"] = list + "</ul>\n</body></html>\n";
  }

  // A command's context is its place on its menu's page, unless a tool already has that number.
  for (const auto& [id, reference] : commandPage) book.contexts.emplace(uint32_t(id), reference);
  for (const auto& [key, page] : manifest.contexts) {
    long id = 0;
    if (!idOf(key, &id)) {
      problems->push_back(helpFolder + "/book.txt: the context " + key + " is no number or name of the bundle");
      continue;
    }
    if (!book.pages.count(HelpPageOf(page))) {
      problems->push_back(helpFolder + "/book.txt: the context " + key + " names the missing page " + page);
      continue;
    }
    book.contexts[uint32_t(id)] = page;
  }
  // Keywords shared by several pages (dialogs of the same caption) are told apart by number, as
  // the index shows each once.
  std::map<std::string, int> seenKeywords;
  for (HelpIndexEntry& e : book.index)
    if (int n = ++seenKeywords[e.keyword]; n > 1) e.keyword += " " + std::to_string(n);
  *out = std::move(book);
  return problems->empty();
}

bool ListProgramCommandsAndTools(HINSTANCE bundle, const std::string& helpFolder,
                                 const std::map<long, std::string>& toolNames, ProgramCommandsAndTools* out,
                                 std::string* error) {
  std::string text;
  HelpManifest manifest;
  if (!ReadWhole(std::filesystem::path(helpFolder) / "book.txt", &text)) {
    *error = helpFolder + "/book.txt: cannot be read";
    return false;
  }
  if (!ParseHelpManifest(text, &manifest, error)) return false;
  HMENU menu = LoadMenu(bundle, MAKEINTRESOURCE(128));
  if (!menu) {
    *error = "the bundle has no main menu";
    return false;
  }
  std::map<std::string, long> symbols;
  for (const ResourceSymbol& s : ResourceSymbols(bundle)) symbols[s.name] = s.value;
  std::vector<std::string> problems;
  const std::map<long, std::string> ownLines = OwnLines(manifest, symbols, helpFolder, &problems);
  auto lineOf = [&](long id) { return LineOf(bundle, ownLines, id); };
  ProgramCommandsAndTools found;
  for (const auto& [title, commands] : MenuPopups(menu, manifest.placeholders))
    for (const Command& c : commands) found.commands.push_back({long(c.id), title + " > " + Utf8(c.label), lineOf(long(c.id))});
  DestroyMenu(menu);
  for (const Tool& t : ToolsOf(bundle, manifest, lineOf, toolNames, &problems))
    found.tools.push_back({t.id, Utf8(t.name), t.line});
  *out = std::move(found);
  return true;
}

}  // namespace casarix
