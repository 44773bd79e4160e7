// Where a library item dragged or clicked into the plan lands, and the square that follows the
// pointer meanwhile: shared by the library bar's inserts and the plant bar.
#pragma once

#include "platform/wintypes.h"

struct LayerRecord;

// The width, height and depth (the design's unit) of what the last placement left selected; the
// readout shows it. Zero after a click run.
extern float SelectionSizeReadout[3];

// A drop point: the pair the view shows (plan: x and z; front: x and y; side: z and y) as whole
// numbers, and the value across the view (plan: y; front: z; side: x).
struct LibraryDropPoint {
  float a = 0, b = 0;
  float across = 0;
};

// The pointer (screen coordinates) on the active plan canvas, snapped as the current tool snaps,
// as a drop point; true when it lies inside the design's plan bounds in the current view (left
// and top inside, right and bottom outside). In the front and side views only the horizontal
// bound applies: heights are not bounded by the lot. Without an active design with settings
// every point is inside; without a canvas none is.
bool LibraryDropPointAt(POINT screen, LibraryDropPoint* drop);

// The pointer of an entry window's mouse message (client position) on the screen.
POINT EntryPointerOnScreen(HWND entry, LPARAM position);

// The selected objects of the working floor were centred on the plan bounds' centre: the move
// across the view (made with the orientation switched for it) and the move within it that take
// them to the drop point.
void MoveSelectionAcrossView(LayerRecord* floor, const LibraryDropPoint& drop);
void MoveSelectionInView(LayerRecord* floor, const LibraryDropPoint& drop);

// The dotted square of 44 pixels with its cross that follows the pointer over the frame's whole
// window, drawn in the NOT-XOR mix: drawn twice it is gone.
class LibraryDragFeedback {
 public:
  // Moves it to the pointer (screen coordinates) in the colour; where it already is, nothing is drawn.
  void Show(POINT screen, COLORREF colour);
  void Erase();
  bool shown() const { return shown_; }

 private:
  bool shown_ = false;
  POINT at_{};
  COLORREF colour_ = 0;
};
// Hears every drawing of a square (frame window coordinates of its centre, pen colour).
extern void (*LibraryDragBoxObserver)(POINT at, COLORREF colour);
inline constexpr COLORREF kDragFeedbackColour = RGB(0, 0, 0);
inline constexpr COLORREF kClickFeedbackColour = RGB(0, 128, 0);
