/*
 * Runs the shared object file reader and writer, each inside an AsAnimator scope.
 */
#include "apps/animator/files/object_files.h"

#include "apps/animator/model/dadaraza_profile.h"
#include "files/object_exchange_file.h"

bool ReadObjectFileForDadaraza(const char* path) {
  AsAnimator animator;
  return InsertObjectFileForAddOns(path, nullptr,
                                   "This file has been damaged, or was not created by Tarvo! Shapewright.");
}

// Without the explicit version the writer defaults to 10002, which the reader above refuses.
bool WriteObjectFileForDadaraza(const char* path) {
  AsAnimator animator;
  return WriteObjectExchangeFile(path, kOldestObjectFileVersion);
}
