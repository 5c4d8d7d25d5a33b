#pragma once
// A store that keeps its values in another (in memory unless one is given) and tells of every
// write once it is made (a removal counts as one) and of every flush, for tests and benches that
// watch what the game writes. Derived stores hook onWrite and onFlush, and may watch groups
// through the store's group hooks as well.

#include "engine/platform/Store.h"

#include <memory>
#include <string>
#include <vector>

namespace fwtest {

class WatchedStore : public eng::Store {
public:
    WatchedStore() = default;
    explicit WatchedStore(std::unique_ptr<eng::Store> store) : inner(std::move(store)) {}

    bool getBool(const std::string& k, bool d) override { return inner->getBool(k, d); }
    int getInt(const std::string& k, int d) override { return inner->getInt(k, d); }
    float getFloat(const std::string& k, float d) override { return inner->getFloat(k, d); }
    double getDouble(const std::string& k, double d) override { return inner->getDouble(k, d); }
    std::string getString(const std::string& k, const std::string& d) override
    {
        return inner->getString(k, d);
    }
    std::vector<uint8_t> getData(const std::string& k, const std::vector<uint8_t>& d) override
    {
        return inner->getData(k, d);
    }
    void setBool(const std::string& k, bool v) override { inner->setBool(k, v), onWrite(k); }
    void setInt(const std::string& k, int v) override { inner->setInt(k, v), onWrite(k); }
    void setFloat(const std::string& k, float v) override { inner->setFloat(k, v), onWrite(k); }
    void setDouble(const std::string& k, double v) override { inner->setDouble(k, v), onWrite(k); }
    void setString(const std::string& k, const std::string& v) override
    {
        inner->setString(k, v), onWrite(k);
    }
    void setData(const std::string& k, const std::vector<uint8_t>& v) override
    {
        inner->setData(k, v), onWrite(k);
    }
    bool has(const std::string& k) override { return inner->has(k); }
    void remove(const std::string& k) override { inner->remove(k), onWrite(k); }
    void flush() override { inner->flush(), onFlush(); }

protected:
    virtual void onWrite(const std::string& key) { (void)key; }
    virtual void onFlush() {}

    std::unique_ptr<eng::Store> inner = eng::Store::createInMemory();
};

// Counts the writes.
class CountingStore : public WatchedStore {
public:
    long writes = 0;

protected:
    void onWrite(const std::string&) override { ++writes; }
};

} // namespace fwtest
