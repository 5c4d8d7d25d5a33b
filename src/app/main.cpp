// fernwick3: the game's entry point on the desktop.
//   fernwick3 [--headless] [--frames N] [--assets DIR] [--data DIR]

#include "engine/Engine.h"
#include "engine/backend/headless/HeadlessRunner.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Options {
    bool headless = false;
    long frames = -1;
};

bool parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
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
        } else if (arg == "--assets" || arg == "--data") {
            if (!value(arg.c_str()))
                return false;
        } else {
            std::fprintf(stderr, "fernwick3: unknown option %s\n", arg.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options))
        return 2;
    auto* director = eng::Director::getInstance();
    director->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::EXACT_FIT);
    director->runWithScene(eng::Scene::create());
    const long frames = options.frames < 0 ? 600 : options.frames;
    eng::HeadlessRunner::run(frames);
    return 0;
}
