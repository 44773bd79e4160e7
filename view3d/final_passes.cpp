/*
 * Draws a chain of render items in immediate mode, in a fixed order: opaque items first, then the
 * floor surfaces, masked surfaces and custom ceilings floor by floor, and finally the translucent
 * items blended over them. Every stage walks the same `next` chain again and picks its own items
 * by alpha, role, kind, owner and layer. Openings are made in the stencil buffer, so cutters must
 * be drawn before the surface they cut. Single items take their reference from the shared
 * StencilRefCounter, while the floor stages clear the buffer and use reference 1.
 * RenderInterrupted ends the loops early, and the state is put back after the break.
 */
#include "view3d/final_passes.h"

#include <vector>

#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/program/profile/view3d.h"
#include "platform/gl/gl.h"
#include "platform/gl/pick_names.h"
#include "view3d/compiled_scene.h"
#include "view3d/design_model.h"
#include "view3d/face_emitters.h"
#include "view3d/final_faces.h"
#include "view3d/final_render_services.h"
#include "view3d/image_panel_final.h"
#include "view3d/render_frame.h"
#include "view3d/render_state.h"

namespace {

constexpr int16_t kStyleDepthOnly = 11;
constexpr int16_t kKindFloor = 13;
constexpr int16_t kKindDeck = 51;
constexpr int16_t kKindCutout = 48;
constexpr int16_t kKindCutoutBelow = 127;
constexpr int16_t kKindMask = 171;
constexpr int16_t kKindMasked = 173;
constexpr int16_t kKindFramePiece = 900;
constexpr int16_t kKindCeilingPart = 10;
constexpr int32_t kSubCeilingSurface = 183;
constexpr int32_t kSubCeilingOpening = 184;
constexpr int32_t kSubDeckCutout = 51;

bool IsFloorSurfaceKind(int16_t k) { return k == kKindFloor || k == 36 || k == 46 || k == 47 || k == kKindDeck; }
bool IsPlant(const RenderItem* item) {
  return item->role == RenderRole::kPlantBillboard || item->role == RenderRole::kCustomPlantBillboard;
}
bool DepthOnlyStyle(const DesignSettings* s) { return s->RenderStyle == kStyleDepthOnly; }

// An item whose owner's outermost group casts no shadow is left out of a light's depth.
bool CastsNoShadow(const RenderItem* item) {
  // Without an owner there is no group to ask, so the item counts as casting a shadow.
  if (!item->owner) return false;
  const ObjectRecord* top = FindOutermostGroup(item->owner);
  return top && top->shadowFlag == 1;
}

// Whether the pass stops before its next item: interrupted already, or, in a program whose
// passes poll each item, interrupted by this poll.
bool StopsBeforeItem() {
  // Once the flag is up no further poll is made. The poll may raise the flag itself, which is why
  // it is read again for the result.
  if (!RenderInterrupted && CurrentView3DProfile().finalPassesPollEachItem) PollFinalPassEscape();
  return RenderInterrupted != 0;
}

void ShowRenderingText() {
  // Final frames and photo renders draw without this status text; elsewhere it appears if the host
  // supplied the callback.
  if (FinalFrameDrawing || PhotoRenderActive) return;
  const View3DHost& host = CurrentView3DHost();
  if (host.showAnimatedStatus) host.showAnimatedStatus(LookupUiText("Rendering"));
}

// Smooth shading, dithering, colour writes (not in the depth-only style) and depth writes.
void DrawingWrites(const DesignSettings* s) {
  glShadeModel(GL_SMOOTH);
  glEnable(GL_DITHER);
  // In the depth-only style the colour mask is left as it stands, so colour writes switched off by
  // StencilWrite stay off afterwards.
  if (!DepthOnlyStyle(s)) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
}
// Writing `reference` into the stencil wherever the shapes drawn next lie, and nothing else.
void StencilWrite(int32_t reference, bool depthWrites) {
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, reference, 0xFFFF);
  // Replacing on all three outcomes marks the shape even where the depth test fails, so a cutter
  // lying behind something already drawn still makes its opening.
  glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(depthWrites ? GL_TRUE : GL_FALSE);
}
// Drawing where the stencil passes `function` against `reference`.
void StencilTest(const DesignSettings* s, GLenum function, int32_t reference) {
  DrawingWrites(s);
  glStencilFunc(function, reference, 0xFFFF);
  // Keeping the marks lets several draws in a row be tested against the same shapes.
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}
// A fresh stencil for the cuts of one surface: cleared, the counter back to 2, reference 1.
void BeginFloorCut(bool depthWrites) {
  glClear(GL_STENCIL_BUFFER_BIT);
  // The clear has wiped the references of earlier items, so the counter can start again. It starts
  // at 2 because 1 belongs to the floor cuts.
  StencilRefCounter = 2;
  StencilWrite(1, depthWrites);
}

// The drawer of a model object or imported mesh by its owner's model type or texture mode.
void DrawByEmitterKind(RenderItem* item) {
  switch (FaceEmitterFor(item)) {
    case FaceEmitter::kTrim: DrawOutlineFacesImmediate(item, 0); break;
    case FaceEmitter::kModelObject: DrawModelObjectFacesImmediate(item, 0); break;
    case FaceEmitter::kMeshGenerated: DrawMeshFacesGeneratedUv(item); break;
    case FaceEmitter::kMeshExplicit: DrawMeshFacesExplicitUv(item); break;
    case FaceEmitter::kItem:
    case FaceEmitter::kNone: DrawItemFacesImmediate(item, 0); break;
  }
}

void DrawAttachedItems(RenderItem* item) {
  for (RenderItem* a = item->attached; a; a = a->next) {
    // Attached meshes go the general way.
    if (a->kind == 194) DrawItemFacesImmediate(a, 0);
    else DrawByEmitterKind(a);
  }
}

bool IsFramePiece(const RenderItem* item) {
  // The item's own kind or the kind of its part is enough.
  return item->kind == kKindFramePiece || (item->part && item->part->kind == kKindFramePiece);
}

void DrawOpaqueItem(RenderItem* item, const DesignSettings* s) {
  if (item->holes) {
    // A reference of its own keeps the marks of earlier items from cutting this one. With the
    // counter at 2, the holes write 2, the item is drawn where the stencil is not 2, and the
    // counter ends at 3 for the next item with holes.
    const int32_t reference = NextStencilReference();
    StencilWrite(reference, false);
    for (RenderItem* hole = item->holes; hole; hole = hole->next) DrawItemFacesImmediate(hole, 0);
    StencilTest(s, GL_NOTEQUAL, reference);
    DrawItemFacesImmediate(item, 0);
    // The stencil test is still on here, so the holes cut the attached items as well as the item
    // itself.
    DrawAttachedItems(item);
    glDisable(GL_STENCIL_TEST);
    ++StencilRefCounter;
    return;
  }
  if (CompilingLightScene && CastsNoShadow(item)) return;
  if (IsFramePiece(item)) {
    // Outside a pick a frame piece draws nothing, and this return leaves out its attached items
    // too.
    if (!PickPassActive) return;
    if (LucidraOn(s)) {
      DrawItemFacesImmediate(item, 0);
    } else {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      DrawItemFacesImmediate(item, 0);
      glDisable(GL_BLEND);
    }
  } else {
    DrawByEmitterKind(item);
  }
  DrawAttachedItems(item);
}

// The item's holes are not read here, so a translucent item is drawn whole and uses up no stencil
// reference.
void DrawTranslucentItem(RenderItem* item, const DesignSettings* s) {
  // Bit 0x2 holds back items of kind 194 and those of kind 15 that have an owner. An item of kind
  // 15 without an owner is drawn whatever the bit says, and by the general drawer.
  const bool modelsHidden = (Hide3DMask(s) & 0x2) != 0;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (item->kind == 15) {
    if (!item->owner) DrawItemFacesImmediate(item, 0);
    else if (!modelsHidden) DrawByEmitterKind(item);
  } else if (item->kind == 194) {
    if (!modelsHidden) DrawByEmitterKind(item);
  } else {
    DrawItemFacesImmediate(item, 0);
  }
  for (RenderItem* a = item->attached; a; a = a->next) DrawItemFacesImmediate(a, 0);
  if (!LucidraOn(s)) glDisable(GL_BLEND);
}

void ResetRenderProgress() {
  const View3DHost& host = CurrentView3DHost();
  if (host.resetRenderProgress) host.resetRenderProgress();
}

// A cutout is drawn a little raised in the mirror image, where it would otherwise fight with
// the surface it cuts; its heights are put back exactly afterwards.
void DrawCutter(RenderItem* cutter) {
  if (!MirrorRenderActive) {
    DrawItemFacesImmediate(cutter, 0);
    return;
  }
  // The heights are saved rather than worked back, since taking 0.25 from a float and adding it
  // again can round to a different value.
  std::vector<float> heights;
  for (RenderFace* f = cutter->faces; f; f = f->next)
    for (int32_t k = 0; k < f->count; ++k) {
      heights.push_back(float{f->vertices[k].y});  // copied: a packed member is bound to no reference
      // Height is -y, so taking 0.25 off y raises the vertex: y = -1.1 (height 1.1) becomes -1.35
      // (height 1.35).
      f->vertices[k].y -= 0.25f;
    }
  DrawItemFacesImmediate(cutter, 0);
  size_t i = 0;
  // The faces and vertices must be walked in the same order as when they were saved, because the
  // heights are matched by position alone.
  for (RenderFace* f = cutter->faces; f; f = f->next)
    for (int32_t k = 0; k < f->count; ++k) f->vertices[k].y = heights[i++];
}

bool RangesOverlap(float a0, float a1, float b0, float b1) {
  auto inside = [](float v, float lo, float hi) { return v >= lo && v <= hi; };
  // The first two checks find an end of the second range inside the first; the last two are needed
  // when the second range encloses the first, as -1 to 2 encloses 0 to 1.
  return inside(b0, a0, a1) || inside(b1, a0, a1) || inside(a0, b0, b1) || inside(a1, b0, b1);
}

const ObjectRecord* OutermostGroupOf(const RenderItem* item) {
  return item->owner ? FindOutermostGroup(item->owner) : nullptr;
}

// The height of a custom-ceiling part: its host's elevation and that of its owner's outermost
// group; false without both.
bool CeilingPartHeight(const RenderItem* item, float* height) {
  const ObjectRecord* top = OutermostGroupOf(item);
  // On this path `height` is not written, so callers must look at the result before using it.
  if (!item->host || !top) return false;
  *height = item->host->elevation + top->elevation;
  return true;
}

bool HostSubKind(const RenderItem* item, int32_t sub) { return item->host && item->host->subtype == sub; }
bool OnFloorOrUnowned(const RenderItem* item, const LayerRecord* floor) {
  return !item->owner || item->owner->layer == floor;
}

void DrawCeilingPart(RenderItem* item, uint8_t compiled) {
  if (!compiled) {
    DrawItemFacesImmediate(item, 0);
    return;
  }
  // A pick hit is recorded under the name current when the vertices are sent, so the name has to
  // be loaded before the faces are drawn.
  if (PickPassActive) glLoadName(PickNameFor(item));
  DrawItemFacesCompiled(item, 0);
}

// The floor's surfaces that the floor pass draws: floors, decks and the like that are not a
// room's own floor or ceiling.
bool IsFloorPassSurface(const RenderItem* item, const LayerRecord* floor) {
  const ObjectRecord* owner = item->owner;
  return IsFloorSurfaceKind(item->kind) && owner && owner->layer == floor && owner->subtype != 170 &&
         owner->subtype != 177;
}
bool IsCeilingSurface(const RenderItem* item, const LayerRecord* floor) {
  return item->kind == kKindCeilingPart && HostSubKind(item, kSubCeilingSurface) && OnFloorOrUnowned(item, floor);
}
bool IsMaskOn(const RenderItem* item, const LayerRecord* floor) {
  // The floor is taken from the outermost group and not from the mask's direct owner; a mask for
  // which no group is found belongs to no floor.
  const ObjectRecord* group = item->kind == kKindMask ? OutermostGroupOf(item) : nullptr;
  return group && group->layer == floor;
}
// Whether any item of the list is of the floor's (a floor with none is passed over, its stencil
// left uncleared: nothing would be drawn into it).
bool AnyOnFloor(RenderItem* list, const LayerRecord* floor, bool (*test)(const RenderItem*, const LayerRecord*)) {
  for (RenderItem* item = list; item; item = item->next)
    if (test(item, floor)) return true;
  return false;
}

}  // namespace

bool CutoutCutsSurface(const RenderItem* c, const RenderItem* surface, const LayerRecord* floor) {
  const DesignSettings* s = ActiveSettings();
  if (!s || !c->owner || !surface->owner || c->owner->layer != floor) return false;
  // A mask is decided before the tests of eye, sub-kind and height, so it cuts a surface of its
  // floor at any elevation.
  if (c->kind == kKindMask) return !MirrorRenderActive;
  bool eyeAbove = true;
  // The profile chooses whether the eye's side counts in the walk camera alone or in every mode
  // but the fly-around one. Where it does not count, eyeAbove stays true and kind 127 cuts
  // nothing.
  const bool testEye = CurrentView3DProfile().cutoutEyeTestWhileWalking ? CameraMode(s) == kWalkCamera
                                                                           : CameraMode(s) != kFlyAroundCamera;
  if (testEye) {
    // The first vertex stands for the whole cutout, with its sign turned because y runs downwards.
    // A cutout without vertices is taken to lie at height 0.
    const float height = c->faces && c->faces->count > 0 ? -c->faces->vertices[0].y : 0.0f;
    // An eye at exactly the cutout's height counts as below it, which selects kind 127.
    eyeAbove = height < s->eyeElevation;
  }
  if (!((eyeAbove && c->kind == kKindCutout) || (!eyeAbove && c->kind == kKindCutoutBelow))) return false;
  const bool deck = surface->kind == kKindDeck;
  // The pairing holds both ways: deck cutouts cut decks alone, and decks are cut by no other
  // cutout that gets this far.
  if ((c->owner->subtype == kSubDeckCutout) != deck) return false;
  const ObjectRecord* so = surface->owner;
  // A deck keeps its vertical extent in kindValues[0], the other surfaces in kindValues[2].
  // Reading the wrong slot would compare an unrelated value.
  const float e = so->elevation, t = deck ? so->kindValues[0] : so->kindValues[2];
  const float cl = c->owner->elevation, u = c->owner->kindValues[2];
  return RangesOverlap(e, e + t, cl, cl + u);
}

void DrawFloorsWithCutouts(RenderItem* list) {
  const DesignSettings* s = ActiveSettings();
  if (!s) return;
  for (int position = 0, count = CountFloors(); position < count; ++position) {
    if (RenderInterrupted) break;
    const LayerRecord* floor = FloorAtPosition(position);
    if (!AnyOnFloor(list, floor, IsFloorPassSurface)) continue;
    DrawingWrites(s);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_NOTEQUAL, 1, 0xFFFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    for (RenderItem* surface = list; surface; surface = surface->next) {
      if (StopsBeforeItem()) break;  // the writes and the stencil are put back below
      if (IsFloorPassSurface(surface, floor)) {
        bool cut = false;
        // The whole list is searched for every surface, so a cutout may stand before or after the
        // surface it cuts, and one cutout can cut several surfaces.
        for (RenderItem* c = list; c; c = c->next) {
          if (!IsFloorCutoutKind(c->kind) || !CutoutCutsSurface(c, surface, floor)) continue;
          // The stencil is cleared at the first cutter found, so an uncut surface costs no clear.
          // Later cutters add to the same reference 1, and together they form one opening. In the
          // mirror image the cutters write depth as well.
          if (!cut) BeginFloorCut(MirrorRenderActive != 0);
          cut = true;
          DrawCutter(c);
        }
        // The test may still be on from the surface before. An uncut surface has to switch it off,
        // or the old marks would cut it too.
        if (cut) StencilTest(s, GL_NOTEQUAL, 1);
        else glDisable(GL_STENCIL_TEST);
        DrawItemFacesImmediate(surface, 0);
      }
      ShowRenderingText();
    }
    // This also runs after a break in the loop above, so an interrupted floor still ends with the
    // writes on and the stencil test off.
    DrawingWrites(s);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_NOTEQUAL, 1, 0xFFFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_STENCIL_TEST);
  }
}

void DrawMaskedSurfaces(RenderItem* list) {
  const DesignSettings* s = ActiveSettings();
  if (!s) return;
  for (int position = 0, count = CountFloors(); position < count; ++position) {
    if (RenderInterrupted) break;
    const LayerRecord* floor = FloorAtPosition(position);
    if (!AnyOnFloor(list, floor, IsMaskOn)) continue;
    for (RenderItem* mask = list; mask; mask = mask->next) {
      if (StopsBeforeItem()) break;
      if (IsMaskOn(mask, floor)) {
        const ObjectRecord* group = OutermostGroupOf(mask);
        // The partner is the first item of kind 173 with the same outermost group, wherever it
        // stands in the list. A mask without a partner draws nothing.
        RenderItem* masked = list;
        while (masked && !(masked->kind == kKindMasked && OutermostGroupOf(masked) == group)) masked = masked->next;
        if (masked) {
          BeginFloorCut(false);
          DrawItemFacesImmediate(mask, 0);
          // A mask works the opposite way to a cutout: the surface appears where the mask wrote 1
          // and nowhere else.
          StencilTest(s, GL_EQUAL, 1);
          DrawItemFacesImmediate(masked, 0);
        }
      }
      ShowRenderingText();
    }
    glStencilFunc(GL_NOTEQUAL, 1, 0xFFFF);
    glDisable(GL_STENCIL_TEST);
  }
}

void DrawCustomCeilings(RenderItem* list, uint8_t compiled) {
  const DesignSettings* s = ActiveSettings();
  if (!s) return;
  for (int position = 0, count = CountFloors(); position < count; ++position) {
    if (RenderInterrupted) break;
    const LayerRecord* floor = FloorAtPosition(position);
    if (!AnyOnFloor(list, floor, IsCeilingSurface)) continue;
    StencilTest(s, GL_NOTEQUAL, 1);
    for (RenderItem* ceiling = list; ceiling; ceiling = ceiling->next) {
      if (StopsBeforeItem()) break;
      if (IsCeilingSurface(ceiling, floor)) {
        bool cut = false;
        float height = 0;
        // During a pick, or when the ceiling's height cannot be worked out, no openings are looked
        // for and the ceiling is drawn whole.
        if (!PickPassActive && CeilingPartHeight(ceiling, &height)) {
          for (RenderItem* opening = list; opening; opening = opening->next) {
            float at = 0;
            // Heights are compared as exact floats. A ceiling at 1 + 8 = 9 takes an opening at 1 +
            // 8 but not one at 1.5 + 8 = 9.5. The opening is known by its host's subtype, not by
            // its own kind.
            if (!HostSubKind(opening, kSubCeilingOpening) || !OnFloorOrUnowned(opening, floor) ||
                !CeilingPartHeight(opening, &at) || at != height)
              continue;
            if (!cut) BeginFloorCut(false);
            cut = true;
            DrawCeilingPart(opening, compiled);
          }
        }
        if (cut) StencilTest(s, GL_NOTEQUAL, 1);
        else glDisable(GL_STENCIL_TEST);
        DrawCeilingPart(ceiling, compiled);
      }
      ShowRenderingText();
    }
    StencilTest(s, GL_NOTEQUAL, 1);
    glDisable(GL_STENCIL_TEST);
  }
}

void PollFinalPassEscape() {
  const View3DProfile& profile = CurrentView3DProfile();
  if (!profile.finalPassesPollEscape) return;
  // Where the program polls before each item, no poll is made while ItemsAddedFlag is set.
  if (profile.finalPassesPollEachItem && ItemsAddedFlag) return;
  // PollRenderEscape comes last in the condition, so it is called only when a final frame or photo
  // render is running and neither override is set.
  if ((FinalFrameDrawing || PhotoRenderActive) && !QuickRedraw && !RenderWithoutEscape && PollRenderEscape()) {
    RenderInterrupted = 1;
    RenderCancelled = 1;
  }
}

void DrawRenderItemsFinal(RenderItem* list) {
  PollFinalPassEscape();
  const DesignSettings* s = ActiveSettings();
  // Returning here leaves ItemsAddedFlag as it was; a pass interrupted later still reaches the
  // line that clears it.
  if (RenderInterrupted || !s) return;
  DrawOpaqueItemsFinal(list, true);
  DrawTranslucentItemsFinal(list);
  ItemsAddedFlag = false;
}

void DrawOpaqueItemsFinal(RenderItem* list, bool plants, bool gatherFaces) {
  const DesignSettings* s = ActiveSettings();
  if (!s) return;
  if (FirstAccumulationPass && !CompilingLightScene) ResetRenderProgress();
  const int32_t hide = Hide3DMask(s);
  // Gathered: the items no hole cuts go out batched by texture state, the cut ones after them,
  // each in its stencil cut, as the interactive scene draws them.
  const bool gather = gatherFaces && !PickPassActive && !CompilingLightScene && !LightPassActive &&
                      !MirrorRenderActive && !ReflectionPassActive && !LucidraOn(s) && !s->seeThrough;
  std::vector<RenderItem*> cut;
  if (gather) BeginFinalFaceGathering();
  for (RenderItem* item = list; item; item = item->next) {
    if (StopsBeforeItem()) break;
    // The translucent half skips alpha 255 and above, so an item belongs to exactly one of the two
    // halves.
    if (item->alpha < 255) continue;
    if (IsPlant(item)) {
      if (plants && !CompilingLightScene && !(hide & 0x4)) DrawPlantBillboards(item);
    } else if (item->role == RenderRole::kImagePanel) {
      if (!(CompilingLightScene && CastsNoShadow(item))) DrawImagePanelFinal(item);
    } else if (!SkippedInMainLoop(item, hide)) {
      // An item with holes changes the stencil state as it is drawn, so it is held back until the
      // gathered faces have been sent.
      if (gather && item->holes) cut.push_back(item);
      else DrawOpaqueItem(item, s);
    }
    ShowRenderingText();
  }
  // The loop above can break early; ending the gathering here closes it in that case too.
  if (gather) EndFinalFaceGathering();
  for (RenderItem* item : cut) {
    if (StopsBeforeItem()) break;
    DrawOpaqueItem(item, s);
  }
  // These three are called even after an interruption, since each checks RenderInterrupted before
  // it starts a floor.
  DrawFloorsWithCutouts(list);
  DrawMaskedSurfaces(list);
  DrawCustomCeilings(list, 0);
}

void DrawTranslucentItemsFinal(RenderItem* list) {
  const DesignSettings* s = ActiveSettings();
  if (!s) return;
  if (!CompilingLightScene && !LightPassActive && !PlainWhitePass && !SkipTranslucentItems) {
    for (RenderItem* item = list; item; item = item->next) {
      if (StopsBeforeItem()) break;
      if (item->alpha >= 255) continue;
      DrawTranslucentItem(item, s);
      ShowRenderingText();
    }
  }
}

namespace {

// The plant pass over the items `next` hands out in turn (null at the end).
template <class Next>
void PlantPass(Next next) {
  const DesignSettings* s = ActiveSettings();
  if (!s) return;
  if (FirstAccumulationPass) ResetRenderProgress();
  const View3DProfile& profile = CurrentView3DProfile();
  while (RenderItem* item = next()) {
    // A stop test supplied by the program replaces the usual one entirely. It runs before the
    // plant check, so other items count as steps too.
    if (profile.plantPassStops ? profile.plantPassStops() : StopsBeforeItem()) break;
    if (!IsPlant(item)) continue;
    if (!(Hide3DMask(s) & 0x4)) DrawPlantBillboards(item);
    // The program's own callback takes the place of the status text, and it runs even for a plant
    // that the hide mask kept from being drawn.
    if (profile.plantPassItemDone) profile.plantPassItemDone();
    else ShowRenderingText();
  }
  ItemsAddedFlag = false;
}

}  // namespace

void DrawPlantItemsFinal(RenderItem* list) {
  PlantPass([&list] {
    RenderItem* item = list;
    // The cursor moves on before the item is handed out. It is the function's own copy of the
    // pointer, so the caller's list head does not change.
    if (item) list = item->next;
    return item;
  });
}

bool PlantPassStepsEveryItem() {
  const View3DProfile& profile = CurrentView3DProfile();
  return profile.plantPassStops || profile.finalPassesPollEachItem;
}

void DrawPlantItemsFinal(const std::vector<RenderItem*>& plants) {
  size_t k = 0;
  // The null at the end stops the pass, and an empty vector stops it at once. A null entry inside
  // the vector would end it there as well.
  PlantPass([&] { return k < plants.size() ? plants[k++] : nullptr; });
}

bool IsPlantBillboard(const RenderItem* item) { return IsPlant(item); }
