// Scalekit's forms of the editor's 3D drawing, navigation, texture catalogue and plan routines:
// each runs the editor's routine of that name with Scalekit's profile in force, under which the
// view has one slate background, no sky, terrain or ground skirt, textures up to id 220 only,
// light grey untextured faces and white textured items, a fly-around pitch of 5 to 90 degrees,
// the template pictures for ids 10 to 209, and a plan without the cabinet double click, the
// curved-wall help or kind 133's shared menu.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;
struct RenderItem;
struct ToolDragState;

// The template pictures: ids 10 to 209 are "TEMPLATE\T<id - 9>.QTX", all with the one info file
// "TEMPLATE\Template.QTI" (relative to the program's "\TEXTURES\"). False for other ids.
inline constexpr int32_t kFirstTemplateTexture = 10;
inline constexpr int32_t kLastTemplateTexture = 209;
bool TemplateTextureImagePath(int32_t id, char* buffer, size_t size);
bool TemplateTextureInfoPath(int32_t id, char* buffer, size_t size);

void SetupRenderFrameForTemplatePrinter();
void SetupNavigationFrameForTemplatePrinter();
void DrawSceneForNavigationForTemplatePrinter(DesignSettings* settings);
void DrawOutlineFacesImmediateForTemplatePrinter(RenderItem* item, int16_t flag);
void DrawModelObjectFacesImmediateForTemplatePrinter(RenderItem* item, int16_t flag);
void DrawItemFacesImmediateForTemplatePrinter(RenderItem* item, int16_t flag);
void DrawTerrainMeshForTemplatePrinter(RenderItem* item, int32_t flag);
void DrawOutlineFacesCompiledForTemplatePrinter(RenderItem* item, int16_t excavation);
void DrawModelObjectFacesCompiledForTemplatePrinter(RenderItem* item, int16_t excavation);
void DrawTexturedItemCompiledForTemplatePrinter(RenderItem* item, int16_t excavation);
void Navigate3DViewWithMouseForTemplatePrinter();
void PanViewWithArrowKeysForTemplatePrinter(uint8_t clamp);
void NavigateAerialViewForTemplatePrinter();
void GetTextureImagePathForTemplatePrinter(int32_t id, char* buffer, size_t size);
void GetTextureInfoPathForTemplatePrinter(int32_t id, char* buffer, size_t size);
void HandlePlanButtonForTemplatePrinter(HDC dc, HWND window, int32_t x, int32_t y, UINT message);
void ShowObjectContextMenuForTemplatePrinter(ToolDragState* record, const POINT* point, int16_t mode);
