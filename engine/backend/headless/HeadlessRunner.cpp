#include "engine/backend/headless/HeadlessRunner.h"

#include "engine/core/Application.h"
#include "engine/core/Director.h"

namespace eng {

long HeadlessRunner::run(long frames, float dt)
{
    Director* director = Director::getInstance();
    // There is no render view headless: the application launches before the first frame.
    if (Application* app = Application::getInstance(); app && !app->hasLaunched())
        app->initGLContextAttrs();
    if (!Application::launch())
        return 0;
    long ran = 0;
    while (ran < frames && !director->hasEnded()) {
        director->step(dt);
        ++ran;
    }
    return ran;
}

} // namespace eng
