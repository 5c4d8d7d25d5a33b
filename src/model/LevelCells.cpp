/*
 * Turns board entries and packed cell codes of the level file into plain structs. Board windows
 * are read from JSON and checked against the map and the largest board, while cells and starting
 * pieces are decoded field by field with no way to fail. Two position functions give the
 * neighbours of a belt cell, from which conveyer links are built. Decoding a cell also resets its
 * generator and belt links, so it has to come before those are filled in.
 */
#include "model/LevelCells.h"

#include "model/LevelCodes.h"
#include "model/LevelJson.h"

bool BoardInfo::init(int at, const rapidjson::Value& value, std::string& error)
{
    const std::string field = "boards[" + std::to_string(at) + "]";
    if (!value.IsObject()) {
        error = field + ": not an object";
        return false;
    }
    index = at;
    if (!LevelJson::readInt(value, "startRow", startRow, field, error) ||
        !LevelJson::readInt(value, "startCol", startCol, field, error) ||
        !LevelJson::readInt(value, "rows", rows, field, error) ||
        !LevelJson::readInt(value, "cols", cols, field, error) ||
        !LevelJson::readInt(value, "link", link, field, error))
        return false;
    // The board's grids are 10 by 9 and the map 40 by 40: a larger or misplaced window would
    // index past them.
    if (rows < 1 || rows > kBoardMaxRows || cols < 1 || cols > kBoardMaxCols) {
        error = field + ": window of " + std::to_string(rows) + " by " + std::to_string(cols) +
                " is not within 1..10 rows and 1..9 columns";
        return false;
    }
    // Start plus size is one past the last row or column: start 30 with 10 rows gives 40 and fits,
    // start 31 gives 41 and is refused.
    if (startRow < 0 || startCol < 0 || startRow + rows > kLevelMapRows || startCol + cols > kLevelMapCols) {
        error = field + ": window at (" + std::to_string(startRow) + ", " + std::to_string(startCol) +
                ") leaves the 40 by 40 map";
        return false;
    }
    return true;
}

bool BoardInfo::intersectWith(const BoardInfo& o) const
{
    // The strict comparison makes touching count: columns 0 to 8 and a window starting at column 9
    // intersect (9 < 9 is false), one starting at column 10 does not.
    return !(startCol + cols < o.startCol || o.startCol + o.cols < startCol || startRow + rows < o.startRow ||
             o.startRow + o.rows < startRow);
}

void CellInfo::init(int r, int c, uint32_t code)
{
    row = r;
    col = c;
    playable = MapCode::kPlayable.decode(code) != 0;
    passThrough = MapCode::kPassThrough.decode(code) != 0;
    hideDropExit = MapCode::kHideDropExit.decode(code) != 0;
    dropExit = MapCode::kDropExit.decode(code) != 0;
    portalIn = MapCode::kPortalIn.decode(code);
    portalOut = MapCode::kPortalOut.decode(code);
    ground = MapCode::kGround.decode(code);
    const int from = MapCode::kGravity.decode(code);
    // The code names the side pieces come from, so 0 (from above) becomes UP.
    gravity = from == 0 ? pro::Direction::UP : from;
    walls = MapCode::kWalls.decode(code);
    conveyer = MapCode::kConveyer.decode(code);
    // These values are not in the map code; a cell decoded again loses its generator and links.
    genRatio = 7;
    genKinds[0] = CandyKind{};
    genKinds[1] = CandyKind{};
    nextConveyerPos = pro::IntVec2::MINUS_ONE;
    prevConveyerPos = pro::IntVec2::MINUS_ONE;
}

int CellInfo::getGenKindCount() const
{
    // Slots fill from the front, so an empty first slot means no generator, whatever the second
    // holds.
    if (genKinds[0].type == CandyType::None)
        return 0;
    return genKinds[1].type == CandyType::None ? 1 : 2;
}

// Leaves `extra` alone, since that comes from a separate word.
void InitCandyInfo::init(uint32_t code)
{
    id = LayoutCode::kId.decode(code);
    color = LayoutCode::kColor.decode(code);
    bottom = LayoutCode::kBottom.decode(code);
    frozen = LayoutCode::kFrozen.decode(code);
    sticky = LayoutCode::kSticky.decode(code);
    shutter = LayoutCode::kShutter.decode(code);
    tied = LayoutCode::kTied.decode(code);
    value = LayoutCode::kValue.decode(code);
}

void InitCandyInfo::initExtra(uint32_t code) { extra = Layout2Code::kExtra.decode(code); }

// The first half of a bend's name is the direction of travel on entry, the second on exit: RightUp
// at (5, 5) is fed from (5, 4) and feeds (4, 5). The result may lie outside the map, so check it
// before indexing.
pro::IntVec2 conveyerPrevPos(int type, int row, int col)
{
    switch (type) {
    case ConveyerType::Right:
    case ConveyerType::RightUp:
    case ConveyerType::RightDown: return {row, col - 1};
    case ConveyerType::Left:
    case ConveyerType::LeftDown:
    case ConveyerType::LeftUp: return {row, col + 1};
    case ConveyerType::Down:
    case ConveyerType::DownRight:
    case ConveyerType::DownLeft: return {row - 1, col};
    case ConveyerType::Up:
    case ConveyerType::UpLeft:
    case ConveyerType::UpRight: return {row + 1, col};
    default: return pro::IntVec2::MINUS_ONE;
    }
}

pro::IntVec2 conveyerNextPos(int type, int row, int col)
{
    switch (type) {
    case ConveyerType::Right:
    case ConveyerType::DownRight:
    case ConveyerType::UpRight: return {row, col + 1};
    case ConveyerType::Left:
    case ConveyerType::UpLeft:
    case ConveyerType::DownLeft: return {row, col - 1};
    case ConveyerType::Down:
    case ConveyerType::LeftDown:
    case ConveyerType::RightDown: return {row + 1, col};
    case ConveyerType::Up:
    case ConveyerType::RightUp:
    case ConveyerType::LeftUp: return {row - 1, col};
    default: return pro::IntVec2::MINUS_ONE;
    }
}
