/*
 * Counts turns down in kind.value, shows the count on the picture and fails the level at 0.
 * updateTime lowers the count and updateText plays the tick, after which the new number appears.
 * On the last tick a bang is queued on the host's node, and its callback marks the level failed.
 * The board's busyCount is raised before that wait and lowered in the same callback, so the two
 * must stay paired.
 */
#include "board/pieces/TimebombCandySprite.h"

#include <string>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/CandyImages.h"
#include "board/Blasts.h"
#include "common/SoundManager.h"
#include "common/Util.h"
#include "engine/actions/Actions.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "model/Level.h"

namespace {

constexpr int kTickSound = 72;
constexpr int kExplodeSound = 71;
constexpr int kUrgentFrom = 3; // the count from which the picture pulses
constexpr const char* kBangEffect = "effects/timebomb_bang.csb";

} // namespace

bool TimebombCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard)
{
    // The base goes first, since the picture and the text node are looked up in the body
    // afterwards.
    ColorCandySprite::initWithKind(newKind, newBoard);
    const std::string picture = getDefaultCandySpriteFrameName(kind);
    if (auto* img = dynamic_cast<eng::Sprite*>(body ? eng::findNodeByName(body, "img") : nullptr);
        img && !picture.empty())
        img->setSpriteFrame(picture);
    timeText = body ? eng::findNodeByName(body, "time") : nullptr;
    showCount();
    return true;
}

float TimebombCandySprite::destroyByFunction(int uid, ExplosionReason reason, bool needsTarget,
                                             bool spreadGrass)
{
    // A colour without a word gets no effect, but the sound and the plain piece's reaction still
    // follow.
    const char* word = candyColorWord(kind.color);
    if (BoardHost* host = getHost(); host && word)
        host->showEffect(("effects/explode_time_" + std::string(word) + ".csb").c_str(), nullptr,
                         getPosition(), kArtScale, nullptr, 0);
    pro::SoundManager::playEffectSound(kExplodeSound);
    return ColorCandySprite::destroyByFunction(uid, reason, needsTarget, spreadGrass);
}

bool TimebombCandySprite::updateTime()
{
    // Returning early at 0 also keeps updateText from running again, so the bang and the busy
    // count happen once.
    if (kind.value <= 0)
        return false;
    --kind.value;
    updateText();
    return kind.value > 0;
}

void TimebombCandySprite::updateText()
{
    pro::SoundManager::playEffectSound(kTickSound);
    const int count = kind.value;
    // The number changes only when the step animation ends. Going from 4 to 3, the picture steps,
    // shows 3 and starts to pulse; going from 5 to 4, it doesn't pulse.
    playAnim("step", false, [this, count] {
        showCount();
        if (count <= kUrgentFrom)
            playAnim("urgent", true);
    });
    BoardHost* host = getHost();
    if (count > 0 || !host)
        return;
    // The bang runs on the layer, which outlives the piece, and the board waits for it from the
    // last tick on: nothing may end the turn before the level is lost.
    Board* owner = board;
    ++owner->busyCount;
    // The bang waits for the step animation to end; without a timeline the delay is 0.
    const float tick = timeline ? timeline->getAnimationDuration("step") : 0.f;
    // The position is copied because the callbacks below must not touch this piece, which may be
    // gone by then.
    const eng::Vec2 at = getPosition();
    host->getHostNode()->runAction(eng::Sequence::create(
        eng::DelayTime::create(tick), eng::CallFunc::create([host, owner, at] {
            Blasts::playThen(host, kBangEffect, at, 0.f, 1.f, [owner](eng::Node*) {
                --owner->busyCount;
                if (owner->level)
                    owner->level->failed = true;
            });
        })));
}

void TimebombCandySprite::showCount()
{
    if (auto* text = dynamic_cast<eng::ui::Text*>(timeText))
        text->setString(pro::Util::getString(kind.value));
}
