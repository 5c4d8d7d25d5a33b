#pragma once
// The application's hooks, called by the backend: launch, going to the background (the window is
// minimised, the phone's home key) and coming back.

namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

private:
    static Application* _instance;
};

} // namespace eng
