/*
 * Turns HtmlHelp and WinHelp calls into a HelpRequest and passes it to the installed viewer. The
 * path is split into file and topic, the book comes from a cache or from disk, and the command
 * then picks the page and pane. WinHelp translates its commands and goes through HtmlHelp. The
 * viewer and the book cache live for the whole run, but only the cache is guarded by a mutex.
 */
#include "platform/base/help.h"

#include "platform/base/help_book.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"

#include <sys/stat.h>

#include <map>
#include <mutex>

namespace casarix {
namespace {

// Empty until SetHelpViewer is called, so callers test it before calling it.
HelpViewer& Viewer() {
  static HelpViewer viewer;
  return viewer;
}

// The books read so far, by path, kept while the file on disk is the same: a second request of the
// same file (every F1) does not read and check it again.
struct CachedBook {
  std::shared_ptr<const HelpBook> book;
  time_t mtime = 0;
  // With the nanoseconds and the size, a rewrite within the same second is noticed too.
  long mtimeNs = 0;
  off_t size = 0;
};
// The caller shares ownership of the book, so a newer version replacing it in the cache leaves a
// request already handed out intact. The error "missing" is a marker that ResolveHelpRequest
// compares against, so both places must change together.
std::shared_ptr<const HelpBook> LoadBook(const std::string& disk, std::string* error) {
  static std::mutex lock;
  static std::map<std::string, CachedBook> cache;
  struct stat st;
  if (stat(disk.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    *error = "missing";
    return nullptr;
  }
  // Held during the read as well, so simultaneous requests for one file read it once.
  std::lock_guard<std::mutex> hold(lock);
  auto found = cache.find(disk);
  if (found != cache.end() && found->second.mtime == st.st_mtim.tv_sec && found->second.mtimeNs == st.st_mtim.tv_nsec &&
      found->second.size == st.st_size)
    return found->second.book;
  auto book = std::make_shared<HelpBook>();
  if (!ReadHelpBookFile(disk, book.get(), error)) {
    // Drops the outdated book once the file on disk has become unreadable.
    cache.erase(disk);
    return nullptr;
  }
  // The stamp was taken before the read, so a file changed in between looks different at the next
  // request and is read again.
  cache[disk] = {book, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_size};
  return book;
}

// Splits "file::/page>window" into the file and the page.
void splitPath(const std::string& path, std::string* file, std::string* topic) {
  *file = path;
  topic->clear();
  // The window suffix goes first, or it would end up in the topic: "a.chm::/p.html>main" gives
  // "a.chm" and "p.html".
  size_t cut = file->find('>');
  if (cut != std::string::npos) file->resize(cut);
  cut = file->find("::");
  if (cut != std::string::npos) {
    *topic = file->substr(cut + 2);
    file->resize(cut);
    while (!topic->empty() && (topic->front() == '/' || topic->front() == '\\')) topic->erase(0, 1);
  }
}

}  // namespace

HelpViewer SetHelpViewer(HelpViewer viewer) {
  // After the swap the parameter holds the previous viewer, which the caller can put back later.
  std::swap(Viewer(), viewer);
  return viewer;
}

bool ResolveHelpRequest(HWND owner, const std::string& path, UINT command, DWORD_PTR data, HelpRequest* request,
                        std::string* message) {
  std::string file, topic;
  splitPath(path, &file, &topic);
  const std::string disk = ResolvePath(file);
  std::string error;
  std::shared_ptr<const HelpBook> book = LoadBook(disk, &error);
  if (!book) {
    *message = error == "missing"
                   ? "The help file \"" + disk + "\" is not installed, so its help cannot be shown."
                   : "The help file \"" + disk + "\" cannot be shown: " + error + ".";
    return false;
  }
  HelpRequest r;
  r.file = disk;
  r.book = book;
  r.owner = owner;
  // The default; the cases below replace it only with a page the book has, so an unknown topic
  // opens the home page.
  r.page = book->home;
  // Compares without the anchor, so "p.html#x" is accepted whenever "p.html" exists.
  auto has = [&](const std::string& reference) { return book->pages.count(HelpPageOf(reference)) != 0; };
  switch (command) {
    case HH_DISPLAY_INDEX: r.pane = HelpPane::Index; break;
    case HH_DISPLAY_TOPIC: {
      // A topic named by the call wins over one named in the path.
      if (data) topic = reinterpret_cast<const char*>(data);
      // Page names in a book use forward slashes, so "tools\wall.html" has to become
      // "tools/wall.html" before the lookup.
      for (char& c : topic)
        if (c == '\\') c = '/';
      if (!topic.empty() && has(topic)) r.page = topic;
      break;
    }
    case HH_HELP_CONTEXT: {
      auto found = book->contexts.find(uint32_t(data & 0xFFFFFFFFu));
      if (found != book->contexts.end()) r.page = found->second;
      break;
    }
    default: break;
  }
  *request = std::move(r);
  return true;
}

}  // namespace casarix

HWND HtmlHelp(HWND owner, LPCSTR file, UINT command, DWORD_PTR data) {
  // Comes before the check of the file name because this command needs none.
  if (command == HH_CLOSE_ALL) {
    casarix::HelpRequest r;
    r.closeAll = true;
    if (casarix::Viewer()) casarix::Viewer()(r);
    return nullptr;
  }
  if (!file || !*file) return nullptr;
  if (command != HH_DISPLAY_TOPIC && command != HH_DISPLAY_TOC && command != HH_DISPLAY_INDEX &&
      command != HH_HELP_CONTEXT)
    return nullptr;
  casarix::HelpRequest request;
  std::string message;
  if (!casarix::ResolveHelpRequest(owner, file, command, data, &request, &message)) {
    MessageBox(owner, message.c_str(), "Help", MB_OK | MB_ICONINFORMATION);
    return nullptr;
  }
  return casarix::Viewer() ? casarix::Viewer()(request) : nullptr;
}

BOOL WinHelp(HWND owner, LPCSTR file, UINT command, ULONG_PTR data) {
  if (command == HELP_QUIT) return TRUE;
  switch (command) {
    case HELP_CONTEXT: return HtmlHelp(owner, file, HH_HELP_CONTEXT, data) ? TRUE : FALSE;
    case HELP_CONTENTS:
    // HELP_INDEX has the same value as HELP_CONTENTS and so lands here too.
    case HELP_FINDER: return HtmlHelp(owner, file, HH_DISPLAY_TOC, 0) ? TRUE : FALSE;
    default: return FALSE;
  }
}
