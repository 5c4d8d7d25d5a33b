// The full-flow driver's frames, input, waits and checks, and the start of the game: the launch,
// the splash and the title. The map is in FlowMap.cpp, a level in FlowLevel.cpp, the dialogs in
// FlowDialogs.cpp.

#include "FlowDriver.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "JsonLine.h"
#include "Screen.h"
#include "app/AppDelegate.h"
#include "app/SplashScene.h"
#include "common/LevelManager.h"
#include "common/Popup.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"
#include "host/desktop/SimulatedHost.h"
#include "meta/LevelSelectScene.h"
#include "meta/MetaHooks.h"
#include "meta/StartScene.h"
#include "model/GameData.h"
#include "model/Products.h"
#include "model/Purchases.h"
#include "platform/HostCall.h"
#include "platform/RewardVideoDispatch.h"
#include "platform/RewardVideoType.h"
#include "platform/TesselBridge.h"
#include "play/GamePlayScene.h"
#include "play/MetaRoutes.h"

namespace {

// Monday 4 January 2027, 09:00 UTC.
constexpr time_t kFirstMonday = 1799053200;
constexpr time_t kDay = 24 * 3600;
// Frames a player waits between two taps.
constexpr int kTapPause = 20;
constexpr long kSplashFrames = 10 * 60;
constexpr long kSceneFrames = 15 * 60;
// The game's log lines told with a failure.
constexpr size_t kLogLines = 12;
// A break between levels: the game in the background for this many minutes.
constexpr int kBreakMinutes[2] = {10, 90};

double cpuMillis() { return static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC; }

// A variable that is set but empty counts as unset. FW_SOURCE_DIR has to be a string literal, as
// it is joined to the path at compile time.
std::string assetRoot()
{
    const char* assets = std::getenv("FERNWICK3_ASSETS");
    return assets && *assets ? assets : FW_SOURCE_DIR "/assets";
}

// mkdtemp writes the name it chose over the X's in place, so on success the pattern itself is the
// new folder's path. An empty string means that no folder was made.
std::string freshFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "playthrough-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

} // namespace

// The ledger is copied from _start and not from the parameter, which has been moved from by then.
// That needs _start to be initialised before _ledger, so their order in the class matters.
FlowDriver::FlowDriver(const FlowOptions& options, LineSink out, FlowStart start)
    : _options(options), _out(std::move(out)), _start(std::move(start)), _ledger(_start.ledger)
{
    // The restart count goes into the seed so that each start of a run draws its own numbers: seed
    // 1 after 2 restarts gives 7921. The unsigned sum may wrap without harm.
    _rng.seed(static_cast<unsigned>(options.seed) * 7919u + static_cast<unsigned>(_start.restarts));
}

// The held dialogs and button are let go before the application that they belong to is destroyed.
// Only a folder made by launch is removed; one given in the options stays. The error code keeps a
// failed removal from throwing out of the destructor.
FlowDriver::~FlowDriver()
{
    _grantDialog.reset();
    _stalled.reset();
    _pressed.reset();
    _boosterDialog.reset();
    if (_launched) {
        destroyApplication();
        leaveProcessAsFound();
    }
    if (_ownDataDir) {
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }
}

void FlowDriver::leaveProcessAsFound()
{
    // What the game keeps for the whole process goes with the run, so that another run in the
    // process (a test's, a benchmark's) starts fresh.
    auto* levels = pro::LevelManager::getInstance();
    delete levels->currentLevel;
    levels->currentLevel = nullptr;
    MetaHooks::clear();
    MetaRoutes::install(nullptr);
    Purchases::uninstall();
    TesselBridge::_onBillingSetupSuccess = nullptr;
    eng::Store::setInstance(nullptr);
    HostCall::setBackend(nullptr);
    SimulatedHost::getInstance().reset();
    eng::Clock::useSystemTime();
    eng::Log::setSink(nullptr);
    auto& files = eng::FileUtils::getInstance();
    files.setAssetRoot(_foundAssetRoot);
    files.setWritablePath(_foundWritablePath);
}

// The seed picks the weekday a run begins on: seed 9 leaves 2, so it starts on the Wednesday.
time_t FlowDriver::firstMorning(int seed) { return kFirstMonday + (seed % 7) * kDay; }

// The steps are chained so that the first to fail stops the rest and leaves its reason in
// _failure. The starting coins are read only after checkResumedSave, because a fresh start takes
// its count from the game there. The result is 0 for a full run and 1 for a failure.
int FlowDriver::run()
{
    _visitCpuStart = cpuMillis();
    bool ok = launch() && checkResumedSave();
    const int startCoins = _ledger.counted;
    ok = ok && throughTitle() && playLevels() && checkQuietHost("at the end");
    if (!ok) {
        std::fprintf(stderr, "playthrough: %s\n", _failure.c_str());
        for (const std::string& line : _log)
            std::fprintf(stderr, "  game: %s\n", line.c_str());
        return 1;
    }
    if (printsTotals)
        printTotalsLine(startCoins);
    return 0;
}

// Each round looks afresh at which scene is running, so a level may lead to the map or straight to
// another level. While neither is there, frames are stepped until one comes or the wait runs out.
bool FlowDriver::playLevels()
{
    bool ok = true;
    while (ok && played() < _options.levels) {
        if (GameData::getInstance()->topLevel > pro::LevelManager::getInstance()->levelCount)
            break; // every level is passed
        if (auto* level = Screen::runningLayer<GamePlayScene>())
            ok = playLevel(level);
        else if (auto* map = Screen::runningLayer<LevelSelectScene>())
            ok = fromMap(map);
        else
            ok = waitFor(
                [] {
                    return Screen::runningLayer<GamePlayScene>() || Screen::runningLayer<LevelSelectScene>();
                },
                kSceneFrames, "the level map or a level");
    }
    return ok;
}

void FlowDriver::printTotalsLine(int startCoins)
{
    GameData& game = *GameData::getInstance();
    int stars = 0;
    // Only levels below topLevel have been passed: with topLevel at 4, the stars of levels 1 to 3
    // are added up.
    for (int level = 1; level < game.topLevel; ++level)
        stars += game.getLevelStar(level);
    _out(JsonLine()
             .add("levels", _totals.levels)
             .add("won", _totals.won)
             .add("lost", _totals.lost)
             .add("top", game.topLevel)
             .add("stars", stars)
             .add("coins_start", startCoins)
             .add("coins", _ledger.counted)
             .add("granted", _ledger.grantedCoins)
             .add("spent", _ledger.spentCoins)
             .add("boosters", _totals.boosters)
             .add("frames", _totals.frames)
             .add("cpu_ms", _totals.cpuMs, 1)
             .str());
}

// ---- frames, input and waiting ---------------------------------------------------------------

void FlowDriver::step()
{
    auto* director = eng::Director::getInstance();
    // One queued input goes out per frame, and the pause counts down only once the queue is empty.
    // A tap therefore takes 2 frames for its two events and 20 more of pause, 22 in all.
    if (!_input.empty()) {
        director->postInput(_input.front());
        _input.pop_front();
    } else if (_cooldown > 0) {
        --_cooldown;
    }
    // The clock moves before the director does, so the game sees the new time within this frame.
    eng::Clock::advance(1.0 / 60.0);
    director->step(1.f / 60.f);
    ++_frames;
    ++_visitFrames;
    // Coins are checked after the game has moved and before onFrame, so the callback sees a ledger
    // that is up to date with this frame.
    checkCoins();
    forgetGoneDialogs();
    if (onFrame)
        onFrame(*this);
}

void FlowDriver::forgetGoneDialogs()
{
    // A dialog without a parent has left the screen. The pressed button is remembered for that
    // dialog alone, so it is forgotten along with it.
    if (_stalled && !_stalled->getParent()) {
        _stalled.reset();
        _pressed.reset();
    }
    if (_boosterDialog && !_boosterDialog->getParent())
        _boosterDialog.reset();
}

// The first reason is kept, since later ones tend to follow from it. The constant false lets a
// caller fail and return in one statement.
bool FlowDriver::fail(const std::string& reason)
{
    if (_failure.empty())
        _failure = reason;
    return false;
}

// The condition is tested before each step, so one that already holds costs no frame, and once
// more after the last step. A failure raised inside a step, such as by the coin check, ends the
// wait at once and keeps its own reason.
bool FlowDriver::waitFor(const std::function<bool()>& done, long frames, const std::string& what)
{
    for (long n = 0; n < frames && !failed(); ++n) {
        if (done())
            return true;
        step();
    }
    if (failed())
        return false;
    return done() || fail(what + " did not come within " + std::to_string(frames) + " frames");
}

void FlowDriver::tapAt(eng::Vec2 at)
{
    // The events run in later frames, when this call has returned, so the point and the code are
    // captured by value.
    auto touch = [at](eng::EventTouch::EventCode code) {
        return [code, at] { eng::Director::getInstance()->getEventDispatcher()->dispatchTouch(code, 0, at); };
    };
    _input.push_back(touch(eng::EventTouch::EventCode::BEGAN));
    _input.push_back(touch(eng::EventTouch::EventCode::ENDED));
    _cooldown = kTapPause;
}

// True means that the tap was queued, not that the game has answered it. The position is taken
// now, so a node that moves before the next frames may be missed.
bool FlowDriver::tap(eng::Node* node)
{
    if (!Screen::live(node))
        return false;
    tapAt(Screen::seenAt(node));
    return true;
}

void FlowDriver::backKey()
{
    // Press and release share one queue entry and arrive in the same frame, unlike the two halves
    // of a tap.
    _input.push_back([] {
        auto* keys = eng::Director::getInstance()->getEventDispatcher();
        keys->dispatchKey(eng::KeyCode::KEY_BACK, true);
        keys->dispatchKey(eng::KeyCode::KEY_BACK, false);
    });
    _cooldown = kTapPause;
}

void FlowDriver::checkCoins()
{
    // Until checkResumedSave has set the starting count, the coins loaded from the save would look
    // like a move that nobody asked for.
    if (!_counting || failed())
        return;
    std::string problem;
    // The coins are looked at before the dialog: when both change in one frame, the landing has
    // already cleared the flight and dropGrant finds nothing owed.
    if (!_ledger.observe(GameData::getInstance()->coin, problem))
        fail(problem);
    // A grant dialog that went without its coins gave something else.
    if (_grantDialog && !_grantDialog->getParent())
        dropGrant();
}

// Checks that nothing asked for is still on its way: no video, purchase, host answer or coins.
// `where` ends the message, so it has to read on from it, as "at the end" does.
bool FlowDriver::checkQuietHost(const char* where)
{
    for (int type : {RewardVideoType::Coin, RewardVideoType::Move5, RewardVideoType::StartBooster,
                     RewardVideoType::CoinDouble})
        if (RewardVideoDispatch::isExpected(type))
            return fail(std::string("a video of type ") + std::to_string(type) + " is still awaited " +
                        where);
    std::vector<std::string> products = {kPiggyBankProductId};
    for (const CoinPack& pack : gCoinPacks)
        products.push_back(pack.productId);
    for (const CoinPack& pack : gOnetimeProducts)
        products.push_back(pack.productId);
    for (const std::string& id : products)
        if (Purchases::pendingCount(id) > 0)
            return fail("the purchase of " + id + " is still pending " + where);
    if (const size_t pending = SimulatedHost::getInstance().pendingAnswers())
        return fail(std::to_string(pending) + " host answers are still pending " + where);
    if (_ledger.flight.active)
        return fail("the coins of " +
                    (_ledger.flight.id.empty() ? std::string("a spend") : _ledger.flight.id) +
                    " have not come " + where);
    return true;
}

void FlowDriver::takeBreak()
{
    eng::Application* app = eng::Application::getInstance();
    app->applicationDidEnterBackground();
    // Both ends are included, so the clock jumps by 600 to 5400 seconds. No frame is stepped in
    // between, and the game meets the whole gap when it returns to the foreground.
    const int minutes = std::uniform_int_distribution<int>(kBreakMinutes[0], kBreakMinutes[1])(_rng);
    eng::Clock::advance(minutes * 60.0);
    app->applicationWillEnterForeground();
}

// ---- start-up --------------------------------------------------------------------------------

bool FlowDriver::launch()
{
    // The game's log is kept quiet, its last lines told with a failure.
    eng::Log::setSink([this](const std::string& line) {
        _log.push_back(line);
        if (_log.size() > kLogLines)
            _log.pop_front();
    });
    auto& files = eng::FileUtils::getInstance();
    // The paths found here are kept before they are replaced, as the destructor puts them back.
    _foundAssetRoot = files.getAssetRoot();
    _foundWritablePath = files.getWritablePath();
    files.setAssetRoot(assetRoot());
    _dataDir = _options.data;
    if (_dataDir.empty()) {
        _dataDir = freshFolder();
        _ownDataDir = !_dataDir.empty();
        if (!_ownDataDir)
            return fail("no fresh folder can be made for the saved game");
    }
    files.setWritablePath(_dataDir);
    eng::Clock::setZone("UTC");
    // From here the time moves only when it is advanced, by a frame or a break. A start clock of 0
    // stands for none given and falls back to the seed's first morning.
    eng::Clock::setFixedTime(_start.clock ? _start.clock : firstMorning(_options.seed));
    const unsigned seed = static_cast<unsigned>(_options.seed + _start.restarts);
    std::srand(seed);
    eng::Random::getInstance().seed(seed);
    eng::Store::getInstance(); // the saved game on disk, before anything reads it
    SimulatedHost::getInstance().reset();
    SimulatedHost::getInstance().install();
    eng::Director::getInstance()->setDrawing(false); // nobody looks
    AppDelegate* app = createApplication();
    // Set before the launch can fail, so that the destructor takes the application down in that
    // case too.
    _launched = true;
    app->initGLContextAttrs();
    if (!eng::Application::launch())
        return fail("the game did not launch");
    if (!waitFor([] { return Screen::runningLayer<SplashScene>() != nullptr; }, kSplashFrames, "the splash"))
        return false;
    // The splash's worker starts on its first frame, and the player's phone loads quickly: done
    // before the bar's first tick, whatever else the machine is doing.
    SplashScene* splash = Screen::runningLayer<SplashScene>();
    // Waits until loading is under way or already done, as a quick worker may finish within one
    // step and never be seen loading. `loaded` may be null, so it is tested before it is read.
    if (!waitFor([splash] { return SplashScene::isLoading() || (splash->loaded && splash->loaded->load()); },
                 kSplashFrames, "the splash's loading"))
        return false;
    SplashScene::waitForLoads();
    return waitFor([] { return Screen::runningLayer<StartScene>() != nullptr; }, kSplashFrames, "the title");
}

// A resumed game has to hold exactly the coins counted before the restart; a fresh one sets the
// count, whatever it holds. Counting is turned on last, once the two agree.
bool FlowDriver::checkResumedSave()
{
    const int coins = GameData::getInstance()->coin;
    if (_start.resumed && coins != _ledger.counted)
        return fail("the saved game holds " + std::to_string(coins) + " coins where " +
                    std::to_string(_ledger.counted) + " were counted");
    if (!_start.resumed)
        _ledger.counted = coins;
    _counting = true;
    return true;
}

bool FlowDriver::throughTitle()
{
    auto* title = Screen::runningLayer<StartScene>();
    eng::Node* play = Screen::findShown(title, "btn_play");
    // The button is waited for until it takes a tap, since tap does nothing on one that is not
    // live. Its result can then be ignored.
    if (!waitFor([play] { return Screen::live(play); }, kSceneFrames, "the title's play button"))
        return false;
    tap(play);
    return waitFor(
        [] { return Screen::runningLayer<GamePlayScene>() || Screen::runningLayer<LevelSelectScene>(); },
        kSceneFrames, "level 1 or the map after the title");
}
