#pragma once
// SpawnManager: makes every piece and keeps removed pieces, pooled effect nodes and score labels
// for re-use, so that a level's cascades allocate almost nothing. A singleton made on first use
// and kept to the end; pooled objects are retained by their pool and never evicted.

#include <functional>
#include <vector>

#include "board/CandyDefs.h"
#include "common/Stack.h"

namespace eng {
class Label;
class Node;
} // namespace eng

class Board;
class CandySprite;
class Level;

// The effects that are pooled.
enum class EffectType : int {
    ExplodeHoriCenter = 0, // "effects/explode_hori_center.csb"
    ExplodeHoriRight = 1,  // "effects/explode_hori_right.csb"
    ExplodePlane = 2,      // "effects/explode_plane.csb"
    PlaneFlying = 3,       // "elems/plane_flying.csb"
    ExplodeBomb = 4,       // "effects/explode_bomb.csb"
    ExplodeBombLinear = 5, // "effects/explode_bomblinear.csb"
};
inline constexpr int kEffectTypeCount = 6;
inline constexpr int kCandyPoolCount = CandyType::Last + 1;

class SpawnManager {
public:
    static SpawnManager* _instance;
    static SpawnManager* getInstance();

    SpawnManager() = default;
    SpawnManager(const SpawnManager&) = delete;
    SpawnManager& operator=(const SpawnManager&) = delete;

    // The level whose colours a piece without a board draws from (a plain piece of colour 0);
    // the board layer sets it for its lifetime. Not owned.
    Level* level = nullptr;

    // Loads the game's sprite sheets and pre-fills the pools of the frequent specials and of the
    // effects.
    void preloadResources();

    // ---- pieces ----
    // A new, autoreleased object of the type's class; null for the empty kind, type 5, types above
    // 34, or when the node cannot be made.
    static CandySprite* createCandySprite(CandyTypeValue type);
    // A piece of the kind, re-initialised, unrotated, visible, at scale 1, opaque and untinted,
    // out of any parent; the caller takes over its reference. Null where no piece exists.
    CandySprite* spawnCandySprite(const CandyKind& kind, Board* board);
    // Takes a piece back: it leaves the scene first (its actions and timers stopped), and a piece
    // already in its pool is not pushed again.
    void returnCandySprite(CandySprite* piece);
    // Takes back every piece of the board that is still out of its pool: one the board no longer
    // holds (on its way out, flying to a goal) when the board goes mid-play.
    void returnPiecesOf(const Board* board);
    int pooledCandyCount(CandyTypeValue type) const;
    int piecesOutOfPools() const { return static_cast<int>(_outOfPools.size()); }
    // A piece that goes for good (its last reference dropped outside the pools) is forgotten.
    void forgetPiece(const CandySprite* piece);

    // ---- effects ----
    // Loads the effect's layout; a pooled node carries its type as user data and is retained.
    eng::Node* createEffect(EffectType type, bool pooled);
    eng::Node* spawnEffect(EffectType type);
    // Takes a node and plays it once (the named animation when its timeline has it, else the
    // whole timeline); at the end `done` gets the node, which then leaves its parent and goes back
    // to its pool. The caller adds it to the scene.
    eng::Node* spawnEffect(EffectType type, const char* animation, std::function<void(eng::Node*)> done);
    // Ignored for a null node or one whose user data names no pool.
    void returnEffect(eng::Node* node);
    int pooledEffectCount(EffectType type) const;

    // ---- score labels ----
    // A label showing the score with thousands separators, tinted with the colour, opaque.
    eng::Label* spawnScoreLabel(int score, CandyColorValue color);
    eng::Label* createScoreLabel(int score, CandyColorValue color);
    void returnScoreLabel(eng::Label* label);

private:
    // Every pool starts with room for 64 and grows by 16.
    template <class T>
    struct Pool : pro::Stack<T> {
        Pool() : pro::Stack<T>(64) {}
        bool holds(const T& value) const
        {
            for (int i = 0; i < this->count; ++i)
                if (this->items[i] == value)
                    return true;
            return false;
        }
    };

    void fillCandyPool(CandyTypeValue type, int count);

    Pool<CandySprite*> _candyPools[kCandyPoolCount];
    std::vector<CandySprite*> _outOfPools; // spawned and not yet returned
    Pool<eng::Node*> _effectPools[kEffectTypeCount];
    Pool<eng::Label*> _scoreLabelPool;
};
