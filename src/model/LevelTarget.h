#pragma once
// One goal of a level: its kind, the pieces still needed and those not yet claimed by a running
// match or a flying plane.

#include "model/LevelIds.h"

struct LevelTarget {
    TargetIdValue target = TargetId::None;
    int remaining = 0;
    int unreserved = 0;

    // Whether a destroyed piece of this kind counts for the goal.
    static bool isAcceptable(TargetIdValue target, const CandyKind& kind);
    bool isAcceptable(const CandyKind& kind) const { return isAcceptable(target, kind); }
    // What a plane aims at: the piece that releases the goal piece where one does.
    bool isAcceptableForTarget(const CandyKind& kind) const;
    bool accept(const CandyKind& kind);
    bool reserve(const CandyKind& kind);
    bool add(const CandyKind& kind, unsigned n);
    // Two specials combined: the pair goals.
    bool accept(const CandyKind& a, const CandyKind& b);
};
