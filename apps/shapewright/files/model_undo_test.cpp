// The modeller's undo through snapshot files in a program folder of its own: pushes, undo and
// redo, the ring wrapping at 1, 3 and 50 levels, a snapshot that cannot be written, the zoom kept
// across undo, and the changed flag every push clears.
#include "apps/shapewright/files/model_undo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/program/shapewright_profile.h"
#include "core/program/program_profile.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/base/testing/temp_folder.h"

namespace {

class ModelUndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    casarix::SetProgramFolder(folder_.program().c_str());
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
    ActiveModel = document_ = CreateModelDocument();
    ModellerUndoRing.enabled = true;
    ModellerUndoRing.capacity = kMaxUndoCapacity;
    ResetUndoRing(ModellerUndoRing);
  }
  void TearDown() override {
    FreeModelDocument(document_);
    ActiveModel = nullptr;
    ModellerUndoRing.enabled = true;
    ModellerUndoRing.capacity = kMaxUndoCapacity;
    ModellerUndoRing.first = ModellerUndoRing.last = ModellerUndoRing.current = -1;
    casarix::SetMessageBoxResponder(nullptr);
    casarix::SetProgramFolder(nullptr);
  }
  // A line of two points on the active layer.
  void AddLine(float x) {
    ModelObject* o = NewModelObject(ModelObjectKind::Line, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, document_->activeLayer, nullptr);
    for (int i = 0; i < 2; ++i) {
      const float at[3] = {x + 10.0f * i, 0, 0};
      AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, at, nullptr, nullptr, o), o);
    }
    o->rows = 1;
    AppendObjectToModelLayer(o, document_->activeLayer);
  }
  int Objects() const { return CountModelObjects(); }
  bool Said(const char* words) const {
    for (const auto& box : casarix::MessageBoxLog())
      if (box.text.find(words) != std::string::npos) return true;
    return false;
  }

  ScopedProgramProfile profile_{ShapewrightProfile()};
  casarix::TempFolder folder_;
  ModelDocument* document_ = nullptr;
};

TEST_F(ModelUndoTest, StepsAreUndoneAndRedoneThroughTheirFiles) {
  EXPECT_EQ(ModellerUndoRing.current, 1);
  EXPECT_TRUE(folder_.exists("Data/ShapewrightData1.dat"));
  AddLine(0);
  PushUndoStateForModeller("Add Line");
  AddLine(50);
  PushUndoStateForModeller("Add Line 2");
  EXPECT_TRUE(folder_.exists("Data/ShapewrightData3.dat"));
  EXPECT_STREQ(UndoStepLabel(ModellerUndoRing), "Add Line 2");

  UndoLastActionForModeller();
  EXPECT_EQ(Objects(), 1);
  EXPECT_STREQ(RedoStepLabel(ModellerUndoRing), "Add Line 2");
  UndoLastActionForModeller();
  EXPECT_EQ(Objects(), 0);
  UndoLastActionForModeller();  // nothing further back
  EXPECT_EQ(ModellerUndoRing.current, 1);
  EXPECT_EQ(UndoStepLabel(ModellerUndoRing), nullptr);
  RedoLastActionForModeller();
  RedoLastActionForModeller();
  EXPECT_EQ(Objects(), 2);
  EXPECT_EQ(RedoStepLabel(ModellerUndoRing), nullptr);

  // A push after an undo drops the steps beyond it.
  UndoLastActionForModeller();
  AddLine(90);
  PushUndoStateForModeller("Other");
  EXPECT_EQ(ModellerUndoRing.last, ModellerUndoRing.current);
  EXPECT_EQ(RedoStepLabel(ModellerUndoRing), nullptr);
  EXPECT_FALSE(Said("Undo state"));
}

// The ring counts the reset's own snapshot as its first slot: at 3 levels the reset and three
// pushes fill slots 1, 2, 3 and 1 again, leaving first at 2, so two steps can be undone.
TEST_F(ModelUndoTest, TheRingWrapsAtItsCapacity) {
  struct Case {
    int32_t capacity, pushes, undos;
  };
  for (const Case& c : {Case{1, 3, 0}, Case{3, 3, 2}, Case{3, 7, 2}, Case{50, 20, 20}, Case{50, 55, 49}}) {
    SCOPED_TRACE(testing::Message() << c.capacity << " levels, " << c.pushes << " pushes");
    while (document_->activeLayer->firstObject) FreeModelObject(document_->activeLayer->firstObject);
    ModellerUndoRing.capacity = c.capacity;
    ResetUndoRing(ModellerUndoRing);
    for (int i = 0; i < c.pushes; ++i) {
      AddLine(10.0f * i);
      PushUndoStateForModeller("Line");
    }
    if (c.capacity == 3 && c.pushes == 3) EXPECT_EQ(ModellerUndoRing.first, 2);
    int undone = 0;
    for (int32_t before = -2; before != ModellerUndoRing.current; ++undone) {
      before = ModellerUndoRing.current;
      UndoLastActionForModeller();
    }
    EXPECT_EQ(undone - 1, c.undos);
    EXPECT_EQ(Objects(), c.pushes - c.undos) << "each undo took one line back";
  }
}

TEST_F(ModelUndoTest, ASnapshotThatCannotBeWrittenKeepsTheRingAndTurnsUndoOff) {
  AddLine(0);
  PushUndoStateForModeller("Line");
  const UndoRing before = ModellerUndoRing;
  // The Data folder replaced by a file: no snapshot can be made below it.
  std::filesystem::remove_all(folder_.disk("Data"));
  std::ofstream(folder_.disk("Data")) << "not a folder";
  AddLine(40);
  PushUndoStateForModeller("Line 2");
  EXPECT_TRUE(Said("store the Undo state"));
  EXPECT_FALSE(ModellerUndoRing.enabled);
  EXPECT_EQ(ModellerUndoRing.first, before.first);
  EXPECT_EQ(ModellerUndoRing.current, before.current);
  EXPECT_EQ(ModellerUndoRing.last, before.last);
  EXPECT_EQ(Objects(), 2) << "the model is left as it is";
}

TEST_F(ModelUndoTest, UndoBringsTheModelBackButNotTheZoom) {
  ModelSettings* s = document_->settings;
  s->Set<uint8_t>(ModelField::kGridVisible, 1);
  ResetUndoRing(ModellerUndoRing);
  s->Set<uint8_t>(ModelField::kGridVisible, 0);
  PushUndoStateForModeller("Grid Visible");
  document_->settings->Set<float>(ModelField::kZoom, 2.5f);
  UndoLastActionForModeller();
  EXPECT_EQ(document_->settings->U8(ModelField::kGridVisible), 1);
  EXPECT_FLOAT_EQ(document_->settings->F(ModelField::kZoom), 2.5f);
}

// Undo turned the view back to the style the snapshot was written in: a new design's shaded 3D
// view came back over the wire frame the user had chosen since, and the see-through display with
// it. The view mode, the rendering style and the see-through flag stay as they are.
TEST_F(ModelUndoTest, UndoKeepsTheViewStyle) {
  ModelSettings* s = document_->settings;
  s->Set<int16_t>(ModelField::kViewMode, 2);
  s->Set<int16_t>(ModelField::kRenderStyle, 7);
  s->Set<uint8_t>(ModelField::kSeeThroughDisplay, 1);
  ResetUndoRing(ModellerUndoRing);
  document_->settings->Set<int16_t>(ModelField::kViewMode, 1);
  document_->settings->Set<int16_t>(ModelField::kRenderStyle, 1);
  document_->settings->Set<uint8_t>(ModelField::kSeeThroughDisplay, 0);
  AddLine(0);
  PushUndoStateForModeller("Line");
  UndoLastActionForModeller();
  EXPECT_EQ(Objects(), 0);
  EXPECT_EQ(document_->settings->I16(ModelField::kViewMode), 1);
  EXPECT_EQ(document_->settings->I16(ModelField::kRenderStyle), 1);
  EXPECT_EQ(document_->settings->U8(ModelField::kSeeThroughDisplay), 0);
}

// A snapshot keeps what a saved file does not: the points' locked and detectable bytes.
TEST_F(ModelUndoTest, SnapshotsKeepLockedAndHiddenPoints) {
  AddLine(0);
  document_->activeLayer->firstObject->firstPoint->locked = 1;
  document_->activeLayer->firstObject->firstPoint->detectable = 0;
  PushUndoStateForModeller("Line");
  AddLine(20);
  PushUndoStateForModeller("Line 2");
  UndoLastActionForModeller();
  const ModelPoint* p = document_->activeLayer->firstObject->firstPoint;
  EXPECT_EQ(p->locked, 1);
  EXPECT_EQ(p->detectable, 0);
}

TEST_F(ModelUndoTest, EveryPushClearsTheChangedFlag) {
  for (bool enabled : {true, false}) {
    ModellerUndoRing.enabled = enabled;
    OperationChangedFlag = 1;
    PushUndoStateForModeller("Any");
    EXPECT_EQ(OperationChangedFlag, 0) << (enabled ? "recording" : "undo off");
  }
  // The editor's ring keeps no such flag and leaves the modeller's alone.
  OperationChangedFlag = 1;
  UndoRing editor;
  PushUndoState(editor, "Any");
  EXPECT_EQ(OperationChangedFlag, 1);
}

TEST_F(ModelUndoTest, ASnapshotThatCannotBeReadIsToldAndTurnsUndoOff) {
  AddLine(0);
  PushUndoStateForModeller("Line");
  std::filesystem::remove(folder_.disk("Data/ShapewrightData1.dat"));
  UndoLastActionForModeller();
  EXPECT_TRUE(Said("restore the Undo state"));
  EXPECT_FALSE(ModellerUndoRing.enabled);
  EXPECT_EQ(ModellerUndoRing.current, 2);
  EXPECT_EQ(Objects(), 1);
}

}  // namespace
