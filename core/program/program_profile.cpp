#include "core/program/program_profile.h"

#include "core/program/program_identity.h"

#include <cstring>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<ProgramProfile>, "profiles are compared as bytes");

namespace {
ProgramProfile g_profile;
}

const ProgramProfile& CurrentProgramProfile() { return g_profile; }

const StreamProfile& CurrentStreamProfile() { return g_profile.stream; }
const ModelProfile& CurrentModelProfile() { return g_profile.model; }
const BuildersProfile& CurrentBuildersProfile() { return g_profile.builders; }
const View3DProfile& CurrentView3DProfile() { return g_profile.view3d; }
const PlanProfile& CurrentPlanProfile() { return g_profile.plan; }
const ToolsProfile& CurrentToolsProfile() { return g_profile.tools; }
const PagesProfile& CurrentPagesProfile() { return g_profile.pages; }
const FrameProfile& CurrentFrameProfile() { return g_profile.frame; }

const char* ProgramPreferencesFile() { return g_profile.preferencesFile; }
const char* ProgramProductName() { return g_profile.productName; }
const char* ProgramDesignFileFilter() { return g_profile.designFileFilter; }
const char* ProgramDesignSaveFilter() { return g_profile.designSaveFilter; }
const char* ProgramUndoSnapshotStem() { return g_profile.undoSnapshotStem; }
const char* ProgramUndoSnapshotExtension() { return g_profile.undoSnapshotExtension; }
const char* ProgramUndoBackupName() { return g_profile.undoBackupName; }
const char* ProgramPrintDocumentName() { return g_profile.printDocumentName; }

const ToolsProfile::ToolButtonRow* ProgramToolButtonRow(int toolId) {
  const ToolsProfile& tools = g_profile.tools;
  for (size_t i = 0; tools.toolButtons && i < tools.toolButtonCount; ++i)
    if (tools.toolButtons[i].toolId == toolId) return &tools.toolButtons[i];
  return nullptr;
}

bool IsProgramOwnTool(int toolId) {
  const ToolsProfile::ToolButtonRow* own = ProgramToolButtonRow(toolId);
  return own && !own->command && own->editorTool != toolId;
}

int EditorToolOf(int toolId) {
  const ToolsProfile::ToolButtonRow* own = ProgramToolButtonRow(toolId);
  return own && !own->command ? own->editorTool : toolId;
}

namespace {

// The scopes that last, innermost first.
ScopedProgramProfile* g_scopes = nullptr;

void PutProfile(const ProgramProfile& profile) {
  g_profile = profile;
  ProgramTitle = g_profile.title;
}

}  // namespace

void SetProgramProfile(const ProgramProfile& profile) {
  // A scope that copied nothing must put back what it found: the profile of now, or, outside a
  // scope that set another, what that scope found.
  const ProgramProfile* found = &g_profile;
  for (ScopedProgramProfile* scope = g_scopes; scope; scope = scope->outer_) {
    if (!scope->kept_) found = &*scope->saved_;
    else if (!scope->saved_) scope->saved_ = std::make_unique<ProgramProfile>(*found);
  }
  PutProfile(profile);
}

ScopedProgramProfile::ScopedProgramProfile(const ProgramProfile& profile) : outer_(g_scopes) {
  g_scopes = this;
  // Compared as bytes: a copy of the profile in effect compares equal, and any other profile
  // differs within its first fields (the title, the resource names).
  kept_ = ProgramTitle == g_profile.title && std::memcmp(&profile, &g_profile, sizeof g_profile) == 0;
  if (kept_) return;
  saved_ = std::make_unique<ProgramProfile>(g_profile);
  PutProfile(profile);
}

ScopedProgramProfile::~ScopedProgramProfile() {
  // Scopes end innermost first; one held past an inner one (in an object of its own) is unlinked
  // where it is.
  for (ScopedProgramProfile** link = &g_scopes; *link; link = &(*link)->outer_)
    if (*link == this) {
      *link = outer_;
      break;
    }
  if (saved_) PutProfile(*saved_);
}
