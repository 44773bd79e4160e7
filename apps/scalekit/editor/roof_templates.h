// Roof templates: a roof built from four corners is printed as a net (its two planes at their
// true sloped size mirrored about the ridge, with its hip or gable-end pieces beside them); a
// shed roof as its one sloped plane; a freehand roof as its outline turned so that its slope runs
// down the page and stretched to the true size of the sloped surface.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wintypes.h"

struct LayerRecord;
struct ObjectRecord;
class TemplatePrintReport;
struct TemplatePageMetrics;

// A point of a net in printer pixels of the whole template.
struct NetPoint {
  int64_t x, y;
  bool operator==(const NetPoint&) const = default;
};
// The net of a roof at the current print scales: its hatched pieces in drawing order and its
// dashed glue strips (left, top, right, bottom).
struct RoofNet {
  std::vector<std::vector<NetPoint>> pieces;
  std::vector<std::vector<NetPoint>> strips;  // two corners each: top-left, bottom-right
};

// True for the styles a net is drawn for: 1 to 6, and the shed roof (7) as its one plane.
bool RoofStyleHasNet(int32_t style);
// The net's extents (top 0, left 0, bottom, right) of a roof of kind 14; nothing for a missing
// argument, without a design with settings, another kind or fewer than four corners.
void MeasureRoofNetTemplate(LayerRecord* floor, ObjectRecord* roof, float* extents);
// The net's pieces at the current print scales; empty for what MeasureRoofNetTemplate refuses
// or a style without a net.
RoofNet UnfoldRoofNet(ObjectRecord* roof);
// Draws the net on the current page: hatched pieces, dashed strips outlined.
void DrawRoofNetTemplate(HDC dc, LayerRecord* floor, ObjectRecord* roof);

// The extents (top = smallest z, left = smallest x, bottom, right) of a freehand roof's
// outline points; nothing for a missing argument, without a design, or for another kind.
void MeasurePolygonRoofTemplate(LayerRecord* floor, ObjectRecord* object, float* extents);
// The freehand roof's outline flattened in plan coordinates, whatever the view orientation:
// turned about the middle of its box by 270 less its slope direction, then stretched along the
// slope by the true length of a unit of run. Fills the extents of the flattened outline; the
// points (x, z) are written when asked for. False for what MeasurePolygonRoofTemplate refuses.
bool FlattenFreehandRoof(ObjectRecord* roof, float* extents, std::vector<float>* points);
// Draws the flattened roof with the top-left of its extents at the template's origin.
void DrawPolygonRoofTemplate(HDC dc, LayerRecord* floor, ObjectRecord* roof);

// One roof (kind 14 or 57) as its own print document on pages of the given metrics; what could
// not be printed is added to the report.
void PrintRoofTemplate(HDC dc, const TemplatePageMetrics& page, LayerRecord* floor, ObjectRecord* roof,
                       TemplatePrintReport* report);
// "Print All Roof Templates...": the print dialog, then every roof of every floor as its own
// document. 1 without a design or after a cancelled dialog, and when a roof could not be printed
// whole (told once, naming them); else 0.
int PrintAllRoofTemplates(HINSTANCE instance, HWND frame);
