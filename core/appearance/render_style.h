// The 3D drawing style kept outside the design: whether the wireframe style draws its faces
// textured. The rendering-style commands set it; the 3D model's face emitters read it when they
// record the scene.
#pragma once

#include <cstdint>

// 1 with the textured-wireframe style; 0 with the colour wireframe, Lucidra and textured styles.
extern uint8_t TexturedWireframeFlag;
