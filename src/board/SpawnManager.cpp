/*
 * Runs a borrow-and-return cycle for pieces, effect nodes and score labels. A spawn call pops an
 * idle object or builds one, and the matching return call pushes it back; the reference taken when
 * the object was made travels between pool and borrower and is not released here. Pieces on loan
 * are also listed, so that those of a board can be called back together. A piece finds its pool by
 * its kind and an effect by the number in its user data, while labels share a single pool.
 */
#include "board/SpawnManager.h"

#include <algorithm>
#include <cstdint>

#include "board/CandySprite.h"
#include "board/PlayOnce.h"
#include "board/pieces/AppleCandySprite.h"
#include "board/pieces/BlockerCandySprite.h"
#include "board/pieces/BombCandySprite.h"
#include "board/pieces/BubbleCandySprite.h"
#include "board/pieces/CarpetrollCandySprite.h"
#include "board/pieces/ColorCandySprite.h"
#include "board/pieces/DropCandySprite.h"
#include "board/pieces/DropbakerCandySprite.h"
#include "board/pieces/FrozenCandySprite.h"
#include "board/pieces/GiftboxCandySprite.h"
#include "board/pieces/GrassCandySprite.h"
#include "board/pieces/GroundCandySprite.h"
#include "board/pieces/HarpCandySprite.h"
#include "board/pieces/HorizontalCandySprite.h"
#include "board/pieces/LampCandySprite.h"
#include "board/pieces/MagicHatCandySprite.h"
#include "board/pieces/MarbleCandySprite.h"
#include "board/pieces/MusicCandySprite.h"
#include "board/pieces/NutCandySprite.h"
#include "board/pieces/OilCandySprite.h"
#include "board/pieces/PaperboxCandySprite.h"
#include "board/pieces/PearCandySprite.h"
#include "board/pieces/PearPlatterCandySprite.h"
#include "board/pieces/PlaneCandySprite.h"
#include "board/pieces/RainbowCandySprite.h"
#include "board/pieces/RibbonCandySprite.h"
#include "board/pieces/SculptureCandySprite.h"
#include "board/pieces/ShutterCandySprite.h"
#include "board/pieces/StickyCandySprite.h"
#include "board/pieces/TelephoneCandySprite.h"
#include "board/pieces/TiedCandySprite.h"
#include "board/pieces/TimebombCandySprite.h"
#include "board/pieces/VerticalCandySprite.h"
#include "common/Util.h"
#include "engine/actions/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

const char* const kSheets[] = {
    "images/img_game_board.plist", "images/img_game_candy.plist", "images/img_game_new.plist",
    "images/img_mapnav.plist",     "images/img_ui_level.plist",   "images/img_ui_dlg2.plist",
};

struct EffectSpec {
    const char* file;
    int preloaded;
};
// Indexed by EffectType, so the rows must keep the order of the enum. The number is how many idle
// nodes preloading provides, not a limit on the pool.
const EffectSpec kEffects[kEffectTypeCount] = {
    {"effects/explode_hori_center.csb", 20}, {"effects/explode_hori_right.csb", 40},
    {"effects/explode_plane.csb", 20},       {"elems/plane_flying.csb", 20},
    {"effects/explode_bomb.csb", 20},        {"effects/explode_bomblinear.csb", 1},
};

constexpr int kPreloadedSpecials = 20;
constexpr const char* kScoreFont = "fonts/fnt_common.fnt";

// Particles that trail a moving effect stay where they were emitted.
void freeParticles(eng::Node* node, const char* name)
{
    // The cast gives null when the node found under that name is no particle system, and the
    // layout is then left as it is.
    if (auto* particles = dynamic_cast<eng::ParticleSystem*>(eng::findNodeByName(node, name)))
        particles->setPositionType(eng::ParticleSystem::PositionType::FREE);
}

// An effect carries its pool as user data, counted from 1, so a node that carries none (null)
// belongs to no pool.
void tagEffectPool(eng::Node* node, int type)
{
    node->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(type + 1)));
}

int effectTypeOf(const eng::Node* node)
{
    // Undoes the shift of tagEffectPool: PlaneFlying is 3, is stored as 4 and reads back as 3.
    // Null user data gives -1, which returnEffect turns away by its range check.
    return static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())) - 1;
}

} // namespace

SpawnManager* SpawnManager::_instance = nullptr;

SpawnManager* SpawnManager::getInstance()
{
    if (!_instance)
        _instance = new SpawnManager();
    return _instance;
}

void SpawnManager::preloadResources()
{
    auto* frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheets)
        frames->addSpriteFramesWithFile(sheet);
    for (CandyTypeValue type : {CandyType::Horizontal, CandyType::Vertical, CandyType::Plane, CandyType::Bomb})
        fillCandyPool(type, kPreloadedSpecials);
    for (int t = 0; t < kEffectTypeCount; ++t) {
        auto& pool = _effectPools[t];
        // Counts idle nodes only, so a repeated call tops the pool up: with 15 idle and 20 wanted,
        // 5 are made.
        while (pool.count < kEffects[t].preloaded) {
            eng::Node* node = createEffect(static_cast<EffectType>(t), true);
            // A layout that fails to load would never raise the count, and the loop would not end.
            if (!node)
                break;
            // No retain here, unlike in fillCandyPool: createEffect has already taken the pool's
            // reference.
            pool.push(node);
        }
    }
}

void SpawnManager::fillCandyPool(CandyTypeValue type, int count)
{
    auto& pool = _candyPools[type];
    while (pool.count < count) {
        CandySprite* piece = createCandySprite(type);
        if (!piece)
            return;
        // The new piece is autoreleased; this reference is what keeps it alive while it sits in
        // the pool.
        piece->retain();
        pool.push(piece);
    }
}

// ---- pieces ---------------------------------------------------------------------------------

CandySprite* SpawnManager::createCandySprite(CandyTypeValue type)
{
    switch (type) {
    case CandyType::Color: return ColorCandySprite::create();
    case CandyType::Vertical: return VerticalCandySprite::create();
    case CandyType::Horizontal: return HorizontalCandySprite::create();
    case CandyType::Bomb: return BombCandySprite::create();
    case CandyType::Timebomb: return TimebombCandySprite::create();
    case CandyType::Plane: return PlaneCandySprite::create();
    case CandyType::Rainbow: return RainbowCandySprite::create();
    case CandyType::Carpetroll: return CarpetrollCandySprite::create();
    case CandyType::Drop: return DropCandySprite::create();
    case CandyType::Apple: return AppleCandySprite::create();
    case CandyType::Sculpture: return SculptureCandySprite::create();
    case CandyType::Paperbox: return PaperboxCandySprite::create();
    case CandyType::Blocker: return BlockerCandySprite::create();
    case CandyType::Nut: return NutCandySprite::create();
    case CandyType::Bubble: return BubbleCandySprite::create();
    case CandyType::Giftbox: return GiftboxCandySprite::create();
    case CandyType::Ribbon: return RibbonCandySprite::create();
    case CandyType::Pear: return PearCandySprite::create();
    case CandyType::Telephone: return TelephoneCandySprite::create();
    case CandyType::Harp: return HarpCandySprite::create();
    case CandyType::Music: return MusicCandySprite::create();
    case CandyType::Lamp: return LampCandySprite::create();
    case CandyType::PearPlatter: return PearPlatterCandySprite::create();
    case CandyType::Dropbaker: return DropbakerCandySprite::create();
    case CandyType::MagicHat: return MagicHatCandySprite::create();
    case CandyType::Ground: return GroundCandySprite::create();
    case CandyType::Grass: return GrassCandySprite::create();
    case CandyType::Oil: return OilCandySprite::create();
    case CandyType::Marble: return MarbleCandySprite::create();
    case CandyType::Frozen: return FrozenCandySprite::create();
    case CandyType::Sticky: return StickyCandySprite::create();
    case CandyType::Tied: return TiedCandySprite::create();
    case CandyType::Shutter: return ShutterCandySprite::create();
    default: return nullptr; // the empty kind, 5 and anything above 34 have no piece
    }
}

CandySprite* SpawnManager::spawnCandySprite(const CandyKind& kind, Board* board)
{
    // The type is used as an index into _candyPools below, so it has to be checked first.
    if (!isValidCandyType(kind.type))
        return nullptr;
    CandySprite* piece = nullptr;
    if (auto pooled = _candyPools[kind.type].pop()) {
        piece = *pooled;
    } else {
        piece = createCandySprite(kind.type);
        if (!piece)
            return nullptr;
        // Only a new piece is retained. A pooled one still carries the reference from its own
        // creation, so the caller receives exactly one either way.
        piece->retain();
    }
    // A returned piece may have been shrunk, faded or tinted by its last removal.
    piece->setScale(1.f);
    piece->setOpacity(255);
    piece->setColor(eng::Color3B::WHITE);
    // Rotation and visibility are set after this call, so they hold whatever the initialisation
    // does to them; scale, opacity and tint are set before it, and the initialisation may change
    // them.
    piece->initWithKind(kind, board);
    piece->setRotation(0.f);
    piece->setVisible(true);
    // Listed until returnCandySprite or forgetPiece takes it off; returnPiecesOf finds pieces
    // through this list alone.
    _outOfPools.push_back(piece);
    return piece;
}

void SpawnManager::returnCandySprite(CandySprite* piece)
{
    if (!piece || !isValidCandyType(piece->kind.type))
        return;
    // Comes before the pool check, so even a piece that is already pooled is taken out of the
    // scene.
    piece->leaveScene();
    auto& pool = _candyPools[piece->kind.type];
    // A piece pushed twice would later be handed to two callers at once.
    if (pool.holds(piece))
        return;
    pool.push(piece);
    forgetPiece(piece);
}

void SpawnManager::forgetPiece(const CandySprite* piece)
{
    // The pointer is compared but never followed, so a piece may be forgotten while it is being
    // destroyed. The last entry fills the gap, which saves shifting the rest but changes the
    // order: forgetting A in [A, B, C] leaves [C, B].
    if (auto out = std::find(_outOfPools.begin(), _outOfPools.end(), piece); out != _outOfPools.end()) {
        *out = _outOfPools.back();
        _outOfPools.pop_back();
    }
}

void SpawnManager::returnPiecesOf(const Board* board)
{
    // Pieces can be spawned without a board; a null argument would match all of those and pull
    // them back.
    if (!board)
        return;
    // A copy: each return takes the piece off the list.
    const std::vector<CandySprite*> out = _outOfPools;
    for (CandySprite* piece : out)
        if (piece->board == board)
            returnCandySprite(piece);
}

int SpawnManager::pooledCandyCount(CandyTypeValue type) const
{
    return isValidCandyType(type) ? _candyPools[type].count : 0;
}

// ---- effects --------------------------------------------------------------------------------

eng::Node* SpawnManager::createEffect(EffectType type, bool pooled)
{
    const int t = static_cast<int>(type);
    if (t < 0 || t >= kEffectTypeCount)
        return nullptr;
    eng::Timeline* timeline = nullptr;
    eng::Node* node = eng::LayoutLoader::createNodeWithTimeline(kEffects[t].file, &timeline);
    if (!node)
        return nullptr;
    // The timeline travels with the node as its user object, which is where the playing overload
    // of spawnEffect finds it again when the node comes out of the pool.
    if (timeline)
        node->setUserObject(timeline);
    if (type == EffectType::ExplodeHoriRight) {
        freeParticles(node, "smoke");
    } else if (type == EffectType::PlaneFlying) {
        freeParticles(node, "smoke");
        freeParticles(node, "tail");
    }
    if (pooled) {
        // Tag and reference go together: the tag lets returnEffect find the pool, and the
        // reference keeps the node alive when it has no parent.
        tagEffectPool(node, t);
        node->retain();
    }
    return node;
}

eng::Node* SpawnManager::spawnEffect(EffectType type)
{
    const int t = static_cast<int>(type);
    if (t < 0 || t >= kEffectTypeCount)
        return nullptr;
    // The pool's reference goes out with the node, so a borrower that is finished with it has to
    // pass it to returnEffect.
    if (auto pooled = _effectPools[t].pop())
        return *pooled;
    return createEffect(type, true);
}

// The play is started before the caller has the node, and the return to the pool happens inside
// the finish callback, so the caller must not return the node itself as well.
eng::Node* SpawnManager::spawnEffect(EffectType type, const char* animation, std::function<void(eng::Node*)> done)
{
    eng::Node* node = spawnEffect(type);
    if (!node)
        return nullptr;
    auto* timeline = dynamic_cast<eng::Timeline*>(node->getUserObject());
    auto finish = [this, node, timeline, done = std::move(done)] {
        // Holds the node until the callback ends, even if `done` or the removal below drops other
        // references.
        eng::RefPtr<eng::Node> keep(node);
        if (done)
            done(node);
        // Rewinds to frame 0, so that the next borrower does not receive the node in its final
        // pose.
        if (timeline)
            timeline->gotoFrameAndPause(0);
        // `done` has run by now, so it could still use the node's place in the scene. Detaching
        // comes before pooling because the next borrower adds the node to a parent of its own.
        node->removeFromParentAndCleanup(true);
        returnEffect(node);
    };
    playTimelineOnce(node, timeline, animation, std::move(finish));
    return node;
}

void SpawnManager::returnEffect(eng::Node* node)
{
    if (!node)
        return;
    const int t = effectTypeOf(node);
    // The range check also covers untagged nodes, whose type reads as -1. The search of the pool
    // keeps a second return from storing the node twice.
    if (t < 0 || t >= kEffectTypeCount || _effectPools[t].holds(node))
        return;
    // The node is not detached here; whoever calls this directly removes it from its parent first.
    _effectPools[t].push(node);
}

int SpawnManager::pooledEffectCount(EffectType type) const
{
    const int t = static_cast<int>(type);
    return t >= 0 && t < kEffectTypeCount ? _effectPools[t].count : 0;
}

// ---- score labels ---------------------------------------------------------------------------

eng::Label* SpawnManager::spawnScoreLabel(int score, CandyColorValue color)
{
    auto pooled = _scoreLabelPool.pop();
    if (!pooled)
        return createScoreLabel(score, color);
    eng::Label* label = *pooled;
    // Font, alignment and anchor stay from creation, and only text, tint and opacity are renewed.
    // Scale and position are not touched, so the borrower sets them if an earlier use changed
    // them.
    label->setString(pro::Util::getCommaString(score, ","));
    label->setColor(candyDisplayColor(color));
    label->setOpacity(255);
    return label;
}

eng::Label* SpawnManager::createScoreLabel(int score, CandyColorValue color)
{
    eng::Label* label =
        eng::Label::createWithBMFont(kScoreFont, pro::Util::getCommaString(score, ","), eng::TextHAlignment::CENTER);
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setColor(candyDisplayColor(color));
    label->setOpacity(255);
    // This reference passes to the caller and, through returnScoreLabel, to the pool, so a label
    // made directly by this method can be returned like a spawned one.
    label->retain();
    return label;
}

void SpawnManager::returnScoreLabel(eng::Label* label)
{
    // A label already in the pool is left alone altogether, so it cannot be lent out twice.
    if (!label || _scoreLabelPool.holds(label))
        return;
    // Taking the label off its parent does not destroy it, since the reference from
    // createScoreLabel remains.
    if (label->getParent())
        label->removeFromParentAndCleanup(true);
    _scoreLabelPool.push(label);
}
