/*
 * Checks what the opening builders leave behind when a request for a record fails. A first,
 * undisturbed build logs its requests and shows which part each belongs to; the same build then
 * runs with one request failing, or with that one and all later ones failing, and the resulting
 * part kinds and heap use are compared with what the log predicts. Two further tests cover keeping
 * the old parts and the limits of the rounding helpers.
 */
#include "builders/opening_parts.h"

#include "builders/door_leaves.h"
#include "builders/door_window_styles.h"
#include "builders/garage_door.h"
#include "builders/opening_lining.h"
#include "builders/testing/opening_fixture.h"

#include <string>

namespace {

class OpeningPartFailureTest : public OpeningPartsTest {
 protected:
  struct Build {
    const char* name;
    int16_t kind, style;
    int16_t vertical, horizontal;
    bool lining;  // through BuildStandardOpeningFrame; otherwise the leaf builder alone
    void (*leaf)(ObjectRecord*, OpeningData*);
  };
  ObjectRecord* Make(const Build& b) {
    ObjectRecord* o = MakeOpening(b.kind, b.style, {0.4f, 0, 0.3f}, {192.4f, 0, 0.3f}, 168, 2);
    Opening(o)->optionA = b.vertical;
    Opening(o)->optionB = b.horizontal;
    Opening(o)->swingOrOffset = 0.3f;
    return o;
  }
  // Rows with `lining` set carry a null `leaf`, so the flag must be tested before the pointer is
  // called.
  static void Run(const Build& b, ObjectRecord* o) {
    if (b.lining)
      BuildStandardOpeningFrame(o);
    else
      b.leaf(o, Opening(o));
  }
};

TEST_F(OpeningPartFailureTest, FailedRecordsSkipAPartOrStopTheBuild) {
  const Build builds[] = {
      {"hinged", ObjectKind::Door, kStyleHingedDoor, 1, 0, true, nullptr},
      {"pocket", ObjectKind::Door, kStylePocketDoor, 1, 0, true, nullptr},
      {"bi-fold", ObjectKind::Door, kStyleBifoldDoor, 1, 0, true, nullptr},
      {"garage", ObjectKind::Door, kStyleGarageDoor, 1, 0, true, nullptr},
      {"French", ObjectKind::Door, kStyleFrenchDoor, 1, 0, true, nullptr},
      {"nine-light", ObjectKind::Door, kStyleNineLightDoor, 1, 0, true, nullptr},
      {"window with grills", ObjectKind::Window, kStyleStandardWindow, 2, 1, true, nullptr},
      {"arch leaf", ObjectKind::Door, kStyleArchDoor, 1, 0, false, BuildArchDoorLeafParts},
  };
  for (const Build& b : builds) {
    SCOPED_TRACE(b.name);
    // Which part each record request belongs to, from a build that succeeds.
    ObjectRecord* whole = Make(b);
    // An object request opens a new part and the requests after it belong to that part: object,
    // point, point, object gives 0, 0, 0, 1. The first request therefore has to be an object, or
    // the index would start at -1.
    std::vector<int32_t> partOf;
    std::vector<bool> isObject;
    {
      ScopedRecordProbe probe;
      Run(b, whole);
      // The count must stay below the probe's limit so that the log is known to hold the whole
      // build.
      ASSERT_LT(ScopedRecordProbe::Count(), ScopedRecordProbe::kMostRequests);
      int32_t part = -1;
      for (int32_t n = 0; n < ScopedRecordProbe::Count(); ++n) {
        const bool object = ScopedRecordProbe::At(n) == ScopedRecordProbe::kObject;
        if (object) ++part;
        partOf.push_back(part);
        isObject.push_back(object);
      }
    }
    const std::vector<int16_t> kinds = Kinds(whole);
    // One object request per finished part is what lets a request's part number index `kinds`.
    ASSERT_EQ(static_cast<size_t>(partOf.back() + 1), kinds.size());
    for (int32_t n = 0; n < static_cast<int32_t>(partOf.size()); ++n) {
      const size_t part = static_cast<size_t>(partOf[n]);
      // With five parts and a failure in part 2, `before` holds the kinds of parts 0 and 1, while
      // `skipped` below holds the four kinds other than part 2.
      const std::vector<int16_t> before(kinds.begin(), kinds.begin() + static_cast<std::ptrdiff_t>(part));
      // A failed point drops its part and stops; a failed lining point keeps the old (empty) list.
      std::vector<int16_t> stopped = before;
      if (b.lining && part == 0) stopped.clear();
      // Only this record fails: a part record is skipped and the others are made.
      std::vector<int16_t> skipped = kinds;
      skipped.erase(skipped.begin() + static_cast<std::ptrdiff_t>(part));
      for (bool from : {false, true}) {
        SCOPED_TRACE("request " + std::to_string(n) + (from ? " and every later one" : " alone"));
        ObjectRecord* o = Make(b);
        // The same build runs again and again: once the allocator's caches are full, a record
        // left behind by each build adds up, while nothing else may change.
        constexpr int kWarmUps = 8;
        constexpr int kBuilds = 4;
        std::vector<int16_t> got;
        size_t heap = 0;
        for (int pass = 0; pass < kWarmUps + kBuilds; ++pass) {
          // The reading is taken after the warm-up passes, so four builds lie between it and the
          // final one. A point lost in each would add at least four times the size allowed below.
          if (pass == kWarmUps) heap = HeapInUse();
          {
            // The first argument fails a single request and the second fails that request and
            // those after it; -1 turns either off. The braces end the probe before the parts are
            // read and freed.
            ScopedRecordProbe probe(from ? -1 : n, from ? n : -1);
            Run(b, o);
          }
          if (pass == 0) got = Kinds(o);
          FreeParts(o);
        }
        const size_t after = HeapInUse();
        // The comparison comes before the subtraction because the sizes are unsigned: a heap that
        // shrank would otherwise wrap to a huge number.
        EXPECT_LT(after > heap ? after - heap : 0, sizeof(OutlinePoint));
        if (!isObject[n])
          EXPECT_EQ(got, stopped);
        else
          EXPECT_EQ(got, from ? before : skipped);
      }
    }
  }
}

TEST_F(OpeningPartFailureTest, FailedLiningPointKeepsTheOldParts) {
  ObjectRecord* door = MakeOpening(ObjectKind::Door, kStyleHingedDoor, {0, 0, 0}, {72, 0, 0}, 80);
  BuildStandardOpeningFrame(door);
  const std::vector<ObjectRecord*> built = Parts(door);
  ASSERT_EQ(built.size(), 11u);
  // Request 0 is the part record itself, so counting starts at the first point. Comparing pointers
  // rather than kinds shows that the old records stayed, not that similar ones were built again.
  for (int32_t n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    ScopedRecordProbe probe(n);
    BuildStandardOpeningFrame(door);
    EXPECT_EQ(Parts(door), built);
  }
}

TEST_F(OpeningPartFailureTest, RoundingHoldsTheWholeRange) {
  EXPECT_EQ(RoundToWhole(2.5f), 3);
  EXPECT_EQ(RoundToWhole(-2.5f), -3);
  // 40000 does not fit a signed 16-bit number, so this fails if the result is ever narrowed to
  // one.
  EXPECT_EQ(RoundToWhole(40000.4f), 40000);
  EXPECT_EQ(TruncateToWhole(-63.9f), -63);
  EXPECT_EQ(TruncateToWhole(1e20f), INT32_MAX);
  EXPECT_EQ(RoundToWhole(-1e20f), INT32_MIN);
  EXPECT_EQ(RoundToWhole(std::nanf("")), 0);
}

}  // namespace
