// The fill style chosen in the pattern pane (0-8), which new objects take.
#pragma once

#include <cstdint>

extern int16_t CurrentFillStyle;
