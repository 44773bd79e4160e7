// The drawing tools of the design view that draw by one drag: the rectangle, the oval (Shift: a
// circle about the press point), the multigon (the settings' side count, one corner at the
// cursor) and the line. Each draws its rubber band inverted while the drag runs; at the release
// it builds the shape on the draw plane at the press point's depth, and in 3D drawing mode first
// lets the user pull the outline to a depth (a prism, the line a plane). One undo step each.
#pragma once

#include <cstdint>

#include "apps/shapewright/model/shape_builders.h"

void DrawRectangleTool(int32_t viewX, int32_t viewY, float x, float y, float z, int16_t phase);
void DrawOvalTool(int32_t viewX, int32_t viewY, float x, float y, float z, int16_t phase);
void DrawMultigonTool(int32_t viewX, int32_t viewY, float x, float y, float z, int16_t phase);
void DrawLineTool(int32_t viewX, int32_t viewY, float x, float y, float z, int16_t phase);
// The closed and open quarter-ellipse arcs (304, 308): the quarter of the ellipse centred level
// with the press and straight above or below the cursor that joins them (Shift: a circular
// quarter); the closed one is closed by its chord. One undo step, "Arc".
// The circular arcs (305, 309, also reached through DrawArcTool): the radius is dragged from the
// centre, then the arc follows the cursor from that radius round (clockwise on the screen, Shift
// the other way) until a click fixes it; the closed one is the sector closed on the centre.
// Escape in either part makes nothing. One undo step, "Arc".
void DrawArcTool(int32_t viewX, int32_t viewY, float x, float y, float z, int16_t phase);
void DrawCircularArcTool(int32_t viewX, int32_t viewY, float x, float y, float z, int16_t phase);
// The angle loop's rubber band about the centre K (whole units on the plane's two axes): the arc
// from the first radius point Q's direction (`start`, radians) to the cursor's, and both radius
// lines, inverted; the sweep in degrees, in [-360, 0) or with Shift in [0, 360).
float DrawCircularArcFeedback(int16_t ku, int16_t kv, int16_t qu, int16_t qv, int16_t cursorU, int16_t cursorV,
                              float start, float radius);

// The settings' multigon side count, at least three.
int32_t MultigonSideCount();
// Settings offset of the side count (int16, 6 in a new design).
inline constexpr int kMultigonSidesField = 164;

// The outline (the rectangle's rows top, left, bottom, right as the first corner's v and u and
// the second's) traced as an arc of its inscribed ellipse on the plane at `depth`: its points and
// tangents into the arrays given (up to the count written), drawn inverted on the drag's view
// when `draw` is set; with `dropLast` the closing point that repeats the first is left out.
void TraceArcOutline(HDC dc, const float rect[4], float startAngle, float sweepAngle, int16_t plane, float depth,
                     ModelTriple* positions, ModelTriple* inHandles, ModelTriple* outHandles, uint8_t draw,
                     int32_t* count, uint8_t dropLast);

// After a shape's release in 3D drawing mode: the cursor pulls a copy of the outline along the
// draw plane's normal until a button press fixes it; the copy's depth coordinates are set. Escape
// ends it with the copy at the outline's own depth (a flat shape). False when Escape ended it.
bool DragOutlineDepth(const ModelTriple* base, ModelTriple* copy, const ModelTriple* baseIn,
                      const ModelTriple* baseOut, const ModelTriple* copyIn, const ModelTriple* copyOut, int32_t n);
// The depth the cursor at a view point gives an outline whose reference point is `reference`:
// the point on the auxiliary plane through it, limited and truncated to whole units.
float OutlineDepthAt(int32_t viewX, int32_t viewY, const float reference[3]);

// The extrude tool's variant, run from the press while any mouse button is held: the copy (the
// face being pulled, its connecting edges and itself dotted) follows the cursor's depth through
// the point `reference` of the outline, with its delta in the readouts. Escape ends it with the copy at the outline's depth; false then.
bool DragExtrusionDepth(const ModelTriple* base, ModelTriple* copy, const ModelTriple* baseIn,
                        const ModelTriple* baseOut, const ModelTriple* copyIn, const ModelTriple* copyOut, int32_t n,
                        int32_t reference);
// Its depth for a view point: limited to the working area first when grid constrain is on, then to
// four times it, truncated to whole units.
float ExtrusionDepthAt(int32_t viewX, int32_t viewY, const float reference[3]);
// The corner of a face (four corners, in the order least-least, most-least, most-most,
// least-most of the plane's two axes) nearest to a point on the plane; a tie goes to the first.
int32_t NearestFaceCorner(const ModelTriple face[4], int16_t plane, const float at[3]);

// The extrude tool (204) on a one-row object: the selection box's face on the draw plane is pulled
// along the plane's normal by the drag, and at the release the selected one-row objects get a
// second row that far away. One undo step, "Extrude", only when something was extruded.
void ExtrudeSelectionTool(int32_t viewX, int32_t viewY, float x, float y, float z, int16_t phase);

// The closed and open polygon and curve tools (303, 306, 307, 311): the first click's release
// places the first point, then the tool's own loop adds one per left click with a rubber segment
// to the cursor (Shift: along one axis of the plane; Tab: the next snap mode; Backspace: the last
// point taken back) until a double click or a right click ends it; a closed shape's last click
// near the first point closes on it. Escape ends it with nothing made. One undo step, "Poly".
void DrawPolygonOrCurveTool(int32_t viewX, int32_t viewY, float x, float y, float z, int16_t phase);
// The angle readout of the polygon tools' rubber segment from `from` to `to` on the draw plane:
// degrees, 0 along the plane's first axis and counter-clockwise on the screen; 32000 (blank) for
// a segment of no length.
float RubberSegmentAngle(int16_t plane, const float from[3], const float to[3]);
// How near (model units) the last click must be to the first point to close on it.
float PolygonCloseThreshold(const ModelSettings* settings);
