// The editor's answers to the model's change events: the panes, the plan and the 3D items follow
// what the model did.
#pragma once

// Fills the model's event record with the handlers below and the model's builder table with the
// builders, gives the model the editor's Ctrl key and click snap, and gives the plan canvas the
// tools' press handler. Start-up calls it first; the editor's tests call it before each test
// program runs.
void InstallEditorServices();
