/*
 * Checks how clipping nodes turn into draw commands. Each test builds a small tree on the
 * fixture's scene, advances it, and compares the director's draw list, reduced to one word per
 * command by a shared helper, with an expected sequence. A clip is expected as a begin command,
 * then its stencil shapes, then the clipped children, then the matching end. The list describes
 * the last frame, so a change to the tree shows only after another step.
 */
#include "engine/render/ClippingNode.h"

#include "RenderFixture.h"
#include "engine/render/Sprite.h"

#include <string>
#include <vector>

using eng::ClippingNode;
using eng::DrawCommand;

namespace {

class ClippingNodeTest : public enginetest::RenderFixture {
protected:
    // One word per command of the last frame: kind, image, and "*" for stencil commands.
    static std::vector<std::string> drawn()
    {
        std::vector<std::string> words;
        for (const auto& command : eng::Director::getInstance()->getDrawList().commands) {
            std::string word;
            // Image commands fall to the default case and give their image name, so a sprite
            // "hole" reads "hole" when drawn normally and "hole*" when drawn as a stencil.
            switch (command.kind) {
            case DrawCommand::Kind::ClipBegin: word = "begin"; break;
            case DrawCommand::Kind::ClipEnd: word = "end"; break;
            case DrawCommand::Kind::Rect: word = "rect"; break;
            default: word = command.image;
            }
            words.push_back(word + (command.stencil ? "*" : ""));
        }
        return words;
    }
};

TEST_F(ClippingNodeTest, ChildrenAreDrawnBetweenClipCommandsAfterTheStencilShape)
{
    // The tutorial's darkening: a dark layer everywhere except holes over two cells.
    auto* holes = eng::Node::create();
    auto* hole1 = eng::Sprite::createWithSpriteFrameName("hole");
    auto* hole2 = eng::Sprite::createWithSpriteFrameName("hole");
    hole1->setPosition(100, 100);
    hole2->setPosition(200, 100);
    holes->addChild(hole1);
    holes->addChild(hole2);
    ClippingNode* clip = ClippingNode::create(holes);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.95f);
    clip->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 180)));
    clip->setPosition(10, 20);
    scene->addChild(clip, -100);
    step();

    EXPECT_EQ(drawn(), (std::vector<std::string>{"begin", "hole*", "hole*", "rect", "end"}));
    // Index 0 is the clip's begin and index 1 the first hole. That hole's local point (61, 61)
    // must land on (110, 120): its own position (100, 100) plus the clipping node's (10, 20).
    const auto& commands = eng::Director::getInstance()->getDrawList().commands;
    EXPECT_TRUE(commands[0].inverted);
    EXPECT_FLOAT_EQ(commands[0].alphaThreshold, 0.95f);
    // The stencil moves with the clipping node.
    EXPECT_TRUE(commands[1].transform.apply(eng::Vec2(61, 61)).fuzzyEquals(eng::Vec2(110, 120),
                                                                           1e-3f));
}

TEST_F(ClippingNodeTest, StencilRunsActionsAndClipsNest)
{
    auto* stencil = eng::Sprite::createWithSpriteFrameName("outer");
    ClippingNode* outer = ClippingNode::create(stencil);
    scene->addChild(outer);
    stencil->runAction(eng::MoveBy::create(1.f, eng::Vec2(60, 0)));
    ClippingNode* inner = ClippingNode::create(eng::Sprite::createWithSpriteFrameName("inner"));
    inner->addChild(eng::Sprite::createWithSpriteFrameName("content"));
    outer->addChild(inner);
    // Half of the one-second move by 60 leaves the stencil at x = 30.
    run(0.5f);
    EXPECT_NEAR(stencil->getPositionX(), 30.f, 1e-3f) << "the stencil entered with the node";
    // The inner pair sits wholly inside the outer one, so the last two ends close the inner clip
    // first.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"begin", "outer*", "begin", "inner*", "content",
                                                 "end", "end"}));

    // Without a stencil nothing is clipped; a hidden clipping node draws nothing.
    inner->setStencil(nullptr);
    step();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"begin", "outer*", "content", "end"}));
    outer->setVisible(false);
    step();
    EXPECT_TRUE(drawn().empty());
}

TEST_F(ClippingNodeTest, TheStencilFollowsTheClippingNodesCameraMask)
{
    auto* stencil = eng::Sprite::createWithSpriteFrameName("shape");
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->addChild(eng::Sprite::createWithSpriteFrameName("content"));
    scene->addChild(clip);
    // The mask is set on the clipping node alone, after the content and stencil are attached, so
    // both have to pick it up from there.
    clip->setCameraMask(2);
    step();
    EXPECT_TRUE(drawn().empty()); // no camera of flag 2 in the scene
    clip->setCameraMask(1);
    step();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"begin", "shape*", "content", "end"}));
    EXPECT_EQ(stencil->getCameraMask(), 1);
}

} // namespace
