// The chapter navigator: its chapters, their stars and locks, and where it opens.

#include "MapFixture.h"

#include "engine/ui/Text.h"
#include "engine/ui/WidgetScrollView.h"
#include "meta/MapDialog.h"

namespace {

using metatest::MapFixture;

// Checks the chapter dialog by driving the real map: a test stores progress with reached(), shows
// the map, then opens the dialog through the map's own button. The static helpers read the built
// node tree by node and picture names, so they depend on the layout's names and on the chapters'
// nodes sharing one parent, the first child of the scroll view's inner container. Progress has to
// be stored before showMap(), because reached() deletes the GameData instance.
class MapDialogTest : public MapFixture {
protected:
    // The navigator opened by the map's button, slid in.
    MapDialog* open()
    {
        press("btn_map");
        run(0.3f);
        // The dialog is looked for among the map's direct children; null comes back if none was
        // added, so callers assert on the result before using it.
        MapDialog* dialog = nullptr;
        for (const auto& child : map->getChildren())
            if (auto* d = dynamic_cast<MapDialog*>(child.get()))
                dialog = d;
        return dialog;
    }
    static std::vector<eng::Node*> landmarks(MapDialog* dialog)
    {
        // Keeps child order, which the tests rely on as chapter order: index 0 is the chapter
        // starting at level 1.
        std::vector<eng::Node*> found;
        auto* scroll = dynamic_cast<eng::ui::WidgetScrollView*>(findIn(dialog, "scroll"));
        for (const auto& child : scroll->getInnerContainer()->getChildren().front()->getChildren())
            if (child->getName() == "MapNavNode")
                found.push_back(child.get());
        return found;
    }
    static std::string stars(eng::Node* landmark)
    {
        return dynamic_cast<eng::ui::Text*>(findIn(landmark, "lbl_starnumber"))->getString();
    }
    static eng::ui::Button* landmarkButton(eng::Node* landmark)
    {
        return dynamic_cast<eng::ui::Button*>(findIn(landmark, "btn_mapnav"));
    }
    static int count(MapDialog* dialog, const std::string& frame)
    {
        // Counts direct children only; a sprite nested inside another one is not seen.
        int n = 0;
        auto* scroll = dynamic_cast<eng::ui::WidgetScrollView*>(findIn(dialog, "scroll"));
        for (const auto& child : scroll->getInnerContainer()->getChildren().front()->getChildren())
            if (auto* sprite = dynamic_cast<eng::Sprite*>(child.get());
                sprite && sprite->getDisplayName() == frame)
                ++n;
        return n;
    }
};

TEST_F(MapDialogTest, TwentyLevelsMakeTwoChaptersTheSecondLocked)
{
    reached(10, 2);
    showMap();
    pro::LevelManager::getInstance()->levelCount = 20;
    MapDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), 3);
    EXPECT_NEAR(dialog->getPositionX(), 0.f, 0.01f) << "slid in from the right";
    const auto chapters = landmarks(dialog);
    ASSERT_EQ(chapters.size(), 2u);
    // Levels 1 to 9 at 2 stars give 18; the chapter's 15 levels at 3 stars give 45.
    EXPECT_EQ(stars(chapters[0]), "18 / 45") << "nine levels passed with two stars";
    EXPECT_TRUE(landmarkButton(chapters[0])->isEnabled());
    // With 20 levels the second chapter holds only 16 to 20, so its maximum is 5 * 3 = 15.
    EXPECT_EQ(stars(chapters[1]), "0 / 15");
    EXPECT_FALSE(landmarkButton(chapters[1])->isEnabled());
    EXPECT_EQ(landmarkButton(chapters[1])->getNormalImage(), "images/mapnav/Zo_landmark_symbol_2.png");
    // The chapters' level plates read their last level; the roads show which are open.
    std::vector<std::string> plates;
    auto* scroll = dynamic_cast<eng::ui::WidgetScrollView*>(findIn(dialog, "scroll"));
    for (const auto& child : scroll->getInnerContainer()->getChildren().front()->getChildren())
        if (auto* sprite = dynamic_cast<eng::Sprite*>(child.get());
            sprite && sprite->getDisplayName() == "images/mapnav/map_level.png")
            plates.push_back(dynamic_cast<eng::ui::Text*>(sprite->getChildren().front().get())->getString());
    EXPECT_EQ(plates, (std::vector<std::string>{"15", "20"}));
    EXPECT_EQ(count(dialog, "images/mapnav/map_road_1a.png"), 1);
    EXPECT_EQ(count(dialog, "images/mapnav/map_road_0b.png"), 1);
}

TEST_F(MapDialogTest, ThreeHundredLevelsOpenAtTheChapterOfTheTopLevel)
{
    reached(16);
    showMap();
    MapDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // 300 levels at 15 to a chapter.
    EXPECT_EQ(landmarks(dialog).size(), 20u);
    EXPECT_EQ(count(dialog, "images/mapnav/slide_scene_slice.png"), 39);
    auto* scroll = dynamic_cast<eng::ui::WidgetScrollView*>(findIn(dialog, "scroll"));
    EXPECT_EQ(scroll->getInnerContainerSize(), eng::Size(450, 21 * 220));
    // Level 16 opens the second chapter, one step of 21 up from the bottom: 100 - 4.76 = 95.24.
    EXPECT_NEAR(scroll->getScrolledPercentVertical(), 100.f - 100.f / 21.f, 0.01f) << "95.24 %, not 100";
}

TEST_F(MapDialogTest, AnOpenChapterTakesTheMapToItsFirstLevel)
{
    reached(40);
    showMap();
    MapDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Holds a reference so that the dialog can still be asked for its parent after it has left the
    // map.
    eng::RefPtr<MapDialog> keep(dialog);
    auto* scroll = dynamic_cast<eng::ui::WidgetScrollView*>(findIn(dialog, "scroll"));
    // Level 40 is in the third chapter, while the first lies at the bottom; the tap goes to a
    // screen position, so the landmark must be scrolled into view first.
    scroll->jumpToBottom();
    step();
    tapNode(landmarkButton(landmarks(dialog)[0]));
    run(0.4f);
    EXPECT_EQ(dialog->getParent(), nullptr) << "slid out";
    ASSERT_NE(pro::LevelManager::getInstance()->currentLevel, nullptr);
    EXPECT_EQ(pro::LevelManager::getInstance()->currentLevel->getIndex(), 1);
    EXPECT_FLOAT_EQ(map->scrollView->getContentOffset().y, 0.f) << "the map went to level 1";
}

} // namespace
