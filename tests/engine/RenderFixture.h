#pragma once
// A running scene whose assets come from tests/engine/fixtures, with the log caught and the
// sprite-frame cache emptied around every test.

#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/SceneFixture.h"

#include <string>
#include <vector>

namespace enginetest {

class RenderFixture : public fwtest::SceneFixture {
protected:
    void SetUp() override
    {
        savedRoot = eng::FileUtils::getInstance().getAssetRoot();
        eng::FileUtils::getInstance().setAssetRoot(FW_TEST_DIR "/engine/fixtures");
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::Log::setSink([this](const std::string& line) { logLines.push_back(line); });
        SceneFixture::SetUp();
    }
    void TearDown() override
    {
        SceneFixture::TearDown();
        eng::Log::setSink(nullptr);
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::FileUtils::getInstance().setAssetRoot(savedRoot);
    }

    // Commands of the last frame's draw list that belong to `node`.
    static std::vector<eng::DrawCommand> commandsOf(const eng::Node* node)
    {
        std::vector<eng::DrawCommand> found;
        for (const auto& command : eng::Director::getInstance()->getDrawList().commands)
            if (command.node == node)
                found.push_back(command);
        return found;
    }
    bool logged(const std::string& part) const
    {
        for (const auto& line : logLines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::string savedRoot;
    std::vector<std::string> logLines;
};

} // namespace enginetest
