#pragma once
// The parsed, immutable form of one level file: moves, goals, star scores, colours, the board
// sections, the 40 by 40 map of cells, the starting pieces, the tutorial steps and the friend.

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "common/IntVec2.h"
#include "common/List.h"
#include "model/FriendAnimals.h"
#include "model/LevelCells.h"
#include "model/LevelTarget.h"
#include "model/TutorialInfo.h"

// The most pieces one goal may ask for.
constexpr int kMaxTargetCount = 9999;

// The friend animals 0 to 4 of the level file ("friend").

class LevelInfo {
public:
    LevelInfo() = default;
    LevelInfo(const LevelInfo&) = delete;
    LevelInfo& operator=(const LevelInfo&) = delete;

    int mode = 0; // 0 normal, 1 hard
    int moveCount = 0;
    int targetCount = 0;
    LevelTarget targets[2];
    int scores[3] = {0, 0, 0};
    int colorCount = 0;
    CandyColorValue colors[CandyColor::Count] = {};
    int colorWeights[CandyColor::Count] = {};
    int boardCount = 0;
    pro::List<BoardInfo> boards;
    int mapRows = kLevelMapRows;
    int mapCols = kLevelMapCols;
    CellInfo cells[kLevelMapRows][kLevelMapCols];
    InitCandyInfo initCandies[kLevelMapRows][kLevelMapCols];
    std::vector<TutorialInfo> tutorials; // step i is shown at turn i
    std::vector<pro::List<pro::IntVec2>> conveyerLists; // one closed loop each
    std::vector<pro::List<pro::IntVec2>> shutterGroups; // vertical runs of at most 10, top first
    int friendIndex = 0;

    // Fills the object from the file's root; false with the faulty field named in `error`. A
    // refused file may leave the object partly filled, never anything written outside it.
    bool initWithJson(const rapidjson::Value& root, std::string& error);
    // Builds the conveyer loops and the shutter groups from the cells.
    void initConstruct();

    static CandyTypeValue getCandyType(int initCandyId);
    bool hasTarget(TargetIdValue target) const;
    bool hasTutorial(int i) const { return i >= 0 && i < static_cast<int>(tutorials.size()); }
    bool isTutorialEnded(int i) const { return i >= static_cast<int>(tutorials.size()); }
    TutorialInfo* getTutorialInfo(int i) { return hasTutorial(i) ? &tutorials[static_cast<size_t>(i)] : nullptr; }
    // Skipping the tutorial drops the remaining steps for the life of this level object.
    void skipTutorials() { tutorials.clear(); }
    int getBoardMaxRows() const;
    int getBoardMaxCols() const;
    bool hasGenColor(CandyColorValue color) const;

private:
    bool readTargets(const rapidjson::Value& root, std::string& error);
    bool readScores(const rapidjson::Value& root, std::string& error);
    bool readColors(const rapidjson::Value& root, std::string& error);
    bool readBoards(const rapidjson::Value& root, std::string& error);
    void clearMap();
    bool readMap(const rapidjson::Value& root, std::string& error);
    bool readLayout(const rapidjson::Value& root, std::string& error);
    bool readLayout2(const rapidjson::Value& root, std::string& error);
    bool readGenerators(const rapidjson::Value& root, std::string& error);
    bool readTutorials(const rapidjson::Value& root, std::string& error);
    void linkConveyers();
    void listConveyers();
    void groupShutters();
};
