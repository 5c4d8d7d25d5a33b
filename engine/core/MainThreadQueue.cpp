/*
 * Collects tasks under a lock and runs them in batches outside it.
 */
#include "engine/core/MainThreadQueue.h"

namespace eng {

void MainThreadQueue::post(std::function<void()> task)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.push_back(std::move(task));
}

void MainThreadQueue::drain()
{
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Taking the whole batch frees the lock before the tasks run, so a task can call post()
        // without deadlock.
        tasks.swap(_tasks);
    }
    for (auto& task : tasks)
        if (task)
            task();
}

size_t MainThreadQueue::pending() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _tasks.size();
}

void MainThreadQueue::clear()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.clear();
}

} // namespace eng
