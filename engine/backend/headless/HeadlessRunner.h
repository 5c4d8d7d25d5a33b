#pragma once
// Runs the director without a window: a fixed number of frames of a fixed dt, as fast as the
// machine goes. Tests, CI, benches and tools use it.

namespace eng {

class HeadlessRunner {
public:
    // Launches the application (when there is one and it has not launched yet), then runs up to
    // `frames` frames (or until the director ends); answers the frames run, 0 when the launch
    // failed.
    static long run(long frames, float dt = 1.f / 60.f);
};

} // namespace eng
