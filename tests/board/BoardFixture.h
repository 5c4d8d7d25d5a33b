#pragma once
// Board scenarios in a few lines: a board written as rows of cell codes becomes a level file,
// which the real level parser reads and the real board layer (MatchGameLayer) builds on a running
// scene with a test scene host; its first section is enabled and is `board`. A real level file
// goes the same way (buildFromLevelFile). Every scenario ends with runUntilQuiet().
//
// Cell codes: one token per cell, tokens separated by spaces, one string per row (at most 10
// rows of at most 9 cells). A token is a hole, or a cell: its main piece, then optional layers
// after '+', and walls anywhere after the main piece.
//
//   Holes         #  solid hole (not playable)        :  pass-through hole (pieces fall through)
//                 (walls may follow a hole too)
//   Main piece    .  nothing                          ?  plain piece of a random level colour
//                 r y g b p c   plain piece: red yellow green blue purple cyan (a number may
//                 follow: its value)
//                 or a class letter, then an optional colour letter, then an optional number
//                 (the kind's value: layers, count, variant):
//                 V vertical   H horizontal   X bomb       F plane      W rainbow    T timebomb
//                 K carpet     D drop         A apple      S sculpture  P paperbox   B blocker
//                 N nut        U bubble       G giftbox    R ribbon     E telephone  M harp
//                 L lamp       Q pear platter Z drop baker O magic hat (its colour letter is
//                 the goal it collects, its number the count; place it on the top-left cell and
//                 leave its other three cells '.')
//   Layers        +i<n> ice (frozen, n layers, default 1)   +s<n> sticky    +t<n> tied (chain)
//   (after '+',   +x shutter segment    +g grass below    +o oil below    +m<n> marble (1 or 2)
//    in any       +e<n> ground piece of variant n (on its top-left cell)
//    order)       +d drop exit    +h hidden drop exit    +p<n> portal entrance n   +q<n> portal exit n
//                 +f<u|l|d|r> the side pieces come from (default u: they fall down); +f<n> the
//                 level file's raw gravity code n (1 to 15), also one that names no side
//                 +b<n> a conveyor belt cell of ConveyerType n (1 to 12)
//   Walls         ^ wall on the top side    < wall on the left side
//
// Examples: "r" red piece; "T3b" blue timebomb at 3; "S2+g" sculpture of 2 layers on grass;
// "y+i2^" yellow piece under two layers of ice with a wall above; ". +fl" an empty cell fed
// from the left. New piece classes extend kClassCodes below, new layers parseLayer.
//
// Writing a scenario (the fixture's board is at the map's top-left, so local = global):
//     TEST_F(BoardFixture, MatchOfThreeLeavesItsCellsEmpty) {
//         build({"r r r", "g b y"});
//         for (int c = 0; c < 3; ++c)
//             piece(0, c)->destroy(1, ExplosionReason::Match, 0, false, ExplosionReason::Match);
//         runUntilQuiet();
//         EXPECT_EQ(mainRows(), boardtest::rows({". . .", "g b y"}));
//     }
// Level options (colours, goals, moves, several sections, generators) go in LevelOptions.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/Board.h"
#include "board/CandySource.h"
#include "board/CandySprite.h"
#include "board/Cell.h"
#include "board/SpawnManager.h"
#include "board/TestSceneHost.h"
#include "engine/core/Random.h"
#include "engine/platform/FileUtils.h"
#include "model/GameState.h"
#include "model/Level.h"
#include "play/MatchGameLayer.h"
#include "support/SceneFixture.h"

namespace boardtest {

struct ClassCode {
    char letter;
    CandyTypeValue type;
    int initId; // the level file's piece code
};
inline constexpr ClassCode kClassCodes[] = {
    {'V', CandyType::Vertical, InitCandyId::Vertical},     {'H', CandyType::Horizontal, InitCandyId::Horizontal},
    {'X', CandyType::Bomb, InitCandyId::Bomb},             {'F', CandyType::Plane, InitCandyId::Plane},
    {'W', CandyType::Rainbow, InitCandyId::Rainbow},       {'T', CandyType::Timebomb, InitCandyId::Timebomb},
    {'K', CandyType::Carpetroll, InitCandyId::Carpetroll}, {'D', CandyType::Drop, InitCandyId::Drop},
    {'A', CandyType::Apple, InitCandyId::Apple},           {'S', CandyType::Sculpture, InitCandyId::Sculpture},
    {'P', CandyType::Paperbox, InitCandyId::Paperbox},     {'B', CandyType::Blocker, InitCandyId::Blocker},
    {'N', CandyType::Nut, InitCandyId::Nut},               {'U', CandyType::Bubble, InitCandyId::Bubble},
    {'G', CandyType::Giftbox, InitCandyId::Giftbox},       {'R', CandyType::Ribbon, InitCandyId::Ribbon},
    {'E', CandyType::Telephone, InitCandyId::Telephone},   {'M', CandyType::Harp, InitCandyId::Harp},
    {'L', CandyType::Lamp, InitCandyId::Lamp},             {'Q', CandyType::PearPlatter, InitCandyId::PearPlatter},
    {'Z', CandyType::Dropbaker, InitCandyId::Dropbaker},   {'O', CandyType::MagicHat, InitCandyId::MagicHat},
};
inline constexpr char kColorLetters[] = "rygbpc"; // colours 1 to 6

inline int colorOfLetter(char letter)
{
    for (int i = 0; i < 6; ++i)
        if (kColorLetters[i] == letter)
            return i + 1;
    return 0;
}

// One cell of the board as the level file says it.
struct CellCode {
    bool playable = true;
    bool passThrough = false;
    int initId = InitCandyId::Empty;
    int color = 0;
    int value = 0;
    int extra = 0;
    int bottom = 0;
    int frozen = 0, sticky = 0, tied = 0, shutter = 0;
    int walls = 0, ground = 0, portalIn = 0, portalOut = 0, gravity = 0, belt = 0;
    bool dropExit = false, hideDropExit = false;

    uint32_t mapCode() const
    {
        return (playable ? 0x1u : 0u) | (passThrough ? 0x2u : 0u) | (hideDropExit ? 0x4u : 0u) |
               (dropExit ? 0x8u : 0u) | static_cast<uint32_t>(portalIn) << 4 | static_cast<uint32_t>(portalOut) << 10 |
               static_cast<uint32_t>(ground) << 16 | static_cast<uint32_t>(gravity) << 20 |
               static_cast<uint32_t>(walls) << 24 | static_cast<uint32_t>(belt) << 28;
    }
    uint32_t layoutCode() const
    {
        return static_cast<uint32_t>(initId) | static_cast<uint32_t>(color) << 8 | static_cast<uint32_t>(bottom) << 12 |
               static_cast<uint32_t>(frozen) << 16 | static_cast<uint32_t>(sticky) << 18 |
               static_cast<uint32_t>(shutter) << 21 | static_cast<uint32_t>(tied) << 22 |
               static_cast<uint32_t>(value) << 24;
    }
};

// Reads a number at `at` (advancing it); `fallback` when there is none.
inline int readNumber(const std::string& text, size_t& at, int fallback)
{
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
        return fallback;
    int n = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        n = n * 10 + (text[at++] - '0');
    return n;
}

inline bool parseLayer(const std::string& token, size_t& at, CellCode& cell, std::string& error)
{
    const char code = token[at++];
    auto limited = [&](int n, int most, const char* what) {
        if (n < 1 || n > most)
            error = std::string(what) + " of " + std::to_string(n) + " in \"" + token + "\" is not 1.." + std::to_string(most);
        return n;
    };
    switch (code) {
    case 'i': cell.frozen = limited(readNumber(token, at, 1), 3, "ice"); break;
    case 's': cell.sticky = limited(readNumber(token, at, 1), 7, "sticky"); break;
    case 't': cell.tied = limited(readNumber(token, at, 1), 3, "chain"); break;
    case 'x': cell.shutter = 1; break;
    case 'g': cell.bottom = 1; break;
    case 'o': cell.bottom = 2; break;
    case 'm': cell.bottom = 2 + limited(readNumber(token, at, 1), 2, "marble"); break;
    case 'e': cell.ground = limited(readNumber(token, at, 1), 15, "ground"); break;
    case 'd': cell.dropExit = true; break;
    case 'h': cell.dropExit = cell.hideDropExit = true; break;
    case 'p': cell.portalIn = limited(readNumber(token, at, 0), 63, "portal"); break;
    case 'q': cell.portalOut = limited(readNumber(token, at, 0), 63, "portal"); break;
    case 'b': cell.belt = limited(readNumber(token, at, 0), 12, "belt"); break;
    case 'f': {
        if (at < token.size() && std::isdigit(static_cast<unsigned char>(token[at]))) {
            cell.gravity = limited(readNumber(token, at, 0), 15, "gravity code"); // as a file may hold it
            break;
        }
        const char side = at < token.size() ? token[at++] : '?';
        cell.gravity = side == 'u' ? 1 : side == 'l' ? 2 : side == 'd' ? 4 : side == 'r' ? 8 : 0;
        if (!cell.gravity)
            error = "side in \"" + token + "\" is not one of u, l, d, r";
        break;
    }
    default: error = std::string("layer '") + code + "' in \"" + token + "\" is unknown"; break;
    }
    return error.empty();
}

inline bool parseCell(const std::string& token, CellCode& cell, std::string& error)
{
    cell = CellCode{};
    size_t at = 0;
    const char main = token[at++];
    if (main == '#' || main == ':') {
        cell.playable = false;
        cell.passThrough = main == ':';
    } else if (main == '.') {
        cell.initId = InitCandyId::Empty;
    } else if (main == '?') {
        cell.initId = InitCandyId::Random;
    } else if (colorOfLetter(main)) {
        cell.initId = InitCandyId::Color;
        cell.color = colorOfLetter(main);
        cell.value = readNumber(token, at, 0);
    } else {
        const ClassCode* found = nullptr;
        for (const ClassCode& c : kClassCodes)
            if (c.letter == main)
                found = &c;
        if (!found) {
            error = std::string("piece '") + main + "' in \"" + token + "\" is unknown";
            return false;
        }
        cell.initId = found->initId;
        if (at < token.size() && colorOfLetter(token[at]))
            cell.color = colorOfLetter(token[at++]);
        cell.value = readNumber(token, at, 0);
        if (found->type == CandyType::MagicHat) {
            cell.extra = cell.color; // the goal of that colour
            cell.color = 0;
        }
    }
    bool layers = false;
    while (at < token.size()) {
        const char c = token[at];
        if (c == '^') {
            cell.walls |= 1, ++at;
        } else if (c == '<') {
            cell.walls |= 2, ++at;
        } else if (c == '+' && !layers) {
            layers = true, ++at;
        } else if (layers) {
            if (!parseLayer(token, at, cell, error))
                return false;
        } else {
            error = "\"" + token + "\" has '" + std::string(1, c) + "' where '+' or a wall was expected";
            return false;
        }
    }
    return true;
}

inline std::vector<std::string> tokensOf(const std::string& row)
{
    std::istringstream in(row);
    std::vector<std::string> out;
    for (std::string token; in >> token;)
        out.push_back(token);
    return out;
}

struct Window {
    int startRow, startCol, rows, cols;
};

struct LevelOptions {
    std::string colors = "rygb";          // the level's colours, as letters
    int moves = 20;
    std::vector<std::pair<int, int>> goals; // (TargetId, count), at most two
    int startRow = 0, startCol = 0;         // where the rows lie on the level map
    std::vector<Window> windows;            // the sections; by default one over the rows
    std::string generators = "[]";          // the level file's "generators" array, as written
    std::string tutorials = "[]";           // the level file's "tutorials" array, as written
};

inline LevelOptions placedAt(int row, int col)
{
    LevelOptions o;
    o.startRow = row;
    o.startCol = col;
    return o;
}

inline LevelOptions withGoal(int target, int count, const char* colors = "rygb")
{
    LevelOptions o;
    o.goals.push_back({target, count});
    o.colors = colors;
    return o;
}

// The level file of a board; false with the reason when a code is wrong.
inline bool levelText(const std::vector<std::string>& rows, const LevelOptions& o, std::string& text,
                      std::string& error)
{
    if (rows.empty() || rows.size() > static_cast<size_t>(kBoardMaxRows)) {
        error = "a board has 1 to 10 rows";
        return false;
    }
    std::string map, layout, layout2;
    size_t cols = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto tokens = tokensOf(rows[r]);
        if (r == 0)
            cols = tokens.size();
        if (tokens.size() != cols || cols < 1 || cols > static_cast<size_t>(kBoardMaxCols)) {
            error = "row " + std::to_string(r) + " has " + std::to_string(tokens.size()) + " cells, not " +
                    std::to_string(cols) + " (1 to 9)";
            return false;
        }
        for (size_t c = 0; c < cols; ++c) {
            CellCode cell;
            if (!parseCell(tokens[c], cell, error))
                return false;
            const std::string at = std::to_string(o.startRow + static_cast<int>(r)) + "," +
                                   std::to_string(o.startCol + static_cast<int>(c)) + ",";
            if (cell.playable || cell.passThrough || cell.walls)
                map += (map.empty() ? "" : ",") + at + std::to_string(cell.mapCode());
            if (cell.playable)
                layout += (layout.empty() ? "" : ",") + at + std::to_string(cell.layoutCode());
            if (cell.extra)
                layout2 += (layout2.empty() ? "" : ",") + at + std::to_string(cell.extra);
        }
    }
    int colorMask = 0;
    for (char letter : o.colors)
        if (int color = colorOfLetter(letter))
            colorMask |= 1 << (color - 1);
    std::string goals;
    for (size_t i = 0; i < 2; ++i) {
        const auto goal = i < o.goals.size() ? o.goals[i] : std::pair<int, int>{0, 0};
        goals += (i ? "," : "") + std::string("{\"target\":") + std::to_string(goal.first) +
                 ",\"count\":" + std::to_string(goal.second) + "}";
    }
    std::vector<Window> windows = o.windows;
    if (windows.empty())
        windows.push_back({o.startRow, o.startCol, static_cast<int>(rows.size()), static_cast<int>(cols)});
    std::string boards;
    for (const Window& w : windows)
        boards += (boards.empty() ? "" : ",") + std::string("{\"startRow\":") + std::to_string(w.startRow) +
                  ",\"startCol\":" + std::to_string(w.startCol) + ",\"rows\":" + std::to_string(w.rows) +
                  ",\"cols\":" + std::to_string(w.cols) + ",\"link\":0}";
    text = "{\"mode\":0,\"movecount\":" + std::to_string(o.moves) + ",\"targets\":[" + goals +
           "],\"scores\":[1000,2000,3000],\"color\":" + std::to_string(colorMask) + ",\"boards\":[" + boards +
           "],\"map\":[" + map + "],\"layout\":[" + layout + "],\"layout2\":[" + layout2 +
           "],\"generators\":" + o.generators + ",\"tutorials\":" + o.tutorials + ",\"friend\":0}";
    return true;
}

inline std::vector<std::string> rows(const std::vector<const char*>& lines)
{
    std::vector<std::string> out;
    for (const char* line : lines) {
        // Normalised to single spaces, as mainRows() writes them.
        std::string joined;
        for (const std::string& token : tokensOf(line))
            joined += (joined.empty() ? "" : " ") + token;
        out.push_back(joined);
    }
    return out;
}

inline std::vector<std::string> rows(std::initializer_list<const char*> lines)
{
    return rows(std::vector<const char*>(lines));
}

// The code of a piece's kind (no layers): what mainRows() shows.
inline std::string kindCode(const CandyKind& kind)
{
    if (kind.type == CandyType::Color && kind.color >= 1 && kind.color <= 6)
        return std::string(1, kColorLetters[kind.color - 1]) + (kind.value ? std::to_string(kind.value) : "");
    std::string code = "?";
    for (const ClassCode& c : kClassCodes)
        if (c.type == kind.type)
            code = std::string(1, c.letter);
    if (kind.color >= 1 && kind.color <= 6)
        code += kColorLetters[kind.color - 1];
    if (kind.value != 0)
        code += std::to_string(kind.value);
    return code;
}

// How many cells of the rows (as mainRows() writes them) hold that code.
inline int countOf(const std::vector<std::string>& rows, const std::string& code)
{
    int n = 0;
    for (const std::string& row : rows)
        for (const std::string& token : tokensOf(row))
            n += token == code ? 1 : 0;
    return n;
}

} // namespace boardtest

class BoardFixture : public fwtest::SceneFixture {
protected:
    void SetUp() override
    {
        fwtest::SceneFixture::SetUp();
        std::srand(1);
        eng::Random::getInstance().seed(1);
        GameState::_isPaused = GameState::_isEnded = GameState::_isBonusTime = false;
        savedRoot = eng::FileUtils::getInstance().getAssetRoot();
        eng::FileUtils::getInstance().setAssetRoot(FW_SOURCE_DIR "/assets");
        host.attach(scene);
    }

    void TearDown() override
    {
        // Whatever a scenario checked last, its board must come to rest with every wait counter
        // back at 0.
        if (layer && board && !HasFailure() && !IsSkipped())
            runUntilQuiet();
        discard();
        GameState::_isPaused = GameState::_isEnded = GameState::_isBonusTime = false;
        eng::FileUtils::getInstance().setAssetRoot(savedRoot);
        fwtest::SceneFixture::TearDown();
    }

    // Builds the board from rows of cell codes (see the table above).
    void build(std::initializer_list<const char*> lines, const boardtest::LevelOptions& options = {})
    {
        build(std::vector<std::string>(lines.begin(), lines.end()), options);
    }
    void build(const std::vector<std::string>& lines, const boardtest::LevelOptions& options = {})
    {
        std::string text, error;
        ASSERT_TRUE(boardtest::levelText(lines, options, text, error)) << error;
        buildFromText(text);
    }

    void buildFromText(const std::string& text)
    {
        discard();
        level = std::make_unique<Level>();
        ASSERT_TRUE(level->initWithText(1, text, "board fixture")) << text;
        show();
    }

    // A level file of the game ("level/<index>.txt").
    void buildFromLevelFile(int index)
    {
        discard();
        level = std::make_unique<Level>();
        ASSERT_TRUE(level->init(index, rapidjson::Value())) << "level " << index;
        show();
    }

    // ---- what is on the board (local row, column) ----
    CandySprite* piece(int row, int col) const { return board->getCandy(row, col); }
    Cell* cell(int row, int col) const { return board->getCell(row, col); }
    CandySprite* bottom(int row, int col) const { return board->bottomCandies[row][col]; }
    pro::List<CandySprite*>& covers(int row, int col) const { return board->topCandies[row][col]; }
    CandySprite* topmost(int row, int col) const
    {
        auto& list = covers(row, col);
        return list.count ? list[list.count - 1] : nullptr;
    }

    // The main layer in the fixture's codes: '#' for a cell that is not playable, '.' for none.
    std::vector<std::string> mainRows() const
    {
        std::vector<std::string> out;
        for (int r = 0; r < board->info.rows; ++r) {
            std::string line;
            for (int c = 0; c < board->info.cols; ++c) {
                const Cell* at = cell(r, c);
                const CandySprite* p = piece(r, c);
                const std::string code = !at || !at->playable ? "#" : p ? boardtest::kindCode(p->kind) : ".";
                line += (c ? " " : "") + code;
            }
            out.push_back(line);
        }
        return out;
    }

    // Drives the director until the board is quiet (every wait counter at 0, nothing moving or
    // being destroyed) and asserts that it is: the closing check of every board scenario.
    void runUntilQuiet(float maxSeconds = 30.f)
    {
        ASSERT_TRUE(layer && board) << "no board was built";
        const int frames = static_cast<int>(maxSeconds * 60.f);
        int calm = 0;
        for (int i = 0; i < frames && calm < 3; ++i) {
            step();
            calm = quiet() ? calm + 1 : 0;
        }
        EXPECT_EQ(board->busyCount, 0) << "Board::busyCount";
        EXPECT_EQ(board->pendingCollect, 0) << "Board::pendingCollect";
        EXPECT_EQ(layer->pendingAnimations, 0) << "MatchGameLayer::pendingAnimations";
        EXPECT_TRUE(board->checkQuiet()) << "a main piece is still moving or being destroyed";
        forEachPiece([](CandySprite* p) {
            if (p->state != CandyState::Destroying)
                return;
            if (p->pendingDestroys == 0)
                ADD_FAILURE() << "piece " << boardtest::kindCode(p->kind) << " at (" << p->pos.x << ", " << p->pos.y
                              << ") is left Destroying without a pending hit";
            else
                ADD_FAILURE() << "piece " << boardtest::kindCode(p->kind) << " at (" << p->pos.x << ", " << p->pos.y
                              << ") still waits for " << p->pendingDestroys << " hits that never came";
        });
    }

    // Lets the board play by itself the way the level's frame loop drives it: each frame the
    // spawners cool down and, while nothing holds the board, falls and refill go first, else
    // pieces leave through exit cells; until a few frames pass with nothing to do. Matches are
    // left alone (resolve() plays them too). Fails the test when the board is still at work after
    // `maxSeconds`; ends with runUntilQuiet().
    void settle(float maxSeconds = 30.f) { drive(maxSeconds, false); }
    // The same with the matches first, pending ones and those the falls line up, as in the game.
    void resolve(float maxSeconds = 30.f) { drive(maxSeconds, true); }

    void drive(float maxSeconds, bool matches)
    {
        ASSERT_TRUE(layer && board) << "no board was built";
        const int frames = static_cast<int>(maxSeconds * 60.f);
        int idle = 0;
        for (int i = 0; i < frames && idle < 3; ++i) {
            step();
            for (CandySource* source : layer->sources)
                source->update(1.f / 60.f);
            const bool acted = board->busyCount == 0 && ((matches && board->explodeCandies()) ||
                                                         board->dropCandies() || board->onUpdate());
            idle = acted || !quiet() ? 0 : idle + 1;
        }
        EXPECT_GE(idle, 3) << "the board was still at work after " << maxSeconds << " s";
        runUntilQuiet();
    }

    // ---- play through the board layer's own loop ----
    // Starts the level as its scene does (the pan, the goals banner, which the test host closes at
    // once, the first tutorial step or the start items) and runs until the board takes moves.
    void play(float maxSeconds = 10.f)
    {
        ASSERT_TRUE(layer && board) << "no board was built";
        GameState::_isPaused = GameState::_isEnded = GameState::_isBonusTime = false;
        layer->startLevel(nullptr);
        const int frames = static_cast<int>(maxSeconds * 60.f);
        for (int i = 0; i < frames && layer->phase != MatchPhase::Playing; ++i)
            step();
        ASSERT_EQ(layer->phase, MatchPhase::Playing) << "play did not start";
    }
    // Runs the loop until it waits for the player's move (a frame at least: a touch given since
    // the last one may have set the board to work).
    void untilWaiting(float maxSeconds = 30.f)
    {
        const int frames = static_cast<int>(maxSeconds * 60.f);
        step();
        for (int i = 0; i < frames && !layer->waitingForMove; ++i)
            step();
        ASSERT_TRUE(layer->waitingForMove) << "the board never waited for a move";
    }
    // The screen position of a cell's centre, moved by (right, up) cell widths.
    eng::Vec2 screenAt(int row, int col, float right = 0.f, float up = 0.f) const
    {
        const eng::Vec2 centre = layer->getCellCenter(board->toGlobal({row, col}));
        return layer->boardRoot->convertToWorldSpace(
            centre + eng::Vec2(right * layer->cellSize.width, up * layer->cellSize.width));
    }
    // A finger put down on a cell, moved by (right, up) cell widths and lifted.
    void swipe(int row, int col, float right, float up)
    {
        touch(eng::EventTouch::EventCode::BEGAN, screenAt(row, col));
        touch(eng::EventTouch::EventCode::MOVED, screenAt(row, col, right, up));
        touch(eng::EventTouch::EventCode::ENDED, screenAt(row, col, right, up));
    }
    void tapCell(int row, int col) { tap(screenAt(row, col)); }

    bool quiet()
    {
        if (board->busyCount != 0 || board->pendingCollect != 0 || layer->pendingAnimations != 0 ||
            !board->checkQuiet())
            return false;
        bool calm = true;
        forEachPiece([&calm](CandySprite* p) { calm = calm && p->state != CandyState::Destroying; });
        return calm;
    }

    // Every piece in the grids of the current section, main, bottom, covers and ground.
    template <class F>
    void forEachPiece(F&& f)
    {
        for (int r = 0; r < board->info.rows; ++r) {
            for (int c = 0; c < board->info.cols; ++c) {
                for (CandySprite* p : {board->candies[r][c], board->bottomCandies[r][c], board->groundCandies[r][c]})
                    if (p)
                        f(p);
                for (CandySprite* p : board->topCandies[r][c])
                    f(p);
            }
        }
    }

    // Takes the board layer (and with it every board, cell and piece) down, then the level.
    void discard()
    {
        if (layer) {
            layer->removeFromParent();
            layerRef.reset();
            layer = nullptr;
            board = nullptr;
            // A removed node lives to the end of the frame: end it now, before its level goes.
            eng::AutoreleasePool::getInstance().clear();
        }
        level.reset();
    }

    boardtest::TestSceneHost host;
    std::unique_ptr<Level> level;
    MatchGameLayer* layer = nullptr;
    Board* board = nullptr;

private:
    void show()
    {
        host.level = level.get();
        eng::RefPtr<MatchGameLayer> made(MatchGameLayer::createWithLevel(level.get(), &host));
        ASSERT_TRUE(made) << "the board layer refused the level";
        layerRef = made;
        layer = made.get();
        layer->setPosition(gMatchCenterPos);
        scene->addChild(layer, 0);
        board = layer->boards[0];
        layer->board = board;
        layer->boardIndex = 0;
        layer->enableBoard(board, true);
        layer->boardRoot->setPosition(-layer->getBoardCenterPos(board));
        step();
    }

    eng::RefPtr<MatchGameLayer> layerRef;
    std::string savedRoot;
};
