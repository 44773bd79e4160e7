// The template print commands besides the walls' (wall_templates.h), the roofs'
// (roof_templates.h) and the material sheets' (material_sheets.h): one floor's base and one
// template by its label number. Each runs its print dialog and job before it returns; 1 without a
// design or after a cancelled dialog, else 0.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;

// The floor whose base template prints (set only while a floor print command runs).
extern LayerRecord* TemplateFloor;

// The base template of TemplateFloor: its plan at the model scale with a numbered circle at the
// middle of every wall segment, tiled over pages headed "BASE TEMPLATE (FLOOR) - PAGE i OF k".
// The plan is printed in the plan view whatever view the design was in.
int PrintFloorTemplate(HINSTANCE instance, HWND frame);
// The numbered circles of TemplateFloor's walls on the current page.
void DrawFloorTemplate(HDC dc);
std::string FloorTemplateHeader(int32_t page, int32_t pageCount, const LayerRecord* floor);
void DrawFloorTemplateHeader(HDC dc, const RECT* page, int32_t pageNumber, int32_t pageCount, const LayerRecord* floor);

// The template the number dialogs asked for: the typed label number plus 9, or
// kNoRequestedTemplate when the text named no label (not a number, out of range).
extern int32_t RequestedTemplateId;
inline constexpr int32_t kNoRequestedTemplate = -1;
inline constexpr int kPrintTemplateDialogId = 1041;
inline constexpr int kTemplateNumberField = 6;
// The template id a typed label number names: digits after optional blanks and a sign (what
// follows them is ignored, "12ab" is 12), within 1 and the last label handed out; else
// kNoRequestedTemplate.
int32_t ParseTemplateLabelNumber(const char* text);
// "The Template Label Number you specified was not a valid template number."
void ShowNotATemplateNumber();
// The wall segment (by its start point) or roof of a template id, floor by floor in list order,
// segments in outline order; all empty when none has it.
struct FoundTemplate {
  LayerRecord* floor = nullptr;
  ObjectRecord* roof = nullptr;
  OutlinePoint* segment = nullptr;
};
FoundTemplate FindTemplate(int32_t id);
// Whether RequestedTemplateId names a template of the active design (or the design has no floor
// to look in); otherwise says so. The number commands ask it before their print dialog, so that
// a wrong number costs no choice of printer.
bool RequestedTemplateExists();
// The number dialog: nonzero when a template was asked for.
INT_PTR ShowPrintTemplateDialog();
INT_PTR CALLBACK PrintTemplateDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Prints the wall segment or roof whose template id is RequestedTemplateId as the print-all
// commands would; says so, without asking for a printer, when there is none.
int PrintNumberedTemplate(HINSTANCE instance, HWND frame);
