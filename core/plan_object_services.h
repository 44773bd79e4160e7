// What the operations do to plan text boxes and dimension end marks.
#pragma once

#include <cstdint>

struct ObjectRecord;

// Widens or heightens a text box to the minimum size kept in its data.
void EnforceTextBoxMinimumSize(ObjectRecord* textBox);
// The style word of a line-like object (kinds 100-108): the first value of its kind data, whose
// bits 0-6 hold its end-mark style (1 filled arrow ... 64 circle). Null without kind data.
int32_t* LineStyleWord(ObjectRecord* object);
// Sets the end-mark style bit (1, 2, 4 ... 64) of a line-like object for command 5086-5092.
void SetDimensionEndStyle(ObjectRecord* object, int32_t command);
