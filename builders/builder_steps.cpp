/*
 * Enters this layer's builders in the one table that TheBuilderSteps returns, so the model can
 * call them through it without including their headers. The assignments do not depend on each
 * other, and a second call stores the same functions again.
 */
#include "builders/builder_steps.h"

#include "builders/roof_cutouts.h"
#include "builders/roof_fitting.h"
#include "builders/custom_ceiling.h"
#include "builders/structure_builders.h"
#include "builders/wall_attachments.h"
#include "builders/wall_builder.h"
#include "builders/wall_join.h"
#include "core/program/builder_steps.h"

void InstallBuilderSteps() {
  // Must be a reference: with a copy the assignments would be lost on return.
  BuilderSteps& steps = TheBuilderSteps();
  steps.rebuildWall = RebuildWall;
  steps.fitWallAttachments = FitWallAttachments;
  steps.joinCurvedWallEnd = JoinCurvedWallEnd;
  steps.rebuildPathway = RebuildPathway;
  steps.rebuildStaircase = RebuildStaircase;
  steps.rebuildRailing = RebuildRailing;
  steps.rebuildDeck = RebuildDeck;
  steps.rebuildFreehandRoof = RebuildFreehandRoof;
  steps.rebuildRoof = RebuildRoof;
  steps.rebuildFloor = RebuildFloor;
  // A separate entry from rebuildFloor above, and the one function here whose name differs from
  // its member by more than the first letter.
  steps.refitFloor = RefitFloorParts;
  steps.rebuildExcavation = RebuildExcavation;
  steps.rebuildCustomCeiling = RebuildCustomCeiling;
  steps.fitRoofAttachments = FitRoofAttachments;
  steps.buildRoofCutout = BuildRoofCutout;
  steps.createCutoutOutlineObject = CreateCutoutOutlineObject;
  steps.rebuildFixtureSymbol = RebuildFixtureSymbol;
  steps.rebuildImagePanel = RebuildImagePanel;
}
