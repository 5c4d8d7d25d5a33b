/*
 * Checks what a sprite shows by putting it in the scene, running one frame and comparing its draw
 * command with the sprite's own state. Two sheets are loaded before each test, one with its image
 * and one without, so names can resolve to a sheet frame, an image file or a placeholder. The
 * tests cover that lookup, changes to a sprite already on show, a subclass that refuses to
 * initialise, and how colour and opacity reach the command.
 */
#include "engine/render/Sprite.h"

#include "RenderFixture.h"

#include <functional>

using eng::Rect;
using eng::Size;
using eng::Sprite;

namespace {

class SpriteTest : public enginetest::RenderFixture {
protected:
    void SetUp() override
    {
        // Must come first: it points the asset root at the fixtures and empties the cache, which
        // would discard sheets loaded earlier.
        RenderFixture::SetUp();
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // without its sheets.
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            "images/candy.plist"));
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            "images/noart.plist"));
    }
    // The one command the sprite drew in the next frame.
    eng::DrawCommand drawn(Sprite* sprite)
    {
        // The draw list describes the last frame, so changes to the sprite show only after another
        // one. The sprite must already be in the scene.
        step();
        auto commands = commandsOf(sprite);
        EXPECT_EQ(commands.size(), 1u);
        // A missing command is reported above and replaced by a default one, so front() is not
        // called on an empty list.
        return commands.empty() ? eng::DrawCommand() : commands.front();
    }
};

TEST_F(SpriteTest, WhatASpriteShowsAndItsSize)
{
    struct Case {
        const char* what;
        std::function<Sprite*()> make; // made when its turn comes: a frame ends unowned sprites
        const char* image;     // DrawCommand::image
        const char* frame;     // DrawCommand::frame
        bool placeholder;
        Size size;
    };
    // Each way of making a sprite falls back to the other: a frame name that no sheet has is tried
    // as an image file, and a missing file is looked up among the sheet frames. If both fail the
    // sprite is a placeholder of 122 by 122, unless a sheet gives the frame's size, as for the 90
    // by 110 pear.
    const Case cases[] = {
        {"a frame of a sheet",
         [] { return Sprite::createWithSpriteFrameName("images/game/candy/nut1.png"); },
         "images/candy.png", "images/game/candy/nut1.png", false, Size(100, 80)},
        {"a frame no sheet defines",
         [] { return Sprite::createWithSpriteFrameName("images/game/candy/marble2.png"); },
         "images/game/candy/marble2.png", "images/game/candy/marble2.png", true, Size(122, 122)},
        {"a frame whose sheet lacks its image",
         [] { return Sprite::createWithSpriteFrameName("images/game/candy/pear1.png"); },
         "images/game/candy/pear1.png", "images/game/candy/pear1.png", true, Size(90, 110)},
        {"a frame name that is an image file",
         [] { return Sprite::createWithSpriteFrameName("images/solo.png"); },
         "images/solo.png", "images/solo.png", false, Size(40, 30)},
        {"an image file", [] { return Sprite::create("images/solo.png"); }, "images/solo.png", "",
         false,
         Size(40, 30)},
        {"a missing file that a sheet packs",
         [] { return Sprite::create("images/game/candy/apple.png"); },
         "images/candy.png", "images/game/candy/apple.png", false, Size(122, 122)},
        {"a missing file", [] { return Sprite::create("images/ui/none.png"); },
         "images/ui/none.png", "", true,
         Size(122, 122)},
    };
    for (const Case& c : cases) {
        Sprite* sprite = c.make();
        ASSERT_NE(sprite, nullptr) << c.what;
        scene->addChild(sprite);
        const auto command = drawn(sprite);
        EXPECT_EQ(command.kind, eng::DrawCommand::Kind::Image) << c.what;
        EXPECT_EQ(command.image, c.image) << c.what;
        EXPECT_EQ(command.frame, c.frame) << c.what;
        EXPECT_EQ(command.placeholder, c.placeholder) << c.what;
        EXPECT_EQ(sprite->isPlaceholder(), c.placeholder) << c.what;
        EXPECT_EQ(sprite->getContentSize(), c.size) << c.what;
        EXPECT_EQ(command.size, c.size) << c.what;
        // Taken out so that the next case starts with an empty scene.
        sprite->removeFromParent();
    }
    EXPECT_EQ(Sprite::create(""), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName(""), nullptr);
    // Without a name or a frame there is no sprite at all, unlike a name that is merely not found,
    // which gives a placeholder.
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
}

TEST_F(SpriteTest, SwitchingFramesTexturesAndRectangles)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("images/game/candy/nut1.png");
    scene->addChild(sprite);
    sprite->setPosition(100, 200);

    sprite->setSpriteFrame("images/game/candy/apple.png");
    auto command = drawn(sprite);
    EXPECT_EQ(sprite->getDisplayName(), "images/game/candy/apple.png");
    EXPECT_EQ(command.textureRect, Rect(0, 0, 122, 122));
    // Centred on its position: the content box runs from 100 - 61 to 100 + 61.
    EXPECT_TRUE(command.transform.apply(eng::Vec2(0, 0)).fuzzyEquals(eng::Vec2(39, 139), 1e-3f));

    sprite->setSpriteFrame(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(
        "images/game/candy/nut1.png"));
    // The size follows the frame back from 122 by 122 to nut1's 100 by 80.
    EXPECT_EQ(sprite->getContentSize(), Size(100, 80));

    sprite->setTexture("images/solo.png");
    // Setting a texture drops the sheet frame, so the sprite no longer refers to it.
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
    sprite->setTextureRect(Rect(10, 5, 20, 10));
    sprite->setFlippedX(true);
    command = drawn(sprite);
    EXPECT_EQ(command.image, "images/solo.png");
    EXPECT_EQ(command.textureRect, Rect(10, 5, 20, 10));
    // The rectangle sets the size as well as the part shown; flipping is only a flag on the
    // command and leaves both alone.
    EXPECT_EQ(command.size, Size(20, 10));
    EXPECT_TRUE(command.flipX);
    EXPECT_FALSE(command.flipY);

    // A missing texture keeps the size the sprite had, so a layout does not jump.
    sprite->setTexture("images/ui/gone.png");
    EXPECT_TRUE(sprite->isPlaceholder());
    // This is the size of the rectangle set above, not the 122 by 122 that a sprite created from a
    // missing file gets.
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));

    sprite->setOpacity(0);
    // A fully transparent sprite adds no command, so drawn() cannot be used here: it expects
    // exactly one.
    step();
    EXPECT_TRUE(commandsOf(sprite).empty());
}

// A game sprite whose own set-up fails is not made, whichever way it is made from.
TEST_F(SpriteTest, SubclassWhoseInitFailsFailsEveryInit)
{
    class Refusing : public Sprite {
    public:
        // Both init functions called below have to go through this override and pass its failure
        // on.
        bool init() override { return false; }
    };
    eng::RefPtr<eng::SpriteFrame> frame(
        eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("images/game/candy/nut1.png"));
    ASSERT_TRUE(frame);
    // Made with plain new, so the test owns the object, can try both init functions on it, and has
    // to release it itself.
    auto* made = new Refusing();
    EXPECT_FALSE(made->initWithFile("images/solo.png"));
    EXPECT_FALSE(made->initWithSpriteFrame(frame.get()));
    made->release();
}

TEST_F(SpriteTest, ColourAndOpacityReachTheCommand)
{
    Sprite* sprite = Sprite::createWithSpriteFrameName("images/game/candy/apple.png");
    auto* parent = eng::Node::create();
    parent->setOpacity(128);
    parent->addChild(sprite);
    scene->addChild(parent);
    sprite->setColor(eng::Color3B(10, 20, 30));
    const auto command = drawn(sprite);
    // The sprite is fully opaque, so the parent's 128 comes through unchanged as alpha, while the
    // colour is the sprite's own.
    EXPECT_EQ(command.color, eng::Color4B(10, 20, 30, 128));
}

} // namespace
