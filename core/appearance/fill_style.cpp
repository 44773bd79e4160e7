#include "core/appearance/fill_style.h"

int16_t CurrentFillStyle = 0;
