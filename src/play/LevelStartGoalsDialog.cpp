/*
 * Shows the level's goals over a dark mask: GoalsBanner builds the figure, then each target is
 * filled in.
 */
#include "play/LevelStartGoalsDialog.h"

#include "engine/core/Ref.h"
#include "model/Level.h"
#include "play/DialogParts.h"
#include "play/GoalsBanner.h"

LevelStartGoalsDialog* LevelStartGoalsDialog::create()
{
    return eng::createAutoreleasedWith<LevelStartGoalsDialog>([](LevelStartGoalsDialog*) { return true; });
}

bool LevelStartGoalsDialog::initWithLevel(Level* level)
{
    if (!level || !initWithMask(true, eng::Color4B(0, 0, 0, 190)))
        return false;
    closeOnBackKey = false;
    eng::Node* root = GoalsBanner::build(this, "scene/StartGoalsDlg.csb", "Node_1", *level);
    // A banner that could not be built leaves out the goals but is no failure; a null level or a
    // failed mask is.
    if (!root)
        return true;
    for (int i = 0; i < level->targetCount; ++i)
        DialogParts::showGoal(root, *level, i, level->targets[i].remaining);
    return true;
}
