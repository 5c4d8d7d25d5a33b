// Bonus time: once every goal is met, the specials left on the board go off and each move left
// flies from the moves label to a plain piece and turns it into a special, until no move is left;
// the player may skip it for a reward counted from what was left.

#include "play/MatchGameLayer.h"

#include <algorithm>

#include "board/Board.h"
#include "board/CandySprite.h"
#include "board/Cell.h"
#include "common/Math.h"
#include "common/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/render/MotionStreak.h"
#include "model/GameData.h"
#include "model/GameState.h"
#include "model/Level.h"
#include "play/LevelSceneHost.h"

namespace {

constexpr int kBonusMusic = 2;
constexpr int kBonusCoinsOnTop = 30;   // coins of a bonus phase on a challenge or the top level
constexpr float kSetOffDelay = 0.4f;   // sticky pieces go off this long after the phase starts
constexpr int kSpecialsPerStep = 5;
constexpr float kSpecialInterval = 0.25f;
constexpr int kSpecialScore = 2400;
constexpr int kShotsPerStep = 50;
constexpr float kShotInterval = 0.1f;
constexpr float kShotTime = 0.6f;
constexpr float kStreakLinger = 1.f;
constexpr int kConversionScore = 32000; // marks a conversion of the bonus phase
constexpr int kSkipScorePerMove = 4900;
constexpr int kConversionSound = 35;
constexpr int kLaunchRunSound = 36;
constexpr int kStreakSound = 37;
const eng::Color3B kStreakColor{248, 242, 89};

// The specials each converted move may become, with their weights.
constexpr ConvertType gBonusConvertTypes[] = {ConvertType::Vertical, ConvertType::Horizontal, ConvertType::Bomb,
                                              ConvertType::Plane};
constexpr int kBonusConvertWeights[] = {25, 25, 25, 25};

bool isBonusSpecial(const CandySprite* piece)
{
    const CandyTypeValue t = piece->kind.type;
    return t == CandyType::Vertical || t == CandyType::Horizontal || t == CandyType::Bomb || t == CandyType::Plane ||
           t == CandyType::Rainbow;
}

// A node's position in another node's space.
eng::Vec2 positionIn(eng::Node* space, eng::Node* node)
{
    eng::Node* parent = node->getParent();
    const eng::Vec2 world = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    return space->convertToNodeSpace(world);
}

// Takes a random entry out of the list.
CandySprite* takeRandom(pro::List<CandySprite*>& list)
{
    CandySprite* piece = list[pro::Math::random(list.count)];
    list.remove(piece);
    return piece;
}

bool rewardsDouble(const Level* level)
{
    return level->isChallenge || level->index == GameData::getInstance()->topLevel;
}

} // namespace

void MatchGameLayer::startBonusTime()
{
    if (!GameState::_isEnded || GameState::_isBonusTime)
        return;
    level->Level_Up();
    pro::SoundManager::playBgMusic(kBonusMusic);
    GameState::_isBonusTime = true;
    if (rewardsDouble(level))
        level->bonusCoins = kBonusCoinsOnTop;
    level->bonusMoves = level->remain;
    if (gameScene)
        gameScene->onStartBonusTime();
    board->explodeRemainingCandies(kSetOffDelay);
}

void MatchGameLayer::stepBonusTime(float)
{
    comboCount = 0;
    // 1. The specials on the board go off, a few at a time.
    pro::List<CandySprite*> specials(8);
    board->getAliveCandies([](Cell*, CandySprite* piece) { return isBonusSpecial(piece); }, specials, true);
    if (specials.count > 0) {
        for (int k = 1; k <= kSpecialsPerStep && specials.count > 0; ++k) {
            CandySprite* piece = takeRandom(specials);
            piece->destroyDelay(kSpecialInterval * static_cast<float>(k), -1, ExplosionReason::Booster, kSpecialScore,
                                piece->getBottomGrassFlag(), ExplosionReason::Match);
        }
        return;
    }
    // 2. Each move left turns a plain piece into a special.
    const int moves = level->remain;
    if (moves > 0) {
        pro::List<CandySprite*> plain(8);
        board->getAliveCandies(
            [](Cell* cell, CandySprite* piece) {
                return piece->kind.type == CandyType::Color && piece->isExplodable() && piece->isAtRest() &&
                       cell->matchLock < 1;
            },
            plain, true);
        Board* section = board;
        ++section->busyCount;
        int launched = 0;
        for (; launched < std::min(moves, kShotsPerStep) && plain.count > 0; ++launched)
            launchBonusShot(takeRandom(plain)->pos, kShotInterval * static_cast<float>(launched));
        // Without a plain piece nothing goes, and the step comes again until the player skips.
        const int run = pro::SoundManager::playEffectSound(kLaunchRunSound);
        runAction(eng::Sequence::create(
            eng::DelayTime::create(kShotInterval * static_cast<float>(launched) + kShotTime),
            eng::CallFunc::create([section, run] {
                pro::SoundManager::stopEffectSound(static_cast<unsigned>(run));
                --section->busyCount;
            })));
        return;
    }
    // 3. Nothing left: the scene shows the win.
    if (pendingAnimations < 1 && board->checkQuiet() && GameState::_isEnded && GameState::_isBonusTime) {
        GameState::_isBonusTime = false;
        if (gameScene)
            gameScene->onEndBonusTime();
    }
}

void MatchGameLayer::launchBonusShot(const pro::IntVec2& at, float delay)
{
    Board* section = board;
    auto convert = [section, at] {
        pro::SoundManager::playEffectSound(kConversionSound);
        section->convertCandy(at, gBonusConvertTypes[pro::Math::random(4, kBonusConvertWeights)], kConversionScore,
                              false);
    };
    eng::Node* overlay = gameScene ? gameScene->getOverlayLayer() : nullptr;
    eng::Node* label = gameScene ? gameScene->getMovesLabel() : nullptr;
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([this, at, overlay, label,
                                                                                           convert] {
        level->decRemainMove(1);
        pro::SoundManager::playEffectSound(kStreakSound);
        eng::MotionStreak* streak =
            overlay ? eng::MotionStreak::create(kShotTime, 1.f, 12.f, kStreakColor, "images/streak.png") : nullptr;
        if (!streak) {
            runAction(eng::Sequence::create(eng::DelayTime::create(kShotTime), eng::CallFunc::create(convert)));
            return;
        }
        const eng::Vec2 end = overlay->convertToNodeSpace(getCellWorldPos(at));
        const eng::Vec2 start = label ? positionIn(overlay, label) : end;
        const float dist = (end - start).length();
        const float a = pro::Math::getRotation(start, end);
        const float s = end.x > start.x ? 1.f : -1.f;
        eng::BezierConfig path;
        path.controlPoint_1 = start + pro::Math::getVector(a + 10.f * s) * (dist * 0.4f);
        path.controlPoint_2 = end + pro::Math::getVector(a - 180.f - 15.f * s) * (dist * 0.3f);
        path.endPosition = end;
        streak->setPosition(start);
        overlay->addChild(streak);
        streak->runAction(eng::Sequence::create(eng::BezierTo::create(kShotTime, path), eng::CallFunc::create(convert),
                                                eng::DelayTime::create(kStreakLinger), eng::RemoveSelf::create()));
    })));
}

void MatchGameLayer::endBonusTime(bool skip)
{
    if (!GameState::_isEnded || !GameState::_isBonusTime)
        return;
    GameState::_isBonusTime = false;
    if (gameScene)
        gameScene->onEndBonusTime();
    if (!skip)
        return;
    pro::List<CandySprite*> specials(8);
    const int alive =
        board->getAliveCandies([](Cell*, CandySprite* piece) { return isBonusSpecial(piece); }, specials, true);
    const int b = level->remain + alive + pro::Math::random(1, 4);
    level->addScore(b * kSkipScorePerMove);
    level->bonusCoins += rewardsDouble(level) ? 2 * b : b;
}
