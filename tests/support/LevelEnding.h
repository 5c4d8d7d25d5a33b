#pragma once
// Ends the level scene that runs on the director through its own end, the dialogs tapped where
// they show as a player taps them, the director stepped at 1/60 s: won (the win dialog's coins
// taken, then whatever greets the win) or lost (the continue offer, the warnings and the retry
// all declined). The level is handed to the scene's end as the board's frame loop hands it:
// won, its goals met and its bonus phase over; lost, out of moves.

#include "common/Popup.h"
#include "engine/Engine.h"
#include "engine/ui/Widget.h"
#include "model/GameState.h"
#include "model/Level.h"
#include "play/GamePlayScene.h"
#include "play/MatchGameLayer.h"

#include <functional>
#include <string>
#include <vector>

namespace fwtest {

class LevelEnding {
public:
    // The dialogs the last win or lose answered, by name, in order, each once.
    inline static std::vector<std::string> answered;

    // The level scene of the running scene, or null.
    static GamePlayScene* running()
    {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene)
            return nullptr;
        for (const auto& child : scene->getChildren())
            if (auto* level = dynamic_cast<GamePlayScene*>(child.get()))
                return level;
        return nullptr;
    }
    // Steps until `done` or for at most `seconds`; answers done().
    static bool waitFor(const std::function<bool()>& done, float seconds)
    {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.f) && !done(); ++frame)
            eng::Director::getInstance()->step(1.f / 60.f);
        return done();
    }
    // The dialog of that name on the scene, open and in place (shown, not closing), or null.
    static pro::Popup* openDialog(eng::Node* scene, const std::string& name)
    {
        if (!scene)
            return nullptr;
        for (const auto& child : scene->getChildren()) {
            auto* popup = dynamic_cast<pro::Popup*>(child.get());
            if (popup && popup->getName() == name && !popup->isClosing() && popup->isVisible() &&
                popup->getPosition() == eng::Vec2::ZERO && popup->getNumberOfRunningActions() == 0)
                return popup;
        }
        return nullptr;
    }
    // Taps the button of that name in the dialog when it shows and takes taps; answers whether
    // it did.
    static bool press(pro::Popup* dialog, const std::string& button)
    {
        eng::Node* node = dialog ? eng::findNodeByName(dialog, button) : nullptr;
        auto* widget = dynamic_cast<eng::ui::Widget*>(node);
        if (!widget || !widget->isEnabled())
            return false;
        for (const eng::Node* n = node; n; n = n->getParent())
            if (!n->isVisible())
                return false;
        const eng::Size size = node->getContentSize();
        const eng::Vec2 at = node->convertToWorldSpace({size.width / 2.f, size.height / 2.f});
        auto* events = eng::Director::getInstance()->getEventDispatcher();
        events->dispatchTouch(eng::EventTouch::EventCode::BEGAN, 0, at);
        events->dispatchTouch(eng::EventTouch::EventCode::ENDED, 0, at);
        return true;
    }
    // Waits until the level scene has started play (its intro over).
    static bool started(GamePlayScene* level)
    {
        return waitFor([level] { return level->matchLayer && level->matchLayer->phase == MatchPhase::Ready; }, 6.f);
    }

    // The running level won with `score`: its win dialog's coins taken, the friends gallery or
    // the lucky-day box closed, until the level scene has gone. False when it did not go.
    static bool win(int score = 5000)
    {
        GamePlayScene* level = running();
        if (!level || !started(level))
            return false;
        eng::RefPtr<eng::Node> keep(level);
        for (int i = 0; i < level->level->targetCount; ++i)
            level->level->curTargets[i].remaining = 0;
        level->level->score = score;
        GameState::_isEnded = true;
        GameState::_isBonusTime = false;
        return playThrough(level, {{"LevelCompleteDialog", "btn_continue"},
                                   {"MyFriendsDialog", "btn_close"},
                                   {"OpenRewardDialog", "btn_open"},
                                   {"OpenRewardDialog", "btn_ok"}});
    }
    // The running level lost: out of moves, every offer and warning declined, until the level
    // scene has gone.
    static bool lose()
    {
        GamePlayScene* level = running();
        if (!level || !started(level))
            return false;
        eng::RefPtr<eng::Node> keep(level);
        level->level->decRemainMove(level->level->remain);
        level->onGameFailed();
        return playThrough(level, {{"OutofMovesDialog", "btn_close"},
                                   {"LevelFailDialog", "btn_close"},
                                   {"StreakEndDialog", "btn_close"},
                                   {"ChallengeFlowerLoseDialog", "btn_close"},
                                   {"LevelStartDialog", "btn_close"}});
    }

private:
    struct Answer {
        const char* dialog;
        const char* button;
    };
    // Steps, answering each dialog as given, until the level scene is no longer running.
    static bool playThrough(GamePlayScene* level, std::initializer_list<Answer> answers)
    {
        answered.clear();
        return waitFor(
            [&] {
                if (running() != level)
                    return true;
                for (const Answer& a : answers) {
                    if (!press(openDialog(level, a.dialog), a.button))
                        continue;
                    if (answered.empty() || answered.back() != a.dialog)
                        answered.push_back(a.dialog);
                    break;
                }
                return false;
            },
            40.f);
    }
};

} // namespace fwtest
