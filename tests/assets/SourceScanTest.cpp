// The scanner that collects the game's lookups: on a small source it learns the helper that
// passes a name on, evaluates the forms the game writes names in, and pairs a lookup with the
// layout loaded into the node it looks in.

#include "assets/SourceScan.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using assetstest::NameKind;
using assetstest::Reference;

const char* const kDialogSource = R"src(
#include "x/Dialog.h" // "scene/NotALookup.csb" in a comment is no lookup
namespace {
constexpr const char* kLayout = "scene/Dlg.csb";
constexpr int kSlots = 3;
struct Part {
    const char* name;
    int z;
};
const Part kParts[] = {{"top_bar", 1}, {"bottom_bar", 2}};
} // namespace

// A helper of the game: it takes a node name because it hands it on.
eng::Node* Tools::find(eng::Node* root, const std::string& name)
{
    return root->getChildByName(name.c_str());
}

std::string numbered(const char* format, int n)
{
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

std::string pictureOf(int kind)
{
    switch (kind) {
    case 1: return "images/game/a.png";
    case 2: return numbered("images/game/b%d.png", kind);
    default: return "";
    }
}

bool Dialog::init(bool open)
{
    eng::Node* root = eng::LayoutLoader::createNode(kLayout);
    for (int i = 0; i < kSlots; ++i)
        Tools::find(root, "item" + std::to_string(i + 1));
    for (const Part& part : kParts)
        Tools::find(root, part.name);
    eng::Node* bar = Tools::find(root, "bar");
    bar->getChildByName("label");
    eng::Timeline* timeline = eng::LayoutLoader::createTimeline(kLayout);
    timeline->play(open ? "show" : "hide", false);
    other->getChildByName("free");
    for (int j = 0; j < 4; ++j)
        if (j % 2)
            Tools::find(root, "odd" + std::to_string(j));
    eng::Node* hit = eng::LayoutLoader::createNode(numbered("effects/hit%d.csb", 2));
    sprite->setSpriteFrame(pictureOf(kind));
    made->setName("made_here");
    eng::log("no layout scene/Dlg.csb here");
    return root && hit;
}
)src";

std::vector<std::string> describe(const assetstest::SourceIndex& index)
{
    std::vector<std::string> out;
    for (const Reference& ref : index.references()) {
        std::string near; // of the names looked up in layouts
        for (const std::string& path : ref.kind == NameKind::Node || ref.kind == NameKind::Animation ? ref.near
                                                                                                     : std::vector<std::string>{})
            near += " " + assetstest::printable(path);
        out.push_back(std::string(assetstest::kindName(ref.kind)) + " " + assetstest::printable(ref.name) +
                      (near.empty() ? "" : " @" + near));
    }
    return out;
}

} // namespace

TEST(SourceScan, LearnsHelpersEvaluatesNamesAndPairsThemWithTheirLayout)
{
    assetstest::SourceIndex index;
    index.addFile("src/x/Dialog.cpp", kDialogSource);
    index.resolve();
    EXPECT_TRUE(index.learnedRoles().count("find/1=node"));
    EXPECT_EQ(index.madeNames(), std::set<std::string>{"made_here"});

    const auto found = describe(index);
    const char* const expected[] = {
        "layout scene/Dlg.csb",                 // the constant, where it is written
        "node item1 @ scene/Dlg.csb",           // "item" + std::to_string(i + 1) over the loop
        "node item2 @ scene/Dlg.csb",
        "node item3 @ scene/Dlg.csb",
        "node top_bar @ scene/Dlg.csb",         // a struct table read through the loop variable
        "node bottom_bar @ scene/Dlg.csb",
        "node bar @ scene/Dlg.csb",
        "node label @ scene/Dlg.csb",           // looked up in a node found in the layout
        "animation show @ scene/Dlg.csb",       // both sides of ?:, on the layout's timeline
        "animation hide @ scene/Dlg.csb",
        "node free",                            // no pairing shown: checked against every stand-in
        "node odd{n} @ scene/Dlg.csb",          // under a test of the loop variable: a pattern
        "layout effects/hit2.csb",              // a helper's snprintf format, its number filled in
        "sprite frame images/game/a.png",       // the returns of a function that makes names
        "sprite frame images/game/b{n}.png",
    };
    for (const char* e : expected)
        EXPECT_NE(std::find(found.begin(), found.end(), e), found.end()) << e << " among " << testing::PrintToString(found);
    for (const std::string& f : found) {
        EXPECT_EQ(f.find("NotALookup"), std::string::npos) << f;
        EXPECT_EQ(f.find("no layout"), std::string::npos) << f;
        EXPECT_EQ(f.find("odd1"), std::string::npos) << f;
    }
}

TEST(SourceScan, PatternsMatchTheirHoles)
{
    const std::string item = std::string("item") + assetstest::hole::DIGITS;
    const std::string anyColour = std::string("elems/simple_") + assetstest::hole::TEXT + ".csb";
    struct Case {
        const std::string& pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {item, "item1", true},     {item, "item12", true},          {item, "item", false},
        {item, "itemA", false},    {item, "item1b", false},         {anyColour, "elems/simple_red.csb", true},
        {anyColour, "elems/simple_.csb", false}, {anyColour, "elems/simple_red.json", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(assetstest::matchesPattern(c.pattern, c.name), c.matches) << c.name;
    EXPECT_EQ(assetstest::printable(item), "item{n}");
}
