// The template print commands besides the walls' (wall_templates.h): every roof, one floor's
// base, one numbered template and one template's material sheet. Each runs its print dialog and
// job before it returns; 1 without a design or after a cancelled dialog, else 0.
#pragma once

#include "platform/wintypes.h"

struct LayerRecord;

// The floor whose base template prints (set only while a floor print command runs).
extern LayerRecord* TemplateFloor;

int PrintAllRoofTemplates(HINSTANCE instance, HWND frame);
int PrintFloorTemplate(HINSTANCE instance, HWND frame);
// The number dialogs: nonzero when a template was asked for.
INT_PTR ShowPrintTemplateDialog();
int PrintNumberedTemplate(HINSTANCE instance, HWND frame);
INT_PTR ShowTemplateMaterialsDialog();
int PrintTemplateMaterialSheet(HINSTANCE instance, HWND frame);
