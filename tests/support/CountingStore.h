/*
 * Passes each call on to a private in-memory store, so reads give what that store holds, while the
 * setters and remove also raise one shared public counter.
 */
#pragma once
// An in-memory store that counts the writes made to it (tests and benchmarks).

#include "engine/platform/Store.h"

#include <memory>
#include <string>
#include <vector>

namespace fwtest {

class CountingStore : public eng::Store {
public:
    bool getBool(const std::string& k, bool d) override { return _inner->getBool(k, d); }
    int getInt(const std::string& k, int d) override { return _inner->getInt(k, d); }
    float getFloat(const std::string& k, float d) override { return _inner->getFloat(k, d); }
    double getDouble(const std::string& k, double d) override { return _inner->getDouble(k, d); }
    std::string getString(const std::string& k, const std::string& d) override { return _inner->getString(k, d); }
    std::vector<uint8_t> getData(const std::string& k, const std::vector<uint8_t>& d) override
    {
        return _inner->getData(k, d);
    }
    // Counts the call, not a change: the old value is not compared, so setting one key to true
    // twice adds 2.
    void setBool(const std::string& k, bool v) override { ++writes, _inner->setBool(k, v); }
    void setInt(const std::string& k, int v) override { ++writes, _inner->setInt(k, v); }
    void setFloat(const std::string& k, float v) override { ++writes, _inner->setFloat(k, v); }
    void setDouble(const std::string& k, double v) override { ++writes, _inner->setDouble(k, v); }
    void setString(const std::string& k, const std::string& v) override { ++writes, _inner->setString(k, v); }
    void setData(const std::string& k, const std::vector<uint8_t>& v) override { ++writes, _inner->setData(k, v); }
    bool has(const std::string& k) override { return _inner->has(k); }
    // Adds 1 even when the key is absent, since has() is not asked first.
    void remove(const std::string& k) override { ++writes, _inner->remove(k); }
    // Leaves the count alone: three sets and a flush give 3.
    void flush() override { _inner->flush(); }

    // Nothing here resets it, so measure one stretch by difference or set it to 0 beforehand.
    long writes = 0;

private:
    // Owned by this object alone, which therefore cannot be copied.
    std::unique_ptr<eng::Store> _inner = eng::Store::createInMemory();
};

} // namespace fwtest
