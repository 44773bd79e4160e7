/*
 * Shows the values of lights on two modeless property pages and writes a user's change both to the
 * selected lights and to the tool defaults in the settings. A page is filled light by light, with
 * first set for the one that starts the comparison, or with a null object for the tool defaults.
 * Both dialog procedures hand their messages to RunPage, where the flood flag picks which lights
 * are reached and which controls count. Sliders step from ShownLightValues, which both pages
 * share, so a page has to be filled for the current selection before its sliders are moved.
 */
#include "pages/light_pages.h"

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/kinds/light_fields.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/selection.h"
#include "core/program/tool_state.h"
#include "files/undo_push.h"
#include "pages/opening_pages.h"
#include "pages/properties_pane.h"
#include "pages/property_fields.h"
#include "pages/structure_page_support.h"
#include "plan/plan_canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/resource.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "view3d/design_model.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

LightPageValues ShownLightValues;

namespace {

constexpr int32_t kFloodLightSubtype = 83;
// Pairs of style and picture, searched in both directions, so a style or a picture may appear in
// one row only.
constexpr int32_t kStylePictures[][2] = {{ObjectKind::LightFixture, 550},       {ObjectKind::LightRecessed, 551},
                                         {ObjectKind::LightHvl, 553},           {ObjectKind::LightVl, 554},
                                         {ObjectKind::LightRecessedUp, 552},    {ObjectKind::LightLandscapeUp, 556},
                                         {ObjectKind::LightLandscapeDown, 557}, {ObjectKind::LightLandscapePath, 555},
                                         {ObjectKind::LightPointUp, 559},       {ObjectKind::LightPointDown, 560},
                                         {ObjectKind::LightPoint, 558}};
constexpr int32_t kMenuOrder[] = {551, 550, 552, 553, 554, 555, 556, 557, 558, 559, 560};

// The order matches the rows of kSliders, which are indexed by this value; a new slider needs its
// row at the same place and a larger loop bound in MoveSlider.
enum Slider { kDimmer, kRadius, kFalloff, kGlowDimmer, kGlowSize };
struct SliderControls {
  int bar, text;
  int minimum, maximum;
  std::vector<int> group;  // the group box, the bar, its end texts, frame and value text
};
const SliderControls kSliders[] = {
    {kLightDimmer, kLightDimmerText, 0, 255, {10002, 61, 10031, 10030, 10032, 10033}},
    {kLightRadius, kLightRadiusText, 60, 100, {10003, 62, 10006, 10005, 10007, 10008}},
    {kLightFalloff, kLightFalloffText, 0, 4, {10004, 63, 10010, 10009, 10011, 10012}},
    {kLightGlowDimmer, kLightGlowDimmerText, 0, 255, {10267, 67, 10367, 10467, 10567, 10167}},
    {kLightGlowSize, kLightGlowSizeText, 0, 100, {10268, 68, 10368, 10468, 10568, 10168}},
};

// The landscape path style is not in this list: it keeps its glow although it has no ambient
// switch.
bool NoGlowStyle(int32_t k) { return k == ObjectKind::LightLandscapeUp || k == ObjectKind::LightLandscapeDown; }
// The range tests lean on the numeric order of the ObjectKind values; a kind inserted between the
// ends would gain the ambient box.
bool AmbientStyle(int32_t k) {
  return (k >= ObjectKind::LightRecessed && k <= ObjectKind::LightVl) || k == ObjectKind::LightRecessedUp ||
         (k >= ObjectKind::LightPointUp && k <= ObjectKind::LightPoint);
}

void Enable(HWND page, const std::vector<int>& ids, bool on) {
  for (int id : ids) EnableWindow(GetDlgItem(page, id), on);
}
void EnableSlider(HWND page, Slider s, bool on) { Enable(page, kSliders[s].group, on); }
void EnableGlowSliders(HWND page, bool on) {
  EnableSlider(page, kGlowDimmer, on);
  EnableSlider(page, kGlowSize, on);
}

// The slider position and value text of a value, and the value of a position.
int Position(Slider s, double v) {
  // Dimmer and falloff run backwards: a stored dimmer of 10 sits at position 245, and a stored
  // falloff of 4 at the left end, position 0.
  switch (s) {
    case kDimmer: return 255 - int(v);
    case kRadius: return int(std::lround(v));
    case kFalloff: return 4 - int(std::lround(v));
    default: return int(v);
  }
}
// The number counts up from the bar's left end, so the radius, whose range starts at 60, is shown
// less 60: a stored 95 reads 35.
long ShownNumber(Slider s, double v) {
  switch (s) {
    case kDimmer: return 255 - long(v);
    case kRadius: return long(std::lround(v)) - 60;
    case kFalloff: return 4 - long(std::lround(v));
    default: return long(v);
  }
}
// Undoes Position for whole values; radius and glow positions are the values themselves.
double ValueOfPosition(Slider s, int pos) {
  switch (s) {
    case kDimmer: return 255 - pos;
    case kFalloff: return 4 - pos;
    default: return pos;
  }
}

void WriteValueText(HWND page, Slider s, double v) {
  char text[16];
  std::snprintf(text, sizeof text, "%ld", ShownNumber(s, v));
  SetDlgItemText(page, kSliders[s].text, text);
}

// Reading and writing the page-level current value of a slider.
double Current(Slider s) {
  LightPageValues& v = ShownLightValues;
  switch (s) {
    case kDimmer: return v.dimmer;
    case kRadius: return v.radius;
    case kFalloff: return v.falloff;
    case kGlowDimmer: return v.glowDimmer;
    default: return v.glowSize;
  }
}
// The first three are kept as whole numbers and the glow values as floats, so what Current returns
// later may be rounded from what was passed in.
void SetCurrent(Slider s, double value) {
  LightPageValues& v = ShownLightValues;
  switch (s) {
    case kDimmer: v.dimmer = int32_t(value); break;
    case kRadius: v.radius = int32_t(std::lround(value)); break;
    case kFalloff: v.falloff = int32_t(std::lround(value)); break;
    case kGlowDimmer: v.glowDimmer = float(value); break;
    default: v.glowSize = float(value); break;
  }
}

// One more light's value on a slider: the first sets it; a later one that differs leaves the
// slider at 0 with an empty text and the current value mixed.
void ShowSlider(HWND page, Slider s, double v, bool first) {
  HWND bar = GetDlgItem(page, kSliders[s].bar);
  // Glow values are compared as floats because SetCurrent narrowed the earlier one to float; the
  // others are compared rounded, as they are stored.
  const bool floats = s == kGlowDimmer || s == kGlowSize;
  const bool same = floats ? float(v) == float(Current(s)) : std::lround(v) == std::lround(Current(s));
  // Once the value is mixed it stays so until a call with first set: after 10, 20 and 20 the third
  // light equals the second, yet the text remains empty.
  if (first || (Current(s) != kMixedPageValue && same)) {
    SetScrollRange(bar, SB_CTL, kSliders[s].minimum, kSliders[s].maximum, FALSE);
    SetScrollPos(bar, SB_CTL, Position(s, v), TRUE);
    WriteValueText(page, s, v);
    SetCurrent(s, v);
    return;
  }
  SetCurrent(s, kMixedPageValue);
  SetScrollRange(bar, SB_CTL, kSliders[s].minimum, kSliders[s].maximum, FALSE);
  SetScrollPos(bar, SB_CTL, 0, TRUE);
  SetDlgItemText(page, kSliders[s].text, "");
}

void ShowSliders(HWND page, ObjectRecord* o, bool first) {
  ShowSlider(page, kDimmer, LightDimmer(o), first);
  ShowSlider(page, kRadius, LightRadius(o), first);
  ShowSlider(page, kFalloff, LightFalloff(o), first);
  ShowSlider(page, kGlowDimmer, LightGlowDimmer(o), first);
  ShowSlider(page, kGlowSize, LightGlowSize(o), first);
}

// The slots used here are the ones the handlers write: flag 0 is ambient and flag 1 the switch;
// values 1 to 3 are dimmer, radius and falloff, with the style in value 0; the two floats are glow
// dimmer and glow size. Passing first as true keeps an earlier mixed state out of the comparison.
void ShowDefaults(HWND page, const DesignSettings* s) {
  CheckDlgButton(page, kLightBeam, s->lightToolFlags[1] ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(page, kLightGlow, s->switchGlow ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(page, kLightAmbient, s->lightToolFlags[0] ? BST_CHECKED : BST_UNCHECKED);
  ShowSlider(page, kDimmer, s->lightToolValues[1], true);
  ShowSlider(page, kRadius, s->lightToolValues[2], true);
  ShowSlider(page, kFalloff, s->lightToolValues[3], true);
  ShowSlider(page, kGlowDimmer, s->lightToolFloats[0], true);
  ShowSlider(page, kGlowSize, s->lightToolFloats[1], true);
}

// The enabling that follows the fixture light tool's style.
void EnableForToolStyle(HWND page, int32_t style) {
  EnableWindow(GetDlgItem(page, kLightGlow), !NoGlowStyle(style));
  EnableGlowSliders(page, !NoGlowStyle(style));
  // A plain fixture has no beam to shape, so radius and falloff are greyed for it alone.
  const bool beams = style != ObjectKind::LightFixture;
  EnableSlider(page, kRadius, beams);
  EnableSlider(page, kFalloff, beams);
  EnableWindow(GetDlgItem(page, kLightAmbient), AmbientStyle(style));
}

// The lights a change reaches: on the light page each selected light group and (unless it is a
// flood light group) every part of its outermost group; on the flood light page every flood
// light of a working-floor wall with a selected point of its own. Each reached light is marked
// for a 3D rebuild.
void ForSelectedLights(bool flood, const std::function<void(ObjectRecord* light, bool part)>& apply) {
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) {
    if (flood) {
      if (o->kind != ObjectKind::Wall) continue;
      for (ObjectRecord* c = o->firstChild; c; c = c->next)
        if (c->kind == ObjectKind::WallFixture && c->subtype == kFloodLightSubtype && HasSelectedPoint(c)) {
          apply(c, false);
          // The wall takes the rebuild mark, not the flood light, which is its child.
          o->rebuild3D = 1;
          SceneRenderPending = 1;
        }
      continue;
    }
    if (o->kind != ObjectKind::Group || !IsLightKind(o->material1) || !IsObjectSelected(o)) continue;
    // The group gets the value as well as its parts, with part false, so a callback can tell the
    // two apart.
    apply(o, false);
    if (o->subtype != kFloodLightSubtype)
      for (ObjectRecord* c = FindOutermostGroup(o)->firstChild; c; c = c->next) apply(c, true);
    o->rebuild3D = 1;
    SceneRenderPending = 1;
  }
}

// Stores a box in the selected lights and in the tool defaults, which use opposite signs for two
// of them: a checked switch or glow is 0 in the light but 1 in the settings. Ambient is 1 in both.
void CheckBox(HWND page, int id, bool flood, DesignSettings* s) {
  const bool checked = IsDlgButtonChecked(page, id) == BST_CHECKED;
  const char* label = nullptr;
  if (id == kLightBeam) {
    ForSelectedLights(flood, [&](ObjectRecord* l, bool) { LightSwitchWord(l) = checked ? 0 : 1; });
    s->lightToolFlags[1] = checked ? 1 : 0;
    label = "Light Switch On/Off";
  } else if (id == kLightGlow) {
    ForSelectedLights(flood, [&](ObjectRecord* l, bool) { LightGlowValue(l) = checked ? 0.0f : 1.0f; });
    s->switchGlow = checked ? 1 : 0;
    // The glow sliders follow the box on the light page only; on the flood light page their
    // enabling is left alone.
    if (!flood) {
      EnableGlowSliders(page, checked);
      InvalidatePlanView();
    }
    label = "Light Switch Glow On/Off";
  } else if (id == kLightAmbient && !flood) {
    // Only the parts take the ambient switch; the group record is passed over. The label stays
    // null here, so the click pushes no undo state.
    ForSelectedLights(false, [&](ObjectRecord* l, bool part) {
      if (part) LightAmbientSwitch(l) = checked ? 1 : 0;
    });
    s->lightToolFlags[0] = checked ? 1 : 0;
  } else {
    return;
  }
  FocusPlanCanvas();
  if (label) PushUndoState(LookupUiText(label));
}

// Works out the new value from the page's current one, lets the scroll bar limit it, then stores
// it in the page values, the tool defaults and the selected lights, in that order. No undo state
// is pushed; Apply does that.
void MoveSlider(HWND page, HWND bar, int code, int thumb, bool flood, DesignSettings* s) {
  if (code < 0 || code > 4) return;  // thumb tracking changes nothing until the release
  Slider slider = kDimmer;
  bool found = false;
  // The message names the bar by its window handle, so the slider is found by comparing handles; a
  // bar that is not in kSliders is ignored.
  for (int i = 0; i < 5; ++i)
    if (GetDlgItem(page, kSliders[i].bar) == bar) slider = Slider(i), found = true;
  if (!found) return;
  // Differing lights have no common value to step from, so the step starts at stored 0. For the
  // dimmer the left arrow then gives 1, shown as 254.
  if (Current(slider) == kMixedPageValue) SetCurrent(slider, 0);
  double v = Current(slider);
  const bool left = code == SB_LINELEFT || code == SB_PAGELEFT;
  const bool page10 = code == SB_PAGELEFT || code == SB_PAGERIGHT;
  switch (slider) {
    // Both bars run backwards, so a thumb position has to be converted, and a step to the left
    // adds. Only the dimmer moves by 10 for a click on the shaft; falloff has just five positions
    // and moves by 1.
    case kDimmer:
    case kFalloff: {
      // Left brightens and softens: the stored value grows.
      const int step = slider == kDimmer && page10 ? 10 : 1;
      if (code == SB_THUMBPOSITION) v = ValueOfPosition(slider, thumb);
      else v += left ? step : -step;
      break;
    }
    case kRadius:
      if (code == SB_THUMBPOSITION) v = thumb;
      else v += left ? -1 : 1;
      break;
    default:
      if (code == SB_THUMBPOSITION) v = thumb;
      else v += (left ? -1 : 1) * (page10 ? 10 : 1);
      break;
  }
  // The bar does the range check: SetScrollPos holds the position within the range set by
  // ShowSlider, and reading it back gives the limited value. A dimmer stepped from 0 to -1 asks
  // for position 256, gets 255 and returns to 0. Without the read-back the lights would be given
  // -1.
  SetScrollPos(bar, SB_CTL, Position(slider, v), TRUE);
  v = ValueOfPosition(slider, GetScrollPos(bar, SB_CTL));
  SetCurrent(slider, v);
  // The defaults change even when lights are selected, so the next light drawn with the tool
  // starts from the last slider setting.
  switch (slider) {
    case kDimmer: s->lightToolValues[1] = int32_t(v); break;
    case kRadius: s->lightToolValues[2] = int32_t(v); break;
    case kFalloff: s->lightToolValues[3] = int32_t(v); break;
    case kGlowDimmer: s->lightToolFloats[0] = float(v); break;
    case kGlowSize: s->lightToolFloats[1] = float(v); break;
  }
  WriteValueText(page, slider, v);
  // The same limited value goes to each reached light, which also makes lights that differed
  // before equal.
  ForSelectedLights(flood, [&](ObjectRecord* l, bool) {
    switch (slider) {
      case kDimmer: LightDimmer(l) = int32_t(v); break;
      case kRadius: LightRadius(l) = float(v); break;
      case kFalloff: LightFalloff(l) = float(v); break;
      case kGlowDimmer: LightGlowDimmer(l) = float(v); break;
      case kGlowSize: LightGlowSize(l) = float(v); break;
    }
  });
}

// Offers the style pictures as a menu under the button and makes the chosen one the tool's style;
// selected lights are not touched.
void ChooseStyle(HWND page, DesignSettings* s) {
  UINT chosen = TrackPictureMenu(GetDlgItem(page, kLightStyle), std::vector<int32_t>(std::begin(kMenuOrder), std::end(kMenuOrder)),
                                 ShownLightValues.stylePicture, false);
  // A result of 0 leaves the style as it was; any other number outside 550 to 560 counts as the
  // plain fixture, so 999 gives picture 550.
  if (chosen) {
    if (chosen < 550 || chosen > 560) chosen = 550;
    ShownLightValues.stylePicture = int32_t(chosen);
    SetButtonPicture(page, kLightStyle, int32_t(chosen), true);
    const int32_t style = LightStyleOfPicture(int32_t(chosen));
    s->lightToolValues[0] = style;
    EnableForToolStyle(page, style);
    WriteValueText(page, kDimmer, s->lightToolValues[1]);
    // The plain fixture has these two sliders disabled, so their texts are left as they are.
    if (style != ObjectKind::LightFixture) {
      WriteValueText(page, kRadius, s->lightToolValues[2]);
      WriteValueText(page, kFalloff, s->lightToolValues[3]);
    }
  }
  FocusPlanCanvas();
}

void Apply(bool flood) {
  if (!flood) SceneRenderPending = 1;
  // SendMessage returns only after the frame has handled the command, so the undo state is pushed
  // after that.
  if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, MAKEWPARAM(kCmd3DShadows, 0), 0);
  FocusPlanCanvas();
  PushUndoState(LookupUiText("Light Properties"));
}

// Serves both pages. Placing the page comes before the settings are fetched, so it works without
// them; the other messages are dropped when there are none to edit.
INT_PTR RunPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam, bool flood) {
  if (message == WM_INITDIALOG) {
    PlacePropertyPage(page);
    return TRUE;
  }
  DesignSettings* s = EditablePageSettings();
  if (!s) return FALSE;
  if (message == WM_HSCROLL) {
    // The high word carries the thumb position for SB_THUMBPOSITION; for arrow and shaft clicks
    // MoveSlider does not use it.
    MoveSlider(page, reinterpret_cast<HWND>(lParam), LOWORD(wParam), int(int16_t(HIWORD(wParam))), flood, s);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == kLightBeam || id == kLightGlow || id == kLightAmbient) CheckBox(page, id, flood, s);
  else if (id == kLightStyle && code == BN_CLICKED && !flood) ChooseStyle(page, s);
  else if (id == kLightApply && code == BN_CLICKED) Apply(flood);
  return FALSE;
}

// The page is a modeless child of the frame's making, so without a frame there is no page and the
// result is null.
HWND Create(LPCSTR name, DLGPROC procedure) {
  if (!TheProgram().frame) return nullptr;
  return CreateDialog(ProgramResources(), name, TheProgram().frame, procedure);
}

}  // namespace

int32_t LightStylePicture(int32_t style) {
  for (const auto& e : kStylePictures)
    if (e[0] == style) return e[1];
  return 299;
}

int32_t LightStyleOfPicture(int32_t picture) {
  for (const auto& e : kStylePictures)
    if (e[1] == picture) return e[0];
  return ObjectKind::LightFixture;
}

// Both templates share one procedure; ToolDefaultsPage has to be set before this call, since it
// picks the template.
HWND CreateLightPropertyPage() { return Create(ToolDefaultsPage ? "PROP_LIGHT_TOOL" : "PROP_LIGHT", LightPropertyPageProc); }

// A null object shows the tool defaults; otherwise the object must itself be of a light kind, and
// a group record is passed over. Values are merged with those of the earlier calls unless first is
// set.
void FillLightPropertyPage(HWND page, ObjectRecord* object, bool first) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s) return;
  if (!object) {
    ShowDefaults(page, s);
    const int32_t style = s->lightToolValues[0];
    ShownLightValues.stylePicture = LightStylePicture(style);
    SetButtonPicture(page, kLightStyle, ShownLightValues.stylePicture, true);
    EnableForToolStyle(page, style);
  } else if (IsLightKind(object->kind)) {
    const int32_t style = object->kind;
    // Glow controls start disabled and are only ever switched on by the calls that follow, so one
    // light that can glow is enough to enable the box, whatever order the lights come in.
    if (first) {
      EnableWindow(GetDlgItem(page, kLightGlow), FALSE);
      EnableGlowSliders(page, false);
    }
    if (!NoGlowStyle(style)) EnableWindow(GetDlgItem(page, kLightGlow), TRUE);
    SetPropertyCheck(page, kLightBeam, LightSwitchWord(object) == 0, first);
    SetPropertyCheck(page, kLightGlow, LightGlowValue(object) == 0.0f, first);
    SetPropertyCheck(page, kLightAmbient, LightAmbientSwitch(object) != 0, first);
    // The glow sliders need more than the box does: a light whose glow is on, stored as 0, and
    // whose style allows it.
    if (LightGlowValue(object) == 0.0f && !NoGlowStyle(style)) EnableGlowSliders(page, true);
    ShowSliders(page, object, first);
    // Everything is enabled first and then taken back by style: the plain fixture loses all three,
    // the landscape styles only ambient.
    EnableSlider(page, kRadius, true);
    EnableSlider(page, kFalloff, true);
    EnableWindow(GetDlgItem(page, kLightAmbient), TRUE);
    if (style == ObjectKind::LightFixture) {
      EnableSlider(page, kRadius, false);
      EnableSlider(page, kFalloff, false);
      EnableWindow(GetDlgItem(page, kLightAmbient), FALSE);
    } else if (style >= ObjectKind::LightLandscapeUp && style <= ObjectKind::LightLandscapePath) {
      EnableWindow(GetDlgItem(page, kLightAmbient), FALSE);
    }
  }
  FocusPlanCanvas();
}

INT_PTR LightPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunPage(page, message, wParam, lParam, false);
}

HWND CreateFloodLightPropertyPage() { return Create("PROP_SPOT", FloodLightPropertyPageProc); }

// Like the light page's filling, but for wall attachments of the flood light subtype, and without
// any enabling by style.
void FillFloodLightPropertyPage(HWND page, ObjectRecord* object, bool first) {
  DesignSettings* s = ActiveSettings();
  if (!page || !s) return;
  if (!object) {
    ShowDefaults(page, s);
    // With no light shown there is nothing to apply, so the button is hidden for the tool defaults
    // and brought back once a flood light is shown.
    ShowWindow(GetDlgItem(page, kLightApply), SW_HIDE);
  } else if (object->kind == ObjectKind::WallFixture && object->subtype == kFloodLightSubtype) {
    SetPropertyCheck(page, kLightBeam, LightSwitchWord(object) == 0, first);
    SetPropertyCheck(page, kLightGlow, LightGlowValue(object) != 1.0f, first);
    ShowSliders(page, object, first);
    ShowWindow(GetDlgItem(page, kLightApply), SW_SHOW);
  }
  FocusPlanCanvas();
}

INT_PTR FloodLightPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunPage(page, message, wParam, lParam, true);
}
