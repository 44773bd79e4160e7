// The interactive 3D frame: while the user walks, flies or drags the viewpoint, and when a 3D
// tool picks, the view is drawn by a short sequence instead of the final renderer:
// SetupNavigationFrame once, then per frame DrawNavigationEnvironment, DrawRenderItemsInStyle and
// PresentViewFrame. A pick runs the set-up, the environment and DrawRenderItemsCompiled in GL
// selection mode. The frame draws into the window whose GL context is current (the 3D view's).
#pragma once

#include <cstdint>

#include "view3d/render_items.h"

struct DesignSettings;

// The current field of view in degrees (60 at start), set by SetupNavigationFrame.
extern float FieldOfView;
// Client width / client height of the 3D window.
extern float ViewAspect;
// The display list of the frame's projection (and an elevation view's fixed transform).
extern uint32_t CameraList;

// Prepares the GL state of an interactive frame and deletes the six display lists, so that the
// first frame records them again. Nothing without the 3D window or an active design's settings.
void SetupNavigationFrame();
// Clears the buffers, draws sky and ground, sets the projection (through CameraList), the camera,
// the ground's pick name, the cut-away plane and blending. `sceneAfter` is the list the frame
// draws next through DrawRenderItemsInStyle, and nothing else: the soil the ground and that
// scene hide from every pixel is then left out (see CompileGroundSkirtList).
void DrawNavigationEnvironment(DesignSettings* settings, const RenderItem* sceneAfter = nullptr);
// Draws the render items in the current rendering style.
void DrawRenderItemsInStyle(RenderItem* list);
// Shows the frame.
void PresentViewFrame();

void DeleteCameraList();
// The six deleters together: the scene, camera, sky, terrain, flat-ground and skirt lists.
void DeleteInteractiveLists();

// The frame's clear colour (red, green, blue in 0..1) under the settings.
void NavigationClearColour(const DesignSettings* s, float rgb[3]);
