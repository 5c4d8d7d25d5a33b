#pragma once
// The two values the host asks for on its own thread (AdsController.getTopLevel and isNoAds).
// The saved game sets them on the main thread whenever they change and clears them when it goes;
// the host's thread only reads these copies and never touches the saved game itself. Before the
// first set and after a clear they give the safe answers: level 1, ads allowed.

#include <atomic>

class HostState {
public:
    static void setTopLevel(int level) { _topLevel.store(level, std::memory_order_relaxed); }
    static void setNoAds(bool noAds) { _noAds.store(noAds, std::memory_order_relaxed); }
    static void clear()
    {
        setTopLevel(1);
        setNoAds(false);
    }

    static int getTopLevel() { return _topLevel.load(std::memory_order_relaxed); }
    static bool isNoAds() { return _noAds.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<int> _topLevel{1};
    static inline std::atomic<bool> _noAds{false};
};
