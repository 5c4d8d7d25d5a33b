/*
 * Links a ribbon to the ribbons on its four sides, draws the links and carries a hit along them.
 * Entering the board runs touchFellows, which fills fellows and shows connector pictures. A hit
 * arrives in destroyByFunction and either peels one layer or starts unravel, which cuts each link
 * and schedules a delayed Spread hit on the ribbon behind it, so that ribbon unravels in turn.
 * Connectors are retained here, so every place that gives one up must release it and null its
 * slot.
 */
#include "board/pieces/RibbonCandySprite.h"

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/pieces/PieceReactions.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

namespace {

constexpr float kLinkStep = 0.1f;
constexpr int kLinkScore = 800;
constexpr const char* kConnector = "images/game/candy/ribbon_line.png";

// The side of the fellow that points back.
constexpr RibbonCandySprite::Side kOpposite[4] = {RibbonCandySprite::Down, RibbonCandySprite::Up,
                                                  RibbonCandySprite::Right, RibbonCandySprite::Left};

} // namespace

RibbonCandySprite::~RibbonCandySprite() { dropConnectors(); }

// Pictures and links of an earlier use are dropped before the base sets up the new kind, because
// they describe neighbours of the old position.
bool RibbonCandySprite::initWithKind(const CandyKind& newKind, Board* newBoard)
{
    dropConnectors();
    for (CandySprite*& fellow : fellows)
        fellow = nullptr;
    return CandySprite::initWithKind(newKind, newBoard);
}

void RibbonCandySprite::dropConnectors()
{
    for (eng::Node*& connector : connectors) {
        if (!connector)
            continue;
        connector->removeFromParentAndCleanup(true);
        connector->release();
        connector = nullptr;
    }
}

void RibbonCandySprite::onEnterBoard(Board* newBoard)
{
    CandySprite::onEnterBoard(newBoard);
    if (newBoard)
        touchFellows(newBoard->layer);
}

// Rebuilds this ribbon's own links from nothing; a neighbour's link back is set only by the
// neighbour's own call. Old connectors are hidden rather than removed, so showConnector can use
// them again.
void RibbonCandySprite::touchFellows(BoardHost* layer)
{
    for (int side = 0; side < 4; ++side) {
        fellows[side] = nullptr;
        if (connectors[side])
            connectors[side]->setVisible(false);
    }
    // In pos, x is the row and y the column. The board is asked first, then the layer; with
    // neither, or off the cells, the ribbon stays unlinked.
    const Cell* cell = board ? board->getCellGlobal(pos) : layer ? layer->getCell(pos.x, pos.y) : nullptr;
    if (!cell)
        return;
    struct Look {
        Side side;
        int dRow, dCol;
        bool walled;
    };
    const Look looks[4] = {{Up, -1, 0, cell->hasTopWall()},
                           {Down, 1, 0, cell->hasBottomWall()},
                           {Left, 0, -1, cell->hasLeftWall()},
                           {Right, 0, 1, cell->hasRightWall()}};
    for (const Look& look : looks) {
        const int row = pos.x + look.dRow, col = pos.y + look.dCol;
        CandySprite* other = board   ? board->getCandyGlobal(row, col)
                             : layer ? layer->getCandy(row, col)
                                     : nullptr;
        if (look.walled || !other || other->kind.type != CandyType::Ribbon)
            continue;
        fellows[look.side] = other;
        // Two linked ribbons share one picture, drawn by the lower or right one. For ribbons at
        // columns 3 and 4 of a row, the one at column 4 draws its Left connector and the other
        // draws nothing.
        if (look.side == Up || look.side == Left)
            showConnector(look.side, layer);
    }
}

void RibbonCandySprite::showConnector(Side side, BoardHost* layer)
{
    eng::Node* parent = getParent();
    if (!parent)
        return;
    eng::Node*& connector = connectors[side];
    if (!connector) {
        connector = eng::Sprite::createWithSpriteFrameName(kConnector);
        connector->retain();
        connector->setScale(kArtScale * getScaleX());
        connector->setRotation(side == Left ? 90.f : 0.f);
    }
    // The connector is a sibling of the ribbon, not a child, so it has to follow when the ribbon
    // gets another parent. It lies one z step below the ribbon.
    if (connector->getParent() != parent) {
        eng::RefPtr<eng::Node> keep(connector);
        connector->removeFromParentAndCleanup(true);
        parent->addChild(connector, getLocalZOrder() - 1);
    }
    // Half a cell up or left puts the picture on the border of the two cells: with cells 80 wide,
    // a Left connector sits at x - 40.
    const eng::Size cellSize = layer ? layer->cellSize : gMatchDefCellSize;
    const eng::Vec2 offset =
        side == Up ? eng::Vec2(0.f, cellSize.height / 2.f) : eng::Vec2(-cellSize.width / 2.f, 0.f);
    connector->setPosition(getPosition() + offset);
    connector->setOpacity(255);
    connector->setVisible(true);
}

float RibbonCandySprite::destroyByFunction(int, ExplosionReason reason, bool, bool)
{
    // A ribbon of value 3 hit from outside loses one layer and stays linked. A Spread hit skips
    // this branch, so a thick ribbon goes at once with its group. The effect is chosen before the
    // peel, while value still names the layer that was hit.
    if (reason != ExplosionReason::Spread && kind.value > 1) {
        showPieceEffect(this, numberedFile("effects/explode_ribbon%d.csb", kind.value));
        peelLayer(this);
        processDelayedDestroy();
        return -1.f;
    }
    unravel();
    return kLinkStep;
}

void RibbonCandySprite::unravel()
{
    showPieceEffect(this, "effects/explode_ribbon1.csb");
    for (int side = 0; side < 4; ++side) {
        auto* fellow = static_cast<RibbonCandySprite*>(fellows[side]);
        fellows[side] = nullptr;
        // A fellow taken off the board some other way (a conversion) is no fellow any more.
        if (!fellow || !board || board->getCandyGlobal(fellow->pos) != fellow)
            continue;
        // Both ends of the link are cut before the hit is scheduled, so the fellow can't send it
        // back. In a row A, B, C with A hit first, B follows after 0.1 s and C after 0.2 s.
        fellow->fellows[kOpposite[side]] = nullptr;
        fellow->destroyDelay(kLinkStep, -1, ExplosionReason::Spread, kLinkScore, false,
                             ExplosionReason::Match);
    }
    // Every connector goes with the ribbon, also one whose fellow went first and cut the link.
    for (eng::Node*& connector : connectors) {
        if (!connector || !connector->isVisible())
            continue;
        // The parent still holds the connector during the fade, so this ribbon can release its own
        // reference now; RemoveSelf ends the picture's life on the layer even if the ribbon is
        // gone by then.
        connector->runAction(
            eng::Sequence::create(eng::FadeTo::create(kLinkStep, 0), eng::RemoveSelf::create()));
        connector->release();
        connector = nullptr;
    }
}
