// The wire frame of the modeller's design views: the three plane grids of the working area, the
// origin cross, and every object of every visible layer as its outline edges, straight or curved,
// a mesh with the edges between its rows, and the point circles. Lines are the engine's projected
// plan lines (the view projection, the printer and export branches, the 30000 cut).
#pragma once

#include <cstdint>

#include "apps/shapewright/model/model_records.h"
#include "core/geometry/transforms.h"
#include "platform/gdi/gdi.h"
#include "platform/wintypes.h"

// Drawing flags: every object, only the selected ones, XOR (drawing twice erases), a black pen;
// then the drag's transform of every point copy (the first of move, scale, skew, rotate that is
// set, with a transform given), and the flags the transform takes: only selected, unlocked points
// (0x100), constrained (0x200).
inline constexpr int32_t kDrawAll = 0x1;
inline constexpr int32_t kDrawSelected = 0x2;
inline constexpr int32_t kDrawXor = 0x4;
inline constexpr int32_t kDrawBlack = 0x8;
inline constexpr int32_t kDrawMoved = 0x10;
inline constexpr int32_t kDrawScaled = 0x20;
inline constexpr int32_t kDrawSkewed = 0x40;
inline constexpr int32_t kDrawRotated = 0x80;

// Set while the fly-around drag turns the view: every object is drawn with the caller's pen and
// curves in half as many pieces.
extern uint8_t FlyAroundDrawing;
// The view's background white in place of the settings' colour (while printing the 3D view).
extern uint8_t WhiteViewBackground;

// While the 3D view's scene draws the grids and the wire frame into its picture, lines go to
// OpenGL, scaled by the scene's draw scale (y turned up).
extern uint8_t GlLineMode;
extern float ModellerDrawScale;
void DrawGlLineSegment(HDC renderDc, const float p1[3], const float p2[3], ModelRGB16 colour);

// The drag's transform is the tools' drag record (start point, current point, pivot, start and
// current angle), or null.
using DragRecord = PointDragTransform;
void DrawModelLayers(HDC dc, ModelLayer* first, const RECT* clip, int32_t flags, const DragRecord* transform = nullptr);
void DrawModelLayer(HDC dc, ModelLayer* layer, const RECT* clip, int32_t flags, const DragRecord* transform = nullptr);
void DrawModelObject(HDC dc, ModelObject* object, const RECT* clip, int32_t flags,
                     const DragRecord* transform = nullptr);
void DrawObjectEdge(HDC dc, const ModelObject* object, const ModelPoint* a, const ModelPoint* b, int32_t flags,
                    const DragRecord* transform = nullptr);
void DrawRowConnection(HDC dc, const ModelObject* object, const ModelPoint* a, const ModelPoint* b, int32_t flags,
                       const DragRecord* transform = nullptr);
void DrawObjectPoints(HDC dc, const ModelObject* object, int32_t flags, const DragRecord* transform = nullptr);
// A point copy as the flags' transform leaves it (unchanged without one).
ModelPoint TransformedPointCopy(const ModelPoint& point, int32_t flags, const DragRecord* transform);
void DrawPointCircle(HDC dc, float x, float y, float z, bool zoom, int radius);
// One plane's grid lines (1 front, 2 floor, 3 side) across the working area {min y, min x, min z,
// max y, max x, max z}, in the grid colour or black, then the origin cross.
void DrawPlaneGrid(HDC dc, float horizontalStep, float verticalStep, const float area[6], bool gridColour, int plane);
void DrawOriginCross(HDC dc);
void DrawPlaneMarker(HDC dc, const float origin[3], const float area[6], bool grey, int plane);
void FillViewBackground(HDC dc, const RECT* rect);

// Selection handles, inverted on the design view's own device context: drawing them twice erases
// them. A point's marker, or an object's box outline with markers at its corners (the corners of
// the face the view looks at for a flat box or an axis view; locked objects patterned grey).
inline constexpr int kLockedMarker = 5021;
void DrawSelectedObjectHandles(const ModelObject* object, uint8_t draw);
void DrawPointHandle(const ModelPoint* point, uint8_t draw);
void DrawObjectBoxHandles(const ModelObject* object);
void DrawBoxOutline(HDC dc, const ModelBox3D& box);
void DrawHandleMarker(HDC dc, float x, float y, float z, int kind);

// A memory device context over the window's client area in logical units (the old bitmap in
// *oldBitmap), compatible with the window's context or with the memory context; the shared
// off-screen release frees it.
HDC CreateViewOffscreenDc(HWND window, HBITMAP* oldBitmap, bool windowCompatible);
// The shell's splash picture, a packed device-independent bitmap (header, colour table, bits), and
// its palette, made once.
extern const BITMAPINFOHEADER* SplashDib;
void PaintModellerDib(HDC dc);
void ForgetDibPalette();
// Every object can be drawn.
int16_t IsObjectDrawable(const ModelObject* object);
