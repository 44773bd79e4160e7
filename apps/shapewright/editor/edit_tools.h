// The modeller's tool dispatcher and its drag protocol, and the edit tools that work through it:
// move and resize (by a handle of the selection's box), rotate, skew, the marquee and the
// selection polygon. The design view's drag loop calls the three phases; each phase converts the
// view point into a model point, keeps the drag's state and hands the point to the active tool's
// handler, which draws its feedback inverted on the view (drawn twice it is gone) and, at the
// release, changes the model as one undo step.
#pragma once

#include "apps/shapewright/editor/model_readouts.h"

#include <cstdint>
#include <functional>

#include "apps/shapewright/editor/wire_frame.h"
#include "platform/wintypes.h"

struct ModelToolDragRecord {
  POINT down{};             // the press in view coordinates
  float anchor[3] = {};     // the model point of the press
  DragRecord drag{};        // start point, current point, pivot, start and current angle
  float release[3] = {};    // the model point of the release
  uint8_t resizeByHandle = 0;  // the press turned the pointer tool into the resize tool
  float readout[3] = {};    // the values the dimension readouts show, in the design's unit
  float angleReadout = 32000;  // degrees the angle readout shows (32000: blank)
  float selectionViewSize[2] = {};
  uint8_t marqueeArmed = 0;
  uint8_t rightButton = 0;  // the drag was started with the right button
  uint8_t cancelled = 0;    // Escape ended the drag: the release changes nothing
  HDC dc = nullptr;         // the view's context the feedback is drawn in
  uint8_t moved = 0;        // the drag has moved since the press
  uint8_t snapRefresh = 0;  // the snap mode changed: the next sample redraws without a move
};
extern ModelToolDragRecord ModelToolDragState;

// The three phases of a drag, in the view's logical coordinates; the design view's loop calls
// them with the view's context.
void BeginModelToolDrag(HDC dc, int32_t viewX, int32_t viewY);
void ContinueModelToolDrag(int32_t newX, int32_t newY, int32_t previousX, int32_t previousY, int32_t pressX,
                           int32_t pressY);
void EndModelToolDrag(int32_t releaseX, int32_t releaseY, int32_t lastX, int32_t lastY, int32_t pressX,
                      int32_t pressY);
// Escape during a drag: the feedback is erased and the release that follows changes nothing.
void CancelModelToolDrag(int32_t lastX, int32_t lastY);

inline constexpr int16_t kModelToolPress = 1, kModelToolMoveStep = 2, kModelToolRelease = 3;
int32_t DispatchModelTool(int32_t viewX, int32_t viewY, float x, float y, float z, int16_t phase);
// True when Shift is down now and the drag's Shift bit is clear, or up and the bit set.
bool HasShiftStateChanged();

void MoveSelectionTool(float x, float y, float z, int16_t phase);
void ResizeSelectionTool(float x, float y, int16_t phase);
void RotateSelectionTool(float x, float y, float z, int16_t phase);
void SkewSelectionTool(float x, float y, float z, int16_t phase);
void RunMarqueeSelection(int32_t viewX, int32_t viewY, float x, float y, float z, int16_t phase);
void SelectInPolygonTool(int32_t viewX, int32_t viewY, float x, float y, float z, int16_t phase);

// Draws wire frames through `draw` (into a picture, or with the extra flags straight on the view)
// and inverts the view under them: drawn twice it is gone. The drag's context must be set.
void InvertWireThroughPicture(const std::function<void(HDC target, int32_t extraFlags)>& draw);
// The view gives up the mouse capture the drag took (every tool's release does this).
void ReleaseModelToolCapture();

// The selection as it was before a press, which Escape in the polygon puts back.
void RememberSelectionBeforePress();

// The dimension and angle readouts of the drags are the readout pane's (model_readouts.h).
