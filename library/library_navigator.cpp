/*
 * Defines the strip's process-wide buffers and flags, zeroed at start: texts empty, Snapdrop off.
 */
#include "library/library_navigator.h"

char NavLibraryText[kNavigationTextBytes];
char NavCategoryText[kNavigationTextBytes];
char NavSubcategoryText[kNavigationTextBytes];
char NavDisplayTexts[3][kNavigationTextBytes];
uint8_t NavRowHasMenu[3];
uint8_t NavRowPressed[3];
uint8_t SnapdropMode = 0;
