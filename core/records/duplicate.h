// Deep copies of object trees, and the freeing and copying of kind data by kind.
#pragma once

#include "core/program/command_ids.h"
#include "core/records/object.h"

// Command ids that select the variants of DuplicateObject.
inline constexpr int32_t kCopyPlain = 5006;
inline constexpr int32_t kCopyMirrorFirstAxis = kCmdEditMirrorHorizontal;
inline constexpr int32_t kCopyMirrorSecondAxis = kCmdEditMirrorVertical;
inline constexpr int32_t kCopyWithoutChildren = 5329;

// Copies the object (and, unless the command is 5329, its children) shifted by (dx, dz).
// Linked after `prevSibling`, else as first child of `parent`, else appended to the source's
// floor when `append` is set, else left unlinked for the caller. Null when the source lies in a
// tool-made group while group editing is off, or when the copy cannot be created.
ObjectRecord* DuplicateObject(ObjectRecord* source, ObjectRecord* parent, ObjectRecord* prevSibling, float dx,
                              float dz, bool append, int32_t command);

// Copies a list of generated parts member by member (plain copies, in order); each copy names
// `owner` as its parent without entering its child list.
ObjectRecord* DuplicateObjectList(ObjectRecord* first, ObjectRecord* owner);

void DuplicateKindData(const ObjectRecord* source, ObjectRecord* copy);
// A picture (302) owns its metafile, which the model copies with the picture and deletes with
// it through these steps, installed by the program that draws pictures. Without them a copy
// has no metafile and a freed picture's metafile is left alone.
struct PictureMetafileSteps {
  HMETAFILE (*copy)(HMETAFILE picture);
  void (*remove)(HMETAFILE picture);
};
void SetPictureMetafileSteps(PictureMetafileSteps steps);
void FreeKindData(ObjectRecord* object);
