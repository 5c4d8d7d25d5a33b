#pragma once
// The key/value store: typed values under short keys, each write committed when it returns.
// A value read as another type than it was written with answers the default.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Store {
public:
    virtual ~Store() = default;

    // The store of the running game, in the writable folder; made on first use.
    static Store& getInstance();
    // Replaces the store the game uses (tests: an in-memory store, or a file of their own).
    static void setInstance(std::unique_ptr<Store> store);
    // A store that keeps its values in memory only.
    static std::unique_ptr<Store> createInMemory();

    virtual bool getBool(const std::string& key, bool defaultValue = false) = 0;
    virtual int getInt(const std::string& key, int defaultValue = 0) = 0;
    virtual float getFloat(const std::string& key, float defaultValue = 0.f) = 0;
    virtual double getDouble(const std::string& key, double defaultValue = 0.0) = 0;
    virtual std::string getString(const std::string& key, const std::string& defaultValue = "") = 0;
    // A block of bytes (the game stores 8-byte values this way).
    virtual std::vector<uint8_t> getData(const std::string& key,
                                         const std::vector<uint8_t>& defaultValue = {}) = 0;

    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setDouble(const std::string& key, double value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void setData(const std::string& key, const std::vector<uint8_t>& value) = 0;

    virtual bool has(const std::string& key) = 0;
    virtual void remove(const std::string& key) = 0;
    // Writes are committed as they are made; flush is there for callers that ask for it.
    virtual void flush() = 0;
};

} // namespace eng
