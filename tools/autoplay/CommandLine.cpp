/*
 * Fills AutoplayOptions from the arguments, left to right, then plays the levels they name, one
 * after another, each with its row of seeds. The small parsers only answer yes or no, and their
 * callers word the problem with the offending text in it. Level names are sorted by form alone, so
 * a level file that is missing shows up when it is played. With --all, the shipped level files are
 * looked up while the arguments are still being read.
 */
#include "CommandLine.h"

#include <cstdlib>
#include <filesystem>

#include <rapidjson/document.h>

#include "engine/platform/FileUtils.h"

namespace {

// The number must fill the whole text: strtol has to stop at the terminator, so "12x" is refused.
// Empty text is turned away first, since strtol would stop at the terminator there as well and
// give 0. On failure `out` keeps its value.
bool parseNumber(const std::string& text, long low, long& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (!end || *end || value < low)
        return false;
    out = value;
    return true;
}

// Row goes to x and column to y, both counted from 0, so "3,4" gives x 3 and y 4. A third part
// fails, as "1,2,3" leaves "2,3" for the column. The cell is written only when both halves parse.
bool parseCell(const std::string& text, pro::IntVec2& cell)
{
    const size_t comma = text.find(',');
    long r = 0, c = 0;
    if (comma == std::string::npos || !parseNumber(text.substr(0, comma), 0, r) ||
        !parseNumber(text.substr(comma + 1), 0, c))
        return false;
    cell = {static_cast<int>(r), static_cast<int>(c)};
    return true;
}

// A level file's number, when its name is one ("level/12.txt" is 12); else 0.
int numberOfFile(const std::string& path)
{
    const std::string stem = std::filesystem::path(path).stem().string();
    long n = 0;
    return parseNumber(stem, 1, n) ? static_cast<int>(n) : 0;
}

// Tries the forms from narrow to wide: "12" is map level 12, "c:3" is challenge 3, and everything
// else is taken as a path. Only a "c:" without a number of at least 1 after it is refused.
bool parseLevel(const std::string& arg, LevelSpec& spec)
{
    long n = 0;
    spec.name = arg;
    if (parseNumber(arg, 1, n)) {
        spec.kind = LevelSpec::Kind::Map;
        spec.index = static_cast<int>(n);
        return true;
    }
    if (arg.rfind("c:", 0) == 0) {
        if (!parseNumber(arg.substr(2), 1, n))
            return false;
        spec.kind = LevelSpec::Kind::Challenge;
        spec.index = static_cast<int>(n);
        return true;
    }
    spec.kind = LevelSpec::Kind::File;
    spec.path = arg;
    spec.index = numberOfFile(arg);
    return true;
}

} // namespace

// Splits at spaces and tabs, so blank text is valid and adds no moves. Moves ahead of a bad token
// have already been added when it answers false.
bool parseMoves(const std::string& text, std::vector<PlannedMove>& moves, std::string& problem)
{
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            ++at;
        if (at >= text.size())
            break;
        size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t')
            ++end;
        const std::string token = text.substr(at, end - at);
        at = end;
        PlannedMove move;
        const size_t arrow = token.find('>');
        const bool ok = arrow == std::string::npos
                            ? parseCell(token, move.from)
                            : parseCell(token.substr(0, arrow), move.from) && parseCell(token.substr(arrow + 1), move.to);
        if (!ok) {
            problem = "--moves: \"" + token + "\" is not r,c or r,c>r,c";
            return false;
        }
        // A tap is stored as a move that ends where it starts. For a swipe the row and column
        // distances must add up to 1: "2,3>2,4" gives 0 + 1 and passes, the diagonal "2,3>3,4"
        // gives 1 + 1 and is refused.
        if (arrow == std::string::npos) {
            move.to = move.from;
        } else if (std::abs(move.to.x - move.from.x) + std::abs(move.to.y - move.from.y) != 1) {
            problem = "--moves: \"" + token + "\" is not a swipe to a neighbouring cell";
            return false;
        }
        moves.push_back(move);
    }
    return true;
}

void addAllLevels(std::vector<LevelSpec>& levels)
{
    auto& files = eng::FileUtils::getInstance();
    // Stays 0 when the list is missing, is not JSON or has no "levels" array, and then only
    // challenge levels are added.
    int mapLevels = 0;
    if (auto list = files.getStringFromFile("level/levels.txt")) {
        rapidjson::Document doc;
        doc.Parse(list->data(), list->size());
        if (!doc.HasParseError() && doc.IsObject() && doc.HasMember("levels") && doc["levels"].IsArray())
            mapLevels = static_cast<int>(doc["levels"].Size());
    }
    for (int i = 1; i <= mapLevels; ++i)
        levels.push_back({std::to_string(i), LevelSpec::Kind::Map, i, ""});
    // Stops at the first missing number: with files 1, 2 and 4, only c:1 and c:2 are added.
    for (int i = 1; files.isFileExist("level2/" + std::to_string(i) + ".txt"); ++i)
        levels.push_back({"c:" + std::to_string(i), LevelSpec::Kind::Challenge, i, ""});
}

// Writes into the options as it goes, so a repeated number option keeps its last value, and after
// a false answer the options may be half filled.
bool parseCommandLine(int argc, const char* const* argv, AutoplayOptions& options, std::string& problem)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the option and steps `i` past it, so that the loop does not
        // read the number as a level.
        auto value = [&](long low, long& out) {
            if (i + 1 >= argc || !parseNumber(argv[i + 1], low, out)) {
                problem = arg + " needs a whole number of at least " + std::to_string(low);
                return false;
            }
            ++i;
            return true;
        };
        long n = 0;
        if (arg == "--seed") {
            if (!value(0, n))
                return false;
            options.seed = static_cast<int>(n);
        } else if (arg == "--seeds") {
            if (!value(1, n))
                return false;
            options.seeds = static_cast<int>(n);
        } else if (arg == "--max-frames") {
            if (!value(1, n))
                return false;
            options.run.maxFrames = n;
        } else if (arg == "--trace") {
            options.run.trace = true;
        } else if (arg == "--moves") {
            if (i + 1 >= argc) {
                problem = "--moves needs a list of moves";
                return false;
            }
            // Set even for an empty list, which keeps a scripted run without moves apart from a
            // run that was given no --moves.
            options.run.scripted = true;
            if (!parseMoves(argv[++i], options.run.moves, problem))
                return false;
        } else if (arg == "--all") {
            // Adds to the levels named so far, so a level that is also named by itself is played
            // twice.
            addAllLevels(options.levels);
        } else if (arg.rfind("--", 0) == 0) {
            problem = "unknown option " + arg;
            return false;
        } else {
            LevelSpec spec;
            if (!parseLevel(arg, spec)) {
                problem = "\"" + arg + "\" is not a level";
                return false;
            }
            options.levels.push_back(spec);
        }
    }
    if (options.levels.empty()) {
        problem = "no level to play";
        return false;
    }
    return true;
}

// Seeds count up from the first one: seed 5 with 3 seeds plays 5, 6 and 7. A level that ends in an
// error skips its remaining seeds, but the levels after it are still played and the status stays
// 1.
int playAll(const AutoplayOptions& options, const LineSink& out)
{
    int status = 0;
    AutoPlayer player;
    for (const LevelSpec& spec : options.levels) {
        for (int k = 0; k < options.seeds; ++k) {
            RunOptions run = options.run;
            run.seed = options.seed + k;
            run.out = out;
            const RunResult result = player.run(spec, run);
            out(resultLine(spec, run.seed, result));
            if (result.result == "error") {
                status = 1;
                break; // the level cannot be read with any seed
            }
        }
    }
    return status;
}
