#pragma once
// The level scene of board tests: the stand-in host, whose friend animation takes half a second
// as a real one takes its time.

#include "engine/actions/Actions.h"
#include "play/StandInSceneHost.h"

namespace boardtest {

class TestSceneHost : public StandInSceneHost {
public:
    void playFriendAnimation(FriendAnimType type, const std::function<void()>& done) override
    {
        friendAnimations.push_back(type);
        overlay->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([done] {
            if (done)
                done();
        })));
    }
};

} // namespace boardtest
