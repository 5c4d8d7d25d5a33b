/*
 * Keeps track of the current application and the context settings, and lets the backends run its
 * launch hook at most once.
 */
#include "engine/core/Application.h"

namespace eng {

namespace {
GLContextAttrs gContextAttrs;
} // namespace

Application* Application::_instance = nullptr;

Application::Application() { _instance = this; }

Application::~Application()
{
    if (_instance == this)
        _instance = nullptr;
}

Application* Application::getInstance() { return _instance; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { gContextAttrs = attrs; }

GLContextAttrs Application::getGLContextAttrs() { return gContextAttrs; }

bool Application::launch()
{
    Application* app = _instance;
    if (!app)
        return true;
    if (!app->_launched) {
        // Set before the hook runs, so a launch() made from inside it returns instead of running
        // it again.
        app->_launched = true;
        app->_launchResult = app->applicationDidFinishLaunching();
    }
    return app->_launchResult;
}

} // namespace eng
