#include "Soak.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "FlowDriver.h"
#include "JsonLine.h"
#include "SaveCheck.h"
#include "engine/core/Clock.h"
#include "engine/platform/SqliteStore.h"
#include "model/GameData.h"

namespace {

// The kill's window before any level has been measured, frames.
constexpr long kFirstLevelFrames = 3000;
// The player starts again a minute after it was killed.
constexpr time_t kRestartGap = 60;
constexpr const char* kSaveFile = "UserDefault.sqlite";

// One kill in three waits for coins in flight (asked for, not come yet): this many frames into
// their flight at most, or the frame they come in.
constexpr int kInFlightOneIn = 3;
constexpr int kInFlightFrames = 20;

// ---- the player's side -----------------------------------------------------------------------

// Where a player is killed: `frame` frames into its K-th level after the start, or, when
// `inFlight` is not 0, at the first frame from there on that coins have been in flight for
// `inFlight` frames, or come at the end of a shorter flight.
struct KillPlan {
    long frame = 0;
    int inFlight = 0;
};

// Writes one line at a time to the supervisor.
void send(int fd, const std::string& line)
{
    const std::string text = line + "\n";
    for (size_t at = 0; at < text.size();) {
        const ssize_t n = write(fd, text.data() + at, text.size() - at);
        if (n <= 0)
            _exit(3); // the supervisor is gone
        at += static_cast<size_t>(n);
    }
}

// What the player tells the supervisor as it plays: what changed since it last told, each
// frame, and, once it reaches the frame drawn for the kill, the clock; then it waits for the
// kill.
class PlayerReport {
public:
    PlayerReport(int fd, int killAfter, const KillPlan& plan) : _fd(fd), _killAfter(killAfter), _plan(plan) {}

    void onFrame(FlowDriver& driver)
    {
        // Nothing is counted, nor killed, before the saved game's coins are.
        if (!driver.counting())
            return;
        // The kill comes after the frame's work and before the player has told what it did: a
        // grant that came in this frame is in the file and not yet counted.
        if (killDue(driver)) {
            send(_fd, "clock " + std::to_string(static_cast<long>(eng::Clock::now())));
            send(_fd, "kill " + std::to_string(driver.visitFrames()));
            for (;;)
                pause();
        }
        tell(driver);
    }

    void tell(FlowDriver& driver)
    {
        const CoinLedger& ledger = driver.ledger();
        const std::string coins = "coins " + std::to_string(ledger.counted) + " " +
                                  std::to_string(ledger.grantedCoins) + " " +
                                  std::to_string(ledger.spentCoins);
        if (coins != _coins)
            send(_fd, _coins = coins);
        const CoinLedger::Flight& f = ledger.flight;
        const std::string flight = "flight " + std::to_string(f.active) + " " + std::to_string(f.amount) +
                                   " " + std::to_string(f.exact) + " " + (f.id.empty() ? "-" : f.id);
        if (flight != _flight)
            send(_fd, _flight = flight);
        _toldFlight = f.active;
        for (const std::string& id : ledger.granted)
            if (_granted.insert(id).second)
                send(_fd, "granted " + id);
        const FlowTotals& t = driver.totals();
        if (t.levels == _levels)
            return;
        _levels = t.levels;
        GameData& game = *GameData::getInstance();
        send(_fd, "top " + std::to_string(game.topLevel));
        send(_fd, "star " + std::to_string(driver.lastLevel()) + " " +
                      std::to_string(game.getLevelStar(driver.lastLevel())));
        std::ostringstream played;
        played << "played " << t.levels << " " << t.won << " " << t.lost << " " << t.boosters << " "
               << t.frames << " " << t.cpuMs;
        send(_fd, played.str());
    }

private:
    bool killDue(const FlowDriver& driver)
    {
        if (_killAfter < 1 || driver.totals().levels < _killAfter - 1 || ++_window < _plan.frame)
            return false;
        if (_plan.inFlight == 0)
            return true;
        if (!_toldFlight) {
            _flightFrames = 0;
            return false;
        }
        // That many frames into the flight, or at its end if it ends sooner (the coins came).
        return ++_flightFrames >= _plan.inFlight || !driver.ledger().flight.active;
    }

    int _fd;
    int _killAfter;
    KillPlan _plan;
    long _window = 0;
    bool _toldFlight = false; // the supervisor knows of coins in flight
    int _flightFrames = 0; // frames they have been in flight
    std::string _coins, _flight;
    std::set<std::string> _granted;
    int _levels = 0;
};

// In the forked child: plays from `start` and exits.
[[noreturn]] void runPlayer(const FlowOptions& options, const FlowStart& start, int fd, int killAfter,
                            const KillPlan& plan)
{
    PlayerReport report(fd, killAfter, plan);
    int status = 1;
    {
        FlowDriver driver(
            options, [fd](const std::string& line) { send(fd, "line " + line); }, start);
        driver.printsTotals = false;
        driver.onFrame = [&report](FlowDriver& d) { report.onFrame(d); };
        status = driver.run();
        report.tell(driver);
        if (status != 0)
            send(fd, "fail " + driver.failure());
    }
    close(fd);
    // The supervisor's own exit handlers are not the player's to run.
    std::fflush(nullptr);
    _exit(status);
}

// ---- the supervisor --------------------------------------------------------------------------

class Soak {
public:
    Soak(const FlowOptions& options, const LineSink& out) : _options(options), _out(out)
    {
        _rng.seed(static_cast<unsigned>(options.seed) ^ 0x50a4u);
    }

    int run()
    {
        if (!prepareFolder())
            return failWith("no fresh folder can be made for the saved game");
        for (;;) {
            bool killed = false;
            if (!playOnce(killed))
                return failWith(_failure);
            std::string problem;
            if (!checkSave(killed, problem))
                return failWith(problem);
            if (!killed)
                break;
        }
        printTotals();
        removeOwnFolder();
        return 0;
    }

private:
    bool prepareFolder()
    {
        _dir = _options.data;
        if (_dir.empty()) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "playthrough-soak-XXXXXX").string();
            if (!mkdtemp(pattern.data()))
                return false;
            _dir = pattern;
            _ownDir = true;
        }
        _options.data = _dir;
        return true;
    }
    void removeOwnFolder()
    {
        std::error_code ignored;
        if (_ownDir)
            std::filesystem::remove_all(_dir, ignored);
    }
    int failWith(const std::string& reason)
    {
        std::fprintf(stderr, "playthrough: %s\n", reason.c_str());
        removeOwnFolder();
        return 1;
    }

    // Forks the player from where the last one left off and follows it until it exits or is
    // killed; false with the reason when it broke.
    bool playOnce(bool& killed)
    {
        const long window = _levels > 0 ? std::max(60L, _frames / _levels) : kFirstLevelFrames;
        KillPlan plan;
        plan.frame = std::uniform_int_distribution<long>(0, window - 1)(_rng);
        if (std::uniform_int_distribution<int>(1, kInFlightOneIn)(_rng) == 1)
            plan.inFlight = std::uniform_int_distribution<int>(1, kInFlightFrames)(_rng);
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return fail("no pipe to the player");
        std::fflush(stdout);
        const pid_t child = fork();
        if (child < 0)
            return fail("the player cannot be started");
        if (child == 0) {
            close(pipeFds[0]);
            runPlayer(_options, _next, pipeFds[1], _options.killEvery, plan);
        }
        close(pipeFds[1]);
        const bool told = follow(pipeFds[0], child, killed);
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!told)
            return false;
        if (killed)
            return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL
                       ? true
                       : fail("the player did not die of the kill");
        if (WIFSIGNALED(status))
            return fail("the player died of signal " + std::to_string(WTERMSIG(status)));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return fail(_childFailure.empty() ? "the player failed" : _childFailure);
        return true;
    }

    // Reads the player's lines until it exits or asks for its kill, and kills it then.
    bool follow(int fd, pid_t child, bool& killed)
    {
        _childFailure.clear();
        _childTotals = {};
        std::string pending;
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            pending.append(buffer, static_cast<size_t>(n));
            for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (line.rfind("kill ", 0) == 0) {
                    _killVisitFrames = std::atol(line.c_str() + 5);
                    kill(child, SIGKILL);
                    killed = true;
                    addChildTotals();
                    return true;
                }
                take(line);
            }
        }
        addChildTotals();
        return true;
    }

    void take(const std::string& line)
    {
        std::istringstream in(line);
        std::string what;
        in >> what;
        CoinLedger& ledger = _next.ledger;
        if (what == "line") {
            _out(line.substr(5));
        } else if (what == "coins") {
            in >> ledger.counted >> ledger.grantedCoins >> ledger.spentCoins;
            if (!_started) {
                _started = true;
                _startCoins = ledger.counted;
            }
        } else if (what == "flight") {
            CoinLedger::Flight& f = ledger.flight;
            in >> f.active >> f.amount >> f.exact >> f.id;
            if (f.id == "-")
                f.id.clear();
        } else if (what == "granted") {
            std::string id;
            in >> id;
            ledger.granted.insert(id);
        } else if (what == "top") {
            int top = 0;
            in >> top;
            _check.sawTop(top);
        } else if (what == "star") {
            int level = 0, stars = 0;
            in >> level >> stars;
            _check.sawStars(level, stars);
        } else if (what == "played") {
            in >> _childTotals.levels >> _childTotals.won >> _childTotals.lost >> _childTotals.boosters >>
                _childTotals.frames >> _childTotals.cpuMs;
        } else if (what == "clock") {
            long clock = 0;
            in >> clock;
            _next.clock = static_cast<time_t>(clock) + kRestartGap;
        } else if (what == "fail") {
            _childFailure = line.substr(5);
        }
    }

    void addChildTotals()
    {
        _levels += _childTotals.levels;
        _won += _childTotals.won;
        _lost += _childTotals.lost;
        _boosters += _childTotals.boosters;
        _frames += _childTotals.frames;
        _cpuMs += _childTotals.cpuMs;
        _next.played += _childTotals.levels;
    }

    // The saved game on disk, after a kill or at the end: whole, or the problem.
    bool checkSave(bool killed, std::string& problem)
    {
        auto file = eng::SqliteStore::open(_dir + "/" + kSaveFile);
        if (!file->setAsidePath().empty()) {
            problem = "the saved game was broken (set aside as " + file->setAsidePath() + ")";
            return false;
        }
        if (!_check.check(*file, _next.ledger, _startCoins, problem))
            return false;
        if (killed)
            printKill();
        return true;
    }

    void printKill()
    {
        ++_kills;
        _frames += _killVisitFrames;
        _next.resumed = true;
        _next.restarts = _kills;
        JsonLine line;
        line.add("kill", _kills)
            .add("played", _next.played)
            .add("frame", _killVisitFrames)
            .add("top", _check.top());
        line.add("coins", _next.ledger.counted)
            .add("in_flight", _check.flight)
            .add("landed", _check.landed ? 1 : 0);
        _out(line.str());
    }

    void printTotals()
    {
        const CoinLedger& ledger = _next.ledger;
        _out(JsonLine()
                 .add("levels", _levels)
                 .add("won", _won)
                 .add("lost", _lost)
                 .add("top", _check.top())
                 .add("stars", _check.savedStars())
                 .add("coins_start", _startCoins)
                 .add("coins", ledger.counted)
                 .add("granted", ledger.grantedCoins)
                 .add("spent", ledger.spentCoins)
                 .add("boosters", _boosters)
                 .add("frames", _frames)
                 .add("cpu_ms", _cpuMs, 1)
                 .add("kills", _kills)
                 .add("in_flight", _check.landedCount + _check.owedCount)
                 .add("landed", _check.landedCount)
                 .add("owed", _check.owedCount)
                 .str());
    }

    bool fail(const std::string& reason)
    {
        _failure = reason;
        return false;
    }

    FlowOptions _options;
    const LineSink& _out;
    std::mt19937 _rng;
    std::string _dir;
    bool _ownDir = false;
    FlowStart _next; // where the next player starts
    FlowTotals _childTotals; // what the player being followed has played
    std::string _failure, _childFailure;
    bool _started = false;
    int _startCoins = 0;
    SaveCheck _check;
    int _levels = 0, _won = 0, _lost = 0, _boosters = 0, _kills = 0;
    long _frames = 0;
    double _cpuMs = 0.0;
    long _killVisitFrames = 0;
};

} // namespace

int runSoak(const FlowOptions& options, const LineSink& out) { return Soak(options, out).run(); }
