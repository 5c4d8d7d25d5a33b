#pragma once
// A level scene for board tests: an overlay layer with two goal icons, the character's enter
// point and the friend's node, placed where the level scene puts them; it counts what the board
// layer asks of it.

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Scene.h"
#include "play/LevelSceneHost.h"

namespace boardtest {

class TestSceneHost : public LevelSceneHost {
public:
    // Adds the overlay (over the board layer) to the scene.
    void attach(eng::Scene* scene)
    {
        overlay = eng::Layer::create();
        scene->addChild(overlay, 4);
        const eng::Vec2 places[] = {{200.f, 1200.f}, {520.f, 1200.f}, {620.f, 120.f}, {90.f, 1180.f}, {360.f, 1230.f}};
        eng::Node** nodes[] = {&icons[0], &icons[1], &enterPoint, &friendRoot, &movesLabel};
        for (int i = 0; i < 5; ++i) {
            *nodes[i] = eng::Node::create();
            (*nodes[i])->setPosition(places[i]);
            overlay->addChild(*nodes[i]);
        }
    }

    eng::Node* getOverlayLayer() override { return overlay; }
    eng::Node* getTargetIcon(int index) override { return index >= 0 && index < 2 ? icons[index] : nullptr; }
    eng::Node* getEnterPoint() override { return enterPoint; }
    void onPlusBonusCoin(int n, bool counted) override
    {
        coins += n;
        countedCoins += counted ? 1 : 0;
    }
    eng::Node* getFriendRoot() override { return friendRoot; }
    eng::Vec2 getFriendShotOffset(int) override { return {0.f, -40.f}; }
    // The animation takes half a second.
    void playFriendAnimation(FriendAnimType type, const std::function<void()>& done) override
    {
        friendAnimations.push_back(type);
        overlay->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([done] {
            if (done)
                done();
        })));
    }
    eng::Node* getMovesLabel() override { return movesLabel; }
    void showPopup(pro::Popup*) override { ++popups; }
    void showBuiltinEffect(const char* name, bool, const std::function<void()>& done) override
    {
        builtinEffects.emplace_back(name ? name : "");
        if (done)
            done();
    }
    void onStartBonusTime() override { ++bonusStarts; }
    void onEndBonusTime() override { ++bonusEnds; }
    void showFiveLeftEffect() override {}
    void onSelectBoosterCandy(CandySprite* piece) override { selected.push_back(piece); }
    void onGameFailed() override { ++failures; }

    eng::Node* overlay = nullptr;
    eng::Node* icons[2] = {};
    eng::Node* enterPoint = nullptr;
    eng::Node* friendRoot = nullptr;
    eng::Node* movesLabel = nullptr;
    int coins = 0;
    int countedCoins = 0;
    int popups = 0;
    int bonusStarts = 0;
    int bonusEnds = 0;
    int failures = 0;
    std::vector<FriendAnimType> friendAnimations;
    std::vector<std::string> builtinEffects;
    std::vector<CandySprite*> selected;
};

} // namespace boardtest
