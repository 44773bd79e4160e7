#include "shell/program_messages.h"
#include "services/program_services.h"
#include "platform/base/paths.h"
#include "core/program/preferences_store.h"
#include "files/addon_exchange.h"
#include "core/program/profile/frame.h"

#include <cstdlib>
#include <cstring>

#include "core/program/command_ids.h"
#include "platform/base/base.h"

#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/selection.h"
#include "services/frame_link.h"
#include "library/library_bar.h"
#include "library/library_navigator.h"
#include "library/library_state.h"
#include "core/records/object.h"
#include "core/records/group.h"
#include "core/records/outline.h"
#include "core/geometry/transforms.h"
#include "files/cabinet_file.h"
#include "files/object_exchange_file.h"
#include "files/object_records.h"
#include "services/status_bar.h"
#include "shell/frame_commands.h"
#include "files/toolpod_exchange.h"
#include "core/records/operation_dispatch.h"
#include "shell/toolpod_launch.h"
#include "services/peer_programs.h"
#include "files/undo_push.h"
#include "files/undo_ring.h"
#include "tools/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "core/program/program_identity.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "core/program/tool_state.h"
#include "view3d/design_model.h"
#include "window3d/vivascope_frame.h"
#include "core/appearance/texture_table.h"


namespace {

constexpr int16_t kObjectsLibrary = 3;
constexpr int16_t kCustomTexturesLibrary = 9;

void RedrawFrame(HWND frame) { RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW); }

void DeselectEverything() {
  if (ActiveDesign) SetListSelection(ActiveDesign->firstFloor, 2, true);
}

std::string ToolpodExchangePath(const ToolpodRecord& record) { return record.folderPath + "\\Data.QXF"; }

// The add-on hands its result back and closes.
void OnToolpodClosingUpdate(HWND frame) {
  RedrawFrame(frame);
  if (ToolpodOpenId == 0) return;  // no add-on of ours is open: its file is not ours to read
  RevertToSelectTool(1);
  FreeTextureTable();
  if (ToolpodRecord* record = GetToolpodDescriptor(ToolpodOpenId)) {
    const std::string path = ToolpodExchangePath(*record);
    const bool backedUp = SaveBackupState();
    // The reader has told the user what was wrong with a reply it could not take; whatever it
    // merged before the damage goes again with the backup.
    if (ReadExchangeFile(path.c_str())) {
      if (ExchangePlaceNewObjects) {
        // Tool 133 worked on its group centred in the plan: the answer goes back where it was.
        float rect[4] = {};
        CenterObjectsInCanvas(true, rect);
        MoveSelectionCentreTo(ToolpodCentre[0], ToolpodCentre[1]);
        if (ActiveSettings()) ActiveSettings()->modified = 1;
        ExchangePlaceNewObjects = false;
      }
      PushUndoState(ReadToolpodDisplayName(*record).c_str());
    } else if (backedUp) {
      RestoreBackupState();
    }
    DeleteFile(path.c_str());
    FreeToolpodRecord(record);
    DeselectEverything();
  }
  RebuildDesign3D();
  ToolpodOpenId = 0;
  LaunchedToolpodId = 0;
  ReleaseToolpodConnection();
}

void OnToolpodClosingNoUpdate() {
  LaunchedToolpodId = 0;
  ReleaseToolpodConnection();
  if (ToolpodOpenId == 0) return;
  RevertToSelectTool(1);
  FreeTextureTable();
  if (ToolpodRecord* record = GetToolpodDescriptor(ToolpodOpenId)) {
    DeleteFile(ToolpodExchangePath(*record).c_str());
    FreeToolpodRecord(record);
  }
  RebuildDesign3D();
  ToolpodOpenId = 0;
}

// Shapewright closes; with `update` its object file is read back. The edited object is only
// replaced when the file gave a new object.
// Whether the object is still a top-level object of one of the design's floors.
bool IsTopLevelObject(const ObjectRecord* object) {
  if (!object || !ActiveDesign) return false;
  for (LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next)
    for (const ObjectRecord* o = l->firstObject; o; o = o->next)
      if (o == object) return true;
  return false;
}

ObjectRecord* LastObjectOfWorkingFloor() {
  ObjectRecord* last = nullptr;
  if (ActiveDesign && ActiveDesign->workingFloor)
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) last = o;
  return last;
}

// Shapewright's answer to an object it was given takes that object's place: where it stood, at
// its elevation, on its plans, turned as it was, with its shadow setting and name. Shapewright
// was given the object turned back about the centre of its box; the answer is placed where that
// unturned object lay and turned about the same centre, so that an unchanged answer stands
// exactly where the object stood.
bool ReplaceModellerObject(ObjectRecord* edited, const std::string& path) {
  const float angle = edited->kindValues[4], elevation = edited->elevation;
  const int16_t shadow = edited->shadowFlag;
  const int32_t plans = edited->planCategories;
  // Turning acts on what is selected: the object alone, as when it was handed over.
  DeselectEverything();
  SelectPlanObject(edited, 0, false);
  RecomputeObjectExtents(edited);
  const float px = (edited->box[1] + edited->box[4]) / 2, pz = (edited->box[2] + edited->box[5]) / 2;
  TurnObjectAboutPoint(edited, -angle, px, pz);
  const float qx = (edited->box[1] + edited->box[4]) / 2, qz = (edited->box[2] + edited->box[5]) / 2;
  TurnObjectAboutPoint(edited, angle, px, pz);
  DeselectEverything();
  ObjectFilePlanMask = plans;
  const bool read = ReadObjectExchangeFile(path.c_str());
  ObjectFilePlanMask = 0;
  if (!read) return false;
  float rect[4] = {};
  CenterObjectsInCanvas(true, rect);
  SendFrameCommand(kCmdEditGroupObjects);
  if (ObjectRecord* made = LastObjectOfWorkingFloor(); made && made != edited) {
    made->kindValues[4] = 0;
    made->elevation = elevation;
    made->planCategories = plans;
    made->shadowFlag = shadow;
    if (edited->name && edited->name[0]) {
      if (char* name = static_cast<char*>(std::malloc(std::strlen(edited->name) + 1))) {
        std::strcpy(name, edited->name);
        std::free(made->name);
        made->name = name;
      }
    }
    MoveSelectionCentreTo(qx, qz);
    TurnObjectAboutPoint(made, angle, px, pz);
    made->kindValues[4] = angle;
  }
  DeselectEverything();
  FreeObject(edited);
  PushUndoState(LookupUiText("Modify Object"));
  RebuildDesign3D();
  return true;
}

// A new object from Shapewright (it was started on nothing) goes in the middle of the view.
bool InsertModellerObject(const std::string& path) {
  if (!ReadObjectExchangeFile(path.c_str())) return false;
  float rect[4] = {};
  CenterObjectsInScrolledCanvas(true, rect);
  AlignSelectionToGrid(kCmdEditAlignTopLeft);
  SendFrameCommand(kCmdEditGroupObjects);
  if (ObjectRecord* made = LastObjectOfWorkingFloor()) {
    RecomputeObjectExtents(made);
    SelectPlanObject(made, 0, false);
  }
  PushUndoState(LookupUiText("Insert Object"));
  RebuildDesign3D();
  return true;
}

void OnModellerClosing(HWND frame, bool update) {
  if (!ModellerOpen) return;  // Shapewright was not started by us
  // Shapewright has let go of the design: the commands that group its answer must run.
  ModellerOpen = 0;
  const std::string path = TheProgram().folder + "\\Shapewright.TMP";
  bool taken = true;
  if (update) {
    RedrawFrame(frame);
    DeselectEverything();
    // The object handed over may have gone from the design meanwhile: the answer is then new.
    if (IsTopLevelObject(ModellerObject)) taken = ReplaceModellerObject(ModellerObject, path);
    else taken = InsertModellerObject(path);
  }
  // The hand-over file has served both ways once Shapewright has closed: it goes, unless it holds
  // an answer that could not be read.
  if (taken) DeleteFile(path.c_str());
  ModellerObject = nullptr;
  if (LibraryPage == kObjectsLibrary) FillObjectLibraryBar();
}

// A companion program added custom textures: the bar shows them.
void OnCustomTexturesChanged() {
  if (!LibraryItemBar) return;
  PlaceRightPanes(true);
  ActiveToolId = kCmdLibraryCustomTextures;
  SetLibraryKindAndPage(kCmdLibraryCustomTextures, kCustomTexturesLibrary);
  SelectedEntryNumber = -1;
  SavedSelection(kCustomTexturesLibrary) = -1;
  SavedScrollPosition(kCustomTexturesLibrary) = 0;
  FillCustomTextureLibraryBar();
}

// The cabinet designer closes; with `update` its cabinet file is read back: a new cabinet is
// inserted at the working elevation, centred and aligned to the grid; a cabinet that was being
// modified is replaced in place by the new one, which takes its plans.
void OnCabinetClosing(HWND frame, bool update) {
  if (!CabinetProgramOpen) return;
  if (update) {
    DeselectEverything();
    ObjectRecord* edited = CabinetObject;
    const std::string path = TheProgram().folder + "\\Carcassa.TMP";
    CabinetRecord* record = nullptr;
    ReaderOptions.merge = edited == nullptr;  // a new cabinet stands at the working elevation
    if (edited) ReaderOptions.cabinetPlanMask = edited->planCategories;
    ImportCabinetFile(path.c_str(), &record);
    ReaderOptions.merge = false;
    ReaderOptions.cabinetPlanMask = 0;
    // The designer wrote the file for this answer alone: once read it goes (the next answer is
    // written anew), rather than staying in the program folder.
    DeleteFile(path.c_str());
    if (record) {
      if (!edited) {
        float box[4] = {};
        CenterObjectsInCanvas(true, box);
        AlignSelectionToGrid(kCmdEditAlignTopLeft);
      }
      ObjectRecord* cabinet = GatherImportedCabinet(frame, record, kCmdEditGroupLibraryObjects);
      if (cabinet && edited) {
        cabinet->planCategories = edited->planCategories;
        float at[6] = {32000, 32000, 32000, -32000, -32000, -32000}, now[6] = {32000, 32000, 32000, -32000, -32000, -32000};
        AccumulateObjectExtents(edited, false, at, false);
        AccumulateObjectExtents(cabinet, false, now, false);
        TransformParams move{};
        move.offset[0] = (at[1] + at[4]) / 2 - (now[1] + now[4]) / 2;
        move.offset[2] = (at[2] + at[5]) / 2 - (now[2] + now[5]) / 2;
        move.scale[0] = move.scale[1] = move.scale[2] = 1;
        MoveObjectList(cabinet->firstChild, &move);
        RecomputeObjectExtents(cabinet);
        DeleteObjectOrSegments(edited);
      }
      if (cabinet) PushUndoState(LookupUiText(edited ? "Modify Cabinet" : "Insert Cabinet"));
    }
    if (ActivePlanCanvas) InvalidateRect(ActivePlanCanvas, nullptr, TRUE);
    RebuildDesign3D();
    ResetStatusBars();
  }
  CabinetObject = nullptr;
  CabinetProgramOpen = 0;
  ReleaseCabinetAnswer();
}

// An add-on outside these files reports a change it made. The name carries our connection
// number, so only an add-on we told it to can send it; the command passes the dispatcher's gate
// like any other (refused while an add-on still holds the design).
void OnTarvoNotify(LPARAM code) {
  if (code == 1000) {
    SendFrameCommand(kCmdLibraryAddOnTopography);
    PushUndoState(LookupUiText("Topography"));
  } else if (code == 2000) {
    ReadLightingMessageData();
  }
}

}  // namespace

void EndToolpodWithoutUpdate() {
  if (ToolpodOpenId == 0) {
    LaunchedToolpodId = 0;  // it never said it was open
    ReleaseToolpodConnection();
    return;
  }
  OnToolpodClosingNoUpdate();
}

bool HandleProgramMessage(HWND frame, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
  if (message < 0xC000) return false;  // registered messages only
  const ProgramMessageIds& m = ProgramMessages;
  if (m.closingSpreadsheet && message == m.closingSpreadsheet) {
    *result = 0;
    return true;
  }
  if (!ProgramMessagesRegistered) return false;
  const bool ours = message == m.workbenchClosing || message == m.workbenchClosingNoUpdate ||
                    message == m.updateCustomTexture || message == m.cabinetClosing ||
                    message == m.cabinetClosingNoUpdate || message == m.pluginOpen ||
                    message == m.pluginClosingUpdate || message == m.pluginClosingNoUpdate ||
                    message == m.pluginTarvoNotify || message == m.updaterOpen || message == m.updaterClosing;
  if (!ours || !ActiveDesign) return false;

  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  // A program that takes nothing from its peers hears their closing and only redraws its plan.
  const bool imports = CurrentFrameProfile().importsFromPeers;
  if (message == m.pluginOpen) {
    // Only the tool being started may say it holds the design.
    if (ToolpodOpenId == 0 && LaunchedToolpodId != 0) ToolpodOpenId = LaunchedToolpodId;
  } else if (message == m.pluginClosingUpdate) {
    OnToolpodClosingUpdate(frame);
  } else if (message == m.pluginClosingNoUpdate) {
    OnToolpodClosingNoUpdate();
  } else if (message == m.workbenchClosing || message == m.workbenchClosingNoUpdate) {
    OnModellerClosing(frame, imports && message == m.workbenchClosing);
  } else if (message == m.cabinetClosing || message == m.cabinetClosingNoUpdate) {
    OnCabinetClosing(frame, imports && message == m.cabinetClosing);
  } else if (message == m.pluginTarvoNotify) {
    OnTarvoNotify(lParam);
  } else if (message == m.updateCustomTexture) {
    if (imports) OnCustomTexturesChanged();
  } else if (message == m.updaterOpen) {
    ContentUpdaterRunning = 1;
  } else if (message == m.updaterClosing) {
    ContentUpdaterRunning = 0;
  }
  if (ActivePlanCanvas) {
    InvalidateRect(ActivePlanCanvas, nullptr, TRUE);
    UpdateWindow(ActivePlanCanvas);
  }
  SetCursor(previous);
  *result = 0;
  return true;
}

// ===================================================================== the add-on side
bool HandleAddOnConnectionMessage(HWND frame, UINT message) {
  if (message < 0xC000 || !ProgramMessagesRegistered) return false;
  const ProgramMessageIds& m = ProgramMessages;
  if (message == m.hubRequestClose) {
    if (DesignSettings* s = ActiveSettings()) {
      s->modified = 0;
      SendMessage(frame, WM_CLOSE, 0, 0);
    }
    return true;
  }
  const bool notice = message == m.workbenchClosing || message == m.workbenchClosingNoUpdate ||
                      message == m.updateCustomTexture || message == m.cabinetClosing ||
                      message == m.cabinetClosingNoUpdate || message == m.pluginClosingUpdate ||
                      message == m.pluginClosingNoUpdate || message == m.pluginOpen;
  if (!notice) return false;
  if (ActiveDesign && ActivePlanCanvas && !TheProgram().folder.empty()) {
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    InvalidateRect(ActivePlanCanvas, nullptr, TRUE);
    UpdateWindow(ActivePlanCanvas);
    SetCursor(previous);
  }
  return true;
}

void TakeAddOnExchangeHeader(const AddOnExchangeHeader& header) {
  RegisterConnectionMessages(header.connection);
  if (header.mainFolder.empty()) return;
  TheProgram().folder = header.mainFolder;
  casarix::SetProgramFolder(header.mainFolder.c_str());
  SetPreferencesLocation(TheProgram().folder.c_str(), ProgramPreferencesFile());
}
