/*
 * Holds one retained sprite as the figure: init loads it, playAnim only times how long a one-shot
 * lasts, and detach or the destructor gives the reference back. init can be called again for
 * another friend, as it detaches the former figure first.
 */
#include "meta/MapFriendFigure.h"

#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

#include <string>

MapFriendFigure::~MapFriendFigure()
{
    if (anim)
        anim->release();
}

bool MapFriendFigure::init(int index, float scale)
{
    detach();
    anim = eng::Sprite::create("friends/friend" + std::to_string(index) + ".png");
    if (!anim)
        return false;
    // Keeps the sprite alive until a parent takes it; the release in detach or the destructor
    // balances this.
    anim->retain();
    anim->setContentSize(eng::Size(220.f, 260.f));
    anim->setAnchorPoint(eng::Vec2(0.5f, 0.f));
    anim->setScale(scale);
    friendIndex = index;
    return true;
}

void MapFriendFigure::playAnim(int type, bool loop, std::function<void()> done, float timeScale)
{
    if (!anim)
        return;
    currentAnim = type;
    // This also drops the pending callback of an earlier one-shot, whose done then does not run.
    anim->stopAllActions();
    if (loop || !done)
        return;
    // A time scale of 2 halves the wait to 0.5 seconds; zero or less falls back to the full
    // second.
    const float seconds = timeScale > 0.f ? ANIMATION_TIME / timeScale : ANIMATION_TIME;
    anim->runAction(
        eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create([done] { done(); })));
}

void MapFriendFigure::detach()
{
    if (!anim)
        return;
    anim->stopAllActions();
    anim->removeFromParent();
    anim->release();
    anim = nullptr;
    friendIndex = -1;
    currentAnim = 0;
}
