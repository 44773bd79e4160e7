// The reflection pass: after a finished frame, each mirror of the design (view3d/reflection_filters.h)
// is drawn alone and the scene without it into the depth buffer; where the mirror is the nearest
// surface, the scene drawn mirrored about the mirror's plane is blended into the saved frame,
// which is drawn back at the end. Escape stops it between mirrors; what was blended is kept.
#pragma once

#include <cstdint>

struct DesignSettings;
struct MeshPart;
struct ObjectRecord;

// False when it could not run (no design, settings, windows or items, or an interrupted frame).
bool RenderReflections();
// The object's reflection when it is a mirror (each qualifying part of an imported mesh), then
// its children's; true when any was blended.
bool RenderObjectReflections(ObjectRecord* object);
bool RenderMirrorReflection(ObjectRecord* mirror, MeshPart* part, float blend, float plane);
// The scene for one of a mirror's depth images, in the untextured style, with the terrain when
// asked.
void DrawSceneForMirror(bool withTerrain);
// The camera of the finished frame without jitter, the cut-away plane and a cleared stencil.
void SetupMirrorViewFrame();
// The status text and the busy cursor of the pass, at most every 100 ms.
void UpdateReflectionProgress();
void FreeReflectionBuffers();

// Whether the camera stands above the mirror's plane (a stored height: minus the height).
bool CameraAboveMirror(const DesignSettings* s, float plane);
// The accumulation passes of a mirrored frame: 8 where the design asks for 24, else 4.
int32_t MirroredPassCount(int32_t stored);
