#include "shell/companion_profile.h"

#include "core/program/program_profile.h"
#include "shell/startup.h"

namespace {

// The switches of a program that works on a design it was handed and keeps nothing of its own:
// no undo snapshots and no rescue, an instance for every start, no splash, Casarix's preferences
// read but never written, no recent designs, and a frame of its own size.
void KeepNothingOfTheDesign(ProgramProfile& p) {
  p.undoSnapshotStem = "";
  p.undoBackupName = "";
  p.frame.singleInstance = false;
  p.model.crashRescue = false;
  p.frame.splashDialog = false;
  p.model.writesPreferences = false;
  p.frame.readsEditorPreferences = false;
  p.frame.recentDesigns = false;
  p.frame.frameAlwaysMaximised = false;
}

void PutCompanionStreamValues(ProgramProfile& p) { p.stream.addOnTools = false; }

void PutCompanionPlanValues(ProgramProfile& p) { p.plan.contentLibraries = false; }

void PutCompanionFrameValues(ProgramProfile& p) {
  p.frame.hasPlantBar = false;
  p.frame.hasAddOnList = false;
  p.frame.planPanesShown = false;
  p.frame.importsFromPeers = false;
  // A frame 210 by 150 points smaller than the screen, maximised on a screen under 1024 by 768.
  p.frame.frameLeft = 105;
  p.frame.frameTop = 75;
  p.frame.frameWidthLess = 210;
  p.frame.frameHeightLess = 150;
  p.frame.maximiseBelowWidth = 1024;
  p.frame.maximiseBelowHeight = 768;
}

// The size cell of a maximised design window's corner.
constexpr int kSizeCornerBitmap = 17000;

}  // namespace

void PutDesignWindowCompanionFrameValues(ProgramProfile& p) {
  p.frame.startupOpenAlways = true;
  p.frame.checksDataFolders = false;
  p.frame.maximiseBelowWidth = 1021;
  p.frame.maximiseBelowHeight = 767;
  p.frame.designWindowCorners = false;
  p.frame.designCornerBitmap = kSizeCornerBitmap;
}

ProgramProfile MakeCompanionBaseProfile() {
  ProgramProfile p = MainProgramProfile();
  KeepNothingOfTheDesign(p);
  PutCompanionStreamValues(p);
  PutCompanionPlanValues(p);
  PutCompanionFrameValues(p);
  return p;
}

const ProgramProfile& CompanionBaseProfile() {
  static const ProgramProfile profile = MakeCompanionBaseProfile();
  return profile;
}
