#include "apps/dadaraza/view3d/image_output.h"

#include "apps/dadaraza/core/dadaraza_profile.h"
#include "window3d/image_capture.h"

uint32_t Print3DViewImageForDadaraza(int command) {
  AsAnimator animator;
  return Print3DViewImage(command);
}

bool SaveViewImageRerenderedForDadaraza(const char* path) {
  AsAnimator animator;
  return SaveViewImageRerendered(path);
}
