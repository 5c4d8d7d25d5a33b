#pragma once
// Records what the board and the board layer report while a level is played: hits on main-layer
// pieces, conversions and the player's moves, each with the director's frame it came in.

#include <string>
#include <vector>

#include "board/BoardObserver.h"
#include "board/CandySprite.h"
#include "engine/core/Director.h"

namespace playtest {

struct PlayEvent {
    enum class Kind { Hit, Make, Move };
    Kind kind;
    long frame;
    pro::IntVec2 at;
    int type = 0;   // the piece's type (Hit, Make)
    int reason = 0; // Hit: the ExplosionReason; Move: the result
    int score = 0;
};

class PlayRecorder : public BoardObserver {
public:
    void onCandyHit(const CandySprite& piece, int, ExplosionReason reason, int score, float) override
    {
        if (isMainLayerType(piece.kind.type))
            events.push_back({PlayEvent::Kind::Hit, now(), piece.pos, piece.kind.type, static_cast<int>(reason), score});
    }
    void onCandyConverted(const CandySprite& special, ConvertType, int score) override
    {
        events.push_back({PlayEvent::Kind::Make, now(), special.pos, special.kind.type, 0, score});
    }
    void onMove(const pro::IntVec2& from, const pro::IntVec2&, int result) override
    {
        events.push_back({PlayEvent::Kind::Move, now(), from, 0, result, 0});
    }

    std::vector<PlayEvent> of(PlayEvent::Kind kind) const
    {
        std::vector<PlayEvent> out;
        for (const PlayEvent& e : events)
            if (e.kind == kind)
                out.push_back(e);
        return out;
    }
    static long now() { return static_cast<long>(eng::Director::getInstance()->getTotalFrames()); }

    std::vector<PlayEvent> events;
};

} // namespace playtest
