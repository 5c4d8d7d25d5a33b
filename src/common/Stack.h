#pragma once
// pro::Stack: a last-in, first-out pool of plain values or raw pointers, grown by 16 entries.

#include <cstdlib>
#include <cstring>
#include <optional>
#include <type_traits>

namespace pro {

template <class T>
class Stack {
    static_assert(std::is_trivially_copyable_v<T>, "pro::Stack holds plain values and pointers");

public:
    T* items = nullptr;
    int capacity = 0;
    int count = 0;

    Stack() : Stack(16) {}
    explicit Stack(int initialCapacity)
    {
        capacity = initialCapacity < 1 ? 16 : initialCapacity;
        items = static_cast<T*>(std::calloc(static_cast<size_t>(capacity), sizeof(T)));
    }
    Stack(const Stack&) = delete;
    Stack& operator=(const Stack&) = delete;
    ~Stack() { std::free(items); }

    void push(const T& value)
    {
        if (count >= capacity) {
            // The new tail is left as it comes (only used entries are copied over).
            T* grown = static_cast<T*>(std::malloc(sizeof(T) * static_cast<size_t>(capacity + 16)));
            std::memcpy(grown, items, sizeof(T) * static_cast<size_t>(count));
            std::free(items);
            items = grown;
            capacity += 16;
        }
        items[count++] = value;
    }

    // The top entry, removed; nothing when the stack is empty.
    std::optional<T> pop()
    {
        if (count < 1)
            return std::nullopt;
        return items[--count];
    }

    bool empty() const { return count == 0; }
    void clear() { count = 0; }
};

} // namespace pro
