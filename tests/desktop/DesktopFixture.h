#pragma once
// A real window (Xvfb when there is no display) that renders a scene for a few frames and reads
// the screenshot back, with an asset folder of the test's own.

#include "engine/Engine.h"
#include "engine/backend/desktop/DesktopRunner.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

#include "Screenshot.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace desktoptest {

using eng::Color3B;
using eng::DesktopOptions;
using eng::DesktopRunner;
using eng::Director;
using eng::FileUtils;
using eng::Rect;
using eng::Scene;


class DesktopFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!DesktopRunner::canOpenWindow())
            GTEST_SKIP() << "no display (run under xvfb-run)";
        Director::getInstance()->reset();
        FileUtils::getInstance().setAssetRoot(assets.path());
        writeSquarePng(assets.file("pics/square.png"));
    }
    void TearDown() override
    {
        Director::getInstance()->reset();
        FileUtils::getInstance().resetToDefaults();
    }

    // An 8 by 8 magenta square; with `split`, its left half is blue instead (to see mirroring).
    static void writeSquarePng(const std::string& path, bool split = false)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
        if (split) {
            SDL_Rect left{0, 0, 4, 8};
            SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 0, 0, 255, 255));
        }
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
    }

    // A 64 by 64 white disc: opaque within 20 pixels of the centre, alpha 100 out to 30 pixels
    // (below a threshold of one half, above one of 0.3), clear beyond; `rgb` colours it.
    static void writeDiscPng(const std::string& path, Color3B rgb = Color3B(255, 255, 255))
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float r = std::hypot(x + 0.5f - 32.f, y + 0.5f - 32.f);
                const Uint8 alpha = r < 20.f ? 255 : r < 30.f ? 100 : 0;
                SDL_Rect pixel{x, y, 1, 1};
                SDL_FillRect(s, &pixel, SDL_MapRGBA(s->format, rgb.r, rgb.g, rgb.b, alpha));
            }
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
    }

    // Runs the scene for a few frames in the window and answers the last one.
    std::unique_ptr<Shot> render(Scene* scene, long frames = 3)
    {
        Director::getInstance()->runWithScene(scene);
        DesktopOptions options;
        options.title = "fernwick3 test";
        options.frames = frames;
        options.screenshotPath = shots.file("frame.png");
        EXPECT_EQ(DesktopRunner::run(options), 0);
        return std::make_unique<Shot>(options.screenshotPath);
    }

    fwtest::TempDir assets;
    fwtest::TempDir shots;
};

} // namespace desktoptest
