/*
 * Runs the shared 3D view print and save routines inside an AsAnimator scope that lasts until each
 * returns.
 */
#include "apps/animator/files/image_output.h"

#include "apps/animator/model/dadaraza_profile.h"
#include "window3d/image_capture.h"

uint32_t Print3DViewImageForDadaraza(int command) {
  AsAnimator animator;
  return Print3DViewImage(command);
}

bool SaveViewImageRerenderedForDadaraza(const char* path) {
  AsAnimator animator;
  return SaveViewImageRerendered(path);
}
