#pragma once
// A fixture run in a real window (Xvfb when there is no display): skipped where no window
// can open, with the aspect corrections measured again for the window's frame, and a folder for
// its pictures: FW_SCREENSHOT_DIR when set (to keep them), else one of its own.

#include "common/ScaledLayer.h"
#include "engine/backend/desktop/DesktopRunner.h"
#include "play/TutorialManager.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace desktoptest {

template <class Base>
class WindowFixture : public Base {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!eng::DesktopRunner::canOpenWindow())
            GTEST_SKIP() << "no display (run under xvfb-run)";
        Base::SetUp();
        pro::ScaledLayer::resetValues();
        const char* keep = std::getenv("FW_SCREENSHOT_DIR");
        folder = keep && *keep ? std::string(keep) : shots.path();
    }
    void TearDown() override
    {
        Base::TearDown();
        pro::ScaledLayer::resetValues();
    }

    fwtest::TempDir shots;
    std::string folder;
};

// A fresh install in the window, with the game's level list and no tutorial step left over.
class LevelWindowFixture : public WindowFixture<fwtest::GameFixture> {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        if (IsSkipped())
            return;
        readLevelList();
        TutorialManager::_curDlg = nullptr;
    }
};

} // namespace desktoptest
