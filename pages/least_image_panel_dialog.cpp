#include "pages/least_image_panel_dialog.h"

// No dialog is shown yet: the panel keeps its size.
void EditImagePanelProperties(ObjectRecord*, DesignSettings*) {}
