/*
 * Puts the goals banner over a thin dark mask and keeps its text node at hand; GoalsBanner does
 * the building.
 */
#include "play/LevelEndGoalsDialog.h"

#include "common/Util.h"
#include "engine/core/Ref.h"
#include "model/Level.h"
#include "play/GoalsBanner.h"

LevelEndGoalsDialog* LevelEndGoalsDialog::create() { return eng::createAutoreleased<LevelEndGoalsDialog>(); }

bool LevelEndGoalsDialog::initWithLevel(Level* level)
{
    // The level is tested first, so a null one is turned down before any mask exists.
    if (!level || !initWithMask(true, eng::Color4B(0, 0, 0, 60)))
        return false;
    closeOnBackKey = false;
    pro::Localization::getInstance().registerLocalized(this);
    eng::Node* root = GoalsBanner::build(this, "scene/EndGoalsDlg.csb", "Node_5", *level);
    textLabel = pro::Util::getChildByName(root, "lbl_text");
    return true;
}
