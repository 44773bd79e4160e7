// Saving the selection as a template: the selected objects of every floor go into the template
// library's current category as three files of one name, the objects in the design-file record
// format (".qtf"), the name and description (".QTD") and a 100 x 100 preview of the plan
// (".QTP", a 24-bit BMP).
#pragma once

#include <string>

#include "platform/wintypes.h"

inline constexpr int kCreateTemplateDialogId = 2006;
inline constexpr int kTemplateCategoryButton = 5, kTemplateNameEdit = 10, kTemplateDescriptionEdit = 11;

// The texts last typed in the dialog (kept after a cancel or a failure, emptied after a save).
extern std::string TemplateName;
extern std::string TemplateDescription;

// The whole save (frame command 5405): true when the three files were written. Nothing selected
// is told; a name that is empty or holds a path character brings the dialog back; a taken name is
// asked about; a file that cannot be written is told, and the files of the half-made template are
// removed.
bool SaveSelectionAsTemplate();
// "Save Template To Category" (dialog 2006): 1 after OK (the texts taken), 0 after Cancel.
int AskTemplateDetails();
INT_PTR CALLBACK CreateTemplateDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The template category menu under the button; the choice becomes the current template category.
void ChooseTemplateCategory(HWND dialog, int buttonId);

// Zooms and scrolls the plan so that the selection (else the plan bounds) fills the square the
// preview takes.
void FitPlanViewToSelection(HWND canvas, bool selectedOnly);
// The preview of the plan without grid, ruler, trace image and selection marks (the selection is
// cleared), drawn off the screen; false when it could not be written.
bool WritePlanPreview(const char* path, int width, int height);
bool CapturePlanToBmp(const char* path, int width, int height);
// The square of the canvas the preview shows, in logical units: side s, the smaller of the client
// width and the client height less 29, its top left corner at (-s/2, -s/2 + 14).
RECT PlanPreviewSquare(const RECT& logicalClient);
