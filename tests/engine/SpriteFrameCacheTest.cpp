/*
 * Checks the shared cache of sprite frames by loading sheets and then looking frames up by name. A
 * sheet is asked for by its .plist path, its JSON is read, and its frames stay available until the
 * sheet is removed. A sheet whose image is missing still loads, with placeholder frames, but one
 * with any bad entry adds nothing at all. The base fixture empties the cache around every test,
 * which the exact frame counts rely on.
 */
#include "engine/render/SpriteFrameCache.h"

#include "RenderFixture.h"

using eng::Rect;
using eng::SpriteFrameCache;

namespace {

class SpriteFrameCacheTest : public enginetest::RenderFixture {
protected:
    // Set before SetUp runs, and still valid after it, because SetUp empties this same instance
    // and does not replace it.
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
};

TEST_F(SpriteFrameCacheTest, SheetNamedByItsPlistPathLoadsItsJsonFrames)
{
    ASSERT_TRUE(cache->addSpriteFramesWithFile("images/candy.plist"));
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("images/candy.plist"));
    auto* nut = cache->getSpriteFrameByName("images/game/candy/nut1.png");
    ASSERT_NE(nut, nullptr);
    EXPECT_EQ(nut->getRect(), Rect(122, 0, 100, 80));
    EXPECT_EQ(nut->getTextureFile(), "images/candy.png"); // beside the sheet
    EXPECT_FALSE(nut->isPlaceholder());
    EXPECT_EQ(cache->getSpriteFrameByName("images/game/candy/missing.png"), nullptr);

    // Loading again reads nothing new; removing the sheet drops its frames.
    EXPECT_TRUE(cache->addSpriteFramesWithFile("images/candy.json"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 2u);
    // Removing by the .plist name works even though the latest load used the .json one.
    cache->removeSpriteFramesFromFile("images/candy.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("images/game/candy/nut1.png"), nullptr);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("images/candy.plist"));
}

TEST_F(SpriteFrameCacheTest, FramesOfASheetWithoutItsImageArePlaceholdersOfTheirSize)
{
    ASSERT_TRUE(cache->addSpriteFramesWithFile("images/noart.plist"));
    auto* pear = cache->getSpriteFrameByName("images/game/candy/pear1.png");
    ASSERT_NE(pear, nullptr);
    EXPECT_TRUE(pear->isPlaceholder());
    // The size comes from the sheet's own data, so layout still works without the image.
    EXPECT_EQ(pear->getOriginalSize(), eng::Size(90, 110));
}

TEST_F(SpriteFrameCacheTest, BrokenSheetsAreRefusedWholeWithAReason)
{
    struct Case {
        const char* text;
        const char* reason;
    };
    // The sheet with a good frame before the 7 shows that nothing is kept from a partly valid
    // list. 1e400 does not fit a double, so the parser itself refuses it. The last case names a
    // real image beside the sheet: its rectangle ends at x = 200 + 100 = 300, beyond the image's
    // width.
    const Case cases[] = {
        {"", "not JSON"},
        {"{\"image\": \"a.png\", \"frames\": [", "not JSON"},
        {"[1, 2]", "root is not an object"},
        {"{\"frames\": []}", "\"image\""},
        {"{\"image\": 3, \"frames\": []}", "\"image\""},
        {"{\"image\": \"a.png\", \"frames\": {}}", "\"frames\""},
        {"{\"image\": \"a.png\", \"frames\": [{\"name\": \"ok\", \"rect\": [0, 0, 1, 1]}, 7]}",
         "frame 1"},
        {"{\"image\": \"a.png\", \"frames\": [{\"rect\": [0, 0, 1, 1]}]}", "frame 0"},
        {"{\"image\": \"a.png\", \"frames\": [{\"name\": \"x\", \"rect\": [0, 0, -1, 1]}]}",
         "frame 0"},
        {"{\"image\": \"a.png\", \"frames\": [{\"name\": \"x\", \"rect\": [0, 0, \"1\", 1]}]}",
         "frame 0"},
        {"{\"image\": \"a.png\", \"frames\": [{\"name\": \"x\", \"rect\": [0, 0, 1e400, 1]}]}",
         "not JSON"},
        {"{\"image\": \"candy.png\", \"frames\": [{\"name\": \"x\", \"rect\": [200, 0, 100, 10]}]}",
         "outside"},
    };
    for (const Case& c : cases) {
        // Reasons such as "not JSON" recur, so lines from an earlier case must not count for this
        // one.
        logLines.clear();
        EXPECT_FALSE(cache->addSpriteFramesWithJson(c.text, "images/broken.plist")) << c.text;
        EXPECT_TRUE(logged(c.reason)) << c.text << " logged: "
                                      << (logLines.empty() ? "" : logLines.back());
        // Counted after every case, so a frame left behind by any refused text fails at once.
        EXPECT_EQ(cache->getSpriteFrameCount(), 0u) << c.text;
        EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("images/broken.plist"));
    }
    logLines.clear();
    EXPECT_FALSE(cache->addSpriteFramesWithFile("images/none.plist"));
    EXPECT_TRUE(logged("images/none.json: file not found"));
}

} // namespace
