// fernwick3: the game's entry point on the desktop.
//   fernwick3 [--headless] [--frames N] [--assets DIR] [--data DIR] [--screenshot FILE]
// A window opens where there is a display; with no display, or with --headless, the frames run
// without one. --screenshot runs N frames (1 by default) in the window and writes the last one as
// a PNG. The asset root and the writable folder come from FERNWICK3_ASSETS and FERNWICK3_DATA
// unless the options name them.

#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"
#include "app/AppDelegate.h"
#include "host/desktop/SimulatedHost.h"

#ifdef FW_HAVE_DESKTOP
#include "engine/backend/desktop/DesktopRunner.h"
#include "engine/backend/desktop/SdlMixerAudioBackend.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Options {
    bool headless = false;
    long frames = -1;
    std::string assets;
    std::string data;
    std::string screenshot;
};

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc || !*argv[i + 1]) {
                std::fprintf(stderr, "fernwick3: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            const char* v = value("--frames");
            if (!v)
                return false;
            char* end = nullptr;
            options.frames = std::strtol(v, &end, 10);
            if (!end || *end || options.frames < 0) {
                std::fprintf(stderr, "fernwick3: --frames takes a whole number\n");
                return false;
            }
        } else if (arg == "--assets" || arg == "--data" || arg == "--screenshot") {
            const char* v = value(arg.c_str());
            if (!v)
                return false;
            (arg == "--assets" ? options.assets : arg == "--data" ? options.data : options.screenshot) = v;
        } else {
            std::fprintf(stderr, "fernwick3: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    return true;
}

int runWindowOrHeadless(const Options& options)
{
#ifdef FW_HAVE_DESKTOP
    if (!options.headless && eng::DesktopRunner::canOpenWindow()) {
        eng::AudioEngine::setBackend(std::make_unique<eng::SdlMixerAudioBackend>());
        eng::DesktopOptions desktop;
        desktop.title = AppDelegate::kWindowTitle;
        desktop.width = AppDelegate::kWindowWidth;
        desktop.height = AppDelegate::kWindowHeight;
        desktop.frames = options.frames;
        desktop.screenshotPath = options.screenshot;
        return eng::DesktopRunner::run(desktop);
    }
#endif
    if (!options.screenshot.empty()) {
        std::fprintf(stderr, "fernwick3: --screenshot needs a window, and none can be opened here\n");
        return 1;
    }
    eng::HeadlessRunner::run(options.frames < 0 ? 600 : options.frames);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options))
        return 2;
    auto& files = eng::FileUtils::getInstance();
    if (!options.assets.empty())
        files.setAssetRoot(options.assets);
    if (!options.data.empty())
        files.setWritablePath(options.data);
    // The saved settings are opened before anything reads them.
    eng::Store::getInstance();
    // There is no phone here: the simulated host answers every host call.
    SimulatedHost::getInstance().install();
    // The application launches when the runner starts: the splash, then the title scene.
    createApplication();
    const int result = runWindowOrHeadless(options);
    destroyApplication();
    return result;
}
