#pragma once
// The autoplayer run in the test's process on the game's own assets, its lines collected.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CommandLine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"
#include "model/GameData.h"

namespace autoplaytest {

class AutoplayFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedRoot = eng::FileUtils::getInstance().getAssetRoot();
        eng::FileUtils::getInstance().setAssetRoot(FW_SOURCE_DIR "/assets");
    }
    void TearDown() override
    {
        delete GameData::getInstance();
        eng::Store::setInstance(nullptr);
        eng::FileUtils::getInstance().setAssetRoot(savedRoot);
    }

    // Runs the command line (without the program's name); answers the exit status.
    int autoplay(std::vector<std::string> args)
    {
        lines.clear();
        args.insert(args.begin(), "autoplay");
        std::vector<const char*> argv;
        for (const std::string& a : args)
            argv.push_back(a.c_str());
        AutoplayOptions options;
        std::string problem;
        if (!parseCommandLine(static_cast<int>(argv.size()), argv.data(), options, problem)) {
            ADD_FAILURE() << problem;
            return 2;
        }
        return playAll(options, [this](const std::string& line) { lines.push_back(line); });
    }

    std::vector<std::string> lines;
    std::string savedRoot;
};

} // namespace autoplaytest
