// Test helper: the structure services replaced by recorders for the length of a test, so that
// what a builder asks of the stair, railing and symbol services can be read back in order.
#pragma once

#include "builders/stair_parts.h"
#include "builders/stair_state.h"
#include "builders/structure_services.h"

#include <string>
#include <vector>

struct ServiceCall {
  std::string what;               // "post", "run", "rail" or "flight"
  float at[3] = {};               // post, rail point: the position; run: the start
  float to[3] = {};               // run: the end
  float angle = 0;
  float height = 0;               // post and run heights, rail height
  float spacing = 0;              // run: the baluster spacing
  bool flag = false;              // post: from the ground; rail: with a baluster
  bool runStartMark = false;      // rail: the first-baluster flag as the point found it
  int32_t material = 0;
  RGB16 colour = {};
  ValuePair pair = {};
};

// A material and colour as a flight was given them.
struct FlightLook {
  int32_t material;
  RGB16 colour;
};

struct FlightCall {
  float lines[4][3];  // L0, L1, R0, R1
  float total, y0, riser, depth;
  int32_t leftHandrail, rightHandrail;
  float handrailHeight;
  FlightLook tread, baluster, newel;
  uint8_t skirt;
  ValuePair treadPair, balusterPair, newelPair;
  int32_t flightIndex;
  StairBuildState state;  // as the flight found it
};

class ServiceRecorder {
 public:
  ServiceRecorder() {
    Calls().clear();
    Flights().clear();
    StructureServices& s = TheStructureServices();
    s.buildPostFaces = [](const float* p, float angle, ObjectRecord*, float height, uint8_t fromBase, int32_t material,
                          int32_t colour, int16_t colour3, const ValuePair* pair) {
      ServiceCall c{"post"};
      Copy(p, c.at);
      c.angle = angle;
      c.height = height;
      c.flag = fromBase != 0;
      Look(c, material, UnpackColour(colour, colour3), pair);
      Calls().push_back(c);
    };
    s.buildDeckEdgeRailSection = [](const float* from, const float* to, float angle, ObjectRecord*, float height,
                                    float spacing, int32_t material, int32_t colour, int16_t colour3,
                                    const ValuePair* pair) {
      ServiceCall c{"run"};
      Copy(from, c.at);
      Copy(to, c.to);
      c.angle = angle;
      c.height = height;
      c.spacing = spacing;
      Look(c, material, UnpackColour(colour, colour3), pair);
      Calls().push_back(c);
    };
    s.addDeckEdgeBaluster = [](ObjectRecord*, float x, float y, float z, float angle, float height, int32_t material,
                               int32_t colour, int16_t colour3, const ValuePair* pair, uint8_t keep) {
      ServiceCall c{"rail"};
      c.at[0] = x;
      c.at[1] = y;
      c.at[2] = z;
      c.angle = angle;
      c.height = height;
      c.flag = keep != 0;
      c.runStartMark = TheStairBuildState().firstBaluster != 0;
      TheStairBuildState().firstBaluster = 0;
      Look(c, material, UnpackColour(colour, colour3), pair);
      Calls().push_back(c);
    };
    s.buildStraightFlight = [](ObjectRecord*, float* L0, const float* L1, float* R0, const float* R1, float total,
                               float y0, float riser, float depth, int32_t left, int32_t right, float handrail,
                               int32_t tm, int32_t tc, int16_t tc3, int32_t bm, int32_t bc, int16_t bc3,
                               uint8_t skirt, const ValuePair* tp, const ValuePair* bp, int32_t nm, int32_t nc,
                               int16_t nc3, const ValuePair* np, int32_t index) {
      FlightCall f{};
      Copy(L0, f.lines[0]);
      Copy(L1, f.lines[1]);
      Copy(R0, f.lines[2]);
      Copy(R1, f.lines[3]);
      f.total = total;
      f.y0 = y0;
      f.riser = riser;
      f.depth = depth;
      f.leftHandrail = left;
      f.rightHandrail = right;
      f.handrailHeight = handrail;
      f.tread = {tm, UnpackColour(tc, tc3)};
      f.baluster = {bm, UnpackColour(bc, bc3)};
      f.newel = {nm, UnpackColour(nc, nc3)};
      f.skirt = skirt;
      f.treadPair = *tp;
      f.balusterPair = *bp;
      f.newelPair = *np;
      f.flightIndex = index;
      f.state = TheStairBuildState();
      Flights().push_back(f);
    };
  }
  ~ServiceRecorder() { ResetStructureServices(); }
  ServiceRecorder(const ServiceRecorder&) = delete;
  ServiceRecorder& operator=(const ServiceRecorder&) = delete;

  static std::vector<ServiceCall>& Calls() {
    static std::vector<ServiceCall> calls;
    return calls;
  }
  static std::vector<FlightCall>& Flights() {
    static std::vector<FlightCall> flights;
    return flights;
  }
  static std::vector<ServiceCall> CallsOf(const std::string& what) {
    std::vector<ServiceCall> v;
    for (const ServiceCall& c : Calls())
      if (c.what == what) v.push_back(c);
    return v;
  }

 private:
  static void Copy(const float* from, float* to) {
    for (int k = 0; k < 3; ++k) to[k] = from[k];
  }
  static void Look(ServiceCall& c, int32_t material, RGB16 colour, const ValuePair* pair) {
    c.material = material;
    c.colour = colour;
    c.pair = pair ? *pair : ValuePair{};
  }
};
