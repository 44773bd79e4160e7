// The surroundings of the interactive 3D view: a sky behind everything, the ground (the terrain
// of the design's height grid or a flat plane over its site) and a block of soil under it. Each
// is kept in a display list of its own, recorded while drawn at its first call and replayed
// afterwards; the frame setup deletes them so that settings take effect at the next frame.
#pragma once

#include <cstdint>

struct RenderItem;

// The u texture coordinates of the sky quad's corners (top left, top right, bottom right,
// bottom left); they follow the camera and change every frame. 0 at start.
extern float SkyTextureOffsets[4];

// The four lists, 0 when absent.
extern uint32_t TerrainList;
extern uint32_t FlatGroundList;
extern uint32_t GroundSkirtList;
extern uint32_t SkyList;

// What the last recording of the sky left for its replays.
struct SkyCache {
  float halfWidth;
  float halfHeight;
  int32_t textureId;
  uint8_t red, green, blue;
};
extern SkyCache SkyListCache;

// The ground: the terrain grid, or the flat ground (terrain off or hidden, navigation speed 10,
// a flat grid), or nothing (style 4 with the terrain hidden). Draws with the caller's camera.
void CompileTerrainList();
// The flat ground quad over the design's site at height 0.
void CompileFlatGroundList();
// The soil under the ground, down to -5000: flat walls along the site, or walls along the grid's
// border up to its corner heights; its bottom and each wall are lists of their own. Given the
// scene that the frame draws next, the faces that lie wholly behind the flat ground and that
// scene are left out.
void CompileGroundSkirtList(const RenderItem* sceneAfter = nullptr);
// The soil faces the last call drew: bit 0 the bottom, bits 1 to 4 the walls (for tests and
// benchmarks).
extern uint8_t SoilFacesDrawn;
// The sky: sets the projection to a box of +-100 and the modelview to identity, then draws the
// sky quad (outside the list, so that the texture offsets can change every frame).
void CompileSkyList();

void DeleteTerrainList();
void DeleteFlatGroundList();
void DeleteGroundSkirtList();
void DeleteSkyList();

inline constexpr float kSoilDepth = -5000.0f;
