/*
 * Sets up the warning once, from the flower count it is given: which text shows, and which
 * animation each flower plays. After that only the two buttons act, and they differ just in the
 * close reason they pass on.
 */
#include "meta/ChallengeFlowerLoseDialog.h"

#include "meta/DialogTools.h"

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"

#include <string>

ChallengeFlowerLoseDialog* ChallengeFlowerLoseDialog::create()
{
    return eng::createAutoreleased<ChallengeFlowerLoseDialog>();
}

bool ChallengeFlowerLoseDialog::initWithFlower(int flowers)
{
    eng::Node* root = DialogTools::initDialog(this, "scene/ChallengeFlowerDlg.csb", true);
    if (!root)
        return false;
    DialogTools::restartTitleLeaf(root);
    closeButton = DialogTools::child(root, "btn_close");
    DialogTools::onPressClose(closeButton, this);
    returnButton = DialogTools::child(root, "btn_return");
    DialogTools::onPressClose(returnButton, this, CLOSE_REASON_RETURN);
    if (eng::Node* text = DialogTools::child(root, "lbl_text"))
        text->setVisible(flowers > 1);
    if (eng::Node* last = DialogTools::child(root, "lbl_text1"))
        last->setVisible(flowers < 2);

    for (int j = 1; j <= kFlowers; ++j) {
        eng::Node* flower = DialogTools::child(root, std::to_string(j));
        flowerNodes[j - 1] = flower;
        // Each flower gets a timeline of its own, so the three can play different animations.
        eng::Timeline* timeline =
            flower ? eng::LayoutLoader::createTimeline("scene/ChallengeFlower.csb") : nullptr;
        if (!timeline)
            continue;
        flower->runAction(timeline);
        // With flowers at 2, flower 1 plays "on", flower 2 loops "lose" and flower 3 plays "off".
        if (j == flowers)
            timeline->play("lose", true);
        else
            timeline->play(j > flowers ? "off" : "on", false);
    }
    return true;
}
