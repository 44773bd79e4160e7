// The render states of the 3D view that the 3D model's drawers read: the pick pass, and the
// settings fields that the interactive drawing takes its quality and filters from.
#pragma once

#include <cstdint>

#include "core/records/design.h"
#include "core/program/profile/view3d.h"

// Set by every 3D pick routine for the length of its selection-mode pass.
extern uint8_t PickPassActive;
// The window point (x, y from the top left) a pick pass looks at.
extern int32_t PickPointX;
extern int32_t PickPointY;
// Set by the Select Objects in 3D tool for its pick.
extern uint8_t ObjectSelectionPick;
// Set while Ctrl is held during the object-selection pick or the eye-dropper: plants take part.
extern uint8_t PlantsInPick;

// The navigation speed (6 to 10): the quality of interactive frames; a pick pass runs with 8.
inline int16_t NavigationSpeed(const DesignSettings* s) { return s->clickMode3D; }
// The alpha byte of every colour the 3D view sends.
inline uint8_t ColourAlpha3D(const DesignSettings* s) { return static_cast<uint8_t>(s->drawingOptions3D & 0xFF); }
// The 3D view's hide bits: 0x10 textures off, 0x20 terrain hidden, 0x400 trims hidden.
inline int32_t Hide3DMask(const DesignSettings* s) { return s->DisplayToggles3D; }
inline constexpr int32_t kHideTextures = 0x10;
inline constexpr int32_t kHideTerrain = 0x20;
inline constexpr int32_t kHideTrims = 0x400;
// The Lucidra byte: set while the see-through style draws.
inline bool LucidraOn(const DesignSettings* s) { return s->seeThrough != 0; }
// The camera mode: 1 walk-through, 2 fly-around, 3 aerial view. A program whose aerial mode
// walks sees a design in mode 3 as walking.
inline int16_t CameraMode(const DesignSettings* s) {
  if (s->viewingMethod == 3 && CurrentView3DProfile().aerialModeWalks) return 1;
  return s->viewingMethod;
}
// The arrow-key navigation switch: the design's, or the program's own for the whole process.
inline bool ArrowKeyNavigation(const DesignSettings* s) {
  const uint8_t* own = CurrentView3DProfile().arrowKeySwitch;
  return own ? *own != 0 : s->ArrowKeyMode != 0;
}
inline void SetArrowKeyNavigation(DesignSettings* s, bool on) {
  if (uint8_t* own = CurrentView3DProfile().arrowKeySwitch) *own = on ? 1 : 0;
  else s->ArrowKeyMode = on ? 1 : 0;
}
inline constexpr int16_t kAerialCamera = 3;

// Rendering styles.
inline constexpr int16_t kStyleWireframe = 1;
inline constexpr int16_t kStyleSingleColourLines = 2;
inline constexpr int16_t kStyleSingleColourFill = 4;
inline constexpr int16_t kStyleTextured = 5;
inline constexpr int16_t kStyleLucidra = 6;

// The settings the interactive frame and the environment draw by.
inline constexpr int16_t kWalkCamera = 1;
inline constexpr int16_t kFlyAroundCamera = 2;
// The colours of the two single-colour styles: the lines (first) and the fill they blend toward
// (second); the second is also the background of the line styles and elevation views.
inline const RGB16& SingleColourStyleColour1(const DesignSettings* s) { return s->ForegroundColor; }
inline const RGB16& SingleColourStyleColour2(const DesignSettings* s) { return s->BackgroundColor; }
inline const RGB16& WireframeTerrainColour(const DesignSettings* s) { return s->topographyColour; }
// The field of view of the walk-through (the pair's second angle) and of the other camera modes
// (its first), degrees; the final render takes the same ones (FieldOfViewOf).
inline float WalkFieldOfView(const DesignSettings* s) { return s->lensAngles[1]; }
inline float OtherFieldOfView(const DesignSettings* s) { return s->lensAngles[0]; }
// 0 perspective; 1 to 4 an orthographic elevation from one of four sides.
inline int16_t ElevationView(const DesignSettings* s) { return s->orthographicView; }
inline bool CutawayOn(const DesignSettings* s) { return s->cutawayPosition != 0; }
// The terrain of the height grid is drawn (else the flat ground).
inline bool TerrainOn(const DesignSettings* s) { return s->flag3D2953 != 0; }
// The sky follows the daylight: its value is at least the sunlight's percentage.
inline bool DaylightSky(const DesignSettings* s) { return s->AdjustBkgLighting != 0; }
