// The painting of a design view and the view geometry its tools share: the view's trigonometry and
// the active draw plane's equation in view space (kept in the engine's view projection, which the
// modeller's views draw through), the clipping of segments behind the perspective eye, and the
// placement of the view on the working area.
#pragma once

#include <cstdint>

#include "apps/shapewright/model/point_transforms.h"  // ProjectModelPointToView
#include "platform/wintypes.h"

// The view trigonometry from the angles and the draw-plane equation through three corners of the
// active draw plane (a damaged plane number counts as the floor), into the view projection.
void ProjectViewPointToDrawPlane(float tilt, float turn, float* cosTilt, float* sinTilt, float* cosTurn,
                                 float* sinTurn, uint8_t perspective);
// The active draw plane's origin across it (z of the front plane, y of the floor, x of the side),
// and the view-space equation of the plane parallel to the draw plane at `across`.
float DrawPlaneOrigin();
void DrawPlaneEquationAt(float across, float plane[4]);
// Keeps a view-space segment in front of the perspective eye (free views only); x and y of both
// ends are kept within 32000.
extern uint8_t SegmentStartClipped, SegmentClipped;
void ClipSegmentToEyePlane(float* x1, float* y1, float* z1, float* x2, float* y2, float* z2);

// Flags of PaintDesignScene: 1024 leaves the background as it is.
inline constexpr int32_t kPaintKeepBackground = 1024;
// The current view: its scene, then the origin cross. Without a rectangle the client area.
void PaintDesignView(const RECT* rect, int32_t flags);
// Background, grids (in the wire-frame view mode) and the wire frame (in the wire-frame style);
// in the render view mode the rendered picture of the 3D render window (the background alone
// when the window has no OpenGL context).
void PaintDesignScene(HDC dc, const RECT* rect, int32_t flags);
// The grids of the floor, front and side planes, when shown and not printing: the active plane's at
// the snap spacing, the others' at the gridline spacing; in the grid colour or black.
void PaintDesignGrids(HDC dc, bool gridColour);
// The three planes' grids on the page being printed (when the grid is shown), in a grey that
// paper keeps.
void PrintDesignGrids(HDC printerDc);

// The image-trace picture of the view direction behind the wire frame (image_trace.h).
void DrawImageTraceBackground(HWND view, HDC dc);
// The selection marks of the selected objects of every shown layer, inverted on the view.
struct ModelLayer;
void DrawSelectionOnLayers(ModelLayer* first, const RECT* rect);

// The view's horizontal offsets back to 0 (unless kept), the window origin centred on the working
// area, the scroll bars and a repaint; the 3D faces are made again.
extern uint8_t KeepViewOffsets;
void CenterViewOnWorkArea();
// The view's vertical offset: minus the settings' rotation elevation in model units.
void ApplyRotationElevationOffset();
// The design view's window origin to the zoomed model point (x, y), or with `centre` so that it
// lies at the view's centre, kept within the settings' drawing bounds; the corner box repainted.
struct ModelSettings;
void SetModelViewOrigin(const ModelSettings* settings, float x, float y, bool centre);

