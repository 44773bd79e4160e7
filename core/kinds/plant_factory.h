// Plant objects: a square footprint (kind 28) on the floor, sized by how far the plant has
// grown, whose picture is a plant texture.
#pragma once

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;
struct PlantInfo;

// Ids of the built-in plant library.
inline constexpr int32_t kFirstLibraryPlantId = 1;
inline constexpr int32_t kLastLibraryPlantId = 14999;

// A plant of the built-in library, appended to the layer with its 3D model rebuilt: the
// footprint (0, e, 0), (W, e, 0), (W, e, W), (0, e, W) at the floor's elevation e, W its grown
// width (200 without a plant description), every point's materials A and B the plant id. It
// follows the terrain when the working elevation is 0. Null without a layer or an active design
// with settings, for an id outside the library's range, or when memory runs out (nothing is
// left on the floor then).
ObjectRecord* CreateLibraryPlantObject(LayerRecord* layer, bool useDesignDefaults, int32_t plantId);

// A custom plant (sub-kind 153) from its library entry's image file, made like a library plant;
// it keeps a copy of the path as its kind data and takes the next custom texture id for its
// materials 2 to 4 and its points' materials A and B. Null also without a path.
ObjectRecord* CreateCustomPlantObject(LayerRecord* layer, bool useDesignDefaults, const char* imagePath);

// The same two with the plant's description read beforehand: each plant gets a copy of it, so
// that a road making many plants of one kind (the plant fill) reads the description file once.
ObjectRecord* CreateLibraryPlantObject(LayerRecord* layer, bool useDesignDefaults, int32_t plantId,
                                       const PlantInfo* description);
ObjectRecord* CreateCustomPlantObject(LayerRecord* layer, bool useDesignDefaults, const char* imagePath,
                                      const PlantInfo* description);
