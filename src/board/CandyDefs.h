#pragma once
// The board's own words for pieces: why a piece is hit, which special a conversion or a match
// makes, what a special does when it fires, where a piece is in its life; the display colours,
// the default cell and the type groups the rules ask about. The kind of a piece (CandyKind,
// CandyType, CandyColor) is the level file's and lives in model/.

#include "engine/core/Types.h"
#include "model/CandyKind.h"

// Why a piece is hit.
enum class ExplosionReason : int {
    Match = 0,         // a member of a match or a directly activated special; a bottom piece
                       // hit through its cell
    Line = 1,          // a line blast
    Area = 2,          // a bomb blast, a plane's take-off cross or strike
    Rainbow = 3,       // a rainbow
    Neighbor = 4,      // a neighbouring plain piece was destroyed (the cause is its reason)
    PlaneDiagonal = 5, // a diagonal cell of a plane's take-off (cause Area)
    Booster = 6,       // a booster, a bonus-phase blast, a timebomb removed after a continue
    Spread = 7,        // a carpet roll unrolling, a ribbon chain
    Sweep = 8,         // collective removal: all lamps lit, sticky covers stripped
    HatBlast = 9,      // the board-wide blast of a filled magic hat
};

// The special a conversion makes; as a match shape, the special the match creates.
enum class ConvertType : int { None = 0, Horizontal = 1, Vertical = 2, Bomb = 3, Rainbow = 4, Plane = 5, Bubble = 6 };

// What a special does when it fires (set by a combination or a booster).
enum class CandyFunction : int {
    Normal = 0,   // its own blast
    Consumed = 1, // taken by a combination: fires nothing
    Horizontal = 2,
    Vertical = 3,
    Bomb = 4,
    Plane = 5,
    BigRainbow = 6,
    BigPlane = 7,
    BigBomb = 8,
    Cross = 9,
    BombLinearH = 10,
    BombLinearV = 11,
};

enum class CandyState : int { OffBoard = 0, Appearing = 1, OnBoard = 2, Moving = 3, Destroying = 4 };

// Display colour of each CandyColor (0 white, then red, yellow, green, blue, magenta, cyan).
extern const eng::Color3B gCandyColors[CandyColor::Count + 1];
// The display colour of any colour value: white outside 0 to 6.
const eng::Color3B& candyDisplayColor(CandyColorValue color);

// The default cell and the centre of the board on the 720 by 1280 design surface.
inline constexpr eng::Size gMatchDefCellSize{75.f, 75.f};
inline constexpr eng::Vec2 gMatchCenterPos{360.f, 640.f};
// The art is drawn for cells of 122 units; pictures and effects are scaled by this to fit the
// default cell, then by the board layer's piece scale.
inline constexpr float kArtCellSize = 122.f;
inline constexpr float kArtScale = gMatchDefCellSize.width / kArtCellSize;

// A piece made during the bonus phase carries this value.
inline constexpr int kBonusPieceValue = 4096;

// ---- type groups ----
inline constexpr bool isValidCandyType(int type)
{
    return type >= CandyType::Color && type <= CandyType::Last && type != 5;
}
// Line, bomb, plane and rainbow pieces.
inline constexpr bool isSpecialType(int type)
{
    return type == CandyType::Vertical || type == CandyType::Horizontal || type == CandyType::Bomb ||
           type == CandyType::Plane || type == CandyType::Rainbow;
}
inline constexpr bool isMainLayerType(int type) { return type >= CandyType::Color && type <= CandyType::MagicHat; }
inline constexpr bool isBottomType(int type) { return type >= CandyType::Grass && type <= CandyType::Marble; }
inline constexpr bool isCoverType(int type) { return type >= CandyType::Frozen && type <= CandyType::Shutter; }
// The neighbour-hit rule of most obstacles: hit through a neighbour's match or rainbow only.
inline constexpr bool isMatchOrRainbow(ExplosionReason cause)
{
    return cause == ExplosionReason::Match || cause == ExplosionReason::Rainbow;
}
// Pieces whose picture is a border body that follows the like pieces around it.
inline constexpr bool isBorderType(int type)
{
    return type == CandyType::Bubble || type == CandyType::Grass || type == CandyType::Oil || type == CandyType::Sticky;
}
