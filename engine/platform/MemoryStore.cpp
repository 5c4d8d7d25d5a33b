/*
 * Keeps typed values in a map for the life of the process, with nested groups that can be
 * cancelled. A value keeps the type it was written with, and a read as another type gets the
 * default. While a group is open, set and remove first record the old value in _undo through
 * remember, and _groupStarts marks where each group begins in that list. Ending a group either
 * leaves its entries to the enclosing group or plays them back. One mutex guards all of this.
 */
#include "engine/platform/Store.h"

#include <map>
#include <mutex>
#include <optional>
#include <variant>

namespace eng {

namespace {

using Value = std::variant<bool, int, float, double, std::string, std::vector<uint8_t>>;

class MemoryStore : public Store {
public:
    bool getBool(const std::string& key, bool d) override { return get<bool>(key, d); }
    int getInt(const std::string& key, int d) override { return get<int>(key, d); }
    float getFloat(const std::string& key, float d) override { return get<float>(key, d); }
    double getDouble(const std::string& key, double d) override { return get<double>(key, d); }
    std::string getString(const std::string& key, const std::string& d) override
    {
        return get<std::string>(key, d);
    }
    std::vector<uint8_t> getData(const std::string& key, const std::vector<uint8_t>& d) override
    {
        return get<std::vector<uint8_t>>(key, d);
    }
    void setBool(const std::string& key, bool v) override { set(key, v); }
    void setInt(const std::string& key, int v) override { set(key, v); }
    void setFloat(const std::string& key, float v) override { set(key, v); }
    void setDouble(const std::string& key, double v) override { set(key, v); }
    void setString(const std::string& key, const std::string& v) override { set(key, v); }
    void setData(const std::string& key, const std::vector<uint8_t>& v) override { set(key, v); }
    bool has(const std::string& key) override
    {
        std::lock_guard<std::mutex> lock(_mutex);
        return _values.count(key) > 0;
    }
    void remove(const std::string& key) override
    {
        std::lock_guard<std::mutex> lock(_mutex);
        remember(key);
        _values.erase(key);
    }
    // Nothing to write out: the values live in memory only.
    void flush() override {}

protected:
    // A group keeps what each of its writes replaced, so that a cancel can put it back.
    void beginGroupLevel(int) override
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _groupStarts.push_back(_undo.size());
    }
    void endGroupLevel(int, bool keep) override
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // An end without a matching begin does nothing.
        if (_groupStarts.empty())
            return;
        const size_t start = _groupStarts.back();
        _groupStarts.pop_back();
        // Undone newest first, so a key written twice ends at its oldest value: after 1, 2, 3 it
        // goes back to 2 and then to 1. With keep the entries stay, because a cancel of the outer
        // group must undo them too. If the outer group starts at 0 and the inner at 2, cancelling
        // the inner one leaves entries 0 and 1.
        for (; !keep && _undo.size() > start; _undo.pop_back()) {
            Undo& undo = _undo.back();
            if (undo.before)
                _values[undo.key] = std::move(*undo.before);
            else
                _values.erase(undo.key);
        }
        // With no group left open, nothing can be cancelled any more.
        if (_groupStarts.empty())
            _undo.clear();
    }

private:
    template <class T>
    T get(const std::string& key, const T& d)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _values.find(key);
        if (it == _values.end())
            return d;
        // Null when the key holds another type, such as an int read with getFloat.
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : d;
    }
    template <class T>
    void set(const std::string& key, const T& v)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        remember(key);
        _values[key] = v;
    }
    // Called with the lock held, before the key changes.
    void remember(const std::string& key)
    {
        // Outside a group nothing can be undone, so no copy is made.
        if (_groupStarts.empty())
            return;
        auto it = _values.find(key);
        _undo.push_back({key, it == _values.end() ? std::nullopt : std::optional<Value>(it->second)});
    }

    struct Undo {
        std::string key;
        std::optional<Value> before; // none: the key was absent
    };

    std::mutex _mutex;
    std::map<std::string, Value> _values;
    std::vector<Undo> _undo;          // what the writes of the open groups replaced, oldest first
    std::vector<size_t> _groupStarts; // where each open group's entries start in _undo
};

} // namespace

std::unique_ptr<Store> Store::createInMemory() { return std::make_unique<MemoryStore>(); }

} // namespace eng
