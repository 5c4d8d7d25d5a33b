#include "play/StandInSceneHost.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "model/GameState.h"
#include "model/Level.h"

namespace {

// Where the level scene shows them: the two goal icons and the friend in the goal bar, the
// character at the bottom, the moves label at the top.
constexpr eng::Vec2 kIconPlaces[2] = {{200.f, 1200.f}, {520.f, 1200.f}};
constexpr eng::Vec2 kEnterPointPlace{620.f, 120.f};
constexpr eng::Vec2 kFriendPlace{90.f, 1180.f};
constexpr eng::Vec2 kMovesLabelPlace{360.f, 1230.f};
constexpr int kOverlayZ = 4;

void call(const std::function<void()>& f)
{
    if (f)
        f();
}

} // namespace

void StandInSceneHost::attach(eng::Node* parent)
{
    overlay = eng::Layer::create();
    parent->addChild(overlay, kOverlayZ);
    auto place = [this](const eng::Vec2& at) {
        eng::Node* node = eng::Node::create();
        node->setPosition(at);
        overlay->addChild(node);
        return node;
    };
    icons[0] = place(kIconPlaces[0]);
    icons[1] = place(kIconPlaces[1]);
    enterPoint = place(kEnterPointPlace);
    friendRoot = place(kFriendPlace);
    movesLabel = place(kMovesLabelPlace);
}

void StandInSceneHost::onPlusBonusCoin(int n, bool counted)
{
    coins += n;
    countedCoins += counted ? 1 : 0;
    if (!level)
        return;
    level->bonusCoins += n;
    if (counted)
        ++level->bonusItems;
}

void StandInSceneHost::playFriendAnimation(FriendAnimType type, const std::function<void()>& done)
{
    friendAnimations.push_back(type);
    call(done);
}

void StandInSceneHost::showStartGoals(const std::function<void()>& closed)
{
    ++startBanners;
    call(closed);
}

void StandInSceneHost::showEndGoals(const std::function<void()>& closed)
{
    ++endBanners;
    call(closed);
}

void StandInSceneHost::showTutorialStep(TutorialInfo* step)
{
    // Shown and closed at once: a step that asks for a move still steers the board's checks.
    tutorialSteps.push_back(step);
}

void StandInSceneHost::showBuiltinEffect(const char* name, bool, const std::function<void()>& done)
{
    builtinEffects.emplace_back(name ? name : "");
    call(done);
}

void StandInSceneHost::onGameFailed()
{
    ++failures;
    if (level)
        level->failed = true;
    GameState::_isEnded = true;
}
