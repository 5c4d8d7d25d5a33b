/*
 * Shows a level's running state on its top and bottom bars: moves, up to two goals, score with
 * stars, and the friend's charge. initWithLevel must run first, as it finds the nodes by name,
 * keeps the level pointer that the other methods read, and resets what is shown. Goals and score
 * then arrive as arguments of updateTarget and updateScore, moves are read from level->remain, and
 * the friend's charge comes through a callback set on the level.
 */
#include "play/TargetBar.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "board/CandyImages.h"
#include "common/ScaledLayer.h"
#include "common/UITools.h"
#include "common/Util.h"
#include "engine/actions/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/LoadingBar.h"
#include "model/Level.h"

// Percent of the bar given to each star's stretch. They add up to 85, so the third star is reached
// at 85 and the rest is left for higher scores.
const int gScoreBarSegments[3] = {45, 22, 18};
const eng::Vec2 gFriendShotOffsets[kFriendCount] = {
    {0.f, 60.f}, {0.f, 70.f}, {0.f, 40.f}, {0.f, 50.f}, {0.f, 45.f},
};

namespace {

// The friend starts its charging animations this close to a full charge.
constexpr int kChargeWarning = 3;

std::string fraction(int shown, int needed)
{
    // Two ints of at most 11 characters, the slash and the end mark take 24 bytes, so the text
    // fits.
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", shown, needed);
    return text;
}

} // namespace

bool TargetBar::initWithLevel(Level* playLevel, eng::Node* topBar, eng::Node* bottomBar)
{
    level = playLevel;
    // The second and third thresholds are kept as distances from the one before: scores of 1000,
    // 2500 and 4000 give 1000, 1500 and 1500. getScorePercent and updateScore subtract them in
    // turn.
    starScore1 = level->scores[0];
    starSpan2 = level->scores[1] - level->scores[0];
    starSpan3 = level->scores[2] - level->scores[1];
    starsShown = 0;

    movesLabel = pro::Util::getChildByName(topBar, "lbl_move");
    scoreBar = dynamic_cast<eng::ui::LoadingBar*>(pro::Util::getChildByName(topBar, "score_bar"));
    UITools::setPercent(scoreBar, 0.f);
    for (int i = 0; i < 3; ++i) {
        stars[i] = pro::Util::getChildByName(topBar, ("star" + std::to_string(i + 1)).c_str());
        if (stars[i])
            stars[i]->setVisible(false);
    }
    bindGoals(topBar);

    scoreLabel = pro::Util::getChildByName(topBar, "lbl_score");
    UITools::setText(scoreLabel, "0");
    shownMoves = level->remain;
    UITools::setText(movesLabel, std::to_string(shownMoves));

    bindFriend(bottomBar);
    friendIcon = pro::Util::getChildByName(bottomBar, "f_candy_icon");
    showFriendColor();
    friendBar = dynamic_cast<eng::ui::LoadingBar*>(pro::Util::getChildByName(bottomBar, "f_candy_bar"));
    UITools::setPercent(friendBar, 0.f);
    friendLabel = pro::Util::getChildByName(bottomBar, "f_candy_label");
    UITools::setText(friendLabel, fraction(0, level->friendChargeNeeded));
    // The level holds a callback with a bare pointer to this bar, so it must not be called once
    // the bar is gone.
    level->onFriendChargeChanged = [this](int charge) { onFriendCharge(charge); };
    return true;
}

void TargetBar::bindGoals(eng::Node* topBar)
{
    // At most two goals are bound, matching the indices 0 and 1 that updateTarget accepts.
    const int count = std::clamp(level->targetCount, 0, 2);
    for (int i = 0; i < count; ++i) {
        // One goal sits on the middle panel 0; two goals on panels 1 and 2.
        const int panel = count == 1 ? 0 : i + 1;
        eng::Node* node = pro::Util::getChildByName(topBar, ("target" + std::to_string(panel)).c_str());
        targetNodes[i] = node;
        if (!node)
            continue;
        node->setVisible(true);
        targetIcons[i] = pro::Util::getChildByName(node, "icon");
        targetCounts[i] = pro::Util::getChildByName(node, "count");
        targetChecks[i] = pro::Util::getChildByName(node, "completed");
        const TargetIdValue target = level->targets[i].target;
        if (target > 0 && target < TargetId::Count && gszTargetSpriteFrameNames[target])
            UITools::setPicture(targetIcons[i], gszTargetSpriteFrameNames[target]);
        UITools::setText(targetCounts[i], std::to_string(level->targets[i].remaining));
        if (targetChecks[i])
            targetChecks[i]->setVisible(false);
        // Parked at frame 0 until updateTarget plays its "accept" part.
        if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline("elems/target.csb")) {
            targetTimelines[i] = timeline;
            node->runAction(timeline);
            timeline->gotoFrameAndPause(0);
        }
        const auto children = node->getChildren();
        for (eng::Node* child : children)
            pro::ScaledLayer::adjustNodeScale(child, pro::ScaleMode::FIT);
    }
}

void TargetBar::bindFriend(eng::Node* bottomBar)
{
    friendPlaceholder = pro::Util::getChildByName(bottomBar, "friend");
    const int index = level->realFriendIndex;
    // When the figure cannot be made the placeholder stays, and getFriendRoot falls back to it.
    // The offsets below are indexed only after init has accepted the index.
    if (!friendPlaceholder || !animal.init(index, kFriendScale))
        return;
    eng::Node* figure = animal.anim;
    // The figure takes over the placeholder's position, parent and z order, so these are read
    // before the placeholder is removed. Its pointer is then cleared, as removal may free the
    // node.
    figure->setPosition(friendPlaceholder->getPosition() + gFriendOffsets[index] * kFriendOffsetFactor);
    friendPlaceholder->getParent()->addChild(figure, friendPlaceholder->getLocalZOrder());
    pro::ScaledLayer::adjustNodeScale(figure, pro::ScaleMode::FIT);
    friendPlaceholder->removeFromParent();
    friendPlaceholder = nullptr;
    // The friend stands by once its bar is on screen (at once when the bar is already there).
    auto standBy = [this] { playFriendAnimation(FriendAnimType::Standby, nullptr); };
    if (bottomBar->isRunning())
        standBy();
    else
        bottomBar->setOnEnterTransitionDidFinishCallback(standBy);
}

eng::Node* TargetBar::getFriendRoot() const { return animal.anim ? animal.anim : friendPlaceholder; }

void TargetBar::showFriendColor()
{
    UITools::setPicture(friendIcon, getDefaultCandySpriteFrameName({CandyType::Color, level->friendColor, 0, 0}));
}

// ---- moves ----------------------------------------------------------------------------------

void TargetBar::updateMoveTime() { updateMoveOneByOne(); }

void TargetBar::updateMoveOneByOne()
{
    // One pop runs at a time. A call made meanwhile can be dropped, because the running chain
    // compares with level->remain again at its end and goes on until the label agrees.
    if (!movesLabel || movesLabel->getActionByTag(kMovePopTag))
        return;
    eng::Node* label = movesLabel;
    // Each pop moves the number by one, up or down: from 20 shown to 17 left takes three pops,
    // showing 19, 18 and 17. The scales 1.25 and 0.8 multiply to 1, so the label returns to its
    // size.
    auto* pop = eng::Sequence::create(
        eng::ScaleBy::create(0.08f, 1.25f), eng::CallFunc::create([this, label] {
            shownMoves += level->remain > shownMoves ? 1 : level->remain < shownMoves ? -1 : 0;
            UITools::setText(label, std::to_string(shownMoves));
        }),
        eng::ScaleBy::create(0.04f, 0.8f), eng::CallFunc::create([this, label] {
            // The pop still runs during its own last step: the next one starts next frame.
            if (shownMoves != level->remain)
                label->scheduleOnce([this](float) { updateMoveOneByOne(); }, 0.f, "onebyone");
        }));
    pop->setTag(kMovePopTag);
    label->runAction(pop);
}

void TargetBar::updateMove()
{
    // Jumps straight to the real count. A pop chain still running then finds no difference and
    // stops.
    shownMoves = level->remain;
    UITools::setText(movesLabel, std::to_string(shownMoves));
}

// ---- goals and score ------------------------------------------------------------------------

void TargetBar::updateTarget(int index, int remaining)
{
    // The index is the goal's place in the level, not the panel's number: with two goals, index 0
    // is the panel "target1".
    if (index < 0 || index > 1 || !targetNodes[index])
        return;
    if (targetTimelines[index])
        targetTimelines[index]->play("accept", false);
    if (remaining > 0) {
        UITools::setText(targetCounts[index], std::to_string(remaining));
        return;
    }
    // At zero or below the count gives way to the check mark.
    if (targetCounts[index])
        targetCounts[index]->setVisible(false);
    eng::Node* check = targetChecks[index];
    if (!check)
        return;
    check->setVisible(true);
    if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline("elems/check.csb")) {
        check->runAction(timeline);
        timeline->play("on", false);
    }
}

// Walks the three stretches, taking off each one passed. With star scores 1000, 2500 and 4000, a
// score of 500 gives 22.5, 1750 gives 45 + 22 * 750 / 1500 = 56, 4000 gives 85 and 4750 gives 94.
// The result can go past 100 for very high scores.
float TargetBar::getScorePercent(int score) const
{
    // A level file may give equal or falling star scores: no stretch is shorter than one point.
    const float first = static_cast<float>(std::max(1, starScore1));
    const float second = static_cast<float>(std::max(1, starSpan2));
    const float third = static_cast<float>(std::max(1, starSpan3));
    const auto [toFirst, toSecond, toThird] = gScoreBarSegments;
    float a = static_cast<float>(score);
    if (a <= static_cast<float>(starScore1))
        return static_cast<float>(toFirst) * a / first;
    a -= static_cast<float>(starScore1);
    if (a <= static_cast<float>(starSpan2))
        return static_cast<float>(toFirst) + static_cast<float>(toSecond) * a / second;
    a -= static_cast<float>(starSpan2);
    const float atSecond = static_cast<float>(toFirst + toSecond);
    if (a <= static_cast<float>(starSpan3))
        return atSecond + static_cast<float>(toThird) * a / third;
    // Past the third star the bar keeps the third stretch's rate.
    return atSecond + static_cast<float>(toThird) + static_cast<float>(toThird) * (a - static_cast<float>(starSpan3)) / third;
}

void TargetBar::updateScore(int score)
{
    UITools::setText(scoreLabel, pro::Util::getCommaString(score, ","));
    // A star shows when the score passes its threshold, once, and only after the one before.
    int passed = 0;
    // The comparison is strict: with a first threshold of 1000, a score of 1000 shows no star and
    // 1001 shows one. Each later check needs the earlier one passed, and a single large jump can
    // show all three in one call.
    if (score > starScore1)
        ++passed;
    if (passed == 1 && score - starScore1 > starSpan2)
        ++passed;
    if (passed == 2 && score - starScore1 - starSpan2 > starSpan3)
        ++passed;
    for (int i = 0; i < passed; ++i)
        showStar(i);
    UITools::setPercent(scoreBar, getScorePercent(score));
}

void TargetBar::showStar(int index)
{
    // starsShown is also the index of the next star due, so the repeated calls from updateScore do
    // nothing for stars already out. Nothing lowers it when a score falls, and a star the layout
    // lacks still counts, so the later ones are not held up.
    if (starsShown != index)
        return;
    if (stars[index])
        stars[index]->setVisible(true);
    ++starsShown;
}

// ---- friend ---------------------------------------------------------------------------------

bool TargetBar::hasAnimation(FriendAnimType type) const
{
    // The range check comes before the name lookup, so a value outside 1 to 7 never reaches the
    // table.
    const int n = static_cast<int>(type);
    return animal.anim && n > 0 && n < 8 && animal.anim->hasAnimation(gFriendAnimNames[n]);
}

void TargetBar::playFriendAnimation(FriendAnimType type, const std::function<void()>& done)
{
    // A friend that cannot play it is done at once: a shot waiting on it must not hold the board.
    if (!hasAnimation(type)) {
        if (done)
            done();
        return;
    }
    // Standby follows once the animation has ended and done has run. onFriendCharge relies on that
    // return, as it starts charging only from Standby.
    animal.playAnim(type, false, [this, done] {
        if (done)
            done();
        animal.playAnim(FriendAnimType::Standby, true, nullptr, 1.f);
    }, 1.f);
}

void TargetBar::onFriendCharge(int charge)
{
    // At zero the icon is drawn again from level->friendColor, so a colour changed by then shows.
    if (charge == 0)
        showFriendColor();
    const int needed = level->friendChargeNeeded;
    // The surplus is not shown: a charge of 14 with 12 needed reads "12/12" and fills the bar. A
    // need of zero or less leaves the bar empty instead of dividing by it.
    const int shown = std::min(charge, needed);
    UITools::setPercent(friendBar, needed > 0 ? static_cast<float>(shown) * 100.f / static_cast<float>(needed) : 0.f);
    UITools::setText(friendLabel, fraction(shown, needed));
    // With 12 needed, charges 9 to 11 start the charging animation; a jump from 8 to 12 skips it.
    // Asking for Standby keeps further charges from restarting it or cutting off another
    // animation.
    if (charge < needed && shown >= needed - kChargeWarning && animal.currentAnim == FriendAnimType::Standby &&
        hasAnimation(FriendAnimType::Charge1)) {
        animal.playAnim(FriendAnimType::Charge1, false, [this] {
            animal.playAnim(FriendAnimType::Charge2, true, nullptr, 1.f);
        }, 1.f);
    }
}
