// levelgen: writes the game's level files from a readable description.
//
//   levelgen <description> <assets folder>
//
// The description is a text file of commands, one a line ('#' starts a comment):
//
//   level <n> [challenge]        starts level n (level/<n>.txt, or level2/<n>.txt for challenge)
//   like <n> [challenge]         copies everything of an earlier level of the description
//   mode <0|1>  moves <n>  friend <0..4>  scores <one> <two> <three>
//   colors <colour>...           red yellow green blue purple cyan
//   goal <kind> <count>          at most two; kinds as the goal bar names them (see kGoalNames)
//   nogoals  noboards  notutorials
//   board <row> <col> <rows> <cols> [link]   adds a section; its cells become random pieces
//   rect <r0> <c0> <r1> <c1> <cell>          sets every cell of the rectangle (corners included)
//   row <r> <c> <cell>...        sets the cells (r, c), (r, c + 1), ...
//   gen <r> <c> <ratio> <piece>...           a spawner that also makes these pieces
//   cycle <first> <last> <model first> <model last> [challenge]   repeats map levels in turn
//   tutorial <mode> <textPos> <handCell> <handDir> "<text>" <r>,<c>...
//
// A cell is a base and modifiers joined by '/': "./frozen2/wt" is a random piece under two ice
// layers with a wall on its top side. Bases: "." random piece, "_" playable and empty, "x" no
// cell, "o" a hole pieces fall through, "r y g b p c" a plain piece of that colour, "H V B P R"
// line, line, bomb, plane and rainbow, and the piece words of kPieces; "*" keeps the cell's base
// and adds the modifiers. Modifiers: cN colour, vN value, grass oil marble marble2 frozenN
// stickyN tiedN shutter hatN (the goal a magic hat collects), wt wl (walls), inN outN (portals),
// exit hexit (drop exits, shown or hidden), gu gl gd gr (the side pieces come from), groundN,
// belt-<direction> (right left down up upleft rightup downright leftdown rightdown downleft
// leftup upright). Two-by-two pieces (platter, baker, hat) are written at their top-left cell.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "model/GameData.h"
#include "model/Level.h"
#include "model/LevelCodes.h"

namespace {

struct Piece {
    const char* name;
    int id;
    int value; // the value a fresh piece gets (layers, turns)
};

const Piece kPieces[] = {
    {"H", 2, 0},         {"V", 3, 0},         {"B", 4, 0},          {"P", 5, 0},        {"R", 6, 0},
    {"apple", 7, 1},     {"sculpture", 8, 1}, {"paperbox", 9, 1},   {"drop", 10, 0},    {"blocker", 11, 1},
    {"nut", 12, 1},      {"bubble", 13, 1},   {"giftbox", 14, 1},   {"platter", 15, 1}, {"timebomb", 16, 15},
    {"carpet", 17, 1},   {"baker", 18, 1},    {"ribbon", 19, 1},    {"phone", 20, 0},   {"harp", 21, 0},
    {"lamp", 22, 0},     {"hat", 23, 10},
};

const char* const kColorNames[] = {"red", "yellow", "green", "blue", "purple", "cyan"};

const char* const kGoalNames[] = {"none",      "red",      "yellow",   "green",    "blue",     "purple", "cyan",
                                  "line",      "bomb",     "plane",    "rainbow",  "special",  "apple",  "pear",
                                  "sculpture", "paperbox", "drop",     "blocker",  "nut",      "bubble", "grass",
                                  "oil",       "tied",     "frozen",   "lineline", "linebomb", "bombbomb",
                                  "marble",    "telephone", "music",   "lamp",     "ground"};

const char* const kBelts[] = {"",         "right",     "left",      "down",     "up",     "upleft", "rightup",
                              "downright", "leftdown", "rightdown", "downleft", "leftup", "upright"};

struct Cell {
    uint32_t map = 0;
    uint32_t layout = 0;
    int extra = 0;
};

struct Board {
    int row, col, rows, cols, link;
};

struct Tutorial {
    int mode = 0, textPos = 1, handCell = 0, handDir = 0;
    std::string text;
    std::vector<std::pair<int, int>> cells;
};

struct LevelSpec {
    int number = 0;
    bool challenge = false;
    int mode = 0, moves = 20, friendIndex = 0;
    int scores[3] = {0, 0, 0}; // from the moves when the description gives none
    int colorMask = 0;
    std::vector<std::pair<int, int>> goals;
    std::vector<Board> boards;
    std::map<std::pair<int, int>, Cell> cells;
    std::vector<std::vector<int>> generators;
    std::vector<Tutorial> tutorials;
};

[[noreturn]] void fail(int line, const std::string& what)
{
    std::fprintf(stderr, "levelgen: line %d: %s\n", line, what.c_str());
    std::exit(1);
}

int toInt(const std::string& s, int line)
{
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0')
        fail(line, "not a number: " + s);
    return static_cast<int>(v);
}

int indexOf(const char* const* names, int count, const std::string& name)
{
    for (int i = 0; i < count; ++i)
        if (name == names[i])
            return i;
    return -1;
}

bool startsWith(const std::string& s, const char* prefix, std::string& rest)
{
    const size_t n = std::char_traits<char>::length(prefix);
    if (s.compare(0, n, prefix) != 0)
        return false;
    rest = s.substr(n);
    return true;
}

std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        parts.push_back(part);
    return parts;
}

// The piece code of a base word, or -1 when it is none.
bool pieceOf(const std::string& base, int& id, int& value, int& color)
{
    color = 0;
    const int colorIndex = base.size() == 1 ? static_cast<int>(std::string("rygbpc").find(base[0])) : -1;
    if (colorIndex >= 0) {
        id = 1;
        value = 0;
        color = colorIndex + 1;
        return true;
    }
    for (const Piece& p : kPieces) {
        if (base == p.name) {
            id = p.id;
            value = p.value;
            return true;
        }
    }
    return false;
}

void set(uint32_t& code, const CodeField& field, int value) { code = field.encode(code, value); }
// Adds flag bits to a field that holds a set of them (the walls).
void add(uint32_t& code, const CodeField& field, int bits) { set(code, field, field.decode(code) | bits); }

// Modifiers that set a field of the map or the layout code: to a fixed value, or to the number
// that follows their word ("frozen2", "c3").
struct FixedModifier {
    const char* word;
    bool onMap;
    CodeField field;
    int value;
};
const FixedModifier kFixedModifiers[] = {
    {"grass", false, LayoutCode::kBottom, 1},   {"oil", false, LayoutCode::kBottom, 2},
    {"marble", false, LayoutCode::kBottom, 3},  {"marble2", false, LayoutCode::kBottom, 4},
    {"shutter", false, LayoutCode::kShutter, 1}, {"exit", true, MapCode::kDropExit, 1},
    {"gu", true, MapCode::kGravity, 1},         {"gl", true, MapCode::kGravity, 2},
    {"gd", true, MapCode::kGravity, 4},         {"gr", true, MapCode::kGravity, 8},
};
struct NumberModifier {
    const char* prefix;
    bool onMap;
    CodeField field;
};
const NumberModifier kNumberModifiers[] = {
    {"frozen", false, LayoutCode::kFrozen}, {"sticky", false, LayoutCode::kSticky}, {"tied", false, LayoutCode::kTied},
    {"ground", true, MapCode::kGround},     {"in", true, MapCode::kPortalIn},       {"out", true, MapCode::kPortalOut},
    {"c", false, LayoutCode::kColor},       {"v", false, LayoutCode::kValue},
};

void applyModifier(Cell& cell, const std::string& mod, int line)
{
    auto code = [&cell](bool onMap) -> uint32_t& { return onMap ? cell.map : cell.layout; };
    for (const FixedModifier& m : kFixedModifiers) {
        if (mod == m.word) {
            set(code(m.onMap), m.field, m.value);
            return;
        }
    }
    std::string rest;
    for (const NumberModifier& m : kNumberModifiers) {
        if (startsWith(mod, m.prefix, rest)) {
            set(code(m.onMap), m.field, toInt(rest, line));
            return;
        }
    }
    if (startsWith(mod, "hat", rest)) cell.extra = toInt(rest, line);
    else if (startsWith(mod, "belt-", rest)) {
        const int type = indexOf(kBelts, 13, rest);
        if (type < 1)
            fail(line, "unknown belt direction: " + rest);
        set(cell.map, MapCode::kConveyer, type);
    } else if (mod == "wt") add(cell.map, MapCode::kWalls, 1);
    else if (mod == "wl") add(cell.map, MapCode::kWalls, 2);
    else if (mod == "hexit") set(cell.map, MapCode::kDropExit, 1), set(cell.map, MapCode::kHideDropExit, 1);
    else fail(line, "unknown cell modifier: " + mod);
}

// The codes of a cell made of a base word alone.
uint32_t playableMap() { return MapCode::kPlayable.encode(0, 1); }
uint32_t pieceLayout(int id, int color, int value)
{
    return LayoutCode::kValue.encode(LayoutCode::kColor.encode(LayoutCode::kId.encode(0, id), color), value);
}

void setCell(LevelSpec& level, int r, int c, const std::string& token, int line)
{
    if (r < 0 || r >= 40 || c < 0 || c >= 40)
        fail(line, "cell outside the 40 by 40 map");
    const std::vector<std::string> parts = split(token, '/');
    if (parts.empty())
        fail(line, "empty cell");
    Cell& cell = level.cells[{r, c}];
    const std::string& base = parts[0];
    int id = 0, value = 0, color = 0;
    if (base == "*") {
    } else if (base == ".") {
        cell = Cell{playableMap(), pieceLayout(InitCandyId::Random, 0, 0), 0};
    } else if (base == "_") {
        cell = Cell{playableMap(), pieceLayout(InitCandyId::Empty, 0, 0), 0};
    } else if (base == "x") {
        cell = Cell{};
    } else if (base == "o") {
        cell = Cell{MapCode::kPassThrough.encode(0, 1), 0, 0};
    } else if (pieceOf(base, id, value, color)) {
        cell = Cell{playableMap(), pieceLayout(id, color, value), 0};
    } else {
        fail(line, "unknown cell: " + base);
    }
    for (size_t i = 1; i < parts.size(); ++i)
        applyModifier(cell, parts[i], line);
    // A two-by-two piece owns the three cells right of and below its top-left cell.
    if (base == "platter" || base == "baker" || base == "hat") {
        const int part = base == "hat" ? static_cast<int>(InitCandyId::Empty) : id;
        for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}}) {
            Cell& other = level.cells[{r + dr, c + dc}];
            set(other.map, MapCode::kPlayable, 1);
            other.layout = pieceLayout(part, 0, 0);
        }
    }
}

std::vector<std::string> words(const std::string& line, std::string& quoted)
{
    std::vector<std::string> out;
    std::string rest = line;
    const size_t q1 = rest.find('"');
    if (q1 != std::string::npos) {
        const size_t q2 = rest.find('"', q1 + 1);
        quoted = rest.substr(q1 + 1, q2 - q1 - 1);
        rest = rest.substr(0, q1) + " \"\" " + (q2 == std::string::npos ? "" : rest.substr(q2 + 1));
    }
    std::istringstream in(rest);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

std::string writeLevel(const LevelSpec& level)
{
    auto json = [](auto write) {
        rapidjson::StringBuffer sb;
        rapidjson::Writer<rapidjson::StringBuffer> w(sb);
        write(w);
        return std::string(sb.GetString());
    };
    std::ostringstream out;
    out << "{\n\"mode\":" << level.mode << ",\n\"movecount\":" << level.moves << ",\n\"targets\":[";
    for (size_t i = 0; i < 2; ++i) {
        const auto goal = i < level.goals.size() ? level.goals[i] : std::pair{0, 0};
        out << (i ? "," : "") << "{\"target\":" << goal.first << ",\"count\":" << goal.second << "}";
    }
    int scores[3] = {level.scores[0], level.scores[1], level.scores[2]};
    if (scores[0] == 0 && scores[1] == 0 && scores[2] == 0) {
        scores[0] = level.moves * 500;
        scores[1] = level.moves * 1200;
        scores[2] = level.moves * 2000;
    }
    out << "],\n\"scores\":[" << scores[0] << "," << scores[1] << "," << scores[2] << "],\n";
    out << "\"color\":" << level.colorMask << ",\n\"boards\":[";
    for (size_t i = 0; i < level.boards.size(); ++i) {
        const Board& b = level.boards[i];
        out << (i ? ",\n  " : "") << "{\"startRow\":" << b.row << ",\"startCol\":" << b.col << ",\"rows\":" << b.rows
            << ",\"cols\":" << b.cols << ",\"link\":" << b.link << "}";
    }
    out << "],\n";
    auto triples = [&](const char* key, auto code) {
        out << "\"" << key << "\":[";
        bool first = true;
        int lastRow = -1;
        for (const auto& [pos, cell] : level.cells) {
            const uint32_t v = code(cell);
            if (v == 0)
                continue;
            out << (first ? "" : ",") << (!first && pos.first != lastRow ? "\n  " : "") << pos.first << ","
                << pos.second << "," << v;
            first = false;
            lastRow = pos.first;
        }
        out << "],\n";
    };
    triples("map", [](const Cell& c) { return c.map; });
    triples("layout", [](const Cell& c) { return c.layout; });
    triples("layout2", [](const Cell& c) { return static_cast<uint32_t>(c.extra); });
    out << "\"generators\":[";
    for (size_t i = 0; i < level.generators.size(); ++i) {
        out << (i ? ",\n  " : "");
        for (size_t k = 0; k < level.generators[i].size(); ++k)
            out << (k ? "," : "") << level.generators[i][k];
    }
    out << "],\n\"tutorials\":[";
    for (size_t i = 0; i < level.tutorials.size(); ++i) {
        const Tutorial& t = level.tutorials[i];
        out << (i ? ",\n  " : "") << json([&](auto& w) {
            w.StartObject();
            w.Key("num");
            w.StartArray();
            w.Int(t.mode);
            w.Int(t.textPos);
            for (const auto& [r, c] : t.cells) {
                w.Int(r);
                w.Int(c);
            }
            w.EndArray();
            w.Key("key");
            w.String(t.text.c_str());
            w.Key("hand_cell");
            w.Int(t.handCell);
            w.Key("hand_dir");
            w.Int(t.handDir);
            w.EndObject();
        });
    }
    out << "],\n\"friend\":" << level.friendIndex << "\n}\n";
    return out.str();
}

// A friend unlocked before map level n (a challenge needs level 30) whose colour the level has,
// taken in turn as the levels go on; friend 0 when none fits.
int friendFor(int n, int colorMask)
{
    std::vector<int> fits;
    for (int f = 0; f < kFriendCount; ++f)
        if (gFriendLevels[f] < n && (colorMask & (1 << (gFriendCandyColors[f] - 1))))
            fits.push_back(f);
    return fits.empty() ? 0 : fits[static_cast<size_t>(n / 7) % fits.size()];
}

void parse(std::istream& in, std::vector<LevelSpec>& levels)
{
    std::string text;
    int lineNo = 0;
    LevelSpec* level = nullptr;
    auto find = [&](int number, bool challenge) -> const LevelSpec* {
        for (const LevelSpec& l : levels)
            if (l.number == number && l.challenge == challenge)
                return &l;
        return nullptr;
    };
    while (std::getline(in, text)) {
        ++lineNo;
        const size_t hash = text.find('#');
        if (hash != std::string::npos && text.find('"') > hash)
            text.resize(hash);
        std::string quoted;
        const std::vector<std::string> w = words(text, quoted);
        if (w.empty())
            continue;
        const std::string& cmd = w[0];
        auto need = [&](size_t n) {
            if (w.size() < n + 1)
                fail(lineNo, cmd + " needs " + std::to_string(n) + " arguments");
        };
        if (cmd == "level") {
            need(1);
            if (levels.size() == levels.capacity())
                fail(lineNo, "too many levels");
            levels.push_back(LevelSpec{});
            level = &levels.back();
            level->number = toInt(w[1], lineNo);
            level->challenge = w.size() > 2 && w[2] == "challenge";
            continue;
        }
        if (!level)
            fail(lineNo, "no level started");
        if (cmd == "like") {
            need(1);
            const LevelSpec* model = find(toInt(w[1], lineNo), w.size() > 2 ? w[2] == "challenge" : level->challenge);
            if (!model)
                fail(lineNo, "no such level to copy");
            const int number = level->number;
            const bool challenge = level->challenge;
            *level = *model;
            level->number = number;
            level->challenge = challenge;
            level->tutorials.clear();
        } else if (cmd == "mode") { need(1); level->mode = toInt(w[1], lineNo); }
        else if (cmd == "moves") { need(1); level->moves = toInt(w[1], lineNo); }
        else if (cmd == "friend") { need(1); level->friendIndex = toInt(w[1], lineNo); }
        else if (cmd == "scores") {
            need(3);
            for (int i = 0; i < 3; ++i)
                level->scores[i] = toInt(w[static_cast<size_t>(i) + 1], lineNo);
        } else if (cmd == "colors") {
            level->colorMask = 0;
            for (size_t i = 1; i < w.size(); ++i) {
                const int c = indexOf(kColorNames, 6, w[i]);
                if (c < 0)
                    fail(lineNo, "unknown colour: " + w[i]);
                level->colorMask |= 1 << c;
            }
        } else if (cmd == "goal") {
            need(2);
            const int kind = indexOf(kGoalNames, 32, w[1]);
            if (kind < 1)
                fail(lineNo, "unknown goal: " + w[1]);
            if (level->goals.size() >= 2)
                fail(lineNo, "a level has at most two goals");
            level->goals.push_back({kind, toInt(w[2], lineNo)});
        } else if (cmd == "nogoals") level->goals.clear();
        else if (cmd == "noboards") { level->boards.clear(); level->cells.clear(); level->generators.clear(); }
        else if (cmd == "notutorials") level->tutorials.clear();
        else if (cmd == "board") {
            need(4);
            const Board b{toInt(w[1], lineNo), toInt(w[2], lineNo), toInt(w[3], lineNo), toInt(w[4], lineNo),
                          w.size() > 5 ? toInt(w[5], lineNo) : 0};
            level->boards.push_back(b);
            for (int r = b.row; r < b.row + b.rows; ++r)
                for (int c = b.col; c < b.col + b.cols; ++c)
                    if (!level->cells.count({r, c}))
                        setCell(*level, r, c, ".", lineNo);
        } else if (cmd == "rect") {
            need(5);
            const int r0 = toInt(w[1], lineNo), c0 = toInt(w[2], lineNo);
            const int r1 = toInt(w[3], lineNo), c1 = toInt(w[4], lineNo);
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    setCell(*level, r, c, w[5], lineNo);
        } else if (cmd == "row") {
            need(3);
            const int r = toInt(w[1], lineNo), c0 = toInt(w[2], lineNo);
            for (size_t i = 3; i < w.size(); ++i)
                setCell(*level, r, c0 + static_cast<int>(i) - 3, w[i], lineNo);
        } else if (cmd == "gen") {
            need(4);
            std::vector<int> record = {toInt(w[1], lineNo), toInt(w[2], lineNo), toInt(w[3], lineNo),
                                       static_cast<int>(w.size()) - 4};
            for (size_t i = 4; i < w.size(); ++i) {
                const std::vector<std::string> parts = split(w[i], '/');
                int id = 0, value = 0, color = 0;
                if (!pieceOf(parts[0], id, value, color))
                    fail(lineNo, "unknown generator piece: " + parts[0]);
                for (size_t k = 1; k < parts.size(); ++k) {
                    if (parts[k][0] == 'c') color = toInt(parts[k].substr(1), lineNo);
                    else if (parts[k][0] == 'v') value = toInt(parts[k].substr(1), lineNo);
                    else fail(lineNo, "unknown generator modifier: " + parts[k]);
                }
                const uint32_t code = GeneratorCode::kValue.encode(
                    GeneratorCode::kColor.encode(GeneratorCode::kId.encode(0, id), color), value);
                record.push_back(static_cast<int32_t>(code));
            }
            level->generators.push_back(record);
        } else if (cmd == "cycle") {
            // cycle <first> <last> <model first> <model last> [challenge]: levels first..last
            // repeat the map levels model first..model last in turn; challenge copies are hard.
            need(4);
            const int first = toInt(w[1], lineNo), last = toInt(w[2], lineNo);
            const int m0 = toInt(w[3], lineNo), m1 = toInt(w[4], lineNo);
            const bool challenge = w.size() > 5 && w[5] == "challenge";
            for (int n = first; n <= last; ++n) {
                const LevelSpec* model = find(m0 + (n - first) % (m1 - m0 + 1), false);
                if (!model)
                    fail(lineNo, "no such level to repeat");
                if (levels.size() == levels.capacity())
                    fail(lineNo, "too many levels");
                LevelSpec copy = *model;
                copy.number = n;
                copy.challenge = challenge;
                copy.tutorials.clear();
                if (challenge)
                    copy.mode = 1;
                else
                    copy.friendIndex = friendFor(n, copy.colorMask);
                levels.push_back(copy);
            }
            level = &levels.back();
        } else if (cmd == "tutorial") {
            need(5);
            Tutorial t;
            t.mode = toInt(w[1], lineNo);
            t.textPos = toInt(w[2], lineNo);
            t.handCell = toInt(w[3], lineNo);
            t.handDir = toInt(w[4], lineNo);
            t.text = quoted;
            for (size_t i = 6; i < w.size(); ++i) {
                const std::vector<std::string> rc = split(w[i], ',');
                if (rc.size() != 2)
                    fail(lineNo, "a tutorial cell is row,column");
                t.cells.push_back({toInt(rc[0], lineNo), toInt(rc[1], lineNo)});
            }
            level->tutorials.push_back(t);
        } else {
            fail(lineNo, "unknown command: " + cmd);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: levelgen <description> <assets folder>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "levelgen: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<LevelSpec> levels;
    levels.reserve(1024);
    parse(in, levels);
    const std::string assets = argv[2];
    int mapLevels = 0;
    for (const LevelSpec& level : levels) {
        const std::string path = assets + (level.challenge ? "/level2/" : "/level/") + std::to_string(level.number) + ".txt";
        std::ofstream out(path, std::ios::binary);
        if (!out) {
            std::fprintf(stderr, "levelgen: cannot write %s\n", path.c_str());
            return 1;
        }
        out << writeLevel(level);
        if (!level.challenge && level.number > mapLevels)
            mapLevels = level.number;
    }
    if (mapLevels > 0) {
        std::ofstream list(assets + "/level/levels.txt", std::ios::binary);
        list << "{\"levels\":[";
        for (int i = 1; i <= mapLevels; ++i)
            list << (i > 1 ? "," : "") << (i % 10 == 1 ? "\n  " : "") << "{\"id\":" << i << "}";
        list << "\n]}\n";
    }
    std::printf("levelgen: wrote %zu level files (%d map levels)\n", levels.size(), mapLevels);
    return 0;
}
