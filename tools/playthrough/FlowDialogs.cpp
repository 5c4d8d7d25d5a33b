// The full-flow driver's way with a dialog it does not play through: closed as a player closes
// it, and the coins of a dialog that grants them asked for as it shows.

#include "FlowDriver.h"

#include "Screen.h"
#include "common/Popup.h"
#include "engine/core/Clock.h"
#include "model/GameData.h"

namespace {

// A player closes a dialog by the first of these that shows and takes a tap.
constexpr const char* kCloseButtons[] = {"btn_close", "btn_back", "btn_no",
                                         "btn_claim", "btn_open", "btn_ok"};
// A dialog with none of them: the back key after this long, then a tap outside it.
constexpr long kBackKeyAfter = 4 * 60;
constexpr long kTapOutsideAfter = 8 * 60;
// A dialog looked at again after this many frames is taken for a new one.
constexpr long kSeenGap = 60;
// Outside every dialog's panel: the top of the screen.
const eng::Vec2 kOutside(360.f, 1240.f);

} // namespace

bool FlowDriver::closeAsPlayer(pro::Popup* dialog)
{
    // A dialog not looked at for a while is a new one (it may stand where an old one stood).
    if (_stalled.get() != dialog || _frames - _stalledSeen > kSeenGap) {
        _stalled = dialog;
        _stalledSince = _frames;
        _stalledTries = 0;
        _pressed.reset();
    }
    _stalledSeen = _frames;
    for (const char* name : kCloseButtons) {
        eng::Node* button = Screen::findShown(dialog, name);
        // A button pressed once is not pressed again: what it does takes its time.
        if (button == _pressed.get() || !Screen::live(button))
            continue;
        _pressed = button;
        _stalledSince = _frames;
        return tap(button);
    }
    // Nothing to press: it may close by itself (a gift, a toast).
    const long waited = _frames - _stalledSince;
    if (_stalledTries == 0 && waited >= kBackKeyAfter) {
        ++_stalledTries;
        backKey();
        return true;
    }
    if (_stalledTries == 1 && waited >= kTapOutsideAfter) {
        ++_stalledTries;
        tapAt(kOutside);
        return true;
    }
    return false;
}

bool FlowDriver::grantIdOf(const pro::Popup* dialog, std::string& id) const
{
    const std::string& name = dialog->getName();
    GameData& game = *GameData::getInstance();
    if (name == "DailyBonusDialog")
        id = "daily:" + dayStamp();
    else if (name == "OpenRewardDialog")
        id = "box:" + dayStamp() + ":" + std::to_string(game.luckyDayWinCount) + ":" +
             std::to_string(game.topLevel);
    else if (name == "LevelBonusDialog")
        id = "levelbonus:" + std::to_string(game.topLevel);
    else
        return false;
    return true;
}

void FlowDriver::expectGrant(pro::Popup* dialog)
{
    std::string id;
    if (_grantDialog.get() == dialog || !grantIdOf(dialog, id))
        return;
    std::string problem;
    if (!_ledger.expect(id, 1, false, problem)) {
        fail(problem);
        return;
    }
    watchGrant(dialog, id);
}

void FlowDriver::watchGrant(pro::Popup* dialog, const std::string& id)
{
    _grantDialog = dialog;
    _grantId = id;
}

void FlowDriver::dropGrant()
{
    const CoinLedger::Flight& flight = _ledger.flight;
    const std::string name = _grantDialog->getName();
    _grantDialog.reset();
    if (!flight.active || flight.id != _grantId)
        return;
    if (flight.exact)
        fail(name + " went without its " + std::to_string(flight.amount) + " coins");
    else
        _ledger.drop();
}

std::string FlowDriver::dayStamp() const
{
    const struct tm day = eng::Clock::localTime(eng::Clock::now());
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
    return text;
}
