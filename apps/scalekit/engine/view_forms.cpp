/*
 * Puts Scalekit's profile in force around the shared drawing, navigation, texture lookup and plan
 * routines, and builds the template pictures' paths. Each wrapper opens a profile scope for its
 * own body, passes its arguments on unchanged to one shared routine and lets the scope end on
 * return, so a caller running under the editor's profile carries on with that. The two path
 * builders depend on no profile and work from the id alone.
 */
#include "apps/scalekit/engine/view_forms.h"

#include <cstdio>

#include "apps/scalekit/model/scalekit_profile.h"
#include "core/program/profile_scope.h"
#include "core/appearance/texture_catalogue.h"
#include "plan/object_context_menu.h"
#include "tools/plan_buttons.h"
#include "view3d/face_emitters.h"
#include "view3d/final_faces.h"
#include "view3d/interactive_frame.h"
#include "view3d/terrain_grid_objects.h"
#include "window3d/navigation.h"
#include "window3d/render_window.h"
#include "window3d/render_window_services.h"

// On a refused id, a null buffer or a zero size nothing is written, so the buffer keeps what it
// held. True says the id is in range, not that the whole path fitted: snprintf cuts at size.
bool TemplateTextureImagePath(int32_t id, char* buffer, size_t size) {
  if (id < kFirstTemplateTexture || id > kLastTemplateTexture || !buffer || size == 0) return false;
  // File numbers count from 1: id 10 gives 10 - 9 = T1, id 209 gives T200. The cast makes the
  // argument match %ld.
  std::snprintf(buffer, size, "TEMPLATE\\T%ld.QTX", long(id - (kFirstTemplateTexture - 1)));
  return true;
}

// The id only decides whether the path applies; 10 and 150 give the same text.
bool TemplateTextureInfoPath(int32_t id, char* buffer, size_t size) {
  if (id < kFirstTemplateTexture || id > kLastTemplateTexture || !buffer || size == 0) return false;
  std::snprintf(buffer, size, "%s", "TEMPLATE\\Template.QTI");
  return true;
}

// It declares a named local, so it must stand before the call in the same block. An unnamed
// temporary would end at its own semicolon, before the routine ran.
#define AS_SCALEKIT ScopedProgramProfile scalekit(ScalekitProfile())

void SetupRenderFrameForTemplatePrinter() {
  AS_SCALEKIT;
  SetupRenderFrame();
}
void SetupNavigationFrameForTemplatePrinter() {
  AS_SCALEKIT;
  SetupNavigationFrame();
}
void DrawSceneForNavigationForTemplatePrinter(DesignSettings* settings) {
  AS_SCALEKIT;
  DrawNavigationEnvironment(settings);
}
void DrawOutlineFacesImmediateForTemplatePrinter(RenderItem* item, int16_t flag) {
  AS_SCALEKIT;
  DrawOutlineFacesImmediate(item, flag);
}
void DrawModelObjectFacesImmediateForTemplatePrinter(RenderItem* item, int16_t flag) {
  AS_SCALEKIT;
  DrawModelObjectFacesImmediate(item, flag);
}
void DrawItemFacesImmediateForTemplatePrinter(RenderItem* item, int16_t flag) {
  AS_SCALEKIT;
  DrawItemFacesImmediate(item, flag);
}
void DrawTerrainMeshForTemplatePrinter(RenderItem* item, int32_t flag) {
  AS_SCALEKIT;
  DrawTerrainMesh(item, flag);
}
// The shared routine behind this one is named DrawTrimFacesCompiled.
void DrawOutlineFacesCompiledForTemplatePrinter(RenderItem* item, int16_t excavation) {
  AS_SCALEKIT;
  DrawTrimFacesCompiled(item, excavation);
}
void DrawModelObjectFacesCompiledForTemplatePrinter(RenderItem* item, int16_t excavation) {
  AS_SCALEKIT;
  DrawModelObjectFacesCompiled(item, excavation);
}
void DrawTexturedItemCompiledForTemplatePrinter(RenderItem* item, int16_t excavation) {
  AS_SCALEKIT;
  DrawItemFacesCompiled(item, excavation);
}
void Navigate3DViewWithMouseForTemplatePrinter() {
  AS_SCALEKIT;
  NavigateByMouseDrag();
}
void PanViewWithArrowKeysForTemplatePrinter(uint8_t clamp) {
  AS_SCALEKIT;
  PanViewWithArrowKeys(clamp);
}
void NavigateAerialViewForTemplatePrinter() {
  AS_SCALEKIT;
  NavigateAerialView();
}
void GetTextureImagePathForTemplatePrinter(int32_t id, char* buffer, size_t size) {
  AS_SCALEKIT;
  GetTextureImagePath(id, buffer, size);
}
// For template ids this path comes back with the program folder in front, while the image path
// stays relative to the textures folder.
void GetTextureInfoPathForTemplatePrinter(int32_t id, char* buffer, size_t size) {
  AS_SCALEKIT;
  GetTextureInfoPath(id, buffer, size);
}
void HandlePlanButtonForTemplatePrinter(HDC dc, HWND window, int32_t x, int32_t y, UINT message) {
  AS_SCALEKIT;
  HandlePlanButton(dc, window, x, y, message);
}
void ShowObjectContextMenuForTemplatePrinter(ToolDragState* record, const POINT* point, int16_t mode) {
  AS_SCALEKIT;
  ShowObjectContextMenu(record, point, mode);
}
