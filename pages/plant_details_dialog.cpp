/*
 * Shows the details of one plant, and runs the Floraseek filter that chooses which plants to view.
 * RunProgramDialog takes only an id and a procedure, so each Show or Run function parks its
 * argument in a global for the length of the dialog and clears it afterwards. The details are
 * filled once, from the plant's record and its info file. The filter works on copies of five bit
 * sets and writes them to the settings only when OK is accepted.
 */
#include "pages/plant_details_dialog.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/format.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/plant_growth_size.h"
#include "core/kinds/plant_info.h"
#include "core/kinds/plant_library.h"
#include "core/program/program_identity.h"
#include "core/appearance/texture_catalogue.h"
#include "core/text/units.h"
#include "pages/modal_dialogs.h"
#include "plan/plan_bitmap.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"

namespace {

ObjectRecord* g_plant = nullptr;
DesignSettings* g_settings = nullptr;

// The five filter sets while Floraseek is open.
struct FilterSet {
  // The settings member holding the set, as a pointer to member, so one loop can serve all five.
  int32_t DesignSettings::*field;
  // The boxes have consecutive ids from here, and bit b of the set belongs to box firstBox + b.
  int firstBox;
  int boxes;
  int viewAll;
};
// The id ranges must not overlap: 5 to 14, 15 to 18, 19 to 26, 27 to 30 and 31 to 34, with the
// view-all buttons at 100 to 104.
constexpr FilterSet kSets[] = {{&DesignSettings::PlantFilterZones, 5, 10, 100},
                               {&DesignSettings::PlantFilterSunlight, 15, 4, 101},
                               {&DesignSettings::PlantFilterSoil, 19, 8, 102},
                               {&DesignSettings::PlantFilterWater, 27, 4, 103},
                               {&DesignSettings::PlantFilterPropagation, 31, 4, 104}};
// The sets as ticked so far, in the order of kSets; Cancel simply leaves them behind.
int32_t g_working[5];

// Counts from 1, so 2 picks the second word. 0 or a number past the list gives an empty text.
const char* Word(int value, std::initializer_list<const char*> words) {
  int i = 1;
  for (const char* w : words) {
    if (i++ == value) return LookupUiText(w);
  }
  return "";
}

// "Done" is the default that marks a missing key, so a file holding that very word also shows as
// "n/a". Values are cut to 59 characters.
std::string ReadKey(const std::string& info, const char* key) {
  char value[60];
  GetPrivateProfileString("Description", key, "Done", value, sizeof value, info.c_str());
  if (std::string(value) == "Done") return LookupUiText("n/a");
  return value;
}

std::string Length(float inches) {
  char text[64] = {};
  FormatLength(inches, text);
  return text;
}

// Takes the settings from ActiveSettings, as g_settings is set only for Floraseek. If anything it
// needs is missing, the fields stay as the template has them.
void FillDetails(HWND dialog) {
  ObjectRecord* plant = g_plant;
  DesignSettings* s = ActiveSettings();
  if (!plant || !plant->firstPoint || !plant->plantInfo || !ActiveDesign || !s) return;
  const std::string info = PlantDetailsInfoPath(plant);
  // The info file is read over the plant's own record, so opening the dialog can change that
  // record. Without a file the stored values are shown.
  if (!info.empty() && GetFileAttributes(info.c_str()) != INVALID_FILE_ATTRIBUTES)
    ReadPlantInfoFile(plant->plantInfo, info.c_str());
  const PlantInfo& p = *plant->plantInfo;
  SetDlgItemText(dialog, 9, p.CommonName);
  SetDlgItemText(dialog, 10, p.BotanicalName);
  const struct {
    int id;
    const char* key;
  } texts[] = {{107, "FlowerColor"}, {108, "PlantTexture"}, {109, "FruitType"}, {110, "FoliageChange"},
               {111, "Usage"},       {112, "FoliageType"},  {113, "PlantShape"}, {105, "Temperature"}};
  for (const auto& t : texts) SetDlgItemText(dialog, t.id, ReadKey(info, t.key).c_str());
  SetDlgItemText(dialog, 101, Word(p.Propagation, {"Winter", "Spring", "Summer", "Autumn"}));
  SetDlgItemText(dialog, 102, Word(p.SunLight, {"Minimal", "Average", "Moderate", "Excessive"}));
  SetDlgItemText(dialog, 103, Word(p.Water, {"Minimal", "Average", "Moderate", "Excessive"}));
  SetDlgItemText(dialog, 104, Word(p.SoilType, {"Sandy", "Sandy Loam", "Loam", "Silty Loam", "Clay Loam", "Clay",
                                                "Alkaline", "Acidic", "Potting"}));
  std::string zones;
  // Index 0 is zone 1. With zones 3 and 4 the text becomes "3, 4, ", and the last two characters
  // are cut off below.
  for (int z = 0; z < 10; ++z)
    if (p.Zones[z]) zones += std::to_string(z + 1) + ", ";
  zones = zones.empty() ? std::string(LookupUiText("n/a")) : zones.substr(0, zones.size() - 2);
  SetDlgItemText(dialog, 106, zones.c_str());
  char age[64];
  // For plants fillStyle holds the age in years; anything below 1 shows as a seedling.
  const int years = plant->fillStyle;
  if (years >= 2)
    std::snprintf(age, sizeof age, LookupUiText("%d Years Old"), years);
  else if (years == 1)
    std::snprintf(age, sizeof age, LookupUiText("%d Year Old"), years);
  else
    std::snprintf(age, sizeof age, "%s", LookupUiText("Seedling"));
  SetDlgItemText(dialog, 41, age);
  float width = 0, height = 0;
  ComputePlantGrownSize(plant, &width, &height, false);
  // The present height, turned from plan points into design units and rounded to whole inches
  // before formatting. The grown width is computed along with it but not shown.
  SetDlgItemText(dialog, 42, Length(std::round(PlanPointsToDesign(height, s, 0))).c_str());
  SetDlgItemText(dialog, 43, Length(float(p.MaximumGrowthHeight)).c_str());
}

void CheckSet(HWND dialog, int set) {
  const FilterSet& f = kSets[set];
  // A zone set of 5, binary 101, ticks boxes 5 and 7 and clears the other eight.
  for (int b = 0; b < f.boxes; ++b)
    CheckDlgButton(dialog, f.firstBox + b, (g_working[set] >> b) & 1 ? BST_CHECKED : BST_UNCHECKED);
}

bool AcceptFilter(HWND) {
  bool any = false;
  // Only bits that have a box count. After view-all a set is 65535; unticking all four sunlight
  // boxes leaves 65520, which the mask 15 turns into 0. One ticked box in any of the sets is
  // enough.
  for (int i = 0; i < 5; ++i) any = any || (g_working[i] & ((1 << kSets[i].boxes) - 1)) != 0;
  if (!any) {
    MessageBox(nullptr,
               LookupUiText("No floraseek options are selected.  Please select at least one floraseek option for "
                            "viewing plants."),
               ProgramTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return false;
  }
  // The only place where the settings change, reached once the check has passed.
  for (int i = 0; i < 5; ++i) g_settings->*(kSets[i].field) = g_working[i];
  return true;
}

}  // namespace

std::string PlantDetailsInfoPath(const ObjectRecord* plant) {
  if (!plant) return {};
  // A library plant keeps its image path in kindData, and its info file lies beside the image
  // under the same name.
  if (plant->subtype == kSubtypeLibraryPlant) {
    const char* image = static_cast<const char*>(plant->kindData);
    if (!image || !*image) return {};
    std::string path = image;
    const size_t dot = path.rfind('.');
    const size_t slash = path.find_last_of("\\/");
    // A dot counts only after the last slash: "plants\rose.bmp" gives "plants\rose.qti", and
    // "a.b\rose" gives "a.b\rose.qti" instead of being cut inside the folder name.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
      path.resize(dot + 1);
    else
      path += ".";
    return path + "qti";
  }
  // Other plants are found through the texture of their first point, so without a point there is
  // no path.
  if (!plant->firstPoint) return {};
  char info[kTexturePathBytes] = {};
  GetTextureInfoPath(plant->firstPoint->materials[0], info);
  return info;
}

INT_PTR CALLBACK PlantDetailsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      FillDetails(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        // Nothing here can be accepted or refused, so both buttons end with the same result.
        EndDialog(dialog, 1);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR ShowPlantObjectDetails(DesignSettings* settings, ObjectRecord* plant) {
  // 0 means that the dialog was not opened for this object.
  if (!settings || !plant || plant->kind != ObjectKind::Plant || !plant->plantInfo) return 0;
  g_plant = plant;
  const INT_PTR result = RunProgramDialog(kPlantDetailsDialogId, PlantDetailsDialogProc);
  g_plant = nullptr;
  return result;
}

INT_PTR CALLBACK PlantSearchDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (!g_settings) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      CentreDialogOnScreen(dialog);
      for (int i = 0; i < 5; ++i) {
        // Works on a copy, so the settings stay untouched until AcceptFilter.
        g_working[i] = g_settings->*(kSets[i].field);
        CheckSet(dialog, i);
      }
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      for (int i = 0; i < 5; ++i) {
        const FilterSet& f = kSets[i];
        if (id >= f.firstBox && id < f.firstBox + f.boxes) {
          // Flips the box's bit and then redraws the set from the bits, so the boxes always follow
          // g_working. Id 7 flips bit 2 of the zones.
          g_working[i] ^= 1 << (id - f.firstBox);
          CheckSet(dialog, i);
          return TRUE;
        }
        if (id == f.viewAll) {
          // Sets 16 bits, more than the largest set has boxes; CheckSet and AcceptFilter look only
          // at those with one.
          g_working[i] = 65535;
          CheckSet(dialog, i);
          return TRUE;
        }
      }
      // Reached by ids that belong to no set; AcceptFilter decides whether OK may close the
      // dialog.
      return EndOkOrCancel(dialog, id, AcceptFilter) ? TRUE : FALSE;
    }
    default:
      return FALSE;
  }
}

int RunFloraseekDialog(DesignSettings* settings) {
  if (!settings) return 0;
  g_settings = settings;
  const INT_PTR result = RunProgramDialog(kFloraseekDialogId, PlantSearchDialogProc);
  g_settings = nullptr;
  // Every result other than 1 becomes 0, so the caller has just two cases to tell apart.
  return result == 1 ? 1 : 0;
}
