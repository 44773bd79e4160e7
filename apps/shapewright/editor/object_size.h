// The selection resized by typed sizes or percentages about a chosen side or the centre of its
// box (the "Object Size" dialog), and moved by typed offsets; each change is one undo step.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// Kept between runs of the dialog for the life of the program.
extern int16_t SizeByPercent;     // 0 sizes, 1 percentages
extern float SizePercents[3];     // width, height, depth
extern int16_t SizeAnchors[3];    // width 0 left 1 centre 2 right; height top/centre/bottom; depth back/centre/front
extern HWND SizeAnchorButton;     // the pane button the pane form opens beside (none: no pane form)

// Moves the selection of every layer by X, Y and Z in design units; all three 0 or no design
// records nothing, otherwise one "Move Objects" step.
void MoveSelectedObjects(float x, float y, float z);
