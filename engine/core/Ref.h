#pragma once
// Reference counting: an object starts with one reference; autorelease() hands that reference to
// the pool that is drained at the end of every frame, so a create()d object that nobody retains
// is deleted then.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: every handle copy and every frame's actions go through them.
    void retain()
    {
        assert(_referenceCount > 0);
        ++_referenceCount;
    }
    void release()
    {
        assert(_referenceCount > 0);
        if (--_referenceCount == 0)
            delete this;
    }
    Ref* autorelease();
    uint32_t getReferenceCount() const { return _referenceCount; }

    // Objects alive right now; tests use it to find leaks of engine objects.
    static long liveCount();

protected:
    Ref();

private:
    uint32_t _referenceCount = 1;
};

// The end-of-frame release pool.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object) { _objects.push_back(object); }
    bool contains(const Ref* object) const;
    // Releases every pooled object once; objects pooled while draining wait for the next clear.
    void clear();
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

// An owning handle: holds one reference of the object while it points to it. Copying or
// assigning retains, reset() and destruction release, moving hands the reference over.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : _p(p) { retainHeld(); }
    RefPtr(const RefPtr& o) : _p(o._p) { retainHeld(); }
    RefPtr(RefPtr&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    ~RefPtr() { releaseHeld(); }
    RefPtr& operator=(RefPtr o) noexcept
    {
        std::swap(_p, o._p);
        return *this;
    }
    T* get() const { return _p; }
    // Reads as the plain pointer, so a loop over held children can take `Node*`.
    operator T*() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    void reset(T* p = nullptr) { RefPtr(p).swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(_p, o._p); }

private:
    void retainHeld()
    {
        if (_p)
            _p->retain();
    }
    void releaseHeld()
    {
        if (_p)
            _p->release();
    }

    T* _p = nullptr;
};

// Makes an autoreleased object on which `init(object)` succeeded, or null: for set-ups that take
// more than one call.
template <class T, class Init>
[[nodiscard]] T* createAutoreleasedWith(Init&& init)
{
    T* object = new T();
    if (!init(object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Makes an autoreleased object whose init(args...) succeeded, or null.
template <class T, class... Args>
[[nodiscard]] T* createAutoreleased(Args&&... args)
{
    return createAutoreleasedWith<T>([&](T* object) { return object->init(std::forward<Args>(args)...); });
}

} // namespace eng

// The create() factory of a class with a bool init().
#define ENG_CREATE_FUNC(T) \
    [[nodiscard]] static T* create() { return ::eng::createAutoreleased<T>(); }
