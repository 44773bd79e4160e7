// Fuzz target: the bytes of a template file, read onto a new design's working floor (every other
// input as a component file into an attachment floor, where the tag 1999 ends it).
#include "core/records/layer.h"
#include "files/template_file.h"
#include "testing/fuzz/design_family_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = DesignFamilyHarness::Get().Put(data, size);
  {
    ScopedActiveDesign design;
    LayerRecord* attach = size % 2 ? CreateLayer("AttachDefLayer", 0, 0, nullptr) : nullptr;
    AttachmentDefinitionLayer = attach;
    AttachmentDefinitionMode = attach != nullptr;
    ReadTemplateFile(path.c_str());
    AttachmentDefinitionMode = false;
    AttachmentDefinitionLayer = nullptr;
    if (attach) FreeLayer(attach);
  }
  DesignFamilyHarness::Finish();
  return 0;
}
