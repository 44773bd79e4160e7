// The dimension tools (handlers in tools/tool_handlers.h): zero-offset (209), offset (210),
// length (211), diameter (212) and leader (213), and the feedback their second stages draw.
#pragma once

#include "platform/wintypes.h"

// The direction from (ax, az) to (*x, *z) moved to the nearest 15-degree step, the length kept.
void StepDirectionBy15(float ax, float az, float* x, float* z);

// The offset dimension's feedback on window points: anchor A, end point E, the snapped pointer P
// and the raw pointer C. Returns 1 for a dimension line parallel to the vertical axis (kind 141),
// 0 for a horizontal one (142).
int DrawOffsetDimensionFeedback(POINT a, POINT e, POINT p, POINT c);
// The length dimension's feedback: the dimension line beside AE on P's side at P's distance.
void DrawLengthDimensionFeedback(POINT a, POINT e, POINT p);
// The diameter line through the centre towards the pointer, `diameter` plan points long.
void DrawDiameterFeedback(POINT centre, POINT pointer, float diameter);
