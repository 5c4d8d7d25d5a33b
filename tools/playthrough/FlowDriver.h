#pragma once
// FlowDriver: plays the whole game as a player does, headless at 60 frames a second on the
// simulated host, only through the real touch and key path on named nodes: the application
// object launched on a writable folder, the splash, the title, level 1, the level map with the
// dialogs it queues (each closed as a player closes it), a level button, the start dialog, the
// level (its moves played by the move player), the end dialogs (the continue taken when it is
// offered and affordable, else the retry or the way back to the map), the map again and the next
// level, until it has played the levels asked for. Between levels the player takes a break: the
// game goes to the background, the clock moves on (by days, over a long run) and it comes back.
//
// One JSON line per level played, then one with the totals:
//
//   {"level":3,"result":"won","stars":3,"score":330500,"coins_before":1104,"coins_after":1153,
//    "boosters":0,"frames":2840,"cpu_ms":34.5}
//   {"levels":10,"won":10,"lost":0,"top":11,"stars":30,"coins_start":1000,"coins":1734,
//    "granted":734,"spent":0,"boosters":7,"frames":28263,"cpu_ms":380.0}
//
// A lost level's line (its stars 0) is followed by the same level's next play. boosters are the
// start boosters chosen; frames and cpu_ms are those since the line before (the map, the start
// dialog and the level). It fails, with the reason and the game's last log lines, when a scene
// or dialog it waits for does not come within its frame bound, when the board's or the layer's
// wait counters, the map's popup queue or a pending host request (a video, a purchase, a cloud
// answer) are not empty where they must be, or when the coins move other than as the player
// asked (CoinLedger).

#include <ctime>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "CoinLedger.h"
#include "FlowOptions.h"
#include "MovePlayer.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {
class Node;
}
namespace pro {
class Popup;
}
class GamePlayScene;
class LevelSelectScene;

// Where a run starts: fresh, or, in the soak, again after a kill with what was counted before.
struct FlowStart {
    int played = 0; // levels played before this start
    time_t clock = 0; // the clock where the last start left it; 0: the seed's first morning
    int restarts = 0; // starts before this one
    CoinLedger ledger; // the coins as counted so far
    bool resumed = false;
};

// What a level play adds to the totals.
struct FlowTotals {
    int levels = 0;
    int won = 0;
    int lost = 0;
    int boosters = 0;
    long frames = 0;
    double cpuMs = 0.0;
};

class FlowDriver {
public:
    // Looks at the driver after every frame (the soak's player reports and is killed there).
    using FrameHook = std::function<void(FlowDriver&)>;

    FlowDriver(const FlowOptions& options, LineSink out, FlowStart start = {});
    ~FlowDriver();
    FlowDriver(const FlowDriver&) = delete;
    FlowDriver& operator=(const FlowDriver&) = delete;

    // Launches the game and plays; answers the exit status (0, or 1 with the reason).
    int run();
    const std::string& failure() const { return _failure; }

    FrameHook onFrame;
    // The last line with the totals (a soak's player leaves them to the soak).
    bool printsTotals = true;

    // ---- what the soak looks at ----
    const CoinLedger& ledger() const { return _ledger; }
    // The ledger holds the saved game's coins (from just after the launch).
    bool counting() const { return _counting; }
    int played() const { return _start.played + _totals.levels; }
    long visitFrames() const { return _visitFrames; }
    const FlowTotals& totals() const { return _totals; }
    // The level of the last level line, 0 before the first.
    int lastLevel() const { return _lastLevel; }

private:
    friend class FlowSession;

    // ---- frames, input and waiting (FlowDriver.cpp) ----
    void step();
    bool fail(const std::string& reason);
    bool failed() const { return !_failure.empty(); }
    // Steps until `done`, for at most `frames`; else fails: `what` did not come.
    bool waitFor(const std::function<bool()>& done, long frames, const std::string& what);
    void tapAt(eng::Vec2 at);
    // Taps the node where it shows once it is live; false when it is not.
    bool tap(eng::Node* node);
    void backKey();
    bool inputPending() const { return !_input.empty() || _cooldown > 0; }
    void checkCoins();
    // Lets go of the dialogs remembered once they have left the screen.
    void forgetGoneDialogs();
    // Nothing waits: no video, purchase or other host answer, no coins asked for.
    bool checkQuietHost(const char* where);
    void takeBreak();
    // A fresh run's clock: a morning of the week of 4 January 2027, the seed's day.
    static time_t firstMorning(int seed);

    // ---- start-up and the run (FlowDriver.cpp) ----
    bool launch();
    bool throughTitle();
    bool checkResumedSave();
    // Undoes what the launch set up for the process: the store, the host, the clock, the log,
    // the folders, the hooks, the level played last.
    void leaveProcessAsFound();
    // Plays until the levels asked for are played, or every level is passed.
    bool playLevels();
    void printTotalsLine(int startCoins);

    // ---- the map (FlowMap.cpp) ----
    bool fromMap(LevelSelectScene* map);
    bool answerMapDialog(pro::Popup* dialog);
    bool answerStartDialog(pro::Popup* dialog);
    bool tapTopLevel(LevelSelectScene* map);

    // ---- a level (FlowLevel.cpp) ----
    enum class LossAnswer { Continued, Left };
    bool playLevel(GamePlayScene* scene);
    bool playUntilEnd(GamePlayScene* scene, MovePlayer& player, std::string& result);
    bool checkCounters(GamePlayScene* scene, const std::string& result);
    bool finishWin(GamePlayScene* scene);
    bool answerLoss(GamePlayScene* scene, LossAnswer& answer);
    bool answerLevelDialog(GamePlayScene* scene, pro::Popup* dialog);
    bool answerContinueOffer(pro::Popup* dialog, bool& tookIt);
    void printLevelLine(int level, const std::string& result, int score, int stars, int coinsBefore);

    // ---- dialogs (FlowDialogs.cpp) ----
    // Closes the dialog as a player closes it: its close, back, no, claim, open or ok button,
    // whichever shows and is live; the back key, and then a tap outside it, when none does for
    // long. False when nothing was done this frame.
    bool closeAsPlayer(pro::Popup* dialog);
    // A grant dialog's coins are asked for as it shows; they may not come (its reward is a
    // booster), and a dialog that went without them drops what was asked.
    void expectGrant(pro::Popup* dialog);
    // The dialog whose coins are asked for under `id`; once it has gone, coins that did not come
    // are dropped (or, of an amount it showed, are a fault).
    void watchGrant(pro::Popup* dialog, const std::string& id);
    void dropGrant();
    bool grantIdOf(const pro::Popup* dialog, std::string& id) const;
    std::string dayStamp() const;

    FlowOptions _options;
    LineSink _out;
    FlowStart _start;
    CoinLedger _ledger;
    FlowTotals _totals;
    std::mt19937 _rng;
    RunOptions _moves;
    std::deque<std::function<void()>> _input;
    int _cooldown = 0; // frames before the next tap, a player's pace
    long _visitFrames = 0; // since the last line
    double _visitCpuStart = 0.0;
    int _visitBoosters = 0;
    bool _breakTaken = false; // this visit's break on the map
    bool _declinedOffer = false; // this visit's offered start dialog was weighed for closing
    // Dialogs and buttons are held while they are remembered, and forgotten once they have gone:
    // one that went never stands for a new one made where it stood.
    eng::RefPtr<pro::Popup> _boosterDialog; // the start dialog the choices below are for
    std::vector<int> _boosterChoices; // its start boosters still to choose
    eng::RefPtr<pro::Popup> _grantDialog; // the dialog whose coins are asked for
    std::string _grantId;
    eng::RefPtr<pro::Popup> _stalled; // the dialog closeAsPlayer waits on
    long _stalledSince = 0;
    long _stalledSeen = 0;
    int _stalledTries = 0;
    eng::RefPtr<eng::Node> _pressed; // the button of it pressed last
    long _frames = 0;
    std::string _failure;
    std::string _dataDir;
    std::string _foundAssetRoot, _foundWritablePath;
    bool _ownDataDir = false;
    bool _launched = false;
    bool _counting = false; // the ledger has the saved game's coins
    int _lastLevel = 0;
    std::deque<std::string> _log; // the game's last log lines, told with a failure
};
