// A staircase, a railing and a deck with steps that reach Carcassa: from an undo snapshot each is
// rebuilt part by part with Carcassa's generators as it is read, and from the copy buffer as far as
// its older stream carries them; a cabinet file holding them opens to its cabinet alone. No message
// is raised.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "apps/carcassa/files/cabinet_file_open.h"
#include "apps/carcassa/model/cabinet_pieces.h"
#include "apps/carcassa/model/cabinet_state.h"
#include "apps/carcassa/engine/cabinet_clipboard.h"
#include "apps/carcassa/engine/cabinet_undo.h"
#include "apps/carcassa/engine/stair_generators.h"
#include "apps/carcassa/program/carcassa_program.h"
#include "apps/carcassa/testing/cabinet_fixture.h"
#include "builders/builder_steps.h"
#include "builders/railing_builder.h"
#include "builders/stair_parts.h"
#include "builders/stair_state.h"
#include "core/program/builder_steps.h"
#include "core/kinds/cabinet_record.h"
#include "core/kinds/deck_steps.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/program/program_profile.h"
#include "core/records/selection.h"
#include "core/testing/object_fixture.h"
#include "files/cabinet_file.h"
#include "platform/base/msgbox.h"
#include "platform/base/testing/temp_folder.h"

namespace {

// What one generated part is: enough to tell a part built otherwise.
struct PartSeen {
  int16_t kind;
  int32_t subtype;
  int32_t material;
  int16_t points;
  float first[3];
  bool operator==(const PartSeen& o) const {
    return kind == o.kind && subtype == o.subtype && material == o.material && points == o.points &&
           std::memcmp(first, o.first, sizeof first) == 0;
  }
};
struct ObjectSeen {
  int16_t kind;
  std::vector<PartSeen> parts;
  int32_t skipped;
};

std::vector<PartSeen> PartsSeen(const ObjectRecord* o) {
  std::vector<PartSeen> v;
  for (auto* p = static_cast<const ObjectRecord*>(o->kindData); p; p = p->next) {
    PartSeen s{p->kind, p->subtype, p->firstPoint ? p->firstPoint->materials[0] : -1, p->pointCount, {}};
    if (p->firstPoint) std::memcpy(s.first, p->firstPoint->position, sizeof s.first);
    v.push_back(s);
  }
  return v;
}
bool Generates(const ObjectRecord* o) {
  return o->kind == ObjectKind::Staircase || o->kind == ObjectKind::Railing || o->kind == ObjectKind::Deck;
}
bool IsSteps(const ObjectRecord* o) { return o->kind == ObjectKind::Steps; }
bool IsWallOrDoor(const ObjectRecord* o) { return o->kind == ObjectKind::Wall || o->kind == ObjectKind::Door; }

std::vector<ObjectSeen>& Seen() {
  static std::vector<ObjectSeen> seen;
  return seen;
}
// The reader's step after each object: a staircase, railing or deck is looked at with its parts.
void NoteObjectRead(ObjectRecord* o) {
  if (Generates(o)) Seen().push_back({o->kind, PartsSeen(o), SkippedStairParts()});
}

int CountOnFloors(bool (*which)(const ObjectRecord*)) {
  int n = 0;
  for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
    for (const ObjectRecord* o = l->firstObject; o; o = o->next) {
      n += which(o);
      for (const ObjectRecord* c = o->firstChild; c; c = c->next) n += which(c);
    }
  return n;
}

class StairArrivalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = *EnsureCabinetRecord();
    // The program's builders, as Carcassa runs with them.
    steps_ = TheBuilderSteps();
    InstallBuilderSteps();
    profile_ = CarcassaProfile();
    profile_.stream.afterObjectRead = NoteObjectRead;
    Seen().clear();
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
  }
  void TearDown() override {
    *TheCabinetRecord = saved_;
    TheBuilderSteps() = steps_;
    casarix::SetMessageBoxResponder(nullptr);
    casarix::ClearMessageBoxLog();
    Seen().clear();
  }

  // A staircase with a landing, a railing with posts at its ends, a deck with steps and a wall
  // with a door, after the cabinet on its floor, the first three built with Carcassa's
  // generators; what those are built of.
  std::vector<ObjectSeen> AddStairs() {
    LayerRecord* floor = CabinetPieceFloor();
    auto make = [&](int16_t kind, std::initializer_list<XYZ> points, uint8_t closed) {
      ObjectRecord* o = CreateObject(kind, closed, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                     nullptr, floor, nullptr);
      for (const XYZ& p : points) AppendOutlinePoint(CreatePointAt(p.x, p.y, p.z), o);
      AppendObjectToLayer(o, floor);
      o->material2 = 1002;
      o->material3 = 1003;
      o->material4 = 1004;
      o->material5 = 1005;
      return o;
    };
    ObjectRecord* stair = make(ObjectKind::Staircase, {{300, 0, 0}, {600, 0, 0}, {600, 0, 300}}, 0);
    stair->subtype = kSubtypeStraightStair;
    const float values[5] = {40, 7.75f, 10, 36, 108};
    std::copy(values, values + 5, stair->kindValues);
    stair->alignment = stair->kindValue = 1;
    stair->age = 1.0f;
    ObjectRecord* railing = make(ObjectKind::Railing, {{300, 0, 400}, {420, 0, 400}}, 0);
    railing->kindValues[0] = 36;
    railing->kindValues[1] = 4;
    railing->firstPoint->flags = railing->firstPoint->next->flags = kRailingPostBit;
    ObjectRecord* deck = make(ObjectKind::Deck, {{700, 0, 0}, {900, 0, 0}, {900, 0, 200}, {700, 0, 200}}, 1);
    deck->kindValues[0] = 24;
    AddDeckStepOnEdge(deck, deck->firstPoint, deck->firstPoint->next);
    if (deck->firstChild && deck->firstChild->kindData) {
      auto* data = static_cast<OpeningData*>(deck->firstChild->kindData);
      data->optionA = data->optionB = 1;
    }
    // A wall with a door: its attachments follow its header in the file as a deck's do.
    ObjectRecord* wall = carcassa_testing::AddWall(floor, 0, 600, 300, 600);
    ObjectRecord* door = CreateObject(ObjectKind::Door, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
    AppendOutlinePoint(CreatePointAt(82, 0, 600), door);
    AppendOutlinePoint(CreatePointAt(118, 0, 600), door);
    auto* opening = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
    opening->kind = ObjectKind::Door;
    opening->hostPointA = wall->firstPoint;
    opening->hostPointB = wall->firstPoint->next;
    opening->centreFromA = 100;
    opening->width = 36;
    door->kindData = opening;
    door->layer = floor;
    AppendChildObject(door, wall);
    RebuildStaircaseForCabinet(stair);
    RebuildRailingForCabinet(railing);
    RebuildDeckForCabinet(deck);
    std::vector<ObjectSeen> built;
    for (ObjectRecord* o : {stair, railing, deck}) built.push_back({o->kind, PartsSeen(o), 0});
    return built;
  }
  static void ExpectSeenAsBuilt(const std::vector<ObjectSeen>& built) {
    ASSERT_EQ(Seen().size(), built.size());
    for (size_t k = 0; k < built.size(); ++k) {
      SCOPED_TRACE(built[k].kind);
      EXPECT_EQ(Seen()[k].kind, built[k].kind);
      EXPECT_FALSE(built[k].parts.empty());
      EXPECT_EQ(Seen()[k].parts.size(), built[k].parts.size());
      for (size_t i = 0; i < built[k].parts.size() && i < Seen()[k].parts.size(); ++i) {
        const PartSeen &a = built[k].parts[i], &b = Seen()[k].parts[i];
        EXPECT_TRUE(a == b) << "part " << i << ": kind " << a.kind << "/" << b.kind << " subtype " << a.subtype << "/"
                            << b.subtype << " material " << a.material << "/" << b.material << " points " << a.points
                            << "/" << b.points << " at " << a.first[0] << "," << a.first[1] << "," << a.first[2]
                            << " / " << b.first[0] << "," << b.first[1] << "," << b.first[2];
        if (!(a == b)) break;
      }
      EXPECT_EQ(Seen()[k].skipped, 0);
    }
  }

  CabinetRecord saved_{};
  BuilderSteps steps_{};
  ProgramProfile profile_;
  casarix::TempFolder folder_;
};

// Every object of a cabinet file was taken as a slab from its header on, so a deck with steps left
// its attachments in the stream: the rest of the file read as damage and the file was refused
// with the damaged-file message. Each is read whole by its own kind, then taken as a slab, and
// freed with the file's other objects once the cabinet is laid out.
TEST_F(StairArrivalTest, ACabinetFileWithStairsAndAttachmentsOpensToTheCabinetAlone) {
  ScopedProgramProfile carcassa(profile_);
  ScopedActiveDesign design;
  carcassa_testing::MakeCabinet(kBaseCabinet, 2);
  const CabinetRecord written = *TheCabinetRecord;
  int pieces = 0;
  for (const ObjectRecord* o = CabinetPieceFloor()->firstObject; o; o = o->next) ++pieces;
  AddStairs();
  const std::string path = folder_.program("stairs.QCA");
  ASSERT_TRUE(WriteCabinetFileOf(path.c_str(), written, 0, CabinetPieceFloor()->firstObject));
  Seen().clear();
  ASSERT_TRUE(LoadCabinetFile(path.c_str()))
      << (casarix::MessageBoxLog().empty() ? "" : casarix::MessageBoxLog()[0].text);
  EXPECT_TRUE(Seen().empty()) << "a cabinet file's objects arrive as slabs";
  EXPECT_EQ(CountOnFloors(Generates) + CountOnFloors(IsSteps) + CountOnFloors(IsWallOrDoor), 0)
      << "nothing but the cabinet stays";
  int after = 0;
  for (const ObjectRecord* o = CabinetPieceFloor()->firstObject; o; o = o->next) ++after;
  EXPECT_EQ(after, pieces) << "the cabinet's pieces alone";
  EXPECT_EQ(std::memcmp(TheCabinetRecord->bytes, written.bytes, kCabinetRecordSize), 0);
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
}

TEST_F(StairArrivalTest, AnUndoSnapshotRebuildsTheStairsTheSameWay) {
  ScopedProgramProfile carcassa(profile_);
  ScopedActiveDesign design;
  carcassa_testing::MakeCabinet(kBaseCabinet, 2);
  const std::vector<ObjectSeen> built = AddStairs();
  const std::string path = folder_.program("snapshot.dat");
  ASSERT_TRUE(StoreUndoSnapshotForCabinet(path.c_str()));
  Seen().clear();
  ASSERT_TRUE(RestoreUndoSnapshotForCabinet(path.c_str()));
  ExpectSeenAsBuilt(built);
  EXPECT_EQ(CountOnFloors(Generates), 3) << "a snapshot is the whole design";
  EXPECT_EQ(CountOnFloors(IsSteps), 1);
  EXPECT_EQ(CountOnFloors(IsWallOrDoor), 2);
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
}

// The copy buffer is a 10700 stream, and that version cannot carry all of a staircase or a deck
// step: its reader gives a staircase pen style and fill style 0 (the stringer and base choice of
// later versions), and its 60-byte opening record holds a step's first handrail word only, the
// second lying in two spare bytes. A pasted staircase and deck are therefore rebuilt exactly as
// the originals would be with those three values at 0; the railing comes back exactly as built.
TEST_F(StairArrivalTest, APastedCopyRebuildsTheStairsAsTheCopyBufferCarriesThem) {
  ScopedProgramProfile carcassa(profile_);
  ScopedActiveDesign design;
  carcassa_testing::MakeCabinet(kBaseCabinet, 2);
  const std::vector<ObjectSeen> built = AddStairs();
  std::vector<ObjectRecord*> copied;
  for (ObjectRecord* o = CabinetPieceFloor()->firstObject; o; o = o->next)
    if (Generates(o)) copied.push_back(o), SelectPlanObject(o, 1, false);
  ASSERT_EQ(copied.size(), 3u);
  CopySelectionToClipboardForCabinet();
  // What the buffer holds of them: the originals with the fields it drops at 0, rebuilt.
  ObjectRecord *stair = copied[0], *deck = copied[2];
  ASSERT_EQ(stair->kind, ObjectKind::Staircase);
  ASSERT_EQ(deck->kind, ObjectKind::Deck);
  ASSERT_TRUE(deck->firstChild && deck->firstChild->kindData);
  EXPECT_NE(stair->penStyle, 0) << "the original has the stringer the buffer cannot carry";
  auto* step = static_cast<OpeningData*>(deck->firstChild->kindData);
  stair->penStyle = stair->fillStyle = 0;
  step->optionB = 0;
  RebuildStaircaseForCabinet(stair);
  RebuildDeckForCabinet(deck);
  std::vector<ObjectSeen> carried;
  for (ObjectRecord* o : copied) carried.push_back({o->kind, PartsSeen(o), 0});
  EXPECT_FALSE(carried[0].parts == built[0].parts) << "a stringer differs";
  EXPECT_TRUE(carried[1].parts == built[1].parts);
  EXPECT_LT(carried[2].parts.size(), built[2].parts.size()) << "the second handrail of the step is gone";

  Seen().clear();
  PasteFromStreamForCabinet();
  ExpectSeenAsBuilt(carried);
  EXPECT_EQ(CountOnFloors(Generates), 6) << "the copies beside what was copied";
  EXPECT_EQ(CountOnFloors(IsSteps), 2);
  for (const ObjectRecord* o = CabinetPieceFloor()->firstObject; o; o = o->next) {
    if (!IsObjectSelected(o)) continue;
    if (o->kind == ObjectKind::Staircase) EXPECT_EQ(o->penStyle | o->fillStyle, 0);
    if (o->kind == ObjectKind::Deck && o->firstChild && o->firstChild->kindData) {
      const auto* pasted = static_cast<const OpeningData*>(o->firstChild->kindData);
      EXPECT_EQ(pasted->optionA, 1) << "the first handrail word travels";
      EXPECT_EQ(pasted->optionB, 0);
    }
  }
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
}

}  // namespace
