// The modeller's model: a design (ModelDocument) of layers, each a list of objects, each object a
// list of points and, for a group, a list of member objects. The geometry under it (units, curve
// and patch maths, view projection) is the engine's; the records are the modeller's own.
//
// Each list's head keeps its end beside it (a `ListEnd`, core/records/linked_list.h: the last record and a
// count), so that an append neither walks the list nor counts it: a mesh built point by point,
// a file of many objects read, a large group made stay linear. The routines below keep the ends
// true through every append, insert, unlink and free; records linked by hand are found by the
// end's own check (it walks once from the head when its record no longer closes the list).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/linked_list.h"
#include "platform/wintypes.h"

struct ModelObject;
struct ModelSettings;

struct ModelRGB16 {
  uint16_t red = 0, green = 0, blue = 0;
};
// A rectangle in the current design view's coordinates: top, left, bottom, right; empty is
// 32000, 32000, -32000, -32000.
struct ModelViewRect {
  float top = 32000, left = 32000, bottom = -32000, right = -32000;
};
// min y, min x, min z, max y, max x, max z.
struct ModelBox3D {
  float v[6] = {32000, 32000, 32000, -32000, -32000, -32000};
};
// minV, minU, maxV, maxU of the object in its texture-mapping plane.
struct ModelMappingRect {
  float v[4] = {0, 0, 0, 0};
};

inline constexpr int kModelLayerNameBytes = 256;

struct ModelLayer {
  ModelLayer* prev = nullptr;
  char name[kModelLayerNameBytes] = {};
  uint8_t visible = 1;
  uint8_t selectable = 1;
  ModelObject* firstObject = nullptr;
  float height = 96.0f;
  ListEnd<ModelObject> objectsEnd;  // the end of `firstObject`'s list
  ModelLayer* next = nullptr;
};

namespace ModelObjectKind {
inline constexpr int16_t Placeholder = 0;
inline constexpr int16_t RegularPolygon = 4;
inline constexpr int16_t Arc = 5;
inline constexpr int16_t Line = 6;
inline constexpr int16_t ClosedPath = 8;
inline constexpr int16_t OpenPath = 9;
inline constexpr int16_t ClosedCurvePath = 10;
inline constexpr int16_t OpenCurvePath = 11;
inline constexpr int16_t Translucent = 158;  // the object files' code of a translucent object
inline constexpr int16_t PicturePanel = 302;
inline constexpr int16_t Group = 1000;
}  // namespace ModelObjectKind

namespace ModelPointKind {
inline constexpr int16_t Ordinary = 1;
inline constexpr int16_t Corner = 2;
inline constexpr int16_t ArcEnd = 4;
inline constexpr int16_t ArcPoint = 5;
}  // namespace ModelPointKind

struct ModelPoint {
  ModelPoint* prev = nullptr;
  int16_t kind = ModelPointKind::Ordinary;
  uint8_t selected = 0;
  uint8_t detectable = 1;
  uint8_t locked = 0;
  // Metric files: how far, in steps of the float, each of the twelve coordinates the file stored
  // lay from what the writer makes of the coordinate read (the unit's scaling does not undo
  // itself exactly); the writer puts the stored float back while the point still holds its
  // reading. Zero for points not read from a metric file.
  int8_t fileCoordinateSteps[12] = {};
  float inHandle[3] = {};
  float position[3] = {};
  float outHandle[3] = {};
  float fourthTriple[3] = {};
  ModelObject* owner = nullptr;
  int32_t materialA = 0;
  int32_t materialB = 0;
  float texU = 0, texV = 0;
  float rowDistance = 1.0f, rowLength = 1.0f;
  ModelPoint* next = nullptr;
};

// The picture of a picture panel (kind 302); not stored in files.
struct ModelPictureRecord {
  int16_t first = 0;
  float corners[4] = {};
  int16_t second = 0;
  HENHMETAFILE metafile = nullptr;
};

struct ModelObject {
  ModelObject* prev = nullptr;
  int16_t kind = 0;
  uint8_t closed = 0;
  uint8_t spareFlag = 0;
  ModelRGB16 colour;
  int16_t mappingMode = 0;
  int16_t spareWord1 = 0, spareWord2 = 0;
  ModelRGB16 fillColour;
  float lineWidth = 1.0f;
  int16_t penStyle = 6;
  int16_t opacity = 255;
  ModelViewRect viewRect;
  ModelBox3D box3d;
  ModelPoint* firstPoint = nullptr;
  ModelObject* firstMember = nullptr;
  ModelObject* parentGroup = nullptr;
  ModelLayer* layer = nullptr;
  ModelPictureRecord* kindData = nullptr;
  int16_t rows = 0;
  int32_t pointCount = 0;
  uint8_t capped = 1;
  int16_t facing = 0;
  int32_t materialId = 0;
  ModelMappingRect mappingRect, mappingRectCopy;
  int16_t mappingPlane = 2;
  uint8_t smooth = 0;
  float reflectivity = 0;
  // The ends of the point list and of a group's member list. `pointCount` stays the record's own
  // field (files and rows read it); the end counts what is linked.
  ListEnd<ModelPoint> pointsEnd;
  ListEnd<ModelObject> membersEnd;
  ModelObject* next = nullptr;
};

// One open design of the modeller: its layers, windows and settings.
struct ModelDocument {
  ModelLayer* firstLayer = nullptr;
  ModelLayer* activeLayer = nullptr;
  void* link = nullptr;
  HWND toolBar = nullptr;
  ModelSettings* settings = nullptr;
  HWND strip = nullptr, horizontalScrollBar = nullptr, verticalScrollBar = nullptr, sizeBox = nullptr;
  char* filePath = nullptr;
  int16_t dragHandle = -1;
  uint8_t pressed = 0;
  // Changed since it was read or last written: a recorded step, an undo or a redo made it differ
  // from its file (or, without one, from the empty design it started as).
  uint8_t unsaved = 0;
  // The object Casarix handed over, as it came: nothing has been done to it since (a recorded
  // step, an undo or a redo clears it; a save does not). Closing then has nothing to hand back.
  uint8_t asHandedOver = 0;
  // The path is one the program proposed (an imported 3DS file's, with the object extension), not
  // one the user opened or chose: Save asks for a name, starting there, and never writes over a
  // file of that name unasked.
  uint8_t pathProposed = 0;
};

// The design of the active design window; null without one.
extern ModelDocument* ActiveModel;
// The document's file path becomes a copy of `path` (a beep, and the old path kept, without memory).
void SetDocumentPath(ModelDocument* document, const std::string& path);

// The modeller's "Untitled Layer" (localised).
const char* UntitledModelLayerName();

// ----- constructors and destructors (null when memory runs out)
ModelLayer* CreateLayerForModeller(const char* name, uint8_t visible, uint8_t selectable, ModelObject* firstObject);
ModelObject* NewModelObject(int16_t kind, uint8_t closed, uint8_t spareFlag, const ModelRGB16* colour,
                            const ModelRGB16* fillColour, float lineWidth, int16_t penStyle, int16_t style,
                            const ModelViewRect* viewRect, ModelPoint* firstPoint, ModelObject* firstMember,
                            ModelObject* parentGroup, ModelLayer* layer, ModelPictureRecord* kindData);
ModelPoint* NewModelPoint(int16_t kind, uint8_t selected, uint8_t locked, const float inHandle[3],
                          const float position[3], const float outHandle[3], const float fourthTriple[3],
                          ModelObject* owner);
// What NewModelPoint makes of the source's kind, selection, lock, handles, position and fourth
// triple, in one copy (for builders that make points by the hundred thousand): the rest as a new
// point has it.
ModelPoint* NewModelPointLike(const ModelPoint* source, ModelObject* owner);
// Unlinks the object from its list, frees its picture, points and members, then the record.
void FreeModelObject(ModelObject* object);
void ReleaseModelObject(ModelObject* object);
void FreeObjectPoints(ModelObject* object);
// A new document: one layer "Untitled Layer", the settings of a new design. Null without memory.
ModelDocument* CreateModelDocument();
void FreeModelDocument(ModelDocument* document);

// ----- lists
void UnlinkModelObject(ModelObject* object);
void AppendModelLayer(ModelDocument* document, ModelLayer* layer);  // the first becomes active
void FreeModelLayer(ModelDocument* document, ModelLayer* layer);
void AppendObjectToModelLayer(ModelObject* object, ModelLayer* layer);
void AppendModelMember(ModelObject* member, ModelObject* group);
// Appends the point at the end of the object's list, owned by it; counts it. Constant time.
void AppendModelPoint(ModelPoint* point, ModelObject* object);
// The last point of the object's list (null for none), from the list's end.
ModelPoint* LastModelPoint(ModelObject* object);
// Appends `count` points linked among themselves from `first` to `last` (each already owned by
// the object) in one step.
void AppendModelPointChain(ModelPoint* first, ModelPoint* last, int32_t count, ModelObject* object);
// Links the object first in the layer's top-level list.
void PrependObjectToModelLayer(ModelObject* object, ModelLayer* layer);

// ----- points
void InsertObjectPoint(ModelPoint* point, ModelObject* object, ModelPoint* after);
void UnlinkAndFreePoint(ModelObject* object, ModelPoint* point);
// Where a press of the design view hit: the view point and the depth the new point takes.
struct ModelHitRecord {
  float viewX = 0, viewY = 0;
  float depth = 0;
  bool hasDepth = false;
};
ModelPoint* AddObjectPoint(ModelObject* object, ModelPoint* after, ModelPoint* before, ModelSettings* settings,
                           const ModelHitRecord* hit);
bool RemoveObjectPoint(ModelObject* object, ModelPoint* point, ModelSettings* settings);
void CopyObjectPointsWithOffset(const ModelObject* source, ModelObject* target, const float offset[2], uint8_t select);

// ----- queries
// Every point of the object and of its members at any depth, in list order.
template <typename Visit>
void ForEachPointInTree(const ModelObject* object, Visit visit) {
  if (!object) return;
  for (ModelPoint* p = object->firstPoint; p; p = p->next) visit(p);
  for (const ModelObject* m = object->firstMember; m; m = m->next) ForEachPointInTree(m, visit);
}
bool ArePointsOnSameRow(const ModelObject* object, const ModelPoint* a, const ModelPoint* b);
ModelPoint* SelectPointRow(ModelObject* object, ModelPoint* point);
ModelPoint* SelectPointColumn(ModelObject* object, ModelPoint* point);
void GetObjectCenter3D(const ModelObject* object, float* x, float* y, float* z);
// Closed, capped and one whole row level (in whole model units) at the top, its smallest y: the
// face a reflection lies on, which the Reflectivity button asks of the selection.
bool HasFlatTopRow(const ModelObject* object);
// Selected: any point of its own or of a member at any depth.
bool IsModelObjectSelected(const ModelObject* object);
// Mode 1 selects, 2 deselects every point of the object and its members.
void SetObjectSelection(ModelObject* object, int mode);
// The view rectangle and the 3D box of the object and its members, curved edges sampled.
void RecomputeModelObjectExtents(ModelObject* object);
// Each point's distance along its row (curved edges by their curve) and the row's length, for
// objects of two rows or more. With `rowsAlike` every row is a moved or turned copy of the first,
// whose values the others take (a large extrusion measures one row, not each).
void AssignModelRowValues(ModelObject* object, bool rowsAlike = false);
// The distances of up to `perRow` points from `rowStart` on along the row's edges (curved ones
// along the curve) from its first point, into `along`: the last is the row's length.
void MeasureModelRow(const ModelPoint* rowStart, int perRow, std::vector<float>* along);
// The same over a row's points held in order (no walk along the list).
void MeasureModelRow(const std::vector<const ModelPoint*>& row, std::vector<float>* along);

// ----- layers
ModelLayer* FindLayerByNameForModeller(const char* name);
void RebuildLayerMenus();
// The items of the "Active Layer" menu (ids 10001 up, the active layer checked) and of the
// "Visible Layers" menu (show all, hide all, show active only, then the layers from 20002 up,
// checked when shown; the active layer is made visible) appended to a menu.
void FillActiveLayerMenu(HMENU menu);
void FillVisibleLayersMenu(HMENU menu);
void HideViewLayers(ModelLayer* layer);
void MoveSelectionToLayer(int commandId);
void MoveObjectToLayerForModeller(ModelObject* object, ModelLayer* target, ModelLayer* source);
ModelLayer* GetSelectionLayer(ModelObject* object);
bool SelectionIsOnOneLayer();
// The layers and top-level objects of the active design (the design window's title shows them).
int CountModelLayers();
int CountModelObjects();

// The menu ids of the layer menus.
inline constexpr int kFirstActiveLayerCommand = 10001;
inline constexpr int kShowAllLayersCommand = 20000;
inline constexpr int kHideAllLayersCommand = 20001;
inline constexpr int kFirstVisibleLayerCommand = 20002;
inline constexpr int kShowActiveOnlyCommand = 30000;
// The show-active-only option of the "Visible Layers" menu.
extern bool ShowActiveLayerOnly;
// The frame's menu the layer menus live in (null: none).
extern HMENU ModellerMenu;
