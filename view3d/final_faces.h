// The immediate-mode drawers of the final render. The final drawing driver hands each render
// item to one of them: each picks the item's texture and colour, shades the colour by the face
// direction, adds the vertical gradient, binds (and on first use uploads) the texture and sends
// the faces with per-vertex colours, mirrored during a mirror pass. They set only the texture
// state, the alpha test and texture-coordinate generation (besides colour, normal and edge flag)
// and switch them off again at the end of the item.
#pragma once

#include <cstdint>

#include "core/appearance/shared_attributes.h"

struct RenderItem;
struct ObjectRecord;

// Every item the others do not draw. The flag is 0.
void DrawItemFacesImmediate(RenderItem* item, int16_t flag);
// The outline faces of doors, windows and skylights (owner kinds 1 to 5): generated coordinates.
void DrawOutlineFacesImmediate(RenderItem* item, int16_t flag);
// Model objects (owner kind 15 of model type 1): generated coordinates sized by the texture.
void DrawModelObjectFacesImmediate(RenderItem* item, int16_t flag);
// Imported meshes (owner kind 194): coordinates generated per triangle, or the mesh's own.
void DrawMeshFacesGeneratedUv(RenderItem* item);
void DrawMeshFacesExplicitUv(RenderItem* item);
// While gathering, the general, outline and model drawers add the faces of opaque items to one
// batch per texture state instead of drawing them (not in the line styles, nor a textured item
// sent flat); the end sends the batches, each as one run of triangles, and leaves texturing and
// the alpha test off. For the opaque faces drawn with the depth test alone, where their order
// changes no pixel.
void BeginFinalFaceGathering();
void EndFinalFaceGathering();
// Plants (roles 8 and 9): an upright picture facing the camera, or the top view from the air.
void DrawPlantBillboards(RenderItem* item);
void DrawPlantTopView(RenderItem* item);
// A plant's shadow: its picture facing the camera as a silhouette at the opacity, put onto the
// ground by the projection `ground` (a column-major 4 x 4 matrix multiplied onto the modelview),
// each pixel darkened once through the stencil. Nothing without a projection.
void DrawPlantShadow(RenderItem* item, const double ground[16], float opacity);
// Adds `step` years to the age of every plant that owns a plant item (never below 1) and resizes
// the items to the grown size.
void GrowPlantRenderItems(float step);

// The colour at the common edge of consecutive items of one part (curved wall segments, curved
// panels): SeamColourOwner is the part that set it; (1, 1, 1) means unset. A full rebuild of the
// 3D model clears the owner.
inline constexpr RGB16 kSeamColourUnset = {1, 1, 1};
extern RGB16 SeamColour;
extern ObjectRecord* SeamColourOwner;

// The vertical gradient of one vertex: the value X its colour takes, from the prepared value V.
struct FaceGradient {
  int32_t value;            // V, after shading
  float ambientIntensity;   // the settings' ambient intensity, 0 to 65535
  float u, v;               // the vertex's texture coordinates
  int16_t sourceKind;       // the material-source kind
  int16_t ownerKind;        // the item's owner kind
  bool opaque;
  bool generalDrawer;       // the outline drawer ignores the floor rule and the no-gradient flag
  bool fixturesByKindAlone; // 0, 33 and fixtures from the foot, accessories as any other, 158 flat
  bool sourceOnMainFloor;   // the material source stands on the first or third floor
  bool hasOwner;            // the owning object exists
  int32_t ownerSubtype;
  bool ownerNoGradient;
  float partFactor;         // the part's last per-kind value (glazing shade of a door part)
  float faceTopY;           // the face's first vertex y
  float vertexY;
  float floorHeight;        // the material source's floor height in plan points
};
int32_t FaceGradientValue(const FaceGradient& g);
