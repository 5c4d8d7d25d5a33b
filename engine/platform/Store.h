#pragma once
// The key/value store: typed values under short keys, each write committed when it returns.
// A value read as another type than it was written with answers the default.
//
// Writes that must stay consistent with each other (a price paid and what it bought) go into a
// group: they reach the file as one commit, so a crash keeps all of them or none.
//
//     eng::Store& store = eng::Store::getInstance();
//     {
//         eng::Store::Group group(store);
//         store.setInt("gold", 40);
//         store.setInt("swords", 3);
//     } // leaving the scope commits both
//
// - A group ends when it leaves its scope, or earlier by commit(); either way its writes are kept.
//   Only cancel() drops them, back to what the store held when the group opened. Nothing else
//   rolls back, so an early return never loses what was written before it, and a caller that
//   keeps its own copy of the values never finds the store behind it.
//   A caller that cancels restores its own copies itself.
// - A group opened while another is open joins it: its writes become durable when the outermost
//   group ends, and cancelling it drops only what was written since it opened.
// - Reads inside a group see its writes at once. Writes outside any group commit as they return.
// - Groups end in the reverse order of their opening, as scopes do; ending an outer group first
//   ends the inner ones still open, keeping their writes.
// - Groups are opened and ended on one thread (the main thread). A write another thread makes
//   while a group is open belongs to that group.
// - The store must outlive its groups; flush() inside a group waits for the group's commit.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Store {
public:
    class Group;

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

protected:
    // What a store does at the edges of a group; level 1 is the outermost group. A store that
    // keeps the defaults commits each write as it comes: no write is lost, only the all-or-none.
    virtual void beginGroupLevel(int level) { (void)level; }
    virtual void endGroupLevel(int level, bool keep) { (void)level, (void)keep; }

private:
    friend class Group;
    unsigned openGroup();
    void closeGroup(unsigned serial, bool keep);

    std::vector<unsigned> _openGroups; // serials of the groups open now, outermost first
    unsigned _lastGroupSerial = 0;
};

// One grouped commit; see the top of this file.
class Store::Group {
public:
    explicit Group(Store& store);
    // Commits, unless commit() or cancel() already ended the group.
    ~Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    // Ends the group now, keeping its writes; later writes in the scope commit one by one.
    void commit();
    // Ends the group now, dropping what was written since it opened.
    void cancel();

private:
    void end(bool keep);

    Store& _store;
    unsigned _serial; // 0 once ended
};

} // namespace eng
