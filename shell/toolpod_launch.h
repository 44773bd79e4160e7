// Starting an add-on tool (toolpod) on the active design, and watching it until it answers.
#pragma once

struct ToolpodRecord;

// Starts the tool the record describes on the active design (the frame's answer to LaunchToolpod,
// services/shell_requests.h): the design written into the tool's "Data.QXF", its program started
// with that path as its one argument. The tools 107 to 110 are frame commands instead. True when a
// program was started (or a command sent); false, the connection idle, when nothing was started:
// another tool holds the design, the design does not know the tool, the file could not be written
// or the program could not be started (after the message "<DisplayName> Cannot Open").
// While the tool is starting or holds the design its process is watched: when it ends without a
// closing message it counts as closed without an update.
bool LaunchFrameToolpod(const ToolpodRecord* record);

// The centre of the group handed to tool 133 (x, z): its answer is moved back to it.
extern float ToolpodCentre[2];
// Moves the selected objects of every floor so that the centre of their box lies at (x, z) of the
// plan. The group handed to tool 133 and the tool's answer go back to the group's centre this way,
// wherever the plan area is centred (moving them by the centre alone is right only when the plan
// area is centred on the origin).
void MoveSelectionCentreTo(float x, float z);

// The held tool went without an update (its closing message, or its process ended): the exchange
// file is deleted, the design is free again.
void EndToolpodWithoutUpdate();
