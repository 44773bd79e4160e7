// Test helper: the structure services replaced by recorders for the length of a test, so that
// what a builder asks of the stair, railing and symbol services can be read back in order.
#pragma once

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
  bool runStartMark = false;      // rail: the mark as the point found it
  int32_t material = 0;
  RGB16 colour = {};
  ValuePair pair = {};
};

struct FlightCall {
  float lines[4][3];  // first start, first end, second start, second end
  float riseLimit, footY, riserHeight, treadDepth;
  int16_t firstHandrail, secondHandrail;
  float handrailHeight;
  FlightLook looks[4];
  bool skirt;
  ValuePair pairs[4];
  int32_t last;
  StairFlightState state;  // as the flight found it
};

class ServiceRecorder {
 public:
  ServiceRecorder() {
    Calls().clear();
    Flights().clear();
    StructureServices& s = TheStructureServices();
    s.buildPostFaces = [](const float* p, float angle, ObjectRecord*, float height, bool fromGround, int32_t material,
                          RGB16 colour, const ValuePair* pair) {
      ServiceCall c{"post"};
      Copy(p, c.at);
      c.angle = angle;
      c.height = height;
      c.flag = fromGround;
      Look(c, material, colour, pair);
      Calls().push_back(c);
    };
    s.buildRailingRun = [](const float* from, const float* to, float angle, ObjectRecord*, float height,
                           float spacing, int32_t material, RGB16 colour, const ValuePair* pair) {
      ServiceCall c{"run"};
      Copy(from, c.at);
      Copy(to, c.to);
      c.angle = angle;
      c.height = height;
      c.spacing = spacing;
      Look(c, material, colour, pair);
      Calls().push_back(c);
    };
    s.addCurvedRailPoint = [](ObjectRecord*, const float* p, float angle, float height, int32_t material,
                              RGB16 colour, const ValuePair* pair, bool baluster) {
      ServiceCall c{"rail"};
      Copy(p, c.at);
      c.angle = angle;
      c.height = height;
      c.flag = baluster;
      c.runStartMark = RailRunStartMark;
      RailRunStartMark = false;
      Look(c, material, colour, pair);
      Calls().push_back(c);
    };
    s.buildStairFlight = [](ObjectRecord*, const float* a, const float* b, const float* c, const float* d,
                            float riseLimit, float footY, float riser, float tread, int16_t first, int16_t second,
                            float handrail, FlightLook l1, FlightLook l2, FlightLook l3, bool skirt,
                            const ValuePair* p1, const ValuePair* p2, const ValuePair* p3, FlightLook l4,
                            const ValuePair* p4, int32_t last) {
      FlightCall f{};
      Copy(a, f.lines[0]);
      Copy(b, f.lines[1]);
      Copy(c, f.lines[2]);
      Copy(d, f.lines[3]);
      f.riseLimit = riseLimit;
      f.footY = footY;
      f.riserHeight = riser;
      f.treadDepth = tread;
      f.firstHandrail = first;
      f.secondHandrail = second;
      f.handrailHeight = handrail;
      f.looks[0] = l1;
      f.looks[1] = l2;
      f.looks[2] = l3;
      f.looks[3] = l4;
      f.skirt = skirt;
      f.pairs[0] = *p1;
      f.pairs[1] = *p2;
      f.pairs[2] = *p3;
      f.pairs[3] = *p4;
      f.last = last;
      f.state = TheStairFlightState();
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
