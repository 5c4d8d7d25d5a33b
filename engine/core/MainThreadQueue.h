#pragma once
// Work posted from any thread, run on the main thread at the start of the next frame in the order
// it was posted.

#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
public:
    void post(std::function<void()> task);
    // Runs the tasks posted before this call; tasks they post wait for the next drain.
    void drain();
    size_t pending() const;
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _tasks;
};

} // namespace eng
