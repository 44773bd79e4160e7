// The programs started on a plan object: the object modeller (Shapewright), the cabinet designer
// and the add-on tools that made a detail, a 2D symbol, a fireplace or a custom model object.
#pragma once

#include <cstdint>
#include <string>

struct ObjectRecord;

// Hands the object's outermost group to Shapewright: the group alone selected, written unrotated
// to "<program folder>\Shapewright.TMP", turned back, and Shapewright started with the file, the
// unit letter, the format code and the form mark as its one argument. Asks first when Shapewright
// is already open. Nothing without a selected object or program folder; nothing started (the
// design as it was, the modeller not held) when the file cannot be written; "Shapewright Cannot
// Open" when the program cannot be started.
void StartShapewrightOnObject(ObjectRecord* object);
// The argument Shapewright is started with: the file path (when it is handed an object), "M " for a
// metric design (else "E "), "1200" and " C", with no blank between the path and the letter.
std::string ShapewrightArgument(const std::string& programFolder, int16_t readoutSystem, bool withFile = true);
// Starts Shapewright on the group (selected alone beforehand), or on nothing: the group written
// unrotated to its file and turned back; the modeller then holds the design (ModellerObject the
// group). False, the modeller not held, when the file cannot be written or the program cannot be
// started (after "Shapewright Cannot Open").
bool StartShapewright(ObjectRecord* group);
// Hands the cabinet (its outermost group, selected alone) to the cabinet designer, add-on tool 131.
void StartCabinetEdit(ObjectRecord* object);
// The add-on tool of an object-menu item: 20 the tool whose id is the outermost group's group id
// (a detail or 2D symbol), 1000 the fireplace tool 111, 10002 the custom-model tool 133. Nothing
// without the add-on list pane or a descriptor of that id.
void StartAddOnForMenuItem(ObjectRecord* object, int item);
