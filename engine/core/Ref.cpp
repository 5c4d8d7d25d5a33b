#include "engine/core/Ref.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace eng {

namespace {
std::atomic<long> gLiveRefs{0};
}

Ref::Ref() { ++gLiveRefs; }

Ref::~Ref() { --gLiveRefs; }

long Ref::liveCount() { return gLiveRefs.load(); }

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance()
{
    // Never destroyed: objects still pooled when the process exits stay reachable, and objects
    // released during static destruction still find their pool.
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

void AutoreleasePool::clear()
{
    std::vector<Ref*> draining;
    draining.swap(_objects);
    for (Ref* object : draining)
        object->release();
}

} // namespace eng
