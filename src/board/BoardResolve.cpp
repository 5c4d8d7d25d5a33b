// Resolution of matches and the conversions that put a new special on a cell.

#include "board/Board.h"
#include "board/BoardHost.h"
#include "engine/actions/Actions.h"
#include "model/AchievementManager.h"
#include "model/GameState.h"

int g_scoreList[kBoardSearchSlots];
int g_rankList[kBoardSearchSlots];

namespace {

constexpr float kAppearTime = 0.2f;
// A conversion score of exactly this marks a special made in the bonus phase; it shows 3200.
constexpr int kBonusConversionScore = 32000;
constexpr int kBonusConversionLabel = 3200;

CandyTypeValue specialTypeOf(ConvertType type)
{
    switch (type) {
    case ConvertType::Horizontal: return CandyType::Horizontal;
    case ConvertType::Vertical: return CandyType::Vertical;
    case ConvertType::Bomb: return CandyType::Bomb;
    case ConvertType::Rainbow: return CandyType::Rainbow;
    case ConvertType::Plane: return CandyType::Plane;
    case ConvertType::Bubble: return CandyType::Bubble;
    default: return CandyType::None;
    }
}

} // namespace

CandySprite* Board::convertCandy(const pro::IntVec2& pos, ConvertType type, int score, bool noEffect)
{
    if (CandySprite* old = getCandyGlobal(pos))
        old->destroyImmediately(false, true);
    CandyKind kind{specialTypeOf(type), CandyColor::None, 0, 0};
    if (kind.type == CandyType::None)
        return nullptr;
    if (type != ConvertType::Bubble && !GameState::_isBonusTime)
        AchievementManager::getInstance()->onCandySpawn(kind);
    if (!layer)
        return nullptr;
    const eng::Vec2 centre = layer->getCellCenter(pos);
    if (score == kBonusConversionScore) {
        kind.value = kBonusPieceValue;
        layer->showScoreLabel(kBonusConversionLabel, centre, CandyColor::None);
    } else if (score >= 1) {
        layer->showScoreLabel(score, centre, CandyColor::None);
    }
    if (type != ConvertType::Bubble && !noEffect)
        layer->showEffect("effects/convert_special.csb", nullptr, centre, 1.f, nullptr, 0);
    CandySprite* piece = layer->addNewCandy(pos.x, pos.y, kind, this);
    if (!piece)
        return nullptr;
    piece->state = CandyState::Appearing;
    piece->runAction(eng::Sequence::create(eng::DelayTime::create(kAppearTime), eng::CallFunc::create([piece] {
        // A piece hit while it appeared stays in the state the hit gave it.
        if (piece->state == CandyState::Appearing)
            piece->state = CandyState::OnBoard;
    })));
    return piece;
}
