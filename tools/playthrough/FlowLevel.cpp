// The full-flow driver in a level: its moves played by the move player in the level scene the
// game opened, then the end: the win dialog's coins taken and what greets the win closed, or the
// loss answered (a continue when it is offered and affordable, else the retry or the way back to
// the map).

#include "FlowDriver.h"

#include <cstdlib>

#include "JsonLine.h"
#include "PlaySession.h"
#include "Screen.h"
#include "board/Board.h"
#include "common/Popup.h"
#include "model/GameData.h"
#include "model/GameState.h"
#include "model/Level.h"
#include "play/GamePlayScene.h"
#include "play/MatchGameLayer.h"

namespace {

// The intro (the pan and the goals banner) before play starts.
constexpr long kIntroFrames = 20 * 60;
// From the end of play to the level scene's leaving, dialogs answered.
constexpr long kEndFrames = 90 * 60;
// FlowSession::lost goes by these names, while answerLoss tests the same two itself: a dialog
// added here alone would end play as a loss, but answerLoss would just close it and never take its
// continue.
constexpr const char* kLossDialogs[] = {"OutofMovesDialog", "LevelFailDialog"};

// Processor time of the process, not time on the wall; only the difference between two readings is
// used.
double cpuMillis() { return static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC; }

bool isLossDialog(const pro::Popup* dialog)
{
    for (const char* name : kLossDialogs)
        if (dialog->getName() == name)
            return true;
    return false;
}

// Gives -1 for an empty label, so that it differs from a shown 0. The callers act on amounts above
// 0 only, so either way nothing is asked of the ledger.
int numberIn(eng::Node* label)
{
    const std::string text = Screen::textOf(label);
    return text.empty() ? -1 : std::atoi(text.c_str());
}

} // namespace

// The level scene the game opened, as the move player sees it.
class FlowSession : public PlaySession {
public:
    FlowSession(FlowDriver& driver, GamePlayScene* scene) : _driver(driver), _scene(scene) {}

    // Null as soon as another scene runs, which also makes won() false from then on.
    MatchGameLayer* layer() override { return alive() ? _scene->matchLayer : nullptr; }
    Level* level() override { return _scene->level; }
    // An ended level that met its goals is not enough: the bonus must have run out too, or the win
    // would be told while the score may still grow.
    bool won() override
    {
        MatchGameLayer* board = layer();
        return board && board->phase == MatchPhase::Bonus && GameState::_isEnded &&
               !GameState::_isBonusTime && _scene->level->isSuccess();
    }
    // A loss is read from the screen, not from the game's state: it counts once one of the loss
    // dialogs is open, so answerLoss starts with something to answer.
    bool lost() override
    {
        for (pro::Popup* dialog : Screen::openDialogs(_scene))
            if (isLossDialog(dialog))
                return true;
        return false;
    }
    void skipBonus() override
    {
        // Asked again while an earlier tap is still queued or cooling down, this does nothing, so
        // taps do not pile up.
        if (!_driver.inputPending())
            _driver.tap(_scene->skipButton);
    }
    void stepFrame() override { _driver.step(); }

private:
    bool alive() const { return Screen::runningLayer<GamePlayScene>() == _scene; }

    FlowDriver& _driver;
    GamePlayScene* _scene;
};

// Waits for the board to be ready, then plays to an end as often as a loss is continued, and
// prints one line for the whole play. False means a failure has been recorded; a lost level still
// answers true.
bool FlowDriver::playLevel(GamePlayScene* scene)
{
    // The scene leaves while its end is being answered. Holding it keeps the pointer valid and
    // keeps a new scene from being made at the same address, which the comparisons with the
    // running scene would take for this one.
    eng::RefPtr<eng::Node> keep(scene);
    Level* level = scene->level;
    const int index = level->index;
    // Read before any continue is paid or win coins come in, so the line's two coin counts span
    // both.
    const int coinsBefore = _ledger.counted;
    if (!waitFor([scene] { return scene->matchLayer && scene->matchLayer->phase >= MatchPhase::Ready; },
                 kIntroFrames, "the start of play in level " + std::to_string(index)))
        return false;
    FlowSession session(*this, scene);
    MovePlayer player(_moves, session, _out);
    std::string result;
    int score = 0;
    // A continued loss comes round again with the same session and player, on the same board; a
    // win, or a loss that leaves the scene, ends the loop.
    for (;;) {
        if (!playUntilEnd(scene, player, result))
            return false;
        score = level->score; // a given-up level starts again from nothing
        if (result == "won")
            break;
        LossAnswer answer = LossAnswer::Left;
        if (!answerLoss(scene, answer))
            return false;
        if (answer == LossAnswer::Left)
            break;
    }
    const int stars = result == "won" ? level->getStar() : 0;
    // The win's dialogs are answered before the line is printed, so coins counted meanwhile are in
    // its coins_after.
    if (result == "won" && !finishWin(scene))
        return false;
    printLevelLine(index, result, score, stars, coinsBefore);
    return true;
}

bool FlowDriver::playUntilEnd(GamePlayScene* scene, MovePlayer& player, std::string& result)
{
    // The player steps frames through the session, and a step can record a failure that the result
    // does not tell, hence the check after it.
    result = player.play();
    if (failed())
        return false;
    return checkCounters(scene, result);
}

// Passes only for a win or a loss on a settled board. Another result fails even when every counter
// is zero, and the reason then carries that result and the counters.
bool FlowDriver::checkCounters(GamePlayScene* scene, const std::string& result)
{
    const MatchGameLayer* layer = scene->matchLayer;
    if ((result == "won" || result == "lost") && MovePlayer::isSettled(layer))
        return true;
    std::string counters = "no board";
    if (layer && layer->board)
        counters = "busyCount " + std::to_string(layer->board->busyCount) + ", pendingCollect " +
                   std::to_string(layer->board->pendingCollect) + ", pendingAnimations " +
                   std::to_string(layer->pendingAnimations) +
                   (layer->board->checkQuiet() ? "" : ", not quiet");
    return fail("level " + std::to_string(scene->level->index) + " ended " + result + " with " + counters);
}

// Done when another scene runs, whatever was answered before that. Until then each frame answers
// at most one dialog, and only when no earlier tap is pending.
bool FlowDriver::finishWin(GamePlayScene* scene)
{
    const std::string what = "level " + std::to_string(scene->level->index) + "'s win";
    for (long n = 0; n < kEndFrames && !failed(); ++n) {
        if (Screen::runningLayer<GamePlayScene>() != scene)
            return true;
        if (!inputPending()) {
            // Dialogs opened over another go to the front of the list, so the one on top is
            // answered before the one it covers.
            std::vector<pro::Popup*> dialogs = Screen::openDialogs(scene);
            // The piggy bank fills over the win dialog itself.
            for (pro::Popup* win : Screen::openDialogs(scene))
                for (pro::Popup* over : Screen::openDialogs(win))
                    dialogs.insert(dialogs.begin(), over);
            for (pro::Popup* dialog : dialogs)
                if (Screen::inPlace(dialog) && answerLevelDialog(scene, dialog))
                    break;
        }
        step();
    }
    return failed()
               ? false
               : fail(what + " did not leave the level within " + std::to_string(kEndFrames) + " frames");
}

// False means nothing was done this frame; finishWin asks again on a later one. The win dialog has
// its coins entered in the ledger, and other dialogs are closed as on the map.
bool FlowDriver::answerLevelDialog(GamePlayScene* scene, pro::Popup* dialog)
{
    if (dialog->getName() != "LevelCompleteDialog") {
        expectGrant(dialog);
        return closeAsPlayer(dialog);
    }
    eng::Node* take = Screen::findShown(dialog, "btn_continue");
    if (!Screen::live(take))
        return false;
    const std::string id = "win:" + std::to_string(scene->level->index);
    // The dialog can stay up after its button was tapped. The id, such as "win:7" for level 7,
    // shows that the coins are already asked for or granted, so they are not asked for twice.
    if (_ledger.granted.count(id) || (_ledger.flight.active && _ledger.flight.id == id))
        return false; // taken: the coins count in
    const int coins = numberIn(Screen::findShown(dialog, "txt_coin"));
    std::string problem;
    // The coins are announced before the tap, so the ledger knows of them when they arrive. With
    // none shown, or no readable number, the button is tapped without an expectation.
    if (coins > 0 && !_ledger.expect(id, coins, true, problem))
        return fail(problem);
    if (coins > 0)
        watchGrant(dialog, id);
    return tap(take);
}

// Answers dialogs until the level either plays on (Continued) or its scene is gone (Left). Left
// covers the retry as well, since that opens a new scene.
bool FlowDriver::answerLoss(GamePlayScene* scene, LossAnswer& answer)
{
    const std::string what = "the answer to level " + std::to_string(scene->level->index) + "'s loss";
    // Whether the player takes the retry offer, should it come, as the seed decides.
    const bool retry = std::uniform_int_distribution<int>(0, 1)(_rng) == 1;
    bool continued = false;
    for (long n = 0; n < kEndFrames && !failed(); ++n) {
        if (Screen::runningLayer<GamePlayScene>() != scene) {
            answer = LossAnswer::Left; // to the map, or to the level again
            return true;
        }
        const std::vector<pro::Popup*> dialogs = Screen::openDialogs(scene);
        // An empty screen alone proves nothing, as there may be gaps between dialogs. Play is on
        // again only after a continue was taken, with the game neither paused nor ended and no tap
        // left to land.
        if (continued && dialogs.empty() && !GameState::_isPaused && !GameState::_isEnded &&
            !inputPending()) {
            answer = LossAnswer::Continued;
            return true;
        }
        if (!inputPending()) {
            for (pro::Popup* dialog : dialogs) {
                if (!Screen::inPlace(dialog))
                    continue;
                bool tookIt = false;
                bool acted = false;
                if (dialog->getName() == "OutofMovesDialog" || dialog->getName() == "LevelFailDialog") {
                    acted = answerContinueOffer(dialog, tookIt);
                } else if (dialog->getName() == "LevelStartDialog") {
                    if (retry && !checkQuietHost("before a retry"))
                        return false;
                    acted = retry ? tap(Screen::findShown(dialog, "btn_play")) : closeAsPlayer(dialog);
                } else {
                    acted = closeAsPlayer(dialog);
                }
                // Stays set once a continue was taken, since tookIt starts afresh for each dialog.
                continued = continued || tookIt;
                if (acted)
                    break;
            }
        }
        step();
    }
    return failed() ? false : fail(what + " did not come within " + std::to_string(kEndFrames) + " frames");
}

// Tries the paid continue, then the video, then closing the dialog. With a price of 900, a player
// with 1000 counted coins pays and the ledger expects -900; one with 800 goes on to the video.
bool FlowDriver::answerContinueOffer(pro::Popup* dialog, bool& tookIt)
{
    eng::Node* buy = Screen::findShown(dialog, "btn_continue");
    const int price = numberIn(Screen::findShown(buy, "lbl_coin"));
    if (Screen::live(buy) && price > 0 && _ledger.counted >= price) {
        std::string problem;
        // A spend has no id, unlike a grant; the amount is negative and must match exactly.
        if (!_ledger.expect("", -price, true, problem))
            return fail(problem);
        tookIt = true;
        return tap(buy);
    }
    // Too few coins: the video, where the offer has one, else no continue.
    if (eng::Node* watch = Screen::findShown(dialog, "btn_watch"); Screen::live(watch)) {
        tookIt = true;
        return tap(watch);
    }
    return closeAsPlayer(dialog);
}

// Closes the visit: prints what was gathered since the last line, adds it to the totals and starts
// the next visit from zero.
void FlowDriver::printLevelLine(int level, const std::string& result, int score, int stars, int coinsBefore)
{
    const double now = cpuMillis();
    const double cpu = now - _visitCpuStart;
    _out(JsonLine()
             .add("level", level)
             .add("result", result)
             .add("stars", stars)
             .add("score", score)
             .add("coins_before", coinsBefore)
             .add("coins_after", _ledger.counted)
             .add("boosters", _visitBoosters)
             .add("frames", _visitFrames)
             .add("cpu_ms", cpu, 1)
             .str());
    _lastLevel = level;
    ++_totals.levels;
    ++(result == "won" ? _totals.won : _totals.lost);
    _totals.boosters += _visitBoosters;
    _totals.frames += _visitFrames;
    _totals.cpuMs += cpu;
    _visitFrames = 0;
    // The same reading ends this visit and starts the next, so no processor time falls between two
    // lines.
    _visitCpuStart = now;
    _visitBoosters = 0;
    _breakTaken = false;
    _declinedOffer = false;
}
