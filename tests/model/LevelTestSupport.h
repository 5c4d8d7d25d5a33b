/*
 * Turns level text into a LevelInfo and a LevelInfo back into plain text, so tests can compare
 * whole levels as strings. parse() gives the text to rapidjson and the resulting document to
 * initWithJson(). describe() walks the filled structure in a fixed order, from header, goals and
 * boards through the map cells to tutorials, belts and shutters, so equal levels give equal text.
 * The helpers keep no state between calls.
 */
#pragma once
// Helpers for the level tests: parsing level text and a canonical description of a parsed level.

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include <rapidjson/document.h>

#include "model/Level.h"

namespace modeltest {

inline std::string fixturePath(const char* name) { return std::string(FW_TEST_DIR) + "/model/fixtures/" + name; }

inline std::string readFile(const std::string& path)
{
    // Binary mode keeps line ends as they are in the file on every platform.
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, which parse() then reports as "not
    // JSON".
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Parses level text into a LevelInfo; the error (empty on success) goes to `error`.
inline std::unique_ptr<LevelInfo> parse(const std::string& text, std::string& error)
{
    // The result is never null, so callers must look at the error text to tell success from
    // failure.
    auto info = std::make_unique<LevelInfo>();
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    error.clear();
    if (doc.HasParseError()) {
        error = "not JSON";
        // The LevelInfo goes back as constructed, since initWithJson() must not see a document
        // that failed to parse.
        return info;
    }
    info->initWithJson(doc, error);
    return info;
}

inline std::string kindText(const CandyKind& k)
{
    return "{" + std::to_string(k.type) + "," + std::to_string(k.color) + "," + std::to_string(k.value) + "," +
           std::to_string(k.extra) + "}";
}

inline std::string posText(const pro::IntVec2& p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

// Everything a level holds, one fact a line; cells and starting pieces only where they differ
// from an empty map.
inline std::string describe(const LevelInfo& info)
{
    std::ostringstream out;
    out << "mode " << info.mode << " moves " << info.moveCount << " friend " << info.friendIndex << "\n";
    for (int i = 0; i < info.targetCount; ++i)
        out << "goal " << info.targets[i].target << " " << info.targets[i].remaining << "/" << info.targets[i].unreserved
            << "\n";
    out << "scores " << info.scores[0] << " " << info.scores[1] << " " << info.scores[2] << "\n";
    out << "colours";
    for (int i = 0; i < info.colorCount; ++i)
        out << " " << info.colors[i] << ":" << info.colorWeights[i];
    out << "\n";
    for (const BoardInfo& b : info.boards)
        out << "board " << b.index << " at " << b.startRow << "," << b.startCol << " " << b.rows << "x" << b.cols
            << " link " << b.link << "\n";
    for (int r = 0; r < kLevelMapRows; ++r) {
        for (int c = 0; c < kLevelMapCols; ++c) {
            const CellInfo& x = info.cells[r][c];
            CellInfo blank;
            // The blank cell is built for the same row and column, so whatever init() derives from
            // the position compares equal too.
            blank.init(r, c, 0);
            // Checked apart from the other differences, so a wrong position shows even on an
            // otherwise empty cell.
            if (x.row != r || x.col != c)
                out << "cell " << r << "," << c << " misplaced\n";
            // This condition has to cover each field printed below; one missing here would stay
            // silent on a cell that differs in nothing else.
            if (x.playable || x.passThrough || x.hideDropExit || x.dropExit || x.portalIn || x.portalOut ||
                x.gravity != blank.gravity || x.walls || x.conveyer || x.ground || x.genRatio != 7 ||
                x.getGenKindCount() || x.nextConveyerPos != blank.nextConveyerPos ||
                x.prevConveyerPos != blank.prevConveyerPos) {
                out << "cell " << r << "," << c << ":";
                if (x.playable) out << " playable";
                if (x.passThrough) out << " pass";
                if (x.hideDropExit) out << " hideExit";
                if (x.dropExit) out << " exit";
                if (x.portalIn) out << " in" << x.portalIn;
                if (x.portalOut) out << " out" << x.portalOut;
                if (x.gravity != blank.gravity) out << " gravity" << x.gravity;
                if (x.walls) out << " walls" << x.walls;
                if (x.ground) out << " ground" << x.ground;
                // Belt positions are printed only with a belt; if they alone differ, the line is a
                // bare "cell r,c:".
                if (x.conveyer) out << " belt" << x.conveyer << " " << posText(x.prevConveyerPos) << "->"
                                    << posText(x.nextConveyerPos);
                // A ratio of 7 counts as the plain value and is left out, here and in the
                // condition above.
                if (x.genRatio != 7) out << " ratio" << x.genRatio;
                for (int k = 0; k < x.getGenKindCount(); ++k)
                    out << " gen" << kindText(x.genKinds[k]);
                out << "\n";
            }
            const InitCandyInfo& p = info.initCandies[r][c];
            // One nonzero field prints them all: a bare bottom of 2 at 4,5 starts "piece 4,5: id0
            // colour0 value0 bottom2".
            if (p.id || p.color || p.value || p.bottom || p.frozen || p.sticky || p.tied || p.shutter || p.extra)
                out << "piece " << r << "," << c << ": id" << p.id << " colour" << p.color << " value" << p.value
                    << " bottom" << p.bottom << " frozen" << p.frozen << " sticky" << p.sticky << " tied" << p.tied
                    << " shutter" << p.shutter << " extra" << p.extra << "\n";
        }
    }
    for (const TutorialInfo& t : info.tutorials) {
        // The brackets make an empty text and stray spaces at its ends visible.
        out << "tutorial mode" << t.mode << " textPos" << t.textPos << " hand" << t.handCell << "/" << t.handDir
            << " text[" << t.text << "] cells";
        for (const pro::IntVec2& cell : t.cells)
            out << " " << posText(cell);
        out << "\n";
    }
    for (const auto& loop : info.conveyerLists) {
        out << "belt loop";
        // Cells keep their stored order, so two loops over the same cells in another order
        // describe differently.
        for (const pro::IntVec2& cell : loop)
            out << " " << posText(cell);
        out << "\n";
    }
    for (const auto& group : info.shutterGroups) {
        out << "shutter group";
        for (const pro::IntVec2& cell : group)
            out << " " << posText(cell);
        out << "\n";
    }
    return out.str();
}

} // namespace modeltest
