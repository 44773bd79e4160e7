// Objects linked to walls (the wall-spacing dimensions, subtype 138) re-measured after walls
// change. A wall dimension is a wall fixture standing at a point of one wall segment: it measures,
// at right angles to the segment, the distance to the nearest other wall of its wall's floor,
// between the centre lines or (with the surfaces flag, shortValues[0] of its first point) between
// the facing surfaces. The measured length is its opening data's height; its flip says towards
// which side of the wall it measures.
#pragma once

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;

// For a shown floor, repositions the wall-spacing dimensions of every wall on it relative to their
// wall segment.
void UpdateWallLinksOfLevel(LayerRecord* floor);
// Every dimension among the wall's children measured again.
void UpdateWallLinksOfWall(ObjectRecord* wall);
// Measures one dimension of the wall again and places it on its segment. When no wall lies
// ahead it keeps its length; a length below 10 plan units becomes 10.
void RepositionWallLinkedObject(ObjectRecord* dimension, ObjectRecord* wall);
// Where the ray from start to end (three floats each) first meets a wall segment of the floor,
// leaving out the segment skipA -> skipB and crossings within about 1 unit of a segment's ends:
// end is moved there (at least 10 from start) and the wall's thickness (design units) returned.
// Without a crossing end stays and the answer is 0.
float FindNearestWallSegment(const float* start, float* end, LayerRecord* floor, const OutlinePoint* skipA,
                             const OutlinePoint* skipB);
// While one lives, FindNearestWallSegment on `floor` looks through a grid of the floor's wall
// segments instead of walking them all, with the same answers; the floor's walls must not change
// meanwhile. A null floor files nothing.
class WallSegmentIndex;
class WallSegmentIndexScope {
 public:
  explicit WallSegmentIndexScope(LayerRecord* floor);
  ~WallSegmentIndexScope();
  WallSegmentIndexScope(const WallSegmentIndexScope&) = delete;
  WallSegmentIndexScope& operator=(const WallSegmentIndexScope&) = delete;

 private:
  WallSegmentIndex* index_;
  WallSegmentIndex* outer_;
};
// Places the dimension's outline along its segment from its opening data and rebuilds its model;
// a dimension that no longer fits on its segment stays where it was.
void RepositionWallDimension(ObjectRecord* dimension);
