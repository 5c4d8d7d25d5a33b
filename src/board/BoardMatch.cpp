// Match detection and swaps: the shape a piece forms at its cell, whether a swap or a tap is
// allowed and what it sets off, the groups a committed move registers, and the swap animations.

#include <algorithm>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/CandyList.h"
#include "board/MatchGrid.h"
#include "board/MatchInfo.h"
#include "engine/actions/Actions.h"

namespace {

constexpr float kSlideTime = 0.12f;
constexpr float kBumpReach = 0.3f; // of a cell, towards the refused partner
constexpr float kSquash = 0.82f;
constexpr float kStretch = 1.f / kSquash;
// What a combination answers; a coloured piece combined with a rainbow may answer more.
constexpr int kCombinationValue = 10;
constexpr int kActivationValue = 1;

bool isColoredPiece(int type) { return type == CandyType::Color || type == CandyType::Timebomb; }
bool isLineType(int type) { return type == CandyType::Vertical || type == CandyType::Horizontal; }
bool isLineBombOrPlane(int type)
{
    return isLineType(type) || type == CandyType::Bomb || type == CandyType::Plane;
}

// The pairs that fire as a special combination when swapped (the partner's type is 0 for an
// empty cell).
bool isCombination(int mover, int partner)
{
    if (mover == CandyType::Rainbow)
        return isColoredPiece(partner) || isSpecialType(partner);
    if (isLineBombOrPlane(mover))
        return isSpecialType(partner);
    return isColoredPiece(mover) && partner == CandyType::Rainbow;
}

void writeInfo(int* info, int row, int col, int up, int left, int down, int right, int kind, int corner)
{
    if (!info)
        return;
    const int values[MatchInfo::Size] = {row, col, up, left, down, right, kind, corner};
    std::copy(values, values + MatchInfo::Size, info);
}

// ---- what the rules read --------------------------------------------------------------------

// The board itself: pieces, cells and walls as they are.
class LiveView {
public:
    explicit LiveView(Board& board) : _board(board) {}

    int centre(int r, int c) const
    {
        const CandySprite* piece = _board.getCandy(r, c);
        return piece && piece->isExplodable() ? matchCodeOf(piece) : 0;
    }
    int neighbour(int r, int c) const
    {
        const CandySprite* piece = _board.getCandy(r, c);
        const Cell* cell = piece ? _board.cells[r][c] : nullptr;
        return cell && cell->matchLock <= 0 ? matchCodeOf(piece) : 0;
    }
    // A cell a swap may take a piece from or into.
    bool swappable(int r, int c) const
    {
        const Cell* cell = _board.getCell(r, c);
        return cell && cell->playable && cell->moveLock <= 0 && cell->swapLock <= 0;
    }
    bool topWall(int r, int c) const { return _board.cells[r][c]->hasTopWall(); }
    bool leftWall(int r, int c) const { return _board.cells[r][c]->hasLeftWall(); }
    bool hasPiece(int r, int c) const { return _board.candies[r][c] != nullptr; }
    bool movable(int r, int c) const { return _board.candies[r][c]->isMovable(); }
    bool singly(int r, int c) const { return _board.candies[r][c]->isSinglyExplodable(); }
    int type(int r, int c) const { return _board.candies[r][c] ? _board.candies[r][c]->kind.type : 0; }
    void exchange(int r1, int c1, int r2, int c2)
    {
        _board.swapCandiesInternal(_board.toGlobal({r1, c1}), _board.toGlobal({r2, c2}));
    }

private:
    Board& _board;
};

// A wall between two neighbouring cells (both swappable) on the way in the direction.
template <class View>
bool isWalled(const View& view, int row, int col, int toRow, int toCol, int dir)
{
    switch (dir) {
    case pro::Direction::UP: return view.topWall(row, col);
    case pro::Direction::LEFT: return view.leftWall(row, col);
    case pro::Direction::DOWN: return view.topWall(toRow, toCol);
    default: return view.leftWall(toRow, toCol);
    }
}

// ---- match shapes --------------------------------------------------------------------------

// Reads the runs around one centre and works out the group it forms. Members are listed from the
// board's grid, so a list is filled only through the live view.
template <class View>
class MatchProbe {
public:
    MatchProbe(const Board& board, const View& view, int row, int col)
        : _board(board), _view(view), _row(row), _col(col)
    {}

    // The size value (H + 1), 0 when nothing forms; with a list the centre and the members are
    // appended and the list's shape is set; with info the arms taken are written.
    int run(CandyList* list, int* info)
    {
        _code = _view.centre(_row, _col);
        if (_code == 0)
            return 0;
        _carpet = (_code & kCarpetBit) != 0;
        _left = runLength(0, -1);
        _right = runLength(0, 1);
        _up = runLength(-1, 0);
        _down = runLength(1, 0);
        const int h = workOutShape();
        if (h <= 0)
            return 0;
        takeArms();
        if (list)
            appendMembers(*list);
        writeInfo(info, _row, _col, _takeUp, _takeLeft, _takeDown, _takeRight, MatchInfo::AtMover, _corner);
        return h + 1;
    }

private:
    // A piece next to the centre that counts for a run: of the centre's colour, free to match,
    // not claimed, at rest; a carpet roll matches only carpet rolls. Any other type of the colour
    // counts.
    bool isMatchable(int row, int col, bool carpetRule) const
    {
        const int code = _view.neighbour(row, col);
        if ((code & kColorBits) != (_code & kColorBits))
            return false;
        return !carpetRule || (code & kCarpetBit) != 0;
    }

    int runLength(int dRow, int dCol) const
    {
        int n = 0;
        while (isMatchable(_row + dRow * (n + 1), _col + dCol * (n + 1), _carpet))
            ++n;
        return n;
    }

    // Sets the shape and answers H (0: nothing forms).
    int workOutShape()
    {
        const int f = _left + _right;
        const int g = _up + _down;
        _vertical = f < g;
        if (_carpet) {
            if (f < 2 && g < 2)
                return 0;
            _shape = ConvertType::None;
            return 2;
        }
        int h = 0;
        // The long run decides; its cross arms count when they are lines of their own.
        const int line = _vertical ? g : f;
        const int cross = _vertical ? f : g;
        const int crossA = _vertical ? _left : _up;
        const int crossB = _vertical ? _right : _down;
        if (line >= 6) {
            _shape = ConvertType::Rainbow;
            h = line;
        } else if (line == 4 || line == 5) {
            _shape = ConvertType::Rainbow;
            h = line + (crossA >= 2 ? crossA : 0) + (crossB >= 2 ? crossB : 0);
        } else if (line == 3) {
            // Four in a column makes a Horizontal piece, four in a row a Vertical one.
            _shape = cross >= 2  ? ConvertType::Bomb
                     : _vertical ? ConvertType::Horizontal
                                 : ConvertType::Vertical;
            h = cross >= 2 ? line + cross : 3;
        } else if (!_vertical && f == 2 && g == 2) {
            _shape = ConvertType::Bomb;
            h = 4;
        }
        if (h == 0 && f > 0 && g > 0 && findSquare()) {
            _shape = ConvertType::Plane;
            h = 3;
        }
        if (h == 0 && (f == 2 || g == 2)) {
            _shape = ConvertType::None;
            h = 2;
        }
        return h;
    }

    bool findSquare()
    {
        struct Corner {
            bool arms;
            int dRow, dCol, corner;
        };
        const Corner corners[4] = {
            {_left >= 1 && _up >= 1, -1, -1, MatchInfo::UpLeft},
            {_right >= 1 && _up >= 1, -1, 1, MatchInfo::UpRight},
            {_left >= 1 && _down >= 1, 1, -1, MatchInfo::DownLeft},
            {_right >= 1 && _down >= 1, 1, 1, MatchInfo::DownRight},
        };
        for (const Corner& c : corners) {
            if (c.arms && isMatchable(_row + c.dRow, _col + c.dCol, false)) {
                _corner = c.corner;
                _diagRow = _row + c.dRow;
                _diagCol = _col + c.dCol;
                return true;
            }
        }
        return false;
    }

    // The arms that belong to the group.
    void takeArms()
    {
        bool column = true, row = true;
        switch (_shape) {
        case ConvertType::None: column = _vertical, row = !_vertical; break;
        case ConvertType::Horizontal: row = false; break;
        case ConvertType::Vertical: column = false; break;
        default: break; // bombs, squares and rainbows take both runs
        }
        _takeUp = column ? _up : 0;
        _takeDown = column ? _down : 0;
        _takeLeft = row ? _left : 0;
        _takeRight = row ? _right : 0;
        if (_shape == ConvertType::Rainbow) {
            // Beside the long run only the arms that are lines of two or more join.
            int& a = _vertical ? _takeLeft : _takeUp;
            int& b = _vertical ? _takeRight : _takeDown;
            a = a >= 2 ? a : 0;
            b = b >= 2 ? b : 0;
        }
    }

    void add(CandyList& list, int row, int col) const { list.members.add(_board.candies[row][col]); }

    void addVerticalRun(CandyList& list) const
    {
        for (int r = _row - _takeUp; r <= _row + _takeDown; ++r)
            if (r != _row)
                add(list, r, _col);
    }

    void addHorizontalRun(CandyList& list) const
    {
        for (int c = _col - _takeLeft; c <= _col + _takeRight; ++c)
            if (c != _col)
                add(list, _row, c);
    }

    void appendMembers(CandyList& list) const
    {
        list.shape = _shape;
        add(list, _row, _col);
        // The column first when it is the long run, and for bombs and squares.
        const bool columnFirst = _vertical || _shape == ConvertType::Bomb || _shape == ConvertType::Plane;
        if (columnFirst) {
            addVerticalRun(list);
            addHorizontalRun(list);
        } else {
            addHorizontalRun(list);
            addVerticalRun(list);
        }
        if (_shape == ConvertType::Plane)
            add(list, _diagRow, _diagCol);
    }

    const Board& _board;
    const View& _view;
    int _row, _col;
    int _code = 0; // the centre's match code
    bool _carpet = false;
    bool _vertical = false; // the column is the longer run (f < g)
    int _left = 0, _right = 0, _up = 0, _down = 0;
    int _takeLeft = 0, _takeRight = 0, _takeUp = 0, _takeDown = 0;
    ConvertType _shape = ConvertType::None;
    int _corner = MatchInfo::NoCorner;
    int _diagRow = 0, _diagCol = 0;
};

} // namespace

int Board::canBeBroken(pro::IntVec2 pos, CandyList* list, bool reserve, int* info)
{
    if (!isInsideLocal(pos.x, pos.y))
        return 0;
    const int before = list ? list->members.count : 0;
    const LiveView live(*this);
    MatchProbe<LiveView> probe(*this, live, pos.x, pos.y);
    const int value = probe.run(list, info);
    if (!list)
        return value;
    if (value == 0)
        return 0;
    if (reserve)
        for (int i = before; i < list->members.count; ++i)
            list->members[i]->reserved = true;
    return list->members.count;
}

// ---- swaps and taps -------------------------------------------------------------------------

namespace {

// A new group of one activated special.
CandyList* activationList(CandySprite* piece, bool byUser, CandySprite* grassA, CandySprite* grassB)
{
    auto* list = new CandyList(1);
    list->members.add(piece);
    list->byUser = byUser;
    list->calcBottomGrassFlag(grassA, grassB);
    return list;
}

// The swap and tap rules on either view. Only the live view commits: the groups it registers list
// the board's pieces. Cells are kept as plain rows and columns: this runs hundreds of times a frame.
template <class View>
int swapRules(Board& board, View& view, int row, int col, pro::TDirection dir, pro::IntVec2* other,
              bool commit, bool byUser, int* info)
{
    if (other)
        *other = pro::IntVec2::MINUS_ONE;
    if (!board.isInsideLocal(row, col) || !view.swappable(row, col) || !view.hasPiece(row, col))
        return -1;
    CandySprite* mover = board.candies[row][col];
    if (dir == pro::Direction::NONE) {
        if (!view.singly(row, col))
            return -1;
        if (commit)
            board.pendingLists.add(activationList(mover, byUser, mover, nullptr));
        writeInfo(info, row, col, 0, 0, 0, 0, MatchInfo::Activation, 0);
        return kActivationValue;
    }
    if (!view.movable(row, col))
        return -1;
    int toRow = row, toCol = col;
    switch (dir) {
    case pro::Direction::UP: --toRow; break;
    case pro::Direction::LEFT: --toCol; break;
    case pro::Direction::DOWN: ++toRow; break;
    case pro::Direction::RIGHT: ++toCol; break;
    default: return -1;
    }
    if (!board.isInsideLocal(toRow, toCol) || !view.swappable(toRow, toCol) ||
        isWalled(view, row, col, toRow, toCol, dir))
        return -1;
    const bool partnered = view.hasPiece(toRow, toCol);
    if (partnered && !view.movable(toRow, toCol))
        return -1;
    if (other)
        *other = board.toGlobal({toRow, toCol});
    CandySprite* partner = board.candies[toRow][toCol];

    const int t1 = view.type(row, col);
    const int t2 = partnered ? view.type(toRow, toCol) : CandyType::None;
    const bool colored = isColoredPiece(t1) || isColoredPiece(t2);
    if (isCombination(t1, t2)) {
        if (commit) {
            auto* list = new CandyList(2);
            list->members.add(mover);
            list->members.add(partner);
            list->byUser = byUser;
            list->dir = dir;
            list->calcBottomGrassFlag(mover, partner);
            board.pendingLists.add(list);
        }
        writeInfo(info, row, col, dir == pro::Direction::UP, dir == pro::Direction::LEFT,
                  dir == pro::Direction::DOWN, dir == pro::Direction::RIGHT, MatchInfo::Combination, 0);
        if (!colored || !commit)
            return kCombinationValue;
        // A coloured piece swapped into a rainbow leaves behind the special its own match would
        // have made: the match is worked out but not registered.
        const bool moverColored = isColoredPiece(t1);
        CandySprite* coloredPiece = moverColored ? mover : partner;
        view.exchange(row, col, toRow, toCol);
        CandyList match(8);
        // It stands on the other cell once exchanged.
        MatchProbe<View> probe(board, view, moverColored ? toRow : row, moverColored ? toCol : col);
        const int value = probe.run(&match, nullptr);
        coloredPiece->convertType = value > 0 ? match.shape : ConvertType::None;
        view.exchange(row, col, toRow, toCol);
        return std::max(kCombinationValue, value);
    }

    // A special fires when moved; by the player's hand also when it is the partner.
    int activated = -1; // 0 the mover, 1 the partner
    if (view.singly(row, col))
        activated = 0;
    else if (byUser && partnered && view.singly(toRow, toCol))
        activated = 1;
    if (activated >= 0) {
        CandySprite* fired = activated == 0 ? mover : partner;
        if (commit)
            board.pendingLists.add(activationList(fired, byUser, mover, partner));
        writeInfo(info, activated == 0 ? row : toRow, activated == 0 ? col : toCol, 0, 0, 0, 0,
                  MatchInfo::Activation, 0);
        if (!byUser)
            return kActivationValue;
    }
    const int floor = activated >= 0 ? kActivationValue : 0;
    if (!colored)
        return floor;

    // Evaluation: the two pieces exchanged, each cell asked what it forms now. The mover's cell
    // holds the partner and the partner's cell the mover; the cell an activated special now
    // stands on is not asked (the special fires, it does not match).
    view.exchange(row, col, toRow, toCol);
    int best = 0;
    int bestInfo[MatchInfo::Size]; // written with the best value whenever info is asked for
    for (int i = 0; i < 2; ++i) {
        if ((activated == 0 && i == 1) || (activated == 1 && i == 0))
            continue;
        int cellInfo[MatchInfo::Size];
        CandyList* list = commit ? new CandyList(8) : nullptr;
        MatchProbe<View> probe(board, view, i == 0 ? row : toRow, i == 0 ? col : toCol);
        const int value = probe.run(list, info ? cellInfo : nullptr);
        if (value <= 0) {
            delete list;
            continue;
        }
        if (list) {
            list->byUser = byUser; // the player's moved piece is the centre: it becomes the special
            list->calcBottomGrassFlag();
            board.pendingLists.add(list);
            // The match explodes before the special that fires with it.
            if (activated >= 0) {
                pro::List<CandyList*>& lists = board.pendingLists;
                std::swap(lists[lists.count - 1], lists[lists.count - 2]);
            }
        }
        if (value > best) { // ties go to the mover's cell, asked first
            best = value;
            if (info) {
                std::copy(cellInfo, cellInfo + MatchInfo::Size, bestInfo);
                bestInfo[MatchInfo::Kind] = i == 0 ? MatchInfo::AtMover : MatchInfo::AtPartner;
            }
        }
    }
    view.exchange(row, col, toRow, toCol);
    if (info && best > 0)
        std::copy(bestInfo, bestInfo + MatchInfo::Size, info);
    return std::max(floor, best);
}

} // namespace

int Board::canSwapCandies(const pro::IntVec2& pos, pro::TDirection dir, pro::IntVec2* other, bool commit,
                          bool byUser, int* info)
{
    // A search reads the grid it captured; a move that registers its groups reads the board.
    if (MatchGrid* grid = commit ? nullptr : MatchGrid::activeFor(this))
        return swapRules(*this, *grid, pos.x, pos.y, dir, other, false, byUser, info);
    LiveView live(*this);
    return swapRules(*this, live, pos.x, pos.y, dir, other, commit, byUser, info);
}

void Board::swapCandiesInternal(const pro::IntVec2& a, const pro::IntVec2& b)
{
    if (!isInsideGlobal(a.x, a.y) || !isInsideGlobal(b.x, b.y))
        return;
    CandySprite*& atA = candies[a.x - info.startRow][a.y - info.startCol];
    CandySprite*& atB = candies[b.x - info.startRow][b.y - info.startCol];
    std::swap(atA, atB);
    if (atA)
        atA->pos = a;
    if (atB)
        atB->pos = b;
}

void Board::swapCandiesInternal(CandySprite* a, CandySprite* b)
{
    if (!a || !b)
        return;
    const pro::IntVec2 posA = a->pos;
    const pro::IntVec2 posB = b->pos;
    swapCandiesInternal(posA, posB);
}

// ---- animations and the tapped special ------------------------------------------------------

namespace {

// The slide from one cell to another on screen (a row down is a negative y).
eng::Vec2 slideBetween(const BoardHost* layer, const pro::IntVec2& from, const pro::IntVec2& to)
{
    const eng::Size cell = layer ? layer->cellSize : gMatchDefCellSize;
    return {cell.width * static_cast<float>(to.y - from.y), -cell.height * static_cast<float>(to.x - from.x)};
}

// Holds the board for an animation of `seconds`, then runs `done` and lets go. The hold is timed
// on the layer, not on the moving piece: a piece taken off the board mid-slide (its actions
// stopped as it goes back to its pool) cannot leave the board busy.
void holdBoard(Board& board, float seconds, std::function<void()> done)
{
    ++board.busyCount;
    auto release = [&board, done] {
        if (done)
            done();
        --board.busyCount;
    };
    eng::Node* host = board.layer ? board.layer->getHostNode() : nullptr;
    if (!host) {
        release();
        return;
    }
    host->runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create(release)));
}

} // namespace

void Board::playSwapAnimation(CandySprite* piece, const pro::IntVec2& target, std::function<void()> done)
{
    hintCandies.clear();
    hintsShown = false;
    if (!piece) {
        if (done)
            done();
        return;
    }
    CandySprite* partner = getCandyGlobal(target);
    const eng::Vec2 offset = slideBetween(layer, piece->pos, target);
    const int t1 = piece->kind.type;
    if (partner && isSpecialType(t1) && isSpecialType(partner->kind.type)) {
        // Two specials: the mover slides onto its partner. It stays in its own cell when the
        // partner is the one that fires (a rainbow, or a plane taking a line or a bomb along).
        const int t2 = partner->kind.type;
        const bool merges = t1 != CandyType::Rainbow &&
                            (t2 == CandyType::Rainbow || (t2 == CandyType::Plane && t1 != CandyType::Plane));
        if (!merges)
            swapCandiesInternal(piece->pos, target);
    } else {
        swapCandiesInternal(piece->pos, target);
        if (partner)
            partner->runAction(eng::MoveBy::create(kSlideTime, eng::Vec2(-offset.x, -offset.y)));
    }
    piece->runAction(eng::MoveBy::create(kSlideTime, offset));
    holdBoard(*this, kSlideTime, std::move(done));
}

void Board::playNoSwapAnimation(CandySprite* piece, const pro::IntVec2& target, std::function<void()> done)
{
    hintsShown = false;
    if (!piece) {
        if (done)
            done();
        return;
    }
    const eng::Vec2 slide = slideBetween(layer, piece->pos, target);
    const eng::Vec2 reach(slide.x * kBumpReach, slide.y * kBumpReach);
    if (CandySprite* partner = getCandyGlobal(target)) {
        const bool across = target.x == piece->pos.x;
        const float sx = across ? kSquash : kStretch;
        const float sy = across ? kStretch : kSquash;
        partner->runAction(eng::Sequence::create(eng::ScaleBy::create(kSlideTime, sx, sy),
                                                 eng::ScaleBy::create(kSlideTime, sy, sx)));
    }
    piece->runAction(eng::Sequence::create(eng::MoveBy::create(kSlideTime, reach),
                                           eng::MoveBy::create(kSlideTime, eng::Vec2(-reach.x, -reach.y))));
    holdBoard(*this, 2.f * kSlideTime, std::move(done));
}

void Board::registerSingleSelection(CandySprite* piece, std::function<void()> done)
{
    hintCandies.clear();
    hintsShown = false;
    if (piece)
        pendingLists.add(activationList(piece, true, piece, nullptr));
    if (done)
        done();
}
