// The 3D model of a whole design: the rebuild driver that keeps the render-item list in step
// with the design. A full rebuild throws the list away and builds every floor again; the
// per-object routines rebuild what one edit changed. While the 3D view is hidden they only note
// that a rebuild is pending, so that editing with the view closed costs nothing.
#pragma once

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;

// What the driver needs of the 3D view's windows; the editor installs it when it creates the
// Vivascope frame. Without one (or with a missing entry) the windows count as absent and every
// rebuild returns at once.
struct View3DHost {
  bool (*windowsExist)();                 // the Vivascope frame and its render window exist
  bool (*renderWindowVisible)();
  void (*repaintFrameWithoutPicture)();   // hide the render window, repaint the frame, show it
  void (*hideFrame)();                    // Escape during a full rebuild closes the view
  bool (*escapePressed)();                // takes one keyboard message and tests it for Escape
  void (*showAnimatedStatus)(const char* text);
  void (*resetStatusBars)();              // both status bars and the view's own bar cleared
  void (*busyAnimation)(bool on);         // the busy animation of the view's status bar
  void (*resetFaceCaches)();              // the colour and texture caches of the face drawing
  void (*setBusyCursor)(bool on);         // arrow with hourglass while a rebuild works
  void (*tickRenderProgress)();           // one drawn item of a final frame
  void (*resetRenderProgress)();          // the final frame's progress count back to 0
};
void SetView3DHost(const View3DHost& host);
const View3DHost& CurrentView3DHost();

// Rebuilds every render item of the active design, floor by floor in chain order; while the 3D
// view is hidden it only marks the rebuild as pending. 0 when nothing was done.
int RebuildDesign3D();
// The render items of a plain floor whose outline and thickness changed (its edge faces fitted to
// them already), worked out again in place, where a rebuild of the object gives the same items:
// an update of it without the builders, to the bit. False when the floor or its items are not
// plain ones (the caller then frees and builds them as an update does); items already worked
// out then stand as the floor's, to be freed with the rest.
bool RefitFloor3D(ObjectRecord* object);
// Rebuilds every object of one shown floor; Escape hides the view and leaves the rebuild pending.
void RebuildLayer3D(LayerRecord* layer);
// On the working floor, rebuilds the marked children of every group (after library inserts).
void RebuildMarkedGroupChildren3D();

// Set when a rebuild was asked for while the render window was hidden; the commands that show
// the 3D view rebuild the whole design when it is set.
extern bool Design3DRebuildPending;
// What RebuildDesign3D asks short of building: the scene changed and the whole model is to be
// built again, by RebuildPendingDesign3D or when the view is next shown.
void DeferDesign3DRebuild();
// RebuildDesign3D when a rebuild is pending.
void RebuildPendingDesign3D();
inline bool& Rebuild3DPending = Design3DRebuildPending;
// While set, the per-object rebuilds work with the render window hidden; forced to 0 when the
// list is empty or a rebuild is pending, cleared by the full rebuild.
extern uint8_t KeepRenderItemsWhileHidden;

// Set when the 3D view is to render the whole scene again at its next paint (which clears it).
extern uint8_t SceneRenderPending;
// The same flag by the name the render window and the drawing code use.
inline uint8_t& SceneChanged = SceneRenderPending;
