#pragma once
// A store that keeps its values in another store and tells each write (and removal) once it is
// made, so a test can watch what the code under test writes. Groups are the subclass's to handle.

#include "engine/platform/Store.h"

#include <memory>
#include <string>
#include <vector>

namespace fwtest {

class ForwardingStore : public eng::Store {
public:
    explicit ForwardingStore(std::unique_ptr<eng::Store> inner) : _inner(std::move(inner)) {}

    bool getBool(const std::string& k, bool d) override { return _inner->getBool(k, d); }
    int getInt(const std::string& k, int d) override { return _inner->getInt(k, d); }
    float getFloat(const std::string& k, float d) override { return _inner->getFloat(k, d); }
    double getDouble(const std::string& k, double d) override { return _inner->getDouble(k, d); }
    std::string getString(const std::string& k, const std::string& d) override
    {
        return _inner->getString(k, d);
    }
    std::vector<uint8_t> getData(const std::string& k, const std::vector<uint8_t>& d) override
    {
        return _inner->getData(k, d);
    }
    void setBool(const std::string& k, bool v) override { _inner->setBool(k, v), written(k); }
    void setInt(const std::string& k, int v) override { _inner->setInt(k, v), written(k); }
    void setFloat(const std::string& k, float v) override { _inner->setFloat(k, v), written(k); }
    void setDouble(const std::string& k, double v) override { _inner->setDouble(k, v), written(k); }
    void setString(const std::string& k, const std::string& v) override
    {
        _inner->setString(k, v), written(k);
    }
    void setData(const std::string& k, const std::vector<uint8_t>& v) override
    {
        _inner->setData(k, v), written(k);
    }
    bool has(const std::string& k) override { return _inner->has(k); }
    void remove(const std::string& k) override { _inner->remove(k), written(k); }
    void flush() override { _inner->flush(); }

protected:
    virtual void written(const std::string& key) = 0;
    eng::Store& inner() { return *_inner; }

private:
    std::unique_ptr<eng::Store> _inner;
};

} // namespace fwtest
