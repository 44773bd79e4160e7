// The handlers whose tools are not built yet: each only gives up the mouse on the release, as
// a tool without a handler does. A tool's own file replaces its line here.
#include "tools/tool_handlers.h"

#define PENDING_W(name) \
  void name(int32_t, int32_t, float, float, float, int16_t phase) { ReleaseToolCapture(phase); }
#define PENDING_D(name) \
  void name(float, float, float, int16_t phase) { ReleaseToolCapture(phase); }
#define PENDING_DT(name) \
  void name(float, float, float, int16_t phase, int32_t) { ReleaseToolCapture(phase); }
#define PENDING_WT(name) \
  void name(int32_t, int32_t, float, float, float, int16_t phase, int32_t) { ReleaseToolCapture(phase); }
#define PENDING_XY(name) \
  void name(float, float, int16_t phase) { ReleaseToolCapture(phase); }
#define PENDING_XZ(name) PENDING_XY(name)

CASARIX_PLAN_TOOL_HANDLERS(PENDING_W, PENDING_D, PENDING_DT, PENDING_WT, PENDING_XY, PENDING_XZ)
