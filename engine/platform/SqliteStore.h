#pragma once
// The key/value store on SQLite: one row per key holding the value and the type it was written
// with. Every write is its own transaction, committed (synchronous=FULL, write-ahead log) before
// the call returns, so a crash loses at most the write in flight and never leaves a torn store.
// A group (Store::Group) is one transaction: the outermost group is BEGIN IMMEDIATE ... COMMIT,
// an inner one a savepoint inside it.
// A file that cannot be opened or fails its check is renamed aside and a fresh store is used.

#include "engine/platform/Store.h"

#include <functional>
#include <mutex>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SqliteStore : public Store {
public:
    // Opens (or creates) the store at path. Never fails: a broken file is set aside, and when no
    // file can be made at all the values are kept in memory for this run (isPersistent false).
    static std::unique_ptr<SqliteStore> open(const std::string& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool isPersistent() const { return _persistent; }
    const std::string& path() const { return _path; }
    // Where a broken file was moved to when this store was opened, or "".
    const std::string& setAsidePath() const { return _setAside; }

    bool getBool(const std::string& key, bool defaultValue = false) override;
    int getInt(const std::string& key, int defaultValue = 0) override;
    float getFloat(const std::string& key, float defaultValue = 0.f) override;
    double getDouble(const std::string& key, double defaultValue = 0.0) override;
    std::string getString(const std::string& key, const std::string& defaultValue = "") override;
    std::vector<uint8_t> getData(const std::string& key,
                                 const std::vector<uint8_t>& defaultValue = {}) override;

    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    void setDouble(const std::string& key, double value) override;
    void setString(const std::string& key, const std::string& value) override;
    void setData(const std::string& key, const std::vector<uint8_t>& value) override;

    bool has(const std::string& key) override;
    void remove(const std::string& key) override;
    void flush() override;

    // The type tag kept beside each value.
    enum class Type : int { Bool = 1, Int = 2, Float = 3, Double = 4, String = 5, Data = 6 };

protected:
    void beginGroupLevel(int level) override;
    void endGroupLevel(int level, bool keep) override;

private:
    SqliteStore() = default;
    bool connect(const std::string& file, std::string& why);
    bool prepare(std::string& why);
    void disconnect();

    // Runs the read statement for key and the expected type; the row is left for the caller.
    bool findRow(const std::string& key, Type type, int storageClass);
    void writeRow(const std::string& key, Type type, const std::function<void(sqlite3_stmt*)>& bind);

    std::mutex _mutex;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _has = nullptr;
    sqlite3_stmt* _remove = nullptr;
    std::string _path;
    std::string _setAside;
    bool _persistent = false;
    bool _groupBegun = false; // the outermost group's transaction was opened
};

} // namespace eng
