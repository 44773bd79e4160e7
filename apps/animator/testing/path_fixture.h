// Test helpers of the animator: its profile and a program folder for the length of a test, paths
// with key points on a floor, and the bytes of the records and blocks the exchange file carries.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/files/exchange_client.h"
#include "apps/animator/model/path_records.h"
#include "apps/animator/engine/record_edits.h"
#include "core/records/layer.h"
#include "core/kinds/terrain_grid.h"
#include "core/testing/object_fixture.h"
#include "core/testing/program_folder.h"
#include "files/testing/exchange_reply.h"

class PathTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    // The ground's grid is process-wide: a program run before may have left its design's.
    FreeTerrainGrid();
    AnimatorSettings = DadarazaSettings{};
    DefaultPathElevation = 60.0f;
    PathDefaults = PathPanelDefaults{};
  }

  // A path of `keys` key points on the named floor, its defaults given as a new path's are.
  ObjectRecord* AddPath(const char* floorName, int keys, float x = 0) {
    LayerRecord* layer = FindLayerByName(floorName);
    EXPECT_NE(layer, nullptr);
    ObjectRecord* path = CreateObjectForDadaraza(ObjectKind::AnimationPath, 0, 1, nullptr, nullptr, -1.0f, 0, 0,
                                                 nullptr, nullptr, nullptr, nullptr, layer, nullptr);
    for (int i = 0; i < keys; ++i) {
      const float at[3] = {x + 24.0f * i, 0, 12.0f * (i % 3)};
      AppendOutlinePoint(CreateOutlinePointForAddOns(1, 0, 0, nullptr, at, nullptr, nullptr, path), path);
    }
    int paths = 0;
    for (LayerRecord* l = design()->firstFloor; l; l = l->next)
      for (ObjectRecord* o = l->firstObject; o; o = o->next) paths += o->kind == ObjectKind::AnimationPath;
    ApplyNewPathDefaults(path, paths, paths);
    int k = 0;
    for (OutlinePoint* p = path->firstPoint; p; p = p->next, ++k) {
      KeyPointFieldsOf(p)->sunDirection = 30.0f + 90.0f * k;  // a distinct value per point
      SetKeyPointHeading(p, 0.5f * k);
    }
    AppendObjectToLayer(path, layer);
    return path;
  }

  static std::vector<ObjectRecord*> Paths(DesignRecord* d) {
    std::vector<ObjectRecord*> out;
    for (LayerRecord* l = d->firstFloor; l; l = l->next)
      for (ObjectRecord* o = l->firstObject; o; o = o->next)
        if (o->kind == ObjectKind::AnimationPath) out.push_back(o);
    return out;
  }

  static std::vector<uint8_t> Encoded(const ObjectRecord* path) {
    std::vector<uint8_t> out(kAnimationPathRecordSize);
    EncodeAnimationPathRecord(path, out.data());
    return out;
  }
  static std::vector<uint8_t> Encoded(const OutlinePoint* point) {
    std::vector<uint8_t> out(kKeyPointRecordSize);
    EncodeKeyPointRecord(point, out.data());
    return out;
  }

  ScopedProgramFolder folder_;
  ScopedProgramProfile profile_{DadarazaProfile()};
};
