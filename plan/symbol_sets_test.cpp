/*
 * Checks the symbol sets against generated symbol files in a temporary program folder. One test
 * loads intact files and measures the parts of each kind; the other removes, renames and shortens
 * files and looks at the holders and the messages. The sets are globals that a load keeps once
 * built, so they are freed around each test.
 */
#include "plan/symbol_sets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/symbol_templates.h"
#include "core/testing/design_fixture.h"
#include "core/testing/program_folder.h"
#include "core/text/units.h"
#include "files/object_records.h"
#include "files/symbol_file.h"
#include "materials/content_maker.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"

namespace {

class SymbolSetsTest : public ::testing::Test {
 protected:
  // The sets are freed first because a load would otherwise keep the earlier ones and never read
  // the files written here. ASSERT_TRUE ends the set-up if those files cannot be written.
  void SetUp() override {
    FreeSymbolSets();
    casarix::ClearMessageBoxLog();
    ASSERT_TRUE(WriteContentFiles(casarix::ResolvePath(casarix::GetProgramFolder()), MakeContentFiles("symbols")));
  }
  void TearDown() override { FreeSymbolSets(); }
  // The reader option is global: it is set for both loads and put back afterwards, so that other
  // reads are not affected.
  static void Load() {
    ReaderOptions.idsCleared = true;
    LoadSymbolSet2D();
    LoadSymbolSet3D();
    ReaderOptions.idsCleared = false;
  }
  static std::vector<int> Kinds(const ObjectRecord* set) {
    std::vector<int> kinds;
    for (const ObjectRecord* h = set; h; h = h->next) kinds.push_back(h->kind);
    return kinds;
  }
  // min x, max x, min z, max z of the holder's parts, in inches.
  static std::vector<float> Extent(const ObjectRecord* holder) {
    // The limits start reversed so that the first point replaces them all. A holder without points
    // keeps these huge values, so the callers use holders that have parts.
    std::vector<float> e = {1e9f, -1e9f, 1e9f, -1e9f};
    for (const ObjectRecord* p = holder->firstChild; p; p = p->next)
      for (const OutlinePoint* q = p->firstPoint; q; q = q->next) {
        e[0] = std::min(e[0], q->position[0]), e[1] = std::max(e[1], q->position[0]);
        e[2] = std::min(e[2], q->position[2]), e[3] = std::max(e[3], q->position[2]);
      }
    for (float& v : e) v = PlanPointsToDesign(v, ActiveSettings(), 0);
    return e;
  }
  ScopedProgramFolder folder_;
  ScopedActiveDesign design_;
};

TEST_F(SymbolSetsTest, TheBuiltInFilesGiveEveryKindItsPartsInBothSets) {
  Load();
  std::vector<int> table;
  for (const SymbolFileName& row : kSymbolFiles) table.push_back(row.kind);
  EXPECT_EQ(Kinds(SymbolSet2D), table) << "the 2D set in the table's order";
  // The 3D set is checked here for its number only; the loop below then finds each of its kinds by
  // name of the table row.
  ASSERT_EQ(Kinds(SymbolSet3D).size(), 51u);
  for (const SymbolFileName& row : kSymbolFiles) {
    SCOPED_TRACE(row.kind);
    for (ObjectRecord* set : {SymbolSet2D, SymbolSet3D}) {
      ObjectRecord* holder = FindSymbolHolder(set, row.kind);
      ASSERT_NE(holder, nullptr);
      ASSERT_NE(holder->firstChild, nullptr);
      for (ObjectRecord* p = holder->firstChild; p; p = p->next) {
        EXPECT_EQ(p->kind, row.kind);
        EXPECT_EQ(p->objectId, 0);
        EXPECT_EQ(p->rows, set == SymbolSet2D ? 1 : 2) << "plan outlines, and blocks of two rows";
      }
      const std::vector<float> e = Extent(holder);
      EXPECT_NEAR(e[0], -e[1], 0.01f) << "centred across";
      if (IsCentredSymbolKind(row.kind))
        EXPECT_NEAR(e[2], -e[3], 0.01f) << "centred in depth";
      else
        EXPECT_NEAR(e[2], 0, 0.01f) << "the front edge on the wall face";
    }
    EXPECT_EQ(FindSymbolTemplate(row.kind), FindSymbolHolder(SymbolSet3D, row.kind)) << "the 3D holders are the templates";
  }
  // The tub-like plan symbols have their nominal sizes, which the plan scales from.
  const struct {
    int kind;
    float length, depth;
  } tubs[] = {{95, 60, 30}, {96, 60, 42}, {97, 48, 36}};
  // Length is the extent in x and depth the extent in z, so kind 95 must measure 60 by 30 inches
  // in its 2D symbol.
  for (const auto& t : tubs) {
    const std::vector<float> e = Extent(FindSymbolHolder(SymbolSet2D, t.kind));
    EXPECT_NEAR(e[1] - e[0], t.length, 0.01f) << t.kind;
    EXPECT_NEAR(e[3] - e[2], t.depth, 0.01f) << t.kind;
  }
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
  // Built once: a second load keeps the sets.
  ObjectRecord* first = SymbolSet2D;
  // The same first holder at the same address shows that the list was kept and not built again
  // with equal contents.
  Load();
  EXPECT_EQ(SymbolSet2D, first);
}

TEST_F(SymbolSetsTest, AMissingFileLeavesItsHolderEmptyAndADamagedOneIsReportedOnce) {
  namespace fs = std::filesystem;
  const std::string folder = casarix::ResolvePath(casarix::GetProgramFolder() + "\\OBJECTS\\SYMBOL2D");
  fs::remove(fs::path(folder) / "TOILET2D.QTM");
  // Names are found without regard to case.
  fs::rename(fs::path(folder) / "LtPoint2D.qtm", fs::path(folder) / "LTPOINT2D.QTM");
  // Cut to 4000 bytes, both files still exist but can no longer be read whole, which is a
  // different case from the file removed above.
  for (const char* name : {"SHOWER2D.QTM", "STDTUB2D.QTM"}) fs::resize_file(fs::path(folder) / name, 4000);
  casarix::ScopedMessageBoxScript boxes;
  boxes.expect(kSymbolFormatText, IDOK);
  Load();
  EXPECT_EQ(Kinds(SymbolSet2D).size(), 51u);
  // Kinds 90, 95 and 97 are the ones whose 2D file was removed or cut short. Their holders stay in
  // the list without parts, so the count above is still 51.
  EXPECT_EQ(FindSymbolHolder(SymbolSet2D, 90)->firstChild, nullptr);
  EXPECT_EQ(FindSymbolHolder(SymbolSet2D, 95)->firstChild, nullptr);
  EXPECT_EQ(FindSymbolHolder(SymbolSet2D, 97)->firstChild, nullptr);
  EXPECT_NE(FindSymbolHolder(SymbolSet2D, 152)->firstChild, nullptr);
  // Only the 2D file was removed, so the same kind still has its parts in the 3D set.
  EXPECT_NE(FindSymbolHolder(SymbolSet3D, 90)->firstChild, nullptr);
  // Two damaged files and a missing one give a single message: the second damaged file adds none,
  // and neither does the missing one.
  EXPECT_EQ(boxes.shown().size(), 1u) << "one message for the load";
}

}  // namespace
