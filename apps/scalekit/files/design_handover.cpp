#include "apps/scalekit/files/design_handover.h"

#include "apps/scalekit/model/scalekit_profile.h"
#include "apps/scalekit/model/model_scale.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/program/program_identity.h"
#include "core/records/selection.h"
#include "files/design_file.h"
#include "files/object_records.h"
#include "platform/base/msgbox.h"
#include "services/frame_command_table.h"
#include "services/program_services.h"
#include "view3d/render_state.h"
#include "services/view_services.h"

#include <vector>

int32_t NextTemplateId = kFirstTemplateId;

namespace {

constexpr RGB16 kWhite = {65535, 65535, 65535};

bool IsTemplateKind(int16_t kind) {
  return kind == ObjectKind::Wall || kind == ObjectKind::Roof || kind == ObjectKind::FreehandRoof;
}

// The walls and roofs anywhere inside a group, in their order.
void CollectTemplateObjects(ObjectRecord* group, std::vector<ObjectRecord*>* out) {
  for (ObjectRecord* c = group->firstChild; c; c = c->next) {
    if (IsTemplateKind(c->kind)) out->push_back(c);
    else if (c->kind == ObjectKind::Group) CollectTemplateObjects(c, out);
  }
}

void EmptyDesign() {
  for (LayerRecord* floor = ActiveDesign ? ActiveDesign->firstFloor : nullptr; floor; floor = floor->next)
    while (ObjectRecord* o = floor->firstObject) {
      UnlinkObject(o);
      FreeObject(o);
    }
}

}  // namespace

void StartTemplateNumbering() { NextTemplateId = kFirstTemplateId; }

void ForceTemplateAppearance(ObjectRecord* o) {
  if (!o) return;
  // A wall is read at the model's thickness, so that the reader's own build of it is the model's.
  if (o->kind == ObjectKind::Wall && ActiveSettings()) o->width = ModelWallThickness(ActiveSettings());
  for (RGB16* c : {&o->penColour, &o->fillColour, &o->colour2, &o->colour3, &o->colour4, &o->colour5}) *c = kWhite;
  for (ValuePair& v : o->valuePairs) v = {100, 100};
}

void NumberTemplatePoints(ObjectRecord* o) {
  if (!o) return;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next)
    for (ValuePair& v : p->valuePairs) v = {100, 100};
  if (o->kind == ObjectKind::Wall) {
    // A segment is known by its start point: an open wall's last point starts none.
    for (OutlinePoint* p = o->firstPoint; p; p = p->next)
      if (p->next || o->closed) p->templateId = NextTemplateId++;
  } else if (o->kind == ObjectKind::Roof || o->kind == ObjectKind::FreehandRoof) {
    if (!o->firstPoint) return;
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->templateId = NextTemplateId;
    ++NextTemplateId;
  }
}

void ForceTemplateSettings(DesignSettings* s) {
  if (!s) return;
  s->RenderStyle = 5;        // textured
  s->clickMode3D = 7;        // navigation speed
  s->traceImageVisible = 0;
  s->autoDimensioning = 0;
  s->openingCallouts = 0;
  s->AmbientIntensity = 0.0f;
  s->seeThrough = 0;
  s->orthographicView = 0;
  s->option3D1504 = 0;       // room overlay
  // A metric design's plan scales 1:100, 1:50, 1:20 and 1:10 are Scalekit's ratio scales.
  if (s->readoutSystem == 4 && s->zoomOptionValue >= 8 && s->zoomOptionValue <= 11)
    s->zoomOptionValue = static_cast<int16_t>(s->zoomOptionValue + 8);
}

void KeepOnlyTemplateObjects() {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings) return;
  SetListSelection(design->firstFloor, 2, false);
  // Every floor, shown or not: the engine's delete acts on shown floors only.
  std::vector<std::pair<LayerRecord*, uint8_t>> shown;
  for (LayerRecord* floor = design->firstFloor; floor; floor = floor->next) {
    shown.emplace_back(floor, floor->shown);
    floor->shown = 1;
  }
  for (LayerRecord* floor = design->firstFloor; floor; floor = floor->next) {
    // Walls and roofs of groups keep their label numbers: they leave the group first.
    for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
      if (o->kind != ObjectKind::Group) continue;
      std::vector<ObjectRecord*> lifted;
      CollectTemplateObjects(o, &lifted);
      for (ObjectRecord* t : lifted) {
        MoveObjectToLayer(t, floor);
        t->parent = nullptr;
      }
    }
    for (ObjectRecord* o = floor->firstObject; o; o = o->next)
      if (!IsTemplateKind(o->kind)) SelectPlanObject(o, 1, false);
  }
  // One Delete of the whole selection, as the Delete command deletes: the design is walked once,
  // not once for every object that goes.
  ApplyEditToLayers(design->firstFloor, kOperationDelete, nullptr);
  ApplyOperationToLayers(design->firstFloor, false, kOperationDelete, design->settings);
  for (auto& [floor, flag] : shown) floor->shown = flag;
}

bool FinishTemplateDesign() {
  static const char* const kFloors[3] = {"First Floor", "Second Floor", "Third Floor"};
  for (const char* name : kFloors) {
    if (FindLayerByName(name)) continue;
    // Half a model would print wrongly sized templates: nothing is kept of it.
    EmptyDesign();
    char text[512];
    std::snprintf(text, sizeof text, "%s \"%s\".", LookupUiText("The design cannot be used for templates: it has no floor"),
                  name);
    MessageBox(nullptr, text, LookupUiText(ProgramTitle), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    return false;
  }
  KeepOnlyTemplateObjects();
  ApplyModelScale();
  ShowModelWhole();
  return true;
}

void ShowModelWhole() {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings || !TheProgram().frame) return;
  // The camera that came with the design looks wherever its designer last looked, often away
  // from the house: the model is first seen flown around, as Reset 3D View frames it (the
  // reset's own steps, run as a step of the open rather than as a command of its own).
  design->settings->viewingMethod = kFlyAroundCamera;
  if (FrameCommandHandler reset = FindFrameCommandHandler(kCmd3DReset)) {
    const FrameCommandContext context{design->settings, design->firstFloor, design->workingFloor};
    reset(TheProgram().frame, context, kCmd3DReset, 0);
  }
  UpdateRenderWindowCursor();
}

bool ReadDesignFileForTemplatePrinter(const char* path) {
  ScopedProgramProfile scalekit(ScalekitProfile());
  return ReadDesignFile(path);
}

void ReadObjectHeaderForTemplatePrinter(ObjectRecord* object) {
  ScopedProgramProfile scalekit(ScalekitProfile());
  ReadObjectHeader(object);
}

bool ReadObjectOutlinePointsForTemplatePrinter(ObjectRecord* object) {
  ScopedProgramProfile scalekit(ScalekitProfile());
  return ReadObjectOutlinePoints(object);
}
