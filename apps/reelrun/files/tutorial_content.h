// The suite's tutorials, drawn by our own program into the program folder at build time:
//   Videos\Tool7050.AVI, Videos\Tool7052.AVI   the tool guides' videos of the exterior and the
//                                              interior wall tool (an object's menu plays them)
//   Videos\Drawing Walls.AVI                   the video of the tutorial "Drawing Walls"
//   Tutorials\TarvoTutorMenu.ini               the Help menu's Tutorials popup
//   Tutorials\Tutorials.chm                    the tutorials' step-by-step pages, each at its
//                                              help context, in the suite's help format
// Each video is a plan drawn as Casarix draws one (grid, walls), with the cursor making the walls
// (press, drag and release) and a line below that says what the hand does; Motion-JPEG at 15
// frames a second through the platform's AVI writer, small enough to ship with the program.
// The tutorial drawing ("Tutorials\Drawing Walls.QRO") is a design file the build copies beside
// them.
#pragma once

#include <filesystem>
#include <string>

// Writes the tutorials into `folder` (each file beside its target first, then moved into place);
// false with the reason when a file cannot be written.
bool WriteTutorialContent(const std::filesystem::path& folder, std::string* error);
