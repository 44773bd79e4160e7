// The design handed over by Casarix, as Scalekit reads it: every wall segment and roof numbered
// as a template while it is read, every object white, the 3D view's settings plain, and after the
// read only walls, roofs and freehand roofs, at the model's wall thickness.
#pragma once

#include <cstdint>
#include <span>

struct DesignSettings;
struct ObjectRecord;

// The first template id of a read; a template's label number is its id less 9.
inline constexpr int32_t kFirstTemplateId = 10;
inline constexpr int32_t kTemplateLabelOffset = 9;
// The next template id the point reader hands out (process-wide; each design file read starts it
// at 10, other readers of the design family go on from where it is).
extern int32_t NextTemplateId;

// The reader's steps Scalekit installs in its profile.
void StartTemplateNumbering();
void ForceTemplateAppearance(ObjectRecord* object);
void NumberTemplatePoints(ObjectRecord* object);
void ForceTemplateSettings(DesignSettings* settings);
// The step once an opened design is shown: the design reduced and scaled. False, leaving the
// design empty, when it lacks one of its three floors.
bool FinishTemplateDesign();
// The model flown around, as Reset 3D View frames it: from the reset's angles and as far as it
// needs to be seen whole.
void ShowModelWhole();

// The engine's readers with Scalekit's steps in force.
bool ReadDesignFileForTemplatePrinter(const char* path);
void ReadObjectHeaderForTemplatePrinter(ObjectRecord* object);
bool ReadObjectOutlinePointsForTemplatePrinter(ObjectRecord* object);

// Removes every object of every floor but walls, roofs and freehand roofs (with their
// attachments); walls and roofs inside groups are lifted out onto the group's floor first.
void KeepOnlyTemplateObjects();
