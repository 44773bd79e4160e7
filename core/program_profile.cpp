/*
 * Keeps one process-wide profile, handed out by reference, so a later SetProgramProfile shows
 * through references already held.
 */
#include "core/program_profile.h"

#include "core/program_identity.h"

namespace {
ProgramProfile g_profile;
}

const ProgramProfile& CurrentProgramProfile() { return g_profile; }

const ProgramProfile::ToolButtonRow* ProgramToolButtonRow(int toolId) {
  const ProgramProfile& profile = g_profile;
  // A null table ends the loop at once, whatever the count says.
  for (size_t i = 0; profile.toolButtons && i < profile.toolButtonCount; ++i)
    if (profile.toolButtons[i].toolId == toolId) return &profile.toolButtons[i];
  return nullptr;
}

bool IsProgramOwnTool(int toolId) {
  const ProgramProfile::ToolButtonRow* own = ProgramToolButtonRow(toolId);
  return own && !own->command && own->editorTool != toolId;
}

int EditorToolOf(int toolId) {
  const ProgramProfile::ToolButtonRow* own = ProgramToolButtonRow(toolId);
  // A row with toolId 900, command 0 and editorTool 200 gives 200; with a nonzero command it gives
  // 900.
  return own && !own->command ? own->editorTool : toolId;
}

void SetProgramProfile(const ProgramProfile& profile) {
  g_profile = profile;
  ProgramTitle = g_profile.title;
}

// The old profile is copied before the body replaces it.
ScopedProgramProfile::ScopedProgramProfile(const ProgramProfile& profile) : saved_(CurrentProgramProfile()) {
  SetProgramProfile(profile);
}

ScopedProgramProfile::~ScopedProgramProfile() { SetProgramProfile(saved_); }
