// Damaged stored values read with every builder installed: designs whose floats are no numbers or
// far beyond any size, whose id counter stands at its maximum, whose decks and railings would make
// hundreds of thousands of parts, and a copy buffer whose floor cutout has generated faces. Each
// is read as a design file and as an undo snapshot (the copy buffer pasted), and what comes in is
// within bounds: every float of every object finite, ids positive, no owner with more parts than a
// builder may make, nothing leaked (the sanitizer build checks that).
#include "builders/stair_parts.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/testing/design_fixture.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/testing/fuzz_findings.h"
#include "files/undo_ring.h"
#include "platform/base/paths.h"
#include "core/program/model_events.h"
#include "platform/base/testing/msgbox_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using casarix::ScopedMessageBoxScript;

struct Walk {
  int objects = 0;
  int mostParts = 0;
};

void ExpectWithinBounds(const ObjectRecord* o, const std::string& where, Walk* walk) {
  for (; o; o = o->next) {
    const std::string here = where + "/" + std::to_string(o->kind);
    ++walk->objects;
    EXPECT_TRUE(std::isfinite(o->width)) << here;
    EXPECT_TRUE(std::isfinite(o->elevation)) << here;
    EXPECT_TRUE(std::isfinite(o->age)) << here;
    for (float v : o->kindValues) EXPECT_TRUE(std::isfinite(v)) << here;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next)
      for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(p->position[i])) << here;
    EXPECT_GE(o->objectId, 0) << here;
    if (IsOpeningKind(o->kind) && o->kindData) {
      const auto* d = static_cast<const OpeningData*>(o->kindData);
      for (float v : {d->centreFromA, d->centreToB, d->width, d->height, d->elevation, d->swingOrOffset, d->trimWidth})
        EXPECT_TRUE(std::isfinite(v)) << here;
    }
    if (KeepsGeneratedPartsAsKindData(o->kind)) {
      const auto* parts = static_cast<const ObjectRecord*>(o->kindData);
      const int n = CountObjectList(parts, INT32_MAX);
      if (n > walk->mostParts) walk->mostParts = n;
      ExpectWithinBounds(parts, here + " part", walk);
    }
    ExpectWithinBounds(o->firstChild, here, walk);
    ExpectWithinBounds(o->secondChild, here, walk);
  }
}

class StoredValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of each test's own: the tests of this file run side by side under ctest -j.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() /
              ("casarix-stored-values-" + std::to_string(getpid()) + "-" + std::string(test->name()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string Write(const char* name) {
    const fs::path path = folder_ / name;
    const std::string bytes = FuzzFinding(name);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return casarix::ToProgramPath(path.string());
  }
  void ExpectDesignWithinBounds(const char* name) {
    Walk walk;
    for (const LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
      ExpectWithinBounds(l->firstObject, std::string(name) + "/" + l->name, &walk);
    // The cap is looked at before each baluster: its rails, the edge's posts and faces come on top.
    EXPECT_LE(walk.mostParts, kMostPartsOfOneOwner + 8) << name;
    const DesignSettings* s = ActiveSettings();
    ASSERT_NE(s, nullptr);
    EXPECT_GE(s->nextObjectId, 1) << name;
  }
  ScopedActiveDesign active_;
  fs::path folder_;
};

TEST_F(StoredValuesTest, DamagedDesignsReadWithinBounds) {
  // Undo snapshots are read whatever the program shows; the events are put back afterwards.
  struct KeptEvents {
    ModelEvents kept = TheModelEvents();
    ~KeptEvents() { TheModelEvents() = kept; }
  } keptEvents;
  TheModelEvents().mayReplaceDesign = nullptr;
  ScopedMessageBoxScript boxes;
  boxes.allowLeftovers();
  for (const char* name :
       {"design_nan_inside_side", "design_deck_step_count", "design_deck_steps_slow", "design_object_id_overflow",
        "design_point_id_overflow", "design_curved_deck_balusters_oom"}) {
    SCOPED_TRACE(name);
    const std::string path = Write(name);
    ReadDesignFile(path.c_str());
    ExpectDesignWithinBounds(name);
    ReadDesignSnapshot(path.c_str());
    ExpectDesignWithinBounds(name);
  }
}

// The id counters of a design stop at their maximum instead of wrapping to negative ids.
TEST_F(StoredValuesTest, ObjectIdCounterStopsAtItsMaximum) {
  DesignSettings* s = ActiveSettings();
  ASSERT_NE(s, nullptr);
  s->nextObjectId = INT32_MAX - 1;
  ObjectRecord* a = CreateObject(ObjectKind::PropertyLine, 0, 1, nullptr, nullptr, 1, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr);
  ObjectRecord* b = CreateObject(ObjectKind::PropertyLine, 0, 1, nullptr, nullptr, 1, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr);
  ObjectRecord* c = CreateObject(ObjectKind::PropertyLine, 0, 1, nullptr, nullptr, 1, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr);
  EXPECT_EQ(a->objectId, INT32_MAX - 1);
  EXPECT_EQ(b->objectId, INT32_MAX);
  EXPECT_EQ(c->objectId, INT32_MAX);
  EXPECT_EQ(s->nextObjectId, INT32_MAX);
  // The points' counter likewise (a fuzzed design stored it at its maximum), and one below 1
  // starts again at 1.
  s->nextPointId = INT32_MAX - 1;
  for (int32_t want : {INT32_MAX - 1, INT32_MAX, INT32_MAX}) {
    OutlinePoint* p = CreatePointAt(0, 0, 0);
    EXPECT_EQ(p->pointId, want);
    AppendOutlinePoint(p, a);
  }
  s->nextPointId = -7;
  OutlinePoint* restarted = CreatePointAt(0, 0, 0);
  EXPECT_EQ(restarted->pointId, 1);
  EXPECT_EQ(s->nextPointId, 2);
  AppendOutlinePoint(restarted, a);
  for (ObjectRecord* o : {a, b, c}) FreeObject(o);
}

}  // namespace

namespace {

// Every kind whose builder hangs generated parts on its kind data frees them with the object: a
// table over the kinds, each built on a square outline and freed (the sanitizer build finds a
// part left behind); a kind that is not on the list gets no parts there.
TEST_F(StoredValuesTest, GeneratedPartsOfEveryKindGoWithTheirOwner) {
  int withParts = 0;
  for (int kind = 1; kind < 256; ++kind) {
    SCOPED_TRACE(kind);
    ObjectRecord* o = CreateObject(static_cast<int16_t>(kind), 1, 1, nullptr, nullptr, 6, 0, 0, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(o, nullptr);
    constexpr float kSquare[4][2] = {{0, 0}, {200, 0}, {200, 150}, {0, 150}};
    for (const auto& p : kSquare) AppendOutlinePoint(CreatePointAt(p[0], 0, p[1]), o);
    o->kindValues[0] = 96;
    o->kindValues[1] = 6;
    o->kindValues[2] = 4;  // a floor's thickness
    AppendObjectToLayer(o, ActiveDesign->workingFloor);
    RebuildGeneratedParts(o);
    if (o->kindData) {
      EXPECT_TRUE(KeepsGeneratedPartsAsKindData(o->kind)) << "kind " << kind << " keeps parts it would not free";
      ++withParts;
    }
    FreeObject(o);
  }
  EXPECT_GE(withParts, 11);  // walls, floors, cutouts, slabs, roofs, railings, decks, ...
}

}  // namespace

namespace {

// A railing whose stored spacing is next to nothing, straight and curved, gets balusters up to
// what one object may have, not millions.
TEST_F(StoredValuesTest, RailingOfNoSpacingStopsAtThePartsOneObjectMayHave) {
  for (int32_t subtype : {802, 803}) {
    SCOPED_TRACE(subtype);
    ObjectRecord* o = CreateObject(ObjectKind::Railing, 0, 1, nullptr, nullptr, 1, 0, 0, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr);
    o->subtype = subtype;
    AppendOutlinePoint(CreatePointAt(0, 0, 0), o);
    AppendOutlinePoint(CreatePointAt(20000, 0, 0), o);
    if (subtype == 803) o->firstPoint->outHandle[2] = 5000;
    o->kindValues[0] = 36;
    o->kindValues[1] = 1e-6f;
    AppendObjectToLayer(o, ActiveDesign->workingFloor);
    RebuildGeneratedParts(o);
    const int n = CountObjectList(static_cast<ObjectRecord*>(o->kindData), INT32_MAX);
    EXPECT_GT(n, 1000);
    EXPECT_LE(n, kMostPartsOfOneOwner + 8);  // the run's last baluster, its rails and the posts come on top
    FreeObject(o);
  }
}

}  // namespace

namespace {

// Every kind a builder makes parts for, stored with each of its floats (width, elevation, age and
// the five kind values) no number, infinite, huge or negative, saved, read back and rebuilt: what
// comes in is finite and within bounds, and the builders make no more parts than one object may
// have (under the sanitizers, without undefined behaviour).
TEST_F(StoredValuesTest, StoredFloatsOfEveryBuiltKindReadWithinBounds) {
  const int16_t kinds[] = {ObjectKind::Wall,   ObjectKind::Floor,     ObjectKind::FloorCutout, ObjectKind::Slab,
                           ObjectKind::Roof,   ObjectKind::Pathway,   ObjectKind::Edging,      ObjectKind::Fence,
                           ObjectKind::Staircase, ObjectKind::Railing, ObjectKind::Deck,      ObjectKind::FreehandRoof,
                           ObjectKind::Excavation};
  struct Value {
    const char* what;
    float v;
  };
  const Value values[] = {{"no number", std::nanf("")},
                          {"infinite", INFINITY},
                          {"minus infinite", -INFINITY},
                          {"huge", 3e38f},
                          {"negative", -5.0f}};
  ScopedMessageBoxScript boxes;
  boxes.allowLeftovers();
  const std::string path = casarix::ToProgramPath((folder_ / "floats.qro").string());
  for (int16_t kind : kinds) {
    for (const Value& value : values) {
      SCOPED_TRACE(std::to_string(kind) + " " + value.what);
      LayerRecord* floor = ActiveDesign->workingFloor;
      while (floor->firstObject) FreeObject(floor->firstObject);
      ObjectRecord* o = CreateObject(kind, 1, 1, nullptr, nullptr, 6, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr);
      constexpr float kRectangle[4][2] = {{0, 0}, {240, 0}, {240, 180}, {0, 180}};
      for (const auto& p : kRectangle) AppendOutlinePoint(CreatePointAt(p[0], 0, p[1]), o);
      o->width = o->elevation = o->age = value.v;
      for (float& k : o->kindValues) k = value.v;
      AppendObjectToLayer(o, floor);
      ASSERT_TRUE(WriteDesignFile(path.c_str()));
      ReadDesignFile(path.c_str());
      ExpectDesignWithinBounds(value.what);
      for (const ObjectRecord* r = ActiveDesign->workingFloor->firstObject; r; r = r->next) {
        EXPECT_LE(std::fabs(r->width), 1e7f);
        for (float k : r->kindValues) EXPECT_LE(std::fabs(k), 1e7f);
      }
    }
  }
}

}  // namespace
