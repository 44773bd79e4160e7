// Plain forms of the final render's face drawers: every face one untextured polygon with its
// normal, in the item's appearance colour (white in a plain-white or light-mask pass), mirrored
// while the mirror image is drawn. Terrain grid objects go to their own drawer.
#include "view3d/final_faces.h"

#include "core/design.h"
#include "platform/gl/gl.h"
#include "view3d/last_drawn_item.h"
#include "view3d/render_frame.h"
#include "view3d/render_state.h"
#include "view3d/terrain_grid_objects.h"

namespace {

RGB16 DrawPlainFaces(RenderItem* item) {
  const DesignSettings* s = ActiveSettings();
  if (!item || !s) return RGB16{0, 0, 0};
  const bool white = PlainWhitePass || LightPassActive;
  const RGB16 c = white ? RGB16{65535, 65535, 65535} : RenderItemAppearance(item).colour;
  const uint8_t alpha = item->alpha < 255 ? static_cast<uint8_t>(item->alpha < 0 ? 0 : item->alpha) : ColourAlpha3D(s);
  glDisable(GL_TEXTURE_2D);
  for (const RenderFace* face = item->faces; face; face = face->next) {
    if (!face->vertices || face->count < 1) continue;
    glBegin(GL_POLYGON);
    glNormal3f(face->normal[0], face->normal[1], face->normal[2]);
    glColor4ub(static_cast<GLubyte>(c.red / 257), static_cast<GLubyte>(c.green / 257),
               static_cast<GLubyte>(c.blue / 257), alpha);
    for (int32_t k = 0; k < face->count; ++k) {
      const OutlineVertex& v = face->vertices[k];
      glVertex3f(v.x, MirrorRenderActive ? v.y - 2.0f * MirrorPlane : -v.y, v.z);
    }
    glEnd();
  }
  return c;
}

}  // namespace

void DrawItemFacesImmediate(RenderItem* item, int16_t flag) {
  // Terrain grid objects have a drawer of their own.
  if (item && IsTerrainGridObject(item->owner)) {
    DrawTerrainMesh(item, flag);
    return;
  }
  const RGB16 c = DrawPlainFaces(item);
  if (!item) return;
  LastDrawnItem.part = item->part;
  LastDrawnItem.colour = c;
}
void DrawOutlineFacesImmediate(RenderItem* item, int16_t) { DrawPlainFaces(item); }
void DrawModelObjectFacesImmediate(RenderItem* item, int16_t) { DrawPlainFaces(item); }
void DrawMeshFacesGeneratedUv(RenderItem* item) { DrawPlainFaces(item); }
void DrawMeshFacesExplicitUv(RenderItem* item) { DrawPlainFaces(item); }
void DrawPlantBillboards(RenderItem* item) { DrawPlainFaces(item); }
