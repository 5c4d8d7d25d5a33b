#include "play/LevelStartGoalsDialog.h"

#include <string>

#include "common/UITools.h"
#include "common/Util.h"
#include "engine/core/Ref.h"
#include "model/Level.h"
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
    if (!root)
        return true;
    // One goal sits on the middle slot 0; two goals on slots 1 and 2.
    for (int i = 0; i < level->targetCount && i < 2; ++i) {
        const int slot = level->targetCount == 1 ? i : i + 1;
        eng::Node* goal = pro::Util::getChildByName(root, ("target" + std::to_string(slot)).c_str());
        if (!goal)
            continue;
        goal->setVisible(true);
        const eng::Size size = pro::Util::getRealSize(goal);
        const TargetIdValue target = level->targets[i].target;
        if (target > 0 && target < TargetId::Count && gszTargetSpriteFrameNames[target])
            UITools::setPicture(goal, gszTargetSpriteFrameNames[target]);
        pro::Util::setScaleForSize(goal, size);
        UITools::setText(goal->getChildByName("count"), std::to_string(level->targets[i].remaining));
    }
    return true;
}
