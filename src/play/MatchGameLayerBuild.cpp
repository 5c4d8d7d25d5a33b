// Building a level: sections, shared cells, portals, frames and decorations, and the initial
// pieces, all parked in the layer's pools until a section is enabled.

#include "play/MatchGameLayer.h"

#include "board/BigCandySprite.h"
#include "board/Board.h"
#include "board/BorderSprite.h"
#include "board/CandySprite.h"
#include "board/Cell.h"
#include "board/pieces/BubbleCandySprite.h"
#include "board/pieces/DropbakerCandySprite.h"
#include "board/pieces/OilCandySprite.h"
#include "board/pieces/RibbonCandySprite.h"
#include "board/pieces/ShutterCandySprite.h"
#include "common/Util.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Sprite.h"
#include "model/Level.h"

namespace {

// The belt picture of each ConveyerType.
const char* const gszConveyerBgElems[ConveyerType::Last + 1] = {
    nullptr,
    "elems/conveyer_l2r.csb", "elems/conveyer_l2r.csb", "elems/conveyer_l2r.csb", "elems/conveyer_l2r.csb",
    "elems/conveyer_ccw.csb", "elems/conveyer_ccw.csb", "elems/conveyer_ccw.csb", "elems/conveyer_ccw.csb",
    "elems/conveyer_cw.csb",  "elems/conveyer_cw.csb",  "elems/conveyer_cw.csb",  "elems/conveyer_cw.csb",
};

// A conveyor's timeline runs with this tag, so that a belt entering again does not start another.
constexpr int kBeltTimelineTag = 0xbe17;

// Decorations face the side the pieces come from.
float rotationByGravity(int gravity)
{
    switch (gravity) {
    case pro::Direction::LEFT: return -90.f;
    case pro::Direction::DOWN: return 180.f;
    case pro::Direction::RIGHT: return 90.f;
    default: return 0.f;
    }
}

float rotationByConveyer(int conveyer)
{
    switch (conveyer) {
    case ConveyerType::Left: return -180.f;
    case ConveyerType::Down:
    case ConveyerType::RightUp:
    case ConveyerType::DownLeft: return 90.f;
    case ConveyerType::Up: return -90.f;
    case ConveyerType::DownRight:
    case ConveyerType::LeftUp: return 180.f;
    case ConveyerType::LeftDown:
    case ConveyerType::UpRight: return 270.f;
    default: return 0.f;
    }
}

// The other three cells of a two-by-two piece whose top-left cell is (0, 0).
constexpr pro::IntVec2 kBigPieceParts[3] = {{0, 1}, {1, 0}, {1, 1}};

} // namespace

void MatchGameLayer::initLevel()
{
    // Nothing of the last level carries over: drops still flying when it ended reserved cells of
    // its board, and what its last turn destroyed would hold back this level's first spread.
    DropbakerCandySprite::clearReservedDropTargets();
    OilCandySprite::_explodedCount = 0;
    BubbleCandySprite::_explodedCount = 0;

    // 1, 2. Sections, chained where their windows meet.
    for (const BoardInfo& window : level->boards) {
        auto* section = new Board(window);
        section->level = level;
        section->layer = this;
        boards.add(section);
    }
    for (int j = 0; j + 1 < boards.count; ++j) {
        if (boards[j]->info.intersectWith(boards[j + 1]->info)) {
            boards[j]->nextBoard = boards[j + 1];
            boards[j + 1]->prevBoard = boards[j];
        }
    }
    boardIndex = 0;

    // 4. One cell per map position, shared by overlapping sections.
    for (Board* section : boards) {
        const BoardInfo& w = section->info;
        for (int r = w.startRow; r < w.startRow + w.rows; ++r) {
            for (int c = w.startCol; c < w.startCol + w.cols; ++c) {
                if (getCell(r, c) || !isInsideLevelMap(r, c))
                    continue;
                auto* cell = new Cell(level->cells[r][c]);
                cell->layer = this;
                cellPool.add(cell);
            }
        }
    }

    // 5. Portals: an id without its partner is erased.
    auto partner = [this](bool entrance, int id) -> Cell* {
        for (Cell* other : cellPool)
            if (other->playable && (entrance ? other->portalIn : other->portalOut) == id)
                return other;
        return nullptr;
    };
    for (Cell* cell : cellPool) {
        if (!cell->playable)
            continue;
        if (cell->portalIn != 0) {
            cell->portalOutCell = partner(false, cell->portalIn);
            if (!cell->portalOutCell)
                cell->portalIn = 0;
        }
        if (cell->portalOut != 0) {
            cell->portalInCell = partner(true, cell->portalOut);
            if (!cell->portalInCell)
                cell->portalOut = 0;
        }
    }

    // 6. Frame masks over the whole level.
    for (Cell* cell : cellPool)
        cell->borderMask = cell->calcBorder();

    // 7. Decorations of the playable cells.
    const float decorScale = cellSize.width / kArtCellSize;
    for (Cell* cell : cellPool) {
        if (!cell->playable)
            continue;
        const eng::Vec2 centre = getCellCenter(cell->row, cell->col);
        const float byGravity = rotationByGravity(cell->gravity);
        auto decorate = [&](eng::Node* node, eng::Node* onLayer, int z, float rotation) {
            if (!node)
                return;
            node->setPosition(centre);
            node->setScale(decorScale);
            node->setRotation(rotation);
            onLayer->addChild(node, z);
            cell->addNode(node);
        };
        BorderSprite* frame = BorderSprite::create();
        frame->initWithCsb("elems/cell_border.csb");
        frame->setBorder(cell->borderMask);
        decorate(frame, cellLayer, 0, 0.f);
        if (cell->dropExit && !cell->hideDropExit)
            decorate(pro::Util::loadCsb("elems/drop_out.csb", "normal", true, nullptr), wallLayer, 0, byGravity);
        if (cell->portalIn > 0) {
            decorate(eng::Sprite::createWithSpriteFrameName("images/game/board/hole_in.png"), cellLayer, 0,
                     byGravity);
            decorate(eng::LayoutLoader::createNode("elems/hole_in.csb"), wallLayer, 0, byGravity);
        }
        if (cell->portalOut > 0) {
            decorate(eng::Sprite::createWithSpriteFrameName("images/game/board/hole_out.png"), cellLayer, 0,
                     byGravity);
            decorate(eng::LayoutLoader::createNode("elems/hole_out.csb"), wallLayer, 0, byGravity);
        }
        if (cell->hasTopWall()) {
            eng::Node* wall = eng::LayoutLoader::createNode("elems/wall_top.csb");
            if (wall)
                wall->setName("top_wall");
            decorate(wall, wallLayer, -1, 0.f);
        }
        if (cell->hasLeftWall()) {
            eng::Node* wall = eng::LayoutLoader::createNode("elems/wall_left.csb");
            if (wall)
                wall->setName("left_wall");
            decorate(wall, wallLayer, -1, 0.f);
        }
        if (cell->conveyer > ConveyerType::None && cell->conveyer <= ConveyerType::Last) {
            const char* file = gszConveyerBgElems[cell->conveyer];
            eng::Node* belt = eng::LayoutLoader::createNode(file);
            decorate(belt, conveyorLayer, 0, rotationByConveyer(cell->conveyer));
            if (belt) {
                belt->setScale(cellSize.width / 128.f, cellSize.height / 128.f);
                belt->setOnEnterTransitionDidFinishCallback([belt, file] {
                    if (belt->getActionByTag(kBeltTimelineTag))
                        return;
                    if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline(file)) {
                        timeline->setTag(kBeltTimelineTag);
                        belt->runAction(timeline);
                        timeline->gotoFrameAndPlay(0, true);
                    }
                });
            }
        }
        if (cell->getGenKindCount() > 0) {
            eng::Node* generator = eng::LayoutLoader::createNode("elems/generator.csb");
            if (generator)
                generator->setName("generator");
            decorate(generator, wallLayer, 1, byGravity);
        }
    }

    // 8. Initial pieces.
    auto colorAt = [this](int row, int col) -> CandyColorValue {
        const CandySprite* piece = getCandy(row, col);
        return piece ? piece->kind.color : CandyColor::None;
    };
    for (Cell* cell : cellPool) {
        if (!cell->playable)
            continue;
        const int row = cell->row, col = cell->col;
        const InitCandyInfo& init = level->initCandies[row][col];
        if (!getCandy(row, col)) {
            // Colours that would complete a line or a square with the pieces above and to the left.
            const CandyColorValue up1 = colorAt(row - 1, col), up2 = colorAt(row - 2, col);
            const CandyColorValue left1 = colorAt(row, col - 1), left2 = colorAt(row, col - 2);
            const CandyColorValue upLeft = colorAt(row - 1, col - 1);
            CandyColorValue avoid1 = CandyColor::None;
            if (up1 != CandyColor::None && up1 == up2)
                avoid1 = up1;
            else if (up1 == upLeft && up1 == left1)
                avoid1 = up1;
            const CandyColorValue avoid2 = left1 == left2 ? left1 : CandyColor::None;
            const CandyKind kind = level->getInitCandyKind({row, col}, avoid1, avoid2);
            if (kind.type != CandyType::None) {
                CandySprite* piece = addNewCandy(row, col, kind, nullptr);
                auto* big = dynamic_cast<BigCandySprite*>(piece);
                if (piece && !big)
                    piece->freshRandom = init.id == InitCandyId::Random;
                if (big && kind.type == CandyType::MagicHat) {
                    big->setMaster(big);
                    CandyKind part = kind;
                    part.value = 0;
                    for (const pro::IntVec2& d : kBigPieceParts)
                        if (auto* other = dynamic_cast<BigCandySprite*>(addNewCandy(row + d.x, col + d.y, part, nullptr)))
                            other->setMaster(big);
                } else if (big && kind.type == CandyType::Dropbaker && (kind.value == 1 || kind.value == 5)) {
                    big->setMaster(big);
                } else if (big && kind.type == CandyType::PearPlatter && kind.value == 1) {
                    big->setMaster(big);
                }
            }
        }
        static constexpr CandyKind kBottoms[5] = {{}, {CandyType::Grass, 0, 0, 0}, {CandyType::Oil, 0, 0, 0},
                                                  {CandyType::Marble, 0, 1, 0}, {CandyType::Marble, 0, 2, 0}};
        if (init.bottom >= 1 && init.bottom <= 4)
            addNewBottomCandy(row, col, kBottoms[init.bottom], nullptr);
        // Covers, lowest first, each raising the locks it holds: a layered cover by its layers,
        // a shutter segment by one.
        const struct {
            CandyTypeValue type;
            int layers;
        } covers[] = {{CandyType::Frozen, init.frozen},
                      {CandyType::Sticky, init.sticky},
                      {CandyType::Tied, init.tied},
                      {CandyType::Shutter, init.shutter}};
        for (const auto& cover : covers) {
            if (cover.layers < 1)
                continue;
            addNewTopCandy(row, col, {cover.type, 0, cover.layers, 0}, nullptr);
            cell->addCoverLocks(cover.type, cover.type == CandyType::Shutter ? 1 : cover.layers);
        }
        if (cell->ground != 0)
            addNewGroundCandy(row, col, {CandyType::Ground, 0, cell->ground, 0}, nullptr);
    }

    // 9. The difficulty help of a start rearranges the first section's pieces once they are in its
    // grids: startLevel gives it when it enables the section.

    // 10. Pictures drawn from the pooled neighbours.
    for (pro::List<CandySprite*>* pool : {&candyPool, &bottomPool, &topPool})
        for (CandySprite* piece : *pool)
            piece->refreshGlobally(this);

    // 11. The quarters of a pear platter or drop baker point to its master; ribbons link to the
    // ribbons beside them.
    for (CandySprite* piece : candyPool) {
        const int type = piece->kind.type;
        if (type == CandyType::Ribbon)
            static_cast<RibbonCandySprite*>(piece)->touchFellows(this);
        if (type != CandyType::PearPlatter && type != CandyType::Dropbaker)
            continue;
        auto* master = static_cast<BigCandySprite*>(piece);
        if (!master->isMaster())
            continue;
        for (const pro::IntVec2& d : kBigPieceParts)
            if (auto* part = dynamic_cast<BigCandySprite*>(getCandy(piece->pos.x + d.x, piece->pos.y + d.y)))
                part->setMaster(master);
    }

    // 12. Shutters: the segments of each group, from its first cell down to the first cell
    // without one; the last found is the tail, and the box sits on the first cell.
    for (const pro::List<pro::IntVec2>& group : level->shutterGroups) {
        pro::List<ShutterCandySprite*> found(8);
        for (const pro::IntVec2& at : group) {
            auto* segment = static_cast<ShutterCandySprite*>(getTopCandy(at.x, at.y, CandyType::Shutter));
            if (!segment)
                break;
            found.add(segment);
        }
        if (found.count == 0)
            continue;
        ShutterCandySprite* tail = found[found.count - 1];
        if (Cell* first = getCell(group[0].x, group[0].y)) {
            if (eng::Node* box = eng::LayoutLoader::createNode("elems/shutter_box.csb")) {
                box->setName("shutter_box");
                box->setPosition(getCellCenter(first->row, first->col));
                box->setScale(decorScale);
                topLayer->addChild(box, 1);
                first->addNode(box);
            }
        }
        for (ShutterCandySprite* segment : found)
            segment->setTail(tail);
        tail->segments = found;
    }
}
