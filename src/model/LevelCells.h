#pragma once
// What the level file says of board sections and of single map cells.

#include <string>

#include <rapidjson/document.h>

#include "common/Direction.h"
#include "common/IntVec2.h"
#include "model/CandyKind.h"
#include "model/LevelIds.h"

// The fixed level map and the largest board window.
constexpr int kLevelMapRows = 40;
constexpr int kLevelMapCols = 40;
constexpr int kBoardMaxRows = 10;
constexpr int kBoardMaxCols = 9;

inline bool isInsideLevelMap(int row, int col)
{
    return row >= 0 && row < kLevelMapRows && col >= 0 && col < kLevelMapCols;
}
inline bool isInsideLevelMap(const pro::IntVec2& pos) { return isInsideLevelMap(pos.x, pos.y); }

// One board section: a window of rows and columns of the level map.
struct BoardInfo {
    int index = -1;
    int startRow = 0;
    int startCol = 0;
    int rows = 0;
    int cols = 0;
    int link = 0; // kept as read; nothing acts on it

    // Reads element `index` of "boards"; false with the field named in `error` when it is not an
    // object of integers or its window leaves the map or exceeds the largest board.
    bool init(int index, const rapidjson::Value& value, std::string& error);
    // Rectangles that only touch at an edge count as intersecting.
    bool intersectWith(const BoardInfo& other) const;
    bool contains(int row, int col) const
    {
        return row >= startRow && row < startRow + rows && col >= startCol && col < startCol + cols;
    }
};

// What the map says of one cell.
struct CellInfo {
    int row = -1;
    int col = -1;
    bool playable = false;
    bool passThrough = false;
    bool hideDropExit = false;
    bool dropExit = false;
    int portalIn = 0;
    int portalOut = 0;
    pro::TDirection gravity = pro::Direction::DOWN;
    int walls = 0; // bit 0: wall on the top side; bit 1: on the left side
    int conveyer = ConveyerType::None;
    int ground = 0;
    int genRatio = 7;
    CandyKind genKinds[2];
    pro::IntVec2 nextConveyerPos = pro::IntVec2::MINUS_ONE;
    pro::IntVec2 prevConveyerPos = pro::IntVec2::MINUS_ONE;

    // Decodes a packed map code (a 32-bit pattern).
    void init(int row, int col, uint32_t code);
    int getGenKindCount() const;
};

// The pieces one cell starts with.
struct InitCandyInfo {
    int id = 0; // InitCandyId
    CandyColorValue color = CandyColor::None;
    int value = 0;
    int bottom = 0; // 1 grass, 2 oil, 3 marble of value 1, 4 marble of value 2
    int frozen = 0;
    int sticky = 0;
    int tied = 0;
    int shutter = 0;
    int extra = 0;

    // Decodes a packed "layout" code (a 32-bit pattern).
    void init(uint32_t code);
    // Decodes a "layout2" code: the extra word of the piece.
    void initExtra(uint32_t code);
};

// The belt cell that feeds a cell of this conveyer type, and the one it feeds; MINUS_ONE for none.
pro::IntVec2 conveyerPrevPos(int type, int row, int col);
pro::IntVec2 conveyerNextPos(int type, int row, int col);
