// Skylights and dormer cut-outs on their roofs: the roof and surface a new skylight finds on the
// L- and U-shaped roof sets, the heights on a surface, the refit after the roof changed, and the
// region edge rules.
#include "builders/roof_fitting.h"

#include "builders/testing/roof_attachment_fixture.h"
#include "core/program/builder_steps.h"
#include "core/testing/inch_fixture.h"
#include "platform/gdi/testing/object_count.h"

#include <string>
#include <vector>

namespace {

using namespace roof_testing;

class RoofFittingTest : public InchObjectTest {
 protected:
  static std::vector<Point> Rect(float x0, float z0, float x1, float z1) {
    return {{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}};
  }
  static ObjectRecord* Find(const std::vector<Point>& points, ObjectRecord** surface) {
    std::vector<float> flat;
    for (const Point& p : points) flat.insert(flat.end(), p.begin(), p.end());
    return FindRoofForSkylightOutline(reinterpret_cast<const float(*)[3]>(flat.data()), int(points.size()), surface);
  }
  // The gable over x 0..200, z 0..100 with its ridge along x at z = 50: surface 11 on z 0..50,
  // surface 10 on z 50..100.
  ObjectRecord* Gable() { return RectangleRoof({{0, 0, 0}, {200, 0, 0}, {200, 0, 100}, {0, 0, 100}}, kRoofGable, 10); }
  static void MoveCorner(ObjectRecord* roof, int index, float x, float z) {
    OutlinePoint* p = PointAtIndex(roof, index);
    p->position[0] = x;
    p->position[2] = z;
  }
  CaughtMessages messages_;
};

struct FindCase {
  const char* what;
  std::vector<Point> outline;
  int roof;  // index into the set's roofs; -1 none
  int32_t subtype;
};

// An L and a U: a main gable along x over z -120..0 (its p4-p3 eave at z = 0) with gable
// connectors running from z = 120 into it. A skylight by a valley lies in the plan of both the
// main roof and the connector: the connector, later on the floor, wins with its own surface.
TEST_F(RoofFittingTest, NewSkylightsFindTheirRoofAndSurfaceOnTheLAndUSets) {
  struct Set {
    const char* name;
    std::vector<std::vector<Point>> roofs;
    std::vector<FindCase> cases;
  } sets[] = {
      {"L",
       {{{-180, 0, -120}, {180, 0, -120}, {180, 0, 0}, {-180, 0, 0}}, {{-40, 0, 0}, {-40, 0, 120}, {60, 0, 120}, {60, 0, 0}}},
       {{"main roof, its near slope", Rect(-150, -40, -130, -30), 0, kRoofSideP4P3},
        {"main roof, its far slope", Rect(-150, -100, -130, -90), 0, kRoofSideP1P2},
        {"by the valley, over the main roof too", Rect(-28, -8, -20, 0), 1, kRoofSideP1P2},
        {"across the valley at the eave", Rect(-40, -7, -20, 3), -1, 0},
        {"across the connector's ridge", Rect(0, 40, 20, 60), -1, 0},
        {"half off the connector", Rect(50, 40, 70, 60), -1, 0}}},
      {"U",
       {{{-180, 0, -120}, {180, 0, -120}, {180, 0, 0}, {-180, 0, 0}},
        {{-160, 0, 0}, {-160, 0, 120}, {-60, 0, 120}, {-60, 0, 0}},
        {{60, 0, 0}, {60, 0, 120}, {160, 0, 120}, {160, 0, 0}}},
       {{"by the right valley", Rect(72, -8, 80, 0), 2, kRoofSideP1P2},
        {"by the left valley", Rect(-75, -6, -67, 0), 1, kRoofSideP4P3},
        {"between the wings", Rect(-10, -20, 10, -10), 0, kRoofSideP4P3},
        {"across the right valley", Rect(60, -7, 80, 3), -1, 0}}},
  };
  for (const Set& set : sets) {
    SCOPED_TRACE(set.name);
    FreeObjectList(floor()->firstObject);
    floor()->firstObject = nullptr;
    std::vector<ObjectRecord*> roofs;
    for (const auto& c : set.roofs)
      roofs.push_back(RectangleRoof({c[0], c[1], c[2], c[3]}, roofs.empty() ? kRoofGable : kRoofGableConnector, 10));
    for (const FindCase& c : set.cases) {
      SCOPED_TRACE(c.what);
      ObjectRecord* surface = nullptr;
      ObjectRecord* roof = Find(c.outline, &surface);
      if (c.roof < 0) {
        EXPECT_EQ(roof, nullptr);
        continue;
      }
      ASSERT_EQ(roof, roofs[c.roof]);
      ASSERT_TRUE(surface);
      EXPECT_EQ(surface->subtype, c.subtype);
      // Placed there, it takes that surface's heights.
      ObjectRecord* sky = PlaceSkylight(roof, surface, kSkylightRectangle, (c.outline[0][0] + c.outline[2][0]) / 2,
                                        (c.outline[0][2] + c.outline[2][2]) / 2, c.outline[2][0] - c.outline[0][0],
                                        c.outline[2][2] - c.outline[0][2]);
      ExpectSkylightOn(sky, surface);
      FitRoofAttachments(roof);
      EXPECT_EQ(DataOf(sky)->planeSubtype, c.subtype);
      ExpectSkylightOn(sky, Surface(roof, c.subtype));
      FreeObject(sky);
    }
  }
  EXPECT_TRUE(Messages().empty());
}

// With p2 and p3 raised the surfaces tilt both ways: every outline point has a height of its
// own, and the outline and cut-outs follow the surface through a pitch change.
TEST_F(RoofFittingTest, HeightsFollowTheSurfaceOfRaisedCornersThroughAPitchChange) {
  ObjectRecord* roof = RectangleRoof({{0, 0, 0}, {0, -24, 200}, {100, -24, 200}, {100, 0, 0}}, kRoofGable, 12);
  ObjectRecord* sky = PlaceSkylight(roof, Surface(roof, kRoofSideP4P3), kSkylightRectangle, 75, 100, 20, 30);
  ExpectSkylightOn(sky, Surface(roof, kRoofSideP4P3));
  std::vector<float> ys;
  for (const XYZ& p : Positions(sky)) ys.push_back(p.y);
  EXPECT_NE(ys[0], ys[1]);
  EXPECT_NE(ys[1], ys[2]);
  for (float pitch : {6.0f, 18.0f}) {
    roof->width = pitch;
    RebuildRoof(roof);
    ASSERT_EQ(Children(roof, ObjectKind::Skylight).size(), 1u);
    ExpectSkylightOn(sky, Surface(roof, kRoofSideP4P3));
    EXPECT_NE(Positions(sky)[0].y, ys[0]);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(RoofFittingTest, ASkylightThatLeftItsSurfaceMovesToAnotherWithItsSubtype) {
  ObjectRecord* roof = Gable();
  ObjectRecord* sky = PlaceSkylight(roof, Surface(roof, kRoofSideP1P2), kSkylightRectangle, 100, 40, 20, 10);
  // The far eave comes to z = 60: the ridge lies at z = 30 and the skylight on the other slope.
  MoveCorner(roof, 2, 200, 60);
  MoveCorner(roof, 3, 0, 60);
  RebuildRoof(roof);
  ASSERT_EQ(roof->firstChild, sky);
  EXPECT_EQ(DataOf(sky)->planeSubtype, kRoofSideP4P3);
  ExpectSkylightOn(sky, Surface(roof, kRoofSideP4P3));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(RoofFittingTest, AttachmentsThatFitNowhereGoWithOneMessage) {
  ObjectRecord* roof = Gable();
  PlaceSkylight(roof, Surface(roof, kRoofSideP1P2), kSkylightRectangle, 160, 20, 20, 10);
  PlaceSkylight(roof, Surface(roof, kRoofSideP4P3), kSkylightOctagon, 180, 70, 20, 20);
  ObjectRecord* kept = PlaceSkylight(roof, Surface(roof, kRoofSideP1P2), kSkylightCircle, 40, 20, 20, 20);
  MoveCorner(roof, 1, 100, 0);
  MoveCorner(roof, 2, 100, 100);
  RebuildRoof(roof);
  EXPECT_EQ(Children(roof, ObjectKind::Skylight), (std::vector<ObjectRecord*>{kept}));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0],
            "The roof is either not large enough to hold one or more of the attachments or at least one attachment "
            "was moved outside of the roof region.");
  // The roof's extents are those of its outline again.
  EXPECT_FLOAT_EQ(roof->box[4], 100.0f);
}

// Fault: a skylight on a hip end kept its heights silently when the roof became a gable and its
// surface was gone. It now moves to a surface that holds it, or goes with the warning.
TEST_F(RoofFittingTest, HipToGableMovesOrRemovesTheHipEndsSkylights) {
  ObjectRecord* roof = RectangleRoof({{0, 0, 0}, {200, 0, 0}, {200, 0, 100}, {0, 0, 100}}, kRoofHip, 10);
  ObjectRecord* hip = Surface(roof, kRoofHipAtStart);
  ObjectRecord* acrossRidge = PlaceSkylight(roof, hip, kSkylightRectangle, 15, 50, 10, 10);
  ObjectRecord* oneSide = PlaceSkylight(roof, hip, kSkylightRectangle, 20, 30, 6, 6);
  FitRoofAttachments(roof);
  EXPECT_TRUE(Messages().empty());
  ExpectSkylightOn(acrossRidge, Surface(roof, kRoofHipAtStart));
  roof->material1 = kRoofGable;
  RebuildRoof(roof);
  EXPECT_EQ(Children(roof, ObjectKind::Skylight), (std::vector<ObjectRecord*>{oneSide}));
  EXPECT_EQ(DataOf(oneSide)->planeSubtype, kRoofSideP1P2);
  ExpectSkylightOn(oneSide, Surface(roof, kRoofSideP1P2));
  EXPECT_EQ(Messages().size(), 1u);
}

// Fault: fitting after a design was read or an undo step restored deleted the skylights that no
// longer fitted. A stored design keeps them as stored.
TEST_F(RoofFittingTest, AReadOrUndoKeepsTheMisfitsAsStored) {
  ObjectRecord* roof = Gable();
  ObjectRecord* off = PlaceSkylight(roof, Surface(roof, kRoofSideP1P2), kSkylightRectangle, 160, 20, 20, 10);
  const std::vector<XYZ> before = Positions(off);
  MoveCorner(roof, 1, 100, 0);
  MoveCorner(roof, 2, 100, 100);
  {
    StoredDesignRestoreScope restoring;
    RebuildRoof(roof);
  }
  EXPECT_EQ(roof->firstChild, off);
  EXPECT_EQ(DataOf(off)->planeSubtype, kRoofSideP1P2);
  EXPECT_EQ(Positions(off)[0].y, before[0].y);
  EXPECT_TRUE(Messages().empty());
  // The user's next edit of the roof removes it.
  RebuildRoof(roof);
  EXPECT_EQ(roof->firstChild, nullptr);
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(RoofFittingTest, BordersTouchingEdgesAndOverlaps) {
  ObjectRecord* roof = Gable();
  ObjectRecord* surface = nullptr;
  // An outline on the surface's own border counts as inside.
  EXPECT_EQ(Find(Rect(0, 0, 200, 50), &surface), roof);
  EXPECT_EQ(surface->subtype, kRoofSideP1P2);
  PlaceSkylight(roof, Surface(roof, kRoofSideP1P2), kSkylightRectangle, 50, 15, 20, 10);
  surface = nullptr;
  EXPECT_EQ(Find(Rect(60, 10, 80, 20), &surface), roof) << "edge to edge";
  EXPECT_EQ(Find(Rect(55, 10, 75, 20), &surface), nullptr) << "overlapping";
  EXPECT_EQ(Find(Rect(40, 20, 60, 30), &surface), roof) << "touching along the top edge";
  // Two skylights placed edge to edge both stay through a refit.
  PlaceSkylight(roof, Surface(roof, kRoofSideP1P2), kSkylightRectangle, 70, 15, 20, 10);
  RebuildRoof(roof);
  EXPECT_EQ(Children(roof, ObjectKind::Skylight).size(), 2u);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(RoofFittingTest, SearchesAndFitsLeaveNoRegionBehind) {
  ObjectRecord* roof = Gable();
  ObjectRecord* freehand = FreehandRoof({{300, 0, 0}, {400, 0, 0}, {400, 0, 100}, {300, 0, 100}}, {300, -10, 0},
                                        {400, -10, 0}, {300, -60, 100});
  PlaceSkylight(roof, Surface(roof, kRoofSideP1P2), kSkylightRectangle, 50, 15, 20, 10);
  PlaceSkylight(freehand, nullptr, kSkylightCircle, 350, 50, 20, 20);
  const int live = GdiLiveObjectCount();
  ObjectRecord* surface = nullptr;
  Find(Rect(60, 10, 80, 20), &surface);
  Find(Rect(55, 10, 75, 20), &surface);
  Find(Rect(340, 40, 360, 60), &surface);
  FindRoofAtPoint(50, 50, &surface);
  FindRoofAtPoint(350, 50, &surface);
  FitRoofAttachments(roof);
  FitRoofAttachments(freehand);
  MoveCorner(roof, 1, 30, 0);
  MoveCorner(roof, 2, 30, 100);
  RebuildRoof(roof);
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(GdiLiveObjectCount(), live);
}

// A freehand roof holds its skylights by its whole outline and gives them the heights of the
// plane its first generated part carries; the plane subtype stays 0.
TEST_F(RoofFittingTest, FreehandRoofsContainByTheirOutlineAndCarryTheirPlane) {
  ObjectRecord* roof = FreehandRoof({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, {0, -10, 0}, {100, -10, 0},
                                    {0, -60, 100});
  ObjectRecord* plane = PartsOf(roof);
  ObjectRecord* surface = plane;
  EXPECT_EQ(Find(Rect(40, 40, 60, 60), &surface), roof);
  EXPECT_EQ(surface, plane) << "the out surface is not touched";
  EXPECT_EQ(Find(Rect(90, 40, 110, 60), &surface), nullptr);
  ObjectRecord* sky = PlaceSkylight(roof, nullptr, kSkylightOctagon, 50, 50, 20, 20);
  FitRoofAttachments(roof);
  EXPECT_EQ(DataOf(sky)->planeSubtype, 0);
  ExpectSkylightOn(sky, plane);
  EXPECT_EQ(FindRoofAtPoint(50, 50, &surface), roof);
  EXPECT_EQ(surface, nullptr);
  EXPECT_TRUE(Messages().empty());
}

// Dormer cut-outs are held by containment only: one over a skylight stays, and one that left
// its surface moves to another as a skylight does.
TEST_F(RoofFittingTest, DormerCutoutsNeedContainmentOnly) {
  ObjectRecord* roof = Gable();
  ObjectRecord* sky = PlaceSkylight(roof, Surface(roof, kRoofSideP1P2), kSkylightRectangle, 50, 20, 20, 10);
  ObjectRecord* dormer = Make(ObjectKind::Dormer, {{40, 0, 10}, {70, 0, 10}, {70, 0, 30}, {40, 0, 30}}, 1, false);
  auto* d = static_cast<RoofAttachmentData*>(std::calloc(1, sizeof(RoofAttachmentData)));
  d->kind = ObjectKind::Dormer;
  d->attachment = dormer;
  d->planeSubtype = kRoofSideP1P2;
  dormer->kindData = d;
  dormer->layer = roof->layer;
  AppendChildObject(dormer, roof);
  FitRoofAttachments(roof);
  EXPECT_EQ(Children(roof, ObjectKind::Dormer).size(), 1u);
  ExpectOnSurface(dormer, Surface(roof, kRoofSideP1P2), 12.0f);
  ObjectRecord* surface = nullptr;
  EXPECT_EQ(Find(Rect(62, 12, 68, 18), &surface), roof) << "a new skylight may lie over a dormer cut-out";
  d->planeSubtype = kRoofSideP4P3;
  EXPECT_TRUE(FindOtherRoofPlaneForAttachment(roof, dormer, &surface));
  EXPECT_EQ(d->planeSubtype, kRoofSideP1P2);
  EXPECT_EQ(surface, Surface(roof, kRoofSideP1P2));
  EXPECT_EQ(roof->firstChild, sky);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
