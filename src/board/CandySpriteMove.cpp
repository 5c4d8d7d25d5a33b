// Movement scripts of a piece: gravity moves the piece in the grid at once and records how it
// gets there; once the drop pass is done the script plays as one action sequence, and the piece
// lands with a small bounce in the direction of its cell's flow.

#include "board/CandySprite.h"

#include <cstdlib>
#include <vector>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Cell.h"
#include "board/TopCandySprite.h"
#include "common/SoundManager.h"
#include "engine/actions/Actions.h"

namespace {

constexpr int kLandingSound = 44;
constexpr float kBounceWait = 0.05f;
constexpr float kBounceShare = 0.08f; // of the cell height
constexpr float kBounceOutTime = 0.08f;
constexpr float kBounceBackTime = 0.09f;
constexpr int kCarriedCoverZ = 1000;
const char* const kBounceKey = "onEndMove";

CandyPath::STEP makeStep(StepKind kind)
{
    CandyPath::STEP step;
    step.kind = kind;
    return step;
}

} // namespace

void CandySprite::reserveMoveTo(int row, int col)
{
    if (board && board->getCandyGlobal(pos) == this) {
        // Only a piece that stands in its cell leaves it, with the ice over it: a new piece that
        // enters from its spawn position must not take the piece or cover that lies there.
        board->setCandyGlobal(pos.x, pos.y, nullptr);
        CandySprite* top = board->getTopmostCandyGlobal(pos.x, pos.y);
        if (top && isCoverType(top->kind.type) && top->isMovable()) {
            auto* cover = static_cast<TopCandySprite*>(top);
            cover->onDetach();
            board->removeTopCandyGlobal(pos.x, pos.y, cover);
            board->addTopCandyGlobal(row, col, cover);
            cover->pos = {row, col};
            cover->onAttach();
            carriedTop = cover;
        }
    }
    if (board)
        board->setCandyGlobal(row, col, this);
    pos = {row, col};
}

void CandySprite::addMoveStep(int row, int col, int rotation)
{
    const int dRow = row - pos.x;
    const int dCol = col - pos.y;
    if (dRow == 0 && dCol == 0)
        return;
    CandyPath::STEP step = makeStep(StepKind::Move);
    step.direction = static_cast<int16_t>((dRow > 0 ? pro::Direction::DOWN : dRow < 0 ? pro::Direction::UP : 0) |
                                          (dCol > 0 ? pro::Direction::RIGHT : dCol < 0 ? pro::Direction::LEFT : 0));
    step.distance = static_cast<int16_t>(dRow == 0 ? std::abs(dCol) : std::abs(dRow));
    step.rotation = static_cast<int16_t>(rotation);
    path.addStep(step);
}

bool CandySprite::addNextMovePos(int row, int col, float delay)
{
    if (pos == pro::IntVec2(row, col))
        return false;
    CandyPath::STEP wait = makeStep(StepKind::Delay);
    wait.delay = delay;
    path.addStep(wait);
    path.addStep(makeStep(StepKind::Appear));
    addMoveStep(row, col, 0);
    reserveMoveTo(row, col);
    setOpacity(0);
    setVisible(false);
    return true;
}

bool CandySprite::addNextMovePos(int row, int col, bool, int rotation)
{
    if (pos == pro::IntVec2(row, col))
        return false;
    addMoveStep(row, col, rotation);
    reserveMoveTo(row, col);
    return true;
}

bool CandySprite::addNextMovePos(int row, int col, pro::TDirection in, pro::TDirection out)
{
    if (pos == pro::IntVec2(row, col))
        return false;
    CandyPath::STEP enter = makeStep(StepKind::HoleIn);
    enter.direction = static_cast<int16_t>(in);
    enter.row = static_cast<int16_t>(pos.x);
    enter.col = static_cast<int16_t>(pos.y);
    path.addStep(enter);
    CandyPath::STEP leave = makeStep(StepKind::HoleOut);
    leave.direction = static_cast<int16_t>(out);
    leave.row = static_cast<int16_t>(row);
    leave.col = static_cast<int16_t>(col);
    path.addStep(leave);
    reserveMoveTo(row, col);
    return true;
}

void CandySprite::startMoving()
{
    state = CandyState::Moving;
    if (carriedTop && carriedTop->getParent() != this) {
        // The cover rides on the piece, drawn over it at the piece's own scale.
        eng::RefPtr<CandySprite> keep(carriedTop);
        if (carriedTop->getParent())
            carriedTop->removeFromParentAndCleanup(false);
        addChild(carriedTop, kCarriedCoverZ);
        carriedTop->setPosition(eng::Vec2::ZERO);
        carriedTop->setScale(1.f);
    }
    std::vector<eng::FiniteTimeAction*> actions;
    path.makeAction(actions, board);
    actions.push_back(eng::CallFunc::create([this] { endMove(); }));
    runAction(eng::Sequence::create(actions));
    path.steps.clear();
}

void CandySprite::releaseCarriedTop()
{
    CandySprite* cover = carriedTop;
    if (!cover)
        return;
    carriedTop = nullptr;
    eng::RefPtr<CandySprite> keep(cover);
    if (cover->getParent() == this) {
        cover->removeFromParentAndCleanup(false);
        cover->setPosition(getPosition());
    }
    if (BoardHost* host = getHost())
        host->addTopCandy(cover);
}

void CandySprite::endMove()
{
    releaseCarriedTop();
    pro::SoundManager::playEffectSound(kLandingSound);
    // A blast that reached the piece on its way has made it Destroying; its hit is still due.
    if (state == CandyState::Moving)
        state = CandyState::OnBoard;
    unschedule(kBounceKey);
    scheduleOnce([this](float) { onEndMove(); }, kBounceWait, kBounceKey);
}

void CandySprite::onEndMove()
{
    if (state != CandyState::OnBoard || !board)
        return;
    const Cell* cell = getCell();
    BoardHost* host = getHost();
    if (!cell || !host)
        return;
    const float a = kBounceShare * host->cellSize.height;
    eng::Vec2 offset;
    switch (cell->gravity) {
    case pro::Direction::UP: offset = {0.f, -a}; break;
    case pro::Direction::LEFT: offset = {a, 0.f}; break;
    case pro::Direction::DOWN: offset = {0.f, a}; break;
    case pro::Direction::RIGHT: offset = {-a, 0.f}; break;
    default: return;
    }
    runAction(eng::Sequence::create(eng::MoveBy::create(kBounceOutTime, offset),
                                    eng::Spawn::create(eng::MoveBy::create(kBounceBackTime, -offset),
                                                       eng::RotateTo::create(kBounceBackTime, 0.f))));
}
