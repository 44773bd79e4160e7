// The design Casarix handed over, as the animator's tools change it: its objects as they came (so
// that the reply carries back only what the user changed), and the images of its objects that the
// undo snapshots hold after their paths.
#pragma once

#include <string>
#include <vector>

#include "files/addon_exchange.h"

// Notes every top-level object of the design other than the paths as it is now: the design as it
// came. Called once a design was received.
void NoteHandedDesign();
// The note of the design as it came given up: its run has ended.
void ForgetHandedDesign();
// The reply's objects: each top-level object that is not as it came (or came not at all), after a
// replacement of the object of its id, in the exchange records of the reply's version; then a
// replacement of each object that came and is gone from the design it came in (a design opened
// since names none), with nothing after them but the end.
void WriteChangedDesignObjects();
// The same changes as changes of the design the exchange file held (the animator started on it
// alone writes the file back with them): each changed object in place of the one of its id, each
// object new to the design at the end of its floor, each object deleted taken out.
void HandedDesignChanges(std::vector<AddOnHeldChange>* changes);

// The floors and their objects other than the paths, in the design file's records: what an undo
// step keeps of the design beside its paths.
std::string DesignObjectsImage();
// Puts the objects of an image in place of the design's objects other than the paths, each on
// the floor of its name; false (the design's objects as they were) when the image cannot be read.
bool RestoreDesignObjects(const std::string& image);

// The snapshot's section of the design objects, in the stream of the snapshot being written: the
// design file's version, DesignObjectsImage's records and their length. Read back (after the
// snapshot's paths), the section's records go to `objects` (empty for a snapshot without the
// section); false when the section is not whole.
void WriteDesignObjectsSection();
bool ReadDesignObjectsSection(std::string* objects);
