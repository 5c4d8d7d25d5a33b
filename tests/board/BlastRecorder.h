#pragma once
// Records the hits that blasts schedule, as text: one line per cell, "row,col delay what", where
// what is the reason of a piece hit ("line", "area", ...), "cell <wall mask>" for a hit on the cell
// itself (merged into the piece's line when both come at once), "walls <mask>" or "bottom" for a
// hit made at once ("now"), and " g" when the hit spreads grass.

#include <cstdio>
#include <string>
#include <vector>

#include "board/Blasts.h"

namespace boardtest {

inline const char* reasonWord(ExplosionReason reason)
{
    static const char* const kWords[] = {"match",    "line",    "area",   "rainbow", "neighbor",
                                         "diagonal", "booster", "spread", "sweep",   "hat"};
    const int i = static_cast<int>(reason);
    return i >= 0 && i < 10 ? kWords[i] : "?";
}

class BlastRecorder {
public:
    BlastRecorder()
    {
        Blasts::setWatcher([this](const BlastHit& hit) { add(hit); });
    }
    ~BlastRecorder() { Blasts::setWatcher(nullptr); }
    BlastRecorder(const BlastRecorder&) = delete;
    BlastRecorder& operator=(const BlastRecorder&) = delete;

    std::vector<std::string> lines;

    // The lines recorded since the last call.
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }

private:
    void add(const BlastHit& hit)
    {
        using T = BlastHit::Target;
        const bool merge = hit.target == T::Cell && !lines.empty() && last.target == T::Piece &&
                           last.pos == hit.pos && last.delay == hit.delay && last.grass == hit.grass;
        last = hit;
        char head[48];
        if (hit.target == T::Walls || hit.target == T::Bottom)
            std::snprintf(head, sizeof head, "%d,%d now", hit.pos.x, hit.pos.y);
        else
            std::snprintf(head, sizeof head, "%d,%d %.3f", hit.pos.x, hit.pos.y, hit.delay);
        std::string what;
        switch (hit.target) {
        case T::Piece: what = reasonWord(hit.reason); break;
        case T::Cell: what = "cell " + std::to_string(hit.walls); break;
        case T::Walls: what = "walls " + std::to_string(hit.walls); break;
        case T::Bottom: what = "bottom"; break;
        }
        const std::string grass = hit.grass ? " g" : "";
        if (merge) {
            std::string& line = lines.back();
            line.erase(line.size() - grass.size());
            line += " " + what + grass;
            return;
        }
        lines.push_back(std::string(head) + " " + what + grass);
    }

    BlastHit last;
};

} // namespace boardtest
