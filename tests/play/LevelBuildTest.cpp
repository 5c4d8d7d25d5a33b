// Building a level: decorations turned by the side pieces come from, conveyor belts by their
// direction, the shutter groups with their box and tail, and the magic hat's four cells.

#include "board/BigCandySprite.h"
#include "board/BoardFixture.h"
#include "board/pieces/ShutterCandySprite.h"
#include "engine/render/Sprite.h"

namespace {

using boardtest::LevelOptions;

// The decoration of the cell made from a layout whose root has that name.
eng::Node* nodeNamed(Cell* cell, const std::string& name)
{
    // Names are compared exactly and the first match in list order wins, so a second decoration of
    // the same name would go unnoticed here.
    for (eng::Node* node : cell->nodes)
        if (node->getName() == name)
            return node;
    // Null means the cell has no such decoration. Callers either assert on it or, as the shutter
    // test does when counting boxes, use it as a plain no.
    return nullptr;
}

// A sprite decoration showing that picture.
eng::Node* pictureOf(Cell* cell, const std::string& frame)
{
    // Nodes that are not sprites fail the cast and are skipped, so this finds plain pictures,
    // while nodeNamed finds layouts by the name of their root.
    for (eng::Node* node : cell->nodes)
        if (auto* sprite = dynamic_cast<eng::Sprite*>(node); sprite && sprite->getDisplayName() == frame)
            return node;
    return nullptr;
}

} // namespace

// One 2x2 board is built per side and holds all the turned decorations at once, so each side needs
// a single build.
TEST_F(BoardFixture, DecorationsFaceTheSidePiecesComeFrom)
{
    struct Case {
        char side;
        float rotation;
    };
    const Case cases[] = {{'u', 0.f}, {'l', -90.f}, {'d', 180.f}, {'r', 90.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        // The side becomes a suffix of the cell text. For 'l' it is "fl", which gives the rows
        // "y+fl r+dfl" and "g+p1fl b+q1fl".
        const std::string f = std::string("f") + c.side;
        LevelOptions o;
        o.generators = "[0,0,5,1,10]";
        const std::string exitCell = "r+d" + f, inCell = "g+p1" + f, outCell = "b+q1" + f;
        build(std::vector<std::string>{"y+" + f + " " + exitCell, inCell + " " + outCell}, o);
        struct Decoration {
            Cell* cell;
            eng::Node* node;
            const char* what;
        };
        // The table is filled after build() and within the loop, because its cells and nodes
        // belong to the board of this case. A lookup that finds nothing leaves a null node, which
        // the assertion below reports under its description.
        const Decoration decorations[] = {
            {cell(0, 0), nodeNamed(cell(0, 0), "generator"), "generator"},
            {cell(0, 1), nodeNamed(cell(0, 1), "drop_out"), "drop-exit marker"},
            {cell(1, 0), pictureOf(cell(1, 0), "images/game/board/hole_in.png"), "entrance hole"},
            {cell(1, 0), nodeNamed(cell(1, 0), "hole_in"), "entrance ring"},
            {cell(1, 1), pictureOf(cell(1, 1), "images/game/board/hole_out.png"), "exit hole"},
            {cell(1, 1), nodeNamed(cell(1, 1), "hole_out"), "exit ring"},
        };
        for (const Decoration& d : decorations) {
            SCOPED_TRACE(d.what);
            ASSERT_TRUE(d.node);
            EXPECT_FLOAT_EQ(d.node->getRotation(), c.rotation);
            // The scale is a ratio to a width of 122, so the expectation follows whatever cell
            // size the layer has chosen. The belts below use 128 instead.
            EXPECT_FLOAT_EQ(d.node->getScaleX(), layer->cellSize.width / 122.f);
        }
        // The hole and its ring belong to the same cell but hang under different parents. Both
        // lookups can be dereferenced here because the loop above has already asserted that they
        // are not null.
        EXPECT_EQ(pictureOf(cell(1, 0), "images/game/board/hole_in.png")->getParent(), layer->cellLayer);
        EXPECT_EQ(nodeNamed(cell(1, 0), "hole_in")->getParent(), layer->wallLayer);
        EXPECT_EQ(nodeNamed(cell(0, 0), "generator")->getLocalZOrder(), 1);
        runUntilQuiet();
    }
}

TEST_F(BoardFixture, ConveyorBeltsTurnByTheirDirection)
{
    // For a turn, the first half of the type's name is the direction of the feeder: UpLeft is fed
    // by an Up belt from the cell below, (2,1). The feeder always lies on the side its own
    // direction comes from.
    struct Case {
        int type;
        int feederType; // the straight belt on the cell it is fed from
        int feederRow, feederCol;
        const char* picture;
        float rotation;
    };
    // The belt under test lies at (1,1); its feeder makes it part of a belt.
    const Case cases[] = {
        {ConveyerType::Right, ConveyerType::Right, 1, 0, "conveyer_l2r", 0.f},
        {ConveyerType::Left, ConveyerType::Left, 1, 2, "conveyer_l2r", -180.f},
        {ConveyerType::Down, ConveyerType::Down, 0, 1, "conveyer_l2r", 90.f},
        {ConveyerType::Up, ConveyerType::Up, 2, 1, "conveyer_l2r", -90.f},
        {ConveyerType::UpLeft, ConveyerType::Up, 2, 1, "conveyer_ccw", 0.f},
        {ConveyerType::RightUp, ConveyerType::Right, 1, 0, "conveyer_ccw", 90.f},
        {ConveyerType::DownRight, ConveyerType::Down, 0, 1, "conveyer_ccw", 180.f},
        {ConveyerType::LeftDown, ConveyerType::Left, 1, 2, "conveyer_ccw", 270.f},
        {ConveyerType::RightDown, ConveyerType::Right, 1, 0, "conveyer_cw", 0.f},
        {ConveyerType::DownLeft, ConveyerType::Down, 0, 1, "conveyer_cw", 90.f},
        {ConveyerType::LeftUp, ConveyerType::Left, 1, 2, "conveyer_cw", 180.f},
        {ConveyerType::UpRight, ConveyerType::Up, 2, 1, "conveyer_cw", 270.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::vector<std::vector<std::string>> cells(3, std::vector<std::string>(3, "r"));
        // No colour occurs twice in a row or column, so the board starts without three in line.
        // These letters replace every "r" the grid was filled with.
        const char* colors[3][3] = {{"r", "g", "b"}, {"y", "p", "c"}, {"g", "b", "r"}};
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                cells[r][col] = colors[r][col];
        // The belt is appended to the colour already there: the centre "p" becomes "p+b" followed
        // by the type's number, and the feeder cell gets its own in the same way.
        cells[1][1] += "+b" + std::to_string(c.type);
        cells[c.feederRow][c.feederCol] += "+b" + std::to_string(c.feederType);
        std::vector<std::string> rows;
        for (const auto& row : cells)
            rows.push_back(row[0] + " " + row[1] + " " + row[2]);
        build(rows);
        eng::Node* belt = nodeNamed(cell(1, 1), c.picture);
        ASSERT_TRUE(belt);
        EXPECT_EQ(belt->getParent(), layer->conveyorLayer);
        // The numbers are compared, not the angles: -180 and 180 look alike on screen but would
        // not be equal here. The same goes for -90 and 270.
        EXPECT_FLOAT_EQ(belt->getRotation(), c.rotation);
        EXPECT_FLOAT_EQ(belt->getScaleX(), layer->cellSize.width / 128.f);
        EXPECT_TRUE(belt->getNumberOfRunningActions() > 0) << "the belt runs its own timeline";
        runUntilQuiet();
    }
    // A belt cell that nothing feeds and that feeds nothing is no belt and gets no picture.
    build({"r g+b1 b"});
    EXPECT_EQ(cell(0, 1)->conveyer, ConveyerType::None);
    // Counting the nodes catches an extra picture of any name, which a lookup by name could miss.
    EXPECT_EQ(cell(0, 1)->nodes.count, 1);
    runUntilQuiet();
}

TEST_F(BoardFixture, ShutterGroupsGetABoxAndRollFromTheirTail)
{
    // In these positions x is the row and y the column, the order in which cell() and topmost()
    // take them.
    struct Case {
        std::vector<std::string> rows;
        std::vector<std::vector<pro::IntVec2>> groups; // top to bottom
    };
    // A group is an unbroken run down one column. In the second case the plain "y" at (1,0) splits
    // column 0 into two groups of one, while (0,1) and (1,1) form one group. Neighbours in a row,
    // (0,0) and (0,1), stay apart, which makes three boxes.
    const Case cases[] = {
        {{"r+x g", "y+x b", "b+x r"}, {{{0, 0}, {1, 0}, {2, 0}}}},
        {{"r+x g+x", "y b+x", "b+x r"}, {{{0, 0}}, {{0, 1}, {1, 1}}, {{2, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows[0]);
        build(c.rows);
        int boxes = 0;
        // The whole board is searched, so a box on a cell that starts no group also fails the
        // count.
        for (int r = 0; r < board->info.rows; ++r)
            for (int col = 0; col < board->info.cols; ++col)
                boxes += nodeNamed(cell(r, col), "shutter_box") ? 1 : 0;
        EXPECT_EQ(boxes, static_cast<int>(c.groups.size()));
        for (const auto& group : c.groups) {
            eng::Node* box = nodeNamed(cell(group[0].x, group[0].y), "shutter_box");
            ASSERT_TRUE(box) << "on the group's first cell";
            EXPECT_EQ(box->getParent(), layer->topLayer);
            EXPECT_EQ(box->getLocalZOrder(), 1);
            // The tail is the lowest shutter of the group. In a group of one it shares its cell
            // with the box.
            auto* tail = static_cast<ShutterCandySprite*>(topmost(group.back().x, group.back().y));
            // This must stop the test on a mismatch, since the loop below indexes segments up to
            // the group's size.
            ASSERT_EQ(tail->segments.count, static_cast<int>(group.size()));
            for (size_t i = 0; i < group.size(); ++i) {
                auto* segment = static_cast<ShutterCandySprite*>(topmost(group[i].x, group[i].y));
                // The links are checked both ways: each segment names the tail, the tail itself
                // included, and the tail lists the segments from top to bottom.
                EXPECT_EQ(segment->tail, tail);
                EXPECT_EQ(tail->segments[static_cast<int>(i)], segment);
            }
        }
        runUntilQuiet();
    }
}

TEST_F(BoardFixture, MagicHatFillsItsFourCellsWithPartsThatPointToIt)
{
    // The hat's text stands in the top left of its four cells, (1,1), and the dots mark the other
    // three.
    build({"r g b", "y Or4 .", "b . ."});
    auto* hat = dynamic_cast<BigCandySprite*>(piece(1, 1));
    ASSERT_TRUE(hat);
    EXPECT_TRUE(hat->isMaster());
    EXPECT_EQ(hat->kind.extra, TargetId::Red);
    // The parts are pieces of the same type as the hat but carry value 0, and each leads back to
    // the hat through getMaster().
    for (const pro::IntVec2 at : {pro::IntVec2{1, 2}, pro::IntVec2{2, 1}, pro::IntVec2{2, 2}}) {
        auto* part = dynamic_cast<BigCandySprite*>(piece(at.x, at.y));
        ASSERT_TRUE(part);
        EXPECT_EQ(part->kind.type, CandyType::MagicHat);
        EXPECT_EQ(part->kind.value, 0);
        EXPECT_EQ(part->getMaster(), hat);
    }
    runUntilQuiet();
}
