/*
 * Builds a level from its JSON root in one pass and stops at the first faulty field. Scalars,
 * goals, scores, colours and boards come first; then the map is blanked, and the sparse cell lists
 * are written over it. The map has to be read before the generators, because decoding a cell wipes
 * its generator. Once the cells are complete, belts are linked into closed loops and listed, and
 * shutters are grouped into vertical runs. The remaining methods are simple queries on the result.
 */
#include "model/LevelInfo.h"

#include <functional>

#include "model/LevelCodes.h"
#include "model/LevelJson.h"

namespace {

using TripleFn = std::function<bool(int row, int col, uint32_t code, const std::string& field, std::string& error)>;

// Reads a flat array of [row, column, code] triples; a trailing partial triple is ignored.
bool readTriples(const rapidjson::Value& root, const char* key, std::string& error, const TripleFn& take)
{
    // A missing list is accepted and leaves the cells as they were, while a list of another type
    // is an error.
    const rapidjson::Value* list = nullptr;
    if (!LevelJson::findArray(root, key, list, error))
        return false;
    if (!list)
        return true;
    // With 7 elements the loop runs at 0 and 3, then stops because 6 + 2 is not below 7.
    for (rapidjson::SizeType i = 0; i + 2 < list->Size(); i += 3) {
        int row = 0;
        int col = 0;
        uint32_t code = 0;
        if (!LevelJson::toInt((*list)[i], row, LevelJson::at(key, i), error) ||
            !LevelJson::toInt((*list)[i + 1], col, LevelJson::at(key, i + 1), error) ||
            !LevelJson::toCode((*list)[i + 2], code, LevelJson::at(key, i + 2), error))
            return false;
        // Checked before the callback runs, so callbacks can index the cell arrays directly.
        if (!isInsideLevelMap(row, col)) {
            error = LevelJson::at(key, i) + ": cell (" + std::to_string(row) + ", " + std::to_string(col) +
                    ") is outside the 40 by 40 map";
            return false;
        }
        // A callback returns false, with `error` set, to refuse the whole file. A cell listed
        // twice reaches it twice, in file order.
        if (!take(row, col, code, LevelJson::at(key, i + 2), error))
            return false;
    }
    return true;
}

// Needs no lower bound because colours are decoded from unsigned fields. 0 passes as no colour.
bool checkColor(int color, const std::string& field, std::string& error)
{
    if (color <= CandyColor::Count)
        return true;
    error = field + ": colour " + std::to_string(color) + " is above 6";
    return false;
}

} // namespace

CandyTypeValue LevelInfo::getCandyType(int id)
{
    // Indexed by InitCandyId, so the order must follow that enum. Random and Color both give a
    // plain coloured piece; the two differ only in the id.
    static const CandyTypeValue table[InitCandyId::Last + 1] = {
        CandyType::Color,     CandyType::Color,      CandyType::Horizontal, CandyType::Vertical,
        CandyType::Bomb,      CandyType::Plane,      CandyType::Rainbow,    CandyType::Apple,
        CandyType::Sculpture, CandyType::Paperbox,   CandyType::Drop,       CandyType::Blocker,
        CandyType::Nut,       CandyType::Bubble,     CandyType::Giftbox,    CandyType::PearPlatter,
        CandyType::Timebomb,  CandyType::Carpetroll, CandyType::Dropbaker,  CandyType::Ribbon,
        CandyType::Telephone, CandyType::Harp,       CandyType::Lamp,       CandyType::MagicHat,
    };
    // Has to precede the range check, which would otherwise turn 255 into a coloured piece.
    if (id == InitCandyId::Empty)
        return CandyType::None;
    // Unknown ids, such as 24 to 254 from an 8-bit field, fall back to a coloured piece instead of
    // refusing the file.
    if (id < 0 || id > InitCandyId::Last)
        return CandyType::Color;
    return table[id];
}

bool LevelInfo::initWithJson(const rapidjson::Value& root, std::string& error)
{
    if (!root.IsObject()) {
        error = "root: not an object";
        return false;
    }
    if (!LevelJson::readInt(root, "mode", mode, "", error) ||
        !LevelJson::readInt(root, "movecount", moveCount, "", error) || !readTargets(root, error) ||
        !readScores(root, error) || !readColors(root, error) || !readBoards(root, error))
        return false;
    // The cell lists name only some cells, so the rest need a known blank state, also when the
    // object is filled a second time.
    clearMap();
    if (!readMap(root, error) || !readLayout(root, error) || !readLayout2(root, error) ||
        !readGenerators(root, error) || !readTutorials(root, error))
        return false;
    if (!LevelJson::readInt(root, "friend", friendIndex, "", error))
        return false;
    // The friend picks its special, colour and charge from tables of five.
    if (friendIndex < 0 || friendIndex >= kFriendCount) {
        error = "friend: " + std::to_string(friendIndex) + " is not a friend (0..4)";
        return false;
    }
    // The construction step appends to both lists; without clearing, a second load would keep the
    // old groups.
    conveyerLists.clear();
    shutterGroups.clear();
    initConstruct();
    return true;
}

bool LevelInfo::readTargets(const rapidjson::Value& root, std::string& error)
{
    const rapidjson::Value* list = nullptr;
    if (!LevelJson::findArray(root, "targets", list, error))
        return false;
    // Exactly the first two entries are used; further ones are ignored.
    if (!list || list->Size() < 2) {
        error = "targets: missing or fewer than two entries";
        return false;
    }
    targetCount = 0;
    for (rapidjson::SizeType i = 0; i < 2; ++i) {
        const auto& entry = (*list)[i];
        const std::string field = LevelJson::at("targets", i);
        if (!entry.IsObject()) {
            error = field + ": not an object";
            return false;
        }
        int target = 0;
        int count = 0;
        if (!LevelJson::readInt(entry, "target", target, field, error) ||
            !LevelJson::readInt(entry, "count", count, field, error))
            return false;
        // A spare entry (no kind, or nothing to collect) is no goal.
        if (target < TargetId::Red || target >= TargetId::Count || count <= 0)
            continue;
        // A Drop goal queues one piece per count: a count beyond any board's reach would only
        // exhaust memory.
        if (count > kMaxTargetCount) {
            error = field + ".count: " + std::to_string(count) + " is above " + std::to_string(kMaxTargetCount);
            return false;
        }
        // Goals are packed to the front: if entry 0 is spare and entry 1 is valid, the latter
        // lands in targets[0] and targetCount is 1.
        targets[targetCount++] = LevelTarget{target, count, count};
    }
    // Blanks the unused slots so that no goal of an earlier load remains.
    for (int i = targetCount; i < 2; ++i)
        targets[i] = LevelTarget{};
    return true;
}

bool LevelInfo::readScores(const rapidjson::Value& root, std::string& error)
{
    const rapidjson::Value* list = nullptr;
    if (!LevelJson::findArray(root, "scores", list, error))
        return false;
    if (!list || list->Size() < 3) {
        error = "scores: missing or fewer than three entries";
        return false;
    }
    for (rapidjson::SizeType i = 0; i < 3; ++i)
        if (!LevelJson::toInt((*list)[i], scores[i], LevelJson::at("scores", i), error))
            return false;
    return true;
}

// Unpacks a bit mask in which bit n stands for colour n + 1. Mask 45 (binary 101101) gives colours
// 1, 3, 4 and 6, a count of 4 and a weight of 100 for each. A missing key reads as 0 and leaves no
// colours; bits beyond the last colour are ignored.
bool LevelInfo::readColors(const rapidjson::Value& root, std::string& error)
{
    int mask = 0;
    if (!LevelJson::readInt(root, "color", mask, "", error))
        return false;
    colorCount = 0;
    for (int bit = 0; bit < CandyColor::Count; ++bit) {
        colors[bit] = 0;
        colorWeights[bit] = 0;
    }
    for (int bit = 0; bit < CandyColor::Count; ++bit) {
        if (mask & (1 << bit)) {
            // Colours are packed at the front in ascending order; colours[i] and colorWeights[i]
            // belong together.
            colors[colorCount] = bit + 1;
            colorWeights[colorCount] = 100;
            ++colorCount;
        }
    }
    return true;
}

// A missing list leaves the level without boards and is not an error here. One bad window refuses
// the file.
bool LevelInfo::readBoards(const rapidjson::Value& root, std::string& error)
{
    const rapidjson::Value* list = nullptr;
    if (!LevelJson::findArray(root, "boards", list, error))
        return false;
    boards.clear();
    if (list) {
        for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
            BoardInfo board;
            if (!board.init(static_cast<int>(i), (*list)[i], error))
                return false;
            boards.add(board);
        }
    }
    boardCount = boards.count;
    return true;
}

// Code 0 decodes to a cell that is not playable and has no belt, walls or portals, so cells absent
// from "map" stay out of play.
void LevelInfo::clearMap()
{
    for (int r = 0; r < kLevelMapRows; ++r) {
        for (int c = 0; c < kLevelMapCols; ++c) {
            cells[r][c].init(r, c, 0);
            initCandies[r][c] = InitCandyInfo{};
        }
    }
}

bool LevelInfo::readMap(const rapidjson::Value& root, std::string& error)
{
    return readTriples(root, "map", error, [this](int r, int c, uint32_t code, const std::string&, std::string&) {
        // Replaces the whole cell, so the last triple for a position wins. Any 32-bit pattern is
        // accepted.
        cells[r][c].init(r, c, code);
        return true;
    });
}

bool LevelInfo::readLayout(const rapidjson::Value& root, std::string& error)
{
    return readTriples(root, "layout", error,
                       [this](int r, int c, uint32_t code, const std::string& field, std::string& err) {
                           InitCandyInfo& info = initCandies[r][c];
                           info.init(code);
                           // The colour field is 4 bits wide and can hold up to 15, more than
                           // there are colours. The piece is already stored when the check fails,
                           // which is why a refused file can leave the object partly filled.
                           return checkColor(info.color, field, err);
                       });
}

bool LevelInfo::readLayout2(const rapidjson::Value& root, std::string& error)
{
    return readTriples(root, "layout2", error,
                       [this](int r, int c, uint32_t code, const std::string& field, std::string& err) {
                           InitCandyInfo& info = initCandies[r][c];
                           info.initExtra(code);
                           // A magic hat looks its goal up in the goal tables.
                           if (info.extra >= TargetId::Count) {
                               err = field + ": goal " + std::to_string(info.extra) + " is not a goal kind (0..31)";
                               return false;
                           }
                           return true;
                       });
}

// Walks records of varying length: row, column, ratio, n, then n piece codes. In a list of 6
// elements with n = 2, the codes sit at 4 and 5 and the next record would start at 6, which ends
// the loop.
bool LevelInfo::readGenerators(const rapidjson::Value& root, std::string& error)
{
    const rapidjson::Value* list = nullptr;
    if (!LevelJson::findArray(root, "generators", list, error))
        return false;
    if (!list)
        return true;
    const rapidjson::SizeType size = list->Size();
    rapidjson::SizeType i = 0;
    while (i < size) {
        const std::string field = LevelJson::at("generators", i);
        // Since i is below size, the unsigned subtraction cannot wrap. It also guarantees the four
        // header reads and the `size - i - 4` further down.
        if (size - i < 4) {
            error = field + ": record cut short (needs row, column, ratio and count)";
            return false;
        }
        int row = 0, col = 0, ratio = 0, n = 0;
        if (!LevelJson::toInt((*list)[i], row, field, error) ||
            !LevelJson::toInt((*list)[i + 1], col, LevelJson::at("generators", i + 1), error) ||
            !LevelJson::toInt((*list)[i + 2], ratio, LevelJson::at("generators", i + 2), error) ||
            !LevelJson::toInt((*list)[i + 3], n, LevelJson::at("generators", i + 3), error))
            return false;
        if (!isInsideLevelMap(row, col)) {
            error = field + ": cell (" + std::to_string(row) + ", " + std::to_string(col) +
                    ") is outside the 40 by 40 map";
            return false;
        }
        // n must be known to fit before the codes are read; the sign test comes first because the
        // cast would turn a negative n into a huge number.
        if (n < 0 || static_cast<rapidjson::SizeType>(n) > size - i - 4) {
            error = LevelJson::at("generators", i + 3) + ": record cut short (" + std::to_string(n) +
                    " kinds announced)";
            return false;
        }
        CellInfo& cell = cells[row][col];
        cell.genRatio = ratio;
        for (int k = 0; k < n; ++k) {
            const rapidjson::SizeType at = i + 4 + static_cast<rapidjson::SizeType>(k);
            uint32_t code = 0;
            if (!LevelJson::toCode((*list)[at], code, LevelJson::at("generators", at), error))
                return false;
            // An Empty id gives type None here, which ends the cell's count of generator kinds at
            // that slot.
            const CandyKind kind{getCandyType(GeneratorCode::kId.decode(code)), GeneratorCode::kColor.decode(code),
                                 GeneratorCode::kValue.decode(code), 0};
            if (!checkColor(kind.color, LevelJson::at("generators", at), error))
                return false;
            // A cell has two slots. Codes past the second are still checked, then dropped.
            if (k < 2)
                cell.genKinds[k] = kind;
        }
        i += 4 + static_cast<rapidjson::SizeType>(n);
    }
    return true;
}

// A missing list means no tutorial. Steps keep their file order, as a step's position is its
// number.
bool LevelInfo::readTutorials(const rapidjson::Value& root, std::string& error)
{
    const rapidjson::Value* list = nullptr;
    if (!LevelJson::findArray(root, "tutorials", list, error))
        return false;
    tutorials.clear();
    if (!list)
        return true;
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        TutorialInfo step;
        if (!step.init(static_cast<int>(i), (*list)[i], error))
            return false;
        tutorials.push_back(std::move(step));
    }
    return true;
}

// The order matters: linking removes lone belt cells and sets the next positions that listing
// follows. Listing and grouping append, so the caller clears both lists first.
void LevelInfo::initConstruct()
{
    linkConveyers();
    listConveyers();
    groupShutters();
}

// Joins neighbouring belt cells in both directions, then ties the last cell of each open belt back
// to its first. Belts Right at (2, 3), (2, 4) and (2, 5) link in that order, and (2, 5) then gets
// (2, 3) as its next cell.
void LevelInfo::linkConveyers()
{
    // The position a belt cell is fed from (or feeds) when that position is a playable cell.
    auto beltCell = [this](const pro::IntVec2& p) -> CellInfo* {
        if (!isInsideLevelMap(p))
            return nullptr;
        CellInfo& cell = cells[p.x][p.y];
        return cell.playable ? &cell : nullptr;
    };
    for (int r = 0; r < kLevelMapRows; ++r) {
        for (int c = 0; c < kLevelMapCols; ++c) {
            CellInfo& cell = cells[r][c];
            if (!cell.playable || cell.conveyer == ConveyerType::None)
                continue;
            const pro::IntVec2 here{r, c};
            CellInfo* next = beltCell(conveyerNextPos(cell.conveyer, r, c));
            // Both cells must agree. A Right cell at (2, 3) feeds (2, 4), but if that one runs
            // Left it is fed from (2, 5), so there is no link. A belt that is already a ring is
            // linked entirely by this branch.
            if (next && next->conveyer != ConveyerType::None &&
                conveyerPrevPos(next->conveyer, next->row, next->col) == here) {
                cell.nextConveyerPos = {next->row, next->col};
                next->prevConveyerPos = here;
                continue;
            }
            // This cell ends a belt: walk back to its start and close the loop. A walk is a
            // simple path through the map, so it ends within the map's cell count.
            CellInfo* start = &cell;
            for (int steps = 0; steps < kLevelMapRows * kLevelMapCols; ++steps) {
                CellInfo* prev = beltCell(conveyerPrevPos(start->conveyer, start->row, start->col));
                // Stops where no playable cell lies behind, or where that cell does not feed this
                // one. A cell without a belt has no next position and so stops the walk too.
                if (!prev || prev == &cell ||
                    conveyerNextPos(prev->conveyer, prev->row, prev->col) != pro::IntVec2{start->row, start->col})
                    break;
                start = prev;
            }
            // Conveyer codes without a direction also end here, since they have neither neighbour.
            if (start == &cell) {
                cell.conveyer = ConveyerType::None; // a lone belt cell is no belt
                continue;
            }
            cell.nextConveyerPos = {start->row, start->col};
            start->prevConveyerPos = here;
        }
    }
}

// Follows the next links from the first unlisted belt cell in row order until the loop returns to
// a listed cell. Because belts are closed, any starting cell yields the whole loop, though not
// from the belt's own start: Left belts at (2, 5), (2, 4), (2, 3) are listed as (2, 3), (2, 5),
// (2, 4).
void LevelInfo::listConveyers()
{
    static_assert(kLevelMapRows * kLevelMapCols <= 1600);
    bool listed[kLevelMapRows][kLevelMapCols] = {};
    for (int r = 0; r < kLevelMapRows; ++r) {
        for (int c = 0; c < kLevelMapCols; ++c) {
            const CellInfo& first = cells[r][c];
            if (!first.playable || first.conveyer == ConveyerType::None || listed[r][c])
                continue;
            pro::List<pro::IntVec2> loop;
            pro::IntVec2 at{r, c};
            // The map check also ends the walk on MINUS_ONE, before it could be used as an index.
            while (isInsideLevelMap(at) && !listed[at.x][at.y]) {
                listed[at.x][at.y] = true;
                loop.add(at);
                at = cells[at.x][at.y].nextConveyerPos;
            }
            conveyerLists.push_back(loop);
        }
    }
}

// Scanning rows from the top meets each run at its highest cell, and taken cells are struck off so
// that they join one group only. Twelve shutters down a column from row 3 give rows 3 to 12, then
// rows 13 and 14. Neighbouring columns are never merged.
void LevelInfo::groupShutters()
{
    constexpr int kGroupMax = 10;
    bool pending[kLevelMapRows][kLevelMapCols] = {};
    for (int r = 0; r < kLevelMapRows; ++r)
        for (int c = 0; c < kLevelMapCols; ++c)
            pending[r][c] = cells[r][c].playable && initCandies[r][c].shutter != 0;
    for (int r = 0; r < kLevelMapRows; ++r) {
        for (int c = 0; c < kLevelMapCols; ++c) {
            if (!pending[r][c])
                continue;
            pro::List<pro::IntVec2> group;
            // The row limit has to be tested before `pending` is indexed.
            for (int k = 0; k < kGroupMax && r + k < kLevelMapRows && pending[r + k][c]; ++k) {
                pending[r + k][c] = false;
                group.add({r + k, c});
            }
            shutterGroups.push_back(group);
        }
    }
}

// Looks only at real goals, so asking for None gives false.
bool LevelInfo::hasTarget(TargetIdValue target) const
{
    for (int i = 0; i < targetCount; ++i)
        if (targets[i].target == target)
            return true;
    return false;
}

// Gives 0 without boards. Rows and columns are maximised separately: boards of 10 by 3 and 4 by 9
// give 10 and 9, a size neither board has.
int LevelInfo::getBoardMaxRows() const
{
    int most = 0;
    for (const BoardInfo& b : boards)
        most = b.rows > most ? b.rows : most;
    return most;
}

int LevelInfo::getBoardMaxCols() const
{
    int most = 0;
    for (const BoardInfo& b : boards)
        most = b.cols > most ? b.cols : most;
    return most;
}

// A colour counts only while its weight is above zero; being in the list is not enough.
bool LevelInfo::hasGenColor(CandyColorValue color) const
{
    for (int i = 0; i < colorCount; ++i)
        if (colors[i] == color && colorWeights[i] > 0)
            return true;
    return false;
}
