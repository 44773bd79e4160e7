/*
 * Holds the default font record, filled in LOGFONT's member order.
 */
#include "files/text_font.h"

TextFontRecord DefaultTextFont = {-13, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0x22, "Arial"};
