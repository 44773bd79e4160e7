// The programs' icons for the desktop's menus: one picture per program and size, drawn here, laid
// out as the hicolor icon theme has them ("hicolor/48x48/apps/casarix.png").
#pragma once

#include <vector>

#include "materials/content_maker.h"

// The icon sizes drawn (square, in pixels).
inline constexpr int kProgramIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Every program's icon at every size, PNG, in a fixed order. The names are the desktop entries'
// icon names: casarix, casarix-scalekit, casarix-animator, casarix-carcassa, casarix-shapewright.
std::vector<ContentFile> MakeProgramIcons();
