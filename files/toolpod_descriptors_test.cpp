/*
 * Checks how tool descriptors, INI-style text files in the PlugIns folder, become records, lookups
 * and entries of a design. Each test runs against a temporary program folder: the helpers build
 * the lines, the fixture writes them to disk, and the readers under test take them from there. The
 * tests that need a design share the global ActiveDesign and ToolpodCategoryFilter, which the
 * fixture resets afterwards. A design must be active before the fixture's list helpers are called,
 * since they follow its pointers unchecked.
 */
#include "files/toolpod_descriptors.h"

#include "core/records/design.h"
#include "core/records/embedded_data.h"
#include "files/toolpod_categories.h"
#include "platform/base/paths.h"
#include "platform/base/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using casarix::TempFolder;

// Returns each record through FreeToolpodRecord, even when a failed ASSERT leaves the test early.
struct RecordDeleter {
  void operator()(ToolpodRecord* r) const { FreeToolpodRecord(r); }
};
using Record = std::unique_ptr<ToolpodRecord, RecordDeleter>;

// A descriptor with the keys given, one "key=value" line each.
std::string Descriptor(const std::vector<std::string>& lines) {
  // Without lines the file still has its section header, so the "no keys" case tests missing keys,
  // not a missing section.
  std::string text = "[Description]\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The keys of a tool that is valid as it stands.
std::vector<std::string> Valid(int id, const std::string& folder = "Stairs") {
  // No version keys and no Menu are given, so a test that leaves them out gets the defaults.
  return {"ID=" + std::to_string(id), "Type=1", "Directory=" + folder, "Image=tool.ico", "PlugIn=tool"};
}

// Replaces the first line that has the same key, or appends the line when none has. The key
// compared includes its '=', so "ID=0" replaces "ID=5" but would pass over a longer key that
// starts with "ID". The line must contain a '=': without one, npos + 1 wraps to 0 and the empty
// key matches the first line. The list is taken by value, so calls can be nested.
std::vector<std::string> With(std::vector<std::string> lines, const std::string& line) {
  const std::string key = line.substr(0, line.find('=') + 1);
  for (std::string& l : lines)
    if (l.compare(0, key.size(), key) == 0) {
      l = line;
      return lines;
    }
  lines.push_back(line);
  return lines;
}

class ToolpodDescriptorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.mkdir("PlugIns");
    casarix::SetProgramFolder(folder_.program().c_str());
  }
  // These globals outlive the fixture: a design or filter left here would reach the next test, and
  // the program folder would name a temporary folder that is no longer in use.
  void TearDown() override {
    if (ActiveDesign) FreeDesignRecord(ActiveDesign);
    ActiveDesign = nullptr;
    ToolpodCategoryFilter.clear();
    casarix::SetProgramFolder(nullptr);
  }
  void Write(const std::string& name, const std::vector<std::string>& lines) {
    folder_.write("PlugIns/" + name, Descriptor(lines));
  }
  // Uses backslashes, as the record's own paths are expected to, so the result can be compared
  // with them directly.
  std::string PathOf(const std::string& name) const { return folder_.program() + "\\PlugIns\\" + name; }
  static std::vector<std::string> Categories() {
    std::vector<std::string> names;
    for (const AddOnCategory* c = ActiveDesign->addOnCategories; c; c = c->next) names.push_back(c->name);
    return names;
  }
  // Gives the ids in list order with duplicates kept, and checks on the way that each block is
  // still empty. EXPECT is used because ASSERT needs a function that returns void.
  static std::vector<int32_t> Blocks() {
    std::vector<int32_t> ids;
    for (const EmbeddedDataBlock* b = ActiveDesign->embeddedData; b; b = b->next) {
      EXPECT_EQ(b->length, 0);
      EXPECT_EQ(b->data, nullptr);
      ids.push_back(b->toolId);
    }
    return ids;
  }

  TempFolder folder_;
};

TEST_F(ToolpodDescriptorsTest, AValidDescriptorGivesEveryFieldWithItsPathsBuiltFromTheProgramFolder) {
  Write("Stairs.QEG", {"ID=41", "Type=3", "DeveloperID=9", "RefID=-20", "FileVersion=9000", "MinFileVersion=7500",
                       "Directory=Stairs", "Image=stairs.ico", "PlugIn=stairs", "DisplayName=Stair Builder"});
  const ToolpodVersions v = ReadToolpodVersions(PathOf("Stairs.QEG"));
  EXPECT_EQ(v.fileVersion, 9000);
  EXPECT_EQ(v.minFileVersion, 7500);
  Record r(ReadToolpodDescriptor(41, PathOf("Stairs.QEG"), v.fileVersion, v.minFileVersion));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->id, 41);
  EXPECT_EQ(r->type, 3);
  EXPECT_EQ(r->developerId, 9);
  EXPECT_EQ(r->refId, -20);
  EXPECT_EQ(r->fileVersion, 9000);
  EXPECT_EQ(r->minFileVersion, 7500);
  EXPECT_EQ(r->descriptorPath, PathOf("Stairs.QEG"));
  // Directory is joined to PlugIns, then Image and PlugIn to that folder. PlugIn is taken as
  // written: "stairs" gets no extension.
  EXPECT_EQ(r->folderPath, folder_.program() + "\\PlugIns\\Stairs");
  EXPECT_EQ(r->imagePath, folder_.program() + "\\PlugIns\\Stairs\\stairs.ico");
  EXPECT_EQ(r->programPath, folder_.program() + "\\PlugIns\\Stairs\\stairs");
  EXPECT_EQ(ReadToolpodDisplayName(*r), "Stair Builder");
  // The ID asked for is checked first.
  EXPECT_FALSE(Record(ReadToolpodDescriptor(42, PathOf("Stairs.QEG"), 9000, 7500)));
  // Without versions a tool reads and writes version 5000.
  Write("Plain.QEG", Valid(3));
  EXPECT_EQ(ReadToolpodVersions(PathOf("Plain.QEG")).fileVersion, 5000);
  EXPECT_EQ(ReadToolpodVersions(PathOf("Plain.QEG")).minFileVersion, 5000);
  Write("Min.QEG", With(Valid(3), "FileVersion=10000"));
  EXPECT_EQ(ReadToolpodVersions(PathOf("Min.QEG")).minFileVersion, 10000) << "defaults to the FileVersion read";
}

TEST_F(ToolpodDescriptorsTest, ADescriptorMissingAKeyOrPointingOutsideItsFolderGivesNoRecord) {
  // A path is judged by its parts, not its first characters. "A/../../b" goes down one level, back
  // up, then one above the start, so it is refused, while "..Tools" and "...ico" have no part that
  // is exactly ".." and pass. The byte 0xC9 is negative where char is signed, and must still count
  // as an ordinary letter.
  const struct {
    const char* name;
    std::vector<std::string> lines;
    bool valid;
  } cases[] = {
      {"no keys", {}, false},
      {"valid", Valid(5), true},
      {"no Directory", {"ID=5", "Type=1", "Image=a.ico", "PlugIn=a"}, false},
      {"no Image", {"ID=5", "Type=1", "Directory=A", "PlugIn=a"}, false},
      {"empty PlugIn", With(Valid(5), "PlugIn="), false},
      {"ID 0", With(Valid(5), "ID=0"), false},
      {"Type 0", With(Valid(5), "Type=0"), false},
      {"Type negative", With(Valid(5), "Type=-2"), false},
      {"FileVersion 0", With(Valid(5), "FileVersion=0"), false},
      {"Directory climbs out", With(Valid(5), "Directory=..\\..\\etc"), false},
      {"Directory climbs out later", With(Valid(5), "Directory=A/../../b"), false},
      {"Image climbs out", With(Valid(5), "Image=..\\x.ico"), false},
      {"PlugIn is absolute", With(Valid(5), "PlugIn=\\bin\\sh"), false},
      {"PlugIn is absolute with slashes", With(Valid(5), "PlugIn=/bin/sh"), false},
      {"Directory with a drive", With(Valid(5), "Directory=C:\\Tools"), false},
      {"names that only start with dots", With(With(Valid(5), "Directory=..Tools"), "Image=...ico"), true},
      {"Directory under a subfolder", With(Valid(5), "Directory=Vendor\\Stairs"), true},
      {"Directory starting with a non-ASCII letter", With(Valid(5), "Directory=\xC9vier"), true},
      {"a damaged file", {"\x01\xFF garbage", "ID=5=3", "[[Type=1"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case overwrites the same file, so the folder holds one descriptor and the lookup by id
    // 5 answers for this case alone.
    Write("Tool.QEG", c.lines);
    const ToolpodVersions v = ReadToolpodVersions(PathOf("Tool.QEG"));
    Record r(ReadToolpodDescriptor(5, PathOf("Tool.QEG"), v.fileVersion, v.minFileVersion));
    EXPECT_EQ(r != nullptr, c.valid);
    EXPECT_EQ(IsToolpodInstalled(5), c.valid);
    // No id is asked for here, so "ID=0" has to be refused for its own value; above, it would
    // already fail as a mismatch with 5.
    Record byFile(ReadToolpodDescriptorOfFile(PathOf("Tool.QEG"), v.fileVersion, v.minFileVersion));
    EXPECT_EQ(byFile != nullptr, c.valid);
  }
}

TEST_F(ToolpodDescriptorsTest, LongValuesAreCutAtTheirLimits) {
  // Each value is longer than its limit, so the lengths checked below come from the cut and not
  // from the input.
  const std::string longName(300, 'n');
  const std::string longMenu(400, 'm');
  const std::string longFolder(200, 'd');
  Write("Long.QEG", With(With(With(Valid(8), "DisplayName=" + longName), "Menu=" + longMenu),
                         "Directory=" + longFolder));
  Write("Desc.QEG", With(Valid(9), "DisplayDescription=" + std::string(700, 'x')));
  Record r(FindToolpodDescriptor(8));
  ASSERT_TRUE(r);
  EXPECT_EQ(ReadToolpodDisplayName(*r), longName.substr(0, 125));
  EXPECT_EQ(ReadToolpodMenu(r->descriptorPath), longMenu.substr(0, 249));
  EXPECT_EQ(r->folderPath, folder_.program() + "\\PlugIns\\" + longFolder.substr(0, 125));
  // The length is written out instead of being taken from the constant, so a changed limit shows
  // up here.
  EXPECT_EQ(ReadToolpodText(PathOf("Desc.QEG"), "DisplayDescription", kToolpodDescriptionLimit).size(), 509u);
  EXPECT_EQ(ReadToolpodMenu(PathOf("Desc.QEG")), "General") << "Menu defaults to General";
}

TEST_F(ToolpodDescriptorsTest, LookupsSkipUnsupportedVersionsAndTakeTheFirstOfTwoToolsWithOneId) {
  // Written in the reverse of the expected order, so that creation order is less likely to pass
  // for sorting.
  Write("b_second.QEG", With(Valid(7, "Second"), "RefID=2"));
  Write("A_first.qeg", With(Valid(7, "First"), "RefID=1"));
  Write("Future.QEG", With(Valid(12), "MinFileVersion=12001"));
  Write("Newest.QEG", With(Valid(13), "MinFileVersion=12000"));
  Write("Later.QEG", With(Valid(14), "FileVersion=12001"));
  Write("notes.txt", Valid(15));
  const std::vector<std::string> files = ListToolpodDescriptorFiles();
  ASSERT_EQ(files.size(), 5u) << "every *.QEG in any case, nothing else";
  EXPECT_EQ(files[0], PathOf("A_first.qeg")) << "names sorted without regard to case";
  // This is the check that proves case is ignored: in byte order 'F' (70) comes before 'b' (98),
  // and Future.QEG would stand here.
  EXPECT_EQ(files[1], PathOf("b_second.QEG"));
  Record first(GetToolpodDescriptor(7));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->refId, 1);
  EXPECT_EQ(first->folderPath, folder_.program() + "\\PlugIns\\First");
  EXPECT_FALSE(IsToolpodInstalled(12)) << "MinFileVersion above 12000 is not supported";
  EXPECT_TRUE(IsToolpodInstalled(13));
  EXPECT_FALSE(IsToolpodInstalled(14)) << "its MinFileVersion defaults to 12001";
  EXPECT_FALSE(IsToolpodInstalled(15));
  FreeToolpodRecord(nullptr);
}

TEST_F(ToolpodDescriptorsTest, ANewDesignRegistersEveryDescriptorAndListsEachCategoryOnce) {
  // In the second case "General" comes first and "View All" last, with the other menus between
  // them in order of first appearance; c.QEG has no Menu and adds nothing new. Blocks are not
  // merged: six files give six, with 7 twice and 0 for the file without an ID. The file that needs
  // version 12001 counts too, although a lookup would refuse it.
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::vector<std::string>>> files;
    std::vector<std::string> categories;
    std::vector<int32_t> blocks;
  } cases[] = {
      {"no PlugIns folder", {}, {"General", "View All"}, {}},
      {"every file, whatever its versions or validity",
       {{"a.QEG", With(Valid(7), "Menu=Outdoor")},
        {"b.QEG", With(Valid(7), "Menu=General")},
        {"c.QEG", {}},
        {"d.QEG", With(With(Valid(12), "MinFileVersion=12001"), "Menu=Future")},
        {"e.QEG", With(Valid(20), "Menu=Outdoor")},
        {"f.QEG", With(Valid(21), "Menu=Kitchen")}},
       {"General", "Outdoor", "Future", "Kitchen", "View All"},
       {7, 7, 0, 12, 20, 21}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder_.disk("PlugIns"));  // without descriptors, no folder either
    for (const auto& [name, lines] : c.files) Write(name, lines);
    // Each case needs a fresh design, because one that already holds blocks would not be read
    // again.
    if (ActiveDesign) FreeDesignRecord(ActiveDesign);
    ActiveDesign = CreateDesignRecord(nullptr, nullptr);
    ASSERT_NE(ActiveDesign, nullptr);
    // Starts with a value other than the expected one, so the check below shows that the call
    // cleared it.
    ToolpodCategoryFilter = "Outdoor";
    ReadToolpodCategories();
    EXPECT_EQ(Categories(), c.categories);
    EXPECT_EQ(Blocks(), c.blocks);
    EXPECT_EQ(ToolpodCategoryFilter, "") << "cleared; the design window then sets View All";
    // A design that holds blocks already is not read again.
    ReadToolpodCategories();
    EXPECT_EQ(Blocks(), c.blocks);
  }
}

TEST_F(ToolpodDescriptorsTest, CategoriesAndBlocksNeedADesignAndTheFirstCategoryOfAnEmptyListBecomesCurrent) {
  Write("a.QEG", With(Valid(7), "Menu=Outdoor"));
  EXPECT_EQ(RegisterToolpodBlock(PathOf("a.QEG")), 0) << "no design";
  // With no design there is nothing to add to; these two calls only have to return.
  AddToolpodCategory(PathOf("a.QEG"));
  ReadToolpodCategories();
  ActiveDesign = CreateDesignRecord(nullptr, nullptr);
  // Empties the list so that the category added further down is the first one.
  FreeToolpodCategoryList();
  EXPECT_EQ(ActiveDesign->addOnCategories, nullptr);
  // An empty path adds no block either: the list checked below holds just the two 7s.
  EXPECT_EQ(RegisterToolpodBlock(""), 0);
  EXPECT_EQ(RegisterToolpodBlock(PathOf("a.QEG")), 7);
  EXPECT_EQ(RegisterToolpodBlock(PathOf("a.QEG")), 7);
  EXPECT_EQ(Blocks(), (std::vector<int32_t>{7, 7})) << "an existing block of the id is not looked for";
  AddToolpodCategory(PathOf("a.QEG"));
  EXPECT_EQ(ToolpodCategoryFilter, "Outdoor");
  // The same name a second time must leave a single entry.
  AddToolpodCategory(PathOf("a.QEG"));
  EXPECT_EQ(Categories(), (std::vector<std::string>{"Outdoor"}));
}

}  // namespace
