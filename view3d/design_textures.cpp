/*
 * Drops the active design's GL textures by walking its texture table, and hands that routine to
 * the table code as a callback, so the table itself needs no GL.
 */
#include "view3d/design_textures.h"

#include <vector>

#include "core/records/design.h"
#include "core/appearance/texture_table.h"
#include "view3d/content_path.h"
#include "view3d/image_panel_final.h"
#include "view3d/render_items.h"

HGLRC RenderWindowGLContext = nullptr;

void DeleteDesignTextures() {
  // Pictures that failed are tried again once their files may have changed.
  ForgetFailedPanelPictures();
  if (!ActiveDesign || !RenderWindowGLContext) return;
  std::vector<GLuint> names;
  // Ids not uploaded yet may be included, as glDeleteTextures silently ignores names without a
  // texture.
  for (const TextureTableEntry* e = ActiveDesign->textureTable; e; e = e->next)
    names.push_back(static_cast<GLuint>(e->id));
  if (!names.empty()) glDeleteTextures(static_cast<GLsizei>(names.size()), names.data());
  // Bumped even when the table is empty, but not after the early return.
  ++RenderItemsRevision;
}

void InstallTextureTableSteps() {
  TextureTableSteps& steps = TheTextureTableSteps();
  steps.deleteDesignTextures = DeleteDesignTextures;
  steps.resolveContentPath = ResolveContentPath;
}
