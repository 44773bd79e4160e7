// The cabinet's layout rules: the record's dimensions brought within the limits that make its
// pieces fit (the corrected values written back), the derived heights and elevations written,
// and the rectangle of every piece in the cabinet's own frame (origin at the centre of the base
// footprint, x along the length, z from the back at -C/2 to the front at +C/2), converted from
// inches to plan points at the design's plan scale. The layout is a pure function of the record
// and the design's settings: record in, corrected record and an ordered list of pieces out.
#pragma once

#include <cstdint>
#include <vector>

#include "core/kinds/cabinet_record.h"

struct DesignSettings;

// `CabinetPieceKind` of the body pieces.
enum CabinetPieceKind : int32_t {
  kBaseBodyPiece = 4020,
  kCountertopPiece = 4023,
  kBacksplashPiece = 4024,
  kToeKickPiece = 4025,
  kTopCabinetBodyPiece = 4026,
  kLowerDoorPiece = 4021,
  kDrawerPiece = 4022,
  kUpperDoorPiece = 4027,
  kLowerDoorTrimPiece = 4040,
  kDrawerTrimPiece = 4041,
  kUpperDoorTrimPiece = 4042,
};

// The number of door columns the pieces and their layout count: the record's, kept within the
// 0..100 its writers keep, whatever a record holds (an undo snapshot's or a received one is never
// made into pieces of a million doors).
inline constexpr int32_t kCabinetDoorLimit = 100;
int32_t CabinetDoorCount(const CabinetRecord& record);

// One piece as the layout hands it over: its kind, its index among the pieces of its kind (-1
// for the kinds of which there is one), its four plan points in the order (x1, z1), (x2, z1),
// (x2, z2), (x1, z2), and the height and elevation the record gives it at that moment.
struct CabinetPiece {
  int32_t kind;
  int32_t index;
  float points[4][2];
  float height, elevation;
};

// Where the layout operations hand their pieces: the design's settings for the conversion (null:
// the coordinates stay in inches) and the list they are appended to.
struct CabinetPieceSink {
  const DesignSettings* settings = nullptr;
  std::vector<CabinetPiece>* pieces = nullptr;
};

// The body operations on a record (the rules, then the piece).
void LayoutBaseBody(CabinetRecord& record, CabinetPieceSink& sink);
void LayoutTopCabinetBody(CabinetRecord& record, CabinetPieceSink& sink);
void LayoutCountertop(CabinetRecord& record, CabinetPieceSink& sink);
void LayoutToeKick(CabinetRecord& record, CabinetPieceSink& sink);
void LayoutBacksplash(CabinetRecord& record, CabinetPieceSink& sink);

// The fronts, each ending with its trim: one door (or drawer) per column of the n columns the
// stiles divide the length into, 0.05 in from the column's sides, a slab 0.5 deep before its face.
void LayoutLowerDoors(CabinetRecord& record, CabinetPieceSink& sink);
void LayoutDrawers(CabinetRecord& record, CabinetPieceSink& sink);
void LayoutUpperDoors(CabinetRecord& record, CabinetPieceSink& sink);
// The trim of the fronts by the record's trim style: four Shaker bars per front (index 4i + k),
// or one raised centre panel (index i); "No Trim" and any other value give none.
void LayoutLowerDoorTrim(CabinetRecord& record, CabinetPieceSink& sink);
void LayoutDrawerTrim(CabinetRecord& record, CabinetPieceSink& sink);
void LayoutUpperDoorTrim(CabinetRecord& record, CabinetPieceSink& sink);

// The whole cabinet in its type's order. Every dimension rule of the type is applied before any
// piece is laid out, so that one layout gives a consistent cabinet (a top cabinet that widens the
// base's length widens every piece at once); laying out the result again changes nothing.
std::vector<CabinetPiece> LayoutCabinetPieces(CabinetRecord& record, const DesignSettings* settings);

// The same on the process's cabinet record and the active design: nothing without a record;
// with a design that has no settings, nothing at all; without a design, the limits applied and
// the pieces left unconverted. The pieces go to `UpdateCabinetPiece`.
void LayoutBaseBody();
void LayoutTopCabinetBody();
void LayoutCountertop();
void LayoutToeKick();
void LayoutBacksplash();
void LayoutLowerDoors();
void LayoutDrawers();
void LayoutUpperDoors();
void LayoutLowerDoorTrim();
void LayoutDrawerTrim();
void LayoutUpperDoorTrim();

// Hands a laid-out piece on to the cabinet's pieces (cabinet_pieces.cpp), which keeps the pieces
// of the last layout in LastCabinetPieces too; the list of a layout goes in one call, which finds
// the pieces of the floor once for them all.
void UpdateCabinetPiece(const CabinetPiece& piece);
void UpdateCabinetPieces(const std::vector<CabinetPiece>& pieces);
extern std::vector<CabinetPiece> LastCabinetPieces;
