// The frame of a wall in the framing phase: bottom and top plates, studs at the stud spacing,
// and around every door and window end studs, a sill plate, a header and cripple studs; exterior
// walls in the foundation plan stand on a grey foundation wall. Every face of every member is a
// render item of its own (role 37), added for the wall.
#pragma once

struct DesignSettings;
struct ObjectRecord;

// A point of the frame: plan x and z, and y (grows downwards).
struct FramePoint {
  float x, y, z;
};

// Builds the frame of one wall; nothing without a wall or an open design with settings.
void BuildWallExtras3D(ObjectRecord* wall);

// Studs along the plan line from `from` to `to`, every one from yBottom to yTop: at both ends
// when asked and at every stud spacing between.
void BuildStudRow3D(const FramePoint& from, const FramePoint& to, float yBottom, float yTop, ObjectRecord* wall,
                    const DesignSettings* settings, bool firstStud, bool lastStud);
// One stud from its bottom to its top point, across a wall running in direction theta.
void BuildStud3D(float theta, const FramePoint& bottom, const FramePoint& top, ObjectRecord* wall);
// One plate along a to b at the two points' heights.
void BuildFramingPlate3D(const FramePoint& a, const FramePoint& b, ObjectRecord* wall);
// A box 6 across along a to b from `lift` above each point down to `lift + depth` above it.
void BuildHeader3D(const FramePoint& a, const FramePoint& b, float lift, float depth, ObjectRecord* wall,
                   const DesignSettings* settings);
void BuildFoundationWall3D(const FramePoint& a, const FramePoint& b, float lift, float depth, ObjectRecord* wall,
                           const DesignSettings* settings);
// One four-corner face as its own item: a stud or plate face (vertical: a face whose first edge
// runs upwards), a header face or a foundation face.
void AddFramingFace3D(const FramePoint& c1, const FramePoint& c2, const FramePoint& c3, const FramePoint& c4,
                      ObjectRecord* wall, bool vertical);
void AddHeaderFace3D(const FramePoint& c1, const FramePoint& c2, const FramePoint& c3, const FramePoint& c4,
                     ObjectRecord* wall);
void AddFoundationFace3D(const FramePoint& c1, const FramePoint& c2, const FramePoint& c3, const FramePoint& c4,
                         ObjectRecord* wall);

// The framing of a four-point roof (kind 14), by its style: trusses of two rafters, a bottom chord
// and their webs every 24 design units from end to end, under the ridge where the roof's style
// puts it, a ridge member and, from the corners of each end whose ridge end is moved, hips (the
// trusses stop where the hips carry the end) or a connector's valleys; a shed roof has single
// rafters. Every member is 2.5 across and 10 deep below its line, each face a framing face (role
// 37) of the roof. The rebuild frames a four-point roof so in the framing phase, in place of its
// slopes.
void BuildRoofFraming3D(ObjectRecord* roof);
// One truss from the eave point A over the ridge point to the eave point B.
void BuildRoofTruss3D(const FramePoint& eaveA, const FramePoint& ridge, const FramePoint& eaveB, ObjectRecord* roof);
// One member from one point to another.
void BuildRafter3D(const FramePoint& from, const FramePoint& to, ObjectRecord* roof);
void BuildTrussWeb3D(const FramePoint& from, const FramePoint& to, ObjectRecord* roof);
