/*
 * Builds a goals banner's contents and ties its lifetime to one skeleton animation. build() finds
 * out whether the figure is able to end the banner and stores the answer in the show callback,
 * which later starts the layout's timeline or closes the banner at once. Both ways of closing meet
 * in closeBanner().
 */
#include "play/GoalsBanner.h"

#include <memory>
#include <string>

#include "common/Popup.h"
#include "common/UITools.h"
#include "common/Util.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "model/Level.h"

namespace {

constexpr const char* kFigureAnimation = "idle";

void closeBanner(pro::Popup* banner)
{
    // The figure may finish while the banner is already closing for another reason; the second
    // request is dropped.
    if (banner->isClosing())
        return;
    banner->closeReason = pro::Popup::CLOSE_REASON_NONE;
    banner->close(nullptr);
}

} // namespace

eng::Node* GoalsBanner::build(pro::Popup* banner, const char* layout, const char* figureNode, const Level& level)
{
    eng::Node* root = banner->addRootLayout(layout);
    eng::SkeletonAnimation* figure = nullptr;
    if (root) {
        eng::Node* anchor = pro::Util::getChildByName(root, figureNode);
        figure = UITools::addSpine(anchor, kFigureAnimation, [banner] { closeBanner(banner); });
        if (figure && !figure->hasAnimation(kFigureAnimation)) {
            figure->removeFromParent();
            figure = nullptr;
        }
        UITools::replayOwnTimeline(pro::Util::getChildByName(root, "anim_win"));
        if (eng::Node* normal = pro::Util::getChildByName(root, "bg_normal"))
            normal->setVisible(level.mode == 0);
        if (eng::Node* hard = pro::Util::getChildByName(root, "bg_hard"))
            hard->setVisible(level.mode == 1);
    }
    const bool ends = figure != nullptr;
    // The callback outlives this call, so it keeps its own copy of the name instead of the
    // caller's pointer.
    const std::string file = layout;
    banner->onShowCallback = [banner, root, ends, file] {
        // `ends` is true only if the layout was loaded, so `root` is not null past this test.
        if (!ends) {
            closeBanner(banner);
            return;
        }
        if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline(file)) {
            root->runAction(timeline);
            timeline->gotoFrameAndPlay(0, true);
        }
    };
    return root;
}
