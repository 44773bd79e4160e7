/*
 * Turns a table of furniture, fittings, people and cars into library files. A row's kind picks a
 * builder, which returns the object as a list of solids in inches. That one list feeds both the
 * object file, written through the modeller's own document and writer, and a small software-drawn
 * preview, so the two cannot drift apart. Writing an object swaps the active model and file
 * version for the duration of the call and goes through one temporary file per process, so objects
 * have to be made one at a time. The exported tables of categories and facts are drawn from the
 * same rows.
 */
#include "apps/content_maker/files/starter_objects.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <utility>

#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_settings.h"
#include "core/text/units.h"
#include "platform/base/paths.h"
#include "platform/image/image.h"

namespace {

// ----- looks and shapes -----

// A part's look: its colour (the preview's too) and the built-in material it wears in 3D (0 for
// the plain colour); `alpha` below 255 makes it a translucent part.
struct Look {
  uint8_t r, g, b;
  int32_t material = 0;
  // Comes after the material, so a translucent look must spell out both: {150, 190, 210, 0, 140}
  // is the plain colour at alpha 140. The preview takes exactly 255 as opaque and blends anything
  // lower.
  uint8_t alpha = 255;
};

// Colours of our own choosing; the materials are ids of the texture catalogue whose pictures are
// of about that colour, so that an object looks in 3D as its preview shows it.
constexpr Look kOak{176, 128, 82, 1500};
constexpr Look kWalnut{104, 68, 44, 1508};
constexpr Look kPine{212, 176, 126, 1501};
constexpr Look kTeak{150, 104, 64, 1512};
constexpr Look kLinen{200, 190, 170, 1017};
constexpr Look kBlueCloth{72, 96, 134, 1012};
constexpr Look kGreenCloth{98, 122, 90, 1028};
constexpr Look kRoseCloth{167, 107, 101, 1743};
constexpr Look kMarble{222, 218, 210, 1474};
constexpr Look kSlate{96, 100, 106, 1360};
constexpr Look kConcrete{170, 168, 162, 952};
constexpr Look kWhite{238, 236, 230};
constexpr Look kCream{234, 224, 202};
constexpr Look kPorcelain{246, 246, 242};
constexpr Look kSteel{172, 176, 182};
constexpr Look kChrome{206, 210, 216};
constexpr Look kBlack{40, 42, 46};
constexpr Look kCharcoal{70, 72, 76};
constexpr Look kBrass{196, 164, 84};
constexpr Look kShade{242, 232, 204};
constexpr Look kTerracotta{178, 98, 64};
constexpr Look kLeaf{70, 118, 58};
constexpr Look kCanvas{226, 208, 150};
constexpr Look kWater{150, 190, 210, 0, 140};
constexpr Look kGlass{190, 214, 224, 0, 90};
constexpr Look kSkin{222, 184, 150};
constexpr Look kHair{78, 56, 40};
constexpr Look kDenim{62, 82, 122};
constexpr Look kShirtRed{170, 60, 52};
constexpr Look kShirtGreen{78, 130, 98};
constexpr Look kDress{122, 76, 140};
constexpr Look kCarRed{158, 32, 30};
constexpr Look kCarBlue{40, 72, 132};
constexpr Look kCarSilver{182, 186, 192};
constexpr Look kTyre{32, 32, 34};
constexpr Look kWindow{58, 78, 94};
constexpr Look kLamp{250, 246, 222};

// Also used in the preview for directions and for points as the viewer sees them, where a larger z
// is nearer to the eye.
struct V3 {
  float x, y, z;
};

// A part as the modeller keeps its shapes: rows of points, each row a closed ring, each row
// joined to the next by panels, the first and the last capped. Inches, x right, y up, z front.
struct Mesh {
  // Point i of one row is joined to point i of the next, so the rows of a mesh need the same
  // number of points, starting at the same corner. The end rows are capped by a fan from their
  // first point and therefore have to be convex.
  std::vector<std::vector<V3>> rows;
  Look look;
};
using Parts = std::vector<Mesh>;

// A box: two rows of four, the bottom first, as the plan's boxes are.
Mesh Box(float x0, float x1, float y0, float y1, float z0, float z1, Look look) {
  // Both rows start at the (x0, z0) corner and go round the same way, which keeps the four side
  // panels from twisting.
  const auto ring = [&](float y) { return std::vector<V3>{{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}}; };
  return {{ring(y0), ring(y1)}, look};
}
// A box centred on (cx, cz), w across and d deep.
Mesh Block(float cx, float cz, float w, float d, float y0, float y1, Look look) {
  // A block 62 wide about cx = 0 runs from x = -31 to x = 31.
  return Box(cx - w / 2, cx + w / 2, y0, y1, cz - d / 2, cz + d / 2, look);
}
// A solid turned about the upright line through (cx, cz): one ring per (radius, height) of the
// profile, the bottom first; `stretch` draws the rings out along z (an oval bowl).
Mesh Turned(float cx, float cz, std::initializer_list<std::pair<float, float>> profile, Look look, int sides = 16,
            float stretch = 1.0f) {
  // Starts without rows; the profile supplies them. At least two profile points are needed to
  // enclose a volume.
  Mesh m{{}, look};
  for (const auto& [r, y] : profile) {
    std::vector<V3> ring;
    // The first point is not repeated at the end, because whoever joins the ring wraps round from
    // the last point to the first.
    for (int i = 0; i < sides; ++i) {
      const float a = 6.2831853f * float(i) / float(sides);
      // The radius reaches the corners, not the flats: with 8 sides the flats lie at about 0.92 of
      // it. Only z is stretched, so a radius of 7 with a stretch of 1.45 is 7 across x and 10.15
      // along z.
      ring.push_back({cx + r * std::cos(a), y, cz + r * stretch * std::sin(a)});
    }
    m.rows.push_back(std::move(ring));
  }
  return m;
}
Mesh Post(float cx, float cz, float r, float y0, float y1, Look look, int sides = 10) {
  return Turned(cx, cz, {{r, y0}, {r, y1}}, look, sides);
}
// A convex outline drawn in the plane across x (z and y pairs), pushed out from x0 to x1.
Mesh AcrossX(const std::vector<std::pair<float, float>>& zy, float x0, float x1, Look look) {
  // Two empty rings to begin with, one per end face; the loop fills them in step so that they stay
  // matched point for point.
  Mesh m{{{}, {}}, look};
  // The pairs hold z first and y second, the reverse of the usual order of the coordinates.
  for (const auto& [z, y] : zy) m.rows[0].push_back({x0, y, z}), m.rows[1].push_back({x1, y, z});
  return m;
}
// A wheel of radius r about the axis along x at (y, z), from x0 to x1.
Mesh Wheel(float z, float y, float r, float x0, float x1, Look look, int sides = 16) {
  std::vector<std::pair<float, float>> zy;
  for (int i = 0; i < sides; ++i) {
    const float a = 6.2831853f * float(i) / float(sides);
    // To stand on the floor a wheel needs its centre height equal to its radius, which is how Car
    // calls it.
    zy.push_back({z + r * std::cos(a), y + r * std::sin(a)});
  }
  return AcrossX(zy, x0, x1, look);
}
// A board leaning in the y-z plane: from (z0, y0) to (z1, y1), `t` thick, across x0..x1.
Mesh Board(float x0, float x1, float z0, float y0, float z1, float y1, float t, Look look) {
  // The lower limit on the length keeps the divisions below finite when both ends of the board
  // coincide.
  const float dz = z1 - z0, dy = y1 - y0, len = std::max(std::hypot(dz, dy), 0.01f);
  // The thickness goes to one side of the line, chosen by its direction. From (0, 0) to z = 10
  // with t = 2 the offset is +2 in y, so the line is the underside; drawn the other way, the same
  // line becomes the top.
  const float nz = -dy / len * t, ny = dz / len * t;
  return AcrossX({{z0, y0}, {z1, y1}, {z1 + nz, y1 + ny}, {z0 + nz, y0 + ny}}, x0, x1, look);
}
void Add(Parts& p, Mesh m) { p.push_back(std::move(m)); }
// Four legs (posts, or square ones) inset from the corners of w by d.
void Legs(Parts& p, float w, float d, float inset, float y1, float size, Look look, bool round = false) {
  // The inset is measured to the leg's centre: a leg 2.5 thick with an inset of 3 ends 1.75 inches
  // short of the edge.
  for (float x : {-w / 2 + inset, w / 2 - inset})
    for (float z : {-d / 2 + inset, d / 2 - inset})
      Add(p, round ? Post(x, z, size / 2, 0, y1, look, 8) : Block(x, z, size, size, 0, y1, look));
}

// ----- the object kinds -----

enum class Kind {
  Sofa,           // n seats
  Ottoman,
  Table,          // n: 1 with a shelf, 2 with a drawer pedestal (a desk)
  RoundTable,     // n: 1 with a parasol hole ring (garden)
  // Arms are added for any n from 1 up, so the slatted chair has them too.
  Chair,          // n: 1 with arms, 2 slatted (garden)
  BarStool,
  OfficeChair,
  Bench,          // n: 1 with a back (garden), 0 a plain one (dining)
  // A row in the "Kitchen" category becomes a base cabinet instead, and its n is then not read.
  Drawers,        // n drawers one over another
  Doors,          // n doors side by side
  // n doors in the low cabinet.
  TvUnit,
  // n counts the openings, so there are n + 1 boards. Whether b is plain is judged by its colour
  // being the same as a's.
  Shelves,        // n shelves, books on them when b is not plain
  Bed,            // n pillows
  BunkBed,
  Refrigerator,
  Range,
  Dishwasher,
  SinkUnit,
  Island,
  Toilet,
  BasinCabinet,
  Bathtub,
  ShowerTray,
  TowelRail,
  Lounger,
  Parasol,
  Barbecue,
  Planter,
  PicnicTable,
  FloorLamp,
  TableLamp,
  CeilingLight,
  Pendant,
  WallLight,
  Person,         // n: 0 a man, 1 a woman, 2 a child
  Car,            // n: 0 a saloon, 1 a hatchback, 2 a van
};

// One object: its category, name, description and search words, its size in inches (w across,
// d deep, h high), its kind with its number and two looks, and the height its lowest part
// starts from (0: it stands on the floor).
struct Row {
  // Also the folder of the object's files, and compared by Drawers to recognise a kitchen cabinet,
  // so renaming a category can change a shape.
  const char* category;
  // Becomes the file name, so it has to be unique within its category and usable in a path.
  const char* name;
  // Written as one line of a key=value text without any escaping, as the search words are; a line
  // break in it would split the entry.
  const char* description;
  const char* keywords;
  Kind kind;
  // Reported by StarterObjectTable as written, not measured from the parts. A change to a builder
  // that alters the object's extent has to be matched here.
  float w, d, h;
  int n;
  // What the two looks cover is up to the builder: b is the legs of a sofa, the handles of a
  // wardrobe and the worktop of a kitchen cabinet.
  Look a, b;
  // Read by the ceiling light, pendant and wall light builders; the others build up from zero, so
  // their rows leave it at 0. The ceiling light at 91 plus 5 and the pendant at 66 plus 30 both
  // end at a ceiling of 96 inches.
  float base = 0;
};

// The order of the rows is the order of the files made, and the first row of a category fixes that
// category's place in the category list.
const Row kRows[] = {
    {"Living", "Two Seat Sofa", "A sofa of two cushions, 62 by 34 inches", "sofa settee couch", Kind::Sofa, 62, 34, 32, 2, kLinen, kWalnut},
    {"Living", "Three Seat Sofa", "A sofa of three cushions, 84 by 36 inches", "sofa settee couch", Kind::Sofa, 84, 36, 32, 3, kBlueCloth, kWalnut},
    {"Living", "Armchair", "An upholstered armchair, 34 by 34 inches", "chair easy chair", Kind::Sofa, 34, 34, 32, 1, kGreenCloth, kWalnut},
    {"Living", "Ottoman", "A footstool, 24 by 24 inches", "footstool pouffe", Kind::Ottoman, 24, 24, 17, 0, kRoseCloth, kWalnut},
    {"Living", "Coffee Table", "A coffee table with a shelf, 48 by 24 inches", "table low", Kind::Table, 48, 24, 17, 1, kOak, kOak},
    {"Living", "Side Table", "A side table, 22 by 22 inches", "table end lamp", Kind::Table, 22, 22, 24, 1, kWalnut, kWalnut},
    {"Living", "Bookcase", "A bookcase of five shelves with books, 36 by 12 inches", "shelves books", Kind::Shelves, 36, 12, 72, 5, kOak, kRoseCloth},
    {"Living", "Television Unit", "A low cabinet with a television on it, 60 by 18 inches", "tv media console", Kind::TvUnit, 60, 18, 50, 2, kWalnut, kBlack},
    {"Living", "Floor Lamp", "A standing lamp with a shade, 64 inches high", "light standard lamp", Kind::FloorLamp, 18, 18, 64, 0, kBrass, kShade},
    {"Dining", "Round Dining Table", "A round table for four, 42 inches across", "table round", Kind::RoundTable, 42, 42, 30, 0, kOak, kWalnut},
    {"Dining", "Rectangular Dining Table", "A table for six, 72 by 36 inches", "table", Kind::Table, 72, 36, 30, 0, kOak, kOak},
    {"Dining", "Dining Chair", "A dining chair, 18 by 20 inches", "chair", Kind::Chair, 18, 20, 36, 0, kOak, kLinen},
    {"Dining", "Dining Armchair", "A dining chair with arms, 22 by 21 inches", "chair carver", Kind::Chair, 22, 21, 36, 1, kWalnut, kLinen},
    {"Dining", "Dining Bench", "A plain bench, 48 by 14 inches", "bench seat", Kind::Bench, 48, 14, 18, 0, kOak, kOak},
    {"Dining", "Sideboard", "A sideboard of three doors, 60 by 18 inches", "buffet cabinet credenza", Kind::Doors, 60, 18, 34, 3, kWalnut, kBrass},
    {"Bedroom", "Single Bed", "A single bed for a mattress of 39 by 75 inches", "bed twin", Kind::Bed, 41, 79, 36, 1, kCream, kPine},
    {"Bedroom", "Double Bed", "A double bed for a mattress of 54 by 75 inches", "bed full", Kind::Bed, 56, 79, 40, 2, kCream, kOak},
    {"Bedroom", "Queen Bed", "A queen bed for a mattress of 60 by 80 inches", "bed", Kind::Bed, 62, 84, 42, 2, kBlueCloth, kWalnut},
    {"Bedroom", "Bunk Bed", "Two single beds one above the other, for mattresses of 39 by 75 inches", "bed bunk children", Kind::BunkBed, 41, 79, 64, 0, kCream, kPine},
    {"Bedroom", "Wardrobe", "A wardrobe of two doors, as high as a door, 48 by 24 inches", "closet armoire", Kind::Doors, 48, 24, 80, 2, kOak, kBrass},
    {"Bedroom", "Chest of Drawers", "A chest of four drawers, 36 by 18 inches", "dresser drawers", Kind::Drawers, 36, 18, 40, 4, kOak, kBrass},
    {"Bedroom", "Bedside Table", "A bedside table of two drawers, 20 by 16 inches", "nightstand table", Kind::Drawers, 20, 16, 24, 2, kWalnut, kBrass},
    {"Kitchen", "Refrigerator", "A refrigerator with its freezer above, 33 by 30 inches", "fridge freezer", Kind::Refrigerator, 33, 30, 70, 0, kWhite, kSteel},
    {"Kitchen", "Range", "A range with four burners and an oven, 30 by 26 inches", "cooker stove oven", Kind::Range, 30, 26, 40, 0, kSteel, kBlack},
    {"Kitchen", "Dishwasher", "A dishwasher, 24 by 24 inches", "dish washer", Kind::Dishwasher, 24, 24, 34, 0, kSteel, kCharcoal},
    {"Kitchen", "Sink Unit", "A base cabinet with a sink and its tap, 36 by 24 inches", "sink cabinet", Kind::SinkUnit, 36, 24, 46, 0, kCream, kSteel},
    {"Kitchen", "Base Cabinet", "A base cabinet with a drawer and a door, 24 by 24 inches", "cabinet cupboard", Kind::Drawers, 24, 24, 36, 1, kCream, kMarble},
    {"Kitchen", "Kitchen Island", "An island with a seating overhang, 72 by 36 inches", "island counter", Kind::Island, 72, 36, 36, 0, kWalnut, kMarble},
    {"Kitchen", "Bar Stool", "A bar stool, 16 inches across", "stool seat", Kind::BarStool, 16, 16, 30, 0, kOak, kChrome},
    {"Kitchen", "Pantry Cupboard", "A tall cupboard of two doors, 30 by 24 inches", "larder cupboard", Kind::Doors, 30, 24, 84, 2, kCream, kSteel},
    {"Bath", "Toilet", "A toilet with its cistern, 20 by 28 inches", "wc lavatory", Kind::Toilet, 20, 28, 30, 0, kPorcelain, kChrome},
    {"Bath", "Basin with Cabinet", "A basin on a cabinet of two doors, 30 by 20 inches", "vanity sink", Kind::BasinCabinet, 30, 20, 42, 0, kWhite, kMarble},
    {"Bath", "Bathtub", "A built-in bathtub, 60 by 30 inches", "bath tub", Kind::Bathtub, 60, 30, 26, 0, kPorcelain, kChrome},
    {"Bath", "Shower Tray", "A shower tray with glass screens, 36 by 36 inches", "shower", Kind::ShowerTray, 36, 36, 78, 0, kPorcelain, kChrome},
    {"Bath", "Towel Rail", "A standing towel rail, 24 inches wide", "towel rail rack", Kind::TowelRail, 24, 8, 36, 0, kChrome, kCream},
    {"Office", "Desk", "A desk with a drawer pedestal, 60 by 30 inches", "desk table", Kind::Table, 60, 30, 30, 2, kOak, kOak},
    {"Office", "Office Chair", "A swivel chair on five feet, 24 inches across", "chair swivel", Kind::OfficeChair, 24, 24, 40, 0, kBlack, kChrome},
    {"Office", "Office Shelves", "Open shelves, 36 by 14 inches", "shelves shelving", Kind::Shelves, 36, 14, 60, 4, kWhite, kWhite},
    {"Office", "Filing Cabinet", "A filing cabinet of three drawers, 15 by 25 inches", "file cabinet", Kind::Drawers, 15, 25, 40, 3, kSteel, kCharcoal},
    {"Outdoor", "Garden Table", "A round garden table, 40 inches across", "table patio", Kind::RoundTable, 40, 40, 29, 1, kTeak, kTeak},
    {"Outdoor", "Garden Chair", "A slatted garden chair, 22 by 24 inches", "chair patio", Kind::Chair, 22, 24, 34, 2, kTeak, kTeak},
    {"Outdoor", "Garden Bench", "A garden bench with a back, 60 by 24 inches", "bench seat", Kind::Bench, 60, 24, 32, 1, kTeak, kCharcoal},
    {"Outdoor", "Sun Lounger", "A sun lounger with its back raised, 28 by 76 inches", "lounger recliner", Kind::Lounger, 28, 76, 30, 0, kCanvas, kTeak},
    {"Outdoor", "Parasol", "A garden parasol on its base, 90 inches across", "umbrella shade", Kind::Parasol, 90, 90, 90, 0, kCanvas, kChrome},
    {"Outdoor", "Barbecue", "A kettle barbecue on three legs, 24 inches across", "grill bbq", Kind::Barbecue, 24, 24, 40, 0, kBlack, kSteel},
    {"Outdoor", "Planter", "A planter with a shrub, 30 by 14 inches", "pot plant box", Kind::Planter, 30, 14, 34, 0, kTerracotta, kLeaf},
    {"Outdoor", "Picnic Table", "A picnic table with its benches, 60 by 58 inches", "table benches", Kind::PicnicTable, 60, 58, 30, 0, kPine, kPine},
    {"Outdoor", "Stone Bench", "A bench of stone slabs, 48 by 16 inches", "bench stone", Kind::Bench, 48, 16, 18, 0, kConcrete, kSlate},
    {"Lighting", "Ceiling Light", "A round light close to the ceiling, 14 inches across", "light ceiling", Kind::CeilingLight, 14, 14, 5, 0, kLamp, kWhite, 91},
    {"Lighting", "Pendant", "A pendant on its cord, its shade 16 inches across", "light pendant hanging", Kind::Pendant, 16, 16, 30, 0, kShade, kBlack, 66},
    {"Lighting", "Wall Light", "A light on a wall, 8 inches out from it", "light sconce wall", Kind::WallLight, 8, 8, 12, 0, kShade, kBrass, 62},
    {"Lighting", "Table Lamp", "A table lamp with a shade, 24 inches high", "light lamp", Kind::TableLamp, 14, 14, 24, 0, kCream, kShade},
    {"People", "Man Standing", "A man standing, 70 inches tall", "person man people", Kind::Person, 20, 12, 70, 0, kShirtRed, kDenim},
    {"People", "Woman Standing", "A woman standing, 65 inches tall", "person woman people", Kind::Person, 18.6f, 11, 65, 1, kDress, kDress},
    {"People", "Child Standing", "A child standing, 44 inches tall", "person child people", Kind::Person, 13, 8, 44, 2, kShirtGreen, kDenim},
    {"Cars", "Saloon Car", "A four-door saloon, 70 by 180 inches", "car sedan vehicle", Kind::Car, 70, 180, 56, 0, kCarRed, kWindow},
    {"Cars", "Hatchback", "A small hatchback, 67 by 158 inches", "car vehicle", Kind::Car, 67, 158, 58, 1, kCarBlue, kWindow},
    {"Cars", "Van", "A van, 74 by 200 inches", "van vehicle", Kind::Car, 74, 200, 78, 2, kCarSilver, kWindow},
};

// The books of a shelf: their widths and colours run through these in turn.
constexpr float kBookWidths[] = {1.5f, 2.0f, 1.0f, 2.5f, 1.5f, 1.2f, 2.2f};
// Six looks against seven widths: a width and a colour meet again at the same positions only after
// 42 books, which hides the repetition.
constexpr Look kBookLooks[] = {{150, 56, 50}, {60, 90, 140}, {212, 190, 120}, {70, 110, 74}, {120, 70, 110}, {230, 226, 214}};

Parts Sofa(const Row& r) {
  Parts p;
  // A single seat gets thicker arms, 7 inches against 6.
  const float w = r.w, d = r.d, arm = r.n == 1 ? 7.0f : 6.0f;
  Legs(p, w, d, 3, 4, 2.5f, r.b, true);
  Add(p, Box(-w / 2, w / 2, 4, 15, -d / 2, d / 2, r.a));
  // The back takes up 8 inches of depth between the arms; the seat cushions start where it ends.
  Add(p, Box(-w / 2 + arm, w / 2 - arm, 15, r.h, -d / 2, -d / 2 + 8, r.a));
  for (float x0 : {-w / 2, w / 2 - arm}) Add(p, Box(x0, x0 + arm, 15, 25, -d / 2, d / 2, r.a));
  // For the two-seat row this is (62 - 12) / 2 = 25 inches a seat. The cushions are drawn 24.5
  // wide, leaving a half-inch seam between neighbours. Here n must not be zero.
  const float seat = (w - 2 * arm) / r.n;
  for (int i = 0; i < r.n; ++i) {
    const float x0 = -w / 2 + arm + seat * i;
    Add(p, Box(x0 + 0.25f, x0 + seat - 0.25f, 15, 20, -d / 2 + 8, d / 2, r.a));
  }
  return p;
}

Parts Ottoman(const Row& r) {
  Parts p;
  Legs(p, r.w, r.d, 2, 4, 2, r.b, true);
  Add(p, Block(0, 0, r.w, r.d, 4, r.h, r.a));
  return p;
}

Parts Table(const Row& r) {
  Parts p;
  const float top = 1.5f;
  Add(p, Block(0, 0, r.w, r.d, r.h - top, r.h, r.a));
  // The legs stop at the underside of the top, so the two solids meet without overlapping.
  Legs(p, r.w, r.d, 2.5f, r.h - top, 2, r.b);
  // Five inches less than the top both ways brings the shelf's edges to the centre lines of the
  // legs, which are inset by 2.5, so that it appears to be held by them.
  if (r.n == 1) Add(p, Block(0, 0, r.w - 5, r.d - 5, 4, 5, r.b));
  if (r.n == 2) {
    // The pedestal of drawers under the right-hand side, its fronts towards the sitter (-z).
    const float pw = 16, x = r.w / 2 - 2.5f - pw / 2;
    Add(p, Block(x, 0, pw, r.d - 5, 0, r.h - top, r.b));
    for (int i = 0; i < 3; ++i) {
      // With a height of 30 the fronts are pitched (30 - 1.5 - 2) / 3 = 8.83 inches apart and are
      // half an inch lower than that: the lowest goes from 1 to 9.33.
      const float y0 = 1 + i * (r.h - top - 2) / 3, y1 = y0 + (r.h - top - 2) / 3 - 0.5f;
      // The pedestal's face is at -d/2 + 2.5, so the fronts stand half an inch proud of it towards
      // the sitter.
      Add(p, Box(x - pw / 2 + 1, x + pw / 2 - 1, y0, y1, -r.d / 2 + 2.0f, -r.d / 2 + 2.5f, r.a));
    }
  }
  return p;
}

Parts RoundTable(const Row& r) {
  Parts p;
  // The radius comes from the width alone; a round object's row has to give the same figure for
  // its depth.
  const float radius = r.w / 2;
  Add(p, Turned(0, 0, {{radius, r.h - 1.5f}, {radius, r.h}}, r.a, 24));
  Add(p, Post(0, 0, 2, 1.5f, r.h - 1.5f, r.b));
  Add(p, Turned(0, 0, {{radius * 0.45f, 0}, {radius * 0.40f, 1.5f}}, r.b, 16));
  // The hole is shown by a dark disc 0.2 above the top, since a mesh is a closed solid and nothing
  // here cuts one out of another.
  if (r.n == 1) Add(p, Turned(0, 0, {{1.2f, r.h}, {1.2f, r.h + 0.2f}}, kCharcoal, 8));
  return p;
}

Parts Chair(const Row& r) {
  Parts p;
  // The seat height is fixed at 18, so the row's height changes only the back.
  const float w = r.w, d = r.d, seat = 18;
  Legs(p, w, d, 1, seat - 1, 1.5f, r.a);
  if (r.n == 2) {
    // Four slats at a pitch of d / 4, each 0.6 short of it: for a depth of 24 they are 5.4 deep
    // with gaps of 0.6.
    for (int i = 0; i < 4; ++i) Add(p, Box(-w / 2, w / 2, seat - 1, seat, -d / 2 + i * d / 4, -d / 2 + (i + 1) * d / 4 - 0.6f, r.a));
  } else {
    Add(p, Block(0, 0, w, d, seat - 1, seat, r.a));
    Add(p, Block(0, 0.5f, w - 1, d - 1, seat, seat + 1.5f, r.b));
  }
  // These posts have the same inset and thickness as the rear legs, so they read as one piece of
  // wood running up through the seat.
  for (float x : {-w / 2 + 1, w / 2 - 1}) Add(p, Block(x, -d / 2 + 1, 1.5f, 1.5f, seat, r.h, r.a));
  if (r.n == 2) {
    // The rails cover 22 to 25, 26.5 to 29.5 and 31 to 34 inches. The top one ends level with the
    // posts of the 34-inch row; another height would leave it above or below them.
    for (int i = 0; i < 3; ++i) Add(p, Box(-w / 2 + 1.75f, w / 2 - 1.75f, seat + 4 + i * 4.5f, seat + 7 + i * 4.5f, -d / 2 + 0.5f, -d / 2 + 1.5f, r.a));
  } else {
    // Kept clear of the back posts, whose inner faces are at 1.75 inches from the sides. With arms
    // the panel is wood, without them it wears the seat's cloth.
    Add(p, Box(-w / 2 + 1.75f, w / 2 - 1.75f, r.h - 12, r.h - 1, -d / 2 + 0.5f, -d / 2 + 1.5f, r.n == 1 ? r.a : r.b));
  }
  if (r.n >= 1)
    for (float x : {-w / 2 + 1, w / 2 - 1}) {
      Add(p, Block(x, d / 2 - 1, 1.5f, 1.5f, seat, seat + 8, r.a));
      Add(p, Box(x - 1, x + 1, seat + 8, seat + 9, -d / 2 + 1, d / 2, r.a));
    }
  return p;
}

Parts BarStool(const Row& r) {
  Parts p;
  const float radius = r.w / 2;
  Add(p, Turned(0, 0, {{radius, r.h - 2}, {radius, r.h}}, r.a, 16));
  for (int i = 0; i < 4; ++i) {
    // The half step turns the legs onto the diagonals, at 45, 135, 225 and 315 degrees.
    const float a = 6.2831853f * (i + 0.5f) / 4;
    Add(p, Post(radius * 0.75f * std::cos(a), radius * 0.75f * std::sin(a), 0.5f, 0, r.h - 2, r.b, 8));
  }
  // A little wider than the circle of the legs (0.8 of the radius against 0.75), so the foot ring
  // takes in their centres.
  Add(p, Turned(0, 0, {{radius * 0.8f, 10}, {radius * 0.8f, 10.75f}}, r.b, 16));
  return p;
}

Parts OfficeChair(const Row& r) {
  Parts p;
  const float radius = r.w / 2;
  // Two crossed bars make the base, with a castor under each of the four ends.
  Add(p, Block(0, 0, r.w, 2, 2, 3.5f, r.b));
  Add(p, Block(0, 0, 2, r.d, 2, 3.5f, r.b));
  for (float x : {-radius + 1, radius - 1}) Add(p, Post(x, 0, 1, 0, 2, kBlack, 8));
  for (float z : {-radius + 1, radius - 1}) Add(p, Post(0, z, 1, 0, 2, kBlack, 8));
  Add(p, Post(0, 0, 1.2f, 3.5f, 17, r.b));
  // The seat and arms are in fixed inches, and the row sets the base and the top of the back. The
  // arm pads reach 11.5 inches out, just inside the half width of 12 of the present row.
  Add(p, Block(0, 1, 19, 18, 17, 20, r.a));
  Add(p, Block(0, -7.5f, 18, 3, 22, r.h, r.a));
  Add(p, Block(0, -7.5f, 2, 2, 17, 22, r.b));
  for (float x : {-10.5f, 10.5f}) {
    Add(p, Block(x, 1, 1, 1, 20, 26, r.b));
    Add(p, Block(x, 1, 2, 10, 26, 27, r.a));
  }
  return p;
}

Parts Bench(const Row& r) {
  Parts p;
  const float w = r.w, d = r.d;
  if (r.n == 0) {
    // The plain bench is complete after this branch; the slatted garden bench below shares nothing
    // with it.
    Add(p, Block(0, 0, w, d, r.h - 2, r.h, r.a));
    for (float x : {-w / 2 + 4, w / 2 - 4}) Add(p, Block(x, 0, 3, d - 2, 0, r.h - 2, r.b));
    return p;
  }
  // Three slats of seat, two of back; each end a frame of a leg pair, an arm and a rail.
  const float seat = 17, sd = d - 4;
  // For a depth of 24 the pitch is 20 / 3 = 6.67 inches and a slat is 5.92 deep. They begin 3
  // inches from the back, clear of the back slats.
  for (int i = 0; i < 3; ++i) Add(p, Box(-w / 2 + 2, w / 2 - 2, seat - 1, seat, -d / 2 + 3 + i * sd / 3, -d / 2 + 3 + (i + 1) * sd / 3 - 0.75f, r.a));
  for (int i = 0; i < 2; ++i) Add(p, Box(-w / 2 + 2, w / 2 - 2, seat + 4 + i * 6, seat + 8 + i * 6, -d / 2 + 1, -d / 2 + 2, r.a));
  for (float x : {-w / 2 + 1, w / 2 - 1}) {
    Add(p, Block(x, d / 2 - 1.5f, 2, 2, 0, seat + 8, r.b));
    // The rear leg goes on to the full height and so serves as the upright that the back slats run
    // between.
    Add(p, Block(x, -d / 2 + 1, 2, 2, 0, r.h, r.b));
    Add(p, Box(x - 1, x + 1, seat + 8, seat + 9, -d / 2, d / 2, r.b));
    Add(p, Box(x - 1, x + 1, seat - 3, seat - 1, -d / 2, d / 2 - 0.5f, r.b));
  }
  return p;
}

// A cabinet body on a plinth with its fronts on the +z face: `rows` drawers one over another,
// or `columns` doors side by side, each with its handle; the handles' faces are its front.
void Cabinet(Parts& p, float w, float d, float h, int rows, int columns, Look body, Look handle, float plinth = 3) {
  // The 1.25 inches held back are the 0.5 of the door or drawer front and the 0.75 of its handle,
  // which brings the handle's face to exactly d / 2.
  const float front = d / 2 - 1.25f, fy0 = plinth + 0.5f, fy1 = h - 0.5f;
  Add(p, Box(-w / 2 + 0.5f, w / 2 - 0.5f, 0, plinth, -d / 2, front - 1, kCharcoal));
  Add(p, Box(-w / 2, w / 2, plinth, h, -d / 2, front, body));
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) {
      // Half an inch is left at either side, and a quarter between neighbours. Three doors on a
      // width of 60 are pitched 59 / 3 = 19.67 apart and are 19.42 wide.
      const float x0 = -w / 2 + 0.5f + j * (w - 1) / columns, x1 = x0 + (w - 1) / columns - 0.25f;
      const float y0 = fy0 + i * (fy1 - fy0) / rows, y1 = y0 + (fy1 - fy0) / rows - 0.25f;
      Add(p, Box(x0, x1, y0, y1, front, front + 0.5f, body));
      // A single column counts as a drawer even when it has just one row, and so gets a level
      // handle in its middle. Upright door handles need at least two columns.
      const bool drawer = rows > 1 || columns == 1;
      // Even doors have the handle at their right edge and odd ones at their left, so that the
      // first two open from the middle; a third has it at the right again.
      const float hx = drawer ? (x0 + x1) / 2 : (j % 2 == 0 ? x1 - 1.5f : x0 + 1.5f);
      // The handle sits 36 inches above the bottom of the fronts, or 2 below the top of a lower
      // door. The 80-inch wardrobe gets 39.5, the 34-inch sideboard 31.25.
      const float hy = drawer ? (y0 + y1) / 2 : std::min(y1 - 2, fy0 + 36.0f);
      if (drawer)
        Add(p, Box(hx - std::min(3.0f, (x1 - x0) / 4), hx + std::min(3.0f, (x1 - x0) / 4), hy - 0.4f, hy + 0.4f, front + 0.5f, front + 1.25f, handle));
      else
        Add(p, Box(hx - 0.4f, hx + 0.4f, hy - std::min(3.0f, (y1 - y0) / 4), hy + std::min(3.0f, (y1 - y0) / 4), front + 0.5f, front + 1.25f, handle));
    }
}

Parts Drawers(const Row& r) {
  Parts p;
  // Wrapping the literal in a string makes this compare the text; two bare char pointers would be
  // compared by address.
  if (r.category == std::string("Kitchen")) {
    // A base cabinet: a drawer over a door, under a worktop.
    Add(p, Block(0, 0, r.w, r.d, r.h - 1.5f, r.h, r.b));
    // The body is an inch shallower than the worktop, which therefore overhangs it by half an inch
    // front and back. Here b is the worktop, so the handle's look is given outright.
    Cabinet(p, r.w, r.d - 1, r.h - 1.5f, 1, 1, r.a, kSteel, 4);
    Add(p, Box(-r.w / 2 + 0.5f, r.w / 2 - 0.5f, r.h - 7.5f, r.h - 2.0f, (r.d - 1) / 2 - 1.25f, (r.d - 1) / 2 - 0.75f, r.a));
    return p;
  }
  Cabinet(p, r.w, r.d, r.h, r.n, 1, r.a, r.b);
  return p;
}

Parts Doors(const Row& r) {
  Parts p;
  // One row of n columns. A row with n of 1 would get a drawer's handle from Cabinet.
  Cabinet(p, r.w, r.d, r.h, 1, r.n, r.a, r.b);
  return p;
}

Parts TvUnit(const Row& r) {
  Parts p;
  // The cabinet is 20 high whatever the row says; the row's height is the top of the television,
  // which takes what is left above its stand.
  Cabinet(p, r.w, r.d, 20, 1, r.n, r.a, kBrass);
  const float tw = r.w * 0.8f;
  Add(p, Block(0, 0, 12, 8, 20, 21, r.b));
  Add(p, Block(0, 0, 2, 1.5f, 21, 24, r.b));
  Add(p, Block(0, 0, tw, 2, 24, r.h, r.b));
  // The television's front face is at z = 1, and the screen stands a tenth of an inch in front of
  // it so that it is not lost in the same plane.
  Add(p, Box(-tw / 2 + 1, tw / 2 - 1, 25, r.h - 1, 1, 1.1f, kWindow));
  return p;
}

Parts Shelves(const Row& r) {
  Parts p;
  const float w = r.w, d = r.d, t = 0.75f;
  for (float x0 : {-w / 2, w / 2 - t}) Add(p, Box(x0, x0 + t, 0, r.h, -d / 2, d / 2, r.a));
  Add(p, Box(-w / 2 + t, w / 2 - t, 0, r.h, -d / 2, -d / 2 + 0.25f, r.a));
  // Taking one board's thickness off first makes the last board end at the full height: (72 -
  // 0.75) / 5 = 14.25, and 5 * 14.25 + 0.75 = 72.
  const float step = (r.h - t) / r.n;
  for (int i = 0; i <= r.n; ++i) Add(p, Box(-w / 2 + t, w / 2 - t, i * step, i * step + t, -d / 2, d / 2, r.a));
  // Equal colours of the two looks mean empty shelves; their materials are not compared.
  if (r.b.r == r.a.r && r.b.g == r.a.g && r.b.b == r.a.b) return p;
  // Counts on from shelf to shelf, so that the shelves do not all begin with the same book.
  int k = 0;
  for (int i = 0; i < r.n; ++i) {
    // The tallest book leaves 1.5 inches under the board above: 14.25 - 0.75 - 1.5 = 12 in the
    // bookcase.
    const float y0 = i * step + t, top = step - t - 1.5f;
    float x = -w / 2 + t + 0.5f;
    for (;;) {
      const float bw = kBookWidths[k % std::size(kBookWidths)];
      // The remainder runs 0, 1, 2, 3, giving heights of 0.7, 0.8, 0.9 and 1.0 of the tallest.
      const float bh = top * (0.7f + 0.3f * float((k * 5) % 4) / 3.0f);
      // The way out of the loop: x grows with each book until one no longer fits. That book is not
      // counted and opens the next shelf. Odd shelves stop 8 inches short of the side and even
      // ones 3, for an uneven look.
      if (x + bw > w / 2 - t - (i % 2 ? 8 : 3)) break;
      Add(p, Box(x, x + bw, y0, y0 + bh, -d / 2 + 1.5f, d / 2 - 1.5f, kBookLooks[k % std::size(kBookLooks)]));
      x += bw + 0.1f;
      ++k;
    }
  }
  return p;
}

// A bed: the head at the back (-z), the foot towards the front.
void BedFrame(Parts& p, const Row& r, float y0, float mattressTop, int pillows) {
  const float w = r.w, d = r.d;
  // Starts 2 inches in from the head, where Bed puts its headboard.
  Add(p, Box(-w / 2, w / 2, y0, y0 + 6, -d / 2 + 2, d / 2, r.b));
  // The mattress: 2 inches narrower and 4 shorter than the bed.
  Add(p, Box(-w / 2 + 1, w / 2 - 1, y0 + 6, mattressTop, -d / 2 + 2.5f, d / 2 - 1.5f, kWhite));
  // The cover begins 20 inches from the head so that the pillows, between 4 and 18, stay free. It
  // is wider than the mattress by half an inch a side and an inch higher, and so encloses its top.
  Add(p, Box(-w / 2 + 0.5f, w / 2 - 0.5f, mattressTop - 3, mattressTop + 1, -d / 2 + 20, d / 2, r.a));
  // Two pillows on the 62-inch bed get 29 inches each and are drawn 28 wide. The count divides
  // here, so it has to be at least 1.
  const float pw = (w - 4) / pillows;
  for (int i = 0; i < pillows; ++i)
    Add(p, Box(-w / 2 + 2 + i * pw + 0.5f, -w / 2 + 2 + (i + 1) * pw - 0.5f, mattressTop, mattressTop + 4, -d / 2 + 4, -d / 2 + 18, kWhite));
}

Parts Bed(const Row& r) {
  Parts p;
  Legs(p, r.w, r.d - 2, 1.5f, 8, 2.5f, r.b);
  // The legs were set out for a bed 2 inches shorter; moving them an inch forward keeps the foot
  // end in place and clears the headboard. This has to run before anything else is added, because
  // it shifts every mesh in the list.
  for (Mesh& m : p)
    for (auto& row : m.rows)
      for (V3& v : row) v.z += 1;
  BedFrame(p, r, 8, 22, r.n);
  // The headboard goes down to the floor and takes the row's full height; the footboard after it
  // hangs between 8 and 18.
  Add(p, Box(-r.w / 2, r.w / 2, 0, r.h, -r.d / 2, -r.d / 2 + 2, r.b));
  Add(p, Box(-r.w / 2, r.w / 2, 8, 18, r.d / 2 - 1.5f, r.d / 2, r.b));
  return p;
}

Parts BunkBed(const Row& r) {
  Parts p;
  const float w = r.w, d = r.d;
  for (float x : {-w / 2 + 1, w / 2 - 1})
    for (float z : {-d / 2 + 1, d / 2 - 1}) Add(p, Block(x, z, 2, 2, 0, r.h, r.b));
  BedFrame(p, r, 6, 18, 1);
  // The same frame again, 34 inches higher. Between the lower mattress at 18 and the upper frame
  // at 40 there are 22 inches of room.
  BedFrame(p, r, 40, 52, 1);
  for (float z : {-d / 2 + 1, d / 2 - 1}) Add(p, Box(-w / 2 + 2, w / 2 - 2, 56, r.h - 2, z - 0.75f, z + 0.75f, r.b));
  // The ladder at the front right.
  const float lx = w / 2 - 0.75f;
  // The uprights are 1.5 thick with their centres 0.75 inside the edge, so the ladder is flush
  // with the bed's side at x = w / 2.
  for (float z : {d / 2 - 16, d / 2 - 4}) Add(p, Block(lx, z, 1.5f, 1.5f, 0, 56, r.b));
  for (int i = 1; i <= 4; ++i) Add(p, Box(lx - 0.5f, lx + 0.5f, i * 11.0f, i * 11.0f + 1.25f, d / 2 - 16, d / 2 - 4, r.b));
  return p;
}

Parts Refrigerator(const Row& r) {
  Parts p;
  // Keeps 1.5 inches of the depth for the handles, so that the object, handles included, ends at d
  // / 2.
  const float w = r.w, d = r.d, front = d / 2 - 1.5f;
  Add(p, Box(-w / 2, w / 2, 0, r.h, -d / 2, front - 2, r.a));
  Add(p, Box(-w / 2, w / 2, 1, 44, front - 2, front, r.a));
  // The half inch between 44 and 44.5 is the joint of the two doors. The handles sit on either
  // side of it at fixed heights, so a row has to be taller than 58.
  Add(p, Box(-w / 2, w / 2, 44.5f, r.h, front - 2, front, r.a));
  Add(p, Box(w / 2 - 3, w / 2 - 2, 26, 42, front, front + 1.5f, r.b));
  Add(p, Box(w / 2 - 3, w / 2 - 2, 47, 58, front, front + 1.5f, r.b));
  return p;
}

Parts Range(const Row& r) {
  Parts p;
  // The cooktop at counter height, the back guard above it; the handle's face is the front.
  const float w = r.w, d = r.d, front = d / 2 - 1.5f, top = r.h - 4;
  Add(p, Box(-w / 2, w / 2, 0, top, -d / 2, front - 1, r.a));
  Add(p, Box(-w / 2 + 2, w / 2 - 2, 4, 26, front - 1, front, r.b));
  Add(p, Box(-w / 2 + 3, w / 2 - 3, 28, 29, front, front + 1.5f, kChrome));
  // Raised by a hundredth of an inch so that the dark top does not share a plane with the steel
  // body under it.
  Add(p, Box(-w / 2, w / 2, top, top + 0.01f, -d / 2 + 1.5f, front - 1, r.b));
  for (float x : {-w / 4, w / 4})
    for (float z : {-d / 4 + 1, d / 4 - 2}) Add(p, Turned(x, z, {{4, top}, {3.5f, top + 0.75f}}, r.b, 12));
  Add(p, Box(-w / 2, w / 2, top, r.h, -d / 2, -d / 2 + 1.5f, r.a));
  // Four knobs spread evenly between 5 inches from either side: at -10, -3.33, 3.33 and 10 for a
  // width of 30. They are sunk in the body and show 0.4 of an inch in front of it.
  for (int i = 0; i < 4; ++i) Add(p, Post(-w / 2 + 5 + i * (w - 10) / 3, front - 1.5f, 0.9f, 30, 31.5f, r.b, 8));
  return p;
}

Parts Dishwasher(const Row& r) {
  Parts p;
  const float front = r.d / 2 - 1;
  Add(p, Box(-r.w / 2, r.w / 2, 0, r.h, -r.d / 2, front, r.a));
  Add(p, Box(-r.w / 2 + 0.5f, r.w / 2 - 0.5f, 4, r.h - 5, front - 0.5f, front, r.a));
  Add(p, Box(-r.w / 2 + 0.5f, r.w / 2 - 0.5f, r.h - 5, r.h - 0.5f, front - 0.5f, front, r.b));
  // The handle fills the inch that `front` holds back from the depth.
  Add(p, Box(-8, 8, r.h - 7, r.h - 6, front, front + 1, kChrome));
  return p;
}

Parts SinkUnit(const Row& r) {
  Parts p;
  // The counter at 36 inches, the tap up to the row's height.
  const float top = 36;
  Add(p, Block(0, 0, r.w, r.d, top - 1.5f, top, kMarble));
  Cabinet(p, r.w, r.d - 1, top - 1.5f, 1, 2, r.a, r.b, 4);
  // The sink is painted on rather than cut in: a thin steel sheet, then a dark one an inch smaller
  // on every side and 0.05 higher, so that a steel rim remains visible.
  Add(p, Block(0, 1, r.w - 12, r.d - 8, top, top + 0.05f, r.b));
  Add(p, Block(0, 1, r.w - 14, r.d - 10, top + 0.05f, top + 0.1f, kCharcoal));
  Add(p, Post(0, -r.d / 2 + 3, 0.8f, top, r.h, kChrome, 8));
  Add(p, Box(-0.6f, 0.6f, r.h - 1.5f, r.h, -r.d / 2 + 3, -r.d / 2 + 10, kChrome));
  return p;
}

Parts Island(const Row& r) {
  Parts p;
  // The worktop overhangs the back by a foot for the stools.
  Add(p, Block(0, 0, r.w, r.d, r.h - 1.5f, r.h, r.b));
  Add(p, Box(-r.w / 2 + 0.5f, r.w / 2 - 0.5f, 0, 4, -r.d / 2 + 13, r.d / 2 - 1.5f, kCharcoal));
  // The cabinets begin 12 inches in from the back edge of the worktop, and the plinth another inch
  // further in so that it recedes.
  Add(p, Box(-r.w / 2 + 0.5f, r.w / 2 - 0.5f, 4, r.h - 1.5f, -r.d / 2 + 12, r.d / 2 - 1, r.a));
  const float front = r.d / 2 - 1;
  for (int j = 0; j < 3; ++j) {
    const float x0 = -r.w / 2 + 1 + j * (r.w - 2) / 3, x1 = x0 + (r.w - 2) / 3 - 0.25f;
    Add(p, Box(x0, x1, 4.5f, r.h - 8, front, front + 0.5f, r.a));
    Add(p, Box(x0, x1, r.h - 7.5f, r.h - 2, front, front + 0.5f, r.a));
    Add(p, Box((x0 + x1) / 2 - 3, (x0 + x1) / 2 + 3, r.h - 5, r.h - 4.25f, front + 0.5f, front + 1.25f, kSteel));
  }
  return p;
}

Parts Toilet(const Row& r) {
  Parts p;
  const float back = -r.d / 2;
  Add(p, Block(0, back + 4.5f, r.w - 1, 8, 15, r.h - 0.75f, r.a));
  Add(p, Block(0, back + 4.5f, r.w, 9, r.h - 0.75f, r.h, r.a));
  Add(p, Box(-1.5f, 1.5f, r.h - 3, r.h - 2, back + 8, back + 8.5f, r.b));
  // The bowl is lengthened 1.45 times along z. With the seat's radius of 7.2 the front comes to 17
  // + 10.44 = 27.44 inches from the back, just inside the row's depth of 28.
  Add(p, Turned(0, back + 17, {{4.5f, 0}, {4.0f, 6}, {5.5f, 12}, {7.0f, 15}}, r.a, 16, 1.45f));
  Add(p, Turned(0, back + 17, {{7.2f, 15}, {7.2f, 16}}, kWhite, 16, 1.45f));
  return p;
}

Parts BasinCabinet(const Row& r) {
  Parts p;
  // The worktop is at a fixed height; the row's 42 inches are the top of the tap.
  const float top = 34;
  Cabinet(p, r.w, r.d - 1, top - 1.5f, 1, 2, r.a, kChrome, 4);
  Add(p, Block(0, 0, r.w, r.d, top - 1.5f, top, r.b));
  // The basin, like the kitchen sink, is two thin layers on the worktop, the dark one smaller and
  // higher. The factor of 0.7 makes it an oval of 16 by 11.2 inches.
  Add(p, Turned(0, 1.5f, {{8, top}, {8, top + 0.05f}}, kPorcelain, 20, 0.7f));
  Add(p, Turned(0, 1.5f, {{6.5f, top + 0.05f}, {6.5f, top + 0.1f}}, kCharcoal, 20, 0.7f));
  Add(p, Post(0, -r.d / 2 + 2.5f, 0.7f, top, r.h, kChrome, 8));
  Add(p, Box(-0.5f, 0.5f, r.h - 1, r.h, -r.d / 2 + 2.5f, -r.d / 2 + 7, kChrome));
  return p;
}

Parts Bathtub(const Row& r) {
  Parts p;
  const float rim = 20;
  Add(p, Block(0, 0, r.w, r.d, 0, rim, r.a));
  // The stretch turns the circle into an oval that keeps 4 inches from all four sides: the radius
  // is 60 / 2 - 4 = 26 along x, and 26 * 22 / 52 = 11 along z, which is 30 / 2 - 4.
  Add(p, Turned(0, 0, {{r.w / 2 - 4, rim}, {r.w / 2 - 4, rim + 0.05f}}, Look{220, 228, 232}, 24, (r.d - 8) / (r.w - 8)));
  Add(p, Turned(0, 0, {{r.w / 2 - 6, rim - 6}, {r.w / 2 - 6, rim - 5.5f}}, kWater, 24, (r.d - 12) / (r.w - 12)));
  Add(p, Post(r.w / 2 - 3, 0, 0.7f, rim, r.h, r.b, 8));
  Add(p, Box(r.w / 2 - 5.5f, r.w / 2 - 2.5f, r.h - 1, r.h, -0.5f, 0.5f, r.b));
  return p;
}

Parts ShowerTray(const Row& r) {
  Parts p;
  const float w = r.w, d = r.d;
  Add(p, Block(0, 0, w, d, 0, 3, r.a));
  Add(p, Block(0, 0, w - 4, d - 4, 3, 3.05f, Look{224, 230, 234}));
  Add(p, Turned(0, 0, {{1.5f, 3.05f}, {1.5f, 3.1f}}, r.b, 12));
  // Glass on the front and on the right; the back and the left are the room's walls.
  Add(p, Box(-w / 2, w / 2, 3, r.h, d / 2 - 0.5f, d / 2, kGlass));
  // Ends where the front pane begins. If the two overlapped, the glass would be blended twice at
  // the corner and show a darker strip.
  Add(p, Box(w / 2 - 0.5f, w / 2, 3, r.h, -d / 2, d / 2 - 0.5f, kGlass));
  Add(p, Box(-w / 2, w / 2, r.h - 1, r.h, d / 2 - 0.75f, d / 2, r.b));
  Add(p, Post(-w / 2 + 4, -d / 2 + 2, 0.6f, 3, 72, r.b, 8));
  Add(p, Turned(-w / 2 + 4, -d / 2 + 5, {{3, 72}, {3.5f, 73}}, r.b, 12));
  return p;
}

Parts TowelRail(const Row& r) {
  Parts p;
  for (float x : {-r.w / 2 + 1, r.w / 2 - 1}) {
    Add(p, Post(x, 0, 0.6f, 0, r.h, r.a, 8));
    Add(p, Block(x, 0, 2, r.d, 0, 0.75f, r.a));
  }
  // The rails hang down from the height at steps of 9 inches, so a row needs more than 19 inches
  // of height.
  for (float y : {r.h - 1, r.h - 10, r.h - 19}) Add(p, Box(-r.w / 2 + 1, r.w / 2 - 1, y - 0.5f, y + 0.5f, -0.5f, 0.5f, r.a));
  // A towel over the top rail: one sheet behind the rails and one in front, each 0.1 clear of the
  // half-inch reach of the rails.
  Add(p, Box(-r.w / 2 + 3, r.w / 2 - 3, r.h - 16, r.h - 1, -1.2f, -0.6f, r.b));
  Add(p, Box(-r.w / 2 + 3, r.w / 2 - 3, r.h - 16, r.h - 1, 0.6f, 1.2f, r.b));
  return p;
}

Parts Lounger(const Row& r) {
  Parts p;
  const float w = r.w, d = r.d;
  // The seat from the foot (+z) to the hinge, the back raised from there to the head (-z).
  const float hinge = -d / 2 + 26;
  Add(p, Box(-w / 2, w / 2, 11, 14, hinge, d / 2, r.b));
  Add(p, Box(-w / 2 + 1, w / 2 - 1, 14, 16, hinge, d / 2 - 1, r.a));
  // Drawn from the hinge towards the head, that is towards -z, so Board puts the thickness below
  // and behind the line, away from the person lying on it.
  Add(p, Board(-w / 2 + 1, w / 2 - 1, hinge, 14, -d / 2 + 1.5f, r.h, 2.5f, r.a));
  Add(p, Board(-w / 2, w / 2, hinge, 11, -d / 2 + 1.5f, r.h - 2.5f, 1.5f, r.b));
  // The four legs carry the seat alone; the raised back is held by the props further down.
  for (float x : {-w / 2 + 1.5f, w / 2 - 1.5f})
    for (float z : {hinge + 2, d / 2 - 3}) Add(p, Block(x, z, 2, 2, 0, 11, r.b));
  // The props from the back's frame down to the floor, thick towards the seat.
  Add(p, Board(-w / 2 + 1, -w / 2 + 3, hinge - 12, 18, hinge - 4, 0, 2, r.b));
  Add(p, Board(w / 2 - 3, w / 2 - 1, hinge - 12, 18, hinge - 4, 0, 2, r.b));
  return p;
}

Parts Parasol(const Row& r) {
  Parts p;
  const float radius = r.w / 2;
  Add(p, Turned(0, 0, {{11, 0}, {10, 3}}, kConcrete, 16));
  Add(p, Post(0, 0, 0.9f, 3, r.h, r.b, 8));
  // Eight sides give the canopy its panels. The profile begins with the drooping edge and ends
  // half an inch below the top of the pole, whose tip shows above the cloth.
  Add(p, Turned(0, 0, {{radius, r.h - 22}, {radius - 2, r.h - 20}, {radius * 0.5f, r.h - 6}, {2, r.h - 0.5f}}, r.a, 8));
  return p;
}

Parts Barbecue(const Row& r) {
  Parts p;
  const float radius = r.w / 2;
  for (int i = 0; i < 3; ++i) {
    // The quarter step puts the legs at 30, 150 and 270 degrees: two towards the front and one
    // straight at the back.
    const float a = 6.2831853f * (i + 0.25f) / 3;
    Add(p, Post(radius * 0.55f * std::cos(a), radius * 0.55f * std::sin(a), 0.6f, 0, 24, r.b, 8));
  }
  Add(p, Turned(0, 0, {{radius * 0.6f, 10}, {radius * 0.6f, 10.5f}}, r.b, 12));
  Add(p, Turned(0, 0, {{3, 22}, {radius * 0.75f, 25}, {radius * 0.95f, 29}, {radius, 31}}, r.a, 20));
  // The lid begins at the radius and height where the bowl ended, so the kettle looks closed.
  // Change both profiles together.
  Add(p, Turned(0, 0, {{radius, 31}, {radius * 0.92f, 35}, {radius * 0.6f, 38.5f}, {2, 39.5f}}, r.a, 20));
  Add(p, Post(0, 0, 1.2f, 39.5f, r.h, r.b, 8));
  return p;
}

Parts Planter(const Row& r) {
  Parts p;
  const float w = r.w, d = r.d;
  Add(p, Box(-w / 2 + 1, w / 2 - 1, 0, 2, -d / 2 + 1, d / 2 - 1, kCharcoal));
  Add(p, Block(0, 0, w - 1, d - 1, 2, 14, r.a));
  Add(p, Block(0, 0, w, d, 14, 15, r.a));
  Add(p, Block(0, 0, w - 2, d - 2, 15, 15.1f, Look{96, 70, 50}));
  // The two outer shrubs have fixed heights up to 33.5, while the middle one follows the row; a
  // lower row would leave the outer ones standing above it.
  for (float x : {-w / 4, w / 4})
    Add(p, Turned(x, 0, {{2, 15}, {6, 18}, {6.8f, 24}, {5.5f, 30}, {2, 33.5f}}, r.b, 12));
  Add(p, Turned(0, 0, {{2, 15}, {5.5f, 19}, {6.5f, 26}, {4.5f, r.h - 1}, {1.5f, r.h}}, r.b, 12));
  return p;
}

Parts PicnicTable(const Row& r) {
  Parts p;
  // The height and depth of the table top are fixed. The row's depth places the benches, and its
  // height is expected to be the same 30.
  const float w = r.w, top = 30, tw = 28;
  for (int i = 0; i < 5; ++i) Add(p, Box(-w / 2, w / 2, top - 1.5f, top, -tw / 2 + i * tw / 5, -tw / 2 + (i + 1) * tw / 5 - 0.5f, r.a));
  for (float side : {-1.0f, 1.0f}) {
    // Measured outwards on either side, so on the back side z1 is the smaller of the two.
    const float z0 = side * (r.d / 2 - 10), z1 = side * r.d / 2;
    for (int i = 0; i < 2; ++i) {
      // Starting from the smaller z lets the same loop serve both benches: with a depth of 58 the
      // planks start at -29 and -24 at the back, and at 19 and 24 in front.
      const float a = std::min(z0, z1) + i * 5, b = a + 4.5f;
      Add(p, Box(-w / 2 + 2, w / 2 - 2, 16.5f, 18, a, b, r.a));
    }
  }
  for (float x : {-w / 2 + 8, w / 2 - 8}) {
    // Both legs of the trestle are drawn towards +z, this one upwards and the next downwards.
    // Board then thickens each of them up and outwards, and the pair comes out symmetrical.
    Add(p, Board(x - 1, x + 1, -r.d / 2 + 6, 0, -2, top - 1.5f, 2, r.b));
    Add(p, Board(x - 1, x + 1, 2, top - 1.5f, r.d / 2 - 6, 0, 2, r.b));
    Add(p, Box(x - 1, x + 1, 15, 16.5f, -r.d / 2, r.d / 2, r.b));
  }
  return p;
}

Parts FloorLamp(const Row& r) {
  Parts p;
  Add(p, Turned(0, 0, {{r.w * 0.5f, 0}, {r.w * 0.45f, 1}, {2, 1.5f}}, r.a, 16));
  Add(p, Post(0, 0, 0.5f, 1.5f, r.h - 8, r.a, 8));
  // The shade covers the last 14 inches while the pole ends 8 below the top, so the end of the
  // pole is hidden inside it.
  Add(p, Turned(0, 0, {{r.w / 2 - 1, r.h - 14}, {r.w / 2 - 3.5f, r.h}}, r.b, 16));
  return p;
}

Parts TableLamp(const Row& r) {
  Parts p;
  Add(p, Turned(0, 0, {{3, 0}, {4.5f, 3}, {4.5f, 7}, {2.5f, 11}, {1, 12}}, r.a, 16));
  Add(p, Post(0, 0, 0.3f, 12, r.h - 6, kBrass, 6));
  Add(p, Turned(0, 0, {{r.w / 2, r.h - 10}, {r.w / 2 - 2.5f, r.h}}, r.b, 16));
  return p;
}

Parts CeilingLight(const Row& r) {
  Parts p;
  // For a hanging light y1 is the ceiling: base plus height.
  const float y0 = r.base, y1 = r.base + r.h;
  Add(p, Turned(0, 0, {{2, y0}, {r.w / 2 - 1.5f, y0 + 1.5f}, {r.w / 2, y0 + 3.5f}, {r.w / 2, y1 - 0.5f}}, r.a, 20));
  Add(p, Turned(0, 0, {{r.w / 2 - 0.5f, y1 - 0.5f}, {r.w / 2 - 0.5f, y1}}, r.b, 20));
  return p;
}

Parts Pendant(const Row& r) {
  Parts p;
  const float y0 = r.base, y1 = r.base + r.h;
  Add(p, Turned(0, 0, {{r.w / 2, y0}, {r.w / 2 - 1, y0 + 4}, {r.w / 4, y0 + 9}, {1.2f, y0 + 10}}, r.a, 20));
  // The shade is always 10 inches high and the fixing 1, so the row's height only sets the length
  // of the cord, 19 inches for a height of 30.
  Add(p, Post(0, 0, 0.2f, y0 + 10, y1 - 1, r.b, 6));
  Add(p, Turned(0, 0, {{2.5f, y1 - 1}, {2.5f, y1}}, r.b, 12));
  return p;
}

Parts WallLight(const Row& r) {
  Parts p;
  // The back plate against the wall at -z, the arm out to the shade.
  const float y0 = r.base, back = -r.d / 2;
  Add(p, Box(-2.5f, 2.5f, y0 + 1, y0 + 7, back, back + 0.75f, r.b));
  Add(p, Box(-0.4f, 0.4f, y0 + 3.5f, y0 + 4.3f, back + 0.75f, back + r.d - 4, r.b));
  // The shade's centre is 4 inches short of the front, which equals its widest radius at a width
  // of 8; it therefore just reaches the row's depth.
  Add(p, Turned(0, back + r.d - 4, {{r.w / 2 - 1, y0 + 4}, {r.w / 2, y0 + 8}, {r.w / 2 - 1.5f, y0 + r.h}}, r.a, 16));
  Add(p, Turned(0, back + r.d - 4, {{1.5f, y0}, {2.5f, y0 + 4}}, r.b, 12));
  return p;
}

Parts Person(const Row& r) {
  Parts p;
  // The figures below are those of a person of 70 inches. The arms reach 8.4 + 1.6 = 10 on either
  // side, hence the 20 inches of the man's row and 65 / 70 of that, about 18.6, for the woman's.
  const float h = r.h, s = h / 70;  // proportions of a grown man, scaled to the height
  const Look shoes{46, 40, 36};
  const bool woman = r.n == 1;
  for (float x : {-4.5f * s, 4.5f * s}) {
    Add(p, Block(x, 1.5f * s, 4 * s, 10 * s, 0, 3 * s, shoes));
    // A woman's legs are bare under the dress, so her row's second look is not used. The child
    // takes the man's shapes, scaled down.
    Add(p, Post(x, 0, 2.6f * s, 3 * s, 33 * s, woman ? kSkin : r.b, 10));
  }
  if (woman) Add(p, Turned(0, 0, {{9 * s, 20 * s}, {7.5f * s, 34 * s}, {6.5f * s, 46 * s}, {7 * s, 55 * s}, {4 * s, 57 * s}}, r.a, 14, 0.6f));
  else Add(p, Turned(0, 0, {{7.5f * s, 32 * s}, {7 * s, 40 * s}, {8.5f * s, 52 * s}, {8 * s, 56 * s}, {4 * s, 57.5f * s}}, r.a, 14, 0.6f));
  for (float x : {-8.4f * s, 8.4f * s}) {
    Add(p, Post(x, 0, 1.6f * s, 32 * s, 55 * s, r.a, 8));
    Add(p, Post(x, 0, 1.4f * s, 29 * s, 32 * s, kSkin, 8));
  }
  Add(p, Post(0, 0, 2 * s, 57 * s, 60 * s, kSkin, 8));
  Add(p, Turned(0, 0.3f * s, {{2 * s, 59.5f * s}, {4 * s, 62 * s}, {4.4f * s, 65 * s}, {4 * s, 68 * s}, {1.5f * s, 70 * s}}, kSkin, 12, 1.1f));
  // Slightly larger than the head and set back by 1.1 in all, so that the hair covers the top and
  // the back while the face stays in front of it.
  Add(p, Turned(0, -0.8f * s, {{4.5f * s, 64.5f * s}, {4.7f * s, 67 * s}, {3.5f * s, 69.5f * s}, {1 * s, 70.2f * s}}, kHair, 12, 1.1f));
  return p;
}

Parts Car(const Row& r) {
  Parts p;
  const float w = r.w, d = r.d, h = r.h, wheel = 12.5f;
  const float front = d / 2, rear = -d / 2;
  // The belt line is where paint gives way to glass: 33.6 inches on the saloon of 56, and 39 on
  // the van of 78.
  const float sill = 9, belt = r.n == 2 ? h * 0.5f : h * 0.6f;
  // The lower body, its nose and tail rounded off by their slopes.
  Add(p, AcrossX({{rear, sill}, {front - 4, sill}, {front, sill + 8}, {front - 2, belt}, {rear + 2, belt}, {rear, belt - 6}}, -w / 2, w / 2, r.a));
  // The glasshouse: a saloon's bonnet and boot, a hatchback's short nose, a van's straight box.
  const float windscreen = r.n == 2 ? front - 24 : front - d * 0.3f;
  // For the saloon, 180 long, the windscreen starts at z = 36 and leans back to 14, and the rear
  // window goes from -50.4 to -34.4. The van's tail is nearly upright, 2 inches of lean. The
  // outline has to stay convex to be capped.
  const float screenTop = r.n == 2 ? front - 40 : windscreen - 22;
  const float tail = r.n == 0 ? rear + d * 0.22f : rear + 2;
  const float tailTop = r.n == 0 ? tail + 16 : rear + 4;
  // One glass-coloured solid stands for all the windows, 3 inches narrower on each side than the
  // body below it.
  Add(p, AcrossX({{tail, belt}, {windscreen, belt}, {screenTop, h - 1}, {tailTop, h - 1}}, -w / 2 + 3, w / 2 - 3, r.b));
  // The roof is a separate painted slab over the last inch, as a mesh has a single look.
  Add(p, AcrossX({{tailTop + 1, h - 1}, {screenTop - 1, h - 1}, {screenTop - 2, h}, {tailTop + 2, h}}, -w / 2 + 3.5f, w / 2 - 3.5f, r.a));
  // The tyres are 6 wide and set in 2 inches from the body's sides, mirrored left and right. The
  // radius is passed as the axle height too, which puts them on the ground.
  for (float z : {front - d * 0.18f, rear + d * 0.18f})
    for (float x : {-w / 2 + 2.5f, w / 2 - 7.5f}) Add(p, Wheel(z, wheel, wheel, x - 0.5f, x + 5.5f, kTyre));
  // The nose leans back above its foremost point, so the lamps are sunk into it and still stand
  // out in front at their own height.
  for (float x : {-w / 2 + 8, w / 2 - 8}) Add(p, Box(x - 4, x + 4, sill + 10, sill + 13, front - 1.2f, front - 0.2f, kLamp));
  for (float x : {-w / 2 + 7, w / 2 - 7}) Add(p, Box(x - 3.5f, x + 3.5f, belt - 6, belt - 3, rear - 0.1f, rear + 0.9f, kShirtRed));
  return p;
}

Parts Make(const Row& r) {
  // Without a default label, compilers that warn about unhandled enumerators will point at a new
  // kind that has no builder here.
  switch (r.kind) {
    case Kind::Sofa: return Sofa(r);
    case Kind::Ottoman: return Ottoman(r);
    case Kind::Table: return Table(r);
    case Kind::RoundTable: return RoundTable(r);
    case Kind::Chair: return Chair(r);
    case Kind::BarStool: return BarStool(r);
    case Kind::OfficeChair: return OfficeChair(r);
    case Kind::Bench: return Bench(r);
    case Kind::Drawers: return Drawers(r);
    case Kind::Doors: return Doors(r);
    case Kind::TvUnit: return TvUnit(r);
    case Kind::Shelves: return Shelves(r);
    case Kind::Bed: return Bed(r);
    case Kind::BunkBed: return BunkBed(r);
    case Kind::Refrigerator: return Refrigerator(r);
    case Kind::Range: return Range(r);
    case Kind::Dishwasher: return Dishwasher(r);
    case Kind::SinkUnit: return SinkUnit(r);
    case Kind::Island: return Island(r);
    case Kind::Toilet: return Toilet(r);
    case Kind::BasinCabinet: return BasinCabinet(r);
    case Kind::Bathtub: return Bathtub(r);
    case Kind::ShowerTray: return ShowerTray(r);
    case Kind::TowelRail: return TowelRail(r);
    case Kind::Lounger: return Lounger(r);
    case Kind::Parasol: return Parasol(r);
    case Kind::Barbecue: return Barbecue(r);
    case Kind::Planter: return Planter(r);
    case Kind::PicnicTable: return PicnicTable(r);
    case Kind::FloorLamp: return FloorLamp(r);
    case Kind::TableLamp: return TableLamp(r);
    case Kind::CeilingLight: return CeilingLight(r);
    case Kind::Pendant: return Pendant(r);
    case Kind::WallLight: return WallLight(r);
    case Kind::Person: return Person(r);
    case Kind::Car: return Car(r);
  }
  // Reached only by a value outside the enumeration.
  return {};
}

// ----- the object file, through the modeller's model and writer -----

ModelRGB16 Rgb16(const Look& l) {
  // Multiplying by 257 spreads 0..255 exactly over 0..65535: 255 gives 65535, and 176 gives 45232.
  return {static_cast<uint16_t>(l.r * 257), static_cast<uint16_t>(l.g * 257), static_cast<uint16_t>(l.b * 257)};
}

}  // namespace

// Divides the model length of one design unit by the inches in that unit; with the foot as the
// design unit, by 12. The settings pointer is read without a test and must not be null.
float ModelUnitsPerInch(const ModelSettings* settings) {
  const double inchesPerUnit = InchesPerUnit(settings->I16(ModelField::kDesignUnit));
  // A unit that reports no positive length is taken as one inch, which also avoids a division by
  // zero.
  return ModelDesignToPoints(1.0f, settings) / static_cast<float>(inchesPerUnit > 0 ? inchesPerUnit : 1.0);
}

namespace {

// The parts as closed, capped shapes of several rows on the active layer of the modeller's
// design, in model units (up is negative y there).
bool BuildModel(const Parts& parts, ModelDocument* document) {
  const float unit = ModelUnitsPerInch(document->settings);
  for (const Mesh& m : parts) {
    const ModelRGB16 colour = Rgb16(m.look);
    ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, &colour, &colour, 1.0f, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, document->activeLayer, nullptr);
    // Returning false abandons the whole document; the caller frees it and yields no bytes.
    if (!o) return false;
    for (const auto& row : m.rows)
      for (const V3& v : row) {
        // Rows are stored one after another in a single list of points, with y negated for the
        // modeller.
        const float at[3] = {v.x * unit, -v.y * unit, v.z * unit};
        ModelPoint* point = NewModelPoint(ModelPointKind::Corner, 0, 0, nullptr, at, nullptr, nullptr, o);
        if (!point) {
          // The object has not been put on a layer yet, so it still belongs to this function and
          // must be freed here.
          FreeModelObject(o);
          return false;
        }
        point->materialA = point->materialB = m.look.material;
        AppendModelPoint(point, o);
      }
    // Only the number of rows is handed over, not where each begins, which is another reason for
    // rings of equal length. It has to fit in 16 bits.
    o->rows = static_cast<int16_t>(m.rows.size());
    o->opacity = m.look.alpha;
    o->materialId = m.look.material;
    // The object goes on the layer once its points and row count are set; the row values and the
    // extents are worked out after that, from the finished shape.
    AppendObjectToModelLayer(o, document->activeLayer);
    AssignModelRowValues(o);
    RecomputeModelObjectExtents(o);
  }
  return true;
}

// Makes one object file in memory by writing it to disk and reading it back. An empty result means
// failure.
std::vector<unsigned char> ObjectFileBytes(const Parts& parts) {
  ModelDocument* previous = ActiveModel;
  ModelDocument* document = CreateModelDocument();
  if (!document) return {};
  // The writer is given just a path, so the document to write has to be the active one.
  ActiveModel = document;
  std::vector<unsigned char> bytes;
  const int32_t version = ActiveFileVersion;
  ActiveFileVersion = kModelFileVersionCurrent;
  const std::filesystem::path temp =
      std::filesystem::temp_directory_path() / ("casarix_object_" + std::to_string(::getpid()) + ".qob");
  // Nothing is written when the model could not be built. The writer gets the path in the
  // program's own form, while the stream below opens the native one.
  if (BuildModel(parts, document) && WriteModelObjectFile(casarix::ToProgramPath(temp.string()).c_str())) {
    std::ifstream in(temp, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // With an error code the removal does not throw when there is no file, for instance after a
  // failed build, and the clean-up below still runs.
  std::error_code error;
  std::filesystem::remove(temp, error);
  // Nothing returns between the change of the two globals and this point, so they are put back
  // after a failure as well.
  ActiveFileVersion = version;
  FreeModelDocument(document);
  ActiveModel = previous;
  return bytes;
}

// ----- the preview -----

// The object seen from the front, a little from the right and from above, as the previews of
// the library are, lit from the upper left, on white: a small depth-buffered drawing of the same
// faces drawn at twice the size and shrunk, so that its edges are smooth.
constexpr int kPreviewSize = 128;

// A corner in pixels of the double-size drawing, y downwards, with the depth left in inches;
// larger is nearer.
struct Projected {
  float x, y, depth;
};

std::vector<unsigned char> PreviewBytes(const Parts& parts) {
  constexpr int kDraw = kPreviewSize * 2;
  // In radians: about 31.5 degrees round the upright axis and 24 degrees of looking down.
  const float turn = 0.55f, tilt = 0.42f;
  const float ct = std::cos(turn), st = std::sin(turn), cb = std::cos(tilt), sb = std::sin(tilt);
  // Turns about the upright axis, then tilts. The point (0, 0, 10) lands at about (-5.2, -3.5)
  // with a depth of 7.8: what is in front moves left and down in the picture.
  const auto view = [&](const V3& v) {
    const float px = v.x * ct - v.z * st, pz = v.x * st + v.z * ct;
    return V3{px, v.y * cb - pz * sb, pz * cb + v.y * sb};
  };
  // Inverted limits, so that the first point replaces all four of them.
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const Mesh& m : parts)
    for (const auto& row : m.rows)
      for (const V3& v : row) {
        const V3 p = view(v);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
  const float margin = kDraw * 0.08f;
  // One scale for both directions keeps the proportions. The margin is 20.48 pixels, so a view 60
  // inches across gets 215.04 / 60 = 3.58 pixels an inch. The 1.0 prevents division by nothing and
  // stops tiny objects from being blown up.
  const float scale = (kDraw - 2 * margin) / std::max({x1 - x0, y1 - y0, 1.0f});
  // Centres the drawing; the shorter direction gets the wider margins.
  const float ox = (kDraw - (x1 - x0) * scale) / 2, oy = (kDraw - (y1 - y0) * scale) / 2;
  std::vector<float> colour(size_t(kDraw) * kDraw * 3, 250.0f / 255.0f);
  // Farther away than anything drawn, so the first face at a pixel always passes the depth test.
  std::vector<float> depth(size_t(kDraw) * kDraw, -1e30f);
  // Given in the viewer's directions, not the object's, as the normals it is compared with are
  // too. Its length is about 1.007, near enough to 1 to go without normalising.
  const V3 light{-0.45f, 0.75f, 0.5f};
  const auto triangle = [&](const V3& a, const V3& b, const V3& c, const Look& look) {
    const V3 pa = view(a), pb = view(b), pc = view(c);
    const V3 u{pb.x - pa.x, pb.y - pa.y, pb.z - pa.z}, w{pc.x - pa.x, pc.y - pa.y, pc.z - pa.z};
    V3 n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
    const float len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // Triangles without area, such as those of coinciding points, have no normal to divide by.
    if (len < 1e-6f) return;
    n = {n.x / len, n.y / len, n.z / len};
    // Faces are lit on whichever side looks at us: the winding of a shape's rows is its own.
    if (n.z < 0) n = {-n.x, -n.y, -n.z};
    // Between 0.45 in shadow and about 1 in full light. A face turned straight to the viewer gets
    // 0.45 + 0.55 * 0.5 = 0.725, so a red of 176 is drawn as about 128.
    const float lit = 0.45f + 0.55f * std::max(0.0f, n.x * light.x + n.y * light.y + n.z * light.z);
    const Projected s[3] = {{ox + (pa.x - x0) * scale, oy + (y1 - pa.y) * scale, pa.z},
                            {ox + (pb.x - x0) * scale, oy + (y1 - pb.y) * scale, pb.z},
                            {ox + (pc.x - x0) * scale, oy + (y1 - pc.y) * scale, pc.z}};
    // Twice the area, with its sign. Dividing the weights below by it makes them positive inside
    // the triangle whichever way round the corners go.
    const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
    // A face seen edge-on covers no pixels and would divide by almost zero.
    if (std::fabs(area) < 1e-6f) return;
    const int minX = std::max(0, int(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    const int maxX = std::min(kDraw - 1, int(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    const int minY = std::max(0, int(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    const int maxY = std::min(kDraw - 1, int(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    const float alpha = look.alpha / 255.0f;
    const float rgb[3] = {look.r / 255.0f * lit, look.g / 255.0f * lit, look.b / 255.0f * lit};
    for (int y = minY; y <= maxY; ++y)
      for (int x = minX; x <= maxX; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        // The pixel centre's share of each corner; the three add up to 1, and a negative one means
        // the point is outside. The same shares then blend the depth.
        const float e0 = ((s[1].x - px) * (s[2].y - py) - (s[2].x - px) * (s[1].y - py)) / area;
        const float e1 = ((s[2].x - px) * (s[0].y - py) - (s[0].x - px) * (s[2].y - py)) / area;
        const float e2 = 1 - e0 - e1;
        if (e0 < 0 || e1 < 0 || e2 < 0) continue;
        const float z = e0 * s[0].depth + e1 * s[1].depth + e2 * s[2].depth;
        const size_t i = size_t(y) * kDraw + x;
        // At equal depth the later part wins, so builders add a detail after the body it lies on.
        if (z < depth[i]) continue;
        // Translucent faces are tested against the depths but leave none behind, so a pane does
        // not hide another one drawn after it.
        if (look.alpha == 255) depth[i] = z;
        for (int k = 0; k < 3; ++k) colour[i * 3 + k] = colour[i * 3 + k] * (1 - alpha) + rgb[k] * alpha;
      }
  };
  // Opaque parts first, then the translucent ones over them.
  for (int pass = 0; pass < 2; ++pass)
    for (const Mesh& m : parts) {
      // The first pass skips the translucent parts and the second the opaque ones; glass can only
      // tint what has already been drawn behind it.
      if ((m.look.alpha == 255) != (pass == 0)) continue;
      // Written as r + 1 because the size is unsigned: size() - 1 would wrap round for a mesh
      // without rows.
      for (size_t r = 0; r + 1 < m.rows.size(); ++r) {
        const auto& a = m.rows[r];
        const auto& b = m.rows[r + 1];
        // Limits the walk to the shorter row, so rows of unequal length cannot be read past their
        // end.
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
          // Wraps from the last point to the first and so closes the ring.
          const size_t j = (i + 1) % n;
          triangle(a[i], a[j], b[j], m.look);
          triangle(a[i], b[j], b[i], m.look);
        }
      }
      // Both end rows are closed by triangles sharing their first point. front() and back() need
      // at least one row, which holds for Box, Turned with a profile, and AcrossX.
      for (const auto* cap : {&m.rows.front(), &m.rows.back()})
        for (size_t i = 1; i + 1 < cap->size(); ++i) triangle((*cap)[0], (*cap)[i], (*cap)[i + 1], m.look);
    }
  RgbImage image;
  ImgAllocate(&image, kPreviewSize, kPreviewSize, nullptr);
  for (int y = 0; y < kPreviewSize; ++y)
    for (int x = 0; x < kPreviewSize; ++x)
      for (int k = 0; k < 3; ++k) {
        float sum = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) sum += colour[(size_t(y * 2 + dy) * kDraw + (x * 2 + dx)) * 3 + k];
        // The average of four drawn pixels. The clamp catches light slightly above 1 before the
        // value is squeezed into a byte.
        image.pixels[(size_t(y) * kPreviewSize + x) * 3 + k] = uint8_t(std::lround(std::clamp(sum / 4, 0.0f, 1.0f) * 255));
      }
  std::vector<uint8_t> out;
  ImgEncode(ImgFormat::Bmp, image, &out);
  return {out.begin(), out.end()};
}

std::vector<unsigned char> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The four-character ending matters: MakeStarterObjectFiles cuts it off to name the companion
// files. An example is "OBJECTS/Living/Ottoman.QOB".
std::string RelativePath(const Row& r) { return std::string("OBJECTS/") + r.category + "/" + r.name + ".QOB"; }

}  // namespace

std::vector<std::string> StarterObjectCategories() {
  std::vector<std::string> categories;
  // Keeps the first appearance of each category; the elements are strings, so the search compares
  // text and not pointers.
  for (const Row& r : kRows)
    if (std::find(categories.begin(), categories.end(), r.category) == categories.end()) categories.push_back(r.category);
  return categories;
}

std::vector<StarterObjectFacts> StarterObjectTable() {
  std::vector<StarterObjectFacts> facts;
  for (const Row& r : kRows) {
    // Filled by position, so the order has to follow the fields of StarterObjectFacts.
    StarterObjectFacts f{RelativePath(r), r.category, r.name, r.w, r.d, r.h, r.base, {}, {}};
    // The materials are gathered from the finished parts because builders add looks of their own:
    // the sink unit's row names no marble, yet its worktop wears it. Plain colours, with material
    // 0, are left out.
    for (const Mesh& m : Make(r))
      if (m.look.material && std::find(f.materials.begin(), f.materials.end(), m.look.material) == f.materials.end()) {
        f.materials.push_back(m.look.material);
        f.looks.push_back(StarterLook{m.look.material, m.look.r, m.look.g, m.look.b});
      }
    // Only the ids are sorted. The looks stay in order of first use, so the two lists must not be
    // read by a common index.
    std::sort(f.materials.begin(), f.materials.end());
    facts.push_back(std::move(f));
  }
  return facts;
}

std::vector<ContentFile> MakeStarterObjectFiles() {
  std::vector<ContentFile> files;
  std::vector<std::pair<std::string, std::vector<std::string>>> categories;
  for (const std::string& c : StarterObjectCategories()) categories.push_back({c, {}});
  // The category index comes first, followed by three files for each object.
  files.push_back({"ObjectCat.ini", Bytes(CategoryFileText("Object", categories))});
  for (const Row& r : kRows) {
    const Parts parts = Make(r);
    std::vector<unsigned char> object = ObjectFileBytes(parts);
    // One object that fails discards the whole set, so a caller gets either everything or an empty
    // list.
    if (object.empty()) return {};
    const std::string path = RelativePath(r);
    // Takes off ".QOB", leaving the common stem of the three files.
    const std::string base = path.substr(0, path.size() - 4);
    files.push_back({path, std::move(object)});
    // The description is text with Windows line ends; name, description and search words go in as
    // they stand in the row.
    files.push_back({base + ".QOD", Bytes(std::string("[Description]\r\nObjectName=") + r.name + "\r\nObjectDescription=" +
                                          r.description + "\r\nKeyWords=" + r.keywords + "\r\n")});
    // Drawn from the same parts as the object file, so the picture and the model agree.
    files.push_back({base + ".QPV", PreviewBytes(parts)});
  }
  return files;
}
