// What a piece shows: its body built from its kind, the border bodies that follow their like
// neighbours, and the picture's animations.

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/BorderSprite.h"
#include "board/CandyImages.h"
#include "board/CandySprite.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Sprite.h"
#include "model/Level.h"

namespace {

// The body's timeline runs as an action with this tag, so a body that enters the scene again
// (a piece moved to another layer) does not restart it.
constexpr int kBodyTimelineTag = 0x7b0d;

// The mask bits of the eight neighbours, in the order their edges are refreshed.
constexpr int kNeighborBits[8] = {pro::Direction8::UP,        pro::Direction8::LEFT,      pro::Direction8::DOWN,
                                  pro::Direction8::RIGHT,     pro::Direction8::UP_LEFT,   pro::Direction8::DOWN_LEFT,
                                  pro::Direction8::DOWN_RIGHT, pro::Direction8::UP_RIGHT};

// Every neighbour missing: the mask of a piece standing alone.
constexpr int kIsolated = 0xFF;

// The length test comes first because size() - 4 would wrap round on a shorter name. For "a.csb"
// the size is 5, so the four characters from index 1 are compared.
bool endsWithCsb(const std::string& name)
{
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".csb") == 0;
}

// Each class returned here is a BorderSprite, so refresh can find the body by one cast and hand it
// a mask without knowing which class was made.
BorderSprite* makeBorderBody(int type)
{
    switch (type) {
    case CandyType::Grass: return BorderSprite::create();
    case CandyType::Sticky: return BorderSprite3::create();
    default: return BorderSprite2::create(); // bubble and oil
    }
}

} // namespace

// The body goes first, with cleanup, so the timeline running on it as an action is stopped before
// this piece gives up its own reference. Both pointers are cleared, so a second call does nothing.
void CandySprite::removeBody()
{
    if (body) {
        body->removeFromParentAndCleanup(true);
        body = nullptr;
    }
    if (timeline) {
        timeline->release();
        timeline = nullptr;
    }
}

// A plain sprite changes its frame in place, but a layout body that already exists is kept as it
// is, even when frameName has changed. A caller that needs another layout must call removeBody
// first, as changeCandyColor does.
void CandySprite::updateImage()
{
    // The colour has to be settled before the frame name is asked for, since the name is derived
    // from the whole kind. The drawn colour is stored in kind, so later calls keep it. Without a
    // level it stays None.
    if ((kind.type == CandyType::Color || kind.type == CandyType::Timebomb) && kind.color == CandyColor::None) {
        if (Level* level = getLevel())
            kind.color = level->generateNewColor(CandyColor::None, CandyColor::None);
    }
    frameName = getCandySpriteFrameName(kind);
    if (frameName.empty()) {
        removeBody();
        return;
    }
    if (endsWithCsb(frameName)) {
        if (!body) {
            if (isBorderType(kind.type)) {
                BorderSprite* border = makeBorderBody(kind.type);
                border->initWithCsb(frameName.c_str());
                // The neighbours may not be in place yet, so the border starts closed on every
                // side; refresh or refreshGlobally sets the real mask later.
                border->setBorder(kIsolated);
                body = border;
                addChild(body, 0);
            } else {
                eng::Timeline* loaded = nullptr;
                eng::Node* root = eng::LayoutLoader::createNodeWithTimeline(frameName, &loaded);
                eng::Node* picture = root ? root->getChildByName("body") : nullptr;
                if (root && !picture)
                    picture = root; // a layout without a "body" child shows whole
                if (picture) {
                    // Leaving its parent drops the parent's reference to the picture. This one
                    // keeps it alive until addChild below takes a new one.
                    eng::RefPtr<eng::Node> keep(picture);
                    if (picture->getParent())
                        picture->getParent()->removeChild(picture, false);
                    body = picture;
                    if (loaded) {
                        timeline = loaded;
                        // Balanced by the release in removeBody.
                        timeline->retain();
                        timeline->setTag(kBodyTimelineTag);
                        // The timeline starts only when the body enters the scene. If an action
                        // with the tag is already on the body, the callback leaves it alone, so
                        // "spawn" is not played again. Otherwise "spawn" plays once and leads into
                        // the looping "normal", or "normal" starts directly when the layout has no
                        // "spawn".
                        body->setOnEnterCallback([this] {
                            if (!timeline || !body || body->getActionByTag(kBodyTimelineTag))
                                return;
                            body->runAction(timeline);
                            eng::Timeline* tl = timeline;
                            if (tl->isAnimationInfoExists("spawn")) {
                                tl->setAnimationEndCallFunc("spawn", [tl] { tl->play("normal", true); });
                                tl->play("spawn", false);
                            } else {
                                tl->play("normal", true);
                            }
                        });
                    }
                    addChild(body, 0);
                }
            }
        }
    } else if (auto* sprite = dynamic_cast<eng::Sprite*>(body)) {
        sprite->setSpriteFrame(frameName);
    } else {
        // Reached with no body or with one that is not a sprite, such as a layout from an earlier
        // kind; that one must go with its timeline before the sprite replaces it.
        removeBody();
        body = eng::Sprite::createWithSpriteFrameName(frameName);
        addChild(body, 0);
    }
    if (body) {
        body->setPosition(eng::Vec2::ZERO);
        // Pictures are drawn for a cell of kArtCellSize, so a board cell half that wide gives an x
        // scale of 0.5. Width and height scale separately, and a kept body is scaled again too.
        body->setScale(gMatchDefCellSize.width / kArtCellSize, gMatchDefCellSize.height / kArtCellSize);
    }
}

void CandySprite::changeCandyColor(CandyColorValue color)
{
    // A Timebomb is turned away here although it has a colour as well; so is None, which would
    // make updateImage draw a random colour.
    if (kind.type != CandyType::Color || color == CandyColor::None || color == kind.color)
        return;
    kind.color = color;
    removeBody();
    updateImage();
}

void CandySprite::playAnim(const std::string& name, bool loop, std::function<void()> onEnd)
{
    // Sprite and border bodies have no timeline, so for them onEnd runs inside this call, before
    // playAnim returns.
    if (timeline && timeline->isAnimationInfoExists(name)) {
        if (onEnd)
            timeline->setAnimationEndCallFunc(name, std::move(onEnd));
        timeline->play(name, loop);
        return;
    }
    if (onEnd)
        onEnd();
}

void CandySprite::stopAnim()
{
    if (timeline)
        timeline->pause();
}

// ---- borders ----------------------------------------------------------------------------------

bool CandySprite::hasLikeNeighbor(int row, int col, BoardHost* pools) const
{
    // A cell can hold several covers, so they are looked up by type and finding one is the answer.
    // The other layers give one piece per cell, whose type is compared afterwards. With pools
    // null, board must be set; calcBorder checks that.
    const int type = kind.type;
    const CandySprite* other = nullptr;
    if (isCoverType(type))
        return pools ? pools->getTopCandy(row, col, type) : board->getTopCandyGlobal(row, col, type);
    if (isBottomType(type))
        other = pools ? pools->getBottomCandy(row, col) : board->getBottomCandyGlobal(row, col);
    else if (type == CandyType::Ground)
        other = pools ? pools->getGroundCandy(row, col) : board->getGroundCandyGlobal(row, col);
    else
        other = pools ? pools->getCandy(row, col) : board->getCandyGlobal(row, col);
    return other && other->kind.type == type;
}

// A set bit means an edge to draw. With a like neighbour only above, every bit but UP is set. In
// pos and step, x is the row and y the column.
int CandySprite::borderMask(BoardHost* pools) const
{
    int mask = 0;
    for (int bit : kNeighborBits) {
        const pro::IntVec2 step = pro::directionStep(bit);
        if (!hasLikeNeighbor(pos.x + step.x, pos.y + step.y, pools))
            mask |= bit;
    }
    return mask;
}

int CandySprite::calcBorder()
{
    // Only this piece's own removal is looked at. A neighbour being destroyed still counts as like
    // while it lies in its layer.
    if (destroying || !board)
        return kIsolated;
    return borderMask(nullptr);
}

int CandySprite::calcBorderGlobally(BoardHost* layer)
{
    if (destroying || !layer)
        return kIsolated;
    return borderMask(layer);
}

// Neighbours are refreshed without propagation, so a change reaches the eight cells around it and
// stops; otherwise two like neighbours would refresh each other endlessly.
void CandySprite::refresh(bool propagate)
{
    if (!isBorderType(kind.type))
        return;
    if (auto* border = dynamic_cast<BorderSprite*>(body))
        border->setBorder(calcBorder());
    if (!propagate || !board)
        return;
    const int type = kind.type;
    for (int bit : kNeighborBits) {
        const pro::IntVec2 step = pro::directionStep(bit);
        const int row = pos.x + step.x;
        const int col = pos.y + step.y;
        CandySprite* other = nullptr;
        if (isCoverType(type))
            other = board->getTopCandyGlobal(row, col, type);
        else if (isBottomType(type))
            other = board->getBottomCandyGlobal(row, col);
        else
            other = board->getCandyGlobal(row, col);
        if (other && other != this && other->kind.type == type)
            other->refresh(false);
    }
}

// Redraws only this piece, so each piece of an inactive section needs its own call.
void CandySprite::refreshGlobally(BoardHost* layer)
{
    if (!isBorderType(kind.type))
        return;
    if (auto* border = dynamic_cast<BorderSprite*>(body))
        border->setBorder(calcBorderGlobally(layer));
}
