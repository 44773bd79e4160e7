// The cabinet's pieces: Carcassa never stores the cabinet's geometry, it makes it from the record.
// Each piece is a floor slab (kind 13) of four outline points whose subtype is its piece kind,
// made through the engine's polygon factory and given its edge faces by the engine's floor
// builder, so the plan and the 3D view draw it like any slab. Generation runs in two stages:
// `BuildCabinetPieces` frees the design's objects and makes the pieces the record's type has
// (with provisional outlines), `RebuildCabinetPieces` lays them out (Parts of the layout rules)
// and moves every piece into place through `UpdateCabinetPiece`.
//
// Every piece of the cabinet lies on one floor, the floor of its body (the working floor when the
// cabinet is made), whatever floor the user works on later; the pieces are counted on it alone.
#pragma once

#include <cstdint>

#include "apps/carcassa/model/cabinet_layout.h"
#include "core/records/object.h"

struct LayerRecord;

// The piece kind being made or laid out.
extern int32_t CurrentPieceKind;
// The appearance of each of the eleven piece kinds: its material and colour (-1 channels: none).
struct PieceAppearance {
  int32_t material = 0;
  RGB16 colour = kNoColour;
};
// The 4028 request of ApplyCabinetPieceMaterials: collect the table from the pieces that exist.
inline constexpr int32_t kCollectPieceAppearance = 4028;
// The table's entry of a piece kind (null for any other value).
PieceAppearance* PieceAppearanceOf(int32_t kind);
// Back to the start values: 2050 for the countertop and the backsplash, 2200 for the rest.
void ResetPieceAppearanceTable();
// Set once a cabinet of a type 4000..4006 was built; never cleared.
extern bool CabinetBuilt;
// The cabinet's total height in plan units (ComputeCabinetHeight).
extern float CabinetViewHeight;

// Whether the subtype is one of the eleven piece kinds.
bool IsCabinetPieceKind(int32_t subtype);
// The floor the cabinet's pieces lie on: the floor of an existing piece, else the working floor.
LayerRecord* CabinetPieceFloor();

// One piece of CurrentPieceKind with the outline (xs[i], 0, zs[i]) in plan units; null when it
// cannot be made.
ObjectRecord* CreateCabinetPiece(const float xs[4], const float zs[4]);
// The layout's piece moved into place (declared with the layout): the pieces of kinds 4020, 4023
// and 4026 are all moved, of the other kinds the (index+1)-th in creation order; its thickness and
// elevation are the piece's height and elevation.
// void UpdateCabinetPiece(const CabinetPiece& piece);

void BuildCabinetPieces();
void RebuildCabinetPieces();
void BuildDoorAndDrawerPieces();
// Frees the fronts, their trims and the backsplash (kinds 4021, 4022, 4024, 4027, 4040-4042).
void RemoveDoorAndDrawerPieces();

// "Include Backsplash" (8215) and "Include Drawers" (8216): the option switched, the fronts,
// drawers and backsplash made again, every piece updated. Only base, full and corner cabinets take
// a backsplash. False without a cabinet record. Returns through `on` whether the option is on.
bool ToggleBacksplashForCabinet(bool* on);
bool ToggleDrawersForCabinet(bool* on);

void CreatePiece4020();
void CreatePiece4021();
void CreatePiece4022();
void CreatePiece4023();
void CreatePiece4024();
void CreatePiece4025();
void CreatePiece4026();
void CreatePiece4027();
void CreateFrontTrim4040();
void CreateFrontTrim4041();
void CreateFrontTrim4042();

// With a piece kind: every piece of that kind gets the material and colour (and its points too),
// and the table keeps them. With 4028: the table filled from the pieces that exist (the last of a
// kind wins), top-level and their direct children. Any other value: nothing.
void ApplyCabinetPieceMaterials(int32_t kind, int32_t material, RGB16 colour);
void ComputeCabinetHeight();

