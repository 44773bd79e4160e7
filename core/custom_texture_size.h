// Real-world sizes of custom textures.
#pragma once

#include <cstdint>

// The real-world size of a custom texture from its info file (12 by 12 when not given).
void ReadCustomTextureSize(int32_t textureId, float* width, float* height);
