// The modeller's library bar in the real frame over a fixture library the test writes (two
// object categories, items with and without their info, preview and Casarix model files, custom
// materials with and without info): what each side-pane tab fills, the scroll ranges, an object
// dragged in (into an empty and a full design, with snap, outside the working area, a damaged
// file), the eyedropper on faces of the rendered view, and deleting an item from the bar.
#include "apps/shapewright/editor/model_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/model_render.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/editor/face_materials.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/program/modeller_program.h"
#include "apps/shapewright/editor/side_pane_tabs.h"
#include "apps/shapewright/editor/view_points.h"
#include "apps/shapewright/testing/modeller_run.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/geometry/plan_view_state.h"
#include "core/program/program_profile.h"
#include "apps/casarix/program/casarix_profile.h"
#include "core/text/localisation.h"
#include "core/geometry/view_transform.h"
#include "platform/gl/gl.h"
#include "platform/gl/wgl.h"
#include "platform/image/image.h"
#include "library/item_info_dialogs.h"
#include "library/library_bar.h"
#include "library/library_entries.h"
#include "library/library_navigator.h"
#include "library/library_state.h"
#include "library/organizers/category_organizers.h"
#include "library/testing/navigation_tips.h"
#include "library/testing/organizer_driver.h"
#include "library/object_search.h"
#include "platform/base/msgbox.h"
#include "platform/ui/input_inject.h"
#include "platform/ui/testing/commdlg_script.h"
#include "platform/ui/testing/menu_script.h"
#include "platform/ui/dialog.h"
#include "platform/ui/testing/dialog_driver.h"
#include "services/frame_panes.h"
#include "services/program_services.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kAlphaName = "Alpha Chair";

class ModelLibraryTest : public ModellerRunTest {
 protected:
  void SetUp() override {
    ModellerRunTest::SetUp();
    const std::string cube = ReadCube();
    folder_.write("ObjectCat.ini",
                  "[Object]\n1Object=Chairs\n1ObjectDirectory=Chairs\n2Object=Empty\n2ObjectDirectory=Empty\n"
                  "3Object=Done\n");
    folder_.write("CustomMaterialsCat.ini",
                  "[Custom Materials]\n1Custom Materials=Wood\n1Custom MaterialsDirectory=Wood\n"
                  "2Custom Materials=Done\n");
    fs::create_directories(folder_.disk("OBJECTS/Empty"));
    // Alpha: all four files; Beta: the object file only; Gamma: no preview.
    for (const char* item : {"Alpha", "Beta", "Gamma"}) folder_.write(std::string("OBJECTS/Chairs/") + item + ".QOB", cube);
    folder_.write("OBJECTS/Chairs/Alpha.QOD",
                  std::string("[Description]\nObjectName=") + kAlphaName + "\nObjectDescription=A plain seat\n");
    folder_.write("OBJECTS/Chairs/Alpha.QPV", "BM");
    folder_.write("OBJECTS/Chairs/Alpha.KSP", "model");
    folder_.write("OBJECTS/Chairs/Gamma.QOD", "[Description]\nObjectName=Gamma Chair\n");
    folder_.write("Textures/CustomTextures/Wood/Oak.QTX", "BM");
    folder_.write("Textures/CustomTextures/Wood/Oak.QTI", "[Description]\nName=Oak\n[Size]\nWidth=24\nHeight=-1\n");
    folder_.write("Textures/CustomTextures/Wood/Pine.QTX", "BM");
  }
  static std::string ReadCube() {
    std::ifstream in(std::string(SHAPEWRIGHT_TESTDATA) + "/cube.QOB", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static int EntryCount() {
    int n = 0;
    for (HWND c = GetWindow(LibraryItemBar, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++n;
    return n;
  }
  static const LibraryItemFiles* Entry(int number) { return LibraryEntryFiles(FindLibraryEntry(LibraryItemBar, number)); }
  static std::string Name(const char* path) {
    if (!path) return "";
    std::string s = path;
    const size_t slash = s.find_last_of('\\');
    return slash == std::string::npos ? s : s.substr(slash + 1);
  }
  // The number of the object entry whose file has the name.
  static int ObjectEntry(const std::string& file) {
    for (int n = 1; n <= EntryCount(); ++n)
      if (Entry(n) && Name(Entry(n)->dataPath) == file) return n;
    return -1;
  }
  static void ShowTab(int tab, int16_t builtIn = 1) {
    MaterialTabBuiltIn = builtIn;
    SidePaneTab = static_cast<int16_t>(tab);
    SelectSidePaneTab(tab);
    Pump();
  }
  static int ObjectCount() {
    int n = 0;
    for (const ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
      for (const ModelObject* o = l->firstObject; o; o = o->next) ++n;
    return n;
  }
  static bool Exists(const std::string& disk) { return fs::exists(disk); }
};

// Each tab fills the bar with its kind of entries: the colour set's 12 swatches from its start,
// the material group's materials, the category's object files (with their side files when they
// have them) and the custom materials with their paths relative to the custom textures.
TEST_F(ModelLibraryTest, EachTabFillsTheBarWithItsEntries) {
  Run([&](HWND) {
    CurrentCategory(kCmdLibraryObjects) = "Chairs";
    CurrentCategory(kCmdLibraryCustomMaterials) = "Wood";
    LibraryGroups.colourFirst = 24;
    LibraryGroups.materialFirst = 850;
    LibraryGroups.materialCount = 66;
    struct Case {
      int tab;
      int16_t builtIn;
      int16_t mode, page;
      int entries;
      int16_t kind;
    } cases[] = {{3, 1, 1, 1, 12, 4}, {4, 1, 2, 2, 66, 5}, {2, 1, 3, 3, 3, 2}, {4, 0, 9, 11, 2, 8}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.mode);
      ShowTab(c.tab, c.builtIn);
      EXPECT_EQ(LibraryBarMode, c.mode);
      EXPECT_EQ(LibraryPage, c.page);
      ASSERT_EQ(EntryCount(), c.entries);
      EXPECT_EQ(LibraryEntryCount, c.entries);
      for (int n = 1; n <= c.entries; ++n) {
        ASSERT_NE(Entry(n), nullptr);
        EXPECT_EQ(Entry(n)->kind, c.kind);
      }
      RECT client{};
      GetClientRect(LibraryItemBar, &client);
      EXPECT_EQ(LibraryBarScrollMaximum(), std::max<int>(0, 72 * c.entries - client.bottom - 1));
    }
    // The colours from the set's start; a set started past the table's end has no colours there:
    // those swatches show the background only.
    ShowTab(3);
    EXPECT_EQ(Entry(1)->colourIndex, 24);
    EXPECT_EQ(Entry(12)->colourIndex, 35);
    ActiveModelSettings()->Set<uint32_t>(ModelField::kColourTable + 4 * 66, RGB(255, 0, 0));
    LibraryGroups.colourFirst = 66;
    FillModellerColorBar();
    ASSERT_EQ(EntryCount(), 12);
    EXPECT_EQ(Entry(7)->colourIndex, 72);
    for (int n : {1, 7, 12}) UpdateWindow(FindLibraryEntry(LibraryItemBar, n));
    const auto pixel = [](int n) { return casarix::WindowPixel(FindLibraryEntry(LibraryItemBar, n), 30, 30) & 0xFFFFFF; };
    EXPECT_EQ(pixel(1), 0xFF0000u);
    EXPECT_NE(pixel(7), 0xFF0000u);
    EXPECT_EQ(pixel(7), pixel(12));
    LibraryGroups.colourFirst = 24;
    // The objects: only the modeller's files, each with the side files it has.
    ShowTab(2);
    const LibraryItemFiles* alpha = Entry(ObjectEntry("Alpha.QOB"));
    const LibraryItemFiles* beta = Entry(ObjectEntry("Beta.QOB"));
    const LibraryItemFiles* gamma = Entry(ObjectEntry("Gamma.QOB"));
    ASSERT_TRUE(alpha && beta && gamma);
    EXPECT_EQ(Name(alpha->infoPath), "Alpha.QOD");
    EXPECT_EQ(Name(alpha->previewPath), "Alpha.QPV");
    EXPECT_EQ(beta->infoPath, nullptr);
    EXPECT_EQ(beta->previewPath, nullptr);
    EXPECT_EQ(Name(gamma->infoPath), "Gamma.QOD");
    EXPECT_EQ(gamma->previewPath, nullptr);
    EXPECT_EQ(LibraryEntryTipText(alpha->infoPath, 2), "Alpha Chair (A plain seat)");
    // An empty category: no entries, the range 0..0.
    CurrentCategory(kCmdLibraryObjects) = "Empty";
    FillModellerObjectBar();
    EXPECT_EQ(EntryCount(), 0);
    EXPECT_EQ(LibraryBarScrollMaximum(), 0);
    // The custom materials keep the category and file.
    ShowTab(4, 0);
    std::vector<std::string> data;
    for (int n = 1; n <= EntryCount(); ++n) data.push_back(Entry(n)->dataPath);
    std::sort(data.begin(), data.end());
    EXPECT_EQ(data, (std::vector<std::string>{"Wood\\Oak.QTX", "Wood\\Pine.QTX"}));
    // The tip gives the size in the design's unit (24 inches wide: 2 feet).
    const std::string oak = folder_.program("Textures\\CustomTextures\\Wood\\Oak.QTI");
    EXPECT_EQ(LibraryEntryTipText(oak.c_str(), 8), "Oak ------ (Width:2'-0\", Height:Stretch)");
  });
}

// Regression: the bar's Edit Details of a custom material changed nothing the modeller had drawn,
// whose custom textures stayed in the render context as they were loaded. A change frees them
// (the texture name is gone from the context) and the next paint loads them again.
TEST_F(ModelLibraryTest, EditDetailsOfACustomMaterialFreesItsTexturesUntilTheNextPaint) {
  RgbImage grain;
  ImgAllocate(&grain, 8, 8, nullptr);
  std::fill(grain.pixels.begin(), grain.pixels.end(), uint8_t(180));
  ASSERT_TRUE(ImgWriteFile(folder_.disk("Textures/CustomTextures/Wood/Oak.QTX").c_str(), ImgFormat::Bmp, grain));
  Run([&](HWND frame) {
    CurrentCategory(kCmdLibraryCustomMaterials) = "Wood";
    const int32_t oak = RegisterModelTextureName("Wood\\Oak.QTX");
    ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, ActiveModel->activeLayer, nullptr);
    for (int i = 0; i < 8; ++i) {
      const float at[3] = {i % 4 == 1 || i % 4 == 2 ? 60.0f : 0.0f, i < 4 ? 0.0f : -60.0f, i % 4 >= 2 ? 60.0f : 0.0f};
      ModelPoint* p = NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, at, nullptr, nullptr, o);
      p->materialA = p->materialB = oak;
      AppendModelPoint(p, o);
    }
    o->rows = 2;
    o->materialId = oak;
    AppendObjectToModelLayer(o, ActiveModel->activeLayer);
    RecomputeAllObjects();
    SendMessage(frame, WM_COMMAND, kModelCmdShadedView, 0);
    SendMessage(frame, WM_COMMAND, kModelCmdResetView, 0);
    auto paintAndAsk = [&](bool paint) {
      if (paint) RedrawWindow(CurrentModelView, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      if (!ModelRender.glContext || !MakeOffscreenGLContextCurrent(ModelRender.glContext)) return false;
      return glIsTexture(GLuint(oak)) == GL_TRUE;
    };
    ASSERT_TRUE(paintAndAsk(true)) << "drawn with the material";
    ShowTab(4, 0);
    HWND entry = nullptr;
    for (int n = 1; n <= EntryCount() && !entry; ++n)
      if (Entry(n) && Name(Entry(n)->dataPath) == "Oak.QTX") entry = FindLibraryEntry(LibraryItemBar, n);
    ASSERT_NE(entry, nullptr);
    casarix::ModalDialogHook hook;
    hook.opened = [](HWND dialog) {
      CustomMaterialsChanged = 1;  // as the Material Info dialog's OK after a change
      EndDialog(dialog, IDOK);
    };
    casarix::SetModalDialogHook(hook);
    casarix::ScriptMenuChoice(10000);
    SendMessage(entry, WM_RBUTTONDOWN, 0, 0);
    casarix::SetModalDialogHook({});
    EXPECT_FALSE(paintAndAsk(false)) << "freed by the edit";
    EXPECT_TRUE(paintAndAsk(true)) << "loaded again by the next paint";
    SendMessage(frame, WM_COMMAND, kModelCmdWireFrame, 0);
  });
}

// A right press beside the entries opens the bar's own menu: the object library's categories
// from "ObjectCat.ini" (the current one checked), the custom materials' and the colour sets; the
// chosen one fills the bar from its top. The search and the Sortarium are the navigator's.
TEST_F(ModelLibraryTest, TheBarsMenuChangesTheCategoryOrColourSet) {
  Run([&](HWND) {
    CurrentCategory(kCmdLibraryObjects) = "Chairs";
    ShowTab(2);
    ASSERT_EQ(EntryCount(), 3);
    RECT client{};
    GetClientRect(LibraryItemBar, &client);
    const LPARAM below = MAKELPARAM(10, client.bottom - 5);
    casarix::ScriptMenuChoice(2);
    SendMessage(LibraryItemBar, WM_RBUTTONDOWN, MK_RBUTTON, below);
    ASSERT_FALSE(casarix::MenuTrackLog().empty());
    const casarix::MenuTrackRecord& shown = casarix::MenuTrackLog().back();
    ASSERT_EQ(shown.items.size(), 2u) << "the categories alone";
    EXPECT_EQ(shown.items[0].text, "Chairs");
    EXPECT_TRUE(shown.items[0].state & MF_CHECKED);
    EXPECT_EQ(shown.items[1].text, "Empty");
    EXPECT_EQ(CurrentCategory(kCmdLibraryObjects), "Empty");
    EXPECT_EQ(EntryCount(), 0);
    // The colour sets by their first entry: Contemporary from entry 48; the material groups by
    // their first id: Carpet from 1900, 56 materials.
    LibraryGroups.colourFirst = 0;
    ShowTab(3);
    casarix::ScriptMenuChoice(48);
    SendMessage(LibraryItemBar, WM_RBUTTONDOWN, MK_RBUTTON, below);
    EXPECT_EQ(LibraryGroups.colourFirst, 48);
    EXPECT_EQ(Entry(1)->colourIndex, 48);
    // A full bar leaves no room beside its entries: the Materials tab's right press opens it.
    ShowTab(3);
    MaterialTabBuiltIn = 1;
    HWND tabs = nullptr;
    for (HWND w = GetWindow(TheProgram().frame, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      char name[32] = {};
      GetClassName(w, name, sizeof name);
      if (std::string(name) == "ToolVTabClass" && GetWindowLongPtr(w, 0) == 1) tabs = w;
    }
    ASSERT_NE(tabs, nullptr);
    casarix::ScriptMenuChoice(1900);
    SendMessage(tabs, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 61 * 4 + 30));
    EXPECT_EQ(SidePaneTab, 4);
    EXPECT_EQ(LibraryGroups.materialFirst, 1900);
    EXPECT_EQ(EntryCount(), 56);
    EXPECT_EQ(Entry(1)->itemId, 1900);
    // The other material library is a choice of the same menu.
    casarix::ScriptMenuChoice(30000);
    SendMessage(LibraryItemBar, WM_RBUTTONDOWN, MK_RBUTTON, below);
    EXPECT_EQ(LibraryBarMode, 9);
    EXPECT_EQ(LibraryPage, 11);
    casarix::ScriptMenuChoice(30000);
    SendMessage(LibraryItemBar, WM_RBUTTONDOWN, MK_RBUTTON, below);
    EXPECT_EQ(LibraryBarMode, 2);
    // A built-in material's entry has no menu here (Casarix's makes it a custom material).
    const size_t menus = casarix::MenuTrackLog().size();
    SendMessage(FindLibraryEntry(LibraryItemBar, 1), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(casarix::MenuTrackLog().size(), menus);
  });
}

// The items the insertion tests drop: one of the fixture's and a damaged file.
class ModelInsertTest : public ModelLibraryTest {
 protected:
  LibraryItemFiles* Item(const char* file, bool withInfo) {
    const std::string data = folder_.program(file);
    const std::string info = withInfo ? data.substr(0, data.size() - 3) + "QOD" : std::string();
    LibraryItemFiles* f = NewLibraryItemFiles(2, 1, nullptr, data.c_str(), info.c_str());
    items_.push_back(f);
    return f;
  }
  void TearDown() override {
    for (LibraryItemFiles* f : items_) {
      std::free(f->dataPath);
      std::free(f->infoPath);
      std::free(f);
    }
    ModelLibraryTest::TearDown();
  }
  static void Centre(float centre[3]) {
    // The bounds keep y, x, z.
    float box[6] = {32000, 32000, 32000, -32000, -32000, -32000};
    GetAllLayersBounds3D(ActiveModel->firstLayer, true, box, false);
    centre[0] = (box[1] + box[4]) / 2, centre[1] = (box[0] + box[3]) / 2, centre[2] = (box[2] + box[5]) / 2;
  }
  std::vector<LibraryItemFiles*> items_;
};

// A library object joins the active layer at the drop point as one "Insert Object" step,
// selected alone; into an empty design its name and description become the proposed ones. With
// snap on it is aligned to the grid within that step. A damaged file stops after its message:
// the design as it was and no step (it used to go on and record the step).
TEST_F(ModelInsertTest, ALibraryObjectJoinsTheActiveLayerAtTheDropPoint) {
  folder_.write("OBJECTS/Broken.QOB", std::string("\x00\x00\x27\x12garbage", 11));
  Run([&](HWND) {
    struct Case {
      const char* what;
      bool full;
      bool snap;
      const char* file;
      bool inserted;
      const char* proposedName;
    } cases[] = {
        {"into an empty design", false, false, "OBJECTS/Chairs/Alpha.QOB", true, kAlphaName},
        {"into a design with objects", true, false, "OBJECTS/Chairs/Alpha.QOB", true, "Object Name"},
        {"with snap to grid", false, true, "OBJECTS/Chairs/Alpha.QOB", true, kAlphaName},
        {"a damaged file", true, false, "OBJECTS/Broken.QOB", false, "Object Name"},
    };
    ModelSettings* s = ActiveModelSettings();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SetListSelectionForModeller(ActiveModel->firstLayer, 1, false);
      ApplyEditToLayers(ActiveModel->firstLayer, 21, nullptr);
      ASSERT_EQ(ObjectCount(), 0);
      DefaultObjectName = "Object Name";
      s->Set<uint8_t>(ModelField::kSnapToGrid, 0);
      if (c.full) ASSERT_TRUE(InsertLibraryObjectAtModelPoint(*Item("OBJECTS/Chairs/Beta.QOB", false), -100, 0, 0));
      const int before = ObjectCount();
      s->Set<uint8_t>(ModelField::kSnapToGrid, c.snap ? 1 : 0);
      const int32_t steps = ModellerUndoRing.current;
      casarix::ClearMessageBoxLog();
      EXPECT_EQ(InsertLibraryObjectAtModelPoint(*Item(c.file, true), 37, -12, 5), c.inserted);
      EXPECT_EQ(ModellerUndoRing.current, steps + (c.inserted ? 1 : 0));
      EXPECT_EQ(DefaultObjectName, c.proposedName);
      if (!c.inserted) {
        EXPECT_EQ(ObjectCount(), before);
        EXPECT_GT(casarix::MessageBoxLogSize(), 0u) << "the reader says why";
        continue;
      }
      EXPECT_STREQ(UndoStepLabel(ModellerUndoRing), LookupUiText("Insert Object"));
      EXPECT_EQ(ObjectCount(), before + 1);
      int selected = 0;
      for (const ModelObject* o = ActiveModel->activeLayer->firstObject; o; o = o->next)
        selected += IsModelObjectSelected(o) ? 1 : 0;
      EXPECT_EQ(selected, 1) << "the new object alone is selected";
      float centre[3];
      Centre(centre);
      if (!c.snap) {
        // On the draw plane's two axes the centre is at the drop point.
        const float drop[3] = {37, -12, 5};
        int first = 0, second = 0;
        GetDrawPlaneAxes(s, &first, &second);
        EXPECT_NEAR(centre[first], drop[first], 0.6f);
        EXPECT_NEAR(centre[second], drop[second], 0.6f);
      }
    }
  });
}

// The model's keys work while the bar has the focus: Delete on an entry deletes the object just
// dragged in (it used to go to Casarix's plan keys).
TEST_F(ModelInsertTest, TheModelKeysWorkFromTheBar) {
  Run([&](HWND) {
    CurrentCategory(kCmdLibraryObjects) = "Chairs";
    ShowTab(2);
    ASSERT_TRUE(InsertLibraryObjectAtModelPoint(*Item("OBJECTS/Chairs/Alpha.QOB", true), 0, 0, 0));
    ASSERT_EQ(ObjectCount(), 1);
    ShowTab(2);
    HWND entry = FindLibraryEntry(LibraryItemBar, 1);
    ASSERT_NE(entry, nullptr);
    SendMessage(entry, WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(ObjectCount(), 0);
    EXPECT_STREQ(UndoStepLabel(ModellerUndoRing), LookupUiText("Delete"));
  });
}

// A drop beyond the working area inserts nothing and records nothing.
TEST_F(ModelInsertTest, ADropOutsideTheWorkingAreaInsertsNothing) {
  Run([&](HWND) {
    const int32_t steps = ModellerUndoRing.current;
    POINT far{0, 0};
    ClientToScreen(CurrentModelView, &far);
    far.x += 20000;
    EXPECT_FALSE(LibraryObjectDropTakesForModeller(far));
    DragLibraryObjectToView(far, *Item("OBJECTS/Chairs/Alpha.QOB", true));
    EXPECT_EQ(ObjectCount(), 0);
    EXPECT_EQ(ModellerUndoRing.current, steps);
  });
}

// The eyedropper on a box of the rendered view, both its slots showing the same colour or
// material.
class ModelEyedropperTest : public ModelLibraryTest {
 protected:
  static ModelObject* Box() {
    ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 0, nullptr, nullptr, 1, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, ActiveModel->activeLayer, nullptr);
    const float corners[8][3] = {{-30, 0, 30},  {30, 0, 30},  {30, 0, -30},  {-30, 0, -30},
                                 {-30, -60, 30}, {30, -60, 30}, {30, -60, -30}, {-30, -60, -30}};
    for (const auto& c : corners)
      AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, nullptr, c, nullptr, nullptr, o), o);
    o->rows = 2;
    o->capped = 1;
    AppendObjectToModelLayer(o, ActiveModel->activeLayer);
    RecomputeModelObjectExtents(o);
    return o;
  }
  // The box in the shaded view, drawn once.
  static ModelObject* ShadedBox(HWND frame) {
    SendMessage(frame, WM_COMMAND, kModelCmdShadedView, 0);
    Pump();
    ModelObject* box = Box();
    InvalidateModelView();
    Pump();
    return box;
  }
  static void Show(ModelObject* o, const ModelRGB16& colour, int32_t material) {
    o->colour = o->fillColour = colour;
    for (ModelPoint* p = o->firstPoint; p; p = p->next) p->materialA = p->materialB = material;
    SceneRebuildFlag = 1;
  }
  // The box's middle in the view: whichever face is in front of it is the box's.
  static POINT Middle() {
    const float middle[3] = {0, -30, 0};
    float v[3];
    ProjectModelPointToView(middle, v);
    return {LONG(std::lround(v[0])), LONG(std::lround(v[1]))};
  }
  static void SetTable(int index, COLORREF c) {
    ActiveModelSettings()->Set<uint32_t>(ModelField::kColourTable + 4 * index, c);
  }
  static COLORREF Table(int index) {
    return ActiveModelSettings()->Get<uint32_t>(ModelField::kColourTable + 4 * index) & 0xFFFFFF;
  }
  static ModelRGB16 Wide(int r, int g, int b) { return {uint16_t(r), uint16_t(g), uint16_t(b)}; }
  // Swatch `number` of the colour tab showing the set that starts at `set`.
  static HWND ColourSwatch(int32_t set, int number) {
    LibraryGroups.colourFirst = set;
    ShowTab(3);
    return FindLibraryEntry(LibraryItemBar, number);
  }
  static bool TableColour(int index, COLORREF* c) {
    *c = Table(index);
    return index >= 0 && index < 72;
  }
};

// A colour is found in the first set that holds it (Winter, Spring, Summer, Fall, Contemporary,
// Gray Tones), also when it equals an entry only after the division by 257; one that is not in
// the table is asked about: No leaves the table, Yes puts it first in the Gray Tones as one
// "Add Color" step (it used to change the table without a step).
TEST_F(ModelEyedropperTest, AColourIsShownInTheFirstSetThatHoldsIt) {
  Run([&](HWND frame) {
    ModelObject* box = ShadedBox(frame);
    const COLORREF kSought = RGB(10, 20, 30);
    struct Case {
      const char* what;
      ModelRGB16 colour;
      int answer;  // to "Color not found!"
      bool taken;
      int32_t set, selected, scroll;
      bool added;
    } cases[] = {
        {"in Spring and Contemporary: Spring", Wide(2570, 5140, 7710), IDNO, true, 12, 3, 143, false},
        {"equal after the division by 257", Wide(2570 + 256, 5140 + 100, 7710 + 1), IDNO, true, 12, 3, 143, false},
        {"one short in red: not found, No", Wide(2569, 5140, 7710), IDNO, false, -1, -1, -1, false},
        {"not found, Yes: added to the Gray Tones", Wide(2569, 5140, 7710), IDYES, true, 60, 1, 0, true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      for (int i = 0; i < 72; ++i) SetTable(i, RGB(200, 200, 200));
      SetTable(14, kSought);
      SetTable(50, kSought);
      LibraryGroups.colourFirst = 0;
      const int answer = c.answer;
      casarix::SetModalDialogHook({nullptr, [answer](HWND dialog) { EndDialog(dialog, answer == IDYES ? 1 : 0); }});
      Show(box, c.colour, 0);
      // The table as set here is a step of its own, so that an undo comes back to it.
      PushUndoStateForModeller("Color List Change");
      const int32_t steps = ModellerUndoRing.current;
      const POINT p = Middle();
      EXPECT_EQ(EyedropperPick(p.x, p.y), c.taken);
      EXPECT_EQ(ModellerUndoRing.current, steps + (c.added ? 1 : 0));
      if (c.added) {
        EXPECT_STREQ(UndoStepLabel(ModellerUndoRing), LookupUiText("Add Color"));
        EXPECT_EQ(Table(60), RGB(9, 20, 30));
        UndoLastActionForModeller();
        EXPECT_EQ(Table(60), RGB(200, 200, 200)) << "the step undoes the added colour";
      } else {
        EXPECT_EQ(Table(60), RGB(200, 200, 200));
      }
      if (!c.taken) continue;
      EXPECT_EQ(LibraryBarMode, 1);
      EXPECT_EQ(LibraryGroups.colourFirst, c.set);
      EXPECT_EQ(SelectedEntryNumber, c.selected);
      EXPECT_EQ(SavedScrollPosition(1), c.scroll);
      EXPECT_EQ(EntryCount(), 12);
    }
  });
}

// A material is shown in its page: an old built-in id in the group that took its place, a custom
// material in its category; one under "Accessories\" leaves the bar as it was.
TEST_F(ModelEyedropperTest, AMaterialIsShownInItsPage) {
  Run([&](HWND frame) {
    ModelObject* box = ShadedBox(frame);
    CurrentCategory(kCmdLibraryCustomMaterials) = "Wood";
    ShowTab(4, 0);
    int pine = -1;
    for (int n = 1; n <= EntryCount(); ++n)
      if (Name(Entry(n)->dataPath) == "Pine.QTX") pine = n;
    ASSERT_GT(pine, 0);
    const int32_t pineId = RegisterModelTextureName("Wood\\Pine.QTX");
    const int32_t accessory = RegisterModelTextureName("Accessories\\Lamps\\Shade.QTX");
    struct Case {
      const char* what;
      int32_t material;
      int16_t page;
      int32_t selected;
      int32_t groupFirst;
    } cases[] = {
        {"an old id 1460: group 2050, item 11", 1460, 2, 11, 2050},
        {"a built-in id 2060 of the same group", 2060, 2, 11, 2050},
        {"a custom material of Wood", pineId, 11, pine, -1},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Show(box, Wide(0, 0, 0), c.material);
      const int32_t steps = ModellerUndoRing.current;
      const POINT p = Middle();
      EXPECT_TRUE(EyedropperPick(p.x, p.y));
      EXPECT_EQ(ModellerUndoRing.current, steps) << "picking changes nothing";
      EXPECT_EQ(LibraryPage, c.page);
      EXPECT_EQ(SelectedEntryNumber, c.selected);
      EXPECT_EQ(SidePaneTab, 4);
      if (c.groupFirst > 0) EXPECT_EQ(LibraryGroups.materialFirst, c.groupFirst);
    }
    // The accessory: nothing moves.
    const int16_t page = LibraryPage;
    const int32_t selected = SelectedEntryNumber;
    Show(box, Wide(0, 0, 0), accessory);
    const POINT p = Middle();
    EyedropperPick(p.x, p.y);
    EXPECT_EQ(LibraryPage, page);
    EXPECT_EQ(SelectedEntryNumber, selected);
    // Beside the box nothing is taken.
    EXPECT_FALSE(EyedropperPick(p.x + 3000, p.y));
  });
}

// Delete Object on the selected entry: its info, object, preview and Casarix model files go;
// a file that cannot go is told and the others still go; the entry is found by its number, so a
// bar whose children are in another order deletes the item the user chose (it took the n-th
// child and could delete another item for good); the question names the item.
TEST_F(ModelLibraryTest, DeleteObjectRemovesTheChosenItemsFiles) {
  Run([&](HWND frame) {
    CurrentCategory(kCmdLibraryObjects) = "Chairs";
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord& r) {
      return (r.type & 0xF) == MB_YESNO ? IDYES : IDOK;
    });
    struct Case {
      const char* what;
      const char* item;
      bool shuffle;
      std::vector<std::string> gone;
      std::vector<std::string> told;  // the file kinds told as not deleted
    } cases[] = {
        {"all four files of an item", "Alpha", true, {"QOB", "QOD", "QPV", "KSP"}, {}},
        {"an item without a preview", "Gamma", false, {"QOB", "QOD"}, {"QPV"}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      ShowTab(2);
      const int n = ObjectEntry(std::string(c.item) + ".QOB");
      ASSERT_GT(n, 0);
      SavedSelection(3) = SelectedEntryNumber = n;
      if (c.shuffle) {
        // The first child goes to the end: the n-th child is another entry now.
        HWND first = GetWindow(LibraryItemBar, GW_CHILD);
        SetWindowPos(first, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        int k = 1;
        HWND child = GetWindow(LibraryItemBar, GW_CHILD);
        while (child && k < n) child = GetWindow(child, GW_HWNDNEXT), ++k;
        ASSERT_NE(LibraryEntryFiles(child), Entry(n));
      }
      casarix::ClearMessageBoxLog();
      SendMessage(frame, WM_COMMAND, kModelCmdDeleteLibraryObject, 0);
      const std::vector<casarix::MessageBoxRecord> log = casarix::MessageBoxLog();
      ASSERT_GE(log.size(), 1u);
      const std::string shown = c.item == std::string("Alpha") ? kAlphaName : "Gamma Chair";
      EXPECT_NE(log[0].text.find(shown), std::string::npos) << log[0].text;
      for (const std::string& kind : c.gone)
        EXPECT_FALSE(Exists(folder_.disk(std::string("OBJECTS/Chairs/") + c.item + "." + kind))) << kind;
      ASSERT_EQ(log.size(), 1 + c.told.size());
      for (size_t i = 0; i < c.told.size(); ++i) EXPECT_NE(log[1 + i].text.find(c.told[i] + " file"), std::string::npos);
      EXPECT_TRUE(Exists(folder_.disk("OBJECTS/Chairs/Beta.QOB"))) << "the other items stay";
      EXPECT_EQ(ObjectEntry(std::string(c.item) + ".QOB"), -1) << "the bar was refilled";
    }
    EXPECT_EQ(EntryCount(), 1);
    // Casarix's object bar over the same folder lists only what is left: no ghost of the
    // deleted item's Casarix model either.
    ScopedProgramProfile casarixProfile(CasarixProfile());
    DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
    ASSERT_NE(design, nullptr);
    ActiveDesign = design;
    ActivePlanCanvas = CurrentModelView;
    LibraryPage = 3;
    FillObjectLibraryBar();
    std::vector<std::string> listed;
    for (int n = 1; n <= EntryCount(); ++n) listed.push_back(Name(Entry(n)->dataPath));
    EXPECT_EQ(listed, (std::vector<std::string>{"Beta.QOB"}));
    DestroyLibraryBarEntries(LibraryItemBar);
    ActivePlanCanvas = nullptr;
    FreeDesignRecord(design);
    ActiveDesign = nullptr;
  });
}

// A swatch dragged from the bar onto the design view: a material on a face is one "Apply
// Material" step, beside every face nothing and no step (it used to record one); a colour beside
// every face becomes the 3D background ("Apply Color"). The drag runs through the entry window's
// own press, moves and release.
TEST_F(ModelEyedropperTest, ASwatchDroppedOnTheViewIsOneStepWhenItChangedSomething) {
  Run([&](HWND frame) {
    ModelObject* box = ShadedBox(frame);
    const auto drag = [&](int tab, POINT viewPoint) {
      ShowTab(tab, 1);
      HWND entry = FindLibraryEntry(LibraryItemBar, 1);
      POINT screen = viewPoint;
      ClientToScreen(CurrentModelView, &screen);
      POINT at = screen;
      ScreenToClient(entry, &at);
      SendMessage(entry, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
      SendMessage(entry, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
      SendMessage(entry, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
      Pump();
    };
    // The middle of the box on the screen; the view's client corner is beside it.
    const POINT middle = Middle();
    POINT inside = middle;
    HDC dc = GetDC(CurrentModelView);
    LPtoDP(dc, &inside, 1);
    ReleaseDC(CurrentModelView, dc);
    struct Case {
      const char* what;
      int tab;
      bool onBox;
      bool step;
      const char* label;
    } cases[] = {
        {"a material on the box", 4, true, true, "Apply Material"},
        {"a material beside it", 4, false, false, nullptr},
        {"a colour beside it: the background", 3, false, true, "Apply Color"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Show(box, Wide(0, 0, 0), 0);
      const int32_t steps = ModellerUndoRing.current;
      drag(c.tab, c.onBox ? inside : POINT{3, 3});
      EXPECT_EQ(ModellerUndoRing.current, steps + (c.step ? 1 : 0));
      if (c.label) EXPECT_STREQ(UndoStepLabel(ModellerUndoRing), LookupUiText(c.label));
      if (c.onBox) EXPECT_EQ(box->firstPoint->materialB + box->firstPoint->materialA > 0, true);
    }
    // In the wire frame nothing can be applied: the press says so and nothing changes.
    SendMessage(frame, WM_COMMAND, kModelCmdWireFrame, 0);
    Pump();
    casarix::ClearMessageBoxLog();
    const int32_t steps = ModellerUndoRing.current;
    drag(4, inside);
    ASSERT_EQ(casarix::MessageBoxLogSize(), 1u);
    EXPECT_NE(casarix::MessageBoxLog()[0].text.find("Wire Frame 3D Rendering Style"), std::string::npos);
    EXPECT_EQ(ModellerUndoRing.current, steps);
    COLORREF first = 0;
    ASSERT_TRUE(TableColour(LibraryGroups.colourFirst, &first));
    const ModelSettings* s = ActiveModelSettings();
    EXPECT_EQ(s->Get<uint16_t>(ModelField::kBackgroundColour), GetRValue(first) * 257);
    EXPECT_EQ(s->Get<uint16_t>(ModelField::kBackgroundColour + 4), GetBValue(first) * 257);
  });
}

// The navigator's fourth row turns click-to-apply on: a press on a material entry, then a click
// on the box in the shaded view puts the material there, one step when the run ends (Escape).
TEST_F(ModelEyedropperTest, TheNavigatorsApplyToggleAppliesAtAClick) {
  Run([&](HWND frame) {
    ModelObject* box = ShadedBox(frame);
    Show(box, Wide(0, 0, 0), 0);
    LibraryGroups.materialFirst = 850;
    LibraryGroups.materialCount = 66;
    ShowTab(4, 1);
    const uint8_t kept = SnapdropMode;
    SnapdropMode = 0;
    SendMessage(LibraryNavWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 17 * 2 + 8));
    ASSERT_EQ(SnapdropMode, 1);
    POINT inside = Middle();
    HDC dc = GetDC(CurrentModelView);
    LPtoDP(dc, &inside, 1);
    ReleaseDC(CurrentModelView, dc);
    const int32_t steps = ModellerUndoRing.current;
    HWND entry = FindLibraryEntry(LibraryItemBar, 1);
    ASSERT_NE(entry, nullptr);
    casarix::InjectMouseDown(entry, VK_LBUTTON, 10, 10);
    casarix::InjectMouseUp(entry, VK_LBUTTON, 10, 10);
    casarix::InjectClick(CurrentModelView, VK_LBUTTON, inside.x, inside.y);
    casarix::InjectKey(VK_ESCAPE);
    Pump();
    SnapdropMode = kept;
    EXPECT_EQ(std::max(box->firstPoint->materialA, box->firstPoint->materialB), 850);
    EXPECT_EQ(ModellerUndoRing.current, steps + 1);
    EXPECT_EQ(GetCapture(), nullptr);
  });
}

// A double click on a colour swatch edits that colour of the design's table in the colour
// dialog: one "Color List Change" step, the swatch showing the new colour; Cancel changes
// nothing.
TEST_F(ModelEyedropperTest, ADoubleClickOnASwatchEditsTheTableColour) {
  Run([&](HWND) {
    HWND swatch = ColourSwatch(12, 2);
    ASSERT_NE(swatch, nullptr);
    PushUndoStateForModeller("Color List Change");
    const COLORREF before = Table(13);
    const int32_t steps = ModellerUndoRing.current;
    casarix::CancelCommonDialog();
    SendMessage(swatch, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(Table(13), before);
    EXPECT_EQ(ModellerUndoRing.current, steps);
    casarix::CommonDialogAnswer a;
    a.color = RGB(12, 34, 56);
    casarix::AnswerCommonDialog(a);
    SendMessage(swatch, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(Table(13), RGB(12, 34, 56));
    EXPECT_EQ(ModellerUndoRing.current, steps + 1);
    EXPECT_STREQ(UndoStepLabel(ModellerUndoRing), LookupUiText("Color List Change"));
    UpdateWindow(swatch);
    EXPECT_EQ(casarix::WindowPixel(swatch, 30, 30) & 0xFFFFFF, 0x0C2238u) << "the pixel is 0xRRGGBB";
  });
}

// A colour swatch's menu: "Assign Color..." takes the dialog's colour as a "Color Entry Change",
// "Reset Color" puts the table's own colour back as a "Color Entry Reset".
TEST_F(ModelEyedropperTest, TheSwatchMenuAssignsAndResetsTheColour) {
  Run([&](HWND) {
    HWND swatch = ColourSwatch(0, 5);
    ASSERT_NE(swatch, nullptr);
    const COLORREF own = Table(4);
    struct Case {
      UINT item;
      COLORREF after;
      const char* label;
    } cases[] = {{10000, RGB(1, 2, 3), "Color Entry Change"}, {10001, own, "Color Entry Reset"}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.label);
      // Only Assign opens the colour dialog: an answer left over would go to the next dialog.
      if (c.item == 10000) casarix::AnswerColorDialog(RGB(1, 2, 3));
      casarix::ScriptMenuChoice(c.item);
      const int32_t steps = ModellerUndoRing.current;
      SendMessage(swatch, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
      EXPECT_EQ(Table(4), c.after);
      EXPECT_EQ(ModellerUndoRing.current, steps + 1);
      EXPECT_STREQ(UndoStepLabel(ModellerUndoRing), LookupUiText(c.label));
    }
  });
}

}  // namespace

namespace {

class ModelSearchTest : public ModelLibraryTest {
 protected:
  void SetUp() override {
    ModelLibraryTest::SetUp();
    folder_.write("ObjectCat.ini",
                  "[Object]\n1Object=Chairs\n1ObjectDirectory=Chairs\n2Object=Tables\n2ObjectDirectory=Tables\n"
                  "3Object=Done\n");
    Item("Tables", "Office", "ObjectName=Office chair\n");
    Item("Chairs", "chair1", "ObjectName=Stool\n");
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord& r) {
      return (r.type & 0xF) == MB_YESNO ? IDYES : IDOK;
    });
    ForgetLibraryObjectCount();
  }
  void TearDown() override {
    FreeSearchHits();
    ObjectSearchShown = 0;
    ObjectSearchText.clear();
    ForgetLibraryObjectCount();
    ModelLibraryTest::TearDown();
  }
  void Item(const std::string& category, const std::string& name, const std::string& info) {
    folder_.write("OBJECTS/" + category + "/" + name + ".QOB", "x");
    folder_.write("OBJECTS/" + category + "/" + name + ".QOD", "[Description]\n" + info);
  }
  static std::vector<std::string> HitNames() {
    std::vector<std::string> names;
    for (const LibrarySearchHit& h : ObjectSearchHits) names.push_back(Name(h.dataPath));
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The search looks in every category for the word in an item's name, description or file name,
// whatever its case, lists each item once (Alpha has a .KSP beside its .QOB) and the bar shows
// the hits; an item without its info file is never one; without hits the word is emptied.
TEST_F(ModelSearchTest, TheSearchFindsEachItemOnceByNameDescriptionOrFileName) {
  Run([&](HWND) {
    CurrentCategory(kCmdLibraryObjects) = "Chairs";
    ShowTab(2);
    struct Case {
      const char* word;
      std::vector<std::string> hits;
      const char* kept;
    } cases[] = {
        {"CHAIR", {"Alpha.QOB", "Gamma.QOB", "Office.QOB", "chair1.QOB"}, "chair"},
        {"Plain Seat", {"Alpha.QOB"}, "plain seat"},
        {"nothing like it", {}, ""},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.word);
      casarix::ClearMessageBoxLog();
      std::string text = c.word;
      SearchLibraryObjects(text);
      EXPECT_EQ(text, c.kept);
      if (c.hits.empty()) {
        EXPECT_EQ(casarix::MessageBoxLog().size(), 1u) << "the user is told nothing was found";
        EXPECT_EQ(ObjectSearchShown, 0);
        continue;
      }
      EXPECT_EQ(HitNames(), c.hits);
      EXPECT_EQ(ObjectSearchShown, 1);
      std::vector<std::string> shown;
      for (int n = 1; n <= EntryCount(); ++n) shown.push_back(Name(Entry(n)->dataPath));
      std::sort(shown.begin(), shown.end());
      EXPECT_EQ(shown, c.hits) << "the bar shows the hits in place of the category";
    }
  });
}

// The navigator's category menu runs the search from the "Find Objects" dialog, then offers the
// hits again by their word; a category chosen leaves them. The navigator names what the bar
// shows: the hits as "Search: " and their word, or the category.
TEST_F(ModelSearchTest, TheNavigatorsMenuSearchesAndGoesBetweenTheHitsAndACategory) {
  Run([&](HWND) {
    CurrentCategory(kCmdLibraryObjects) = "Chairs";
    ShowTab(2);
    auto choose = [&](const std::string& text) {
      // The category row's menu is opened once to find the item's id, then chosen by it.
      const LPARAM categoryRow = MAKELPARAM(10, 17 + 8);
      casarix::ScriptMenuChoice(0);
      SendMessage(LibraryNavWindow, WM_LBUTTONDOWN, MK_LBUTTON, categoryRow);
      const casarix::MenuTrackRecord shown = casarix::MenuTrackLog().back();
      for (const auto& item : shown.items)
        if (item.text == text) {
          casarix::ScriptMenuChoice(int(item.id));
          SendMessage(LibraryNavWindow, WM_LBUTTONDOWN, MK_LBUTTON, categoryRow);
          return item.state;
        }
      ADD_FAILURE() << "no item " << text;
      return UINT(0);
    };
    casarix::ModalDialogHook hook;
    hook.opened = [](HWND dialog) {
      casarix::testing::DialogDriver d(dialog);
      d.SetText(5, "Office");
      d.Click(IDOK);
    };
    casarix::SetModalDialogHook(hook);
    choose("Search 3D Objects...");
    casarix::SetModalDialogHook({});
    ASSERT_EQ(EntryCount(), 1);
    EXPECT_EQ(Name(Entry(1)->dataPath), "Office.QOB");
    EXPECT_STREQ(NavCategoryText, "Search: \"office\"");
    EXPECT_STREQ(NavSubcategoryText, "");
    choose("Chairs");
    EXPECT_EQ(ObjectSearchShown, 0);
    EXPECT_EQ(EntryCount(), 4);
    EXPECT_STREQ(NavCategoryText, "Chairs");
    EXPECT_FALSE(choose("Search Word: \"office\"") & MF_CHECKED) << "offered, not shown";
    EXPECT_EQ(ObjectSearchShown, 1);
    ASSERT_EQ(EntryCount(), 1);
    EXPECT_EQ(Name(Entry(1)->dataPath), "Office.QOB");
    EXPECT_STREQ(NavCategoryText, "Search: \"office\"");
  });
}

// At most 500 hits: the 501st is left out. An Escape waiting when the search starts ends it with
// the hits so far (none) and the bar back on its category.
TEST_F(ModelSearchTest, TheSearchStopsAtFiveHundredHitsOrAtEscape) {
  for (int i = 0; i < 501; ++i) Item("Tables", "Lamp" + std::to_string(1000 + i), "ObjectName=Lamp\n");
  Run([&](HWND) {
    CurrentCategory(kCmdLibraryObjects) = "Chairs";
    ShowTab(2);
    std::string text = "lamp";
    SearchLibraryObjects(text);
    EXPECT_EQ(ObjectSearchHits.size(), 500u);
    EXPECT_EQ(EntryCount(), 500);
    SetFocus(LibraryItemBar);
    casarix::InjectKey(VK_ESCAPE);
    text = "lamp";
    SearchLibraryObjects(text);
    EXPECT_TRUE(ObjectSearchHits.empty());
    EXPECT_EQ(ObjectSearchShown, 0);
  });
}

// The count of object files is kept, and forgotten when an item is deleted: a count kept past a
// delete scaled the search's progress for files that were gone.
TEST_F(ModelSearchTest, TheObjectCountIsKeptUntilAnItemIsDeleted) {
  Run([&](HWND frame) {
    CurrentCategory(kCmdLibraryObjects) = "Chairs";
    ShowTab(2);
    EXPECT_EQ(CountLibraryObjects(), 5);
    const int n = ObjectEntry("Gamma.QOB");
    ASSERT_GT(n, 0);
    SavedSelection(3) = SelectedEntryNumber = n;
    SendMessage(frame, WM_COMMAND, kModelCmdDeleteLibraryObject, 0);
    EXPECT_EQ(CountLibraryObjects(), 4) << "counted again after the delete";
    folder_.write("OBJECTS/Chairs/Extra.QOB", "x");
    EXPECT_EQ(CountLibraryObjects(), 4) << "and then kept";
  });
}

}  // namespace

namespace {

// A category name of 40 characters, more than the navigator's 107 pixels show.
constexpr const char* kLongName = "Garden Furniture, Benches and Deck Chair";

// The navigator above the bar in the real frame: its rows for each library tab, their cut to
// the strip, the rows' menus and what their choices do to the bar.
class ModelNavigatorTest : public ModelLibraryTest {
 protected:
  void SetUp() override {
    ModelLibraryTest::SetUp();
    ASSERT_EQ(std::strlen(kLongName), 40u);
    folder_.write("ObjectCat.ini",
                  std::string("[Object]\n1Object=Chairs\n1ObjectDirectory=Chairs\n2Object=Empty\n2ObjectDirectory=Empty\n"
                              "3Object=Kitchens\n3ObjectDirectory=Kitchen\n4Object=") +
                      kLongName +
                      "\n4ObjectDirectory=Long\n5Object=Lamps\n5ObjectDirectory=Lamps\n"
                      "[Kitchens]\n1Kitchens=Base Cabinets\n1KitchensDirectory=Base\n"
                      "2Kitchens=Wall Cabinets\n2KitchensDirectory=Wall\n");
    for (const char* item : {"Kitchen/Base/B1", "Kitchen/Wall/W1", "Kitchen/Wall/W2"})
      folder_.write(std::string("OBJECTS/") + item + ".QOB", ReadCube());
    for (const char* empty : {"OBJECTS/Long", "OBJECTS/Lamps"}) fs::create_directories(folder_.disk(empty));
    keptHub_ = HubVersion;
    keptSnapdrop_ = SnapdropMode;
  }
  void TearDown() override {
    HubVersion = keptHub_;
    SnapdropMode = keptSnapdrop_;
    ModelLibraryTest::TearDown();
  }
  static std::vector<std::string> Rows() { return {NavLibraryText, NavCategoryText, NavSubcategoryText}; }
  // The strip's rectangle in the frame's client area (empty while hidden).
  static RECT Strip() {
    RECT r{};
    if (!LibraryNavWindow || !IsWindowVisible(LibraryNavWindow)) return r;
    GetWindowRect(LibraryNavWindow, &r);
    MapWindowPoints(nullptr, TheProgram().frame, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // A press on row 1..3 of the strip, its menu answered with `choice`: the items shown ("-" a
  // separator, "*" before a ticked one, "!" before a greyed one).
  static std::vector<std::string> MenuOfRow(int row, UINT choice = 0, std::vector<UINT>* ids = nullptr) {
    casarix::ScriptMenuChoice(choice);
    const size_t before = casarix::MenuTrackLog().size();
    SendMessage(LibraryNavWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 17 * (row - 1) + 8));
    Pump();
    std::vector<std::string> items;
    if (casarix::MenuTrackLog().size() == before) return items;
    for (const casarix::MenuItemSeen& i : casarix::MenuTrackLog().back().items) {
      if (ids) ids->push_back(i.id);
      if (i.state & MF_SEPARATOR) {
        items.push_back("-");
        continue;
      }
      items.push_back(std::string((i.state & MF_CHECKED) ? "*" : "") +
                      ((i.state & (MF_DISABLED | MF_GRAYED)) ? "!" : "") + i.text);
    }
    return items;
  }
  // The id of the item of row `row`'s menu with the text.
  static UINT IdOf(int row, const std::string& text) {
    std::vector<UINT> ids;
    const std::vector<std::string> items = MenuOfRow(row, 0, &ids);
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] == text || items[i] == "*" + text) return ids[i];
    ADD_FAILURE() << "no item " << text << " in row " << row;
    return 0;
  }
  int32_t keptHub_ = 0;
  uint8_t keptSnapdrop_ = 0;
};

// Each library tab shows its library and its category, colour set or group in the strip at the
// frame's right edge (over the apply modes' place for the objects, below them for the colours
// and materials), a row more for the apply toggle, and the bar below it; the property tabs hide
// it.
TEST_F(ModelNavigatorTest, EachLibraryTabShowsItsRowsAboveTheBar) {
  struct Case {
    int tab;
    int16_t builtIn;
    std::vector<std::string> rows;
    int top;
  } cases[] = {
      {2, 1, {"3D Object Library", "Chairs", ""}, 31},
      {3, 1, {"Custom Colors", "Winter Colors", ""}, 59},
      {4, 1, {"Tarvo Library", "Carpet", ""}, 59},
      {4, 0, {"Custom Library", "Wood", ""}, 59},
      {0, 1, {"", "", ""}, -1},
  };
  Run([&](HWND frame) {
    CurrentCategory(kCmdLibraryObjects) = "Chairs";
    CurrentCategory(kCmdLibraryCustomMaterials) = "Wood";
    LibraryGroups.colourFirst = 0;
    LibraryGroups.materialFirst = 1900;
    LibraryGroups.materialCount = 56;
    RECT client{};
    GetClientRect(frame, &client);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.rows[0]);
      ShowTab(c.tab, c.builtIn);
      EXPECT_EQ(Rows(), c.rows);
      const RECT strip = Strip();
      if (c.top < 0) {
        EXPECT_FALSE(IsWindowVisible(LibraryNavWindow));
        continue;
      }
      EXPECT_EQ(strip.left, client.right - 110);
      EXPECT_EQ(strip.right - strip.left, 107);
      EXPECT_EQ(strip.top, c.top);
      EXPECT_EQ(strip.bottom - strip.top, 17 * 2 + 17) << "two rows and the toggle's";
      RECT bar{};
      GetWindowRect(LibraryItemBar, &bar);
      MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&bar), 2);
      EXPECT_GE(bar.top, strip.bottom) << "the bar lies below the navigator";
    }
  });
}

// A row text of 40 characters is cut with "..." to fit the 107-pixel strip; one of 5 characters
// never is.
TEST_F(ModelNavigatorTest, ALongRowIsCutWithDotsAndAShortOneIsNot) {
  Run([&](HWND) {
    CurrentCategory(kCmdLibraryObjects) = "Long";
    ShowTab(2);
    RECT client{};
    GetClientRect(LibraryNavWindow, &client);
    ASSERT_EQ(client.right, 107);
    EXPECT_STREQ(NavCategoryText, kLongName);
    const std::string shown = NavDisplayTexts[1];
    ASSERT_GT(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_LT(shown.size(), std::strlen(kLongName));
    EXPECT_EQ(std::string(kLongName).rfind(shown.substr(0, shown.size() - 3), 0), 0u) << "the text's start";
    CurrentCategory(kCmdLibraryObjects) = "Lamps";
    ShowTab(2);
    EXPECT_STREQ(NavDisplayTexts[1], "Lamps");
  });
}

// With the colours shown the category row lists the six colour sets, the current one ticked;
// "Winter Colors" starts the set at 0 and the bar and the row follow.
TEST_F(ModelNavigatorTest, TheColourRowListsTheSixSetsAndWinterStartsAtZero) {
  Run([&](HWND) {
    LibraryGroups.colourFirst = 24;
    ShowTab(3);
    EXPECT_STREQ(NavCategoryText, "Summer Colors");
    EXPECT_EQ(MenuOfRow(2, 1), (std::vector<std::string>{"Winter Colors", "Spring Colors", "*Summer Colors",
                                                          "Fall Colors", "-", "Contemporary", "Gray Tones"}));
    EXPECT_EQ(LibraryGroups.colourFirst, 0);
    ASSERT_NE(Entry(1), nullptr);
    EXPECT_EQ(Entry(1)->colourIndex, 0);
    EXPECT_STREQ(NavCategoryText, "Winter Colors");
    MenuOfRow(2, 60);
    EXPECT_EQ(Entry(1)->colourIndex, 60);
    EXPECT_STREQ(NavCategoryText, "Gray Tones");
  });
}

// In the built-in materials the library row offers the custom materials, grey for a Casarix of
// the 7000 hub, which has none; chosen, the bar shows them.
TEST_F(ModelNavigatorTest, TheCustomMaterialLibraryIsGreyForTheSevenThousandHub) {
  struct Case {
    int32_t hub;
    std::vector<std::string> items;
  } cases[] = {
      {7000, {"*Tarvo Material Library", "!Custom Material Library"}},
      {8000, {"*Tarvo Material Library", "Custom Material Library"}},
  };
  Run([&](HWND) {
    CurrentCategory(kCmdLibraryCustomMaterials) = "Wood";
    for (const Case& c : cases) {
      SCOPED_TRACE(c.hub);
      HubVersion = c.hub;
      ShowTab(4, 1);
      EXPECT_EQ(MenuOfRow(1), c.items);
    }
    MenuOfRow(1, kNavCustomMaterialLibrary);
    EXPECT_EQ(LibraryBarMode, 9);
    EXPECT_EQ(LibraryPage, 11);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Custom Library", "Wood", ""}));
    EXPECT_EQ(EntryCount(), 2);
    EXPECT_EQ(MenuOfRow(1, kNavMaterialLibrary),
              (std::vector<std::string>{"Tarvo Material Library", "*Custom Material Library"}));
    EXPECT_EQ(LibraryBarMode, 2);
    EXPECT_STREQ(NavLibraryText, "Tarvo Library");
  });
}

// A category with subcategories chosen in the category row opens its first subcategory: the bar
// shows its items, the rows its names, and the next category menu has the category ticked and
// greyed; the subcategory row's menu goes to another subcategory.
TEST_F(ModelNavigatorTest, ACategoryWithSubcategoriesOpensItsFirst) {
  Run([&](HWND) {
    CurrentCategory(kCmdLibraryObjects) = "Chairs";
    ShowTab(2);
    ASSERT_EQ(EntryCount(), 3);
    MenuOfRow(2, IdOf(2, "Kitchens"));
    EXPECT_EQ(CurrentCategory(kCmdLibraryObjects), "Kitchen\\Base");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"3D Object Library", "Kitchens", "Base Cabinets"}));
    ASSERT_EQ(EntryCount(), 1);
    EXPECT_EQ(Name(Entry(1)->dataPath), "B1.QOB");
    EXPECT_EQ(Strip().bottom - Strip().top, 17 * 3 + 17);
    const std::vector<std::string> categories = MenuOfRow(2);
    ASSERT_GE(categories.size(), 3u);
    EXPECT_EQ(categories[2], "*!Kitchens");
    EXPECT_EQ(categories[0], "Chairs");
    std::vector<UINT> ids;
    EXPECT_EQ(MenuOfRow(3, 0, &ids), (std::vector<std::string>{"*Base Cabinets", "Wall Cabinets"}));
    ASSERT_EQ(ids.size(), 2u);
    MenuOfRow(3, ids[1]);
    EXPECT_EQ(CurrentCategory(kCmdLibraryObjects), "Kitchen\\Wall");
    EXPECT_STREQ(NavSubcategoryText, "Wall Cabinets");
    EXPECT_EQ(EntryCount(), 2);
  });
}

// The library row of the objects and of the colours, and the fourth row: for the colours the
// click-to-apply toggle, turned over by a press; the objects are dragged only and have none.
TEST_F(ModelNavigatorTest, TheLibraryRowsAndTheApplyToggle) {
  Run([&](HWND) {
    CurrentCategory(kCmdLibraryObjects) = "Chairs";
    ShowTab(2);
    EXPECT_EQ(MenuOfRow(1), (std::vector<std::string>{"*3D Object Library", "-", "3D Sortarium..."}));
    SnapdropMode = 0;
    const LPARAM toggle = MAKELPARAM(10, 17 * 2 + 8);
    SendMessage(LibraryNavWindow, WM_LBUTTONDOWN, MK_LBUTTON, toggle);
    EXPECT_EQ(SnapdropMode, 0);
    ShowTab(3);
    EXPECT_EQ(MenuOfRow(1, kNavCustomColors), (std::vector<std::string>{"*Custom Colors"}));
    EXPECT_EQ(SidePaneTab, 3);
    SendMessage(LibraryNavWindow, WM_LBUTTONDOWN, MK_LBUTTON, toggle);
    EXPECT_EQ(SnapdropMode, 1);
    SendMessage(LibraryNavWindow, WM_LBUTTONDOWN, MK_LBUTTON, toggle);
    EXPECT_EQ(SnapdropMode, 0);
  });
}

// The rows' tips give their whole texts, and the toggle's names no key: Ctrl+D duplicates the
// selection in the modeller (the tip used to promise that it turned the toggle over).
TEST_F(ModelNavigatorTest, TheTipsGiveTheWholeRowsAndTheToggleNamesNoKey) {
  Run([&](HWND) {
    CurrentCategory(kCmdLibraryObjects) = "Long";
    LibraryGroups.colourFirst = 0;
    ShowTab(2);
    auto tip = [](UINT id) { return library_testing::NavigationTipText(TheProgram().toolTip, LibraryNavWindow, id); };
    EXPECT_EQ(tip(101), "3D Object Library");
    EXPECT_EQ(tip(102), kLongName);
    ShowTab(3);
    EXPECT_EQ(tip(102), "Winter Colors");
    EXPECT_EQ(tip(104), "Snapdrop Toggle");
  });
}

// A category renamed in the Sortarium (opened from the library row) is the bar's and the
// navigator's new place at once.
TEST_F(ModelNavigatorTest, TheSortariumsRenameShowsTheNewPlaceAtOnce) {
  Run([&](HWND) {
    CurrentCategory(kCmdLibraryObjects) = "Chairs";
    ShowTab(2);
    casarix::AnswerFolderDialog(folder_.disk("OBJECTS/Chairs"), "Chairs");
    std::string proposed;
    casarix::testing::RunModal(
        [&] {
          MenuOfRow(1, kNavObjectOrganizer);
          return INT_PTR(0);
        },
        [&](casarix::testing::DialogDriver& d) {
          casarix::SetModalDialogHook(library_testing::AnswerCategoryName("Seats", &proposed));
          d.Click(kOrganizerRenameCategory);
          d.Click(IDOK);
        });
    EXPECT_EQ(proposed, "Chairs");
    EXPECT_EQ(CurrentCategory(kCmdLibraryObjects), "Seats");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"3D Object Library", "Seats", ""}));
    ASSERT_EQ(EntryCount(), 3);
    EXPECT_NE(std::string(Entry(1)->dataPath).find("\\Seats\\"), std::string::npos) << Entry(1)->dataPath;
  });
}

}  // namespace
