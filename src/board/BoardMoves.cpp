// Move search and hints: every swap and tap the board allows, ranked; the pieces of the best
// move as the hint, or of the tutorial step; the hint pulse, the tutorial's check of a move and
// the idle sparkle.

#include <algorithm>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/BoardRanking.h"
#include "board/CandyList.h"
#include "board/MatchGrid.h"
#include "board/MatchInfo.h"
#include "common/Math.h"
#include "common/SoundManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"
#include "model/Level.h"

namespace {

// The five slots of a cell, in index order.
constexpr int kSlotsPerCell = 5;
constexpr pro::TDirection kSlotDirections[kSlotsPerCell] = {pro::Direction::RIGHT, pro::Direction::DOWN,
                                                            pro::Direction::NONE, pro::Direction::LEFT,
                                                            pro::Direction::UP};
constexpr int kRightSlot = 0, kDownSlot = 1, kLeftSlot = 3, kUpSlot = 4;

constexpr int kHintSound = 34;
constexpr float kPulseScale = 1.3f;
constexpr float kPulseHalf = 0.3f;
constexpr int kPulses = 3;
constexpr float kPulseTime = 2.f * kPulseHalf * kPulses;
constexpr int kMostSparkles = 4;
// Only tutorial steps of this mode steer the board's hint and moves.
constexpr int kTutorialMoveMode = 1;

void addHint(pro::List<CandySprite*>& hint, CandySprite* piece)
{
    if (piece && !hint.contains(piece))
        hint.add(piece);
}

// Every slot of every cell, asked against one capture of the board; answers the slot count. A
// swap is worth the same from both of its cells only when both hold a piece and no special fires,
// so every direction is asked: a move from the left or from above may be the best. Where the two
// are sure to be worth the same, the slot already asked from the other cell is taken over.
int fillSwapSlots(Board& board, int* values)
{
    const int rows = board.info.rows, cols = board.info.cols;
    const MatchGrid::Scope search(board);
    const MatchGrid& grid = *MatchGrid::activeFor(&board);
    const int rowSlots = kSlotsPerCell * cols;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            int* slot = values + kSlotsPerCell * (r * cols + c);
            for (int s = 0; s < kSlotsPerCell; ++s) {
                if (s == kLeftSlot && c > 0 && grid.isMirrorSwap(r, c, r, c - 1))
                    slot[s] = slot[kRightSlot - kSlotsPerCell];
                else if (s == kUpSlot && r > 0 && grid.isMirrorSwap(r, c, r - 1, c))
                    slot[s] = slot[kDownSlot - rowSlots];
                else
                    slot[s] = board.canSwapCandies({r, c}, kSlotDirections[s], nullptr, false, false, nullptr);
            }
        }
    }
    return kSlotsPerCell * rows * cols;
}

} // namespace

int Board::getSwapPossibilities(int* values, int* ranks)
{
    const int n = fillSwapSlots(*this, values);
    rankByExchange(values, ranks, n);
    return n;
}

namespace {

// The first slot of the largest value: its cell (local) and direction. False when none is worth
// a move.
bool bestSlot(Board& board, pro::IntVec2& at, pro::TDirection& dir)
{
    const int n = fillSwapSlots(board, g_scoreList);
    const int best = pro::Math::getMaxIndex(g_scoreList, n);
    if (best < 0 || g_scoreList[best] < 1)
        return false;
    const int index = best / kSlotsPerCell;
    at = {index / board.info.cols, index % board.info.cols};
    dir = kSlotDirections[best % kSlotsPerCell];
    return true;
}

} // namespace

bool Board::getBestMove(pro::IntVec2& from, pro::IntVec2& to)
{
    pro::IntVec2 at;
    pro::TDirection dir = pro::Direction::NONE;
    if (!bestSlot(*this, at, dir))
        return false;
    from = toGlobal(at);
    to = from + pro::directionStep(dir);
    return true;
}

bool Board::checkAndGetHints()
{
    if (!checkQuiet())
        return true; // asked again once the board has settled
    hintCandies.clear();
    if (checkTutorialHint())
        return true;
    // Only the first ranked slot counts here: the first slot that holds the largest value.
    pro::IntVec2 at;
    pro::TDirection dir = pro::Direction::NONE;
    if (!bestSlot(*this, at, dir))
        return false;
    int match[MatchInfo::Size] = {};
    pro::IntVec2 partnerPos;
    canSwapCandies(at, dir, &partnerPos, false, false, match);
    CandySprite* mover = candies[at.x][at.y];
    CandySprite* partner = getCandyGlobal(partnerPos);
    switch (match[MatchInfo::Kind]) {
    case MatchInfo::AtMover:
    case MatchInfo::AtPartner: {
        // The piece that moves into the match, then the match's pieces around its centre.
        addHint(hintCandies, match[MatchInfo::Kind] == MatchInfo::AtMover ? partner : mover);
        const int row = match[MatchInfo::Row];
        const int col = match[MatchInfo::Col];
        for (int c = col - match[MatchInfo::Left]; c <= col + match[MatchInfo::Right]; ++c)
            if (c != col)
                addHint(hintCandies, getCandy(row, c));
        for (int r = row - match[MatchInfo::Up]; r <= row + match[MatchInfo::Down]; ++r)
            if (r != row)
                addHint(hintCandies, getCandy(r, col));
        static constexpr int kCornerStep[5][2] = {{0, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        const int corner = match[MatchInfo::Corner];
        if (corner >= MatchInfo::UpLeft && corner <= MatchInfo::DownRight)
            addHint(hintCandies, getCandy(row + kCornerStep[corner][0], col + kCornerStep[corner][1]));
        break;
    }
    case MatchInfo::Combination:
        addHint(hintCandies, mover);
        addHint(hintCandies, partner);
        break;
    default: addHint(hintCandies, getCandy(match[MatchInfo::Row], match[MatchInfo::Col])); break;
    }
    return true;
}

bool Board::checkTutorialHint()
{
    TutorialInfo* step = level ? level->getTutorialInfo(layer ? layer->turnIndex : 0) : nullptr;
    if (!step || step->mode != kTutorialMoveMode)
        return false;
    const pro::List<pro::IntVec2>& tutorialCells = step->cells;
    int color = -1; // any colour
    if (tutorialCells.count > 2) {
        // A match to show: the pieces of the colour most of the cells hold.
        int counts[CandyColor::Count + 1] = {};
        for (const pro::IntVec2& at : tutorialCells) {
            const CandySprite* piece = getCandyGlobal(at);
            if (piece && piece->kind.color >= 0 && piece->kind.color <= CandyColor::Count)
                ++counts[piece->kind.color];
        }
        color = pro::Math::getMaxIndex(counts, CandyColor::Count + 1);
    }
    for (const pro::IntVec2& at : tutorialCells) {
        CandySprite* piece = getCandyGlobal(at);
        if (piece && (color < 0 || piece->kind.color == color))
            addHint(hintCandies, piece);
    }
    return hintCandies.count > 0;
}

void Board::showHints()
{
    if (hintsShown || hintCandies.count == 0)
        return;
    pro::SoundManager::playEffectSound(kHintSound);
    hintsShown = true;
    for (CandySprite* piece : hintCandies) {
        piece->runAction(eng::Repeat::create(
            eng::Sequence::create(
                eng::EaseSineOut::create(eng::ScaleBy::create(kPulseHalf, kPulseScale)),
                eng::EaseSineIn::create(eng::ScaleBy::create(kPulseHalf, 1.f / kPulseScale))),
            kPulses));
    }
    if (layer && layer->getHostNode()) {
        layer->getHostNode()->runAction(eng::Sequence::create(
            eng::DelayTime::create(kPulseTime), eng::CallFunc::create([this] { hintsShown = false; })));
    }
}

void Board::checkTutorial(int& result, CandySprite* piece, CandySprite* partner)
{
    TutorialInfo* step = level ? level->getTutorialInfo(layer ? layer->turnIndex : 0) : nullptr;
    if (!step || step->mode != kTutorialMoveMode || step->cells.count == 0 || pendingLists.count == 0)
        return;
    const pro::List<pro::IntVec2>& want = step->cells;
    bool accepted = false;
    if (want.count == 2) {
        accepted = piece && partner &&
                   ((piece->pos == want[0] && partner->pos == want[1]) ||
                    (piece->pos == want[1] && partner->pos == want[0]));
    } else if (want.count == 1) {
        accepted = piece && !partner && piece->pos == want[0];
    } else {
        // The move makes the match the step shows: some group lies on the step's cells.
        for (CandyList* list : pendingLists) {
            if (list->members.count < want.count - 1)
                continue;
            bool inside = true;
            for (CandySprite* member : list->members)
                inside = inside && member && want.contains(member->pos);
            if (inside) {
                accepted = true;
                break;
            }
        }
    }
    if (accepted && result >= 1)
        return;
    if (!accepted)
        result = 0; // the layer plays the refused bump instead
    for (CandyList* list : pendingLists)
        delete list;
    pendingLists.clear();
}

void Board::showlight()
{
    CandySprite* candidates[kBoardMaxRows * kBoardMaxCols];
    int count = 0;
    forEachPlayedPiece([&](Cell* cell, CandySprite* piece) {
        if (piece->kind.type == CandyType::Color && isAlive(piece) && cell->isFree())
            candidates[count++] = piece;
    });
    if (count == 0)
        return;
    const int n = pro::Math::random(1, std::min(count, kMostSparkles));
    for (int i = 0; i < n; ++i) {
        const int pick = pro::Math::random(count);
        candidates[pick]->playAnim("light", false);
        std::copy(candidates + pick + 1, candidates + count, candidates + pick);
        --count;
    }
}
