/*
 * Passes hits to the inherited layer handling and keeps two extra child pictures in step with the
 * layer count: an inner layer and an apple. The apple also depends on the piece below, so its
 * visibility is worked out both when the image changes and when the mass enters a board.
 */
#include "board/pieces/StickyCandySprite.h"

#include "board/Board.h"
#include "board/pieces/PieceReactions.h"
#include "engine/render/Sprite.h"

namespace {

constexpr const char* kInner = "inner";
constexpr const char* kApple = "apple";
// The inner layer is drawn for cells of 144 units.
constexpr float kInnerScale = gMatchDefCellSize.width / 144.f;

} // namespace

void StickyCandySprite::destroy(int uid, ExplosionReason reason, int score, bool spreadGrass,
                                ExplosionReason cause)
{
    takeLayerHit(uid, reason, score, spreadGrass, cause);
}

void StickyCandySprite::onEnterBoard(Board* newBoard)
{
    TopCandySprite::onEnterBoard(newBoard);
    showAppleBelow();
}

void StickyCandySprite::updateImage()
{
    TopCandySprite::updateImage();
    const std::string innerFrame = numberedFile("images/game/candy/sticky_inner_%d.png", kind.value);
    auto* inner = getChildByName<eng::Sprite*>(kInner);
    // The children are made once and found by name afterwards, so repeated updates change the
    // frame instead of stacking pictures.
    if (!inner) {
        inner = eng::Sprite::createWithSpriteFrameName(innerFrame);
        inner->setName(kInner);
        inner->setScale(kInnerScale);
        addChild(inner, -1);
    }
    inner->setSpriteFrame(innerFrame);
    // At value 2 or more the inner layer shows; at 1 it is hidden, and only then may the apple
    // appear.
    inner->setVisible(kind.value > 1);
    if (!getChildByName(kApple)) {
        eng::Sprite* apple = eng::Sprite::createWithSpriteFrameName("images/game/candy/apple_.png");
        apple->setName(kApple);
        apple->setScale(kArtScale);
        addChild(apple, 1);
    }
    showAppleBelow();
}

void StickyCandySprite::showAppleBelow()
{
    eng::Node* apple = getChildByName(kApple);
    if (!apple)
        return;
    // Without a board nothing can be looked up and the apple stays hidden until onEnterBoard asks
    // again.
    const CandySprite* below = board ? board->getCandyGlobal(pos) : nullptr;
    apple->setVisible(kind.value == 1 && below && below->kind.type == CandyType::Apple);
}
