/*
 * Builds, links and frees the modeller's tree: a document holds layers, layers hold objects,
 * groups hold members and objects hold points. The constructors make loose records, and the
 * append, prepend and insert functions link them, set their owners and keep the point count. Each
 * list also has a cached end, which must be told of a removal before the links change. Rows are
 * not stored as such but cut from the point list by the point and row counts, so those two must
 * agree. Menus, layer moves and selection queries work on the ActiveModel, and freeing objects or
 * points raises SceneRebuildFlag.
 */
#include "apps/shapewright/model/model_records.h"

#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_operations.h"

#include "apps/shapewright/model/model_settings.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "platform/ui/ui.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

// Not owned here: FreeModelDocument clears it when the document it names goes. While it is null,
// the counts return 0 and the menu functions do nothing.
ModelDocument* ActiveModel = nullptr;
bool ShowActiveLayerOnly = false;
HMENU ModellerMenu = nullptr;

namespace {

// Returns null when memory runs out instead of throwing, so callers test the result. The
// parentheses value-initialise the record.
template <typename T>
T* Allocate() {
  return new (std::nothrow) T();
}

// The modeller's lists have no limit of their own.
constexpr int32_t kNoListLimit = INT32_MAX;

// Whether a record is linked in a list at all (its head or with a neighbour): only then does
// dropping it take one from that list's count.
template <typename T>
bool IsLinked(const T* item, const T* head) {
  // The head test is needed for a list of one, whose sole item has no neighbours.
  return item == head || item->prev || item->next;
}

// The list an object sits in: the one whose head it is, else its group's members, else its
// layer's top-level objects (null for neither).
ModelObject** ObjectListHead(ModelObject* o, ListEnd<ModelObject>** end) {
  // A parent group alone does not settle the question. An object that heads its layer's top-level
  // list without heading its group's members is treated as the layer's, so that unlinking it moves
  // the right head.
  const bool inGroup = o->parentGroup && (o->parentGroup->firstMember == o || !o->layer || o->layer->firstObject != o);
  if (inGroup) {
    *end = &o->parentGroup->membersEnd;
    return &o->parentGroup->firstMember;
  }
  if (o->layer) {
    *end = &o->layer->objectsEnd;
    return &o->layer->firstObject;
  }
  *end = nullptr;
  return nullptr;
}

// Twelve points in 3 rows give 4 per row, and a row count of 0 makes one row of all the points.
// The result is at least 1, so walks that advance by it always progress.
int PointsPerRow(const ModelObject* o) { return o->rows > 0 ? std::max(1, o->pointCount / o->rows) : std::max(1, o->pointCount); }

// The row and column (from 1) of every point in list order.
template <typename Visit>
void ForEachRowColumn(const ModelObject* o, Visit visit) {
  // With 4 points per row the fifth point is row 2, column 1. Points left over by the division
  // land in a row beyond the object's row count: 13 points in 3 rows put the last one in row 4.
  const int perRow = PointsPerRow(o);
  int row = 1, column = 1;
  for (ModelPoint* p = o->firstPoint; p; p = p->next) {
    visit(p, row, column);
    if (column == perRow) {
      column = 1;
      ++row;
    } else {
      ++column;
    }
  }
}

// The high bit of GetKeyState tells that the key is down; the low bit is its toggle state and is
// masked off.
bool ShiftDown() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

// The view point of a press in model coordinates: the view's axes are those of the draw plane,
// the third coordinate the hit's depth or the draw plane's origin.
void ViewPointToModel(const ModelSettings* s, const ModelHitRecord& hit, float out[3]) {
  // Without settings the point is read on plane 2, at zoom 1 and with the origin at zero.
  const int16_t plane = s ? s->I16(ModelField::kDrawPlane) : 2;
  // The zoom divides below, so zero and negative values are replaced by 1.
  const float zoom = s && s->F(ModelField::kZoom) > 0 ? s->F(ModelField::kZoom) : 1.0f;
  float origin[3] = {0, 0, 0};
  // The three origin floats lie one after another, 4 bytes apart.
  for (int i = 0; s && i < 3; ++i) origin[i] = s->F(ModelField::kDrawPlaneOrigin + 4 * i);
  // At zoom 2 a press at view x 50 lies at model coordinate 25.
  const float u = hit.viewX / zoom, v = hit.viewY / zoom;
  switch (plane) {
    case 1: out[0] = u, out[1] = v, out[2] = hit.hasDepth ? hit.depth : origin[2]; break;
    case 3: out[2] = u, out[1] = v, out[0] = hit.hasDepth ? hit.depth : origin[0]; break;
    default: out[0] = u, out[2] = v, out[1] = hit.hasDepth ? hit.depth : origin[1]; break;
  }
}

}  // namespace

const char* UntitledModelLayerName() { return LookupUiText("Untitled Layer"); }

// ===================================================================== constructors
ModelLayer* CreateLayerForModeller(const char* name, uint8_t visible, uint8_t selectable, ModelObject* firstObject) {
  ModelLayer* layer = Allocate<ModelLayer>();
  if (!layer) return nullptr;
  // A name too long for the field is cut and still terminated. A null name becomes an empty one.
  std::snprintf(layer->name, sizeof layer->name, "%s", name ? name : "");
  layer->visible = visible;
  layer->selectable = selectable;
  // The chain is taken as given: its objects are not told of their new layer.
  layer->firstObject = firstObject;
  return layer;
}

// Sets the object's own pointers only. Points or members passed in are not counted or given this
// owner, and the object joins no list; the append functions do that. Null colours and a null view
// rectangle leave the defaults.
ModelObject* NewModelObject(int16_t kind, uint8_t closed, uint8_t spareFlag, const ModelRGB16* colour,
                            const ModelRGB16* fillColour, float lineWidth, int16_t penStyle, int16_t,
                            const ModelViewRect* viewRect, ModelPoint* firstPoint, ModelObject* firstMember,
                            ModelObject* parentGroup, ModelLayer* layer, ModelPictureRecord* kindData) {
  ModelObject* o = Allocate<ModelObject>();
  if (!o) return nullptr;
  o->kind = kind;
  o->closed = closed;
  o->spareFlag = spareFlag;
  if (colour) o->colour = *colour;
  if (fillColour) o->fillColour = *fillColour;
  o->lineWidth = lineWidth;
  o->penStyle = penStyle;
  if (viewRect) o->viewRect = *viewRect;
  o->firstPoint = firstPoint;
  o->firstMember = firstMember;
  o->parentGroup = parentGroup;
  o->layer = layer;
  o->kindData = kindData;
  return o;
}

// The owner is noted, but the point is neither linked into the owner's list nor counted until it
// is appended or inserted. A null triple counts as zeros.
ModelPoint* NewModelPoint(int16_t kind, uint8_t selected, uint8_t locked, const float inHandle[3],
                          const float position[3], const float outHandle[3], const float fourthTriple[3],
                          ModelObject* owner) {
  ModelPoint* p = Allocate<ModelPoint>();
  if (!p) return nullptr;
  p->kind = kind;
  p->selected = selected;
  p->locked = locked;
  for (int i = 0; i < 3; ++i) {
    p->inHandle[i] = inHandle ? inHandle[i] : 0;
    p->position[i] = position ? position[i] : 0;
    p->outHandle[i] = outHandle ? outHandle[i] : 0;
    p->fourthTriple[i] = fourthTriple ? fourthTriple[i] : 0;
  }
  p->owner = owner;
  return p;
}

// Keeps the geometry, kind, selection and lock of the source. Materials, texture coordinates and
// row values go back to the defaults, unlike in CopyObjectPointsWithOffset, which carries them
// over.
ModelPoint* NewModelPointLike(const ModelPoint* source, ModelObject* owner) {
  if (!source) return nullptr;
  ModelPoint* p = new (std::nothrow) ModelPoint(*source);
  if (!p) return nullptr;
  const ModelPoint fresh;
  // The plain copy also took the source's neighbours; left in place, they would tie the new point
  // into a list it is not part of.
  p->prev = p->next = nullptr;
  p->detectable = fresh.detectable;
  p->owner = owner;
  p->materialA = fresh.materialA, p->materialB = fresh.materialB;
  p->texU = fresh.texU, p->texV = fresh.texV;
  p->rowDistance = fresh.rowDistance, p->rowLength = fresh.rowLength;
  return p;
}

void FreeObjectPoints(ModelObject* object) {
  if (!object) return;
  SceneRebuildFlag = 1;
  // The cached end is emptied along with the list, or a later append could attach to a freed
  // point.
  object->pointsEnd = {};
  for (ModelPoint* p = object->firstPoint; p;) {
    ModelPoint* next = p->next;
    delete p;
    p = next;
  }
  object->firstPoint = nullptr;
  object->pointCount = 0;
}

void FreeModelObject(ModelObject* object) {
  if (!object) return;
  SceneRebuildFlag = 1;  // the 3D view's faces may point at it
  // Done first, while the neighbours and the parent's list can still be reached. It is also what
  // ends the member loop below: each member freed takes itself out, which moves firstMember on.
  UnlinkModelObject(object);
  FreeObjectKindData(object);
  FreeObjectPoints(object);
  while (object->firstMember) FreeModelObject(object->firstMember);
  delete object;
}

void ReleaseModelObject(ModelObject* object) { FreeModelObject(object); }

ModelDocument* CreateModelDocument() {
  ModelDocument* d = Allocate<ModelDocument>();
  if (!d) return nullptr;
  // A document whose first layer could not be made is still returned, after a beep, with no layer
  // and no active layer.
  if (ModelLayer* layer = CreateLayerForModeller(UntitledModelLayerName(), 1, 1, nullptr))
    AppendModelLayer(d, layer);
  else
    MessageBeep(0);
  d->settings = CreateDesignSettingsForModeller();
  return d;
}

void FreeModelDocument(ModelDocument* d) {
  if (!d) return;
  SceneRebuildFlag = 1;
  while (d->firstLayer) FreeModelLayer(d, d->firstLayer);
  FreeModelSettings(d->settings);
  // The path comes from malloc in SetDocumentPath and so goes back through free, not delete.
  std::free(d->filePath);
  if (ActiveModel == d) ActiveModel = nullptr;
  delete d;
}

// ===================================================================== lists
void UnlinkModelObject(ModelObject* o) {
  if (!o) return;
  ListEnd<ModelObject>* end = nullptr;
  ModelObject** head = ObjectListHead(o, &end);
  // Comes before the relinking because IsLinked judges by the very neighbours and head that are
  // about to change.
  if (end) ForgetListEnd(*end, o, IsLinked(o, *head));
  if (o->prev) {
    o->prev->next = o->next;
  } else if (head && *head == o) {
    *head = o->next;
  }
  if (o->next) o->next->prev = o->prev;
  o->prev = o->next = nullptr;
}

// Layers have no cached end, so the chain is walked. The first layer added to a document also
// becomes its active one.
void AppendModelLayer(ModelDocument* d, ModelLayer* layer) {
  if (!d || !layer) return;
  layer->next = nullptr;
  ModelLayer* last = d->firstLayer;
  while (last && last->next) last = last->next;
  layer->prev = last;
  if (last)
    last->next = layer;
  else
    d->firstLayer = layer;
  if (!d->activeLayer) d->activeLayer = layer;
}

void FreeModelLayer(ModelDocument* d, ModelLayer* layer) {
  if (!layer) return;
  // The whole list is about to go, so its cached end is dropped at once.
  layer->objectsEnd = {};
  while (layer->firstObject) FreeModelObject(layer->firstObject);
  if (d) {
    if (d->firstLayer == layer) d->firstLayer = layer->next;
    // The next layer takes over as active, or the previous one when the last is freed. Read before
    // the neighbours are relinked; with no layer left the active one becomes null.
    if (d->activeLayer == layer) d->activeLayer = layer->next ? layer->next : layer->prev;
  }
  if (layer->prev) layer->prev->next = layer->next;
  if (layer->next) layer->next->prev = layer->prev;
  delete layer;
}

// The object must already be out of its old list, since only its new links are made here. Members
// of a group that is moved keep their old layer; MoveObjectToLayerForModeller goes on to update
// them.
void AppendObjectToModelLayer(ModelObject* object, ModelLayer* layer) {
  if (!object || !layer) return;
  AppendLinked(layer->firstObject, layer->objectsEnd, object, kNoListLimit,
               [layer](const ModelObject* o) { return o->layer == layer && !o->parentGroup; });
  // Set after linking, together with a null parentGroup, which marks the object as top-level.
  object->layer = layer;
  object->parentGroup = nullptr;
}

void PrependObjectToModelLayer(ModelObject* object, ModelLayer* layer) {
  if (!object || !layer) return;
  PrependLinked(layer->firstObject, layer->objectsEnd, object);
  object->layer = layer;
  object->parentGroup = nullptr;
}

void AppendModelMember(ModelObject* member, ModelObject* group) {
  if (!member || !group) return;
  AppendLinked(group->firstMember, group->membersEnd, member, kNoListLimit,
               [group](const ModelObject* m) { return m->parentGroup == group; });
  member->parentGroup = group;
  // Only the member itself takes the group's layer; anything nested below it is left as it was.
  member->layer = group->layer;
}

namespace {

ModelPoint* FindLastPoint(ModelObject* object) {
  return FindListEnd(object->firstPoint, object->pointsEnd, kNoListLimit,
                     [object](const ModelPoint* p) { return p->owner == object; });
}

}  // namespace

ModelPoint* LastModelPoint(ModelObject* object) { return object ? FindLastPoint(object) : nullptr; }

void AppendModelPoint(ModelPoint* point, ModelObject* object) {
  if (!point || !object) return;
  AppendLinked(object->firstPoint, object->pointsEnd, point, kNoListLimit,
               [object](const ModelPoint* p) { return p->owner == object; });
  point->owner = object;
  // The length of a row is worked out from this count, so adding points to an object of several
  // rows shifts its row boundaries until the count fits again.
  ++object->pointCount;
}

// count must be the number of points from first to last, as it is added unchecked. The points'
// owners are not set here and have to name this object already.
void AppendModelPointChain(ModelPoint* first, ModelPoint* last, int32_t count, ModelObject* object) {
  if (!first || !last || !object || count <= 0) return;
  AppendLinkedChain(object->firstPoint, object->pointsEnd, first, last, count,
                    [object](const ModelPoint* p) { return p->owner == object; });
  object->pointCount += count;
}

// ===================================================================== points
void InsertObjectPoint(ModelPoint* point, ModelObject* object, ModelPoint* after) {
  if (!point || !object) return;
  point->owner = object;
  if (!after)
    PrependLinked(object->firstPoint, object->pointsEnd, point);
  else
    InsertLinkedAfter(object->pointsEnd, after, point);
  ++object->pointCount;
}

void UnlinkAndFreePoint(ModelObject* object, ModelPoint* point) {
  if (!object || !point) return;
  SceneRebuildFlag = 1;
  // Has to run while the point still has its links, for the same reason as in UnlinkModelObject.
  ForgetListEnd(object->pointsEnd, point, IsLinked(point, object->firstPoint));
  if (point->prev)
    point->prev->next = point->next;
  else if (object->firstPoint == point)
    object->firstPoint = point->next;
  if (point->next) point->next->prev = point->prev;
  delete point;
  --object->pointCount;
}

// Puts the pressed place in as a new point right behind after. When memory runs out it returns
// null and the object is untouched.
ModelPoint* AddObjectPoint(ModelObject* object, ModelPoint* after, ModelPoint* before, ModelSettings* settings,
                           const ModelHitRecord* hit) {
  if (!object || !after || !before || !hit) return nullptr;
  float at[3];
  ViewPointToModel(settings, *hit, at);
  ModelPoint* p = NewModelPoint(after->kind, 1, 0, nullptr, at, nullptr, nullptr, object);
  if (!p) return nullptr;
  InsertObjectPoint(p, object, after);
  // Replaces the selected state the constructor was given, so the new point follows the one it was
  // put behind.
  p->selected = after->selected;
  // AssignModelRowValues returns at once for fewer than two rows, and such an object keeps these
  // copied values.
  p->rowDistance = after->rowDistance;
  p->rowLength = after->rowLength;
  // Follows the insertion, so that the box, the mapping and the row distances are all worked out
  // with the new point included.
  RecomputeModelObjectExtents(object);
  UpdateObjectTextureMapping(object, true);
  AssignModelRowValues(object);
  return p;
}

bool RemoveObjectPoint(ModelObject* object, ModelPoint* point, ModelSettings*) {
  if (!object || !point || !point->selected) return false;
  // An object of three points may lose one; at two the user is told instead and nothing changes.
  if (object->pointCount > 2) {
    UnlinkAndFreePoint(object, point);
    RecomputeModelObjectExtents(object);
    return true;
  }
  const std::string text = std::string(LookupUiText("Cannot Delete Point. This object must contain at least ")) + "2" +
                           LookupUiText(" points.");
  MessageBox(nullptr, text.c_str(), LookupUiText(ProgramTitle), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  return false;
}

// The offset is given in the axes of the draw plane: (72, -72) on plane 2 adds 72 to x and takes
// 72 from z. Handles are copied unchanged because they are relative to their point.
void CopyObjectPointsWithOffset(const ModelObject* source, ModelObject* target, const float offset[2], uint8_t select) {
  if (!source || !target || !offset) return;
  const int16_t plane = ActiveModel && ActiveModel->settings ? ActiveModel->settings->I16(ModelField::kDrawPlane) : 2;
  for (const ModelPoint* p = source->firstPoint; p; p = p->next) {
    ModelPoint* copy = NewModelPoint(p->kind, select, p->locked, p->inHandle, p->position, p->outHandle,
                                     p->fourthTriple, target);
    // On failure the target keeps the points copied so far.
    if (!copy) return;
    switch (plane) {
      case 1: copy->position[0] += offset[0], copy->position[1] += offset[1]; break;
      case 3: copy->position[2] += offset[0], copy->position[1] += offset[1]; break;
      default: copy->position[0] += offset[0], copy->position[2] += offset[1]; break;
    }
    // NewModelPoint has no parameters for these fields, so they are carried over one by one.
    copy->materialA = p->materialA;
    copy->materialB = p->materialB;
    copy->texU = p->texU;
    copy->texV = p->texV;
    copy->rowDistance = p->rowDistance;
    copy->rowLength = p->rowLength;
    AppendModelPoint(copy, target);
  }
}

// ===================================================================== queries
bool ArePointsOnSameRow(const ModelObject* object, const ModelPoint* a, const ModelPoint* b) {
  if (!object || !a || !b) return false;
  // Rows count from 1, so 0 means the point was not found, and two strangers to the object are not
  // taken for neighbours.
  int rowA = 0, rowB = 0;
  ForEachRowColumn(object, [&](const ModelPoint* p, int row, int) {
    if (p == a) rowA = row;
    if (p == b) rowB = row;
  });
  return rowA && rowB && rowA == rowB;
}

namespace {

// Two passes, because the wanted row or column is known only once the point has been found. With 4
// points per row, the sixth point is row 2, column 2: its row is points 5 to 8, its column points
// 2, 6, 10 and so on. The result is the last point of the object, not of the row.
ModelPoint* SelectRowOrColumn(ModelObject* object, ModelPoint* point, bool row) {
  if (!object || !point) return nullptr;
  // Without Shift the old selection is dropped; with it the new row or column is added.
  if (!ShiftDown()) SetObjectSelection(object, 2);
  int wanted = -1;  // the point's row or column; none when the point is not the object's
  ForEachRowColumn(object, [&](ModelPoint* p, int r, int c) {
    if (p == point) wanted = row ? r : c;
  });
  ModelPoint* last = nullptr;
  ForEachRowColumn(object, [&](ModelPoint* p, int r, int c) {
    if (wanted >= 0 && (row ? r : c) == wanted) p->selected = 1;
    last = p;
  });
  return last;
}

}  // namespace

ModelPoint* SelectPointRow(ModelObject* object, ModelPoint* point) { return SelectRowOrColumn(object, point, true); }
ModelPoint* SelectPointColumn(ModelObject* object, ModelPoint* point) { return SelectRowOrColumn(object, point, false); }

// Gives the middle of the extremes, not the mean: x values 0, 10 and 40 give 20. Coordinates are
// taken to lie within 32000 of the origin. An object with no points yields 32000 - 64000 / 2 = 0.
void GetObjectCenter3D(const ModelObject* object, float* x, float* y, float* z) {
  if (!object) return;
  float lo[3] = {32000, 32000, 32000}, hi[3] = {-32000, -32000, -32000};
  ForEachPointInTree(object, [&](ModelPoint* p) {
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], p->position[i]);
      hi[i] = std::max(hi[i], p->position[i]);
    }
  });
  if (x) *x = lo[0] + (hi[0] - lo[0]) / 2;
  if (y) *y = lo[1] + (hi[1] - lo[1]) / 2;
  if (z) *z = lo[2] + (hi[2] - lo[2]) / 2;
}

// Looks for a row that lies wholly at the object's top, which is its smallest y. Open or uncapped
// objects have none.
bool HasFlatTopRow(const ModelObject* object) {
  if (!object || !object->closed || !object->capped || !object->firstPoint) return false;
  // Heights are compared as whole units: 10.3 and 10.4 count as level, 10.4 and 10.6 do not.
  auto level = [](float y) { return std::floor(y + 0.5f); };
  float top = 32000;
  for (const ModelPoint* p = object->firstPoint; p; p = p->next) top = std::min(top, p->position[1]);
  const float wanted = level(top);
  const int rows = std::max<int>(1, object->rows);
  // Index 0 stays unused because rows count from 1. Each row passes as flat until one of its
  // points lies at another height.
  std::vector<bool> flat(static_cast<size_t>(rows) + 1, true);
  ForEachRowColumn(object, [&](const ModelPoint* p, int r, int) {
    // The bound keeps left-over points, which fall in a row past the last, from writing outside
    // the vector.
    if (r <= rows && level(p->position[1]) != wanted) flat[static_cast<size_t>(r)] = false;
  });
  for (int r = 1; r <= rows; ++r)
    if (flat[static_cast<size_t>(r)]) return true;
  return false;
}

bool IsModelObjectSelected(const ModelObject* object) {
  // Answered at the first selected point: the operations ask it of every object they may touch.
  if (!object) return false;
  for (const ModelPoint* p = object->firstPoint; p; p = p->next)
    if (p->selected) return true;
  for (const ModelObject* m = object->firstMember; m; m = m->next)
    if (IsModelObjectSelected(m)) return true;
  return false;
}

// Mode 1 selects the detectable points and leaves the others alone, mode 2 deselects all, and
// other modes change nothing. Members are reached as well.
void SetObjectSelection(ModelObject* object, int mode) {
  ForEachPointInTree(object, [mode](ModelPoint* p) {
    if (mode == 1 && p->detectable) p->selected = 1;
    if (mode == 2) p->selected = 0;
  });
}

void RecomputeModelObjectExtents(ModelObject* object) {
  if (!object) return;
  // Starts from fresh bounds instead of widening the stored ones, so the box can also shrink.
  ModelViewRect rect;
  ModelBox3D box;
  AddObjectToBothBounds(object, &rect, &box);
  object->viewRect = rect;
  object->box3d = box;
}

namespace {
// A row's edge is measured along the curve where it has a tangent, else straight.
bool IsCurvedRowEdge(const ModelPoint* previous, const ModelPoint* p) {
  bool curved = false;
  // An edge is shaped by the handle leaving its first point and the one arriving at its second;
  // the outer two handles belong to the neighbouring edges.
  for (int k = 0; k < 3; ++k) curved |= previous->outHandle[k] != 0.0f || p->inHandle[k] != 0.0f;
  return curved;
}
float StraightRowEdgeLength(const ModelPoint* previous, const ModelPoint* p) {
  float d2 = 0;
  for (int k = 0; k < 3; ++k) {
    const float d = p->position[k] - previous->position[k];
    d2 += d * d;
  }
  return std::sqrt(d2);
}
float RowEdgeLength(const ModelPoint* previous, const ModelPoint* p) {
  return IsCurvedRowEdge(previous, p) ? CurveEdgeLength(previous, p) : StraightRowEdgeLength(previous, p);
}
}  // namespace

// The limit counts what the vector already holds, so callers pass it empty. Points at 0, 3 and 7
// along a line give 0, 3, 7; the first is always 0.
void MeasureModelRow(const ModelPoint* rowStart, int perRow, std::vector<float>* along) {
  if (!along) return;
  float distance = 0;
  const ModelPoint* previous = nullptr;
  for (const ModelPoint* p = rowStart; p && static_cast<int>(along->size()) < perRow; previous = p, p = p->next) {
    if (previous) distance += RowEdgeLength(previous, p);
    along->push_back(distance);
  }
}

// Each edge's length first, the curved ones four at a time, then the distances summed along the
// row in its order as the walk sums them.
void MeasureModelRow(const std::vector<const ModelPoint*>& row, std::vector<float>* along) {
  if (!along || row.empty()) return;
  // Existing entries stay, and the row's distances are added behind them.
  const size_t base = along->size();
  along->resize(base + row.size());
  // The lengths use the very slots that will hold the distances: length[k] belongs to the edge
  // from point k to k + 1.
  float* length = along->data() + base + 1;  // of the edge ending at each point after the first
  size_t waiting[4];
  int count = 0;
  // Measures the waiting edges in one call of four. With three waiting, the third fills the fourth
  // place too and just the first three results are stored.
  const auto measure = [&] {
    if (count == 0) return;
    const ModelPoint* from[4];
    const ModelPoint* to[4];
    for (int e = 0; e < 4; ++e) {
      const size_t k = waiting[std::min(e, count - 1)];  // a short group repeats its last edge
      from[e] = row[k], to[e] = row[k + 1];
    }
    float four[4];
    CurveEdgeLengths(from, to, four);
    for (int e = 0; e < count; ++e) length[waiting[e]] = four[e];
    count = 0;
  };
  for (size_t k = 0; k + 1 < row.size(); ++k) {
    if (!IsCurvedRowEdge(row[k], row[k + 1])) {
      length[k] = StraightRowEdgeLength(row[k], row[k + 1]);
      continue;
    }
    waiting[count++] = k;
    if (count == 4) measure();
  }
  // Handles the one to three edges left over after the last full group.
  measure();
  float distance = 0;
  (*along)[base] = distance;
  // Turns lengths into running distances in place: 3 and 4 become 3 and 7, behind the leading 0.
  for (size_t k = 0; k + 1 < row.size(); ++k) {
    distance += length[k];
    length[k] = distance;
  }
}

// Pass rowsAlike only when all rows have the same edge lengths, because then the first row alone
// is measured. Objects of a single row are left as they are.
void AssignModelRowValues(ModelObject* object, bool rowsAlike) {
  if (!object || object->rows < 2 || !object->firstPoint) return;
  const int perRow = PointsPerRow(object);
  // Each point's distance along its row from the row's first point, and the row's length into
  // every point of the row; rows that are moved or turned copies of the first share its values.
  std::vector<float> along;
  along.reserve(static_cast<size_t>(perRow));
  ModelPoint* rowStart = object->firstPoint;
  while (rowStart) {
    if (!rowsAlike || along.empty()) {
      along.clear();
      MeasureModelRow(rowStart, perRow, &along);
      if (along.empty()) return;
    }
    ModelPoint* p = rowStart;
    // A last row shorter than the others simply ends early. For distances 0, 3, 7 each point of
    // the row gets a length of 7.
    for (size_t i = 0; i < along.size() && p; ++i, p = p->next) p->rowDistance = along[i], p->rowLength = along.back();
    // The walk stopped at the point behind this row, which is the next row's first, or null at the
    // end.
    rowStart = p;
  }
}

// ===================================================================== layers
ModelLayer* FindLayerByNameForModeller(const char* name) {
  if (!ActiveModel || !name) return nullptr;
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
    if (std::strcmp(l->name, name) == 0) return l;
  return nullptr;
}

namespace {

// Searches depth first and compares labels without the ampersands and without what follows a tab,
// so "&Active Layer\tF5" matches "Active Layer".
HMENU FindSubMenu(HMENU menu, const char* text) {
  if (!menu) return nullptr;
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    HMENU sub = GetSubMenu(menu, i);
    if (!sub) continue;
    char label[128] = {};
    GetMenuString(menu, static_cast<UINT>(i), label, sizeof label, MF_BYPOSITION);
    std::string plain;
    for (const char* c = label; *c && *c != '\t'; ++c)
      if (*c != '&') plain += *c;
    if (plain == text) return sub;
    if (HMENU deeper = FindSubMenu(sub, text)) return deeper;
  }
  return nullptr;
}

void ClearMenu(HMENU menu) {
  while (GetMenuItemCount(menu) > 0) DeleteMenu(menu, 0, MF_BYPOSITION);
}

}  // namespace

void FillActiveLayerMenu(HMENU menu) {
  if (!menu || !ActiveModel) return;
  // The command number is the first one plus the layer's place in the list. MoveSelectionToLayer
  // counts back the same way, so both must follow the same order.
  int id = kFirstActiveLayerCommand;
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next, ++id)
    AppendMenu(menu, MF_STRING | (l == ActiveModel->activeLayer ? MF_CHECKED : 0), static_cast<UINT_PTR>(id), l->name);
}

void FillVisibleLayersMenu(HMENU menu) {
  if (!menu || !ActiveModel) return;
  // Done before the marks are drawn, so the active layer appears checked.
  if (ActiveModel->activeLayer) ActiveModel->activeLayer->visible = 1;
  AppendMenu(menu, MF_STRING, kShowAllLayersCommand, LookupUiText("Show All Layers"));
  AppendMenu(menu, MF_STRING, kHideAllLayersCommand, LookupUiText("Hide All Layers"));
  AppendMenu(menu, MF_STRING | (ShowActiveLayerOnly ? MF_CHECKED : 0), kShowActiveOnlyCommand,
             LookupUiText("Show Active Only"));
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  int id = kFirstVisibleLayerCommand;
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next, ++id)
    AppendMenu(menu, MF_STRING | (l->visible ? MF_CHECKED : 0), static_cast<UINT_PTR>(id), l->name);
}

void RebuildLayerMenus() {
  if (ActiveModel && ModellerMenu) {
    if (HMENU active = FindSubMenu(ModellerMenu, LookupUiText("Active Layer"))) {
      // The fill functions only append, so without emptying the menu first each rebuild would list
      // the layers again.
      ClearMenu(active);
      FillActiveLayerMenu(active);
    }
    // Repeated here so that the active layer is shown even when the visible-layers menu is not
    // found.
    if (ActiveModel->activeLayer) ActiveModel->activeLayer->visible = 1;
    if (HMENU visible = FindSubMenu(ModellerMenu, LookupUiText("Visible Layers"))) {
      ClearMenu(visible);
      FillVisibleLayersMenu(visible);
    }
  }
}

void HideViewLayers(ModelLayer* layer) {
  SceneRebuildFlag = 1;
  if (ActiveModel) {
    static const char* const kViewLayers[] = {"X_TOP", "X_FRONT", "X_BACK", "X_LEFT", "X_RIGHT"};
    for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
      for (const char* name : kViewLayers)
        if (std::strcmp(l->name, name) == 0) l->visible = l->selectable = 0;
  }
  // Comes after the hiding, so a view layer passed in is the one that stays visible and
  // selectable.
  if (layer) layer->visible = layer->selectable = 1;
}

// The object must be a top-level one of source, whose list it is taken from directly. With source
// and target the same it moves to the end of that layer.
void MoveObjectToLayerForModeller(ModelObject* object, ModelLayer* target, ModelLayer* source) {
  if (!object || !target || !source) return;
  ForgetListEnd(source->objectsEnd, object, IsLinked(object, source->firstObject));
  if (object->prev)
    object->prev->next = object->next;
  else if (source->firstObject == object)
    source->firstObject = object->next;
  if (object->next) object->next->prev = object->prev;
  object->prev = object->next = nullptr;
  AppendObjectToModelLayer(object, target);
  // The append sets the layer of the object itself; this walk passes it on to members at any
  // depth.
  struct Walk {
    static void Members(ModelObject* group, ModelLayer* layer) {
      for (ModelObject* m = group->firstMember; m; m = m->next) {
        m->layer = layer;
        Members(m, layer);
      }
    }
  };
  Walk::Members(object, target);
}

void MoveSelectionToLayer(int commandId) {
  if (!ActiveModel) return;
  ModelLayer* target = ActiveModel->firstLayer;
  for (int i = 0; target && i < commandId - kFirstActiveLayerCommand; ++i) target = target->next;
  // A number below the first command runs no steps above and would otherwise mean the first layer;
  // one past the last layer has already made target null.
  if (!target || commandId < kFirstActiveLayerCommand) return;
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next) {
    for (ModelObject* o = l->firstObject; o;) {
      // Kept beforehand, because the move clears the object's own next pointer and relinks it on
      // the target.
      ModelObject* next = o->next;
      // Selected objects already on the target are skipped, so they keep their place and their
      // selection.
      if (l != target && IsModelObjectSelected(o)) {
        MoveObjectToLayerForModeller(o, target, l);
        SetObjectSelection(o, 2);
      }
      o = next;
    }
  }
}

// Climbs to the outermost group and returns its layer, or null when the selection is spread over
// several. The object itself is not required to be selected.
ModelLayer* GetSelectionLayer(ModelObject* object) {
  if (!object) return nullptr;
  ModelObject* outer = object;
  while (outer->parentGroup) outer = outer->parentGroup;
  if (!SelectionIsOnOneLayer()) return nullptr;
  return outer->layer;
}

// True as well when nothing is selected or no model is active; only a second layer with a selected
// object makes it false.
bool SelectionIsOnOneLayer() {
  if (!ActiveModel) return true;
  const ModelLayer* seen = nullptr;
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
    for (ModelObject* o = l->firstObject; o; o = o->next)
      if (IsModelObjectSelected(o)) {
        if (seen && seen != l) return false;
        seen = l;
      }
  return true;
}

int CountModelLayers() {
  int n = 0;
  for (ModelLayer* l = ActiveModel ? ActiveModel->firstLayer : nullptr; l; l = l->next) ++n;
  return n;
}

// Counts top-level objects alone: a group is one, whatever it holds.
int CountModelObjects() {
  int n = 0;
  for (ModelLayer* l = ActiveModel ? ActiveModel->firstLayer : nullptr; l; l = l->next)
    for (ModelObject* o = l->firstObject; o; o = o->next) ++n;
  return n;
}

void SetDocumentPath(ModelDocument* d, const std::string& path) {
  if (!d) return;
  char* copy = static_cast<char*>(std::malloc(path.size() + 10));
  if (!copy) {
    MessageBeep(0);
    return;
  }
  // The extra byte is the terminator. The old path is freed only after the new one is complete, so
  // a failed allocation leaves the document with the path it had.
  std::memcpy(copy, path.c_str(), path.size() + 1);
  std::free(d->filePath);
  d->filePath = copy;
}
