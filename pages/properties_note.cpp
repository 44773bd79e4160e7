#include "pages/properties_note.h"

int PropertiesNoteShows = 0;

// The note's dialog is not built yet: only the showing is counted.
void ShowPropertiesBarValuesDialog() { ++PropertiesNoteShows; }
