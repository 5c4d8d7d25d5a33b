/*
 * Draws the challenge page and leads the player from position to position. On entry the curtain
 * opens and the second cat goes to challengeIndex; when it has walked there, its arrival brings
 * the bonus gift or offers the level. Clicks end in the same onSelectLevelIndex, which checks
 * position, period and flowers, builds currentLevel and shows the start dialog. That dialog's
 * callback closes the curtain and pushes the level scene. While catMoving is set, no level can be
 * selected.
 */
#include "meta/ChallengeScene.h"

#include "meta/BackKey.h"
#include "meta/ChallengeBuyFlowerDialog.h"
#include "meta/DialogTools.h"
#include "meta/MapDialogs.h"

#include "common/Popup.h"
#include "common/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "model/AchievementManager.h"
#include "model/GameData.h"
#include "model/Level.h"
#include "platform/FirebaseAnalyticsHelper.h"

#include <cmath>
#include <string>

namespace {

constexpr int kMapMusic = 0;
constexpr int kCurtainZ = 10000;
constexpr int kDialogZ = 1;
constexpr int kChallengePages = 10;

bool isRunningPage(int page) { return page >= 0 && page < kChallengePages; }

void enable(eng::Node* node, bool enabled)
{
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(node))
        widget->setEnabled(enabled);
}

// A cat's own timeline, run on its node and playing "idle".
eng::Timeline* startCat(eng::Node* cat, const char* layout)
{
    eng::Timeline* timeline = cat ? eng::LayoutLoader::createTimeline(layout) : nullptr;
    if (!timeline)
        return nullptr;
    cat->runAction(timeline);
    timeline->play("idle", true);
    return timeline;
}

void play(eng::Timeline* timeline, const char* animation, bool loop)
{
    if (timeline)
        timeline->play(animation, loop);
}

} // namespace

ChallengeScene* ChallengeScene::_instance = nullptr;

eng::Scene* ChallengeScene::createScene()
{
    eng::Scene* scene = eng::Scene::create();
    scene->setName("ChallengeScene");
    auto* challenge = new ChallengeScene();
    challenge->autorelease();
    scene->addChild(challenge);
    return scene;
}

ChallengeScene::ChallengeScene()
{
    (void)eng::Layer::init();
    pro::Localization::getInstance().registerLocalized(this);
    _instance = this;
    gameData = GameData::getInstance();
    // Must be set before createChilds, which labels the buttons through levelAt.
    page = gameData->challengePage;
    createChilds();
}

ChallengeScene::~ChallengeScene()
{
    if (_instance == this)
        _instance = nullptr;
}

// Pages overlap by one position: on page 2, position 3 is level 3 + 16 = 19, and the goal,
// position 9, is 25, the number of page 3's first level.
int ChallengeScene::levelAt(int position) const { return position + page * kLevelPositions; }

void ChallengeScene::createChilds()
{
    eng::Node* root = eng::LayoutLoader::createNode("scene/ChallengeScene.csb");
    if (!root) {
        eng::log("ChallengeScene: no layout");
    } else {
        addChild(root, 0);
    }

    backButton = dynamic_cast<eng::ui::Button*>(DialogTools::child(root, "btn_back"));
    DialogTools::onPress(backButton, [this] { leave(true); });

    eng::Node* levels = DialogTools::child(root, "levels");
    for (int i = 0; i < kPositions; ++i) {
        ChallengeLevelButton& button = buttons[i];
        button.init(levels ? levels->getChildByName(std::to_string(i + 1)) : nullptr);
        // The listener reads the level from the button's tag, so setPageLevels can renumber the
        // buttons without binding them again.
        if (button.button)
            button.button->addClickEventListener([this](eng::Ref* sender) { onSelectLevel(sender); });
        if (i < kLevelPositions && Level::isChallengeBonusLevel(i + 1))
            bonusMarks[i] = levels ? levels->getChildByName("bonus" + std::to_string(i + 1)) : nullptr;
    }
    setPageLevels();

    eng::Node* flowers = DialogTools::child(root, "flowers");
    for (int j = 0; j < kFlowers; ++j)
        flowerNodes[j] = flowers ? flowers->getChildByName(std::to_string(j + 1)) : nullptr;

    cat1 = DialogTools::child(root, "cat1");
    cat2 = DialogTools::child(root, "cat2");
    cat1Timeline = startCat(cat1, "scene/cat1.csb");
    cat2Timeline = startCat(cat2, "scene/cat2.csb");

    setOnEnterCallback([] { FirebaseAnalyticsHelper::setCurrentScene("Challenge"); });
    curtain.init(this, kCurtainZ);
    // Comes last because it works on the buttons, marks and flowers found above.
    refresh();
}

void ChallengeScene::setPageLevels()
{
    for (int i = 0; i < kPositions; ++i)
        buttons[i].setLevel(levelAt(i + 1));
}

void ChallengeScene::refresh()
{
    // With an index of 4, buttons 1 to 4 are enabled, yet only the fourth gets past the check in
    // onSelectLevelIndex.
    const int current = gameData->challengeIndex;
    // The goal's button stays as the layout has it.
    for (int p = 1; p <= kLevelPositions; ++p)
        enable(buttons[p - 1].button, p <= current);
    bool ahead = false;
    for (int p = 1; p <= kLevelPositions; ++p) {
        eng::Node* mark = bonusMarks[p - 1];
        if (!mark)
            continue;
        // refresh runs repeatedly on the same nodes; without this, bounce timelines would pile up
        // on a mark.
        mark->stopAllActions();
        // With marks at 2, 4, 6 and 8 and current at 3, mark 2 hides, 4 bounces, and 6 and 8 show
        // without moving.
        mark->setVisible(p >= current);
        if (p < current || ahead)
            continue;
        // The next gift ahead bounces.
        ahead = true;
        if (eng::Timeline* bounce = eng::LayoutLoader::createTimeline("scene/ChallengeBonus.csb")) {
            mark->runAction(bounce);
            bounce->gotoFrameAndPlay(0, true);
        }
    }
    for (int j = 1; j <= kFlowers; ++j)
        enable(flowerNodes[j - 1], gameData->challengeFlower >= j);
}

void ChallengeScene::takeStoredPage()
{
    // Outside pages 0 to 9 there is nothing to take up, and the page shown stays as it is.
    if (!isRunningPage(gameData->challengePage))
        return;
    // page changes first, since the labels set next are computed from it.
    page = gameData->challengePage;
    setPageLevels();
    refresh();
    play(cat1Timeline, "idle", true);
    moveCat2To(gameData->challengeIndex, true);
}

// ---- becoming visible ------------------------------------------------------------------------

void ChallengeScene::onEnterTransitionDidFinish()
{
    eng::Layer::onEnterTransitionDidFinish();
    pro::SoundManager::playBgMusic(kMapMusic);
    curtain.reset(false, 0);
    curtain.open([this] {
        // The back key is listened to only from the curtain's callback on, not from the moment the
        // scene is entered.
        BackKey::listen(_keyListener, this,
                        [this](eng::KeyCode code, eng::Event* event) { onKeyReleased(code, event); });
        // The cat walks on after a win; otherwise it is simply there.
        const bool won = currentLevel && currentLevel->isSuccess();
        // On the first entry currentLevel is null, so the cat is placed at once; after a won level
        // it walks.
        moveCat2To(gameData->challengeIndex, !won);
    });
}

void ChallengeScene::onKeyReleased(eng::KeyCode code, eng::Event* event)
{
    if (BackKey::take(code, event))
        leave(false);
}

void ChallengeScene::leave(bool behindCurtain)
{
    // A second popScene would take away the map below as well, so only the first request counts.
    if (_leaving)
        return;
    _leaving = true;
    if (!behindCurtain) {
        eng::Director::getInstance()->popScene();
        return;
    }
    curtain.reset(true, -1);
    curtain.close([] { eng::Director::getInstance()->popScene(); });
}

// ---- the cat ---------------------------------------------------------------------------------

void ChallengeScene::moveCat2To(int position, bool instant)
{
    if (!cat2 || position < 1 || position > kPositions || !buttons[position - 1].layoutNode)
        return;
    // The position's node and the cat may have different parents, so the target is converted to
    // the cat's parent's space.
    const eng::Vec2 target = DialogTools::positionIn(cat2->getParent(), buttons[position - 1].layoutNode) +
                             eng::Vec2(0.f, CAT_RAISE);
    // Stopped by tag, because stopping every action would also end the cat's timeline, which runs
    // on the same node.
    cat2->stopActionByTag(CAT_MOVE_TAG);
    if (instant) {
        // A walk stopped above never reaches afterCatMove, so the flag has to be cleared here or
        // selection would stay blocked.
        catMoving = false;
        cat2->setPosition(target);
        play(cat2Timeline, "idle", true);
        faceCat2(position);
        return;
    }
    play(cat2Timeline, "jump", false);
    catMoving = true;
    // afterCatMove runs 1.1 seconds after the start: 1.0 for the walk and 0.1 of standing still.
    eng::Action* walk = eng::Sequence::create(
        eng::MoveTo::create(CAT_MOVE_TIME, target), eng::DelayTime::create(CAT_WAIT_TIME),
        eng::CallFunc::create([this, position] { afterCatMove(position); }));
    walk->setTag(CAT_MOVE_TAG);
    cat2->runAction(walk);
}

void ChallengeScene::afterCatMove(int position)
{
    // Cleared before anything is offered, because onSelectLevelIndex returns while it is set.
    catMoving = false;
    // The gift belongs to the position just left: arriving at 3 brings the gift of 2, while
    // arriving at 4 offers level 4 directly.
    if (Level::isChallengeBonusLevel(position - 1))
        onLevelBonus(position - 1);
    else
        onSelectLevelIndex(levelAt(position));
    if (position == kPositions) {
        play(cat1Timeline, "happy", true);
        play(cat2Timeline, "happy", true);
    } else {
        play(cat2Timeline, "idle", true);
    }
    faceCat2(position);
}

void ChallengeScene::faceCat2(int position)
{
    // The path turns after every second position: the cat looks the way it goes next.
    const bool left = position == 3 || position == 4 || position >= 7;
    // The scale may still be negative from the last turn; taking its size first keeps a cat at
    // -0.8 from flipping the wrong way.
    const float size = std::fabs(cat2->getScaleX());
    cat2->setScaleX(left ? -size : size);
}

// ---- gifts and levels ------------------------------------------------------------------------

void ChallengeScene::onLevelBonus(int position)
{
    pro::Popup* gift = MapDialogs::levelBonusDialog(position, true);
    if (!gift)
        return;
    gift->closeCallbacks = {[this, position](int) {
        refresh();
        // Gifts 2, 4 and 6 lead on to positions 3, 5 and 7; after gift 8 the cat is at the goal,
        // where no level follows.
        if (position + 1 <= kLevelPositions - 1)
            onSelectLevelIndex(levelAt(position + 1));
    }};
    gift->show(this, kDialogZ, nullptr);
}

void ChallengeScene::onSelectLevel(eng::Ref* sender)
{
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (catMoving || !node)
        return;
    onSelectLevelIndex(node->getTag());
}

void ChallengeScene::onSelectLevelIndex(int level)
{
    if (catMoving)
        return;
    // On page 2 with an index of 3, only level 19 gets through, and only while the challenge
    // period lasts.
    if (level != levelAt(gameData->challengeIndex) || !gameData->isChallengePeriodNow())
        return;
    if (gameData->challengeFlower < 1) {
        onPlusFlower(level);
        return;
    }
    currentLevel = std::make_unique<Level>();
    if (!currentLevel->initChallenge(level)) {
        eng::log("ChallengeScene: challenge level %d cannot be played", level);
        // The failed level is dropped, so neither the level scene nor the next entry's win check
        // finds it.
        currentLevel.reset();
        return;
    }
    // The dialog gets a plain pointer; the page keeps ownership, so currentLevel must not be
    // replaced while the dialog uses it.
    pro::Popup* start = MapDialogs::levelStartDialog(currentLevel.get(), false, [this] {
        curtain.reset(true, 1);
        curtain.close([] {
            AchievementManager::getInstance()->setCheckPoint();
            if (eng::Scene* level = MapDialogs::levelScene())
                eng::Director::getInstance()->pushScene(level);
        });
    });
    if (start)
        start->show(this, kDialogZ, nullptr);
}

void ChallengeScene::onPlusFlower(int level)
{
    (void)level; // a new challenge offers its own first position
    // The wait is already over, so the new challenge starts free, without the refill dialog; its
    // first level then waits for a click.
    if (eng::Clock::now() >= gameData->challengeLastTime + GameData::kChallengeRefillWait) {
        gameData->resetChallenge();
        takeStoredPage();
        return;
    }
    pro::Popup* refill = MapDialogs::challengeBuyFlowerDialog();
    if (!refill)
        return;
    ChallengeBuyFlowerDialog::whenRefilled(refill, [this] {
        takeStoredPage();
        // The level is worked out again after takeStoredPage, since page and challengeIndex now
        // belong to the new challenge.
        onSelectLevelIndex(levelAt(gameData->challengeIndex));
    });
    refill->show(this, kDialogZ, nullptr);
}
