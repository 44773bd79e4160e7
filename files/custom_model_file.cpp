/*
 * Loads a custom model into the working floor of the active design. ReadCustomModelFile checks the
 * header, then runs the object section and the private section in that order over one shared
 * Stream. Both sections report failure through Stream.overrun, which the caller reads once they
 * are done. Objects join the floor as they are read, so the caller notes the last object
 * beforehand and frees what follows it when the data proves damaged.
 */
#include "files/custom_model_file.h"

#include <cstring>
#include <strings.h>

#include "core/records/design.h"
#include "core/records/group.h"
#include "core/text/localisation.h"
#include "core/geometry/mapping_bounds.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/geometry/plan_view_state.h"
#include "core/geometry/curve_rows.h"
#include "files/design_stream.h"
#include "files/exchange_file.h"
#include "files/unique_ids.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"

namespace {

constexpr int16_t kTagObject = 300, kTagGroupStart = 302, kTagGroupEnd = 303, kTagFloorName = 308,
                  kTagReplaced = 309, kTagObjectsEnd = 500, kTagPrivateBlock = 600, kTagPrivateEnd = 601;

bool AtEnd() { return StreamBytesLeft() <= 0; }

void ShowUnrecognized(const char* text) {
  RaiseMessage(LookupUiText("File Error - Unrecognized Format"), LookupUiText(text),
               MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

}  // namespace

bool IsCustomModelFileName(const char* path) {
  if (!path) return false;
  const size_t n = std::strlen(path);
  // The length test comes first so that path + n - 4 never points before the string; "x.ksp" (5)
  // passes it, ".ksp" (4) does not.
  return n > 4 && strcasecmp(path + n - 4, ".ksp") == 0;
}

void ReadCustomModelObjects() {
  DesignRecord* design = ActiveDesign;
  if (!design || !ActiveSettings() || !design->workingFloor) return;
  LayerRecord* floor = design->workingFloor;
  ObjectRecord* lastRead = nullptr;
  ObjectRecord* group = nullptr;
  for (int16_t tag = NextInt16LE(); tag != kTagObjectsEnd; tag = NextInt16LE()) {
    if (Stream.overrun) {
      // The data ran out between records: the section simply ends there.
      if (AtEnd()) Stream.overrun = false;
      return;
    }
    switch (tag) {
      case kTagObject: {
        // The last argument is true only outside a group; a member is attached to its group by
        // AppendChildObject below.
        ObjectRecord* o = ReadExchangeObject(floor, group == nullptr);
        // Running out inside an object is damage, unlike running out between records, so the flag
        // stays set for the caller.
        if (Stream.overrun) {
          FreeObject(o);
          return;
        }
        if (!o) break;
        if (group) {
          o->layer = group->layer;
          if (!AppendChildObject(o, group)) {
            FreeObject(o);
            MarkStreamDamaged();
            return;
          }
          SetLayerOfChildren(o, group->layer);
          // Parts of a mesh group get these three values whatever their records held.
          if (group->subtype == kSubtypeMeshGroup) {
            o->flag53 = 1;
            o->kindValue = 0;
            o->width = -1.0f;
          }
        }
        ComputeOutlineBounds(o);
        AssignRowValuesToPoints(o);
        lastRead = o;
        break;
      }
      // The group is the object read just before this tag; with none, later objects go straight to
      // the floor.
      case kTagGroupStart: group = lastRead; break;
      case kTagGroupEnd:
        if (group) {
          RecomputeObjectExtentsFiltered(group, false, true);
          if (!group->firstChild) {
            // Forget the group before it is freed, or a following 302 would reopen a dead object.
            if (lastRead == group) lastRead = nullptr;
            FreeObject(group);
          }
        }
        group = nullptr;
        break;
      case kTagFloorName: FindLayerByExchangeName(); break;
      case kTagReplaced: {
        uint32_t unused = 0;
        // Steps over the four bytes, which would otherwise be read as tags.
        ReadDwordLE(&unused);
        break;
      }
      default: MarkStreamDamaged(); return;
    }
    if (AtEnd()) return;
  }
}

void SkipCustomModelPrivateBlocks() {
  if (!ActiveDesign) return;
  // Other tags are passed over by their own two bytes. For 600, 3, "abc", 601 the loop skips three
  // bytes and then stops.
  for (int16_t tag = NextInt16LE(); tag != kTagPrivateEnd && !Stream.overrun; tag = NextInt16LE()) {
    if (tag == kTagPrivateBlock) {
      const int32_t n = NextInt32LE();
      // A length from the file is trusted only as far as the bytes that are there.
      if (n > 0 && (n > StreamBytesLeft() || !SkipStreamBytes(n))) {
        MarkStreamDamaged();
        return;
      }
    }
    if (AtEnd()) return;
  }
  // A missing 601 is no damage. This also covers data that ended in the object section: the first
  // read here overruns at once and the flag is cleared.
  if (Stream.overrun && AtEnd()) Stream.overrun = false;
}

bool ReadCustomModelFile(const char* path) {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings || !design->workingFloor || !ActivePlanCanvas || !path) return false;
  ResetStreamState();
  HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) return false;
  Stream.file = file;
  const bool loaded = LoadWholeFileBuffer(file);
  Stream.file = -1;
  if (!loaded) {
    ResetStreamState();
    _lclose(file);
    return false;
  }
  ReadExchangeReplyHeader();
  // A file too short for its header gets the version message too.
  if (Stream.overrun || (Stream.readVersion != 8000 && Stream.readVersion != 12000)) {
    ReleaseFileBuffer();
    ResetStreamState();
    _lclose(file);
    ShowUnrecognized(kCustomModelVersionText);
    return false;
  }
  // What the floor held before: a damaged file takes away everything it added.
  ObjectRecord* before = nullptr;
  // Stays null when the floor is empty, in which case every object found after a damaged read is a
  // new one.
  for (ObjectRecord* o = design->workingFloor->firstObject; o; o = o->next) before = o;
  {
    UniqueIdScope ids;
    CustomModelReading = true;
    ReadCustomModelObjects();
    if (!Stream.overrun) SkipCustomModelPrivateBlocks();
    CustomModelReading = false;
  }
  // Kept in a local because the stream is reset before the result is acted on.
  const bool damaged = Stream.overrun;
  ReleaseFileBuffer();
  ResetStreamState();
  _lclose(file);
  if (damaged) {
    ObjectRecord* added = before ? before->next : design->workingFloor->firstObject;
    while (added) {
      // The link is taken before the object that holds it is freed.
      ObjectRecord* next = added->next;
      FreeObject(added);
      added = next;
    }
    ShowUnrecognized(kCustomModelDamagedText);
    return false;
  }
  RecomputeObjectIdCounters();
  RaiseObjectsChanged(nullptr, kChangeRepaintPlan | kChangeRebuild3D);
  return true;
}
