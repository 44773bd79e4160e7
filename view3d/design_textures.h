// The OpenGL side of the texture table: a texture id is also its GL texture name, uploaded on
// the 3D view's render window context when a drawer first needs it.
#pragma once

#include "platform/gl/gl.h"

// The render window's GL context, current for the whole life of the window; null while there
// is no render window.
extern HGLRC RenderWindowGLContext;

// Deletes the GL textures of every entry of the active design's texture table (the entries
// stay; a drawer uploads them again when it next needs them). Nothing without an active design
// or a render window. Built-in textures and the ids of plants and image panels are kept.
void DeleteDesignTextures();

// Installs the texture table's steps: deleting the design's GL textures and finding info files
// in the "\Content\" folder.
void InstallTextureTableSteps();
