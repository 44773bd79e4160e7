// Copy, Cut and Paste on the program's own copy buffer: the selected objects are written as
// object records into the memory stream of the record stream (ended by the tag 400) and read
// back as new objects, into the same design or into another open one. The buffer lasts until
// the next Copy, so one Copy can be pasted many times; the Windows clipboard is not used.
#pragma once

#include <cstdint>

struct DesignRecord;
struct LayerRecord;

enum class PastePlacement {
  Offset,    // centred in the scrolled plan and shifted by the paste offset, which grows by the
             // program's step (12 in the editor)
  InPlace,   // where the objects were copied
  AtCursor,  // centred in the plan and moved to the cursor point
};

struct CopyBufferState {
  DesignRecord* copiedFrom = nullptr;  // the design active at the Copy
  LayerRecord* copiedFloor = nullptr;  // its working floor then
  int32_t copiedFloorPosition = -1;    // the place of that floor in the design's chain
  char copiedFloorName[256] = {};
  float pasteOffset = 0.0f;  // design units; 0 after each Copy
  bool paletteLinks = true;  // the answer for the paste under way
  PastePlacement placement = PastePlacement::Offset;  // set by the caller for one paste
  float cursorPoint[2] = {0.0f, 0.0f};  // the snapped cursor point (x, z) for AtCursor
};
extern CopyBufferState CopyBuffer;
// An empty buffer that remembers no design, as at start.
void ResetCopyBuffer();

// Copies the active design's selection (every partly selected object whole) into the buffer.
// Nothing without an active design or its settings.
void CopySelectionToStream();
// Copy, then the copied objects are deleted from the design.
void CutSelectionToStream();
// Pastes the buffer into the active design; the pasted objects end selected on the floor they
// were copied from when the design has a floor of that name, else on the working floor. Nothing
// without an active design, with an empty buffer or when the program cannot show a paste now
// (MayReplaceDesign). A paste raises "design replaced" (kPasted) once, after the floor pasted to
// is put back as it was. The placement goes back to Offset.
void PasteFromStream();
// True while the buffer holds nothing to paste (the Edit menu greys Paste).
bool CopyBufferIsEmpty();
// A design that closes is no longer the one the buffer was copied from (the buffer stays).
void ForgetCopiedDesign(const DesignRecord* design);
