// The two roads by which object files reach a design in the running program: File > Import >
// Shapewright Object, and the modeller's answer when it closes with "WORKBENCH CLOSING".
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/geometry/transforms.h"
#include "core/records/group.h"
#include "files/cabinet_file.h"
#include "core/kinds/custom_model.h"
#include "files/custom_model_file.h"
#include "files/testing/exchange_reply.h"
#include "files/object_exchange_file.h"
#include "files/object_records.h"
#include "files/undo_push.h"
#include "platform/base/paths.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/ui.h"
#include "services/frame_link.h"
#include "services/peer_programs.h"
#include "services/program_services.h"
#include "shell/program_messages.h"
#include "shell/testing/program_run.h"

namespace {

// Handles what is waiting in the queue, including messages posted by the handlers it runs, and
// returns when the queue is empty. The limit of 10000 ends the loop if a window keeps posting to
// itself.
void Pump() {
  MSG m;
  for (int n = 0; n < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

// Lists the top-level objects in the order of the floor's chain; children of groups are not in it.
// The pointers hold only until the next import or free, so the tests ask again after each one.
std::vector<ObjectRecord*> WorkingFloorObjects() {
  std::vector<ObjectRecord*> out;
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) out.push_back(o);
  return out;
}

// Counts the modeller parts at any depth: a part is 1, and another object is the sum of its
// children. A group of two parts gives 2, however the reader nests them.
int CountParts(const ObjectRecord* o) {
  if (o->kind == ObjectKind::ModellerPart) return 1;
  int n = 0;
  for (const ObjectRecord* c = o->firstChild; c; c = c->next) n += CountParts(c);
  return n;
}

// Runs each test inside the started program and supplies the files to import. Both writers build
// real objects on the working floor, let the program write them and free them again, so a test
// starts with a file on disk and a floor without them.
class ObjectFileRoadsTest : public casarix::testing::ProgramRunTest {
 protected:
  void TearDown() override {
    // The dialog script and the modeller's globals outlive a test, so they are cleared here,
    // before the program's own shutdown.
    casarix::ClearCommonDialogScript();
    ModellerOpen = 0;
    ModellerObject = nullptr;
    ProgramRunTest::TearDown();
  }
  // Two selected parts written as an object file at `path`, then taken off the design again.
  static void WriteTwoParts(const std::string& path) {
    std::vector<ObjectRecord*> made;
    // Two triangles 48 wide, starting at 0 and at 200, so they lie well apart.
    for (float x : {0.0f, 200.0f}) {
      ObjectRecord* o = CreateObject(ObjectKind::ModellerPart, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr);
      const std::array<std::array<float, 3>, 3> corners{{{x, 0, 0}, {x + 48, 0, 0}, {x + 48, 0, 48}}};
      for (const std::array<float, 3>& p : corners) AppendOutlinePoint(CreatePointAt(p[0], p[1], p[2]), o);
      // The writer is given nothing but a path and finds the parts through the design, so they
      // must be on a floor and selected before it is called.
      AppendObjectToLayer(o, ActiveDesign->workingFloor);
      SetSelectedRecursive(o, 1);
      made.push_back(o);
    }
    ASSERT_TRUE(WriteObjectExchangeFile(path.c_str()));
    // Without this the originals would be counted together with the imported objects.
    for (ObjectRecord* o : made) FreeObject(o);
  }
  // A cabinet group of two slabs at elevation 30 written as a cabinet file at `path`, then taken
  // off the design again.
  static void WriteCabinet(const std::string& path) {
    ObjectRecord* g = CreateObject(ObjectKind::Group, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr);
    // Slabs 48 wide and 40 deep, at 0 and at 60, which leaves a gap of 12 between them.
    for (float x : {0.0f, 60.0f}) {
      ObjectRecord* slab = CreateObject(ObjectKind::Slab, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
      const std::array<std::array<float, 3>, 4> corners{{{x, 0, 0}, {x + 48, 0, 0}, {x + 48, 0, 40}, {x, 0, 40}}};
      for (const std::array<float, 3>& p : corners) AppendOutlinePoint(CreatePointAt(p[0], p[1], p[2]), slab);
      ASSERT_TRUE(AppendChildObject(slab, g));
    }
    // The zeroed record and the subtype turn the plain group into a cabinet; OnlyCabinet tells it
    // by kind and subtype.
    g->kindData = std::calloc(1, sizeof(CabinetRecord));
    g->subtype = kSubtypeCabinetGroup;
    // 30 differs from the working elevations 12 and 6 that the tests set, so the result shows
    // whether the file's elevation was kept or replaced.
    g->elevation = 30;
    AppendObjectToLayer(g, ActiveDesign->workingFloor);
    // The extents are computed once the slabs and the elevation are in place, and before the
    // export.
    RecomputeObjectExtents(g);
    SetSelectedRecursive(g, 1);
    ASSERT_TRUE(ExportCabinetFile(path.c_str()));
    FreeObject(g);
  }
  // Null unless the floor holds exactly one object and that is a cabinet group. One check against
  // null thus also rules out a leftover or a doubled cabinet.
  static ObjectRecord* OnlyCabinet() {
    const std::vector<ObjectRecord*> objects = WorkingFloorObjects();
    if (objects.size() != 1 || objects[0]->kind != ObjectKind::Group || objects[0]->subtype != kSubtypeCabinetGroup)
      return nullptr;
    return objects[0];
  }
};

TEST_F(ObjectFileRoadsTest, TheImportCommandGroupsTheFilesShapesAsOneStepAndARefusedFileChangesNothing) {
  InProgram([this](HWND frame) {
    const std::string file = folder_.program() + "\\chair.qob";
    WriteTwoParts(file);
    // From an empty floor, the single object found later can only be the imported group.
    ASSERT_TRUE(WorkingFloorObjects().empty());
    casarix::SetCommonDialogsScripted(true);
    // The answer has to be waiting before the command is sent, because the dialog opens while the
    // command is being handled.
    casarix::AnswerFileDialog(folder_.disk("chair.qob"));
    // The steps are compared with this count and not with a fixed number, as start-up may have
    // made some of its own.
    const int32_t steps = UndoStepCount;
    SendMessage(frame, WM_COMMAND, kCmdFileImportShapewright, 0);
    Pump();
    const std::vector<ObjectRecord*> objects = WorkingFloorObjects();
    ASSERT_EQ(objects.size(), 1u) << "the shapes come as one group";
    EXPECT_EQ(objects[0]->kind, ObjectKind::Group);
    EXPECT_EQ(CountParts(objects[0]), 2);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Import Object");

    // A file of another kind: the reader's message, the design as it was, no step.
    folder_.write("bad.qob", "not an object file at all");
    // Emptied so that the size 1 below counts this file's message alone.
    casarix::ClearMessageBoxLog();
    casarix::AnswerFileDialog(folder_.disk("bad.qob"));
    SendMessage(frame, WM_COMMAND, kCmdFileImportShapewright, 0);
    Pump();
    // The one object is still the group of the first import; the refused file added nothing to it.
    EXPECT_EQ(WorkingFloorObjects().size(), 1u);
    EXPECT_EQ(UndoStepCount, steps + 1);
    ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
    EXPECT_EQ(casarix::MessageBoxLog()[0].text, kObjectFileFormatText);
    // A custom model file goes to its own reader: a file of no version it knows says so.
    folder_.write("model.ksp", "custom model");
    casarix::ClearMessageBoxLog();
    casarix::AnswerFileDialog(folder_.disk("model.ksp"));
    SendMessage(frame, WM_COMMAND, kCmdFileImportShapewright, 0);
    Pump();
    EXPECT_EQ(WorkingFloorObjects().size(), 1u);
    EXPECT_EQ(UndoStepCount, steps + 1);
    ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
    EXPECT_EQ(casarix::MessageBoxLog()[0].text, kCustomModelVersionText);
    // Cancelled: nothing happens.
    casarix::CancelCommonDialog();
    SendMessage(frame, WM_COMMAND, kCmdFileImportShapewright, 0);
    Pump();
    // Two refused files and a cancelled dialog later, the count still holds just the step of the
    // first import.
    EXPECT_EQ(UndoStepCount, steps + 1);
  });
}

// A custom model file through the same command: the model arrives as one custom model object,
// selected, in one step "Import Object".
TEST_F(ObjectFileRoadsTest, ACustomModelFileImportsAsOneModel) {
  // Builds the file in memory in the order the reader takes it: header, mesh group, the two parts
  // and the closing numbers. The header and the objects are all given the same 12000 and have to
  // agree.
  LeBytes b = ReplyHeader(133, 12000);
  ReplyObject group;
  group.kind = ObjectKind::Group;
  group.subtype = kSubtypeMeshGroup;
  // The group has no outline of its own; the points belong to its parts.
  group.points.clear();
  group.body = LeBytes().i32(8000).i32(0).f32(0).u8(0).u8(0).i16(651).str();
  AppendReplyObject(b, 12000, group);
  // The parts stand between 302 and 303. Both are triangles with sides of 30, the second moved by
  // 40.
  b.i16(302);
  for (float x : {0.0f, 40.0f}) {
    ReplyObject part;
    part.kind = ObjectKind::ModellerPart;
    part.points = {{x, 0, 0}, {x + 30, 0, 0}, {x + 30, 0, 30}};
    AppendReplyObject(b, 12000, part);
  }
  b.i16(303).i16(500).i16(601);
  // The ending is in capitals here and small in the test above; both must lead to the custom
  // model's reader.
  folder_.write("chair.KSP", b.str());
  InProgram([this](HWND frame) {
    const size_t before = WorkingFloorObjects().size();
    const int32_t steps = UndoStepCount;
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerFileDialog(folder_.disk("chair.KSP"));
    SendMessage(frame, WM_COMMAND, kCmdFileImportShapewright, 0);
    Pump();
    const std::vector<ObjectRecord*> objects = WorkingFloorObjects();
    ASSERT_EQ(objects.size(), before + 1);
    // The new object is expected at the end of the floor's chain.
    ObjectRecord* model = objects.back();
    ASSERT_NE(model->firstChild, nullptr);
    // The custom model is the first child of the object that arrives; the selection is checked on
    // that outer object.
    EXPECT_TRUE(IsCustomModelObject(model->firstChild));
    EXPECT_TRUE(IsObjectSelected(model));
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Import Object");
  });
}

TEST_F(ObjectFileRoadsTest, TheModellersAnswerIsReadBackAsOneLabelledStep) {
  InProgram([](HWND frame) {
    WriteTwoParts(TheProgram().folder + "\\Shapewright.TMP");
    // The modeller counts as open with no object under edit, so its answer is an insertion and the
    // step is labelled "Insert Object".
    ModellerOpen = 1;
    ModellerObject = nullptr;
    const int32_t steps = UndoStepCount;
    // Posted and not sent, as the closing modeller does it: nothing is read until Pump takes the
    // message from the queue.
    PostMessage(frame, ProgramMessages.workbenchClosing, 0, 0);
    Pump();
    EXPECT_EQ(ModellerOpen, 0);
    const std::vector<ObjectRecord*> objects = WorkingFloorObjects();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(CountParts(objects[0]), 2);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Insert Object");
  });
}

TEST_F(ObjectFileRoadsTest, ACabinetFileImportsAsOneCabinetGroupAtTheWorkingElevation) {
  InProgram([this](HWND frame) {
    const std::string file = folder_.program() + "\\base.qca";
    WriteCabinet(file);
    // The file says 30, so finding 12 afterwards proves that the import set the working elevation.
    ActiveDesign->settings->workingElevation = 12;
    casarix::SetCommonDialogsScripted(true);
    casarix::AnswerFileDialog(folder_.disk("base.qca"));
    const int32_t steps = UndoStepCount;
    SendMessage(frame, WM_COMMAND, kCmdFileImportCabinet, 0);
    Pump();
    ObjectRecord* cabinet = OnlyCabinet();
    ASSERT_NE(cabinet, nullptr);
    EXPECT_FLOAT_EQ(cabinet->elevation, 12);
    ASSERT_NE(cabinet->kindData, nullptr);
    // Each comparison adds 0 or 1, so the loop counts the slabs that are direct children of the
    // cabinet.
    int slabs = 0;
    for (ObjectRecord* c = cabinet->firstChild; c; c = c->next) slabs += c->kind == ObjectKind::Slab;
    EXPECT_EQ(slabs, 2);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Insert Cabinet");
  });
}

TEST_F(ObjectFileRoadsTest, TheCabinetDesignersAnswerInsertsOrReplacesTheEditedCabinet) {
  InProgram([](HWND frame) {
    const std::string answer = TheProgram().folder + "\\Carcassa.TMP";
    WriteCabinet(answer);
    ActiveDesign->settings->workingElevation = 6;
    // A new cabinet.
    CabinetProgramOpen = 1;
    // Without an edited cabinet the answer is inserted as a new one, at the working elevation 6
    // and not at the file's 30.
    CabinetObject = nullptr;
    int32_t steps = UndoStepCount;
    PostMessage(frame, ProgramMessages.cabinetClosing, 0, 0);
    Pump();
    EXPECT_EQ(CabinetProgramOpen, 0);
    ObjectRecord* inserted = OnlyCabinet();
    ASSERT_NE(inserted, nullptr);
    EXPECT_FLOAT_EQ(inserted->elevation, 6);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Insert Cabinet");
    // The answer, once read, is not left in the program folder.
    EXPECT_FALSE(std::filesystem::exists(casarix::ResolvePath(answer)));
    // The export goes by the selection, so this comes before the second file is written;
    // WriteCabinet then selects its own group.
    SetListSelection(ActiveDesign->firstFloor, 2, false);
    WriteCabinet(answer);
    // The same cabinet sent for modification, moved away and on plan 8: the answer takes its
    // place and its plans, and keeps the elevation the designer gave.
    TransformParams away{};
    away.offset[0] = 500, away.offset[2] = 300;
    // The braces above set every member to zero, and a scale of 0 would collapse the slabs to a
    // point, so 1 is needed for a pure move.
    away.scale[0] = away.scale[1] = away.scale[2] = 1;
    // The outlines belong to the slabs, so the children are moved and the group's extents computed
    // again from them.
    MoveObjectList(inserted->firstChild, &away);
    RecomputeObjectExtents(inserted);
    inserted->planCategories = 8;
    // The box starts inside out, the three minima at 32000 and the three maxima at -32000, so the
    // first point that is added replaces both.
    float was[6] = {32000, 32000, 32000, -32000, -32000, -32000};
    // Measured before the message goes out, because the answer removes this cabinet.
    AccumulateObjectExtents(inserted, false, was, false);
    CabinetProgramOpen = 1;
    // An edited cabinet turns the same message into a replacement, labelled "Modify Cabinet".
    CabinetObject = inserted;
    steps = UndoStepCount;
    PostMessage(frame, ProgramMessages.cabinetClosing, 0, 0);
    Pump();
    // `inserted` must not be used from here on; the cabinet is looked up again on the floor.
    ObjectRecord* replaced = OnlyCabinet();
    ASSERT_NE(replaced, nullptr) << "the edited cabinet is gone, the new one in its place";
    EXPECT_EQ(replaced->planCategories, 8);
    EXPECT_FLOAT_EQ(replaced->elevation, 30);
    float now[6] = {32000, 32000, 32000, -32000, -32000, -32000};
    AccumulateObjectExtents(replaced, false, now, false);
    // The middle of the box is compared, the mean of minimum and maximum, so the new cabinet may
    // differ in size and still sit in the old one's place.
    EXPECT_NEAR((now[1] + now[4]) / 2, (was[1] + was[4]) / 2, 0.01f);
    EXPECT_NEAR((now[2] + now[5]) / 2, (was[2] + was[5]) / 2, 0.01f);
    EXPECT_EQ(UndoStepCount, steps + 1);
    EXPECT_STREQ(LastUndoLabel, "Modify Cabinet");
    // Cleared by the handler, so the global does not go on pointing at the cabinet that was
    // replaced.
    EXPECT_EQ(CabinetObject, nullptr);
  });
}

}  // namespace
