#include "files/copy_paste.h"

#include "core/program/builder_steps.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/operation_dispatch.h"
#include "core/program/profile/stream.h"
#include "core/records/selection.h"
#include "core/geometry/transforms.h"
#include "files/copy_paste_palette.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "platform/base/msgbox.h"

#include <cstdio>
#include <cstring>

CopyBufferState CopyBuffer;

void ResetCopyBuffer() {
  ResetMemoryStream();
  CopyBuffer = CopyBufferState();
}

namespace {

constexpr const char* kSameFloorText =
    "The objects will be Pasted to the same floor they were Copied from.  To Copy and Paste from one floor to "
    "another, use the Copy To Floor option.";

template <typename Visit>
void ForEachTopObject(DesignRecord* design, Visit visit) {
  for (LayerRecord* layer = design->firstFloor; layer; layer = layer->next)
    for (ObjectRecord* o = layer->firstObject; o;) {
      ObjectRecord* next = o->next;
      visit(o);
      o = next;
    }
}

// The floor of the active design the buffer's objects go back to: the copied floor itself when
// pasting into the design they came from, else the floor of the same name; null when none.
LayerRecord* FloorCopiedFrom(DesignRecord* design) {
  if (!CopyBuffer.copiedFloorName[0]) return nullptr;
  if (design == CopyBuffer.copiedFrom) {
    LayerRecord* same = LayerAtPosition(CopyBuffer.copiedFloorPosition);
    if (same == CopyBuffer.copiedFloor && std::strcmp(same->name, CopyBuffer.copiedFloorName) == 0) return same;
  }
  return FindLayerByName(CopyBuffer.copiedFloorName);
}

// Puts the working floor and the flags of the floor pasted to back as they were.
struct FloorSwitch {
  DesignRecord* design = nullptr;
  LayerRecord* floor = nullptr;
  LayerRecord* previousWorking = nullptr;
  uint8_t shown = 0, active = 0;

  void Restore() {
    if (!floor) return;
    floor->shown = shown;
    floor->active = active;
    design->workingFloor = previousWorking;
  }
};

void MovePasted(DesignRecord* design) {
  float rect[4];
  float offset[3] = {0.0f, 0.0f, 0.0f};
  switch (CopyBuffer.placement) {
    case PastePlacement::AtCursor:
      CenterObjectsInCanvas(true, rect);
      offset[0] = CopyBuffer.cursorPoint[0];
      offset[2] = CopyBuffer.cursorPoint[1];
      break;
    case PastePlacement::InPlace: break;
    case PastePlacement::Offset:
      if (CurrentStreamProfile().pastePlacedInView) CenterObjectsInScrolledCanvas(true, rect);
      offset[0] = offset[2] = CopyBuffer.pasteOffset;
      CopyBuffer.pasteOffset += CurrentStreamProfile().pasteOffsetStep;
      break;
  }
  if (offset[0] != 0.0f || offset[2] != 0.0f) {
    TransformParams move{};
    move.offset[0] = offset[0];
    move.offset[2] = offset[2];
    move.scale[0] = move.scale[1] = move.scale[2] = 1.0f;
    ApplyOperationToLayers(design->firstFloor, true, kOperationMove, &move);
  }
  if (CurrentStreamProfile().pastePlacedInView && CurrentStreamProfile().pasteAlignsToGrid)
    AlignSelectionToGrid(kAlignTopLeft);
}

// The copy buffer's stream: the design file's version, or the program's own dialect.
void StartCopyBufferStream() {
  const StreamProfile& program = CurrentStreamProfile();
  Stream.readVersion = Stream.writeVersion = program.copyBufferVersion ? program.copyBufferVersion : kDesignFileVersion;
  Stream.headerWord = 2;
  Stream.memoryMode = true;
  Stream.programDialect = program.copyBufferDialect;
}

}  // namespace

bool CopyBufferIsEmpty() { return !Stream.memory || Stream.memorySize <= static_cast<int32_t>(sizeof(int16_t)); }

void ForgetCopiedDesign(const DesignRecord* design) {
  if (design && CopyBuffer.copiedFrom == design) {
    CopyBuffer.copiedFrom = nullptr;
    CopyBuffer.copiedFloor = nullptr;
    CopyBuffer.copiedFloorPosition = -1;
  }
}

void CopySelectionToStream() {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings) return;
  CopyBuffer.pasteOffset = 0.0f;
  ResetStreamState();
  ResetMemoryStream();
  CopyBuffer.copiedFrom = design;
  CopyBuffer.copiedFloor = design->workingFloor;
  CopyBuffer.copiedFloorPosition = LayerPosition(design->workingFloor);
  std::snprintf(CopyBuffer.copiedFloorName, sizeof CopyBuffer.copiedFloorName, "%s",
                design->workingFloor ? design->workingFloor->name : "");
  if (CurrentStreamProfile().copyBufferPaletteLinks) BuildClipboardPalette();
  StartCopyBufferStream();
  // Partly selected objects are copied whole.
  ForEachTopObject(design, [](ObjectRecord* o) {
    if (IsObjectSelected(o)) SelectPlanObject(o, 0, false);
  });
  WriteDesignLayers();
  bool failed = Stream.writeFailed;
  Stream.memoryMode = false;
  Stream.memoryLength = 0;
  ResetStreamState();
  Stream.writeVersion = kDesignFileVersion;
  if (failed) ResetMemoryStream();  // a buffer that could not be built whole holds nothing
}

void CutSelectionToStream() {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings) return;
  CopySelectionToStream();
  ForEachTopObject(design, [](ObjectRecord* o) {
    if (IsObjectSelected(o)) DeleteObjectOrSegments(o);
  });
  RaiseObjectsChanged(nullptr, kChangeRepaintPlan);
  RaiseObjectsChanged(nullptr, kChangeRebuild3D);
}

void PasteFromStream() {
  DesignRecord* design = ActiveDesign;
  PastePlacement placement = CopyBuffer.placement;
  CopyBuffer.placement = PastePlacement::Offset;
  if (!design || !design->settings || CopyBufferIsEmpty() ||
      !MayReplaceDesign(DesignReplacement::kPasted))
    return;
  CopyBuffer.placement = placement;

  FloorSwitch floorSwitch;
  if (LayerRecord* floor = FloorCopiedFrom(design)) {
    floorSwitch = {design, floor, design->workingFloor, floor->shown, floor->active};
    floor->shown = floor->active = 1;
    if (floor != design->workingFloor)
      RaiseMessage(nullptr, LookupUiText(CurrentStreamProfile().pasteSameFloorText
                                             ? CurrentStreamProfile().pasteSameFloorText
                                             : kSameFloorText),
                   MB_ICONINFORMATION | MB_TASKMODAL);
    design->workingFloor = floor;
  }
  if (!design->workingFloor) return;

  const bool relinksPalettes = design != CopyBuffer.copiedFrom && CurrentStreamProfile().copyBufferPaletteLinks;
  CopyBuffer.paletteLinks = true;
  if (relinksPalettes && PaletteBarWindow)
    CopyBuffer.paletteLinks = RaiseMessage(nullptr, LookupUiText("Attempt to establish palette links?"),
                                           MB_ICONQUESTION | MB_YESNO | MB_TASKMODAL) == IDYES;

  ResetStreamState();
  StartCopyBufferStream();
  Stream.memoryLength = 0;
  ForEachTopObject(design, [](ObjectRecord* o) { SelectPlanObject(o, 2, false); });
  {
    // The pasted walls are fitted as they are read, replaced and moved; the floors' wall links
    // are measured once, after the last of them.
    WholeFloorWorkScope wholeFloors;
    ReaderOptions = DesignReaderOptions{};
    ReaderOptions.merge = true;
    ReadDesignLayers();
    ReaderOptions = DesignReaderOptions{};
    Stream.memoryMode = false;
    Stream.memoryLength = 0;
    ResetStreamState();

    // References of objects pasted into another design are replaced from the clipboard palette;
    // when the Copy found no active palette there is none, and they take the fall-backs. Each
    // pasted tree is replaced once from its top: the replacement walks the children itself.
    if (relinksPalettes)
      for (ObjectRecord* o = design->workingFloor->firstObject; o; o = o->next)
        if (IsObjectSelected(o)) ReplacePaletteReferences(o, CopyBuffer.paletteLinks);
    MovePasted(design);
    CopyBuffer.placement = PastePlacement::Offset;

    for (ObjectRecord* o = design->workingFloor->firstObject; o;) {
      ObjectRecord* next = o->next;
      if (o->kind == ObjectKind::Group && !o->firstChild) FreeObject(o);
      o = next;
    }
  }
  floorSwitch.Restore();
  // The program shows the pasted objects: the plan view, the select tool, the 3D model, the
  // plant bar and the plan.
  RaiseDesignReplaced(design, DesignReplacement::kPasted);
}
