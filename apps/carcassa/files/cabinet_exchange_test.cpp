// Carcassa's reply as Casarix reads it: the materials of the objects it hands back.
#include "apps/carcassa/files/cabinet_exchange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/carcassa/model/cabinet_state.h"
#include "apps/carcassa/model/carcassa_profile.h"
#include "apps/casarix/program/casarix_profile.h"
#include "core/appearance/texture_table.h"
#include "core/program/program_profile.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/testing/design_fixture.h"
#include "files/addon_exchange.h"
#include "files/exchange_file.h"
#include "platform/base/testing/temp_folder.h"

namespace {

// Every material field of an object: its five materials and both materials of each point.
std::vector<int32_t> MaterialsOf(const ObjectRecord* o) {
  std::vector<int32_t> m = {o->material1, o->material2, o->material3, o->material4, o->material5};
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) m.insert(m.end(), {p->materials[0], p->materials[1]});
  return m;
}

void SetMaterials(ObjectRecord* o, int32_t id) {
  o->material1 = o->material2 = o->material3 = o->material4 = o->material5 = id;
  for (OutlinePoint* p = o->firstPoint; p; p = p->next) p->materials[0] = p->materials[1] = id;
}

// The exchange state of a run that was handed a file of the version, put back afterwards.
class ReplyState {
 public:
  explicit ReplyState(int32_t version) : header_(LastAddOnExchangeHeader), cabinet_(ReceivedCabinet) {
    held_.swap(AddOnExchangeHeldDesign);  // started by Casarix: a reply, not the file written back
    LastAddOnExchangeHeader = {};
    LastAddOnExchangeHeader.read = true;
    LastAddOnExchangeHeader.version = version;
    ReceivedCabinet = {};
  }
  ~ReplyState() {
    LastAddOnExchangeHeader = header_;
    ReceivedCabinet = cabinet_;
    held_.swap(AddOnExchangeHeldDesign);
  }
  ReplyState(const ReplyState&) = delete;
  ReplyState& operator=(const ReplyState&) = delete;

 private:
  AddOnExchangeHeader header_;
  KeptCabinet cabinet_;
  std::string held_;
};

// Regression: Carcassa's reply wrote each material id as a plain int32 where Casarix's reader
// takes a material reference: a -1, the reference's escape, was read as a named material and the
// name's length taken from the next field, out of step; a custom material (a number of Carcassa's
// run, 20000 and up) was read as none, or as the texture Casarix happened to have under that
// number. Each material now reads back in Casarix as the same: a built-in one as itself, a custom
// one by its name, none as none; before 8000, where the file can name no material, a custom one
// goes as none rather than as another.
TEST(CabinetExchangeTest, CasarixReadsEachMaterialOfTheReplyAsTheSame) {
  enum class Want { kItself, kNone, kCherry };
  struct Case {
    const char* name;
    int32_t id;  // kCherryId and kUnnamedId stand for the custom ids of the run
    Want want, wantBefore8000;
  };
  constexpr int32_t kCherryId = -20000, kUnnamedId = -20001;
  const Case cases[] = {
      {"none", 0, Want::kNone, Want::kNone},
      {"a built-in material", 850, Want::kItself, Want::kItself},
      {"-1", -1, Want::kNone, Want::kNone},
      {"a custom material the design names", kCherryId, Want::kCherry, Want::kNone},
      {"a custom id the design does not name", kUnnamedId, Want::kNone, Want::kNone},
  };
  casarix::TempFolder folder;
  const std::string path = folder.program("Data.QXF");
  for (int32_t version : kExchangeVersions) {
    SCOPED_TRACE(version);
    ReplyState state(version);
    // Carcassa's design: an object of each case's material on the first floor.
    ScopedProgramProfile carcassa(CarcassaProfile());
    ScopedActiveDesign own;
    const int32_t cherry = RegisterTextureName("Cherry.QTX");
    const int32_t unnamed = cherry + 500;
    ASSERT_GE(cherry, kFirstCustomTextureId);
    for (const Case& c : cases) {
      ObjectRecord* o = CreateObject(ObjectKind::ClosedPolygon, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr);
      for (float x : {0.0f, 40.0f, 40.0f}) AppendOutlinePoint(CreatePointAt(x, 0, x == 40.0f ? 40.0f : 0.0f), o);
      SetMaterials(o, c.id == kCherryId ? cherry : c.id == kUnnamedId ? unnamed : c.id);
      AppendObjectToLayer(o, FindLayerByName("First Floor"));
    }
    ASSERT_TRUE(WriteExchangeReplyForCabinet(path.c_str()));

    // Casarix's design, whose texture table has other textures under the same numbers.
    ScopedProgramProfile casarix(CasarixProfile());
    ScopedActiveDesign hub;
    NewTextureTableEntry(cherry, "Pine.QTX");
    NewTextureTableEntry(unnamed, "Walnut.QTX");
    ASSERT_TRUE(ReadExchangeFile(path.c_str()));
    std::vector<const ObjectRecord*> read;
    for (const ObjectRecord* o = FindLayerByName("First Floor")->firstObject; o; o = o->next) read.push_back(o);
    ASSERT_EQ(read.size(), std::size(cases));
    for (size_t i = 0; i < read.size(); ++i) {
      const Case& c = cases[i];
      SCOPED_TRACE(c.name);
      const Want want = version < 8000 ? c.wantBefore8000 : c.want;
      for (int32_t m : MaterialsOf(read[i])) {
        switch (want) {
          case Want::kItself: EXPECT_EQ(m, c.id); break;
          case Want::kNone: EXPECT_EQ(m, 0); break;
          case Want::kCherry:
            ASSERT_NE(GetTextureName(m), nullptr) << m;
            EXPECT_STREQ(GetTextureName(m), "Cherry.QTX");
            break;
        }
      }
    }
  }
}

}  // namespace
