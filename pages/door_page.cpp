/*
 * Fills the door page and turns its commands into changes of the selected doors and the tool
 * defaults. A fill with a door writes the page when first is true and otherwise merges that door
 * into what is shown; a fill without a door shows the defaults. The page procedure sends the size
 * fields through the kFields table to StoreField, while swing, flip and style have their own
 * handlers. All of them change doors through ChangeDoors and finish by recording an undo step.
 * DoorStyleIcon links the two sides: fills and the style menu set it, and the trim check and the
 * menu's check mark read it.
 */
#include "pages/door_page.h"

#include <cmath>
#include <vector>

#include "builders/custom_components.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/geometry/plan_view_state.h"
#include "core/text/units.h"
#include "files/undo_ring.h"
#include "library/component_library.h"
#include "library/library_state.h"
#include "pages/field_tables.h"
#include "services/dialog_fields.h"
#include "plan/plan_canvas.h"
#include "pages/opening_pages.h"
#include "pages/property_fields.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/resource.h"
#include "platform/ui/ui.h"
#include "services/drawing.h"
#include "services/shell_requests.h"
#include "services/program_services.h"

// Must match the shown doors before a trim is typed, because AcceptsTrim takes the door's kind
// from here and not from the doors themselves.
int32_t DoorStyleIcon = kMixedPageValue;

namespace {

using namespace DoorPage;

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// The styles in the order of their pictures 450-462.
constexpr int16_t kStyleOfPicture[] = {500, 504, 505, 501, 506, 507, 508, 509, 510, 511, 502, 503, 512};


// May return null; ChangeDoors skips such a door and the fill stops at it.
OpeningData* DataOf(ObjectRecord* door) { return static_cast<OpeningData*>(door->kindData); }

enum class Group { kPlain, kSwinging, kFlipping, kCustom };

// A style not listed here counts as plain, so style 520 shows none of the extra controls.
Group GroupOf(int32_t style) {
  switch (style) {
    case 501: case 506: case 507: case 508: case 509: return Group::kSwinging;
    case 503: case 510: case 511: return Group::kFlipping;
    case kCustomStyle: return Group::kCustom;
    default: return Group::kPlain;
  }
}

// ShowGroup can show these controls but never hides one, so its callers first hide this whole
// list. A control added to ShowGroup belongs here too, or it would stay visible after a change to
// a style without it.
constexpr int kGroupControls[] = {kSwingLabel, kDegreeLabel, kSwing, kFlip, kUpperLine, kCategories, kLowerLine};

// The groups build on each other: style 503 gets the flip button and the upper line, 501 also the
// swing field with its two labels, and 512 all seven controls.
void ShowGroup(HWND page, int32_t style) {
  const Group g = GroupOf(style);
  const bool swing = g == Group::kSwinging || g == Group::kCustom;
  for (int id : {kSwingLabel, kDegreeLabel, kSwing})
    if (swing) ShowControl(page, id, true);
  if (g != Group::kPlain) {
    ShowControl(page, kFlip, true);
    ShowControl(page, kUpperLine, true);
  }
  if (g == Group::kCustom) {
    ShowControl(page, kLowerLine, true);
    ShowControl(page, kCategories, true);
  }
}

void ShowStylePicture(HWND page) {
  // The mixed value -1 and the 299 of an unknown style both lie outside 450-462 and show the mixed
  // picture.
  const bool known = DoorStyleIcon >= kFirstPicture && DoorStyleIcon <= kLastPicture;
  SetButtonPicture(page, kStyle, known ? DoorStyleIcon : kMixedStylePictureId);
}

// Every selected door with its opening data; each wall holding one is refitted once.
template <typename Change>
void ChangeDoors(Change change) {
  ForEachSelectedAttachment(
      ObjectKind::Door,
      [&](ObjectRecord* d) {
        if (DataOf(d)) change(d, DataOf(d));
      },
      RefitWallAfterAttachments);
}

// A trim of the plain openings (pictures 450-452) may be nothing; any other door's has a width.
bool AcceptsTrim(float v) {
  // While the doors differ the icon is -1, which is not in this range, so a trim of 0 is then
  // refused even if one of the doors is a plain opening.
  const bool opening = DoorStyleIcon >= 450 && DoorStyleIcon <= 452;
  return (opening ? v >= 0.0f : v >= 0.01f) && v < 10000.0f;
}

// The fields marked objectInPoints are held in plan points by the door but as typed by the
// settings; the trim has the same unit in both. The low bound of the elevation is exclusive: -1200
// is taken and -1201 refused.
const PageField kFields[] = {
    {.control = kWidth, .label = "Door Width", .object = OpeningWidthSlot,
     .byDefault = [](DesignSettings* s) { return &s->doorWidth; }, .objectInPoints = true, .type = kPropertyLength},
    {.control = kTrim, .label = "Door Trim Width", .object = OpeningTrimSlot,
     .byDefault = [](DesignSettings* s) { return &s->doorTrimWidth; }, .type = kPropertyLength,
     .accepts = AcceptsTrim},
    {.control = kHeight, .label = "Door Height", .object = OpeningHeightSlot,
     .byDefault = [](DesignSettings* s) { return &s->doorHeight; }, .objectInPoints = true, .type = kPropertyLength},
    {.control = kElevation, .label = "Door Elevation", .object = OpeningElevationSlot,
     .byDefault = [](DesignSettings* s) { return &s->doorElevation; }, .objectInPoints = true,
     .type = kPropertyLength, .low = -1201.0f, .refreshesElevation = true},
};

// The value arrives in the door's own unit, so it is written without conversion.
void StoreField(const PageField& field, float stored) {
  ChangeDoors([&](ObjectRecord* door, OpeningData*) { *field.object(door) = stored; });
}

// Returns false before anything is changed when the angle is outside -360 to 360, and the caller
// then refuses the input. Typing 90 stores about 1.5708 radians and side 4. There is no default
// for the swing, so the settings stay untouched.
bool ApplySwing(HWND page) {
  const int32_t degrees = GetDialogInteger(page, kSwing);
  if (!(degrees > -361 && degrees < 361)) return false;
  const float radians = static_cast<float>(degrees * kRadiansPerDegree);
  const int16_t side = DoorSwingSide(degrees);
  ChangeDoors([&](ObjectRecord*, OpeningData* d) {
    d->swingOrOffset = radians;
    d->swingSideOrVFlip = side;
  });
  FinishPropertyEdit("Door Swing Angle");
  return true;
}

void Flip() {
  // Any nonzero value turns to 0, so a stored 3 goes to 0 and then to 1.
  ChangeDoors([](ObjectRecord*, OpeningData* d) { d->flip = d->flip == 0 ? 1 : 0; });
  // The cursor stays as it is.
  InvalidatePlanView();
  if (ActivePlanCanvas) SetFocus(ActivePlanCanvas);
  PushUndoState(LookupUiText("Flip Door"));
}

// Loads the pictures, tracks the menu, then applies the choice to the page, the default style and
// the selected doors in turn.
void ChooseStyle(HWND page, DesignSettings* s) {
  std::vector<HBITMAP> pictures;
  bool all = true;
  for (int id = kFirstPicture; id <= kLastPicture; ++id) {
    pictures.push_back(LoadBitmap(ProgramResources(), MAKEINTRESOURCE(id)));
    all = all && pictures.back();
  }
  HMENU menu = CreatePopupMenu();
  // The menu gets all thirteen pictures or none, so one bitmap that fails to load leaves it
  // without items.
  if (all) {
    for (int id = kFirstPicture; id <= kLastPicture; ++id) {
      AppendMenu(menu, MF_BITMAP, id, reinterpret_cast<LPCSTR>(pictures[id - kFirstPicture]));
      if (id < kLastPicture) AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    }
  }
  // For mixed doors no single picture is current, so none is checked.
  if (DoorStyleIcon != kMixedPageValue) SetMenuCheck(menu, static_cast<int16_t>(DoorStyleIcon), 1);
  UINT choice = TrackStyleMenu(menu, GetDlgItem(page, kStyle));
  DestroyMenu(menu);
  // A menu does not own the bitmaps of its items, so they are deleted here, and only after the
  // menu that used them is gone.
  for (HBITMAP picture : pictures)
    if (picture) DeleteObject(picture);
  // A cancelled menu leaves before the icon, the settings or a door is touched.
  if (choice == 0) return;
  if (choice < static_cast<UINT>(kFirstPicture) || choice > static_cast<UINT>(kLastPicture)) choice = kFirstPicture;
  DoorStyleIcon = static_cast<int32_t>(choice);
  ShowStylePicture(page);
  const int16_t style = DoorStyleOfPicture(DoorStyleIcon);
  s->doorStyle = style;
  // The controls of the style before go, those of the new one come.
  for (int id : kGroupControls) ShowControl(page, id, false);
  ShowGroup(page, style);
  if (style == kCustomStyle) EnterComponentLibrary(true);
  else LeaveComponentLibrary();
  // Picture 462 is the custom style, whose component is loaded for each door once the door has its
  // new style.
  ChangeDoors([&](ObjectRecord* door, OpeningData* d) {
    d->style = style;
    if (choice == static_cast<UINT>(kLastPicture)) LoadCustomDoorWindowAttachment(door);
  });
  FinishPropertyEdit("Door Style");
}

}  // namespace

// The position in the table gives the picture: style 505 is at index 2, so 450 + 2 = 452.
int32_t DoorStylePicture(int32_t style) {
  for (int i = 0; i <= kLastPicture - kFirstPicture; ++i)
    if (kStyleOfPicture[i] == style) return kFirstPicture + i;
  return kMixedStylePictureId;
}

int16_t DoorStyleOfPicture(int32_t picture) {
  if (picture < kFirstPicture || picture > kLastPicture) return kStyleOfPicture[0];
  return kStyleOfPicture[picture - kFirstPicture];
}

// A negative swing counts like the positive one that ends in the same place: -270 ends at 90 and
// gives 4, -90 ends at 270 and gives 0. The limits are not symmetric: 180 gives 4 but -180 gives
// 0, and 0 gives 4 but both 360 and -360 give 0.
int16_t DoorSwingSide(int32_t degrees) {
  return (degrees > -360 && degrees < -180) || (degrees >= 0 && degrees <= 180) ? 4 : 0;
}

// Starts from a known state on each call: extra controls hidden, swing enabled, library left. This
// undoes what an earlier fill did, such as the disabled swing field of the defaults.
void FillDoorPropertyPage(HWND page, ObjectRecord* door, bool first) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s) return;
  for (int id : kGroupControls) ShowControl(page, id, false);
  EnableControl(page, kSwing, true);
  LeaveComponentLibrary();
  SetWindowPos(page, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  if (door) {
    if (door->kind != ObjectKind::Door || !DataOf(door)) return;
    const OpeningData* d = DataOf(door);
    for (const PageField& f : kFields) ShowObjectPageField(page, f, door, first);
    ShowGroup(page, d->style);
    const Group g = GroupOf(d->style);
    if (g == Group::kSwinging || g == Group::kCustom) {
      // The first door's angle is written to the field; a later door is compared with the shown
      // text and clears it when it differs. The tolerance of 0.005 absorbs the rounding between
      // radians, degrees and text.
      const float degrees = static_cast<float>(d->swingOrOffset * kDegreesPerRadian);
      if (first) SetDialogAngle(page, kSwing, degrees, 0, false);
      else if (std::fabs(GetDialogAngle(page, kSwing, false) - degrees) > 0.005f) SetDlgItemText(page, kSwing, "");
    }
    if (g == Group::kCustom) EnterComponentLibrary(true);
    // Merged by picture: styles 501 and 506 are pictures 453 and 454, so the icon becomes -1.
    MergePageValue(&DoorStyleIcon, DoorStylePicture(d->style), first);
  } else {
    if (SavedSelection(kLibraryBarDoorComponents) < 1) SavedSelection(kLibraryBarDoorComponents) = 1;
    for (const PageField& f : kFields) ShowDefaultPageField(page, f);
    // The swing has no default in the settings, so without a door there is nothing it could edit.
    EnableControl(page, kSwing, false);
    ShowGroup(page, s->doorStyle);
    if (s->doorStyle == kCustomStyle) EnterComponentLibrary(true);
    DoorStyleIcon = DoorStylePicture(s->doorStyle);
  }
  ShowStylePicture(page);
  if (ActivePlanCanvas) SetFocus(ActivePlanCanvas);
}

HWND CreateDoorPropertyPage() {
  if (!TheProgram().frame) return nullptr;
  return CreateDialog(ProgramResources(), MAKEINTRESOURCE(3002), TheProgram().frame, DoorPropertyPageProc);
}

// The WM_COMMAND branch needs a design with settings, but WM_INITDIALOG works without one and then
// resets the component library.
INT_PTR DoorPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM) {
  DesignRecord* design = ActiveDesign;
  const bool ready = design && design->settings;
  switch (message) {
    case WM_INITDIALOG:
      PlacePropertyPage(page);
      SetButtonPicture(page, kCategories, 6001);
      if (ready && design->settings->doorStyle == kCustomStyle) EnterComponentLibrary(true);
      else ResetComponentLibrary();
      return TRUE;
    case WM_COMMAND: {
      if (!ready) return 0;
      const int control = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (HandlePageFieldCommand(page, kFields, control, code, design, StoreField)) return 0;
      switch (control) {
        case kSwing:
          // The swing is not in kFields because one typed value sets two members, the angle and
          // the side.
          if (HandlePropertyEdit(page, control, code, design->settings, kPropertyAngle) && !ApplySwing(page))
            RefusePropertyInput(page, control);
          break;
        case kFlip:
          if (code == BN_CLICKED) Flip();
          break;
        case kStyle:
          if (code == BN_CLICKED) ChooseStyle(page, design->settings);
          break;
        case kCategories:
          if (code == BN_CLICKED) ChooseComponentCategory(GetDlgItem(page, kCategories), true);
          break;
        default: break;
      }
      return 0;
    }
    default: return 0;
  }
}
