/*
 * Runs applications under the headless runner, which asks for context attributes, launches once
 * and then steps frames, returning how many it ran. A recording application logs these hooks in
 * order, and its launch result decides whether any frame runs.
 */
#include "EngineFixture.h"

#include "engine/backend/headless/HeadlessRunner.h"

#include <string>
#include <vector>

namespace {

using enginetest::EngineFixture;
using ApplicationTest = EngineFixture;

class RecordingApp : public eng::Application {
public:
    explicit RecordingApp(bool launches) : _launches(launches) {}
    void initGLContextAttrs() override
    {
        calls.push_back("attrs");
        eng::GLContextAttrs attrs;
        attrs.stencilBits = 0;
        setGLContextAttrs(attrs);
    }
    bool applicationDidFinishLaunching() override
    {
        calls.push_back("launch at frame " + std::to_string(eng::Director::getInstance()->getTotalFrames()));
        return _launches;
    }
    std::vector<std::string> calls;

private:
    bool _launches;
};

} // namespace

TEST_F(ApplicationTest, RunnerLaunchesOnceBeforeItsFirstFrame)
{
    // Other tests may have stepped the director already, so the launch is compared with this count
    // and not with 0.
    const uint64_t before = director->getTotalFrames();
    {
        // The block ends this application before the failing one is made.
        RecordingApp app(true);
        EXPECT_EQ(eng::HeadlessRunner::run(3), 3);
        EXPECT_EQ(eng::HeadlessRunner::run(2), 2);
        EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launch at frame " + std::to_string(before)}));
        EXPECT_TRUE(app.hasLaunched());
        EXPECT_EQ(eng::Application::getGLContextAttrs().stencilBits, 0);
        EXPECT_EQ(eng::Application::getGLContextAttrs().depthBits, 24);
    }
    // The attributes are static and outlive the application, so they are put back to their
    // defaults.
    eng::Application::setGLContextAttrs({});

    // A launch that fails runs no frame, now or later.
    RecordingApp failing(false);
    EXPECT_EQ(eng::HeadlessRunner::run(3), 0);
    EXPECT_EQ(eng::HeadlessRunner::run(3), 0);
    // One attrs entry and one launch entry: the second run did not try the launch again.
    EXPECT_EQ(failing.calls.size(), 2u);
    EXPECT_EQ(eng::Application::getInstance(), &failing);
}
