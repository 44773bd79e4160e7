#include "library/library_navigator.h"

uint8_t SnapdropMode = 0;
std::string LibraryNavigationSelections[3];
