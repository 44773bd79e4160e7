#include "apps/carcassa/engine/topography_layer_file.h"

#include "apps/carcassa/engine/selection_entries.h"
#include "apps/carcassa/engine/view3d_entries.h"
#include "apps/carcassa/model/carcassa_profile.h"
#include "core/records/design.h"
#include "core/geometry/plan_view_state.h"
#include "core/program/program_profile.h"
#include "core/kinds/terrain_grid.h"
#include "files/design_file.h"
#include "files/topography_file.h"
#include "plan/plan_canvas.h"

namespace {

// The file's records are the terrain add-on's, in the layout the editor writes: their version
// means what it means to the editor (Carcassa's own numbering calls its newest 12000 and knows no
// 11100 or 11200, so the records of a version-11200 file were taken for an older layout and the
// file for a damaged one), and their roof items carry the flip bytes. What Carcassa keeps of the
// values it reads stays its own.
bool ReadTopographyRecordsForCabinet() {
  ProgramProfile layout = CarcassaProfile();
  layout.stream.newestStreamVersion = 0;
  layout.stream.roofItemFlipBytes = true;
  ScopedProgramProfile records(layout);
  return ReadDesignLayers();
}

void DeselectTopographyLayerForCabinet(LayerRecord* layer) { SetListSelectionForCabinet(layer, 2, false); }

// No layer read: the design has no terrain data of its own, and the grid is made again.
void ForgetTerrainForCabinet() {
  TerrainGridPresent = 0;
  RebuildTerrainHeightGridForCabinet();
}

}  // namespace

bool ReadTopographyLayerFileForCabinet(const char* path) {
  if (!ActiveDesign || !ActivePlanCanvas || !path) return false;
  ScopedProgramProfile cabinet(CarcassaProfile());
  TopographyReadSteps steps;
  steps.readRecords = ReadTopographyRecordsForCabinet;
  steps.deselect = DeselectTopographyLayerForCabinet;
  steps.unread = ForgetTerrainForCabinet;
  steps.keepOldLayerUntilRead = true;
  const bool read = ReadTopographyFile(path, false, steps);
  if (read) InvalidatePlanView();
  return read;
}
