// The running program's display name and folder.
#pragma once

// The display name used as frame and message-box caption.
extern const char* ProgramTitle;

// The running program's names that the engine reads beside its layers' switches, from its
// profile in effect (core/program/program_profile.h): the preferences file, the product name the
// design file's messages give, the design file dialogs' descriptions (opening, saving), the undo
// snapshots' stem and extension and the backup state's name, and the name of a print job.
const char* ProgramPreferencesFile();
const char* ProgramProductName();
const char* ProgramDesignFileFilter();
const char* ProgramDesignSaveFilter();
const char* ProgramUndoSnapshotStem();
const char* ProgramUndoSnapshotExtension();
const char* ProgramUndoBackupName();
const char* ProgramPrintDocumentName();
