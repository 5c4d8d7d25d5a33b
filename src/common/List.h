/*
 * A contiguous array whose entries are moved as raw bytes, which is why only trivially copyable
 * types are accepted. Entries 0 to count - 1 are in use, while capacity is the allocated size. add
 * grows the buffer through setSize; remove combines indexOf and removeAt, and the remaining
 * entries keep their order. Growth moves the storage, so pointers, references and iterators into
 * the list do not survive it.
 */
#pragma once
// pro::List: a growable array of plain values or raw pointers (it never owns what they point at),
// grown by 8 entries at a time.

#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace pro {

template <class T>
class List {
    static_assert(std::is_trivially_copyable_v<T>, "pro::List holds plain values and pointers");

public:
    T* items = nullptr;
    int capacity = 0;
    int count = 0;

    List() : List(8) {}
    explicit List(int initialCapacity)
    {
        // A size below 1 falls back to 8, so there is room for at least one entry.
        capacity = initialCapacity < 1 ? 8 : initialCapacity;
        items = static_cast<T*>(std::calloc(static_cast<size_t>(capacity), sizeof(T)));
    }
    List(const List& other) : List(other.capacity)
    {
        std::memcpy(items, other.items, sizeof(T) * static_cast<size_t>(other.count));
        count = other.count;
    }
    List& operator=(const List& other)
    {
        if (this != &other) {
            // The old buffer ends up in copy, which frees it on leaving the scope.
            List copy(other);
            swap(copy);
        }
        return *this;
    }
    ~List() { std::free(items); }

    void swap(List& other) noexcept
    {
        std::swap(items, other.items);
        std::swap(capacity, other.capacity);
        std::swap(count, other.count);
    }

    // Grows only; the used entries move over and the rest is zero-filled.
    void setSize(int n)
    {
        if (n <= capacity)
            return;
        T* grown = static_cast<T*>(std::calloc(static_cast<size_t>(n), sizeof(T)));
        std::memcpy(grown, items, sizeof(T) * static_cast<size_t>(count));
        std::free(items);
        items = grown;
        capacity = n;
    }

    void add(const T& value)
    {
        // With the default capacity of 8, the ninth add grows the buffer to 16.
        if (count >= capacity)
            setSize(capacity + 8);
        items[count++] = value;
    }

    void removeAt(int index)
    {
        if (index < 0 || index >= count)
            return;
        // Source and target overlap, hence memmove. Removing index 1 of 4 entries shifts 4 - 1 - 1
        // = 2 entries down.
        std::memmove(items + index, items + index + 1, sizeof(T) * static_cast<size_t>(count - index - 1));
        --count;
    }
    void removeFirst() { removeAt(0); }
    // Removes the first entry equal to value; answers whether there was one.
    bool remove(const T& value)
    {
        const int at = indexOf(value);
        if (at < 0)
            return false;
        removeAt(at);
        return true;
    }
    int indexOf(const T& value) const
    {
        for (int i = 0; i < count; ++i)
            if (items[i] == value)
                return i;
        return -1;
    }
    bool contains(const T& value) const { return indexOf(value) >= 0; }
    // Keeps the buffer and its capacity, so refilling up to that size allocates nothing.
    void clear() { count = 0; }

    // The caller keeps i within 0 .. count - 1; unlike removeAt, the index is not checked here.
    T& operator[](int i) { return items[i]; }
    const T& operator[](int i) const { return items[i]; }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }
};

} // namespace pro
