// The modeller's library bar: the engine's bar and entries (library/) under the modeller's
// steps. The side pane's library modes (1 colours, 2 built-in materials, 3 library objects, 9
// custom materials) show the engine's pages 1, 2, 3 and 11; objects come from the same
// "\Objects\" folders and "\ObjectCat.ini" Casarix lists, so an item deleted here is gone there.
// A library object dragged into the design view joins the active layer at the drop point; a
// colour or material dropped on a face of the rendered view goes to that face
// (face_materials.h); the eyedropper shows a face's colour or material in the bar.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

struct LibraryItemFiles;
struct ProgramProfile;

// The bar page that shows a library mode (0 for the property modes).
int16_t LibraryPageOfMode(int16_t mode);
// Refills the bar for LibraryBarMode; the three fills of the modes.
void FillModellerLibraryBar();
void FillModellerColorBar();  // modes 1 and 2: 12 colours from the set's start, or the material group
void FillModellerObjectBar();
void FillCustomMaterialLibraryBarForModeller();

// The modeller's steps of the engine's library bar, put into its profile.
void InstallModellerLibraryHost(ProgramProfile& profile);
// Where colours and materials dragged from the bar go: the faces of the design view.
void InstallModellerDropSteps();

// An object entry dropped at a screen point of the design view: whether the point lies in the
// working area of the draw plane, and the insertion (one "Insert Object" step; nothing, and no
// step, when the point is outside or the item's file cannot be read).
bool LibraryObjectDropTakesForModeller(POINT screen);
void DragLibraryObjectToView(POINT screen, const LibraryItemFiles& item);
// The same at a point of the model (what the drop point converts to): x, y and z.
bool InsertLibraryObjectAtModelPoint(const LibraryItemFiles& item, float x, float y, float z);

// The category menu of the object library (kind 3003, "\ObjectCat.ini") or of the custom
// materials (5264, "\CustomMaterialsCat.ini"): the engine's menu over the kind's table of 500
// category paths (item n names slot n - 1); null for any other kind.
HMENU BuildLibraryCategoryMenu(int16_t kind, const char* current, char** table);
// A right press on the bar beside its entries: the categories of the objects or custom materials,
// or the colour sets, the chosen one shown.
void RunLibraryBarMenu(HWND bar, POINT at);

// Commands 6101 and 6102 on the selected object entry (found by its number), then the refill.
void DeleteLibraryObject();
void EditLibraryObjectDetails();

// Tool 11085 at a logical point of the design view: the picked face's colour or material shown
// in the bar; false when no face is there (or nothing was taken).
bool EyedropperPick(int x, int y);
// A material id in its library page (ids below 1 nothing; custom ids from 14000).
void ShowModelMaterialInLibrary(int32_t id);
// The 1-based place of the texture file among the current custom-material category's "*.QTX"
// files in the folder's order (the custom-material bar's entry number); -1 when absent, the
// flag is set or no design is open.
int32_t FindCustomMaterialEntryNumber(const char* path, uint8_t flag);

// The object search over every category's object files: the text (lowered in place) in their
// ObjectName, ObjectDescription and KeyWords or file names, each item once, at most 500 hits;
// Escape keeps the hits so far. The bar then shows the hits in place of a category and the
// navigator names them ("Search Word: " in its category menu goes back to them, a category
// chosen leaves them).
void SearchLibraryObjects(std::string& text);
// The number of object files the search's progress runs over: counted once, then kept until a
// save, move, delete or category change forgets it.
int32_t CountLibraryObjects();
void ForgetLibraryObjectCount();
// The hit list the bar shows: appended at its end; freed whole.
void AddSearchHit(const char* previewPath, const char* dataPath, const char* infoPath);
void FreeSearchHits();
