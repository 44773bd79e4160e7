// Named 3D cameras kept with a design: each value mirrors a field of DesignSettings. The record
// and the functions that make, copy and free it belong to the design; the menu, the dialogs and
// switching the 3D view to a view are the editor's.
#pragma once

#include <cstdint>

struct DesignSettings;

struct SavedView {
  SavedView* prev;
  char name[128];
  int16_t viewingMethod;        // 410
  uint8_t controlledNavigation; // 3519
  float camera[9];              // 412, 416, 354, 358, 362, 1724, 1728, 1732, 1736
  int32_t cutawayPosition;      // 1628
  int16_t cutawayMode;          // 1632
  int32_t displayFlags;         // 1614
  uint8_t byte420;
  int32_t word1414;
  uint8_t byte2953;
  int16_t renderStyle;          // 234
  uint8_t byte3520;
  int16_t elevationSide;        // 1492
  uint8_t seeThrough;           // 1490
  int16_t word1488;
  float ambientIntensity;       // 1382
  uint8_t sunlightOn;           // 1882
  float sunDirection;           // 1884
  float sunAngle;               // 1888
  int16_t sunBrightness;        // 1894
  float walkPitch;              // 1896
  float ambientBrightness;      // 1900
  uint8_t adjustBackground;     // 3516
  int32_t fieldOfView;          // 3676
  float fieldOfViewAngles[2];   // 3680, 3684
  uint8_t wireFrameTextured;    // the 3D view's render flag
  float aerialHeading;          // 3688
  float aerialDistance;         // 3692
  SavedView* next;
};

// The render flag of the 3D view that saved views keep.
extern uint8_t View3DRenderFlag;

// A new view with the values of the settings, appended to the list; null when out of memory.
SavedView* CreateSavedView(SavedView** list, const DesignSettings* settings);
void FreeSavedViews(SavedView** list);
int32_t CountSavedViews(const SavedView* list);

// Copies every value of the view from the settings (and the wire-frame texture flag), or back.
// The name is not touched.
void CopySettingsToSavedView(SavedView* view, const DesignSettings* settings);
void CopySavedViewToSettings(const SavedView* view, DesignSettings* settings);
// Stores the name cut to 127 characters, always terminated.
void SetSavedViewName(SavedView* view, const char* name);
// Makes the design's current view name the given one (cut the same way).
void SetCurrentViewName(DesignSettings* settings, const char* name);

// In the active design's list; nothing (or null) without an active design.
// The first view whose name equals `name` exactly (case-sensitive).
SavedView* FindSavedView(const char* name);
// Unlinks the view from the active design's list and frees it (only a view of that list).
void FreeSavedView(SavedView* view);

// The fields of a saved-view record after its name, in file order; `full` adds the fields that
// only the newest version stores.
template <typename Int16, typename Int32, typename Float, typename Byte>
void VisitSavedView(SavedView* v, bool full, Int16 i16, Int32 i32, Float f32, Byte u8) {
  i16(&v->viewingMethod);
  u8(&v->controlledNavigation);
  for (float& c : v->camera) f32(&c);
  i32(&v->cutawayPosition);
  i16(&v->cutawayMode);
  i32(&v->displayFlags);
  u8(&v->byte420);
  i32(&v->word1414);
  u8(&v->byte2953);
  i16(&v->renderStyle);
  u8(&v->byte3520);
  i16(&v->elevationSide);
  u8(&v->seeThrough);
  i16(&v->word1488);
  f32(&v->ambientIntensity);
  u8(&v->sunlightOn);
  f32(&v->sunDirection);
  f32(&v->sunAngle);
  i16(&v->sunBrightness);
  f32(&v->walkPitch);
  f32(&v->ambientBrightness);
  u8(&v->adjustBackground);
  if (!full) return;
  i32(&v->fieldOfView);
  f32(&v->fieldOfViewAngles[0]);
  f32(&v->fieldOfViewAngles[1]);
  u8(&v->wireFrameTextured);
  f32(&v->aerialHeading);
  f32(&v->aerialDistance);
}
