// Global z order: a node lifted above everything of a lower order (a booster's icon flying over
// an open dialog), with its subtree, while the tree's order holds within one order.

#include "RenderFixture.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"

#include <string>
#include <vector>

namespace {

class GlobalZOrderTest : public enginetest::RenderFixture {
protected:
    // The pictures of the last frame, in painting order (clip commands as "begin" and "end").
    static std::vector<std::string> painted()
    {
        std::vector<std::string> words;
        for (const auto& command : eng::Director::getInstance()->getDrawList().commands) {
            if (command.kind == eng::DrawCommand::Kind::ClipBegin)
                words.push_back("begin");
            else if (command.kind == eng::DrawCommand::Kind::ClipEnd)
                words.push_back("end");
            else if (command.kind == eng::DrawCommand::Kind::Image)
                words.push_back(command.image + (command.stencil ? "*" : ""));
        }
        return words;
    }
    static eng::Sprite* picture(const char* name, eng::Node* parent, int z = 0)
    {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name);
        parent->addChild(sprite, z);
        return sprite;
    }
};

TEST_F(GlobalZOrderTest, LiftedSubtreeDrawsAboveHigherLocalOrdersAndKeepsItsOwnOrder)
{
    // A layer at z 4 holds the flight; a dialog at z 6 would cover it by local order.
    auto* overlay = eng::Node::create();
    scene->addChild(overlay, 4);
    auto* dialog = eng::Node::create();
    scene->addChild(dialog, 6);
    picture("dialog_bg", dialog);
    picture("dialog_button", dialog);
    eng::Sprite* icon = picture("icon", overlay);
    picture("icon_glow", icon, -1);
    picture("icon_badge", icon, 1);
    picture("coin", overlay);
    step();
    EXPECT_EQ(painted(), (std::vector<std::string>{"icon_glow", "icon", "icon_badge", "coin", "dialog_bg",
                                                   "dialog_button"}));

    icon->setGlobalZOrder(100.f);
    step();
    EXPECT_EQ(painted(), (std::vector<std::string>{"coin", "dialog_bg", "dialog_button", "icon_glow", "icon",
                                                   "icon_badge"}))
        << "the icon and its children over the dialog; the rest as before";

    // A child with an order of its own goes by it; orders below 0 go under everything else.
    overlay->getChildren()[1]->setGlobalZOrder(-5.f); // the coin
    step();
    EXPECT_EQ(painted(), (std::vector<std::string>{"coin", "dialog_bg", "dialog_button", "icon_glow", "icon",
                                                   "icon_badge"}));
    icon->setGlobalZOrder(0.f);
    dialog->setGlobalZOrder(-1.f);
    step();
    EXPECT_EQ(painted(), (std::vector<std::string>{"coin", "dialog_bg", "dialog_button", "icon_glow", "icon",
                                                   "icon_badge"}));
}

TEST_F(GlobalZOrderTest, ClipKeepsItsStencilAndContentTogetherUnlessAPartIsLifted)
{
    auto* shape = eng::Node::create();
    picture("hole", shape);
    eng::ClippingNode* clip = eng::ClippingNode::create(shape);
    scene->addChild(clip);
    picture("inside", clip);
    eng::Sprite* lifted = picture("lifted", clip);
    picture("after", scene);
    clip->setGlobalZOrder(3.f);
    step();
    EXPECT_EQ(painted(), (std::vector<std::string>{"after", "begin", "hole*", "inside", "lifted", "end"}));

    lifted->setGlobalZOrder(7.f);
    step();
    EXPECT_EQ(painted(), (std::vector<std::string>{"after", "begin", "hole*", "inside", "end", "lifted"}))
        << "a lifted child leaves the clip";
}

} // namespace
