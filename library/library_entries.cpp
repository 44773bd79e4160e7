/*
 * Keeps a record of an item's files with each entry window of the library bar. The pointer sits in
 * the window's user data, so the bar's child windows are themselves the list that is searched.
 * Records and their texts come from the C allocator and must be released with free, not delete.
 */
#include "library/library_entries.h"

#include "platform/ui/window.h"

#include <cstdlib>
#include <cstring>

namespace {

char* CopyText(const char* text) {
  // An empty text becomes null, so users of a record need to test only the pointer.
  if (!text || !*text) return nullptr;
  const size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy) std::memcpy(copy, text, n);
  return copy;
}

}  // namespace

LibraryItemFiles* LibraryEntryFiles(HWND entry) {
  return entry ? reinterpret_cast<LibraryItemFiles*>(GetWindowLongPtr(entry, GWLP_USERDATA)) : nullptr;
}

void SetLibraryEntryFiles(HWND entry, LibraryItemFiles* files) {
  if (entry) SetWindowLongPtr(entry, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(files));
}

void ReleaseLibraryEntryFiles(HWND entry) {
  LibraryItemFiles* files = LibraryEntryFiles(entry);
  if (!files) return;
  // The link is cleared first, so a second release finds no record and frees nothing twice.
  SetLibraryEntryFiles(entry, nullptr);
  std::free(files->previewPath);
  std::free(files->dataPath);
  std::free(files->infoPath);
  std::free(files);
}

LibraryItemFiles* NewLibraryItemFiles(int16_t kind, int32_t number, const char* previewPath, const char* dataPath,
                                      const char* infoPath) {
  auto* files = static_cast<LibraryItemFiles*>(std::calloc(1, sizeof(LibraryItemFiles)));
  if (!files) return nullptr;
  files->kind = kind;
  files->number = number;
  files->previewPath = CopyText(previewPath);
  files->dataPath = CopyText(dataPath);
  files->infoPath = CopyText(infoPath);
  return files;
}

HWND FindLibraryEntry(HWND bar, int32_t number) {
  if (!bar) return nullptr;
  // Children without a record are passed over, and the first match wins.
  for (HWND child = GetWindow(bar, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const LibraryItemFiles* files = LibraryEntryFiles(child);
    if (files && files->number == number) return child;
  }
  return nullptr;
}
