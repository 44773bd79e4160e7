// Colours and materials dropped on the faces of the rendered view: what each apply mode changes
// on a fixture model of boxes (one grouped with a second box, one on a hidden layer), a custom
// material's registered id, and a drop beside every face.
#include "apps/shapewright/editor/face_materials.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/testing/model_fixture.h"
#include "apps/shapewright/editor/scene_faces.h"
#include "core/geometry/view_transform.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/ui.h"

namespace {

constexpr ModelRGB16 kRed{65535, 0, 0}, kGrey{32896, 32896, 32896};

class FaceMaterialsTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    MaterialApplyMode = 0;
    // Every face of the view is kept and picked as the view shows it.
    SceneOutputMode = SceneDragging = 0;
    SceneVisibleArea = {};
    DiscardSceneFaceCache();
    settings()->Set<int16_t>(ModelField::kViewMode, 2);
    // A box at the origin, its twin to the right and a third on a hidden layer: all red sides
    // and grey caps.
    a_ = Box(0);
    b_ = Box(200);
    ModelLayer* hidden = CreateLayerForModeller("Hidden", 0, 1, nullptr);
    ASSERT_NE(hidden, nullptr);
    AppendModelLayer(document_, hidden);
    c_ = Box(400, hidden);
  }
  void TearDown() override {
    MaterialApplyMode = 0;
    DiscardSceneFaceCache();
    ModelFixture::TearDown();
  }
  // Two square rows (the top at y = 0, the bottom at y = -60), capped.
  ModelObject* Box(float x, ModelLayer* layer = nullptr) {
    ModelObject* o = Make(ModelObjectKind::ClosedPath,
                          {{x - 30, 0, 30}, {x + 30, 0, 30}, {x + 30, 0, -30}, {x - 30, 0, -30},
                           {x - 30, -60, 30}, {x + 30, -60, 30}, {x + 30, -60, -30}, {x - 30, -60, -30}},
                          1, 2, layer == nullptr);
    o->capped = 1;
    o->colour = kRed;
    o->fillColour = kGrey;
    if (layer) AppendObjectToModelLayer(o, layer);
    return o;
  }
  // The view point of a model point, the view turned first; the cache is built for that view.
  POINT At(float tilt, float turn, float x, float y, float z) {
    Look(tilt, turn);
    DiscardSceneFaceCache();
    const float p[3] = {x, y, z};
    float v[3];
    ProjectModelPointToView(p, v);
    return {LONG(std::lround(v[0])), LONG(std::lround(v[1]))};
  }
  POINT FrontOf(float x) { return At(0, 0, x, -30, 30); }
  POINT TopOf(float x) { return At(-90, 0, x, 0, 0); }
  static int32_t MaterialA(const ModelObject* o) { return o->firstPoint->materialA; }
  static int32_t MaterialB(const ModelObject* o) { return o->firstPoint->materialB; }
  static void SetMaterials(ModelObject* o, int32_t a, int32_t b) {
    for (ModelPoint* p = o->firstPoint; p; p = p->next) p->materialA = a, p->materialB = b;
  }
  static bool Same(const ModelRGB16& x, const ModelRGB16& y) {
    return x.red == y.red && x.green == y.green && x.blue == y.blue;
  }
  HWND view() const { return reinterpret_cast<HWND>(1); }  // only tested for being given
  ModelObject *a_ = nullptr, *b_ = nullptr, *c_ = nullptr;
};

TEST_F(FaceMaterialsTest, ThePickNamesTheCapAndTheSides) {
  ModelObject* o = nullptr;
  int16_t side = 0;
  POINT p = FrontOf(0);
  ASSERT_TRUE(PickModelFaceAt(p.x, p.y, &o, &side));
  EXPECT_EQ(o, a_);
  EXPECT_NE(side, kCapFaceSide);
  p = TopOf(200);
  ASSERT_TRUE(PickModelFaceAt(p.x, p.y, &o, &side));
  EXPECT_EQ(o, b_);
  EXPECT_EQ(side, kCapFaceSide);
}

// What a material (id 900) or a colour (green) changes by the apply mode and the face it falls
// on: a: box a's first material and the slot's colour, b the twin's, c the hidden box's.
TEST_F(FaceMaterialsTest, EachApplyModeChangesWhatItReaches) {
  constexpr ModelRGB16 kGreen{0, 65535, 0};
  struct Case {
    const char* what;
    int16_t mode;
    bool onCap;
    bool colour;     // green rather than material 900
    int32_t before;  // every box's side material before the drop
    int32_t aCap, aSide, bSide, cSide;
    bool aSideGreen, bSideGreen;
  } cases[] = {
      {"mode 0 on a cap: the caps' material only", 0, true, false, 0, 900, 0, 0, 0, false, false},
      {"mode 0 on a side: that side of that box", 0, false, false, 0, 0, 900, 0, 0, false, false},
      {"mode 1: the whole box, both slots", 1, false, false, 0, 900, 900, 0, 0, false, false},
      {"mode 2, material on a side without one: every red side of the shown layers", 2, false, false, 0, 0, 900,
       900, 0, false, false},
      {"mode 2, material on a textured side: that texture replaced where shown", 2, false, false, 777, 0, 900, 900,
       777, false, false},
      {"mode 0, colour on a textured side: that side's texture gone, the colour given", 0, false, true, 777, 0, 0,
       777, 777, true, false},
      {"mode 2, colour on a textured side: the texture gone everywhere shown, the colour given", 2, false, true, 777,
       0, 0, 0, 777, true, true},
      {"mode 2, colour on a plain side: every red side of the shown layers", 2, false, true, 0, 0, 0, 0, 0, true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (ModelObject* o : {a_, b_, c_}) {
      SetMaterials(o, 0, c.before);
      o->colour = kRed;
      o->fillColour = kGrey;
    }
    MaterialApplyMode = c.mode;
    const POINT p = c.onCap ? TopOf(0) : FrontOf(0);
    SceneChanged = 0;
    ASSERT_TRUE(c.colour ? ApplyColourAtPoint(view(), p.x, p.y, RGB(0, 255, 0))
                         : ApplyMaterialAtPoint(view(), p.x, p.y, 900));
    EXPECT_EQ(SceneChanged, 1);
    EXPECT_EQ(MaterialA(a_), c.aCap);
    EXPECT_EQ(MaterialB(a_), c.aSide);
    EXPECT_EQ(MaterialB(b_), c.bSide);
    EXPECT_EQ(MaterialB(c_), c.cSide) << "a hidden layer is never changed";
    EXPECT_EQ(Same(a_->colour, kGreen), c.aSideGreen);
    EXPECT_EQ(Same(b_->colour, kGreen), c.bSideGreen);
    EXPECT_TRUE(Same(c_->colour, kRed));
    EXPECT_TRUE(Same(a_->fillColour, kGrey)) << "the caps keep their colour";
  }
}

// Holding Ctrl: the key's state as the message queue last delivered it.
class HeldCtrl {
 public:
  HeldCtrl() {
    casarix::testing::RegisterTestClass("FaceMaterialsKeys");
    window_ = CreateWindowEx(0, "FaceMaterialsKeys", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                             nullptr);
    SetFocus(window_);
    Key(true);
  }
  ~HeldCtrl() {
    Key(false);
    DestroyWindow(window_);
  }

 private:
  void Key(bool down) {
    down ? casarix::InjectKeyDown(VK_CONTROL) : casarix::InjectKeyUp(VK_CONTROL);
    casarix::FlushInjected();
    MSG m;
    while (PeekMessage(&m, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
    }
  }
  HWND window_ = nullptr;
};

// Ctrl (like mode 1) takes the outermost group: a box grouped with a second one is textured
// whole, both boxes, both slots.
TEST_F(FaceMaterialsTest, TheGroupedApplyTakesTheOutermostGroup) {
  ModelObject* group = NewModelObject(ModelObjectKind::Group, 0, 0, nullptr, nullptr, 1, 6, 0, nullptr, nullptr,
                                      nullptr, nullptr, document_->activeLayer, nullptr);
  ASSERT_NE(group, nullptr);
  ModelObject* member = Make(ModelObjectKind::ClosedPath, {{0, 100, 0}, {10, 100, 0}, {10, 110, 0}}, 1, 1, false);
  UnlinkModelObject(a_);
  AppendModelMember(a_, group);
  AppendModelMember(member, group);
  AppendObjectToModelLayer(group, document_->activeLayer);
  MaterialApplyMode = 0;
  const POINT p = FrontOf(0);
  {
    HeldCtrl ctrl;
    ASSERT_TRUE(ApplyMaterialAtPoint(view(), p.x, p.y, 1234));
  }
  for (ModelObject* o : {a_, member}) {
    EXPECT_EQ(MaterialA(o), 1234);
    EXPECT_EQ(MaterialB(o), 1234);
  }
  EXPECT_EQ(MaterialB(b_), 0);
  MaterialApplyMode = 1;
  ASSERT_TRUE(ApplyColourAtPoint(view(), p.x, p.y, RGB(0, 0, 255)));
  EXPECT_EQ(MaterialB(member), 0);
  EXPECT_EQ(member->fillColour.blue, 65535);
}

TEST_F(FaceMaterialsTest, ACustomMaterialIsRegisteredFromFiftyThousand) {
  ClearModelCustomTextureNames();
  const POINT p = FrontOf(200);
  ASSERT_TRUE(ApplyCustomMaterialAtPoint(p.x, p.y, "Wood\\Oak.QTX"));
  EXPECT_GE(MaterialB(b_), kFirstCustomModelMaterial);
  EXPECT_STREQ(FindModelCustomTextureName(MaterialB(b_)), "Wood\\Oak.QTX");
  EXPECT_FALSE(ApplyCustomMaterialAtPoint(p.x, p.y, ""));
  ClearModelCustomTextureNames();
}

// Beside every face, and for ids a built-in material cannot have, nothing is changed.
TEST_F(FaceMaterialsTest, ADropBesideTheFacesChangesNothing) {
  const POINT front = FrontOf(0);
  const POINT beside{front.x, front.y - 400};
  SceneChanged = 0;
  EXPECT_FALSE(ApplyMaterialAtPoint(view(), beside.x, beside.y, 900));
  EXPECT_FALSE(ApplyColourAtPoint(view(), beside.x, beside.y, RGB(1, 2, 3)));
  EXPECT_FALSE(ApplyMaterialAtPoint(view(), front.x, front.y, 14000));
  EXPECT_FALSE(ApplyMaterialAtPoint(view(), front.x, front.y, -1));
  EXPECT_FALSE(ApplyMaterialAtPoint(nullptr, front.x, front.y, 900));
  EXPECT_EQ(SceneChanged, 0);
  for (ModelObject* o : {a_, b_, c_}) EXPECT_EQ(MaterialB(o), 0);
}

}  // namespace
