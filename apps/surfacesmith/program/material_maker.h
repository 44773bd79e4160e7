// Surfacesmith, the suite's material maker: makes a custom material of Casarix's library from a
// picture. Casarix's Customize Material starts it from the program folder with no arguments and
// hands it the built-in material the user chose in "\tempTexture.QTI" there ([Description] Name,
// [Size] Width and Height, [Custom] Source: the texture it comes from); by hand it may be given a
// picture's path. The user chooses the picture, which becomes a texture whose sides are powers
// of two, a name, the size of one tile (a length in the units of the user's new designs, or stretched) and a category of
// "CustomMaterialsCat.ini"; Save writes the material into that category's folder under
// "\Textures\CustomTextures\": the texture ".QTX", the preview ".QPV" and the item-info file
// ".QTI", each beside its place first and moved there when whole, the info file last, so that a
// material Casarix lists is always complete. Casarix's Custom Material Library shows it the next
// time it lists the category (it reads the category file and the folder again each time).
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

// The window's controls besides those of the material info (library/item_info_dialogs.h).
inline constexpr int kMakerPreview = 30, kMakerTextureText = 31, kMakerPicture = 40, kMakerCategory = 41;
// The preview's side in pixels.
inline constexpr int kMaterialPreviewSide = 64;

// The side of the texture made from a picture's side: the power of two nearest to it (in the
// ratio), from 16 to 512 (the 3D view draws custom textures at 512 at the most).
int TextureSide(int pictureSide);
// The file name a material's name gives: the characters a file name cannot hold become '_',
// blanks and dots at either end go, at most 64 characters; empty when nothing is left.
std::string MaterialFileName(const std::string& name);

struct MakerOptions {
  std::string picture;   // a picture to start from (program form); empty: the hand-over's texture
  std::string handOver;  // the hand-over file; empty: "\tempTexture.QTI" of the program folder
};
MakerOptions ParseMakerCommandLine(const std::string& tail);

// The maker's window, shown, with the hand-over read; null when it could not be made.
HWND StartMaterialMaker(HINSTANCE instance, const MakerOptions& options);
// F1 in the maker's window opens its page of the suite's help ("Casarix.chm" of the program
// folder), and in a dialog of Casarix's that it shows, that dialog's page.
void InstallMakerHelp();
// Takes a picture (program form) as the material's picture; a picture that cannot be read is
// said so and the one before stays. True when taken.
bool ChooseMaterialPicture(HWND maker, const std::string& picture);
// Writes the material as the window holds it (Save); true when written. Each problem is said in
// a message box and nothing is written.
bool SaveCustomMaterial(HWND maker);
// What the window holds: the picture, its texture's size, the category path ("Masonry\Brick").
struct MakerView {
  std::string picture, category;
  int pictureWidth = 0, pictureHeight = 0, textureWidth = 0, textureHeight = 0;
};
MakerView ViewOfMaker(HWND maker);
