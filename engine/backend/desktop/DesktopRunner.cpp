#include "engine/backend/desktop/DesktopRunner.h"

#include "engine/backend/desktop/Painter.h"
#include "engine/backend/desktop/TextRenderer.h"
#include "engine/backend/desktop/TextureCache.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>

namespace eng {

namespace {

// SDL's video, fonts and image loaders, for the length of one run.
class SdlSession {
public:
    SdlSession()
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            _error = SDL_GetError();
            return;
        }
        _video = true;
        if (TTF_Init() != 0) {
            _error = TTF_GetError();
            return;
        }
        _ttf = true;
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    }
    ~SdlSession()
    {
        if (_ttf) {
            IMG_Quit();
            TTF_Quit();
        }
        // Video stays up for the process: shutting it down unloads the display libraries, and
        // what they still hold would then count as leaked; a second run reuses it.
    }
    bool ok() const { return _video && _ttf; }
    const std::string& error() const { return _error; }

private:
    bool _video = false;
    bool _ttf = false;
    std::string _error;
};

// Mouse and keys to the director's input phase: touch id 0 in design coordinates.
class InputBridge {
public:
    void handle(const SDL_Event& e)
    {
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                _down = true;
                touch(EventTouch::EventCode::BEGAN, e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (_down)
                touch(EventTouch::EventCode::MOVED, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && _down) {
                _down = false;
                touch(EventTouch::EventCode::ENDED, e.button.x, e.button.y);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!e.key.repeat)
                key(e.key.keysym.sym, e.type == SDL_KEYDOWN);
            break;
        default:
            break;
        }
    }
    // A press that the window lost (it was minimised or lost focus) is cancelled.
    void cancel()
    {
        if (!_down)
            return;
        _down = false;
        const Vec2 last = _last;
        Director::getInstance()->postInput([last] {
            Director::getInstance()->getEventDispatcher()->dispatchTouch(
                EventTouch::EventCode::CANCELLED, 0, last);
        });
    }

private:
    void touch(EventTouch::EventCode code, int x, int y)
    {
        Director* director = Director::getInstance();
        const Vec2 point = director->frameToDesign(Vec2(static_cast<float>(x), static_cast<float>(y)));
        _last = point;
        director->postInput([code, point] {
            Director::getInstance()->getEventDispatcher()->dispatchTouch(code, 0, point);
        });
    }
    void key(SDL_Keycode sym, bool pressed)
    {
        KeyCode code;
        if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK)
            code = KeyCode::KEY_BACK;
        else if (sym == SDLK_BACKSPACE)
            code = KeyCode::KEY_BACKSPACE;
        else
            return;
        Director::getInstance()->postInput([code, pressed] {
            Director::getInstance()->getEventDispatcher()->dispatchKey(code, pressed);
        });
    }

    bool _down = false;
    Vec2 _last;
};

bool saveScreenshot(SDL_Renderer* renderer, const std::string& path)
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                   surface->pitch) == 0;
    ok = ok && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok)
        log("desktop: cannot write the screenshot %s (%s)", path.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace

bool DesktopRunner::canOpenWindow()
{
    // Initialising video once for the process: the run that follows uses it (see SdlSession).
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // With no display SDL falls back to drivers that show nothing; those count only when asked
    // for by name (SDL_VIDEODRIVER).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((asked && *asked) || (driver != "offscreen" && driver != "dummy" && driver != "evdev"))
        return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

int DesktopRunner::run(const DesktopOptions& options)
{
    const bool screenshot = !options.screenshotPath.empty();
    const long frames = options.frames >= 0 ? options.frames : screenshot ? 1 : -1;
    // The context attributes come before the window; the painter draws through SDL's renderer,
    // which takes none of them.
    if (Application* app = Application::getInstance(); app && !app->hasLaunched())
        app->initGLContextAttrs();
    SdlSession sdl;
    if (!sdl.ok()) {
        log("desktop: SDL cannot start (%s)", sdl.error().c_str());
        return 1;
    }
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, SDL_WINDOW_SHOWN),
        SDL_DestroyWindow);
    if (!window) {
        log("desktop: cannot open a window (%s)", SDL_GetError());
        return 1;
    }
    // Screenshots are made by the software renderer, so that they are the same on every machine.
    SDL_Renderer* raw = screenshot ? nullptr
                                   : SDL_CreateRenderer(window.get(), -1,
                                                        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!raw)
        raw = SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE);
    if (!raw) {
        log("desktop: cannot make a renderer (%s)", SDL_GetError());
        return 1;
    }
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(raw, SDL_DestroyRenderer);

    Director* director = Director::getInstance();
    director->setFrameSize(static_cast<float>(options.width), static_cast<float>(options.height));
    // The application launches once its window exists, so that what it builds sees the frame.
    if (!Application::launch()) {
        log("desktop: the application did not launch");
        return 1;
    }
    int result = 0;
    {
        TextureCache textures(renderer.get());
        TextRenderer texts(renderer.get());
        Painter painter(renderer.get(), textures, texts);
        InputBridge input;
        bool minimised = false;
        bool shot = false;
        const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        for (long frame = 0; (frames < 0 || frame < frames) && !director->hasEnded(); ++frame) {
            const Uint64 start = SDL_GetPerformanceCounter();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) {
                    director->end();
                } else if (e.type == SDL_WINDOWEVENT) {
                    Application* app = Application::getInstance();
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised) {
                        minimised = true;
                        input.cancel();
                        if (app)
                            app->applicationDidEnterBackground();
                    } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED ||
                                e.window.event == SDL_WINDOWEVENT_SHOWN) && minimised) {
                        minimised = false;
                        if (app)
                            app->applicationWillEnterForeground();
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        input.cancel();
                    }
                } else {
                    input.handle(e);
                }
            }
            const double interval = director->getAnimationInterval();
            // A screenshot steps a fixed time per frame so it shows the same moment every run.
            const double elapsed = static_cast<double>(start - last) / static_cast<double>(ticksPerSecond);
            const float dt = screenshot || frame == 0 ? static_cast<float>(interval)
                                                      : static_cast<float>(std::clamp(elapsed, 0.0, 0.1));
            last = start;
            director->step(dt);
            if (director->hasEnded())
                break;
            painter.paint(director->getDrawList(), director->getDesignResolutionSize());
            if (screenshot && frame == frames - 1) {
                shot = true;
                if (!saveScreenshot(renderer.get(), options.screenshotPath))
                    result = 1;
            }
            SDL_RenderPresent(renderer.get());
            // Pacing: sleep off what is left of the frame's interval.
            const double used = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                                static_cast<double>(ticksPerSecond);
            if (used < interval)
                SDL_Delay(static_cast<Uint32>((interval - used) * 1000.0));
        }
        if (screenshot && !shot) {
            log("desktop: the run ended before frame %ld; no screenshot written", frames);
            result = 1;
        }
    }
    return result;
}

} // namespace eng
