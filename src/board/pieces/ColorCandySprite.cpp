/*
 * Sets up the plain piece's mask and plays its removal. A rainbow hit adds a burst tinted like the
 * piece, and every hit answers the same 0.1 s delay, whether or not the burst could be loaded.
 */
#include "board/pieces/ColorCandySprite.h"

#include "board/BoardHost.h"
#include "board/PlayOnce.h"
#include "engine/actions/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/ParticleSystem.h"

namespace {

constexpr float kRemovalDelay = 0.1f;
constexpr float kShrink = 0.16f;
constexpr const char* kRainbowBurst = "effects/explode_rainbow_simple.csb";

} // namespace

bool ColorCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard)
{
    // The base call comes first because the mask is looked up in the body afterwards; a missing
    // body or mask is skipped.
    CandySprite::initWithKind(newKind, newBoard);
    // The highlight mask lies under the picture.
    if (eng::Node* mask = body ? body->getChildByName("mask") : nullptr)
        mask->setLocalZOrder(-1);
    return true;
}

float ColorCandySprite::destroyByFunction(int, ExplosionReason reason, bool needsTarget, bool)
{
    BoardHost* host = getHost();
    if (reason == ExplosionReason::Rainbow && host) {
        eng::Timeline* timeline = nullptr;
        if (eng::Node* burst = eng::LayoutLoader::createNodeWithTimeline(kRainbowBurst, &timeline)) {
            const eng::Color3B& colour = candyDisplayColor(kind.color);
            if (eng::Node* circle = eng::findNodeByName(burst, "circle"))
                circle->setColor(colour);
            if (auto* particle = dynamic_cast<eng::ParticleSystem*>(eng::findNodeByName(burst, "particle"))) {
                // Colour bytes become fractions, so 255 gives 1 and 51 gives 0.2. Start and end
                // get the same value, so the particles do not change colour as they age.
                const eng::Color4F full(colour.r / 255.f, colour.g / 255.f, colour.b / 255.f, 1.f);
                particle->setStartColor(full);
                particle->setEndColor(full);
            }
            host->showBelowEffect(burst, getPosition(), 0.f, kArtScale, nullptr, 0);
            playTimelineOnce(burst, timeline, nullptr, [burst] {
                // Holds a reference so that the burst stays alive until its removal call has
                // returned.
                eng::RefPtr<eng::Node> keep(burst);
                burst->removeFromParentAndCleanup(true);
            });
        }
    }
    // The shrink to 0.16 of the size lasts exactly as long as the removal delay.
    if (!needsTarget)
        runAction(eng::ScaleBy::create(kRemovalDelay, kShrink));
    return kRemovalDelay;
}
