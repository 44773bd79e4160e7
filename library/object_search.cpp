#include "library/object_search.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/design.h"
#include "core/localisation.h"
#include "library/library_dialogs.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/ui.h"
#include "services/input_polling.h"

uint8_t SearchCancelled = 0;
int32_t SearchProgressPosition = 0;
std::vector<LibrarySearchHit> ObjectSearchHits;
std::vector<LibrarySearchHit> CustomPlantSearchHits;
std::vector<PlantGroupHit> PlantGroupSearchHits;
std::string ObjectSearchText;
std::string PlantSearchText;
std::string CustomPlantSearchText;

namespace {

constexpr int kProgressText = 101;
constexpr int kProgressBar = 200;
int32_t g_progressTotal = 0;

char* CopyPath(const char* path) {
  if (!path || !*path) return nullptr;
  const size_t n = std::strlen(path) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy) std::memcpy(copy, path, n);
  return copy;
}

}  // namespace

void SetSearchProgressText(const char* text, bool asIs) {
  if (!SearchProgressWindow || !text) return;
  std::string line = asIs ? std::string(text) : std::string(LookupUiText("Searching for: ")) + text;
  if (line.size() > 255) line.resize(255);
  SetDlgItemText(SearchProgressWindow, kProgressText, line.c_str());
}

bool StepSearchProgress(int32_t step, int32_t total) {
  if (!SearchProgressWindow) return false;
  HWND bar = GetDlgItem(SearchProgressWindow, kProgressBar);
  if (step == 0) {
    SearchProgressPosition = 0;
    SearchCancelled = 0;
    g_progressTotal = total & 0xFFFF;
    SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(0, g_progressTotal));
  } else if (++SearchProgressPosition > g_progressTotal) {
    SearchProgressPosition = 0;
  }
  SendMessage(bar, PBM_SETPOS, SearchProgressPosition, 0);
  MSG msg;
  if (TakeEscapeKey(&msg)) SearchCancelled = 1;
  return SearchCancelled != 0;
}

void ShowSearchProgress(bool show) {
  if (!SearchProgressWindow) return;
  SearchCancelled = 0;
  if (!show) {
    ShowWindow(SearchProgressWindow, SW_HIDE);
    return;
  }
  SearchProgressPosition = 0;
  RECT rc{};
  GetWindowRect(SearchProgressWindow, &rc);
  SetWindowPos(SearchProgressWindow, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (rc.right - rc.left)) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - (rc.bottom - rc.top)) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(SearchProgressWindow, SW_SHOWNA);
  RedrawWindow(SearchProgressWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void AddLibrarySearchHit(const char* previewPath, const char* dataPath, const char* infoPath, bool toPlantList) {
  if (!ActiveDesign) return;
  (toPlantList ? CustomPlantSearchHits : ObjectSearchHits)
      .push_back({CopyPath(previewPath), CopyPath(dataPath), CopyPath(infoPath)});
}

void FreeLibrarySearchHits(bool plantList) {
  std::vector<LibrarySearchHit>& hits = plantList ? CustomPlantSearchHits : ObjectSearchHits;
  for (LibrarySearchHit& h : hits) {
    std::free(h.previewPath);
    std::free(h.dataPath);
    std::free(h.infoPath);
  }
  hits.clear();
}

void AddPlantGroupHit(int32_t firstId, int32_t index) {
  if (ActiveDesign) PlantGroupSearchHits.push_back({firstId, index});
}

void FreePlantGroupHits() { PlantGroupSearchHits.clear(); }

namespace {
int32_t g_findDialogs = 0;
}  // namespace

void ShowFindObjectsDialog() { ++g_findDialogs; }
void ShowFindPlantDialog() { ++g_findDialogs; }
void ShowFindCustomPlantDialog() { ++g_findDialogs; }
int32_t FindDialogCalls() { return g_findDialogs; }

// Least forms: nothing is looked up.
void ShowPlantInLibrary(ObjectRecord*) {}
void ShowObjectMaterialInLibrary(ObjectRecord*, int32_t) {}
