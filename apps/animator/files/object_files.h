// The animator's reader and writer of the modeller's object files, in their oldest version
// (10000), with the "Object2D" style of the side file ("<name>.OBD", [Style] Object2D=1: every
// object read is a 2D symbol object, else a modeller part). No command of the animator reaches
// them: they keep the animator's side of the format that its symbol files share.
#pragma once

// Reads the file onto the working floor, the objects selected; a file of another version is
// reported ("This file has been damaged, or was not created by Tarvo! Shapewright.") and adds
// nothing. False also when the file cannot be opened.
bool ReadObjectFileForDadaraza(const char* path);
// Writes the selected objects as a version-10000 object file, whole or not at all.
bool WriteObjectFileForDadaraza(const char* path);
