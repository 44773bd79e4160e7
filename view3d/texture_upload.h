// Uploading textures to the 3D view's context on first use: a texture id is also its GL texture
// name. Built-in materials (1 to 14999) come from the program's "\TEXTURES\" folder as RGB images
// at their own size; custom textures (20000 up) from "\Textures\CustomTextures\" as 512 x 512
// RGBA images, black texels transparent when their info file asks for it.
//
// An upload made while a display list records would be recorded into the list and repeated at
// every replay, so nothing is uploaded then: callers upload before they record.
#pragma once

#include <cstdint>
#include <string>

// True while a display list is being recorded on the current context.
bool DisplayListRecording();
// Set when an upload was left out because a list was recording and the texture was not yet
// defined: the list then draws without it, and the recorder draws again once it is uploaded.
extern bool TextureLeftOutOfList;
// While a list records: notes texture `id` as left out when it is not yet defined, and says true.
bool LeftOutWhileRecording(int32_t id);
// Before a list records: forgets what earlier recordings left out.
void WatchTexturesLeftOut();
// After the list: lets go of the names the recording bound for the textures it left out, so that
// they are uploaded when next drawn outside a list, and clears TextureLeftOutOfList.
void ForgetTexturesLeftOut();

// The program path of the built-in image of catalogue entry `id` ("\TEXTURES\" and the entry's
// relative path); empty for an id without an entry.
std::string CatalogueImagePath(int32_t id);
// The program path of the image GL texture `id` is made from: a built-in id's catalogue image,
// a custom id's file of the texture table's name in "\Textures\CustomTextures\"; empty for an id
// of neither, an unsafe name or without a program folder.
std::string TextureImagePath(int32_t id);
// Defines GL texture `id` from the built-in image: RGB, repeat wrap, linear filters, modulate.
// Nothing for ids outside 1 to 14999, without a program folder or an image, or while a list
// records. Leaves the texture bound.
void UploadMaterialTexture(int32_t id);
// Defines GL texture `id` from the custom image of that file name (relative to the custom
// textures folder). Nothing for ids below 20000, a null or empty name, without a program folder
// or while a list records. Leaves the texture bound.
void UploadCustomTexture(int32_t id, const char* name);

// Defines GL texture `id` from RGBA pixels (one byte per channel, rows of any width): repeat
// wrap, linear filters, modulate. Leaves the texture bound.
void DefineRgbaTexture(int32_t id, const uint8_t* rgba, int32_t width, int32_t height);
// The RGBA pixels scaled to size x size, their border cleared first so that it blends into its
// neighbours (the alpha test then drops it). Takes the pixels (malloc'd) and gives back malloc'd
// pixels, or null, with the pixels freed, when memory runs out.
uint8_t* ScaleRgbaToSquare(uint8_t* rgba, int32_t width, int32_t height, int32_t size);

// Uploads texture `id` unless it is 0 or already a GL texture: built-in ids through
// UploadMaterialTexture, others through UploadCustomTexture with the texture table's name.
void UploadTextureOnFirstUse(int32_t id);
