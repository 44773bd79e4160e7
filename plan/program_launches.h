// The programs started on a plan object: the object modeller (Shapewright) and the cabinet
// designer.
#pragma once

struct ObjectRecord;

// Least forms: neither program is started yet; the calls do nothing.
void StartShapewrightOnObject(ObjectRecord* object);
void StartCabinetEdit(ObjectRecord* object);
