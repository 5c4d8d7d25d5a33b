/*
 * Turns a level spec into a finished run. The level's text is read, checked and loaded into a
 * Level, a scene session is opened on it, and a MovePlayer plays that session to its end. The
 * helpers hand back trouble as a reason string, which becomes an "error" result. The run owns the
 * level, and the session keeps a pointer to it, so the level has to outlive the session.
 */
#include "AutoPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

#include <rapidjson/document.h>

#include "JsonLine.h"
#include "ScenePlaySession.h"
#include "engine/core/Random.h"
#include "engine/platform/FileUtils.h"
#include "model/Level.h"
#include "model/LevelInfo.h"

namespace {

double cpuMillis() { return static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC; }

// Sets the file name before reading, so that every later message can name it. A level file is
// opened by its path, while shipped levels go through FileUtils: challenge 3 is "level2/3.txt",
// map level 3 is "level/3.txt".
bool readText(const LevelSpec& spec, std::string& text, std::string& file, std::string& reason)
{
    if (spec.kind == LevelSpec::Kind::File) {
        file = spec.path;
        std::ifstream in(spec.path, std::ios::binary);
        if (!in) {
            reason = spec.path + " cannot be read";
            return false;
        }
        std::ostringstream all;
        all << in.rdbuf();
        text = all.str();
        return true;
    }
    file = (spec.kind == LevelSpec::Kind::Challenge ? "level2/" : "level/") + std::to_string(spec.index) + ".txt";
    auto found = eng::FileUtils::getInstance().getStringFromFile(file);
    if (!found) {
        reason = file + " cannot be read";
        return false;
    }
    text = *found;
    return true;
}

// The level of the spec, or false with the reason it cannot be played.
bool loadLevel(const LevelSpec& spec, Level& level, std::string& reason)
{
    std::string text, file;
    if (!readText(spec, text, file, reason))
        return false;
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError()) {
        reason = file + ": not JSON (error at offset " + std::to_string(doc.GetErrorOffset()) + ")";
        return false;
    }
    // A throwaway parse that comes first because it fills in an error text, while initWithText
    // below only answers yes or no.
    LevelInfo probe;
    std::string error;
    if (!probe.initWithJson(doc, error)) {
        reason = file + ": " + error;
        return false;
    }
    if (!level.initWithText(spec.index, text, file)) {
        reason = file + " is refused";
        return false;
    }
    // The session's routes offer the level as a challenge level only when this is set, so it must
    // be in place before the session opens.
    level.isChallenge = spec.kind == LevelSpec::Kind::Challenge;
    return true;
}

} // namespace

RunResult AutoPlayer::run(const LevelSpec& spec, const RunOptions& options)
{
    RunResult out;
    const double start = cpuMillis();
    auto level = std::make_unique<Level>();
    if (!loadLevel(spec, *level, out.reason)) {
        out.result = "error";
        out.cpuMs = cpuMillis() - start;
        return out;
    }
    // Both generators are seeded before the session opens, so that numbers drawn while the scene
    // is set up follow the seed too.
    std::srand(static_cast<unsigned>(options.seed));
    eng::Random::getInstance().seed(static_cast<unsigned>(options.seed));
    std::unique_ptr<PlaySession> session = openScenePlaySession(*level, out.reason);
    if (!session) {
        out.result = "error";
        out.cpuMs = cpuMillis() - start;
        return out;
    }
    const LineSink sink = options.out ? options.out : LineSink([](const std::string& line) {
        std::fprintf(stdout, "%s\n", line.c_str());
    });
    {
        // The block ends the player's life before the session it refers to is reset.
        MovePlayer player(options, *session, sink);
        out.result = player.play();
        out.moves = player.movesTaken();
        out.frames = player.frames;
    }
    out.score = level->score;
    out.stars = level->getStar();
    session.reset(); // the board layer goes before its level
    out.cpuMs = cpuMillis() - start;
    return out;
}

std::string resultLine(const LevelSpec& spec, int seed, const RunResult& result)
{
    JsonLine line;
    line.add("level", spec.name).add("seed", seed).add("result", result.result);
    if (result.result == "error")
        return line.add("reason", result.reason).str();
    return line.add("moves", result.moves)
        .add("score", result.score)
        .add("stars", result.stars)
        .add("frames", result.frames)
        .add("cpu_ms", result.cpuMs, 1)
        .str();
}
