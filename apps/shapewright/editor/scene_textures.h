// The modeller's textures: built-in textures (ids 1 to 13999) from the catalogue under the
// program's "\TEXTURES\" folder, custom textures (50000 up) from "\Textures\CustomTextures\",
// known by file name. All of it is the engine's texture code under the modeller's profile (its
// id ranges, its own list of custom names, its settings' units); these are the modeller's names
// for it.
#pragma once

#include <cstddef>
#include <cstdint>

// ReadCustomTextureSize: [Size] of a custom texture's info file (12 when missing), the engine's.
#include "core/appearance/custom_texture_size.h"

// ----- the built-in texture catalogue
// The image's path relative to the texture folder ("SKY\SKY1.QTX"); emptied first, so an id in no
// row gives an empty text. An id below 1 or above 13999, or a null output, leaves it untouched.
void GetTextureImagePathForModeller(int32_t id, char* buffer, size_t size);
// The full path of the texture's item-info file (".QTI"); an id in no row gives the program folder
// and "\TEXTURES\" alone. An id of 0 or less or of 14000 or more, a null output or no program
// folder leaves the output untouched.
void GetTexturePreviewPathForModeller(int32_t id, char* buffer, size_t size);
// As the info path, with ".QPV" (the preview picture); the image-only rows give the folder alone.
void GetTexturePreviewPathForModeller2(int32_t id, char* buffer, size_t size);

// ----- custom textures
// The list of custom names is the one the object files read into (ids from 50000, names without
// regard to case).
void AddCustomTextureName(int32_t id, const char* name);
const char* FindCustomTextureName(int32_t id);
// The item-info file of a custom id: program folder, "\Textures\CustomTextures\", the name with
// "QTI" for its last three characters. Null for ids below 50000, no program folder or an id
// without a name.
char* BuildCustomTextureInfoPath(int32_t id, char* buffer, size_t size);
// [Size] Width and Height of a built-in texture's info file (100 when missing), for ids 1 to
// 13999; other ids leave the outputs as they are.
void ReadBuiltInTextureSize(int32_t id, int32_t* width, int32_t* height);
// [Opacity] Alpha of a custom texture's info file is not 0; true for ids below 50000.
bool CustomTextureHasAlpha(int32_t id);
// The repeat factors of a texture over a face of the given width and height (model units): built-in
// and custom ids by their sizes (v negative: images run top down); any other id leaves the outputs.
void TextureRepeatScale(int32_t id, float width, float height, float* uScale, float* vScale);
// Makes the custom image of that name the OpenGL texture `id`: the file, else the file of its name
// in "\Content\", else the placeholder; 512 x 512 RGBA with a cleared border, black transparent
// when its info file says so. Nothing for ids below 50000, no name or no program folder.
void LoadCustomTexture(int32_t id, const char* name);
// Deletes the OpenGL textures of every listed custom id (the list stays); nothing without an
// active design.
void DeleteCustomTextures();

// The modeller's profile steps: custom names from the list, texture sizes through the active
// design's settings.
const char* ModellerCustomTextureName(int32_t id);
bool ModellerTextureLengthToPlan(float length, float* points);
