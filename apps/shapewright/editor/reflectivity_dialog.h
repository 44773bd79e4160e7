// The Object Reflectivity dialog: how shiny the selected objects are, 0 (none) to 100, kept in
// each object and written to its file. Groups hold no value of their own: reading and writing go
// to their members.
#pragma once

#include <cstdint>

struct ModelObject;
struct ModelSettings;

// Runs the dialog over the frame; 1 after OK (the value written), 0 after Cancel or without
// settings. The caller records the "Reflectivity" step.
int ShowReflectivityDialogForModeller(ModelSettings* settings);
// The value the dialog opens with: the first selected top-level object's of the visible layers
// (for a group its first member's that has one); -1 when nothing or more than one object is
// selected.
int32_t GetSelectionReflectivity();
// Every selected top-level object of every layer, shown or hidden, and all its members take the
// value; group records themselves are left as they are.
void SetSelectionReflectivity(int32_t value);
