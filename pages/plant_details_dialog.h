// The details of a plan plant from its library entry.
#pragma once

struct DesignSettings;
struct ObjectRecord;

// Least form: the plant details dialog is not built yet; nothing is shown.
void ShowPlantObjectDetails(DesignSettings* settings, ObjectRecord* plant);
