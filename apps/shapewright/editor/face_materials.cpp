/*
 * Paints the model face under a view point with a material id or with a colour. Both paths pick
 * the face first, then choose how far the change spreads: the whole outermost group when Ctrl is
 * held or MaterialApplyMode is 1, matching slots throughout the visible layers in mode 2, and
 * otherwise one side of the picked object. Materials are stored per point and colours per object,
 * and material 0 marks a point that goes by its object's colour. A successful change ends by
 * raising the scene flags, while a missed pick leaves the model's faces as they were.
 */
#include "apps/shapewright/editor/face_materials.h"

#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/editor/hit_tests.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/editor/view_points.h"
#include "apps/shapewright/editor/scene_faces.h"
#include "platform/ui/ui.h"

namespace {

bool Same(const ModelRGB16& a, const ModelRGB16& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// Every object of the visible layers and, depth first, their members.
template <class Visit>
void ForEachVisibleObject(Visit visit) {
  if (!ActiveModel) return;
  struct Walk {
    Visit& visit;
    void Tree(ModelObject* o) {
      for (; o; o = o->next) {
        visit(o);
        Tree(o->firstMember);
      }
    }
  } walk{visit};
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
    if (l->visible) walk.Tree(l->firstObject);
}

template <class Visit>
void ForEachTreeObject(ModelObject* object, Visit visit) {
  // Siblings of the starting object are left out, unlike in the walk above, so a change to one
  // group can't spill into its neighbours.
  if (!object) return;
  visit(object);
  for (ModelObject* m = object->firstMember; m; m = m->next) ForEachTreeObject(m, visit);
}

// The cap side pairs materialA with fillColour, and the other sides pair materialB with colour.
// Both selectors must keep the same pairing.
int32_t& SlotMaterial(ModelPoint* p, bool cap) { return cap ? p->materialA : p->materialB; }
ModelRGB16& SlotColour(ModelObject* o, bool cap) { return cap ? o->fillColour : o->colour; }

// The high bit means the key is down; the low bit is only the toggle state.
bool CtrlHeld() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

void SceneTouched() {
  SceneRebuildFlag = 1;
  SceneChanged = 1;
}

bool ApplyMaterial(int x, int y, int32_t id) {
  ModelObject* o = nullptr;
  int16_t side = 0;
  if (!PickModelFaceAt(x, y, &o, &side)) return false;
  const bool cap = side == kCapFaceSide;
  if (CtrlHeld() || MaterialApplyMode == 1) {
    SetObjectTreeMaterial(id, FindOutermostModelGroup(o));
  } else if (MaterialApplyMode == 2) {
    // The object's own materials are read before any is replaced.
    const ModelRGB16 colour = SlotColour(o, cap);
    // Each replacement also rewrites later points of this object, which the id test then skips.
    // With id 9 and points 5, 5, 0, the first turns every 5 into 9, the second already reads 9,
    // and the third goes by colour.
    for (ModelPoint* p = o->firstPoint; p; p = p->next) {
      const int32_t m = SlotMaterial(p, cap);
      if (m == id) continue;
      if (m != 0) ReplaceMaterialEverywhere(m, id);
      else AssignMaterialByColour(colour, id);
    }
  } else {
    for (ModelPoint* p = o->firstPoint; p; p = p->next) SlotMaterial(p, cap) = id;
  }
  SceneTouched();
  return true;
}

}  // namespace

// Multiplying by 257 spreads 0..255 over the full 16 bits: 255 gives 65535 and 128 gives 32896.
// Dividing by 257 restores the byte exactly.
ModelRGB16 ModelColourOf(COLORREF c) {
  return {static_cast<uint16_t>(GetRValue(c) * 257), static_cast<uint16_t>(GetGValue(c) * 257),
          static_cast<uint16_t>(GetBValue(c) * 257)};
}

COLORREF LibraryColourOf(const ModelRGB16& c) { return RGB(c.red / 257, c.green / 257, c.blue / 257); }

// The outputs are written only on success, so callers must test the result before using them.
bool PickModelFaceAt(int x, int y, ModelObject** object, int16_t* side) {
  if (!ActiveModel || !ActiveModel->settings || !BuildSceneFaceCache()) return false;
  ModelToolHitRecord hit;
  hit.viewX = x, hit.viewY = y;
  int16_t s = 0;
  if (!PickFrontFaceAtPoint(SceneFaces.currentList, &hit, &s) || !hit.hitObject) return false;
  *object = hit.hitObject;
  *side = s;
  return true;
}

bool ApplyMaterialAtPoint(HWND view, int x, int y, int32_t id) {
  // Id 0 is accepted and returns the points to their object's colour.
  if (!view || id < 0 || id >= kBuiltInMaterialLimit) return false;
  return ApplyMaterial(x, y, id);
}

bool ApplyCustomMaterialAtPoint(int x, int y, const char* texturePath) {
  if (!texturePath || !*texturePath || !ActiveModel || !ActiveModel->settings) return false;
  const int32_t id = RegisterModelTextureName(texturePath);
  if (id < kFirstCustomModelMaterial) return false;
  return ApplyMaterial(x, y, id);
}

bool ApplyColourAtPoint(HWND view, int x, int y, COLORREF colour) {
  ModelObject* o = nullptr;
  int16_t side = 0;
  if (!view || !PickModelFaceAt(x, y, &o, &side)) return false;
  const bool cap = side == kCapFaceSide;
  const ModelRGB16 c = ModelColourOf(colour);
  if (CtrlHeld() || MaterialApplyMode == 1) {
    SetObjectTreeColour(c, FindOutermostModelGroup(o));
  } else if (MaterialApplyMode == 2) {
    // The last point's material decides what counts as a match; 0, or an object with no points,
    // means matching by colour.
    ModelPoint* last = o->firstPoint;
    while (last && last->next) last = last->next;
    const int32_t m = last ? SlotMaterial(last, cap) : 0;
    // This must be a copy, because the replacement walk overwrites the object's own colour while
    // still comparing against the old one.
    const ModelRGB16 k = SlotColour(o, cap);
    if (m == 0) ReplaceColourEverywhere(k, c);
    else ReplaceMaterialByColour(m, c);
  } else {
    SlotColour(o, cap) = c;
    // A nonzero material would keep its points from going by the new colour.
    for (ModelPoint* p = o->firstPoint; p; p = p->next) SlotMaterial(p, cap) = 0;
  }
  SceneTouched();
  return true;
}

void SetObjectTreeMaterial(int32_t id, ModelObject* object) {
  ForEachTreeObject(object, [&](ModelObject* o) {
    for (ModelPoint* p = o->firstPoint; p; p = p->next) p->materialA = p->materialB = id;
  });
}

void ReplaceMaterialEverywhere(int32_t oldId, int32_t newId) {
  ForEachVisibleObject([&](ModelObject* o) {
    for (ModelPoint* p = o->firstPoint; p; p = p->next) {
      if (p->materialA == oldId) p->materialA = newId;
      if (p->materialB == oldId) p->materialB = newId;
    }
  });
}

void AssignMaterialByColour(const ModelRGB16& colour, int32_t id) {
  ForEachVisibleObject([&](ModelObject* o) {
    const bool fill = Same(o->fillColour, colour), line = Same(o->colour, colour);
    for (ModelPoint* p = o->firstPoint; p; p = p->next) {
      // Only points at 0 are filled, so a point that has its own material keeps it.
      if (fill && p->materialA == 0) p->materialA = id;
      if (line && p->materialB == 0) p->materialB = id;
    }
  });
}

void ReplaceMaterialByColour(int32_t oldId, const ModelRGB16& colour) {
  ForEachVisibleObject([&](ModelObject* o) {
    for (ModelPoint* p = o->firstPoint; p; p = p->next) {
      // The colour belongs to the object, so one matching point sets it for the points already at
      // 0 too.
      if (p->materialA == oldId) p->materialA = 0, o->fillColour = colour;
      if (p->materialB == oldId) p->materialB = 0, o->colour = colour;
    }
  });
}

void ReplaceColourEverywhere(const ModelRGB16& oldColour, const ModelRGB16& newColour) {
  ForEachVisibleObject([&](ModelObject* o) {
    if (Same(o->fillColour, oldColour)) o->fillColour = newColour;
    if (Same(o->colour, oldColour)) o->colour = newColour;
  });
}

void SetObjectTreeColour(const ModelRGB16& colour, ModelObject* object) {
  ForEachTreeObject(object, [&](ModelObject* o) {
    o->colour = o->fillColour = colour;
    for (ModelPoint* p = o->firstPoint; p; p = p->next) p->materialA = p->materialB = 0;
  });
}
