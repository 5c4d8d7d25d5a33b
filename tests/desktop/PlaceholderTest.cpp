#include "engine/backend/desktop/Placeholder.h"

#include <gtest/gtest.h>

using eng::Placeholder;
using eng::PlaceholderMark;

TEST(Placeholder, NamesGiveColourAndMark)
{
    struct Case {
        const char* name;
        PlaceholderMark mark;
        const eng::Color3B* colour; // null: from the hash
    };
    const Case cases[] = {
        {"elems/simple_red.csb", PlaceholderMark::None, &Placeholder::RED},
        {"elems/simple_cyan.csb", PlaceholderMark::None, &Placeholder::CYAN},
        {"candy/Purple_1.png", PlaceholderMark::None, &Placeholder::PURPLE},
        {"elems/vertical.csb", PlaceholderMark::VerticalLine, nullptr},
        {"elems/horizontal.csb", PlaceholderMark::HorizontalLine, nullptr},
        {"line_green.png", PlaceholderMark::VerticalLine, &Placeholder::GREEN},
        {"elems/crossbomb.csb", PlaceholderMark::Bomb, nullptr},
        {"bomb_yellow.png", PlaceholderMark::Bomb, &Placeholder::YELLOW},
        {"elems/plane.csb", PlaceholderMark::Plane, nullptr},
        {"elems/rainbow.csb", PlaceholderMark::Rainbow, nullptr},
        {"images/game/candy/blocker2.png", PlaceholderMark::Obstacle, nullptr},
        {"images/game/candy/top_frozen1.png", PlaceholderMark::Obstacle, nullptr},
        // A colour word inside another word is no colour; a folder name says nothing either.
        {"ui/shredder.png", PlaceholderMark::None, nullptr},
        {"red/button.png", PlaceholderMark::None, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto style = Placeholder::styleFor(c.name);
        EXPECT_EQ(style.mark, c.mark);
        const eng::Color3B expected = c.colour ? *c.colour : Placeholder::hashColor(c.name);
        EXPECT_EQ(style.color, expected);
    }
    // Metals too: a level button's gold, blue and silver looks tell apart.
    const eng::Color3B gold = Placeholder::styleFor("images/map/level_gold.png").color;
    const eng::Color3B silver = Placeholder::styleFor("images/map/level_silver.png").color;
    EXPECT_NE(gold, Placeholder::hashColor("images/map/level_gold.png"));
    EXPECT_NE(silver, Placeholder::hashColor("images/map/level_silver.png"));
    EXPECT_NE(gold, silver);
    EXPECT_NE(gold, Placeholder::YELLOW);
    EXPECT_EQ(Placeholder::styleFor("images/map/level_blue.png").color, Placeholder::BLUE);
    // The hash spreads names over different colours, the same name always to the same one.
    EXPECT_NE(Placeholder::hashColor("ui/btn_play.png"), Placeholder::hashColor("ui/btn_shop.png"));
    EXPECT_EQ(Placeholder::hashColor("ui/btn_play.png"), Placeholder::hashColor("ui/btn_play.png"));
}
