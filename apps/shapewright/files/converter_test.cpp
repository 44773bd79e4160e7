// The 3DS converter: the chunk reader over files written here by a chunk writer of the test's own
// (good, damaged, beyond the limits), the same good files read by lib3ds as an independent check
// that they are 3DS and that the object file made of them holds what lib3ds sees, and the real
// converter program started as the modeller starts it, its messages and its result.
#include "apps/shapewright/files/chunks_3ds.h"
#include "apps/shapewright/files/convert_3ds.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/program/modeller_program.h"
#include "apps/shapewright/testing/chunk_writer_3ds.h"
#include "platform/base/bus.h"
#include "platform/base/bus_transport.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/base/testing/temp_folder.h"
#include "platform/ui/ui.h"

#if CASARIX_HAVE_LIB3DS
#include <lib3ds/file.h>
#include <lib3ds/material.h>
#include <lib3ds/mesh.h>
#endif

namespace {

using namespace writer3ds;

// The bytes are viewed in place and their count is passed along, so zero bytes inside a file do
// not cut it short. The limits are the defaults unless a test gives its own.
Read3dsResult Read(const std::string& bytes, Scene3ds* scene, const Limits3ds& limits = Limits3ds{}) {
  return Read3dsScene(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), limits, scene);
}

TEST(Chunks3ds, GoodFilesGiveTheirMeshesAndMaterials) {
  struct Case {
    const char* what;
    std::string file;
    size_t meshes, vertices, faces, materials;
    std::vector<int32_t> faceMaterials;  // of the first mesh, face by face (empty: not checked)
  };
  // The counts follow from the shapes: the cube's six sides are two triangles each, 12 in all, and
  // a grid of 100 by 300 cells has 101 * 301 = 30,401 vertices and 100 * 300 * 2 = 60,000
  // triangles.
  const Case cases[] = {
      {"a cube of one material", CubeFile(), 1, 8, 12, 1, std::vector<int32_t>(12, 0)},
      {"a mesh of materials 0 and 2", TwoMaterialFile(), 1, 4, 2, 3, {0, 2}},
      {"an unknown chunk skipped by its length", WithUnknownChunks(), 1, 8, 12, 1, {}},
      {"faces no group names stay on the first material", UngroupedFacesFile(), 1, 3, 1, 1, {0}},
      {"a grid of 60,000 triangles", GridFile(100, 300), 1, 101 * 301, 60000, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene3ds scene;
    // These two must stop the test rather than only note a failure, because the lines below index
    // the first mesh.
    ASSERT_EQ(Read(c.file, &scene), Read3dsResult::Read);
    ASSERT_EQ(scene.meshes.size(), c.meshes);
    EXPECT_EQ(scene.meshes[0].vertices.size(), c.vertices);
    EXPECT_EQ(scene.meshes[0].faces.size(), c.faces);
    EXPECT_EQ(scene.materials.size(), c.materials);
    // An empty list makes no turn of this loop, so such a case checks only the counts.
    for (size_t i = 0; i < c.faceMaterials.size(); ++i) EXPECT_EQ(scene.meshes[0].faces[i].material, c.faceMaterials[i]);
  }
  Scene3ds scene;
  // The file holds three materials although its mesh uses only 0 and 2. The unused one keeps its
  // place in the list, and a face's material is an index into that list, so dropping it would make
  // index 2 wrong.
  ASSERT_EQ(Read(TwoMaterialFile(), &scene), Read3dsResult::Read);
  EXPECT_EQ(scene.materials[2].name, "Brass");
  EXPECT_EQ(scene.materials[2].rgb[0], 200);
  EXPECT_EQ(scene.materials[1].rgb[2], 255) << "a colour given as floats";
  EXPECT_EQ(scene.meshes[0].name, "Panel");
  EXPECT_FLOAT_EQ(scene.meshes[0].vertices[3][2], 5.5f);
}

TEST(Chunks3ds, FilesItCannotTrustAreRefusedWhole) {
  // Both limits lie just under what the cube needs: it has 12 faces against 11, and its 8 vertices
  // of three floats (96 bytes) and 12 faces of four 16-bit values (96 bytes) already pass 100
  // bytes.
  Limits3ds few;
  few.maxFaces = 11;
  Limits3ds small;
  small.maxFileBytes = 100;
  struct Case {
    const char* what;
    std::string file;
    Read3dsResult expected;
    Limits3ds limits;
  };
  const std::string cube = CubeFile();
  // Cutting seven bytes off the end leaves the lengths in the chunk headers as they were, so a
  // chunk claims more than the file has. A file without the main chunk, even an empty one, counts
  // as another kind of file and not as a damaged one.
  const Case cases[] = {
      {"a file cut inside a chunk", cube.substr(0, cube.size() - 7), Read3dsResult::Damaged, {}},
      {"a child longer than its parent", ChildLongerThanParentFile(), Read3dsResult::Damaged, {}},
      {"a face past the vertices", FacePastVerticesFile(), Read3dsResult::Damaged, {}},
      {"a material group naming a face past the faces", GroupPastFacesFile(), Read3dsResult::Damaged, {}},
      {"a name without its end", UnendedNameFile(), Read3dsResult::Damaged, {}},
      {"a length shorter than a chunk's header", ShortLengthFile(), Read3dsResult::Damaged, {}},
      {"a vertex that is not a number", NotANumberFile(), Read3dsResult::Damaged, {}},
      {"no main chunk", Chunk(chunk3ds::kEditor, ""), Read3dsResult::NotA3dsFile, {}},
      {"an empty file", "", Read3dsResult::NotA3dsFile, {}},
      {"more faces than the limit", cube, Read3dsResult::TooLarge, few},
      {"a larger file than the limit", cube, Read3dsResult::TooLarge, small},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene3ds scene;
    EXPECT_EQ(Read(c.file, &scene, c.limits), c.expected);
    // Several of these files fail only after good vertices or materials were met, so this holds
    // the reader to handing over a scene only when the whole file passed.
    EXPECT_TRUE(scene.meshes.empty() && scene.materials.empty()) << "nothing of a refused file is kept";
  }
}

TEST(Chunks3ds, TheLimitsComeFromTheConvertersIniWithDefaults) {
  casarix::TempFolder folder;
  // One key of each kind: a value to take, a value to refuse, and MaxFileBytes left out, which
  // must keep its default. The missing file further down must behave as if every key were left
  // out.
  folder.write("3DSQXF.ini", "[Limits]\nMaxFaces=12\nMaxVertices=-3\n");
  const Limits3ds read = ReadConverterLimits(folder.program("3DSQXF.ini").c_str());
  EXPECT_EQ(read.maxFaces, 12);
  EXPECT_EQ(read.maxVertices, Limits3ds{}.maxVertices) << "a value of 0 or less keeps the default";
  EXPECT_EQ(read.maxFileBytes, Limits3ds{}.maxFileBytes);
  const Limits3ds none = ReadConverterLimits(folder.program("missing.ini").c_str());
  EXPECT_EQ(none.maxFaces, Limits3ds{}.maxFaces);
}

// A converted file, read back by the modeller: per group its material id and its faces' points.
struct ReadBack {
  std::vector<int32_t> groupMaterials;
  std::vector<std::vector<std::array<float, 3>>> faces;  // every face, group after group
  // Runs parallel to `faces`: entry i is the material id of face i.
  std::vector<int32_t> faceMaterials;
};

// Gives each test a folder of its own and keeps the active design unchanged across it, since
// reading a result back has to replace that global for a while.
class ConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ActiveModel;
    // Set before each test, so that nothing an earlier test left in these globals decides how a
    // result is read.
    ActiveFileVersion = kModelFileVersionCurrent;
    MergeReadFlag = false;
  }
  void TearDown() override { ActiveModel = saved_; }

  // Returns the program path, the form Convert3dsFile takes. Code that opens the file by itself,
  // as lib3ds does, needs folder_.disk() instead.
  std::string Write(const char* name, const std::string& bytes) {
    folder_.write(name, bytes);
    return folder_.program(name);
  }
  // The modeller's reader takes only a path and fills the active design, so a fresh design is made
  // active first and freed after its contents are copied out. The copy is made even when reading
  // failed, so the returned flag has to be checked before `out` is relied on. Results are
  // appended: `out` must start empty.
  bool ReadResult(const std::string& path, ReadBack* out) {
    ModelDocument* d = CreateModelDocument();
    ActiveModel = d;
    const bool read = ReadModelObjectFile(path.c_str());
    for (ModelObject* g = d->activeLayer ? d->activeLayer->firstObject : nullptr; g; g = g->next) {
      out->groupMaterials.push_back(g->materialId);
      for (ModelObject* f = g->firstMember; f; f = f->next) {
        // Copied by value, because the points belong to the design that is freed below.
        std::vector<std::array<float, 3>> points;
        for (ModelPoint* p = f->firstPoint; p; p = p->next)
          points.push_back({p->position[0], p->position[1], p->position[2]});
        out->faces.push_back(points);
        out->faceMaterials.push_back(f->materialId);
      }
    }
    FreeModelDocument(d);
    ActiveModel = saved_;
    return read;
  }

  casarix::TempFolder folder_;
  ModelDocument* saved_ = nullptr;
};

TEST_F(ConversionTest, EachMeshGivesAGroupPerMaterialWithItsTriangles) {
  const std::string source = Write("panel.3ds", TwoMaterialFile());
  const std::string target = folder_.program("3DSConverted.QOB");
  // One list for both events, so that their order is checked too: the count has to come before the
  // first object.
  std::vector<std::string> told;
  Conversion3dsEvents events;
  events.counted = [&](int32_t n) { told.push_back("count " + std::to_string(n)); };
  events.objectMade = [&] {
    told.push_back("object");
    return true;
  };
  ASSERT_EQ(Convert3dsFile(source.c_str(), target.c_str(), Limits3ds{}, events), Convert3dsResult::Converted);
  EXPECT_EQ(told, (std::vector<std::string>{"count 2", "object", "object"}));
  ReadBack back;
  ASSERT_TRUE(ReadResult(target, &back));
  // The ids are the indices in the file's material list, not a new numbering: material 1, which no
  // face uses, gives no group and leaves a gap.
  EXPECT_EQ(back.groupMaterials, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(back.faceMaterials, (std::vector<int32_t>{0, 2}));
  ASSERT_EQ(back.faces.size(), 2u);
  // 3DS stands z up: its vertex (x, y, z) is the modeller's (x, -z, y).
  const std::vector<std::array<float, 3>> second = {{0, 0, 0}, {10, 0, 0}, {10, -5.5f, 10}};
  // The last corner shows the turn of the axes: (10, 10, 5.5) in the file becomes (10, -5.5, 10).
  EXPECT_EQ(back.faces[1], second);
}

TEST_F(ConversionTest, WhatCannotBeConvertedWritesNothing) {
  const std::string target = folder_.program("3DSConverted.QOB");
  struct Case {
    const char* what;
    std::string source;
    Convert3dsResult expected;
    bool stop;
  };
  // The sources are written while this table is built, so they all exist before the first
  // conversion. Only none.3ds is never written, as its case needs.
  const Case cases[] = {
      {"a damaged file", Write("bad.3ds", FacePastVerticesFile()), Convert3dsResult::Damaged, false},
      {"a file that is not 3DS", Write("text.3ds", "hello"), Convert3dsResult::NotA3dsFile, false},
      {"a missing file", folder_.program("none.3ds"), Convert3dsResult::Unreadable, false},
      {"a conversion cancelled at its first object", Write("cube.3ds", CubeFile()), Convert3dsResult::Cancelled, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // `counted` stays unset here, and some tests below leave both events unset. Calling an empty
    // std::function throws, so the converter has to test each one before it calls it.
    Conversion3dsEvents events;
    events.objectMade = [&] { return !c.stop; };
    EXPECT_EQ(Convert3dsFile(c.source.c_str(), target.c_str(), Limits3ds{}, events), c.expected);
    // All cases share one target, so a file left by one of them would fail the later cases as
    // well.
    EXPECT_FALSE(folder_.exists("3DSConverted.QOB"));
  }
}

TEST_F(ConversionTest, AModelTooLargeForTheModellersRangeIsScaledAsAWhole) {
  const std::string source = Write("far.3ds", SingleTriangleFile({0, 0, 0}, {60000, 0, 0}, {0, 30000, 12}));
  const std::string target = folder_.program("3DSConverted.QOB");
  ASSERT_EQ(Convert3dsFile(source.c_str(), target.c_str(), Limits3ds{}, {}), Convert3dsResult::Converted);
  ReadBack back;
  ASSERT_TRUE(ReadResult(target, &back));
  ASSERT_EQ(back.faces.size(), 1u);
  // The largest coordinate, 60000, must come down to 30000, so everything is halved. The corner
  // (0, 30000, 12) is turned to (0, -12, 30000) and becomes (0, -6, 15000), although it would have
  // fitted as it was: scaling it differently would bend the shape.
  const std::vector<std::array<float, 3>> halved = {{0, 0, 0}, {30000, 0, 0}, {0, -6, 15000}};
  EXPECT_EQ(back.faces[0], halved);
}

#if CASARIX_HAVE_LIB3DS
// lib3ds reads each good fixture as 3DS, and the object file made of it holds lib3ds's faces with
// their points and materials.
TEST_F(ConversionTest, Lib3dsSeesWhatTheObjectFileHolds) {
  const std::pair<const char*, std::string> files[] = {
      {"cube.3ds", CubeFile()}, {"two.3ds", TwoMaterialFile()}, {"grid.3ds", GridFile(100, 300)}};
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    const std::string source = Write(name, bytes);
    Lib3dsFile* file = lib3ds_file_load(folder_.disk(name).c_str());
    ASSERT_NE(file, nullptr) << "lib3ds reads the fixture";
    Scene3ds ours;
    ASSERT_EQ(Read(bytes, &ours), Read3dsResult::Read);
    // lib3ds gives a face's material by name and the converter by index, so the names are mapped
    // to the reader's indices.
    std::map<std::string, int32_t> index;
    for (size_t i = 0; i < ours.materials.size(); ++i) index.emplace(ours.materials[i].name, int32_t(i));
    int materials = 0;
    for (Lib3dsMaterial* m = file->materials; m; m = m->next) {
      ++materials;
      EXPECT_TRUE(index.count(m->name)) << m->name;
    }
    EXPECT_EQ(materials, int(ours.materials.size()));
    // lib3ds's faces in the order the converter writes them: mesh by mesh, material by material.
    std::vector<std::vector<std::array<float, 3>>> expected;
    std::vector<int32_t> expectedMaterials;
    for (Lib3dsMesh* mesh = file->meshes; mesh; mesh = mesh->next) {
      // The map is ordered by index and each list keeps the faces in file order, which together
      // give the order of the groups and of the faces within them.
      std::map<int32_t, std::vector<Lib3dsFace*>> byMaterial;
      for (Lib3dsDword f = 0; f < mesh->faces; ++f) {
        const std::string material = mesh->faceL[f].material;
        // A face without a material name belongs to material 0, the same rule the reader follows
        // for faces no group names. A name the reader did not deliver makes at() throw and fails
        // the test.
        byMaterial[material.empty() ? 0 : index.at(material)].push_back(&mesh->faceL[f]);
      }
      for (const auto& [material, faces] : byMaterial)
        for (const Lib3dsFace* face : faces) {
          std::vector<std::array<float, 3>> points;
          for (Lib3dsWord v : face->points) {
            // Guards the lookup below, since the vertex numbers come straight from the file.
            ASSERT_LT(v, mesh->points);
            const float* p = mesh->pointL[v].pos;
            // The same turn of the axes as the converter's, without scaling, so the fixtures must
            // stay within +-30000.
            points.push_back({p[0], -p[2], p[1]});
          }
          expected.push_back(points);
          expectedMaterials.push_back(material);
        }
    }
    lib3ds_file_free(file);
    const std::string target = folder_.program("3DSConverted.QOB");
    ASSERT_EQ(Convert3dsFile(source.c_str(), target.c_str(), Limits3ds{}, {}), Convert3dsResult::Converted);
    ReadBack back;
    ASSERT_TRUE(ReadResult(target, &back));
    // The sizes are compared apart from the contents, so that a wrong number of faces is reported
    // as two numbers and not merely as a false comparison.
    EXPECT_EQ(back.faces.size(), expected.size());
    EXPECT_TRUE(back.faces == expected);
    EXPECT_EQ(back.faceMaterials, expectedMaterials);
  }
}
#else
// Keeps the test's name in a build without lib3ds, where it is reported as skipped instead of
// silently missing.
TEST_F(ConversionTest, Lib3dsSeesWhatTheObjectFileHolds) { GTEST_SKIP() << "lib3ds-dev is not installed"; }
#endif

// ----- the converter program, started as the modeller starts it
std::vector<std::string> Heard;

// The numbers of registered messages are given out at run time, so messages are recognised by
// name. Only names starting with 3DS or QXF are recorded, and the count message has its lParam
// appended: a count of 2 is heard as "QXF TO QOB OBJECT COUNT 2".
LRESULT CALLBACK HearingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= casarix::kFirstRegisteredMessage) {
    const std::string name = casarix::RegisteredMessageName(message);
    if (name.rfind("3DS", 0) == 0 || name.rfind("QXF", 0) == 0)
      Heard.push_back(name + (name == "QXF TO QOB OBJECT COUNT" ? " " + std::to_string(lParam) : ""));
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class ConverterProgramTest : public ConversionTest {
 protected:
  void SetUp() override {
    ConversionTest::SetUp();
    // A window class can be registered once per process under a name, while SetUp runs for every
    // test.
    static bool registered = false;
    if (!registered) {
      WNDCLASS c{};
      c.lpfnWndProc = HearingProc;
      c.lpszClassName = "ConverterHearing";
      registered = RegisterClass(&c) != 0;
    }
    // Created without a parent: broadcasts go to top-level windows, so a child window would hear
    // nothing.
    window_ = CreateWindow("ConverterHearing", "hearing", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr,
                           nullptr, nullptr);
    Heard.clear();
    // A bus of the test's own, which the converter it starts joins: no other process's
    // broadcasts reach it, and its own reach no other.
    bus_ = folder_.disk("bus");
    std::filesystem::create_directories(bus_);
    std::filesystem::permissions(bus_, std::filesystem::perms::owner_all);
    // Any bus this process already joined is closed before the folder changes. SetBusFolder covers
    // this process, and the environment variable is what the started converter inherits.
    casarix::BusClose();
    casarix::SetBusFolder(bus_);
    setenv("CASARIX_BUS_DIR", bus_.c_str(), 1);
    // This name begins with neither prefix HearingProc records, so it cannot show up among the
    // converter's messages.
    PostMessage(HWND_BROADCAST, RegisterWindowMessage("CONVERTER TEST JOINS"), 0, 0);
  }
  void TearDown() override {
    if (window_) DestroyWindow(window_);
    unsetenv("CASARIX_BUS_DIR");
    casarix::BusClose();
    casarix::SetBusFolder("");
    ConversionTest::TearDown();
  }
  // Runs the converter in the folder on `path` and takes its messages until the last arrives.
  int Run(const std::string& path) {
    // Each argument is passed as a separate string, so blanks in the path need no quoting. The
    // folder is the test's own, which lets a relative path be found.
    casarix::SpawnRequest start;
    start.program = CASARIX_3DSQXF_PATH;
    start.args = {path};
    start.folder = folder_.disk();
    int process = 0, error = 0;
    if (!casarix::StartProgram(start, &error, &process)) return -1;
    const auto finished = [] {
      for (const std::string& h : Heard)
        if (h == "QXF TO QOB CONVERSION DONE" || h == "QXF TO QOB ERROR") return true;
      return false;
    };
    int status = -1;
    bool ended = false;
    // Waits for both the process's end and its last message, as either can come first: a message
    // may still be queued when the process is gone. With 500 microseconds of sleep per turn,
    // 20,000 turns are at least ten seconds.
    for (int i = 0; i < 20000 && !(ended && finished()); ++i) {
      MSG m;
      while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
      if (!ended) {
        // WNOHANG keeps the loop dispatching messages while the converter runs. ECHILD means the
        // process was already collected elsewhere: it counts as ended, but its exit status is lost
        // and Run gives -1.
        const pid_t waited = waitpid(process, &status, WNOHANG);
        ended = waited == process || (waited < 0 && errno == ECHILD);
      }
      // The turns are counted from the start of the run, so this takes effect after at least a
      // second. The missing message then shows in the comparison of `Heard`.
      if (ended && i > 2000) break;  // it ended without its last message
      usleep(500);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  HWND window_ = nullptr;
  std::string bus_;
};

TEST_F(ConverterProgramTest, APathWithBlanksAndALeadingDashConverts) {
  folder_.write("my models/-chair 2.3ds", TwoMaterialFile());
  // The path is relative to the converter's folder, and the result is expected in that folder, not
  // beside the source in its subfolder. Comparing the whole list also rules out extra or repeated
  // messages.
  Run("my models/-chair 2.3ds");
  EXPECT_EQ(Heard, (std::vector<std::string>{"3DS_QXF CONVERSION RUNNING", "QXF TO QOB OBJECT COUNT 2",
                                             "QXF TO QOB OBJECT READ", "QXF TO QOB OBJECT READ",
                                             "QXF TO QOB CONVERSION DONE"}));
  ReadBack back;
  ASSERT_TRUE(ReadResult(folder_.program("3DSConverted.QOB"), &back));
  EXPECT_EQ(back.groupMaterials, (std::vector<int32_t>{0, 2}));
}

TEST_F(ConverterProgramTest, ADamagedFileGivesTheErrorAndLeavesNoResult) {
  // Put there so that a failed run has something to remove. The result's name is fixed, so an old
  // file would look like the outcome of this run.
  folder_.write("3DSConverted.QOB", "an earlier run's result");
  folder_.write("bad.3ds", ChildLongerThanParentFile());
  Run(folder_.program("bad.3ds"));
  EXPECT_EQ(Heard, (std::vector<std::string>{"3DS_QXF CONVERSION RUNNING", "QXF TO QOB ERROR"}));
  EXPECT_FALSE(folder_.exists("3DSConverted.QOB")) << "an earlier result is never taken for this one's";
}

}  // namespace

namespace {

// "Import 3DS..." is offered when the program folder holds the converter ("3DSQXF.exe" is the
// folder's program "3DSQXF"), its second program and its limits file.
TEST(ConverterPresence, TheImportNeedsBothProgramsAndTheLimitsFile) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    bool offered;
  };
  const Case cases[] = {
      {"all three", {"3DSQXF", "3DSQXFLib", "3DSQXF.ini"}, true},
      {"no limits file", {"3DSQXF", "3DSQXFLib"}, false},
      {"no second program", {"3DSQXF", "3DSQXF.ini"}, false},
      {"no converter", {"3DSQXFLib", "3DSQXF.ini"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, so that files of the case before cannot complete a set.
    casarix::TempFolder folder;
    for (const std::string& f : c.files) {
      // A name without a dot stands for a program and gets a script's first line, and the other is
      // the limits file. Writing alone does not make a file executable, hence the permissions set
      // next.
      folder.write(f, f.find('.') == std::string::npos ? "#!/bin/sh\n" : "[Limits]\n");
      std::filesystem::permissions(folder.disk(f), std::filesystem::perms::owner_all);
    }
    EXPECT_EQ(Has3dsConverter(folder.program()), c.offered);
  }
}

}  // namespace

namespace {

// The fuzz target of the chunk reader starts from the good fixtures; they are kept here as the
// writer makes them (CASARIX_WRITE_FUZZ_CORPUS=1 writes them anew).
TEST(Chunks3dsCorpus, TheFuzzCorpusHoldsTheGoodFixtures) {
  const std::string corpus = std::string(SHAPEWRIGHT_TESTDATA) + "/../../../testing/fuzz/corpus/fuzz_3ds_chunks/";
  // The grid is only 6 by 4 cells here, 48 triangles, which keeps the stored file small.
  const std::pair<const char*, std::string> files[] = {
      {"cube.3ds", writer3ds::CubeFile()}, {"two_materials.3ds", writer3ds::TwoMaterialFile()},
      {"unknown_chunks.3ds", writer3ds::WithUnknownChunks()}, {"grid.3ds", writer3ds::GridFile(6, 4)}};
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    // Only the variable's presence counts, so setting it to 0 writes the files too.
    if (getenv("CASARIX_WRITE_FUZZ_CORPUS")) {
      std::filesystem::create_directories(corpus);
      // The stream is a temporary that closes at the end of this statement, so the file is
      // complete before it is read back below.
      std::ofstream(corpus + name, std::ios::binary) << bytes;
    }
    // A missing file is not reported on its own: it reads as no bytes and fails the comparison.
    std::ifstream in(corpus + name, std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, bytes);
  }
}

}  // namespace
