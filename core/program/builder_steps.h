// The structure builders as the model sees them. The builders sit above the model: they read and
// write its records, and the model's operations (kind conversion, outline edits, transforms, the
// readers) ask them to regenerate an object's parts through this table. A program installs the
// builders it links at start-up; until then each step leaves its object as it is, so the model
// runs on its own.
#pragma once

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;

struct BuilderSteps {
  // Walls: frees the generated parts and rebuilds the body; returns the wall.
  ObjectRecord* (*rebuildWall)(ObjectRecord* wall);
  // Re-fits every attachment of the wall; returns the number removed.
  int (*fitWallAttachments)(ObjectRecord* wall);
  // Joins the end of a wall to a nearby wall end of the working floor; returns the resulting wall.
  ObjectRecord* (*joinCurvedWallEnd)(ObjectRecord* wall, OutlinePoint* end);
  // The parts of roofs, floors, decks, pathways, stairs, railings, excavations and ceilings.
  void (*rebuildPathway)(ObjectRecord* pathway);
  void (*rebuildStaircase)(ObjectRecord* staircase);
  void (*rebuildRailing)(ObjectRecord* railing);
  void (*rebuildDeck)(ObjectRecord* deck);
  void (*rebuildFreehandRoof)(ObjectRecord* roof);
  void (*rebuildRoof)(ObjectRecord* roof);
  void (*rebuildFloor)(ObjectRecord* floor);
  void (*rebuildExcavation)(ObjectRecord* excavation);
  void (*rebuildCustomCeiling)(ObjectRecord* ceiling);
  // Checks that every skylight and dormer of the roof still lies on it.
  void (*fitRoofAttachments)(ObjectRecord* roof);
  // Cuts a custom skylight's opening into its roof plane.
  void (*buildRoofCutout)(ObjectRecord* skylight, float centreX, float centreZ, float value);
  // A cut-out object whose outline copies the skylight's (options 1 and 0: the two cut-outs).
  void (*createCutoutOutlineObject)(ObjectRecord* skylight, int option);
  // Regenerates the plan symbol parts of a click-placed fixture.
  void (*rebuildFixtureSymbol)(ObjectRecord* fixture);
  // Frees and regenerates the face of an image panel.
  void (*rebuildImagePanel)(ObjectRecord* panel);
  // The floor's parts fitted in place to its outline and thickness, as a rebuild would make them;
  // false when they are not the parts a rebuild made, and the floor is then rebuilt.
  bool (*refitFloor)(ObjectRecord* floor);
};

// The table in force; programs and tests fill it (builders/builder_steps.h installs the real
// builders).
BuilderSteps& TheBuilderSteps();
// Every step back to its default: nothing is built.
void ResetBuilderSteps();

// True while the readers rebuild what they read (a design file, an undo or redo snapshot, a
// rescued state): the attachments of a wall are then kept as they were stored, even where they
// no longer fit, since only the user's own edits may delete them.
bool RestoringStoredDesign();
class StoredDesignRestoreScope {
 public:
  StoredDesignRestoreScope();
  ~StoredDesignRestoreScope();
  StoredDesignRestoreScope(const StoredDesignRestoreScope&) = delete;
  StoredDesignRestoreScope& operator=(const StoredDesignRestoreScope&) = delete;
};

// While a reader fills a whole design (or a paste a whole copy buffer), work that looks at a whole
// floor and would otherwise be done again after every object read is put off: each piece is queued
// once per floor and done when the outermost scope closes, on the floors as they then are.
class WholeFloorWorkScope {
 public:
  WholeFloorWorkScope();
  ~WholeFloorWorkScope();
  WholeFloorWorkScope(const WholeFloorWorkScope&) = delete;
  WholeFloorWorkScope& operator=(const WholeFloorWorkScope&) = delete;
};
using WholeFloorWork = void (*)(LayerRecord* floor);
// Inside a scope: queues the work for the floor (once) and returns true. Outside: false, and the
// caller does the work now.
bool PutOffWholeFloorWork(WholeFloorWork work, LayerRecord* floor);
// A floor being freed takes its queued work with it.
void DropWholeFloorWork(const LayerRecord* floor);
