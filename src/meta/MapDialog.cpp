/*
 * Builds a vertically scrolling road of chapters from a layout and sprites, then slides it in from
 * the right. init sizes the scroll content from the level count, stacks the background slices, has
 * addChapter place the chapters from the bottom up, and last jumps the view to the chapter holding
 * the player's top level. Progress is read once while building, so stars and open chapters stay as
 * they were at creation. The slide depends on onBeforeShow parking the dialog one window width to
 * the right, because the show action moves it back by that same distance.
 */
#include "meta/MapDialog.h"

#include "common/LevelManager.h"
#include "common/ScaledLayer.h"
#include "common/SoundManager.h"
#include "common/Util.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetScrollView.h"
#include "meta/LevelSelectScene.h"
#include "model/GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Rows of a background slice per row of a chapter: 220 / 124.
constexpr float kSlicesPerChapter = 1.7741935f;

float windowWidth() { return eng::Director::getInstance()->getWinSize().width; }

eng::Sprite* frame(const std::string& name, const eng::Vec2& at)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name);
    sprite->setPosition(at);
    return sprite;
}

// A button press that plays the click and the standard press, then acts.
void onPress(eng::ui::Button* button, std::function<void()> action)
{
    if (!button)
        return;
    button->addClickEventListener([button, action](eng::Ref*) {
        pro::SoundManager::playEffectSound(0);
        pro::Util::doButtonClick(button, action);
    });
}

} // namespace

MapDialog* MapDialog::create() { return eng::createAutoreleased<MapDialog>(); }

bool MapDialog::init()
{
    if (!initWithMask(true, eng::Color4B(0, 0, 0, 120)))
        return false;
    closeOnBackKey = true;
    closeOnTouchOutside = true;
    eng::Node* layout = eng::LayoutLoader::createNode("scene/MapDlgNew.csb");
    if (!layout) {
        eng::log("MapDialog: no layout");
        return false;
    }
    addRootChild(this, layout);
    onPress(dynamic_cast<eng::ui::Button*>(pro::Util::getChildByName(layout, "btn_close")),
            [this] { close(nullptr); });

    auto* scroll = dynamic_cast<eng::ui::WidgetScrollView*>(pro::Util::getChildByName(layout, "scroll"));
    if (!scroll) {
        eng::log("MapDialog: the layout has no scroll view \"scroll\"");
        return false;
    }
    const int levelCount = std::max(0, pro::LevelManager::getInstance()->levelCount);
    const int topLevel = GameData::getInstance()->topLevel;
    // Rounds up so that a partly filled chapter still gets its landmark: 40 levels give ceil(2.67)
    // = 3 chapters. The content is then 4 x 220 = 880 high, the extra chapter height leaving room
    // above the last level plate at 660.
    const int chapters = static_cast<int>(std::ceil(static_cast<float>(levelCount) / CHAPTER_SIZE));
    const eng::Size inner(450.f, static_cast<float>(chapters + 1) * CHAPTER_HEIGHT);
    scroll->setContentSize(eng::Size(450.f, 1280.f));
    scroll->setInnerContainerSize(inner);
    eng::Node* road = eng::Node::create();
    road->setContentSize(inner);
    scroll->addChild(road);

    // Slices are shorter than chapters, so more of them are needed: 40 levels give ceil(4.73) + 3
    // = 8, which at 124 apart reach past the 880 of content.
    const int slices =
        static_cast<int>(std::ceil(static_cast<float>(levelCount) / CHAPTER_SIZE * kSlicesPerChapter)) + 3;
    for (int k = 0; k < slices; ++k)
        road->addChild(frame("images/mapnav/slide_scene_slice.png", eng::Vec2(80.f, SLICE_HEIGHT * k)));
    for (int f = 0; f < chapters; ++f)
        addChapter(road, f, levelCount, topLevel);

    // The open chapter shows: chapters count from the bottom, percent from the top.
    const float open = std::ceil(static_cast<float>(topLevel) / CHAPTER_SIZE) - 1.f;
    // Top level 20 lies in chapter index 1, so with 3 chapters the jump is 100 - 1/4 x 100 = 75
    // percent.
    scroll->jumpToPercentVertical(100.f - open / static_cast<float>(chapters + 1) * 100.f);
    return true;
}

void MapDialog::addChapter(eng::Node* road, int f, int levelCount, int topLevel)
{
    // The last chapter may be short: f = 2 of 40 levels gives first = 31, size = min(15, 10) = 10
    // and last = min(40, 45) = 40, so its stars are counted out of 30, not 45.
    const int first = f * CHAPTER_SIZE + 1;
    const int size = std::min(CHAPTER_SIZE, levelCount - first + 1);
    const int last = std::min(levelCount, first + CHAPTER_SIZE - 1);
    const float top = static_cast<float>(f + 1) * CHAPTER_HEIGHT;

    eng::Sprite* line = frame("images/mapnav/map_line.png", eng::Vec2(80.f, top));
    line->setScaleX(1.7f);
    road->addChild(line);

    eng::Node* landmark = eng::LayoutLoader::createNode("scene/MapNavNode.csb");
    if (landmark) {
        landmark->setPosition(-10.f, CHAPTER_HEIGHT * f + CHAPTER_HEIGHT / 2.f);
        road->addChild(landmark, 1);
    }

    // The plate sits on the chapter's upper edge and carries its last level number, so it marks
    // where the chapter ends.
    eng::Sprite* plate = frame("images/mapnav/map_level.png", eng::Vec2(f % 2 ? 250.f : 170.f, top));
    road->addChild(plate, 1);
    auto* number = eng::ui::TextBMFont::create(pro::Util::getString(last), "fonts/fnt_common.fnt");
    number->setPosition(plate->getContentSize().width / 2.f, plate->getContentSize().height / 2.f);
    if (last >= 100)
        number->setScale(0.9f);
    plate->addChild(number);

    char name[64];
    // Five symbols repeat along the road: chapter index 7 gives 7 % 5 + 1 = 3.
    std::snprintf(name, sizeof name, "images/mapnav/Zo_landmark_symbol_%d.png", f % 5 + 1);
    auto* button = dynamic_cast<eng::ui::Button*>(pro::Util::getChildByName(landmark, "btn_mapnav"));
    if (button)
        button->loadTextureNormal(name);

    // The digit tells whether the chapter is reached and the letter alternates by chapter: f = 1
    // begins at level 16, so top level 20 gives "map_road_1b".
    std::snprintf(name, sizeof name, "images/mapnav/map_road_%d%c.png", topLevel >= first ? 1 : 0,
                  f % 2 ? 'b' : 'a');
    eng::Sprite* piece = frame(name, eng::Vec2(200.f, CHAPTER_HEIGHT * f));
    // Anchored at its bottom centre, so the piece rises from the chapter's lower edge.
    piece->setAnchorPoint(eng::Vec2(0.5f, 0.f));
    road->addChild(piece);

    auto* stars = dynamic_cast<eng::ui::Text*>(
        pro::Util::getChildByName(pro::Util::getChildByName(landmark, "label_star"), "lbl_starnumber"));
    int earned = 0;
    // A locked chapter keeps zero without any lookup; an open one sums all its levels, including
    // those above topLevel.
    if (topLevel >= first)
        for (int level = first; level < first + size; ++level)
            earned += GameData::getInstance()->getLevelStar(level);
    if (stars) {
        char text[32];
        std::snprintf(text, sizeof text, "%d / %d", earned, 3 * size);
        stars->setString(text);
    }
    if (!button)
        return;
    button->setEnabled(topLevel >= first);
    if (topLevel < first)
        return;
    // The chapter's first level is captured by value because the press comes after addChapter has
    // returned. The current level is set before the map is refreshed, and is set even when no map
    // exists to refresh.
    onPress(button, [this, first] {
        close(nullptr);
        pro::LevelManager::getInstance()->setCurrentLevel(first);
        if (LevelSelectScene::_instance)
            LevelSelectScene::_instance->refresh(false);
    });
}

void MapDialog::onBeforeShow() { setPosition(windowWidth(), 0.f); }

eng::FiniteTimeAction* MapDialog::getDefaultShowAction()
{
    // MoveBy is relative, so this ends at x = 0 only from the start that onBeforeShow sets. A
    // change to one distance needs the same change in the other, and in the close action that
    // mirrors it.
    return eng::EaseBounceIn::create(eng::MoveBy::create(0.15f, eng::Vec2(-windowWidth(), 0.f)));
}

eng::FiniteTimeAction* MapDialog::getDefaultCloseAction()
{
    return eng::EaseBounceOut::create(eng::MoveBy::create(0.15f, eng::Vec2(windowWidth(), 0.f)));
}
