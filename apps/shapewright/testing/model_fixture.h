// Test helpers of the modeller: an active design of the defaults for the length of a test, under
// Shapewright's profile, and objects built from point lists on its active layer.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/program/shapewright_profile.h"
#include "core/program/program_profile.h"
#include "core/geometry/view_transform.h"

struct ModelXYZ {
  float x, y, z;
};

class ModelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ModellerMetricUnits = false;
    RotationOrigin[0] = RotationOrigin[1] = RotationOrigin[2] = 0.0f;
    // The eye distance is the program's, not the design's: a test that chose 400 or 800 from the
    // menu would move every perspective picture of the tests after it.
    PerspectiveDistance = 600.0f;
    ActiveModel = document_ = CreateModelDocument();
    ASSERT_NE(document_, nullptr);
    ASSERT_NE(document_->settings, nullptr);
  }
  void TearDown() override {
    ActiveModel = document_;
    FreeModelDocument(document_);
    ActiveModel = nullptr;
    ResetViewTransform();
  }
  ModelSettings* settings() const { return document_->settings; }
  // The view turned to the angles, in parallel projection unless told.
  static void Look(float tilt, float turn, uint8_t perspective = 0) {
    ProjectViewPointToDrawPlane(tilt, turn, nullptr, nullptr, nullptr, nullptr, perspective);
  }
  ModelObject* Make(int16_t kind, std::initializer_list<ModelXYZ> points, uint8_t closed = 0, int16_t rows = 1,
                    bool onLayer = true) {
    ModelObject* o = NewModelObject(kind, closed, 0, nullptr, nullptr, 1, 6, 0, nullptr, nullptr, nullptr, nullptr,
                                    onLayer ? document_->activeLayer : nullptr, nullptr);
    EXPECT_NE(o, nullptr);
    for (const ModelXYZ& p : points) {
      const float at[3] = {p.x, p.y, p.z};
      AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, at, nullptr, nullptr, o), o);
    }
    o->rows = rows;
    if (onLayer) AppendObjectToModelLayer(o, document_->activeLayer);
    return o;
  }
  static ModelPoint* PointAt(ModelObject* o, int index) {
    ModelPoint* p = o->firstPoint;
    while (p && index-- > 0) p = p->next;
    return p;
  }
  ScopedProgramProfile profile_{ShapewrightProfile()};
  ModelDocument* document_ = nullptr;
};
