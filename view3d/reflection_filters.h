// Mirrors of the reflection pass: which objects reflect, at which plane and how strongly, and the
// filters the final render's drawers ask while the pass draws the mirror alone, the scene
// without it, and the scene mirrored about its plane. While no reflection pass runs every filter
// lets everything be drawn.
#pragma once

#include <cstdint>

struct DesignSettings;
struct MeshPart;
struct ObjectRecord;
struct RenderFace;
struct RenderItem;

// The depth of the mirror alone is being drawn.
extern uint8_t MirrorOnlyDepthPass;
// The object whose reflection is drawn, and the flat part of an imported mesh that is the mirror
// (else null).
extern ObjectRecord* MirrorObject;
extern MeshPart* MirrorPart;

// A mirror: its plane in stored heights (minus the height above the ground) and the share of the
// reflection in the blend.
// Whether a modelled part's vertex height lies at the mirror's for its depth image: exactly, or
// both rounded to whole units.
bool AtMirrorHeight(float y, float mirror, bool exact);
struct MirrorSpec {
  float plane = 0;
  float blend = 0;
};

// The mirror an object makes by itself: reflective walls (their floors), floors, decks, capped
// flat modelled parts, reflective groups' slabs and the kind 158 floors. Imported meshes reflect
// by their parts (MeshPartMirror).
bool ObjectMirror(ObjectRecord* object, const DesignSettings* s, MirrorSpec* mirror);
// A part of an imported mesh group that reflects: reflectivity above 0 and all its vertices at one
// height.
bool MeshPartMirror(ObjectRecord* group, const MeshPart* part, const DesignSettings* s, MirrorSpec* mirror);
// One channel of the blend: trunc(a x reflection + (1 - a) x saved), within 0..255.
uint8_t BlendReflectionChannel(uint8_t saved, uint8_t reflection, float a);

bool ShouldDrawItemInReflection(RenderItem* item);
bool IsFaceInReflectionRange(RenderItem* item, RenderFace* face);
bool IsMeshTriangleInReflectionRange(RenderItem* item, MeshPart* part, int32_t firstVertex);
bool ShouldDrawMeshPartInReflection(MeshPart* part);
