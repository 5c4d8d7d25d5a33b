/*
 * Sets up the win-streak dialog: looping animations, a check mark per win and a countdown to the
 * end of the event. create leaves the dialog empty, so initWithScene must succeed before it is
 * shown.
 */
#include "meta/WinStreakDialog.h"

#include "meta/DialogTools.h"
#include "meta/MapHooks.h"

#include "common/ScaledLayer.h"
#include "common/Util.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "model/GameData.h"
#include "platform/FirebaseAnalyticsHelper.h"

#include <algorithm>
#include <string>

WinStreakDialog* WinStreakDialog::create() { return eng::createAutoreleased<WinStreakDialog>(); }

bool WinStreakDialog::initWithScene(LevelSelectScene* map)
{
    scene = map;
    eng::Timeline* timeline = nullptr;
    eng::Node* root = DialogTools::initDialog(this, "scene/WinStreakDlg.csb", true, &timeline);
    if (!root)
        return false;
    if (timeline) {
        runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
    }
    DialogTools::restartTitleLeaf(root);
    DialogTools::onPressClose(DialogTools::child(root, "btn_close"), this);
    if (eng::Node* character = DialogTools::child(root, "character"))
        if (eng::Timeline* jump = eng::LayoutLoader::createTimeline("effects/streak.csb")) {
            character->runAction(jump);
            jump->gotoFrameAndPlay(0, true);
        }

    GameData& game = *GameData::getInstance();
    // A longer streak still fills just the six marks: 8 wins give 6, while 2 wins check "streak1"
    // and "streak2" and hide the other four checks.
    const int wins = std::min(game.getCurWinStreak(), kMarkers);
    for (int i = 0; i < kMarkers; ++i) {
        markers[i] = DialogTools::child(root, "streak" + std::to_string(i + 1));
        if (eng::Node* check = DialogTools::child(markers[i], "check"))
            check->setVisible(i < wins);
    }
    DialogTools::onPress(DialogTools::child(root, "btn_go"), [this] {
        close(nullptr);
        // topLevel is read at the tap, so progress made since the dialog was built counts.
        if (MapHooks::selectLevel)
            MapHooks::selectLevel(GameData::getInstance()->topLevel, false);
    });

    // Set before startCountdown, so that updateTime has its label from the first call.
    timeLabel = DialogTools::child(root, "txt_time");
    startCountdown(game.getWinStreakRemainTime());
    FirebaseAnalyticsHelper::setCurrentDialog("winstreak_start");
    return true;
}

void WinStreakDialog::updateTime()
{
    DialogTools::setText(timeLabel, pro::Util::getTimeString(secondsLeft, false));
}
