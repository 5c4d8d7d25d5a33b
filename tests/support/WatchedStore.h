#pragma once
// An in-memory store that tells of every write (a removal counts as one) and every flush, for
// tests and benches that watch what the game writes. Derived stores hook onWrite and onFlush,
// and may watch groups through the store's group hooks as well.

#include "engine/platform/Store.h"

#include <memory>
#include <string>
#include <vector>

namespace fwtest {

class WatchedStore : public eng::Store {
public:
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
    void setBool(const std::string& k, bool v) override { onWrite(k), inner->setBool(k, v); }
    void setInt(const std::string& k, int v) override { onWrite(k), inner->setInt(k, v); }
    void setFloat(const std::string& k, float v) override { onWrite(k), inner->setFloat(k, v); }
    void setDouble(const std::string& k, double v) override { onWrite(k), inner->setDouble(k, v); }
    void setString(const std::string& k, const std::string& v) override
    {
        onWrite(k), inner->setString(k, v);
    }
    void setData(const std::string& k, const std::vector<uint8_t>& v) override
    {
        onWrite(k), inner->setData(k, v);
    }
    bool has(const std::string& k) override { return inner->has(k); }
    void remove(const std::string& k) override { onWrite(k), inner->remove(k); }
    void flush() override { onFlush(), inner->flush(); }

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
