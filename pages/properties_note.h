// The note that explains the properties pane's values, offered when the pane first comes up.
#pragma once

// Shows the note; every call is counted.
void ShowPropertiesBarValuesDialog();
extern int PropertiesNoteShows;
