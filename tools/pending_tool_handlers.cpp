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

PENDING_W(FoundationPerimeterTool) PENDING_W(StiffenerBeamTool)
PENDING_W(FoundationPierTool) PENDING_W(PostTensionStrandTool) PENDING_W(FoundationSlopeTool)
PENDING_DT(CeilingFixtureTool)
PENDING_W(AirDuctTool) PENDING_W(PropertyLineTool) PENDING_W(GroundFillRegionTool)
PENDING_W(PathwayTool) PENDING_W(FillTool) PENDING_W(EdgingTool) PENDING_W(FenceTool) PENDING_D(GateTool)
PENDING_W(SlopeLotSectionTool)
PENDING_W(TopographyTool) PENDING_W(SlopeLotTool)

