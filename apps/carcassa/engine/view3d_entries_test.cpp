// Carcassa's 3D view over the engine's: the rebuild gated by the view's visibility, the layout's
// pieces against a full rebuild (after an edit, and for a piece made in a freed piece's memory),
// the items each kind makes under Carcassa's profile against Casarix's, the navigation's speed
// tables and limits, the camera of mode 3, the final render's pass counts and the camera stored
// without a plan.
#include "apps/carcassa/engine/view3d_entries.h"
#include "apps/carcassa/engine/element_drawers.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "apps/carcassa/model/cabinet_layout.h"
#include "apps/carcassa/model/cabinet_pieces.h"
#include "apps/carcassa/model/cabinet_state.h"
#include "apps/carcassa/program/carcassa_program.h"
#include "builders/builder_steps.h"
#include "builders/structure_builders.h"
#include "core/program/builder_steps.h"
#include "core/kinds/cabinet_record.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/geometry/plan_view_state.h"
#include "core/kinds/polygon_factory.h"
#include "core/program/program_profile.h"
#include "core/records/record_allocation.h"
#include "core/testing/design_fixture.h"
#include "platform/gl/testing/gl_recorder.h"
#include "platform/gl/testing/gl_test_window.h"
#include "services/view3d_window.h"
#include "apps/casarix/program/casarix_profile.h"
#include "view3d/design_model.h"
#include "view3d/final_passes.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "view3d/render_state.h"
#include "view3d/testing/emitter_fixture.h"
#include "view3d/testing/render_item_fixture.h"
#include "view3d/testing/texture_folder.h"
#include "view3d/image_panel_final.h"
#include "apps/carcassa/engine/texture_files.h"
#include "core/program/content_files.h"
#include "core/appearance/texture_catalogue.h"
#include "platform/base/paths.h"
#include "platform/image/image.h"
#include "window3d/navigation.h"
#include "window3d/render_window.h"

namespace {

bool g_viewShown = false;

// The records of the first piece of one kind made while it is in force, its record and then its
// four points. Given the blocks of a piece made before, it keeps each block as that piece gives it
// back instead of freeing it, and hands them to the next piece of the kind in the order it asks
// for them: the new piece is made in the very memory of the freed one, as the heap may make it
// there of its own. Every other record comes from and goes back to the heap as usual.
class ScopedPieceBlocks {
 public:
  static constexpr size_t kBlocks = 5;
  using Blocks = std::array<void*, kBlocks>;
  // The blocks of the next piece of `kind` are noted (Served).
  explicit ScopedPieceBlocks(int32_t kind) : ScopedPieceBlocks(kind, Blocks{}) {}
  // The next piece of `kind` is given `again`, the blocks of a piece freed meanwhile.
  ScopedPieceBlocks(int32_t kind, const Blocks& again) {
    Counter& c = State();
    c = Counter{};
    c.kind = kind;
    c.again = again;
    c.allocate = SetRecordAllocator(Allocate);
    c.release = SetRecordReleaser(Release);
  }
  ~ScopedPieceBlocks() {
    Counter& c = State();
    SetRecordAllocator(c.allocate);
    SetRecordReleaser(c.release);
    for (void* p : c.held) std::free(p);  // kept but never asked for again
    c = Counter{};
  }
  ScopedPieceBlocks(const ScopedPieceBlocks&) = delete;
  ScopedPieceBlocks& operator=(const ScopedPieceBlocks&) = delete;
  // The blocks the piece was given, in the order it asked for them.
  static const Blocks& Served() { return State().blocks; }

 private:
  struct Counter {
    int32_t kind = 0;
    Blocks again{}, held{}, blocks{};
    size_t served = 0;
    RecordAllocator allocate = nullptr;  // the ones in force before
    RecordReleaser release = nullptr;
  };
  static Counter& State() {
    static Counter counter;
    return counter;
  }
  // A block of `again` not yet handed on is kept; every other block goes back as usual.
  static void Release(void* block) {
    Counter& c = State();
    for (size_t k = c.served; k < kBlocks; ++k)
      if (block == c.again[k] && !c.held[k]) {
        c.held[k] = block;
        return;
      }
    c.release(block);
  }
  static void* Allocate(size_t size) {
    Counter& c = State();
    if (CurrentPieceKind != c.kind || c.served >= kBlocks) return c.allocate(size);
    const size_t k = c.served++;
    void* block = c.held[k];
    if (block && malloc_usable_size(block) >= size) {
      c.held[k] = nullptr;
      std::memset(block, 0, size);
    } else {
      block = c.allocate(size);
    }
    c.blocks[k] = block;
    return block;
  }
};

class CabinetView3DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = *EnsureCabinetRecord();
    ReceivedCabinet = {};
    CabinetReceived = false;
    host_ = CurrentView3DHost();
    View3DHost host{};
    host.windowsExist = [] { return true; };
    host.renderWindowVisible = [] { return g_viewShown; };
    SetView3DHost(host);
    g_viewShown = false;
    Design3DRebuildPending = true;  // as at start: the first showing builds everything
    // The fields of view as the program starts them (a run of the program before may have
    // widened them).
    CabinetFlyAroundFieldOfView = 38.0f;
    CabinetOtherFieldOfView = 45.0f;
  }
  void TearDown() override {
    FreeAllRenderItems();
    SetView3DHost(host_);
    *TheCabinetRecord = saved_;
    ResetPieceAppearanceTable();  // a test may have given a piece kind another look
    Design3DRebuildPending = false;
    g_viewShown = false;
  }
  // A base cabinet with two doors and drawers.
  static void MakeBaseCabinet() {
    CabinetRecord& r = *TheCabinetRecord;
    r = CabinetRecord{};
    FillCabinetDefaults(r, 4000, 0, false);
    SetCabinetField(r, CabinetInt::cabinetType, 4000);
    SetCabinetField(r, CabinetInt::doorCount, 2);
    SetCabinetField(r, CabinetFlag::hasDrawers, true);
    BuildCabinetPieces();
  }
  // The base cabinet in the shown view, built whole, and laid out once more so that each piece's
  // note of what it was built from is taken, as after the view is first shown.
  static void ShowNotedBaseCabinet() {
    g_viewShown = true;
    MakeBaseCabinet();
    RebuildView3DIfVisibleForCabinet();
    RebuildCabinetPieces();
  }
  // The number of top-level items by the object they were built for.
  static std::map<const ObjectRecord*, int> ItemsByOwner() {
    std::map<const ObjectRecord*, int> n;
    for (const RenderItem* i = RenderItemList; i; i = i->next) ++n[i->owner];
    return n;
  }
  static int ItemCount() {
    int n = 0;
    for (const RenderItem* i = RenderItemList; i; i = i->next) ++n;
    return n;
  }
  // Floats by their bits, so that a sign of zero or a last bit counts.
  using Bits = std::vector<uint32_t>;
  static void Put(Bits& b, const float* f, size_t n) {
    for (size_t k = 0; k < n; ++k) {
      uint32_t u;
      std::memcpy(&u, &f[k], sizeof u);
      b.push_back(u);
    }
  }
  // A piece's box and view rectangle, and its floor parts' points, boxes and view rectangles.
  static Bits ExtentsOf(const ObjectRecord* o) {
    Bits b;
    Put(b, o->box, 6);
    Put(b, o->viewRect, 4);
    for (const ObjectRecord* part = static_cast<const ObjectRecord*>(o->kindData); part; part = part->next) {
      for (const OutlinePoint* p = part->firstPoint; p; p = p->next) Put(b, p->position, 3);
      Put(b, part->box, 6);
      Put(b, part->viewRect, 4);
    }
    return b;
  }
  struct View {
    std::vector<const ObjectRecord*> owners;  // of the items, in list order
    Bits vertices;
  };
  static View ViewOf() {
    View v;
    for (const RenderItem* i = RenderItemList; i; i = i->next) {
      v.owners.push_back(i->owner);
      for (const RenderFace* f = i->faces; f; f = f->next)
        for (int32_t k = 0; k < f->count; ++k) {
          const float xyz[3] = {f->vertices[k].x, f->vertices[k].y, f->vertices[k].z};
          Put(v.vertices, xyz, 3);
        }
    }
    return v;
  }
  // The pieces and the view as they stand are what a full rebuild makes of the same pieces, to the
  // bit: each piece's extents and floor parts as building its parts again gives them, then the 3D
  // items' owners in list order with every vertex as a rebuild of the whole view gives them.
  static void ExpectWhatAFullRebuildMakes() {
    std::map<const ObjectRecord*, Bits> edited;
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) edited[o] = ExtentsOf(o);
    const View editedView = ViewOf();
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) {
      RebuildFloor(o);
      RecomputeObjectExtents(o);
      EXPECT_EQ(edited[o], ExtentsOf(o)) << "the extents and floor parts of piece " << o->subtype;
    }
    Design3DRebuildPending = true;
    RebuildView3DIfVisibleForCabinet();
    const View rebuilt = ViewOf();
    EXPECT_EQ(editedView.owners, rebuilt.owners) << "the items' order";
    EXPECT_TRUE(editedView.vertices == rebuilt.vertices) << "the items' vertices";
  }
  CabinetRecord saved_{};
  View3DHost host_{};
};

// Hidden: nothing built, the model stale; shown: one full rebuild; an edit while shown rebuilds
// that object alone and leaves the others' items as they were.
TEST_F(CabinetView3DTest, TheRebuildFollowsTheViewsVisibility) {
  ScopedActiveDesign design;
  MakeBaseCabinet();
  EXPECT_EQ(RenderItemList, nullptr) << "the pieces made with the view hidden build nothing";
  EXPECT_TRUE(Design3DRebuildPending);
  RebuildView3DIfVisibleForCabinet();
  EXPECT_EQ(RenderItemList, nullptr);
  EXPECT_TRUE(Design3DRebuildPending);

  g_viewShown = true;
  RebuildView3DIfVisibleForCabinet();
  EXPECT_FALSE(Design3DRebuildPending);
  const auto built = ItemsByOwner();
  int pieces = 0;
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next, ++pieces)
    EXPECT_GT(built.count(o), 0u) << "every piece is shown";
  ASSERT_GE(pieces, 5);

  ObjectRecord* first = ActiveDesign->workingFloor->firstObject;
  const RenderItem* other = nullptr;
  for (const RenderItem* i = RenderItemList; i; i = i->next)
    if (i->owner != first) other = i;
  ASSERT_NE(other, nullptr);
  const uint32_t otherRevision = other->revision;
  first->kindValues[2] += 2;
  UpdateObject3DForCabinet(first);
  EXPECT_EQ(ItemsByOwner(), built) << "the same items again, one object's new";
  bool stillThere = false;
  for (const RenderItem* i = RenderItemList; i; i = i->next) stillThere |= i == other && i->revision == otherRevision;
  EXPECT_TRUE(stillThere) << "the other pieces' items are kept";

  // Hidden again: an edit only marks the model stale; the next showing builds it once.
  g_viewShown = false;
  first->kindValues[2] -= 2;
  UpdateObject3DForCabinet(first);
  EXPECT_TRUE(Design3DRebuildPending);
  g_viewShown = true;
  RebuildPendingDesign3D();
  EXPECT_FALSE(Design3DRebuildPending);
  EXPECT_EQ(ItemsByOwner(), built);
}

// A change of one dimension used to make every piece's floor parts and 3D items again, whether
// the layout had moved it or not, and to read the texture files for each piece: a change of the
// countertop's overhang paid for the whole cabinet. The layout now keeps the items of a piece it
// leaves as it was and builds those of the pieces it moves; a piece changed in another way (its
// look) is built again too, and a hidden view builds nothing.
TEST_F(CabinetView3DTest, ALayoutBuildsOnlyThePiecesItMoves) {
  ScopedActiveDesign design;
  g_viewShown = true;
  MakeBaseCabinet();
  RebuildView3DIfVisibleForCabinet();
  RebuildCabinetPieces();  // notes what each piece was built from
  const auto itemsOf = [] {
    // Each item by its revision, which every item made anew takes from a counter.
    std::map<const ObjectRecord*, std::vector<uint64_t>> items;
    for (const RenderItem* i = RenderItemList; i; i = i->next) items[i->owner].push_back(i->revision);
    return items;
  };
  const auto before = itemsOf();
  ObjectRecord* countertop = nullptr;
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
    if (o->subtype == kCountertopPiece) countertop = o;
  ASSERT_NE(countertop, nullptr);
  const float depth = countertop->box[5] - countertop->box[2];
  CabinetRecord& r = *TheCabinetRecord;
  SetCabinetField(r, CabinetFloat::countertopOverhang, GetCabinetField(r, CabinetFloat::countertopOverhang) + 2);
  RebuildCabinetPieces();
  EXPECT_NE(countertop->box[5] - countertop->box[2], depth) << "the countertop moved";
  auto after = itemsOf();
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [owner, items] : before) {
    if (owner == countertop)
      EXPECT_NE(after[owner], items) << "the moved countertop is built again";
    else
      EXPECT_EQ(after[owner], items) << "a piece left in place keeps its items";
  }

  // A piece whose look changed is built again by the next layout though it stays in place.
  ObjectRecord* body = nullptr;
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
    if (o->subtype == kBaseBodyPiece) body = o;
  ASSERT_NE(body, nullptr);
  const std::vector<uint64_t> bodyItems = after[body];
  ApplyCabinetPieceMaterials(kBaseBodyPiece, 2050, RGB16{1000, 2000, 3000});
  RebuildCabinetPieces();
  after = itemsOf();
  EXPECT_NE(after[body], bodyItems);
  bool textured = false;
  for (const RenderItem* i = RenderItemList; i; i = i->next)
    textured |= i->owner == body && RenderItemAppearance(i).textureId == 2050;
  EXPECT_TRUE(textured) << "the body shows its new look";

  // Hidden: a moved piece only marks the view stale; showing it builds everything once.
  g_viewShown = false;
  SetCabinetField(r, CabinetFloat::countertopOverhang, GetCabinetField(r, CabinetFloat::countertopOverhang) + 2);
  RebuildCabinetPieces();
  EXPECT_TRUE(Design3DRebuildPending);
  g_viewShown = true;
  RebuildPendingDesign3D();
  EXPECT_EQ(itemsOf().size(), before.size());
}

// A change of the cabinet's depth made the floor parts and 3D items of every piece again, though
// all but the body, the toe kick and the countertop only moved forward with the front: the edit
// cost a quarter of the whole view's rebuild. A piece the layout moves whole, along the plan or
// up, now keeps its parts and items and moves them with it; a piece whose shape changed is built
// again, its items in the places of its old ones. Either way the view and the parts are what
// building them again gives.
TEST_F(CabinetView3DTest, APieceMovedWholeKeepsItsItemsAndMovesThem) {
  struct Case {
    const char* edit;
    CabinetFloat field;
    int32_t movedKind;     // a piece the edit moves whole
    int32_t reshapedKind;  // a piece whose shape the edit changes
  };
  const Case cases[] = {{"depth", CabinetFloat::baseDepth, kLowerDoorPiece, kBaseBodyPiece},
                        {"height", CabinetFloat::baseHeight, kCountertopPiece, kBaseBodyPiece}};
  // A mark the builders never give a slab's items (their plant height is for billboards).
  constexpr float kMark = -7.0f;
  using Vertices = std::vector<float>;
  const auto itemsOf = [](const ObjectRecord* owner) {
    Vertices v;
    for (const RenderItem* i = RenderItemList; i; i = i->next)
      if (i->owner == owner)
        for (const RenderFace* f = i->faces; f; f = f->next)
          for (int32_t k = 0; k < f->count; ++k) v.insert(v.end(), {f->vertices[k].x, f->vertices[k].y, f->vertices[k].z});
    return v;
  };
  const auto partsOf = [](const ObjectRecord* o) {
    Vertices v;
    for (const ObjectRecord* part = static_cast<const ObjectRecord*>(o->kindData); part; part = part->next) {
      for (const OutlinePoint* p = part->firstPoint; p; p = p->next) v.insert(v.end(), {p->position[0], p->position[1], p->position[2]});
      v.insert(v.end(), std::begin(part->box), std::end(part->box));
    }
    return v;
  };
  // Of a piece built again: every face's vertices, texture places and normal, and the items'
  // looks, to the bit.
  const auto facesOf = [](const ObjectRecord* owner) {
    Vertices v;
    for (const RenderItem* i = RenderItemList; i; i = i->next) {
      if (i->owner != owner) continue;
      v.insert(v.end(), {float(i->kind), float(i->role), float(i->alpha), i->elevation, float(i->look1.materialId),
                         i->look1.repeatU, i->look1.repeatV, float(i->look2.materialId), i->look2.repeatU,
                         i->look2.repeatV});
      for (const RenderFace* f = i->faces; f; f = f->next) {
        v.insert(v.end(), std::begin(f->normal), std::end(f->normal));
        for (int32_t k = 0; k < f->count; ++k)
          v.insert(v.end(), {f->vertices[k].x, f->vertices[k].y, f->vertices[k].z, float(f->vertices[k].hiddenEdge),
                             f->vertices[k].u, f->vertices[k].v});
      }
    }
    return v;
  };
  const auto near = [](const Vertices& a, const Vertices& b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
      if (std::fabs(a[k] - b[k]) > 1e-3f * std::max(1.0f, std::fabs(b[k]))) return false;
    return true;
  };
  // The program's builders, as Carcassa runs with them: the pieces get their floor parts.
  const BuilderSteps keptSteps = TheBuilderSteps();
  InstallBuilderSteps();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    ScopedActiveDesign design;
    ShowNotedBaseCabinet();
    for (RenderItem* i = RenderItemList; i; i = i->next) i->plantHeight = kMark;
    std::map<const ObjectRecord*, Vertices> before;
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) before[o] = itemsOf(o);
    CabinetRecord& r = *TheCabinetRecord;
    SetCabinetField(r, c.field, GetCabinetField(r, c.field) + 2);
    RebuildCabinetPieces();
    EXPECT_FALSE(Design3DRebuildPending);

    std::map<const ObjectRecord*, Vertices> items, parts, faces;
    bool moved = false, reshaped = false;
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) {
      items[o] = itemsOf(o);
      parts[o] = partsOf(o);
      faces[o] = facesOf(o);
      bool kept = false, made = false;
      for (const RenderItem* i = RenderItemList; i; i = i->next)
        if (i->owner == o) (i->plantHeight == kMark ? kept : made) = true;
      EXPECT_FALSE(kept && made) << "a piece is moved or built again whole";
      if (o->subtype == c.movedKind) {
        moved = true;
        EXPECT_TRUE(kept) << "the piece moved whole keeps its items";
        EXPECT_FALSE(near(items[o], before[o])) << "and they moved";
      }
      if (o->subtype == c.reshapedKind) {
        reshaped = true;
        EXPECT_TRUE(made) << "the piece whose shape changed is built again";
      }
    }
    EXPECT_TRUE(moved && reshaped);
    // The items of the reshaped pieces were made in the places of their old ones: the list
    // stands in the order a rebuild of the whole view gives (they went to its end).
    std::vector<const ObjectRecord*> order;
    for (const RenderItem* i = RenderItemList; i; i = i->next) order.push_back(i->owner);

    // The same pieces built again from scratch: their floor parts, then the whole view.
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) {
      EXPECT_FALSE(parts[o].empty()) << "piece " << o->subtype << " has its floor parts";
      RebuildFloor(o);
      EXPECT_TRUE(near(parts[o], partsOf(o))) << "the floor parts of piece " << o->subtype;
      // A reshaped piece's parts were fitted in place: they are the rebuild's to the bit.
      if (o->subtype == c.reshapedKind) EXPECT_EQ(parts[o], partsOf(o)) << "piece " << o->subtype;
    }
    Design3DRebuildPending = true;
    RebuildView3DIfVisibleForCabinet();
    std::vector<const ObjectRecord*> rebuilt;
    for (const RenderItem* i = RenderItemList; i; i = i->next) rebuilt.push_back(i->owner);
    EXPECT_EQ(order, rebuilt);
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) {
      EXPECT_TRUE(near(items[o], itemsOf(o))) << "the 3D items of piece " << o->subtype;
      if (o->subtype == c.reshapedKind) EXPECT_EQ(faces[o], facesOf(o)) << "piece " << o->subtype;
    }
    FreeAllRenderItems();
  }
  TheBuilderSteps() = keptSteps;
}

// A piece whose shape an edit changes (the body and the drawers of a change of height, the body,
// the fronts and the countertop of a change of depth, the countertop of a change of overhang) has
// its items worked out again where they stand, without the builders; after the edit and after
// its undo the view is what a rebuild of the whole view makes, to the bit, in the same order.
TEST_F(CabinetView3DTest, AReshapedPiecesItemsAreWorkedOutWhereTheyStand) {
  struct Case {
    const char* edit;
    CabinetFloat field;
    int32_t reshapedKind;  // a piece whose shape the edit changes
  };
  const Case cases[] = {{"height", CabinetFloat::baseHeight, kDrawerPiece},
                        {"depth", CabinetFloat::baseDepth, kBaseBodyPiece},
                        {"overhang", CabinetFloat::countertopOverhang, kCountertopPiece}};
  const BuilderSteps keptSteps = TheBuilderSteps();
  InstallBuilderSteps();
  ScopedActiveDesign design;
  g_viewShown = true;
  MakeBaseCabinet();
  ApplyCabinetPieceMaterials(kDrawerPiece, 2050, RGB16{1000, 2000, 3000});  // one kind textured
  RebuildView3DIfVisibleForCabinet();
  RebuildCabinetPieces();  // notes what each piece was built from
  // Each piece's faces by the memory they stand in.
  const auto facesOf = [](int32_t kind) {
    std::vector<const RenderFace*> faces;
    for (const RenderItem* i = RenderItemList; i; i = i->next)
      if (i->owner && i->owner->subtype == kind) faces.push_back(i->faces);
    return faces;
  };
  CabinetRecord& r = *TheCabinetRecord;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    const float was = GetCabinetField(r, c.field);
    for (float value : {was + 2, was}) {  // the edit, then its undo
      const std::vector<const RenderFace*> before = facesOf(c.reshapedKind);
      ASSERT_FALSE(before.empty());
      // A piece's shape: its outline and its thickness.
      const auto shapeOf = [](const ObjectRecord* o) {
        std::vector<float> shape = {o->kindValues[2]};
        for (const OutlinePoint* p = o->firstPoint; p; p = p->next) shape.insert(shape.end(), {p->position[0], p->position[2]});
        return shape;
      };
      std::map<const ObjectRecord*, std::vector<float>> shapes;
      for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) shapes[o] = shapeOf(o);
      SetCabinetField(r, c.field, value);
      RebuildCabinetPieces();
      bool reshaped = false;
      for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) {
        reshaped |= o->subtype == c.reshapedKind && shapeOf(o) != shapes[o];
      }
      EXPECT_TRUE(reshaped) << "the edit changes the piece's outline";
      EXPECT_EQ(facesOf(c.reshapedKind), before) << "its faces worked out in place, not made again";
      const auto edited = ListedRenderItemBytes();
      Design3DRebuildPending = true;
      RebuildView3DIfVisibleForCabinet();
      EXPECT_EQ(edited, ListedRenderItemBytes()) << "the whole view built again";
    }
  }
  FreeAllRenderItems();
  TheBuilderSteps() = keptSteps;
}

// The view an edit leaves is the view a full rebuild makes of the same pieces, to the bit: each
// piece's box and view rectangle, its floor parts' points, boxes and view rectangles, and the 3D
// items' owners in list order with every vertex; after the edit, and after it is taken back.
TEST_F(CabinetView3DTest, AnEditLeavesWhatAFullRebuildMakes) {
  struct Case {
    const char* edit;
    CabinetFloat field;
    float by;
    bool undone;  // the edit taken back afterwards
  };
  const Case cases[] = {
      {"depth", CabinetFloat::baseDepth, 2, false},        {"depth undone", CabinetFloat::baseDepth, 2, true},
      {"height", CabinetFloat::baseHeight, 2, false},      {"height undone", CabinetFloat::baseHeight, 2, true},
      {"overhang", CabinetFloat::countertopOverhang, 1.5f, false},
      {"overhang undone", CabinetFloat::countertopOverhang, 1.5f, true},
      {"width", CabinetFloat::baseLength, 3, false},       {"width undone", CabinetFloat::baseLength, 3, true},
      {"depth by a third", CabinetFloat::baseDepth, 1.0f / 3, false},
  };
  // The program's builders, as Carcassa runs with them: the pieces get their floor parts.
  const BuilderSteps keptSteps = TheBuilderSteps();
  InstallBuilderSteps();
  for (const Case& c : cases) {
    ScopedActiveDesign design;
    ShowNotedBaseCabinet();
    SCOPED_TRACE(c.edit);
    CabinetRecord& r = *TheCabinetRecord;
    const float was = GetCabinetField(r, c.field);
    SetCabinetField(r, c.field, was + c.by);
    RebuildCabinetPieces();
    if (c.undone) {
      SetCabinetField(r, c.field, was);
      RebuildCabinetPieces();
    }
    ASSERT_FALSE(Design3DRebuildPending);
    ExpectWhatAFullRebuildMakes();
    FreeAllRenderItems();
  }
  TheBuilderSteps() = keptSteps;
}

// A piece freed (the cabinet made again from its record, as a new cabinet of the same type is,
// its ids numbered from 1 again) and a new one made in its very memory, its record and its points
// where the freed piece's stood, is built for itself: the layout that puts it where the freed one
// stood leaves what a full rebuild makes. What the layout noted of the freed piece had met the
// new one at the same address, and a toe kick made so kept the items of its provisional outline
// and had no floor parts.
TEST_F(CabinetView3DTest, APieceMadeInAFreedPiecesMemoryIsBuiltForItself) {
  const int32_t kinds[] = {kToeKickPiece, kCountertopPiece, kLowerDoorPiece};
  const auto firstOf = [](int32_t kind) {
    ObjectRecord* o = ActiveDesign->workingFloor->firstObject;
    while (o && o->subtype != kind) o = o->next;
    return o;
  };
  const auto blocksOf = [](const ObjectRecord* o) {
    ScopedPieceBlocks::Blocks b{};
    b[0] = const_cast<ObjectRecord*>(o);
    size_t k = 1;
    for (OutlinePoint* p = o->firstPoint; p && k < b.size(); p = p->next) b[k++] = p;
    return b;
  };
  // The program's builders and its handler of a freed object, which takes the object's items out
  // of the view with it; the ids of a cabinet made again number from 1, as when Carcassa starts
  // on its own. All put back however the test ends.
  struct Kept {
    BuilderSteps steps = TheBuilderSteps();
    ModelEvents events = TheModelEvents();
    bool directStart = CabinetDirectStart;
    ~Kept() {
      TheBuilderSteps() = steps;
      TheModelEvents() = events;
      CabinetDirectStart = directStart;
    }
  } kept;
  InstallBuilderSteps();
  TheModelEvents().objectFreeing = [](ObjectRecord* o) { FreeObjectRenderItems(o); };
  CabinetDirectStart = true;
  for (int32_t kind : kinds) {
    SCOPED_TRACE(kind);
    ScopedActiveDesign design;
    g_viewShown = true;
    ScopedPieceBlocks::Blocks blocks{};
    {
      ScopedPieceBlocks first(kind);
      MakeBaseCabinet();
      blocks = ScopedPieceBlocks::Served();
    }
    RebuildView3DIfVisibleForCabinet();
    RebuildCabinetPieces();  // notes what each piece was built from
    ObjectRecord* freed = firstOf(kind);
    ASSERT_NE(freed, nullptr);
    ASSERT_EQ(blocksOf(freed), blocks) << "the piece stands in the blocks it was given";
    {
      ScopedPieceBlocks again(kind, blocks);
      BuildCabinetPieces();
    }
    ObjectRecord* made = firstOf(kind);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(blocksOf(made), blocks) << "the new piece stands in the freed one's memory";
    RebuildCabinetPieces();
    ASSERT_FALSE(Design3DRebuildPending);
    ExpectWhatAFullRebuildMakes();
    FreeAllRenderItems();
  }
}

// The items one object makes, by kind, under Carcassa's profile against Casarix's: a deck once
// (Casarix adds its lowered copy), a slab piece (its underside and itself) and a cut-out of subtype 171 the same in both, a
// kind-170 object of another subtype nothing.
TEST_F(CabinetView3DTest, TheItemsEachKindMakes) {
  struct Case {
    int16_t kind, subtype;
    int cabinet, casarix;  // items of the object; -1: twice the cabinet's
  };
  const Case cases[] = {{ObjectKind::Deck, 0, 1, -1},
                        {ObjectKind::Floor, kBaseBodyPiece, 2, 2},  // its underside pass and itself
                        {170, 171, 1, 1},
                        {170, 172, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << "/" << c.subtype);
    int counts[2] = {0, 0};
    for (int casarix = 0; casarix < 2; ++casarix) {
      ScopedActiveDesign design;
      g_viewShown = true;
      const float positions[12] = {0, 0, 0, 24, 0, 0, 24, 0, 24, 0, 0, 24};
      const float handles[12] = {};
      ObjectRecord* o = CreatePolygonObject(positions, nullptr, handles, handles, nullptr, nullptr, 4,
                                            ActiveDesign->workingFloor, true);
      ASSERT_NE(o, nullptr);
      o->kind = c.kind;
      o->subtype = c.subtype;
      o->kindValues[0] = 4;
      if (casarix) {
        ScopedProgramProfile editor(CasarixProfile());
        RebuildDesign3D();
      } else {
        RebuildView3DIfVisibleForCabinet();
      }
      counts[casarix] = ItemsByOwner()[o];
      FreeAllRenderItems();
    }
    EXPECT_EQ(counts[0], c.cabinet);
    EXPECT_EQ(counts[1], c.casarix < 0 ? 2 * counts[0] : c.casarix);
  }
}

// The mouse drag's speeds of each level under Carcassa's table and Casarix's.
TEST_F(CabinetView3DTest, TheMouseDragSpeedsOfEachLevel) {
  struct Case {
    int16_t level;
    bool fly, arrows;
    MouseDragSpeeds cabinet, casarix;
  };
  const Case cases[] = {
      {6, false, false, {20, 50, 1, 1, 10}, {20, 50, 0.5f, 1, 10}},
      {7, false, false, {10, 30, 3, 10, 6}, {10, 30, 1, 4, 6}},
      {8, true, false, {2, 15, 6, 30, 2}, {2, 15, 3, 8, 2}},
      {9, false, false, {1, 10, 10, 35, 1}, {1, 10, 4, 10, 1}},  // smoothing 1 halved to 0 is 1
      {10, true, false, {1, 5, 10, 35, 1}, {1, 5, 6, 30, 1}},
      {3, false, false, {3, 20, 5, 25, 2}, {3, 20, 5, 25, 2}},
      {6, true, true, {10, 10, 1, 1, 10}, {10, 10, 0.5f, 1, 10}},
      {7, true, true, {6, 6, 3, 10, 6}, {6, 6, 1, 4, 6}},
      {12, true, true, {3, 3, 5, 25, 3}, {3, 3, 5, 25, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << (c.fly ? " fly" : " walk") << (c.arrows ? " arrows" : ""));
    for (int casarix = 0; casarix < 2; ++casarix) {
      ScopedProgramProfile profile(casarix ? CasarixProfile() : CarcassaProfile());
      const MouseDragSpeeds got = MouseDragSpeedsFor(c.level, c.fly, c.arrows);
      const MouseDragSpeeds& want = casarix ? c.casarix : c.cabinet;
      EXPECT_EQ(got.forward, want.forward) << casarix;
      EXPECT_EQ(got.turn, want.turn) << casarix;
      EXPECT_EQ(got.eyeStep, want.eyeStep) << casarix;
      EXPECT_EQ(got.distanceStep, want.distanceStep) << casarix;
      EXPECT_EQ(got.divisor, want.divisor) << casarix;
    }
  }
  ScopedProgramProfile cabinet(CarcassaProfile());
  const ArrowWalkSpeeds walk8 = ArrowWalkSpeedsFor(8), walk10 = ArrowWalkSpeedsFor(10);
  EXPECT_EQ(walk8.step, 2.0f);
  EXPECT_EQ(walk8.acceleration, 0.1f);
  EXPECT_EQ(walk8.edgeTurn, 0.75f);
  EXPECT_EQ(walk10.step, 8.0f);
  EXPECT_EQ(walk10.edgeTurn, 1.25f);
}

// Smoothed offsets against camera values at speed 6: a 30-pixel vertical offset walks 1.5 units a
// pass, a 50-pixel horizontal one turns 1 degree; the fly-around pitch stays in [5, 25] and the
// distance at most 50000, a shrink smaller than the step skipped.
TEST_F(CabinetView3DTest, APassOfTheDragMovesTheCamera) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  const MouseDragSpeeds walk = MouseDragSpeedsFor(6, false, false);
  MouseDragCamera c{0, 0, 0, 20, 0, 100, 60};
  ASSERT_TRUE(ApplyMouseDragPass(&c, false, 0, 30, false, false, walk));
  EXPECT_NEAR(std::hypot(c.x, c.z), 1.5f, 1e-5);
  ASSERT_TRUE(ApplyMouseDragPass(&c, false, -50, 0, false, false, walk));
  EXPECT_FLOAT_EQ(c.heading, 1.0f);
  ASSERT_TRUE(ApplyMouseDragPass(&c, false, 0, 0, true, true, walk));
  EXPECT_FLOAT_EQ(c.eye, 61.0f) << "the eye rises by L, without a floor below";
  for (int i = 0; i < 100; ++i) ApplyMouseDragPass(&c, false, 0, 0, true, false, walk);
  EXPECT_FLOAT_EQ(c.eye, -39.0f);

  const MouseDragSpeeds fly = MouseDragSpeedsFor(8, true, false);
  struct Case {
    int dy;
    bool right, reversed;
    float distance, pitch, wantPitch, wantDistance;
  };
  const Case cases[] = {{-600, false, false, 100, 20, 25, 100}, {600, false, false, 100, 20, 5, 100},
                        {15, true, true, 49990, 20, 19, 50000}, {0, true, false, 20, 10, 10, 20},
                        {0, true, false, 31, 10, 10, 1}};
  for (const Case& k : cases) {
    MouseDragCamera f{0, 0, 0, k.pitch, 0, k.distance, 0};
    ApplyMouseDragPass(&f, true, 0, k.dy, k.right, k.reversed, fly);
    EXPECT_FLOAT_EQ(f.pitch, k.wantPitch) << k.dy;
    EXPECT_FLOAT_EQ(f.distance, k.wantDistance) << k.dy;
  }
}

// Carcassa has no aerial camera: a design in mode 3 walks, where Casarix looks down from above.
// The arrow-key switch is the process's: the design's byte does not turn it on.
TEST_F(CabinetView3DTest, ModeThreeWalksAndTheArrowSwitchIsTheProcesss) {
  ScopedActiveDesign design;
  DesignSettings* s = design.settings();
  s->viewingMethod = 3;
  s->ArrowKeyMode = 1;
  CabinetArrowKeyNavigation = 0;
  {
    ScopedProgramProfile cabinet(CarcassaProfile());
    EXPECT_EQ(CameraMode(s), 1);
    EXPECT_FALSE(ArrowKeyNavigation(s));
    SetArrowKeyNavigation(s, true);
    EXPECT_EQ(CabinetArrowKeyNavigation, 1);
  }
  ScopedProgramProfile editor(CasarixProfile());
  EXPECT_EQ(CameraMode(s), 3);
  EXPECT_TRUE(ArrowKeyNavigation(s));
  CabinetArrowKeyNavigation = 0;
}

// A stored pass count outside the jitter tables' sizes (9-14, 16-23 and beyond) used to index past
// the tables: it is brought to the nearest of 4, 8, 15 and 24 first, and 0 is 8.
TEST_F(CabinetView3DTest, APassCountIsBroughtToAJitterTable) {
  const int32_t cases[][2] = {{0, 8},   {1, 4},   {4, 4},   {6, 4},   {7, 8},   {9, 8},  {11, 8},  {12, 15},
                              {14, 15}, {15, 15}, {16, 15}, {19, 15}, {20, 24}, {23, 24}, {24, 24}, {99, 24}};
  for (const auto& c : cases) EXPECT_EQ(FinalPassCountForCabinet(c[0]), c[1]) << c[0];
}

// The fly-around circles the point at half the cabinet's view height above the orbit centre (24
// without a cabinet); Casarix's circles the ground. The field of view is Carcassa's pair.
TEST_F(CabinetView3DTest, TheOrbitPointIsHalfTheCabinetsHeight) {
  ScopedActiveDesign design;
  DesignSettings* s = design.settings();
  s->viewingMethod = 2;
  s->orbitCentre[0] = 10;
  s->orbitCentre[1] = 20;
  TestGlWindow window(16, 16);
  ASSERT_NE(window.CreateCurrentContext(), nullptr);
  struct Case {
    bool cabinet, made;
    double height;
  };
  MakeBaseCabinet();
  ComputeCabinetHeight();
  const double made = CabinetViewHeight;
  ASSERT_GT(made, 1.0);
  const Case cases[] = {{true, true, made / 2}, {false, true, 0}, {true, false, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cabinet << c.made);
    if (!c.made) *TheCabinetRecord = CabinetRecord{};
    ScopedProgramProfile profile(c.cabinet ? CarcassaProfile() : CasarixProfile());
    GlRecorder recorder;
    ApplyPerspectiveCamera(s);
    const std::vector<GlCall> moves = recorder.CallsNamed("glTranslated");
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().args, (std::vector<double>{-10, -c.height, -20}));
  }
  ScopedProgramProfile cabinet(CarcassaProfile());
  EXPECT_EQ(FieldOfViewOf(s), 38.0f);
  s->viewingMethod = 1;
  EXPECT_EQ(FieldOfViewOf(s), 45.0f);
}

// A press during a final render used to swap the half-drawn image to the screen: an interrupted
// frame is not presented, so the previous picture stays; a finished one is.
TEST_F(CabinetView3DTest, AnInterruptedFrameIsNotPresented) {
  TestGlWindow window(16, 16);
  ASSERT_NE(window.CreateCurrentContext(), nullptr);
  HWND view = View3DWindow;
  View3DWindow = window.hwnd();
  ScopedProgramProfile cabinet(CarcassaProfile());
  for (const uint8_t interrupted : {1, 0}) {
    RenderInterrupted = interrupted;
    GlRecorder recorder;
    const int presented = SwapRenderBuffers();
    // A finished frame is flushed on its way to the window.
    EXPECT_EQ(recorder.Count("glFlush"), interrupted ? 0u : 1u) << int(interrupted);
    if (interrupted) {
      EXPECT_EQ(presented, 0);
    }
  }
  RenderInterrupted = 0;
  View3DWindow = view;
}

// The loops work only on a design with the house's first and third floors: without one of them a
// press changes nothing, not even the cursor.
TEST_F(CabinetView3DTest, TheLoopsNeedTheFirstAndThirdFloors) {
  ScopedActiveDesign design;
  design.settings()->viewingMethod = 1;
  LastNavigationCursorName = "";
  NavigateByMouseDragForCabinet();
  if (!FindLayerByName("Third Floor")) {
    EXPECT_STREQ(LastNavigationCursorName, "") << "no third floor: nothing done";
    CreateLayer("Third Floor", 1, 1, nullptr);
  }
  ASSERT_NE(FindLayerByName("First Floor"), nullptr);
  NavigateByMouseDragForCabinet();
  EXPECT_STRNE(LastNavigationCursorName, "") << "the walk's cursor shown";
  LastNavigationCursorName = "";
}

// The camera of a navigation pass used to be stored only while the plan window gave a device
// context: without a plan canvas the walk moved nothing. It is stored all the same.
TEST_F(CabinetView3DTest, TheCameraIsStoredWithoutAPlanWindow) {
  ScopedActiveDesign design;
  ScopedProgramProfile cabinet(CarcassaProfile());
  HWND plan = ActivePlanCanvas;
  ActivePlanCanvas = nullptr;
  design.settings()->walkViewerX = 0;
  EXPECT_TRUE(StoreCameraWithMarker(true, [](DesignSettings* d) { d->walkViewerX = 12; }));
  EXPECT_EQ(design.settings()->walkViewerX, 12);
  ActivePlanCanvas = plan;
}

// The final passes under Carcassa's profile: an opaque item is drawn once, an item of alpha 254
// only in the translucent pass (blended), and a frame piece (owner kind 900) never.
class CabinetFinalPassesTest : public EmitterTest {};

TEST_F(CabinetFinalPassesTest, EachItemGoesToItsPass) {
  ObjectRecord* wall = Object(ObjectKind::Wall);
  struct Case {
    const char* what;
    int16_t kind;
    uint8_t alpha;
    bool drawn, blended;
  };
  const Case cases[] = {{"opaque", 0, 255, true, false},
                        {"translucent", 0, 254, true, true},
                        {"frame piece", 900, 255, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenderItem* item = Item(c.kind, wall, wall, 0, Square());
    item->alpha = c.alpha;
    GlRecorder recorder(GlRecorder::kRecordOnly);
    DrawRenderItemsFinalForCabinet(item);
    size_t vertices = 0;
    bool blended = false;
    for (const GlCall& call : recorder.calls()) {
      vertices += call.name == "glVertex3f" || call.name == "glVertex3fv" || call.name == "glVertex3d";
      blended |= call.name == "glEnable" && !call.args.empty() && call.args[0] == GL_BLEND;
    }
    EXPECT_EQ(vertices > 0, c.drawn) << vertices;
    EXPECT_EQ(blended, c.blended);
  }
}

// The floor passes' cut-outs while walking: kind 48 cuts when the eye is above it, kind 127 when
// it is not, kind 171 always; flying around, the eye counts as above.
TEST_F(CabinetFinalPassesTest, TheCutoutsCutByTheEyesSide) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  ObjectRecord* floorOwner = Object(ObjectKind::Floor);
  floorOwner->kindValues[2] = 10;
  ObjectRecord* cutoutOwner = Object(ObjectKind::FloorCutout);
  cutoutOwner->kindValues[2] = 10;
  RenderItem* surface = Item(ObjectKind::Floor, floorOwner, floorOwner, 0, Square());
  struct Case {
    int16_t kind, mode;
    float eye;
    bool cuts;
  };
  const Case cases[] = {{48, 1, 60, true},  {127, 1, 60, false}, {171, 1, 60, true}, {48, 1, 10, false},
                        {127, 1, 10, true}, {171, 1, 10, true},  {48, 2, 10, true},  {127, 2, 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " mode " << c.mode << " eye " << c.eye);
    s->viewingMethod = c.mode;
    s->eyeElevation = c.eye;
    // The cut-out's first vertex 30 high.
    RenderItem* cutout = Item(c.kind, cutoutOwner, cutoutOwner, 0, {{0, -30, 0}, {8, -30, 0}, {8, -30, 8}});
    EXPECT_EQ(CutoutCutsSurface(cutout, surface, nullptr), c.cuts);
  }
}

}  // namespace

// A received design's image panel of texture 4000 whose picture is missing but a PNG of its name
// is in the content folder: Carcassa's final drawer converts it, uploads it as texture 4000 and
// shows it (a pixel of the panel takes the picture's blue); the editor's drawer loads no picture
// below 20000 and shows the panel plain. Both of Carcassa's look switches are in its profile.
TEST_F(CabinetFinalPassesTest, AReceivedImagePanelShowsItsPictureFromTheContentFolder) {
  ScopedTextureFolder folder;
  const std::string content = casarix::GetProgramFolder() + "\\Content";
  std::filesystem::create_directories(casarix::ResolvePath(content));
  RgbImage png;
  ImgAllocate(&png, 16, 16, nullptr);
  for (size_t i = 0; i < png.pixels.size(); i += 3) png.pixels[i] = 0x20, png.pixels[i + 1] = 0x40, png.pixels[i + 2] = 0xE0;
  ASSERT_TRUE(ImgWriteFile(casarix::ResolvePath(content + "\\sea.png").c_str(), ImgFormat::Png, png));
  ObjectRecord* panel = Object(ObjectKind::ImagePanel);
  const std::string name = casarix::GetProgramFolder() + "\\Pictures\\sea.png";
  panel->buffer = std::calloc(name.size() + 1, 1);
  std::memcpy(panel->buffer, name.data(), name.size());
  panel->bufferSize = int32_t(name.size() + 1);
  RenderItem* item = Item(ObjectKind::ImagePanelFace, panel, panel, 0, Square());
  item->role = RenderRole::kImagePanel;
  item->look1.materialId = 4000;
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int k = 0; k < 4; ++k) item->faces->vertices[k].u = uv[k][0], item->faces->vertices[k].v = uv[k][1];
  const auto middle = [&](void (*draw)(RenderItem*)) {
    const GLuint id = 4000;
    glDeleteTextures(1, &id);
    ForgetFailedPanelPictures();
    glClear(GL_COLOR_BUFFER_BIT);
    draw(item);
    const uint32_t c = ReadGlPixel(kSize / 2, kSize / 2);
    glDeleteTextures(1, &id);
    return c;
  };
  const uint32_t cabinet = middle(DrawImageItemImmediateForCabinet);
  EXPECT_GT(cabinet & 0xFF, 2 * ((cabinet >> 16) & 0xFF)) << std::hex << cabinet << ": the picture's blue";
  const uint32_t editor = middle([](RenderItem* i) {
    ScopedProgramProfile casarix(CasarixProfile());
    DrawImagePanelFinal(i);
  });
  EXPECT_NE(editor, cabinet) << std::hex << editor;
  EXPECT_TRUE(CarcassaProfile().view3d.panelPicturesOfAnyId);
  EXPECT_TRUE(CarcassaProfile().view3d.panelPicturesAsBmpAlone);
  EXPECT_TRUE(CarcassaProfile().view3d.plantPicturesAlone);
  EXPECT_TRUE(CarcassaProfile().view3d.wirePlantsWithoutPictureLeftOut);
}

// A received design's plant whose built-in picture is 64 x 32: Carcassa's final drawer takes it
// whole as a 256 x 256 texture and draws the plant with it (green on the screen); with the
// picture only in the content folder it takes no copy and draws the plant untextured.
TEST_F(CabinetFinalPassesTest, AReceivedPlantIsDrawnWithItsWholePicture) {
  char relative[kTexturePathBytes] = "";
  GetTextureImagePathForCabinet(4, relative, sizeof relative);
  ASSERT_TRUE(relative[0]);
  for (const bool own : {true, false}) {
    SCOPED_TRACE(own ? "own path" : "content copy");
    ScopedTextureFolder folder;
    folder.WritePicture(own ? std::string("TEXTURES\\") + relative : std::string("Content\\") + FindFileNamePart(relative),
                        64, 32, [](int, int) { return 0x20E020u; });
    const GLuint id = 4;
    glDeleteTextures(1, &id);
    ObjectRecord* plant = Object(ObjectKind::Plant);
    RenderItem* item = Item(0, nullptr, plant, 0, {{6, 0, -10}, {26, 0, -10}, {26, 0, 10}, {6, 0, 10}});
    item->role = RenderRole::kPlantBillboard;
    item->look1.materialId = 4;
    item->plantHalfWidth = 10, item->plantHeight = 30;
    glClear(GL_COLOR_BUFFER_BIT);
    GlRecorder recorder;
    DrawPlantBillboardsForCabinet(item);
    const auto uploads = ArgsOf(recorder, "glTexImage2D");
    int green = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const uint32_t c = ReadGlPixel(x, y);
        green += ((c >> 8) & 0xFF) > 2 * ((c >> 16) & 0xFF) + 20;
      }
    if (own) {
      ASSERT_EQ(uploads.size(), 1u);
      EXPECT_EQ(uploads[0][3], 256);
      EXPECT_EQ(uploads[0][4], 256);
      EXPECT_GT(green, 20) << "the picture on the screen";
    } else {
      EXPECT_TRUE(uploads.empty());
      EXPECT_EQ(green, 0);
      EXPECT_EQ(recorder.Count("glBegin"), 1u) << "drawn untextured";
    }
    glDeleteTextures(1, &id);
  }
}

// The element drawers put a cabinet piece (a floor item owned by a floor) on screen in every
// rendering style, in the final render and in the interactive view's list; an excavation item
// is left out without the flag, which Carcassa's passes never give.
TEST_F(CabinetFinalPassesTest, EveryDrawerDrawsAPieceInEveryStyle) {
  ObjectRecord* piece = Object(ObjectKind::Floor);
  piece->subtype = kBaseBodyPiece;
  RenderItem* item = Item(ObjectKind::Floor, piece, piece, 0, Square());
  ObjectRecord* pit = Object(ObjectKind::Excavation);
  RenderItem* excavation = Item(ObjectKind::Excavation, pit, pit, 0, Square());
  const auto vertices = [](const GlRecorder& r) {
    return r.Count("glVertex3f") + r.Count("glVertex3fv") + r.Count("glVertex3d") + r.Count("glVertex3dv");
  };
  struct Road {
    const char* name;
    void (*draw)(RenderItem*, int16_t);
  };
  const Road roads[] = {{"final", DrawItemFacesImmediateForCabinet}, {"compiled", DrawItemFacesCompiledForCabinet}};
  for (const int16_t style :
       {kStyleWireframe, kStyleSingleColourLines, kStyleSingleColourFill, kStyleTextured, kStyleLucidra}) {
    for (const Road& road : roads) {
      SCOPED_TRACE(testing::Message() << road.name << " style " << style);
      s->RenderStyle = style;
      GlRecorder recorder(GlRecorder::kRecordOnly);
      road.draw(item, 0);
      EXPECT_GE(vertices(recorder), 4u) << "the piece is drawn";
      recorder.Clear();
      road.draw(excavation, 0);
      EXPECT_EQ(vertices(recorder), 0u) << "no excavation";
    }
  }
}
