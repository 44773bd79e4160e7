// Fuzz target: the bytes of a design file, opened into a new design and then built in 3D, as a
// user who opens it with the 3D view shown has it. Every face the rebuild makes is walked, so
// that a coordinate the builders got wrong is read under the sanitizers too.
#include "files/design_file.h"
#include "testing/fuzz/design_family_harness.h"
#include "view3d/design_model.h"
#include "view3d/outline_solids.h"
#include "view3d/render_items.h"

namespace {

// The 3D view's windows as a shown view has them; no Escape, no status.
void InstallShownView() {
  View3DHost host{};
  host.windowsExist = [] { return true; };
  host.renderWindowVisible = [] { return true; };
  SetView3DHost(host);
}

float SumOfFaces(const RenderItem* item) {
  float sum = 0;
  for (; item; item = item->next) {
    for (const RenderFace* f = item->faces; f; f = f->next)
      for (int32_t k = 0; k < f->count; ++k) sum += f->vertices[k].x + f->vertices[k].y + f->vertices[k].z;
    sum += SumOfFaces(item->holes) + SumOfFaces(item->attached);
  }
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = (InstallShownView(), true);
  (void)installed;
  std::string path = DesignFamilyHarness::Get().Put(data, size);
  {
    ScopedActiveDesign design;
    if (ReadDesignFile(path.c_str())) {
      RebuildDesign3D();
      volatile float sum = SumOfFaces(RenderItemList);
      (void)sum;
    }
    FreeAllRenderItems();
    CurrentRenderItem = nullptr;
    CurrentRebuildObject = CurrentHostObject = nullptr;
    Design3DRebuildPending = false;
  }
  DesignFamilyHarness::Finish();
  return 0;
}
