#include "core/fill_style.h"

int16_t CurrentFillStyle = 0;
