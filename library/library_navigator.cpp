#include "library/library_navigator.h"

LibraryNavigator LibraryNavigatorState;
std::string LibraryNavigationSelections[3];
