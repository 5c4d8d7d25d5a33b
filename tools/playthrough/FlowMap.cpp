// The full-flow driver on the level map: the dialogs it queues closed as a player closes them,
// a break, then the level: the start dialog the map offers after a win (now and then closed and
// opened again from the level's button), or the top level's button.

#include "FlowDriver.h"

#include <algorithm>

#include "Screen.h"
#include "common/LevelManager.h"
#include "common/Popup.h"
#include "engine/ui/Button.h"
#include "meta/BgSegment.h"
#include "meta/LevelButton.h"
#include "meta/LevelSelectScene.h"
#include "model/GameData.h"
#include "model/Level.h"
#include "play/GamePlayScene.h"
#include "play/LevelStartDialog.h"

namespace {

// From the map's arrival to a level's start, dialogs closed.
constexpr long kMapFrames = 120 * 60;
// The map shows nothing and waits for nothing this long before the player taps a level.
constexpr long kIdleFrames = 30;
// A queue that holds popups while none shows for this long is stuck.
constexpr long kStuckQueueFrames = 3 * 60;
// One offered start dialog in four is closed, and the level opened from its button.
constexpr int kDeclineOneIn = 4;

// The map waits for nothing of its own: its curtain is open and the indicator stands.
bool mapAtRest(const LevelSelectScene* map)
{
    const bool curtain = map->curtain.root && map->curtain.root->isVisible();
    return !curtain && !map->headerMoving && !map->resultPending;
}

std::string queuedNames(const LevelSelectScene* map)
{
    std::string names;
    for (int i = 0; i < map->queue.count; ++i)
        names += (names.empty() ? "" : ", ") + map->queue[i]->getName();
    return names;
}

// What the map shows and waits for, for a failure's reason.
std::string mapState(LevelSelectScene* map, const std::vector<pro::Popup*>& dialogs)
{
    std::string state = "showing";
    for (pro::Popup* dialog : dialogs)
        state += " " + dialog->getName() + (Screen::inPlace(dialog) ? "" : " (not in place)");
    if (dialogs.empty())
        state += " no dialog";
    state += "; queue [" + queuedNames(map) + "]";
    if (map->curtain.root && map->curtain.root->isVisible())
        state += "; curtain shown";
    if (map->headerMoving)
        state += "; indicator walking";
    if (map->resultPending)
        state += "; result pending";
    return state;
}

} // namespace

bool FlowDriver::fromMap(LevelSelectScene* map)
{
    eng::RefPtr<eng::Node> keep(map);
    long idleSince = -1;
    long queuedSince = -1;
    std::vector<pro::Popup*> dialogs;
    for (long n = 0; n < kMapFrames && !failed(); ++n) {
        if (Screen::runningLayer<LevelSelectScene>() != map)
            return true; // a level started
        dialogs = Screen::openDialogs(map->popupLayer);
        for (pro::Popup* dialog : Screen::openDialogs(map))
            dialogs.push_back(dialog);
        if (!dialogs.empty() || inputPending())
            idleSince = queuedSince = -1;
        if (!inputPending()) {
            for (pro::Popup* dialog : dialogs) {
                if (!Screen::inPlace(dialog))
                    continue;
                const bool acted = dialog->getName() == "LevelStartDialog" ? answerStartDialog(dialog)
                                                                           : answerMapDialog(dialog);
                if (acted)
                    break;
            }
        }
        if (dialogs.empty() && !inputPending()) {
            if (map->queue.count > 0) {
                queuedSince = queuedSince < 0 ? n : queuedSince;
                if (n - queuedSince >= kStuckQueueFrames)
                    return fail("the map's queue holds " + queuedNames(map) + " while nothing shows");
            } else if (mapAtRest(map)) {
                idleSince = idleSince < 0 ? n : idleSince;
                if (n - idleSince >= kIdleFrames) {
                    if (!tapTopLevel(map))
                        return false;
                    idleSince = -1;
                }
            }
        }
        step();
    }
    return failed() ? false
                    : fail("the map started no level within " + std::to_string(kMapFrames) + " frames (" +
                           mapState(map, dialogs) + ")");
}

bool FlowDriver::answerMapDialog(pro::Popup* dialog)
{
    expectGrant(dialog);
    return closeAsPlayer(dialog);
}

bool FlowDriver::answerStartDialog(pro::Popup* dialog)
{
    auto* start = dynamic_cast<LevelStartDialog*>(dialog);
    if (!start)
        return closeAsPlayer(dialog);
    // The player puts the phone down on the start dialog, and comes back to it.
    if (!_breakTaken) {
        if (!checkQuietHost("before a level"))
            return false;
        takeBreak();
        _breakTaken = true;
        return true;
    }
    if (!_declinedOffer) {
        _declinedOffer = true;
        if (std::uniform_int_distribution<int>(1, kDeclineOneIn)(_rng) == 1)
            return closeAsPlayer(dialog);
    }
    // Start boosters the player owns, each chosen or not as the seed decides, once.
    if (_boosterDialog.get() != dialog) {
        _boosterDialog = dialog;
        _boosterChoices.clear();
        for (int i = 0; i < LevelStartDialog::kItemCount; ++i)
            if (std::uniform_int_distribution<int>(0, 1)(_rng) == 1)
                _boosterChoices.push_back(i);
    }
    GameData& game = *GameData::getInstance();
    while (!_boosterChoices.empty()) {
        ItemButton& item = start->items[_boosterChoices.back()];
        _boosterChoices.pop_back();
        if (!item.isLocked() && game.getBoosterCount(item.type) > 0 && !item.isSelected())
            return tap(item.button);
    }
    eng::Node* play = Screen::findShown(dialog, "btn_play");
    if (!Screen::live(play))
        return false;
    for (int i = 0; i < LevelStartDialog::kItemCount; ++i)
        _visitBoosters += start->items[i].isSelected() ? 1 : 0;
    return tap(play);
}

bool FlowDriver::tapTopLevel(LevelSelectScene* map)
{
    const int top = std::min(GameData::getInstance()->topLevel, pro::LevelManager::getInstance()->levelCount);
    for (BgSegment* segment : map->segments)
        for (LevelButton* button : segment->buttons)
            if (button->button && button->button->getTag() == top && Screen::shown(button->layoutNode)) {
                const eng::Vec2 at = Screen::seenAt(button->button);
                if (at.x < 0.f || at.x > 720.f || at.y < 0.f || at.y > 1280.f)
                    return fail("level " + std::to_string(top) + "'s button is off the screen");
                return tap(button->button) || fail("level " + std::to_string(top) + "'s button takes no tap");
            }
    return fail("no button of level " + std::to_string(top) + " shows on the map");
}
