// The level map's world: the tilted camera over the scroll view, the base picture and the four
// recycled segments, where each level lies, scrolling to a level, the lock cloud above the open
// chapter and the level indicator.

#include "meta/LevelSelectScene.h"

#include "common/LevelManager.h"
#include "common/Util.h"
#include "engine/actions/Actions.h"
#include "engine/camera/Camera.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ImageView.h"
#include "meta/BgSegment.h"
#include "meta/LevelButton.h"
#include "meta/MapRing.h"
#include "model/GameData.h"
#include "model/Level.h"
#include "platform/FBHelper.h"
#include "platform/NetTools.h"

#include <cmath>
#include <vector>

namespace {

// The size of the scroll view in layout units, independent of the window size that shapes the
// camera. The literal 360 used for x positions further down is half this width.
constexpr float kViewWidth = 720.f;
constexpr float kViewHeight = 1280.f;
constexpr int kChapterSize = 15;
constexpr float kLockAbove = 100.f;
constexpr float kIndicatorAbove = 38.f;
constexpr const char* kComingSoon = "images/cloud_comingsoon.png";

// Takes a node out of the layout into another parent, keeping it alive on the way.
void moveInto(eng::Node* node, eng::Node* parent, int z)
{
    // Removing the node drops its old parent's reference, so this local one keeps it from being
    // freed before addChild takes a new one. Passing false leaves the node's running actions
    // alone.
    eng::RefPtr<eng::Node> keep(node);
    node->removeFromParentAndCleanup(false);
    parent->addChild(node, z);
}

} // namespace

void LevelSelectScene::createWorld()
{
    const eng::Size screen = eng::Director::getInstance()->getWinSize();
    const float w = screen.width, h = screen.height;
    const float eye = eng::Camera::getDefaultEyeDistance();
    camera = eng::Camera::createPerspective(60.f, w / h, 10.f, eye + h / 2.f);
    if (camera) {
        camera->setCameraFlag(eng::CameraFlag::USER1);
        // The camera stands over a quarter of the screen height and aims at 0.6 of it, which gives
        // the upward tilt. It gets no parent here; onEnter adds it to the scene.
        camera->setPosition3D(eng::Vec3(0.5f * w, 0.25f * h, eye));
        camera->lookAt(eng::Vec3(0.5f * w, 0.6f * h, 0.f), eng::Vec3(0.f, 1.f, 0.f));
    }

    scrollView = eng::DelegateScrollView::create(eng::Size(kViewWidth, kViewHeight));
    scrollView->setDelegate(this);
    scrollView->setDirection(eng::DelegateScrollView::Direction::VERTICAL);
    scrollView->setClippingToBounds(true);
    addChild(scrollView, 1);

    eng::Node* layout = eng::LayoutLoader::createNode("scene/LevelSelectScene.csb");
    eng::Node* base = layout ? layout->getChildByName("seg0") : nullptr;
    if (!base) {
        eng::log("LevelSelectScene: the map layout or its base picture seg0 is missing");
        // The scroll view is already set at this point, while segments stay empty and mapLock and
        // levelIndicator stay null. scrollViewDidScroll, placeLock and moveHeaderTo test for that.
        return;
    }
    baseHeight = base->getContentSize().height;
    moveInto(base, scrollView, 0);
    base->setPosition(360.f, baseHeight / 2.f);

    // The running upper edge of the stack. With a base of 1000 and a first segment 2000 high, that
    // segment is centred at 2000 and the next one starts at 3000.
    float top = baseHeight;
    levelsPerCycle = 0;
    std::vector<MapSegmentShape> shapes;
    for (int i = 1; i <= 4; ++i) {
        eng::Node* node = layout->getChildByName("seg" + std::to_string(i));
        if (!node) {
            eng::log("LevelSelectScene: the map layout has no seg%d", i);
            // A missing segment leaves neither a gap in height nor one in numbering, because top
            // and levelsPerCycle grow just for the segments that were found.
            continue;
        }
        auto* segment = new BgSegment(i - 1, node);
        // Levels count from 1 through the segments in order: if the first holds 15 buttons, the
        // second starts at level 16.
        segment->firstLevel = levelsPerCycle + 1;
        segments.add(segment);
        moveInto(node, scrollView, 0);
        node->setPosition(360.f, top + segment->height() / 2.f);
        top += segment->height();
        levelsPerCycle += segment->buttons.count;

        // The cycle works from copied numbers and not from nodes, so recycling a segment later
        // does not disturb where a level lies. Shapes must be added in the same order as segments.
        MapSegmentShape shape;
        shape.height = segment->height();
        shape.scaleX = node->getScaleX();
        shape.scaleY = node->getScaleY();
        shape.scaleZ = node->getScaleZ();
        for (const LevelButton* button : segment->buttons)
            shape.buttons.push_back(button->layoutNode->getPosition3D());
        shapes.push_back(std::move(shape));
    }
    cycle = MapCycle(std::move(shapes));
    cycleHeight = top - baseHeight;
    // A third of a cycle below zero: a cycle 6000 high gives -2000. Both MapRing calls get this
    // same anchor.
    recycleAnchor = cycleHeight / -3.f;

    mapLock = layout->getChildByName("maplock");
    if (mapLock) {
        moveInto(mapLock, scrollView, 2001);
        mapLock->setPositionZ(150.f);
        // Remembered now because placeLock may replace the picture and needs this name to put it
        // back.
        if (auto* picture = dynamic_cast<eng::Sprite*>(mapLock))
            _lockPicture = picture->getDisplayName();
    }

    eng::Timeline* timeline = nullptr;
    levelIndicator = eng::LayoutLoader::createNodeWithTimeline("scene/LevelIndicator.csb", &timeline);
    if (levelIndicator) {
        levelIndicator->setScale(0.5f);
        // The member keeps a reference to the timeline, so moveHeaderTo can pause and replay it.
        // It rests on frame 0 until then.
        levelIndicatorTimeline = timeline;
        if (timeline) {
            timeline->gotoFrameAndPause(0);
            levelIndicator->runAction(timeline);
        }
        scrollView->addChild(levelIndicator);
    }

    refreshAuthPhoto();
    // This comes after the base, segments, lock and indicator have been put under the scroll view,
    // so that they are there when the mask is applied down the tree.
    scrollView->setCameraMask(MAP_CAMERA_MASK, true);
}

// ---- where a level lies ----------------------------------------------------------------------

eng::Vec3 LevelSelectScene::getPositionForLevel(int level, int*) const
{
    // The height is counted from the top of the base picture, so callers working in scroll view
    // coordinates add baseHeight, as moveHeaderTo does. The same holds for getOffsetForLevel.
    return cycle.positionForLevel(level);
}

float LevelSelectScene::getOffsetForLevel(int level, int*) const { return cycle.offsetForLevel(level); }

void LevelSelectScene::gotoLevel(int level)
{
    if (!scrollView)
        return;
    // The result depends on the content height, so placeLock has to set that first; refresh keeps
    // this order.
    const float scroll = MapCycle::scrollToShow(getOffsetForLevel(level) + baseHeight,
                                                scrollView->getContentSize().height, kViewHeight);
    // The segments are brought to the target before the view moves there. Scroll counts upwards
    // while the container moves down, so a scroll of 3000 becomes an offset of -3000.
    jumpCycles(scroll);
    scrollView->setContentOffset(eng::Vec2(0.f, -scroll), false);
}

// ---- recycling -------------------------------------------------------------------------------

namespace {

// Copies the segments into plain values in list order. placeAsRing matches by index, so the list
// and the ring must be in the same order when the values are written back.
std::vector<MapRingSegment> ringOf(const pro::List<BgSegment*>& segments)
{
    std::vector<MapRingSegment> ring;
    for (const BgSegment* segment : segments)
        ring.push_back(
            {segment->firstLevel, segment->node->getPositionY(), segment->height(), segment->buttons.count});
    return ring;
}

// Writes back the first level and the height, but does not redraw the buttons; the caller has to
// refresh segments whose levels changed.
void placeAsRing(pro::List<BgSegment*>& segments, const std::vector<MapRingSegment>& ring)
{
    for (int i = 0; i < segments.count; ++i) {
        segments[i]->firstLevel = ring[static_cast<size_t>(i)].firstLevel;
        segments[i]->node->setPositionY(ring[static_cast<size_t>(i)].centreY);
    }
}

} // namespace

// Here the list keeps its order, unlike in recycleSegments, and no button is redrawn. refresh
// makes up for that by refreshing the segments after gotoLevel.
void LevelSelectScene::jumpCycles(float scroll)
{
    std::vector<MapRingSegment> ring = ringOf(segments);
    if (MapRing::jumpCycles(ring, recycleAnchor, scroll, cycleHeight, levelsPerCycle) != 0)
        placeAsRing(segments, ring);
}

void LevelSelectScene::recycleSegments()
{
    std::vector<MapRingSegment> ring = ringOf(segments);
    const int moved =
        MapRing::recycle(ring, recycleAnchor, scrollView->getContentOffset().y, baseHeight, cycleHeight);
    if (moved == 0)
        return;
    // The list turns as the ring did: the segments moved up leave the head for the tail, those
    // moved down the tail for the head.
    const int count = segments.count;
    // The remainder of a negative number is negative in C++, hence the second step. With 4
    // segments, moved = 1 gives turn 1 and the order 1, 2, 3, 0; moved = -1 gives turn 3 and the
    // order 3, 0, 1, 2. An empty list would divide by zero, so the caller checks the count.
    const int turn = ((moved % count) + count) % count;
    pro::List<BgSegment*> turned(count);
    for (int i = 0; i < count; ++i)
        turned.add(segments[(i + turn) % count]);
    segments = turned;
    placeAsRing(segments, ring);
    // Segments that changed place carry new levels and need a redraw. With 4 segments, moved = 2
    // refreshes indexes 3 and 2, moved = -1 refreshes index 0, and moved = 6 is capped so that
    // each is refreshed once.
    const int relabelled = std::min(std::abs(moved), count);
    for (int i = 0; i < relabelled; ++i)
        segments[moved > 0 ? count - 1 - i : i]->refresh(false);
}

void LevelSelectScene::scrollViewDidScroll(eng::DelegateScrollView* view)
{
    if (!view || view != scrollView)
        return;
    // Nothing is ever shown below the base picture.
    if (view->getContainer()->getPositionY() > 0.f) {
        view->setContentOffset(eng::Vec2::ZERO, false);
        return;
    }
    if (mapLock) {
        // A fade still running from an earlier scroll would overwrite the full opacity set below,
        // so it is stopped first.
        mapLock->stopAllActions();
        const float scrolled = -view->getContainer()->getPositionY();
        // True once the player pulls past the upper end of the content. With a content height of
        // 5000 and a view of 1280 the limit is 3720; beyond it the cloud turns half transparent.
        if (scrolled > view->getContentSize().height - view->getViewSize().height)
            mapLock->runAction(eng::FadeTo::create(0.3f, 125));
        else
            mapLock->setOpacity(255);
    }
    if (segments.count > 0)
        recycleSegments();
}

// ---- re-laying the map -----------------------------------------------------------------------

int LevelSelectScene::currentLevelNumber() const
{
    return levelManager->currentLevel ? levelManager->currentLevel->getIndex() : gameData->topLevel;
}

void LevelSelectScene::placeLock(int topLevel)
{
    // Rounds up to the end of the open chapter: level 15 gives 15, level 16 gives 30. The next
    // line caps it at the level count, so that a level that exists is looked up.
    const int chapterEnd = kChapterSize * ((topLevel - 1) / kChapterSize) + kChapterSize;
    const int lockLevel = std::min(chapterEnd, levelManager->levelCount);
    if (auto* picture = dynamic_cast<eng::Sprite*>(mapLock)) {
        // The last chapter's cloud says more levels are coming; the layout's picture comes back
        // when the open chapter is an earlier one again (a restored saved game).
        const bool last = chapterEnd > levelManager->levelCount - kChapterSize;
        // The conditional yields a temporary string, which the const reference keeps alive to the
        // end of this block.
        const std::string& wanted = last ? std::string(kComingSoon) : _lockPicture;
        if (!wanted.empty() && picture->getDisplayName() != wanted)
            picture->setTexture(wanted);
    }
    // Leaves two thirds of a view, about 853, above the lock level. An offset of 4000.6 with a
    // base of 1000 is cut to 5000 and gives 5853.
    const float contentHeight =
        std::trunc(getOffsetForLevel(lockLevel) + baseHeight) + kViewHeight * 2.f / 3.f;
    scrollView->setContentSize(eng::Size(kViewWidth, contentHeight));
    if (mapLock)
        mapLock->setPosition(360.f, contentHeight - mapLock->getContentSize().height / 2.f + kLockAbove);
}

void LevelSelectScene::refresh(bool)
{
    if (scrollView) {
        placeLock(gameData->topLevel);
        // Runs after placeLock has set the content height and before the segments are refreshed,
        // since the jump may give them other levels.
        gotoLevel(currentLevelNumber());
        for (BgSegment* segment : segments)
            segment->refresh(true);
    }
    refreshWinStreak();
    refreshChallenge();
    refreshOnetime();
    refreshPiggyBank();
    refreshQuest();
    if (eng::Node* pet = hudNode("btn_pet"))
        pet->setVisible(gameData->topLevel > 1);
}

void LevelSelectScene::refreshWorld()
{
    refreshAuthPhoto();
    refresh(false);
}

void LevelSelectScene::refreshAuthPhoto()
{
    eng::Node* frame = pro::Util::getChildByName(levelIndicator, "level_indicator_1");
    eng::Node* photo = pro::Util::getChildByName(frame, "node_photo");
    if (!photo)
        return;
    const std::string url = FBHelper::currentUser.photoUrl;
    if (!FBHelper::isLogged() || url.empty()) {
        photo->setVisible(false);
        return;
    }
    const std::string cached = NetTools::getLocalFullFileNameByUrl(url.c_str());
    if (!eng::FileUtils::getInstance().isFileExist(cached))
        return; // not fetched yet: the photo stays as it was
    if (auto* icon = dynamic_cast<eng::ui::ImageView*>(pro::Util::getChildByName(photo, "img_photoicon"))) {
        icon->loadTexture(cached);
        icon->setContentSize(eng::Size(148.f, 148.f));
    }
    photo->setVisible(true);
}

// ---- the level indicator ---------------------------------------------------------------------

void LevelSelectScene::moveHeaderTo(int level, int animate)
{
    // The flag is taken and cleared at once, so one result is acted on by one move. The callback
    // below gets the copy, as the member is already reset by then.
    const bool won = resultPending;
    resultPending = false;
    // A gift is due when the bonus level is the top level and lies above the last one recorded, so
    // replaying an older bonus level gives none.
    const bool gift =
        Level::isBonusLevel(level) && level == gameData->topLevel && gameData->lastBonusLevel < level;
    if (gameData->firstLevelShow)
        gameData->clearFirstLevelShow();
    if (!levelIndicator)
        return;
    eng::Vec3 target = getPositionForLevel(level);
    target.y += baseHeight + kIndicatorAbove;
    // Without a walk the indicator is placed directly and a due gift is opened here.
    // afterHeaderMove is not called, so won has no effect on this path.
    if (!animate) {
        levelIndicator->setPosition3D(target);
        if (levelIndicatorTimeline)
            levelIndicatorTimeline->gotoFrameAndPlay(0, true);
        if (gift)
            onLevelBonus(level, false);
        return;
    }
    if (levelIndicatorTimeline)
        levelIndicatorTimeline->gotoFrameAndPause(0);
    headerMoving = true;
    // The walk runs over the plane at the button's height.
    levelIndicator->setPositionZ(target.z);
    // The callback comes 1.1 seconds after the start, and headerMoving stays true until then.
    levelIndicator->runAction(eng::Sequence::create(
        eng::MoveTo::create(HEADER_MOVE_TIME, eng::Vec2(target.x, target.y)),
        eng::DelayTime::create(HEADER_WAIT_TIME), eng::CallFunc::create([this, level, won, gift] {
            headerMoving = false;
            if (levelIndicatorTimeline)
                levelIndicatorTimeline->gotoFrameAndPlay(0, true);
            afterHeaderMove(level, won, gift);
        })));
}
