#pragma once
// Runs the director without a window: a fixed number of frames of a fixed dt, as fast as the
// machine goes. Tests, CI, benches and tools use it.

namespace eng {

class HeadlessRunner {
public:
    // Runs up to `frames` frames (or until the director ends); answers the frames run.
    static long run(long frames, float dt = 1.f / 60.f);
};

} // namespace eng
