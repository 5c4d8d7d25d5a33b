#include "engine/core/Application.h"

namespace eng {

Application* Application::_instance = nullptr;

Application::Application() { _instance = this; }

Application::~Application()
{
    if (_instance == this)
        _instance = nullptr;
}

Application* Application::getInstance() { return _instance; }

} // namespace eng
