#pragma once
// The application's hooks, called by the backend: the context attributes (before the render view
// exists), launch (once the render view exists, before the first frame), going to the background
// (the window is minimised, the phone's home key) and coming back.

namespace eng {

// What the application asks of the drawing context; the backend takes what it can.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    // Sets the context attributes through setGLContextAttrs; the default keeps the defaults.
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    // For the backends: the launch hook of the current application, once; later calls answer
    // what the first one did. True when there is no application.
    static bool launch();
    bool hasLaunched() const { return _launched; }

private:
    static Application* _instance;
    bool _launched = false;
    bool _launchResult = true;
};

} // namespace eng
