// The image panel's properties dialog ("Imagora Properties"): its width and height.
#pragma once

struct DesignSettings;
struct ObjectRecord;

// Asks for the panel's size and rebuilds it. For now the panel keeps the size it was made with.
void EditImagePanelProperties(ObjectRecord* panel, DesignSettings* settings);
