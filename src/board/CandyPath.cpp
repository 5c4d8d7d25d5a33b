// A piece's movement script and the actions that play it.

#include "board/CandyPath.h"

#include <cmath>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "common/Direction.h"
#include "common/SoundManager.h"
#include "engine/actions/Actions.h"

namespace {

constexpr float kCellMoveTime = 0.09f;      // one cell; longer moves take the square root more
constexpr float kDiagonalFactor = 1.3f;
constexpr float kAppearWait = 0.045f;
constexpr float kAppearFade = 0.045f;
constexpr float kRotateTime = 0.09f;
constexpr float kDegreesPerRotation = 6.f;
constexpr float kPortalSlideTime = 0.045f;
// The two portal scales are inverses: 0.8 times 1.25 is 1, so a piece that goes in and comes out
// has its old size again. Change them together.
constexpr float kPortalInScale = 0.8f;
constexpr float kPortalOutScale = 1.25f;
constexpr int kPortalInSound = 59;
constexpr int kPortalOutSound = 58;

// One bit from each pair is needed; two bits of the same pair do not make a diagonal.
bool isDiagonal(int direction)
{
    const bool vertical = (direction & (pro::Direction::UP | pro::Direction::DOWN)) != 0;
    const bool horizontal = (direction & (pro::Direction::LEFT | pro::Direction::RIGHT)) != 0;
    return vertical && horizontal;
}

// The (row, column) step of a direction mask: a diagonal has one vertical and one horizontal bit.
pro::IntVec2 stepOf(int direction)
{
    // Here x counts rows and y counts columns, so UP is x = -1 and LEFT is y = -1. A mask without
    // bits gives (0, 0), which is no move at all.
    pro::IntVec2 step{0, 0};
    if (direction & pro::Direction::UP)
        step.x = -1;
    else if (direction & pro::Direction::DOWN)
        step.x = 1;
    if (direction & pro::Direction::LEFT)
        step.y = -1;
    else if (direction & pro::Direction::RIGHT)
        step.y = 1;
    return step;
}

// Screen offset of a move of (dRow, dCol) cells: rows grow downwards, screen y upwards.
eng::Vec2 screenOffset(const eng::Size& cell, float dRow, float dCol)
{
    return {cell.width * dCol, -cell.height * dRow};
}

// The sound is wrapped in an action so that it plays when the sequence reaches it, not when the
// script is turned into actions.
eng::FiniteTimeAction* playSound(int id)
{
    return eng::CallFunc::create([id] { pro::SoundManager::playEffectSound(id); });
}

} // namespace

void CandyPath::addStep(const STEP& step)
{
    // Only the last step is looked at, so the order of the script is kept. Three recorded moves of
    // one cell down become one step of distance 3, which plays as a single fall of about 0.16
    // seconds instead of three moves of 0.09.
    if (steps.count > 0) {
        STEP& last = steps[steps.count - 1];
        if (step.kind == last.kind) {
            switch (step.kind) {
            case StepKind::Delay: last.delay += step.delay; return;
            case StepKind::Move:
                // Moves merge only in the same direction, and the merged step keeps the rotation
                // of the first. A turn breaks out of the switch and is appended as a new step.
                if (step.direction == last.direction) {
                    last.distance = static_cast<int16_t>(last.distance + step.distance);
                    return;
                }
                break;
            default: return; // a second appearance or portal step of the same kind adds nothing
            }
        }
    }
    steps.add(step);
}

// The steps are turned into actions in their recorded order and are meant to run one after
// another. The script itself is not cleared here, so a second call would append the same moves
// again.
void CandyPath::makeAction(std::vector<eng::FiniteTimeAction*>& actions, Board* board)
{
    BoardHost* host = board ? board->layer : nullptr;
    // Without a board or its layer the default cell size keeps the distances usable.
    const eng::Size cell = host ? host->cellSize : gMatchDefCellSize;
    // An Appear step makes no action of its own. It raises this flag, and the next Move takes it
    // up and lowers it; a Delay in between leaves it raised.
    bool appearing = false;
    for (const STEP& step : steps) {
        switch (step.kind) {
        case StepKind::Delay: actions.push_back(eng::DelayTime::create(step.delay)); break;
        case StepKind::Appear: appearing = true; break;
        case StepKind::Move: {
            const float distance = static_cast<float>(step.distance);
            // The time grows with the square root of the distance, like a fall that gathers speed:
            // 1 cell takes 0.09 seconds, 4 cells take 0.18. A diagonal of 1 cell takes 0.117.
            float duration = kCellMoveTime * std::sqrt(distance);
            if (isDiagonal(step.direction))
                duration *= kDiagonalFactor;
            const pro::IntVec2 unit = stepOf(step.direction);
            eng::FiniteTimeAction* move = eng::MoveBy::create(
                duration, screenOffset(cell, static_cast<float>(unit.x) * distance, static_cast<float>(unit.y) * distance));
            if (appearing) {
                appearing = false;
                // The piece stays hidden for 0.045 seconds and fades in for another 0.045 while it
                // already moves, so it is fully visible after 0.09 seconds, just when a straight
                // move of one cell ends.
                move = eng::Spawn::create(
                    eng::Sequence::create(eng::DelayTime::create(kAppearWait), eng::Show::create(),
                                          eng::FadeIn::create(kAppearFade)),
                    move);
            } else if (step.rotation != 0) {
                // RotateTo turns to an absolute angle, so a rotation of 2 ends at 12 degrees
                // whatever the angle was before.
                move = eng::Spawn::create(
                    eng::RotateTo::create(kRotateTime, static_cast<float>(step.rotation) * kDegreesPerRotation), move);
            }
            actions.push_back(move);
            break;
        }
        case StepKind::HoleIn: {
            // Half a cell on with the flow, into the hole: the flow leaves the side it comes from.
            const pro::IntVec2 from = stepOf(step.direction);
            // The signs are turned round because the direction names the side the flow comes from:
            // with UP the step is (-1, 0), and the piece slides half a cell down.
            const eng::Vec2 on = screenOffset(cell, -0.5f * static_cast<float>(from.x), -0.5f * static_cast<float>(from.y));
            actions.push_back(playSound(kPortalInSound));
            actions.push_back(eng::Spawn::create(eng::MoveBy::create(kPortalSlideTime, on),
                                                 eng::FadeOut::create(kPortalSlideTime),
                                                 eng::ScaleBy::create(kPortalSlideTime, kPortalInScale)));
            break;
        }
        case StepKind::HoleOut: {
            // Out of the exit's hole, half a cell on its feeding side, then into the exit cell.
            const pro::IntVec2 from = stepOf(step.direction);
            const eng::Vec2 centre = host ? host->getCellCenter(step.row, step.col)
                                          : eng::Vec2(cell.width * step.col, -cell.height * step.row);
            const eng::Vec2 back = screenOffset(cell, 0.5f * static_cast<float>(from.x), 0.5f * static_cast<float>(from.y));
            // The piece must be placed before it slides, since it jumps here from the other
            // portal. The slide undoes exactly the offset added here, so it ends on the cell's
            // centre. With UP it starts half a cell above and moves down.
            actions.push_back(eng::Place::create(centre + back));
            actions.push_back(playSound(kPortalOutSound));
            actions.push_back(eng::Spawn::create(eng::MoveBy::create(kPortalSlideTime, -back),
                                                 eng::FadeIn::create(kPortalSlideTime),
                                                 eng::ScaleBy::create(kPortalSlideTime, kPortalOutScale)));
            break;
        }
        }
    }
}
