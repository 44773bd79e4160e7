// The modeller's records: points added and removed, rows, layers and their menus, moving the
// selection, and the settings of a new design.
#include "apps/shapewright/model/model_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "apps/shapewright/shell/model_settings.h"
#include "platform/base/testing/msgbox_script.h"
#include "platform/ui/ui.h"

namespace {

class ModelRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    casarix::ClearMessageBoxLog();
    ModellerMetricUnits = false;
    ActiveModel = document_ = CreateModelDocument();
  }
  void TearDown() override {
    ActiveModel = document_;
    FreeModelDocument(document_);
    casarix::SetMessageBoxResponder(nullptr);
  }
  ModelObject* Mesh(int rows, int perRow, const float* ys = nullptr) {
    ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, document_->activeLayer, nullptr);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < perRow; ++c) {
        const float at[3] = {10.0f * c, ys ? ys[r] : 5.0f * r, 0};
        AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, at, nullptr, nullptr, o), o);
      }
    o->rows = static_cast<int16_t>(rows);
    AppendObjectToModelLayer(o, document_->activeLayer);
    return o;
  }
  ModelDocument* document_ = nullptr;
};

TEST_F(ModelRecordsTest, PointsAreRemovedDownToTwo) {
  ModelObject* o = Mesh(1, 3);
  ModelPoint* second = o->firstPoint->next;
  EXPECT_FALSE(RemoveObjectPoint(o, second, nullptr)) << "not selected: nothing happens";
  EXPECT_TRUE(casarix::MessageBoxLog().empty());
  second->selected = 1;
  EXPECT_TRUE(RemoveObjectPoint(o, second, nullptr));
  EXPECT_EQ(o->pointCount, 2);
  o->firstPoint->selected = 1;
  EXPECT_FALSE(RemoveObjectPoint(o, o->firstPoint, nullptr));
  EXPECT_EQ(o->pointCount, 2);
  ASSERT_EQ(casarix::MessageBoxLog().size(), 1u);
  EXPECT_EQ(casarix::MessageBoxLog()[0].text, "Cannot Delete Point. This object must contain at least 2 points.");
}

TEST_F(ModelRecordsTest, RowsColumnsAndTheFlatTop) {
  const float ys[3] = {0.4f, 10, 20};
  ModelObject* o = Mesh(3, 4, ys);
  ModelPoint* p = o->firstPoint;
  ModelPoint* fifth = p->next->next->next->next;
  EXPECT_TRUE(ArePointsOnSameRow(o, p, p->next->next->next));
  EXPECT_FALSE(ArePointsOnSameRow(o, p, fifth));
  SelectPointColumn(o, p->next);
  int selected = 0;
  for (ModelPoint* q = o->firstPoint; q; q = q->next) selected += q->selected;
  EXPECT_EQ(selected, 3);
  EXPECT_TRUE(HasFlatTopRow(o)) << "the first row rounds to 0, the top";
  o->capped = 0;
  EXPECT_FALSE(HasFlatTopRow(o));
  AssignModelRowValues(o);
  EXPECT_FLOAT_EQ(fifth->next->rowDistance, 10.0f);
  EXPECT_FLOAT_EQ(fifth->rowLength, 30.0f);
}

TEST_F(ModelRecordsTest, LayersNamesAndMovingTheSelection) {
  const std::string longName(300, 'x');
  ModelLayer* second = CreateLayerForModeller(longName.c_str(), 1, 1, nullptr);
  EXPECT_EQ(std::strlen(second->name), 255u);
  AppendModelLayer(document_, second);
  ModelObject* outer = NewModelObject(ModelObjectKind::Group, 0, 0, nullptr, nullptr, 1, 6, 0, nullptr, nullptr,
                                      nullptr, nullptr, document_->activeLayer, nullptr);
  AppendObjectToModelLayer(outer, document_->activeLayer);
  ModelObject* inner = NewModelObject(ModelObjectKind::Group, 0, 0, nullptr, nullptr, 1, 6, 0, nullptr, nullptr,
                                      nullptr, nullptr, document_->activeLayer, nullptr);
  AppendModelMember(inner, outer);
  ModelObject* leaf = Mesh(1, 3);
  UnlinkModelObject(leaf);
  AppendModelMember(leaf, inner);
  SetObjectSelection(outer, 1);
  EXPECT_TRUE(IsModelObjectSelected(outer));
  MoveSelectionToLayer(kFirstActiveLayerCommand + 1);
  EXPECT_EQ(document_->firstLayer->firstObject, nullptr);
  ASSERT_EQ(second->firstObject, outer);
  EXPECT_EQ(inner->parentGroup, outer);
  EXPECT_EQ(leaf->layer, second) << "every member at every depth";
  EXPECT_FALSE(IsModelObjectSelected(outer));
  // The layer menus: three layers give three active-layer items and the visible-layer menu's
  // three fixed items, a separator and three layer items.
  AppendModelLayer(document_, CreateLayerForModeller("Third", 1, 1, nullptr));
  ModellerMenu = CreateMenu();
  HMENU design = CreatePopupMenu(), active = CreatePopupMenu(), visible = CreatePopupMenu();
  AppendMenu(design, MF_POPUP, reinterpret_cast<UINT_PTR>(active), "Active &Layer");
  AppendMenu(design, MF_POPUP, reinterpret_cast<UINT_PTR>(visible), "&Visible Layers");
  AppendMenu(ModellerMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(design), "&Design");
  RebuildLayerMenus();
  EXPECT_EQ(GetMenuItemCount(active), 3);
  EXPECT_EQ(GetMenuItemID(active, 2), static_cast<UINT>(kFirstActiveLayerCommand + 2));
  EXPECT_EQ(GetMenuItemCount(visible), 7);
  EXPECT_EQ(GetMenuItemID(visible, 6), static_cast<UINT>(kFirstVisibleLayerCommand + 2));
  DestroyMenu(ModellerMenu);
  ModellerMenu = nullptr;
}

// The settings of a new design in both unit systems.
TEST_F(ModelRecordsTest, NewSettingsByUnitSystem) {
  struct Case {
    bool metric;
    int16_t unit, precision;
    float zoom, area, gridWidth;
    uint32_t flags;
  };
  for (const Case& c : {Case{false, 2, 5064, 1.0f, 1080, 30, 0xC0001}, Case{true, 7, 5060, 0.25f, 1800, 50, 0x84001}}) {
    SCOPED_TRACE(c.metric);
    ModellerMetricUnits = c.metric;
    ModelSettings* s = CreateDesignSettingsForModeller();
    EXPECT_EQ(s->I16(ModelField::kDesignUnit), c.unit);
    EXPECT_EQ(s->I16(ModelField::kPrecisionChoice), c.precision);
    EXPECT_FLOAT_EQ(s->F(ModelField::kZoom), c.zoom);
    EXPECT_FLOAT_EQ(s->F(ModelField::kWorkingArea + 16), c.area);
    EXPECT_FLOAT_EQ(s->F(ModelField::kGridSize), c.gridWidth);
    EXPECT_EQ(s->Get<uint32_t>(ModelField::kFormatFlags), c.flags);
    EXPECT_NEAR(s->F(ModelField::kDrawingScale), c.metric ? 3.937f : 12.0f, 1e-3);
    EXPECT_EQ(s->I16(ModelField::kDrawPlane), 2);
    EXPECT_EQ(s->Get<uint32_t>(ModelField::kColourTable), 0x4C9B59u);
    // One colour entry alone, then all of them, come back to their defaults.
    s->Set<uint32_t>(ModelField::kColourTable + 20, 1);
    s->Set<uint32_t>(ModelField::kColourTable + 24, 1);
    InitModelColorTable(s, 5, 0);
    EXPECT_EQ(s->Get<uint32_t>(ModelField::kColourTable + 20), 0x26D457u);
    EXPECT_EQ(s->Get<uint32_t>(ModelField::kColourTable + 24), 1u);
    InitModelColorTable(s, 0, 1);
    EXPECT_EQ(s->Get<uint32_t>(ModelField::kColourTable + 24), 0xB03C4Cu);
    FreeModelSettings(s);
  }
  ModellerMetricUnits = false;
}

}  // namespace
