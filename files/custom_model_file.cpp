#include "files/custom_model_file.h"

#include <cstring>
#include <strings.h>

#include "core/localisation.h"
#include "core/model_events.h"
#include "platform/base/msgbox.h"

bool IsCustomModelFileName(const char* path) {
  if (!path) return false;
  const size_t n = std::strlen(path);
  return n > 4 && strcasecmp(path + n - 4, ".KSP") == 0;
}

bool ReadCustomModelFile(const char* path) {
  if (!path) return false;
  RaiseMessage(LookupUiText("File Error - Unrecognized Format"), LookupUiText(kCustomModelNotReadText),
               MB_ICONEXCLAMATION | MB_TASKMODAL);
  return false;
}
