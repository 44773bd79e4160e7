#include "tools/dxf_binary_import.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/records/design.h"
#include "core/records/group.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/polygon_factory.h"
#include "core/program/program_identity.h"
#include "core/records/selection.h"
#include "core/geometry/transforms.h"
#include "files/dxf_binary_file.h"
#include "files/text_font.h"
#include "files/undo_push.h"
#include "plan/plan_canvas.h"
#include "plan/plan_text_boxes.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/cursor.h"
#include "platform/ui/ui.h"
#include "services/file_dialogs.h"
#include "services/program_services.h"
#include "services/status_bar.h"
#include "tools/drag_tool.h"

namespace {

constexpr int32_t kSubtypePolyline = 3, kSubtypeLine = 6, kSubtypeCircle = 2, kSubtypeArc = 5, kSubtypeDropped = 301;

int32_t SubtypeOf(int32_t type) {
  switch (type) {
    case 100: return kSubtypeLine;
    case 300: return kSubtypeCircle;
    case 400: return kSubtypeArc;
    case 500: case 800: return 0;
    case 700: return kSubtypeDropped;
    default: return kSubtypePolyline;
  }
}

int16_t PenStyleOf(int32_t code) {
  switch (code) {
    case 1: return 9;
    case 2: return 13;
    case 3: return 14;
    case 4: return 8;
    case 5: return 10;
    case 6: return 12;
    case 7: return 7;
    default: return 6;
  }
}

RGB16 ColourOf(int32_t packed) {
  const auto channel = [&](int shift) { return static_cast<uint16_t>(((packed >> shift) & 0xFF) * 257); };
  return {channel(0), channel(8), channel(16)};
}

// The fields every imported object gets.
void MarkImported(ObjectRecord* o, int32_t subtype) {
  o->subtype = subtype;
  if (const DesignSettings* s = ActiveSettings()) o->planCategories = static_cast<int32_t>(s->currentPlan);
  o->alignment |= 1;
}

// The text font of the boxes: the program's text font at the height.
TextFontRecord TextBoxFontRecord(int32_t height) {
  TextFontRecord record = DefaultTextFont;
  record.height = height;
  return record;
}

// The ellipse or arc through the box of the entity's first two points (the arc from the third
// point's x to its y in degrees), as a new detail object on the working floor.
ObjectRecord* BuildEllipse(const DxfBinaryEntity& e, bool arc) {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->workingFloor || e.points.size() < (arc ? 3u : 2u) || !ActivePlanCanvas) return nullptr;
  const float x1 = e.points[0][0], z1 = -e.points[0][1], x2 = e.points[1][0], z2 = -e.points[1][1];
  const float rect[4] = {std::min(z1, z2), std::min(x1, x2), std::max(z1, z2), std::max(x1, x2)};
  const float start = arc ? e.points[2][0] : 0.0f, end = arc ? e.points[2][1] : 360.0f;
  // An arc goes round once at the most: angles that lie turns apart would otherwise have the arc
  // sampled point by point round every turn before it could be refused.
  const float sweep = arc ? std::clamp(end - start, -360.0f, 360.0f) : 360.0f;
  PlanCanvasDC canvas;
  if (!canvas.dc) return nullptr;
  int32_t count = 0;
  SampleArcPoints(canvas.dc, rect, start, sweep, 2, e.points[0][2], nullptr, nullptr, nullptr, false, &count, !arc,
                  90.0f);
  if (count <= 0 || count > 100000) return nullptr;
  std::vector<float> arrays(static_cast<size_t>(count) * 9);
  float* positions = arrays.data();
  float* in = positions + 3 * count;
  float* out = in + 3 * count;
  int32_t sampled = 0;
  SampleArcPoints(canvas.dc, rect, start, sweep, 2, e.points[0][2], positions, in, out, false, &sampled, !arc, 90.0f);
  if (sampled != count) return nullptr;
  ObjectRecord* o = arc ? CreatePolylineObject(positions, nullptr, in, out, nullptr, nullptr, count, design->workingFloor, true)
                        : CreatePolygonObject(positions, nullptr, in, out, nullptr, nullptr, count, design->workingFloor, true);
  if (!o) return nullptr;
  o->kind = ObjectKind::Detail;
  MarkImported(o, arc ? kSubtypeArc : kSubtypeCircle);
  o->width = -1.0f;
  o->fillStyle = 0;
  RecomputeObjectExtents(o);
  return o;
}

// The text box: its outline round the text from the insertion point, and an EDIT window over it
// holding the text in the design's text font at the text's height. The box keeps the text and the
// font itself as well: the files write them from the box (its window belongs to this run of the
// program), so the text travels with its object through the undo ring, a rescue and a save.
void BuildDxfTextBox(ObjectRecord* box, const DxfBinaryEntity& e) {
  OutlinePoint* insertion = box->firstPoint;
  if (!insertion) return;
  const float h = e.textHeight;
  box->kindValues[0] = e.textAngle;
  const std::string text = e.text.empty() ? std::string(" ") : e.text;
  box->alignment = e.textAlignment;
  std::free(box->extraText);
  box->extraText = strdup(text.c_str());
  const TextFontRecord fontRecord = TextBoxFontRecord(-static_cast<int32_t>(h + 0.5f));
  if (auto* font = static_cast<TextFontRecord*>(std::malloc(sizeof(TextFontRecord)))) {
    *font = fontRecord;
    std::free(box->buffer);
    box->buffer = font;
    box->bufferSize = sizeof(TextFontRecord);
  }
  const float bottom = insertion->position[2] + h;
  float left = insertion->position[0];
  const float width = 4.0f * float(MeasureDxfText(text.c_str()));
  if (e.textAlignment == 1) left -= width;
  if (e.textAlignment == 2) left -= width / 2;
  const float right = left + width, top = bottom - 100.0f;
  // The outline runs round the box: (left, top), (right, top), (right, bottom), (left, bottom).
  insertion->position[0] = left;
  insertion->position[2] = bottom;
  for (auto [x, z] : {std::pair{right, bottom}, {right, top}, {left, top}}) {
    OutlinePoint* p = CreatePointAt(x, insertion->position[1], z);
    if (!p) return;
    p->owner = box;
    p->next = box->firstPoint;
    box->firstPoint->prev = p;
    box->firstPoint = p;
    ++box->pointCount;
  }
  RecomputeObjectExtents(box);
  box->fillStyle = 1;
  if (!ActivePlanCanvas) return;
  const float* v = box->viewRect;  // top, left, bottom, right in the current view
  HWND edit = CreateTextEditWindow(WS_CHILD | WS_VISIBLE | ES_MULTILINE, int32_t(v[1]) + 3, int32_t(v[0]) + 3,
                                   std::max(1, int32_t(v[3] - v[1]) - 6), std::max(1, int32_t(v[2] - v[0]) - 6),
                                   ActivePlanCanvas);
  if (!edit) return;
  SetWindowText(edit, text.c_str());
  // Our edit windows take 40 for left, 41 for centred and 42 for right: the code follows the
  // text's own alignment (1 right, 2 centred, other left).
  const int32_t code = e.textAlignment == 1 ? 42 : e.textAlignment == 2 ? 41 : 40;
  edit = RecreateTextEditWindow(edit, code, box);
  if (!edit) return;
  HFONT font = reinterpret_cast<HFONT>(SendMessage(edit, WM_GETFONT, 0, 0));
  if (!font) font = TextBoxFontAtZoom(fontRecord);
  SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  EnableWindow(edit, FALSE);
  BringWindowToTop(edit);
  box->kindData = edit;
}

// Refits the box to its text and keeps its bottom edge where the text stands.
void FinishDxfTextEntity(ObjectRecord* box, const DxfBinaryEntity& e) {
  BuildDxfTextBox(box, e);
  if (!box->kindData) return;
  const float oldDepth = box->box[5];
  FitTextObjectToEditText(box);
  RecomputeObjectExtents(box);
  const float moved = oldDepth - box->box[5];
  if (moved > 1.0f || moved < -1.0f) {
    TransformParams shift{};
    shift.scale[0] = shift.scale[1] = shift.scale[2] = 1.0f;
    shift.offset[2] = moved;
    MoveObjectTree(box, &shift);
  }
  RecomputeObjectExtents(box);
}

// Once per import: how many entities were left out for numbers a design cannot hold.
void ReportUnusableEntities(int count) {
  const std::string text = std::to_string(count) +
                           LookupUiText(" entity record(s) held coordinates or sizes that are no numbers or lie beyond "
                                        "the limits of a design and were left out.");
  MessageBox(TheProgram().frame, text.c_str(), LookupUiText(ProgramTitle), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

}  // namespace

int MeasureDxfText(const char* text) {
  if (!text || !ActivePlanCanvas) return 2;
  HDC dc = GetDC(ActivePlanCanvas);
  if (!dc) return 2;
  SIZE size{};
  GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &size);
  ReleaseDC(ActivePlanCanvas, dc);
  return size.cx + 2;
}

ObjectRecord* ReadDxfBinaryEntity(const DxfBinaryEntity& e, LayerRecord* floor) {
  DesignRecord* design = ActiveDesign;
  if (!design || !floor || !IsUsableDxfEntity(e)) return nullptr;
  const int32_t subtype = SubtypeOf(e.type);
  if (subtype == kSubtypeDropped) return nullptr;
  ObjectRecord* made = nullptr;
  if (subtype == kSubtypeCircle || subtype == kSubtypeArc) {
    made = BuildEllipse(e, subtype == kSubtypeArc);
  } else {
    const bool text = IsDxfTextEntity(e.type);
    const RGB16 pen = ColourOf(e.penColour), fill = ColourOf(e.fillColour);
    const int16_t fillStyle = static_cast<int16_t>(e.fillStyle == 1 ? 2 : e.fillStyle);
    made = CreateObject(text ? ObjectKind::TextEditor : ObjectKind::Detail, e.closed ? 1 : 0, 1, &pen, &fill,
                        e.width >= 1.0f ? e.width : -1.0f, PenStyleOf(e.lineStyle), fillStyle, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr);
    if (!made) return nullptr;
    MarkImported(made, subtype);
    made->rows = 1;
    const size_t n = e.points.size();
    for (size_t i = 0; i < n; ++i) {
      const auto& p = e.points[i];
      // A polyline whose last point repeats its first is closed instead.
      if (e.type == 200 && i + 1 == n && n > 1 && p == e.points[0]) {
        made->closed = 1;
        break;
      }
      if (OutlinePoint* point = CreatePointAt(p[0], p[2], -p[1])) AppendOutlinePoint(point, made);
    }
    LayerRecord* layer = text && design->viewLayer ? design->viewLayer : floor;
    AppendObjectToLayer(made, layer);
    RecomputeObjectExtents(made);
    if (text) FinishDxfTextEntity(made, e);
  }
  if (made) SelectPlanObject(made, 1, false);
  return made;
}

bool ImportDxfBinaryFile(const char* path) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = ActiveSettings();
  if (!design || !s || !ActivePlanCanvas || !GetParent(ActivePlanCanvas) || !path || !*path || !design->workingFloor)
    return false;
  std::string bytes;
  if (!casarix::ReadWholeFile(path, bytes)) return false;
  DxfBinaryFile file;
  // A damaged file is refused whole: no part of it comes into the design.
  if (!ReadDxfBinaryFile(bytes, &file)) return false;
  SetListSelection(design->firstFloor, 2, false);
  ClearStatusBar();
  const float zoom = s->planZoom;
  s->planZoom = 1.0f;
  const int maximum = file.entityCount > 0 ? file.entityCount : static_cast<int>(file.entities.size());
  int counted = 0, made = 0, unusable = 0;
  for (const DxfBinaryEntity& e : file.entities) {
    DrawStatusProgress(std::min(++counted, std::max(maximum, 1)), std::max(maximum, 1));
    // An entity of numbers no design can hold is left out before anything is built or centred;
    // the rest of the drawing comes in.
    if (!IsUsableDxfEntity(e)) {
      ++unusable;
      continue;
    }
    if (ReadDxfBinaryEntity(e, design->workingFloor)) ++made;
  }
  s->planZoom = zoom;
  ClearStatusBar();
  float rect[4] = {};
  CenterObjectsInCanvas(true, rect);
  SetListSelection(design->firstFloor, 2, false);
  InvalidatePlanView();
  if (made > 0) PushUndoState(LookupUiText("Import"));
  if (unusable > 0) ReportUnusableEntities(unusable);
  return true;
}

void RunDxfBinaryImportCommand() {
  HWND frame = TheProgram().frame;
  if (!ActiveDesign || !ActiveSettings()) return;
  static char path[512], title[512];
  PrepareDxfBinaryOpenDialog(frame);
  std::snprintf(path, sizeof path, "%s", "*.BIN");
  title[0] = 0;
  if (!ShowOpenFileDialog(frame, path, title)) return;
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  if (!ImportDxfBinaryFile(path)) {
    path[0] = title[0] = 0;
    MessageBox(frame, LookupUiText("An error was encountered while attempting to read the file."),
               LookupUiText(ProgramTitle), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  }
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
}
