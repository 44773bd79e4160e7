/*
 * Starts the companion programs and add-on tools for a plan object. The object entry points check
 * the selection, find the outermost group and select it alone before anything is launched.
 * StartShapewright passes its group through a file, so the file must be complete before the
 * program starts, and ModellerObject and ModellerOpen record the hand-over. The cabinet and add-on
 * paths instead look up a descriptor by id, launch it and free it.
 */
#include "plan/program_launches.h"

#include "core/records/design.h"
#include "core/records/group.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/selection.h"
#include "core/geometry/transforms.h"
#include "files/exchange_file.h"
#include "files/object_exchange_file.h"
#include "files/toolpod_descriptors.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/ui/cursor.h"
#include "platform/ui/ui.h"
#include "services/file_dialogs.h"
#include "services/frame_panes.h"
#include "services/peer_programs.h"
#include "services/program_services.h"
#include "services/shell_requests.h"

#include <cstdio>

namespace {

bool AskRestart(const char* text, const char* caption) {
  return MessageBox(nullptr, LookupUiText(text), LookupUiText(caption), MB_YESNO) == IDYES;
}

// The old selection is dropped first; in the other order the group would lose its mark again.
void SelectAlone(ObjectRecord* group) {
  if (!ActiveDesign) return;
  SetListSelection(ActiveDesign->firstFloor, 2, true);
  SelectPlanObject(group, 0, true);
}

}  // namespace

// With a file and a metric design the result ends in "Shapewright.TMPM 1200 C"; without a file an
// unmetric one gives just "E 1200 C".
std::string ShapewrightArgument(const std::string& programFolder, int16_t readoutSystem, bool withFile) {
  char code[16];
  std::snprintf(code, sizeof code, "%ld", 1200L);
  // The hand-over file where it lies on the disk, as the system writes its path.
  return (withFile ? casarix::ResolvePathForWriting(programFolder + "\\Shapewright.TMP") : std::string()) +
         (readoutSystem == kReadoutMetric ? "M " : "E ") + code + " C";
}

void StartShapewrightOnObject(ObjectRecord* object) {
  bool answer = true;
  if (ModellerOpen)
    answer = AskRestart("The Shapewright is already open.  Do you want to restart the Shapewright?",
                        "Restart Shapewright?");
  // The selection is tested before SelectAlone, which would otherwise make the test true for
  // whatever object was passed.
  if (!object || !IsObjectSelected(object) || TheProgram().folder.empty() || !answer || !ActiveSettings()) return;
  ObjectRecord* group = FindOutermostGroup(object);
  if (!group) group = object;
  SelectAlone(group);
  StartShapewright(group);
}

bool StartShapewright(ObjectRecord* group) {
  const std::string folder = TheProgram().folder;
  DesignSettings* settings = ActiveSettings();
  if (folder.empty() || !settings) return false;
  SetWorkingDirectoryToProgram();
  // Both failure paths run this, so that no earlier object stays recorded as held by the modeller.
  auto failed = [] {
    ModellerObject = nullptr;
    ModellerOpen = 0;
  };
  if (group) {
    // Shapewright receives the group unrotated. It is turned back about the same centre, so that
    // it stands exactly where it stood (turning about the box centre each time would move it,
    // since the box of the turned group has another centre).
    const float angle = group->kindValues[4];
    // The box must be current before its centre is taken. Indices 1 and 4 are min and max x, 2 and
    // 5 min and max z: x from 10 to 50 gives cx = 30. Both turns use this stored centre.
    RecomputeObjectExtents(group);
    const float cx = (group->box[1] + group->box[4]) / 2, cz = (group->box[2] + group->box[5]) / 2;
    TurnObjectAboutPoint(group, -angle, cx, cz);
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const bool written = WriteObjectExchangeFile((folder + "\\Shapewright.TMP").c_str());
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    // Turning back comes before the result is looked at, so a failed write also leaves the group
    // at its old angle.
    TurnObjectAboutPoint(group, angle, cx, cz);
    // Shapewright started on a file that was not written would edit an older object.
    if (!written) {
      failed();
      MessageBeep(0);
      return false;
    }
  }
  casarix::ParsedCommandLine program;
  casarix::ParseCommandLine(folder + "\\Shapewright.EXE", &program);
  casarix::SpawnRequest start;
  start.program = program.program;
  start.args = {ShapewrightArgument(folder, settings->readoutSystem, group != nullptr)};
  start.showCmd = SW_SHOWNORMAL;
  if (!start.program.empty() && casarix::StartProgram(start)) {
    // Null when Shapewright was started on nothing: ModellerOpen, not ModellerObject, tells
    // whether it is open.
    ModellerObject = group;
    ModellerOpen = 1;
    return true;
  }
  MessageBox(nullptr,
             LookupUiText("An error was detected while opening the Shapewright.  Please make sure your software was "
                          "properly installed and enough memory is available."),
             LookupUiText("Shapewright Cannot Open"), MB_OK);
  failed();
  return false;
}

void StartCabinetEdit(ObjectRecord* object) {
  bool answer = true;
  if (CabinetProgramOpen)
    answer = AskRestart("The Carcassa is already open.  Do you want to restart the Carcassa?", "Restart Carcassa?");
  if (!object || !IsObjectSelected(object) || TheProgram().folder.empty() || !answer) return;
  ObjectRecord* group = FindOutermostGroup(object);
  SelectAlone(group ? group : object);
  if (!AddOnListWindow) return;
  if (ToolpodRecord* record = FindToolpodDescriptor(131)) {
    // The flag is up just for the length of LaunchToolpod; a request that arrives meanwhile gets
    // the restart question.
    CabinetProgramOpen = 1;
    LaunchToolpod(record);
    CabinetProgramOpen = 0;
    FreeToolpodRecord(record);
  }
}

void StartAddOnForMenuItem(ObjectRecord* object, int item) {
  int32_t id = 0;
  if (item == 20) {
    // Item 20 needs a real group: a lone object has no group id to look up, unlike in the cabinet
    // path, where the object itself stands in.
    ObjectRecord* group = object ? FindOutermostGroup(object) : nullptr;
    if (!group) return;
    id = group->groupId;
  } else if (item == 1000) {
    id = 111;
  } else if (item == 10002) {
    id = kRecentringToolId;
  } else {
    return;
  }
  if (!AddOnListWindow) return;
  ToolpodRecord* record = FindToolpodDescriptor(id);
  if (!record) return;
  LaunchToolpod(record);
  FreeToolpodRecord(record);
}
