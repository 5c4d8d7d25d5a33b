/*
 * Lays an envelope over a block of cells and collects it once the marbles below are gone. On
 * entering the board it points each marble in its footprint back at itself and counts them; the
 * marbles then report their end through notifyCoverDeath. The last report starts an animation that
 * holds the board's pendingCollect count until the piece is removed.
 */
#include "board/pieces/GroundCandySprite.h"

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/pieces/MarbleCandySprite.h"
#include "board/pieces/PieceReactions.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

namespace {

// Picture and how it is turned and scaled, by variant 1 to 9.
struct Envelope {
    int rows, cols;
    const char* picture;
    float scale;
    float rotation;
};
// Entry 0 is a filler, so the variant indexes the table directly. The square picture fills three
// by three cells at full scale, hence 1/3 and 2/3 for the smaller squares. Shapes wider than high
// reuse the upright picture turned by -90 degrees.
constexpr Envelope kEnvelopes[10] = {
    {0, 0, nullptr, 1.f, 0.f},
    {1, 1, "images/newitems/envelope1x1.png", 1.f / 3.f, 0.f},
    {2, 2, "images/newitems/envelope1x1.png", 2.f / 3.f, 0.f},
    {3, 3, "images/newitems/envelope1x1.png", 1.f, 0.f},
    {2, 1, "images/newitems/envelope1x2.png", 1.f, 0.f},
    {1, 2, "images/newitems/envelope1x2.png", 1.f, -90.f},
    {3, 2, "images/newitems/envelope2x3.png", 1.f, 0.f},
    {2, 3, "images/newitems/envelope2x3.png", 1.f, -90.f},
    {4, 3, "images/newitems/envelope3x4.png", 1.f, 0.f},
    {3, 4, "images/newitems/envelope3x4.png", 1.f, -90.f},
};

const Envelope* envelopeOf(int variant)
{
    return variant >= 1 && variant <= 9 ? &kEnvelopes[variant] : nullptr;
}

eng::ActionInterval* eased(eng::ActionInterval* action) { return eng::EaseSineIn::create(action); }

} // namespace

pro::IntVec2 GroundCandySprite::getCandySize() const
{
    // x holds rows and y columns. An unknown variant gives 0 by 0, so onEnterBoard links no
    // marbles.
    const Envelope* envelope = envelopeOf(kind.value);
    return envelope ? pro::IntVec2{envelope->rows, envelope->cols} : pro::IntVec2{0, 0};
}

void GroundCandySprite::updateImage()
{
    CandySprite::updateImage();
    const Envelope* envelope = envelopeOf(kind.value);
    auto* picture = dynamic_cast<eng::Sprite*>(body);
    if (!envelope || !picture)
        return;
    frameName = envelope->picture;
    picture->setSpriteFrame(frameName);
    picture->setScale(picture->getScaleX() * envelope->scale, picture->getScaleY() * envelope->scale);
    picture->setRotation(envelope->rotation);
}

void GroundCandySprite::onEnterBoard(Board* newBoard)
{
    CandySprite::onEnterBoard(newBoard);
    // Starts over on each entry, so marbles linked earlier are not counted twice.
    marbleCount = 0;
    if (!newBoard)
        return;
    const pro::IntVec2 size = getCandySize();
    for (int r = 0; r < size.x; ++r) {
        for (int c = 0; c < size.y; ++c) {
            // The footprint runs from pos towards higher rows and columns: variant 6 at (2, 3)
            // covers rows 2 to 4 and columns 3 to 4.
            CandySprite* bottom = newBoard->getBottomCandyGlobal(pos.x + r, pos.y + c);
            if (!bottom || bottom->kind.type != CandyType::Marble)
                continue;
            static_cast<MarbleCandySprite*>(bottom)->ground = this;
            ++marbleCount;
        }
    }
}

void GroundCandySprite::notifyCoverDeath(CandySprite*)
{
    if (--marbleCount == 0)
        collect();
}

void GroundCandySprite::collect()
{
    Board* owner = board;
    BoardHost* host = getHost();
    // The board is kept in a local, so the callback lowers the count on the same board that was
    // raised here, whatever `board` holds by then.
    if (owner)
        ++owner->pendingCollect;
    playPieceSound(88);
    if (host && host->effectLayer) {
        // Holds a reference while the piece has no parent; without it, leaving the old parent
        // could free the piece before the effect layer takes it.
        eng::RefPtr<CandySprite> keep(this);
        removeFromParentAndCleanup(false);
        host->effectLayer->addChild(this, 3);
    }
    setRotation(0.f);
    // The steps scale relative to the present size: at 0.5 the first one goes to 0.6 by 0.37. The
    // callback comes after 0.18 + 0.31 + 0.18 + 0.2 = 0.87 s.
    const float sx = getScaleX(), sy = getScaleY();
    runAction(
        eng::Sequence::create(eased(eng::Spawn::create(eng::ScaleTo::create(0.18f, 1.2f * sx, 0.74f * sy),
                                                       eng::RotateTo::create(0.18f, -11.83f))),
                              eased(eng::Spawn::create(eng::ScaleTo::create(0.31f, 1.45f * sx, 1.45f * sy),
                                                       eng::RotateTo::create(0.31f, 7.49f))),
                              eased(eng::ScaleTo::create(0.18f, 1.3f * sx, 1.3f * sy)),
                              eng::DelayTime::create(0.2f), eng::CallFunc::create([this, owner] {
                                  if (owner)
                                      --owner->pendingCollect;
                                  destroyImmediately(false, false);
                              })));
}
