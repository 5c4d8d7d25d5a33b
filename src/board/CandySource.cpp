/*
 * Makes the pieces that enter the board through one cell. initWithCell has to run first: it works
 * out where new pieces start, wires up the generator decoration and fills the draw list. After
 * that spawnNewCandy takes a kind from getNextKind, has the spawn manager build the piece and puts
 * it on the board's layer. The cooldown ties the calls together: each piece made raises it, and
 * update lets it run down to zero.
 */
#include "board/CandySource.h"

#include <algorithm>
#include <cstdio>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/CandyImages.h"
#include "board/CandySprite.h"
#include "board/Cell.h"
#include "board/SpawnManager.h"
#include "common/Math.h"
#include "common/Util.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Sprite.h"
#include "model/GameState.h"
#include "model/Level.h"

namespace {

constexpr float kSpawnInterval = 0.09f;
// The draw list holds the generator kinds and, for each, `genRatio` empty draws; a level file's
// ratio is cut to what this many entries can hold.
constexpr int kMaxDrawListEntries = 1024;
constexpr const char* kGeneratorLayout = "elems/generator.csb";

} // namespace

CandySource::~CandySource()
{
    // The node may still be running the timeline, so it is stopped there first, and then the
    // reference taken in initWithCell is given back.
    if (generatorTimeline) {
        if (generatorNode)
            generatorNode->stopAction(generatorTimeline);
        generatorTimeline->release();
    }
}

void CandySource::initWithCell(Cell* sourceCell, Board* sourceBoard, Level* sourceLevel)
{
    cell = sourceCell;
    board = sourceBoard;
    level = sourceLevel;
    spawnManager = SpawnManager::getInstance();
    cooldown = 0.f;
    genKinds.clear();
    if (!cell)
        return;
    // The cell's gravity gives the side its pieces come from, so the step leads upstream. With a
    // step of (-1, 0), cell (0, 3) gets its pieces at (-1, 3).
    const pro::IntVec2 step = pro::directionStep(cell->gravity);
    spawnPos = {cell->row + step.x, cell->col + step.y};
    const int kinds = cell->getGenKindCount();
    if (kinds < 1)
        return;
    generatorNode = cell->findNode("generator");
    if (generatorNode) {
        generatorTimeline = eng::LayoutLoader::createTimeline(kGeneratorLayout);
        if (generatorTimeline) {
            generatorTimeline->retain();
            generatorNode->runAction(generatorTimeline);
            generatorTimeline->play("normal", true);
        }
        for (int i = 0; i < kinds; ++i) {
            char name[16];
            // A single kind uses the slot "candy0"; several kinds use slots counted from 1, so
            // three kinds fill "candy1" to "candy3".
            std::snprintf(name, sizeof name, "candy%d", kinds == 1 ? 0 : i + 1);
            eng::Node* slot = pro::Util::getChildByName(generatorNode, name);
            if (!slot)
                continue;
            slot->setVisible(true);
            if (auto* sprite = dynamic_cast<eng::Sprite*>(slot)) {
                // The size has to be read before the frame is changed, because the new picture is
                // then scaled to the space the old one took.
                const eng::Size size = pro::Util::getRealSize(sprite);
                sprite->setSpriteFrame(getDefaultCandySpriteFrameName(cell->genKinds[i]));
                pro::Util::setScaleForSize(sprite, size);
            }
        }
    }
    for (int i = 0; i < kinds; ++i)
        genKinds.add(cell->genKinds[i]);
    // The product is taken in 64 bits so that a huge ratio cannot overflow before it is cut. Three
    // kinds with a ratio of 2 get 6 empty draws, 9 entries in all; with a ratio of 1000 the 3000
    // are cut to 1021.
    const long long wanted = static_cast<long long>(kinds) * cell->genRatio;
    const int empties = static_cast<int>(std::clamp<long long>(wanted, 0, kMaxDrawListEntries - kinds));
    for (int i = 0; i < empties; ++i)
        genKinds.add(CandyKind{});
}

void CandySource::update(float dt)
{
    cooldown = cooldown - dt > 0.f ? cooldown - dt : 0.f;
}

CandyKind CandySource::getNextKind(bool& fresh)
{
    if (generatorNode && !GameState::_isBonusTime && genKinds.count > 0) {
        CandyKind kind = genKinds[pro::Math::random(0, genKinds.count)];
        // A line kind in the list stands for both directions, and each draw picks one of them
        // anew.
        if (kind.isLine())
            kind.type = pro::Math::random() ? CandyType::Horizontal : CandyType::Vertical;
        // An empty entry falls through to the level, just as a cell without a generator does.
        if (kind.type != CandyType::None) {
            fresh = false;
            return kind;
        }
    }
    // Only a cell without a generator node reports a fresh colour; an empty draw at a generator
    // does not, although the level makes that kind too.
    fresh = generatorNode == nullptr;
    return level ? level->generateNewCandy(false, CandyColor::None, CandyColor::None) : CandyKind{};
}

CandySprite* CandySource::spawnNewCandy(float& delay)
{
    // The delay is read before this piece raises the cooldown, so the first piece of a drop gets 0
    // and the second 0.09.
    delay = cooldown;
    // A cell whose gravity names no side (a broken level file) has no upstream cell to bring a
    // piece in from; a piece made there could never enter, and the drop pass would go on making
    // them.
    if (!cell || spawnPos == pro::IntVec2(cell->row, cell->col))
        return nullptr;
    bool fresh = false;
    const CandyKind kind = getNextKind(fresh);
    CandySprite* piece = spawnManager ? spawnManager->spawnCandySprite(kind, board) : nullptr;
    if (piece && !(board && board->layer)) {
        spawnManager->returnCandySprite(piece); // nowhere to show it
        piece = nullptr;
    }
    if (piece) {
        board->layer->addChildCandy(spawnPos.x, spawnPos.y, piece, board);
        piece->pos = spawnPos;
        // Only a piece that was really made pushes the next one back; a failed attempt costs no
        // waiting time.
        cooldown += kSpawnInterval;
        // The piece starts transparent, as it still lies outside its cell. The Appear step of a
        // CandyPath is what fades a piece in.
        piece->setOpacity(0);
        piece->freshRandom = fresh;
    }
    if (generatorTimeline)
        generatorTimeline->play("emit", false);
    return piece;
}
