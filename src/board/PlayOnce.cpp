/*
 * Starts a single play and hands `finish` to one of three carriers: a call action, the end of the
 * named animation, or the last frame.
 */
#include "board/PlayOnce.h"

#include "engine/actions/Actions.h"
#include "engine/core/Node.h"
#include "engine/layout/Timeline.h"

void playTimelineOnce(eng::Node* node, eng::Timeline* timeline, const char* anim, std::function<void()> finish)
{
    if (!node)
        return;
    if (!timeline) {
        node->runAction(eng::CallFunc::create(std::move(finish)));
        return;
    }
    // The named branch below would not overwrite a last-frame callback from an earlier play.
    timeline->clearLastFrameCallFunc();
    node->stopAction(timeline); // a pooled node may still run it from its last play
    node->runAction(timeline);
    if (anim && timeline->isAnimationInfoExists(anim)) {
        timeline->setAnimationEndCallFunc(anim, std::move(finish));
        timeline->play(anim, false);
    } else {
        timeline->setLastFrameCallFunc(std::move(finish));
        timeline->gotoFrameAndPlay(0, false);
    }
}
