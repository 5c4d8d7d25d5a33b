/*
 * Keeps typed values in one SQLite table, each row holding a key, the number of its type and the
 * value. open connects to the file; a file it cannot use is moved aside for a fresh one, and if
 * that fails or the file is busy, the values go to an in-memory database. connect sets up the
 * connection and compiles the statements that reads and writes reuse under _mutex. Groups map to a
 * transaction at level 1 and to savepoints inside it. After open, failed writes are logged, not
 * returned, and failed reads give the default.
 */
#include "engine/platform/SqliteStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace eng {

namespace {

// The value column has no declared type, so SQLite stores what is bound without converting it.
// findRow relies on this: a numeric column would turn 3.0 into the integer 3, and getDouble would
// no longer accept it.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value NOT NULL)";

bool exec(sqlite3* db, const char* sql, std::string& why)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    why = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// "ok" from the quick check, or the first problem it found.
bool quickCheck(sqlite3* db, std::string& why)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(db);
        return false;
    }
    bool ok = false;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        // The text belongs to the statement, so it is copied before sqlite3_finalize. why becomes
        // "ok" on success, so only the return value tells the outcome.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        ok = text && std::string(text) == "ok";
        why = text ? text : "no answer from the check";
    } else {
        why = sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    return ok;
}

// A free name beside the broken file: "<file>.broken-<time>[-n]".
std::string setAsideName(const std::string& path)
{
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = path + ".broken-" + stamp;
    std::string name = base;
    std::error_code ec;
    // Files set aside within the same second would share a name; the second one gets "-1", the
    // next "-2".
    for (int n = 1; fs::exists(name, ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Moves the file and its log aside; the shared-memory index is only a cache and is dropped.
bool moveAside(const std::string& path, std::string& movedTo)
{
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        movedTo.clear();
        return true;
    }
    movedTo = setAsideName(path);
    fs::rename(path, movedTo, ec);
    if (ec)
        return false;
    std::error_code ignored;
    // SQLite finds a log by its name beside the file, so the log must take the new name too. It
    // can hold commits that are not yet in the main file, and left behind it would lie next to the
    // fresh store.
    if (fs::exists(path + "-wal", ignored))
        fs::rename(path + "-wal", movedTo + "-wal", ignored);
    fs::remove(path + "-shm", ignored);
    return true;
}

} // namespace

// Tries the file, then a fresh file at the same path, then memory. The pointer returned is never
// null: if even memory fails, statements that were not compiled stay null, and the methods that
// need them do nothing or give the default.
std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path)
{
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->_path = path;
    std::string why;
    if (store->connect(path, why)) {
        store->_persistent = true;
        return store;
    }
    // Read before disconnect closes the handle. The mask strips the extended part of the code: 517
    // & 0xff is 5, which is SQLITE_BUSY. With no handle there is no code to ask for, so the
    // failure counts as a file that cannot be opened.
    const int code = store->_db ? sqlite3_errcode(store->_db) & 0xff : SQLITE_CANTOPEN;
    // The file has to be closed before it is renamed, and the next connect overwrites the handle
    // and the statements, which would leak if they were still open.
    store->disconnect();
    std::string movedTo;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        // Another program holds the file: it is not broken, so it stays where it is.
        log("store: %s is in use (%s); keeping values in memory for this run", path.c_str(),
            why.c_str());
    } else if (!moveAside(path, movedTo)) {
        log("store: %s cannot be opened (%s) nor moved aside; keeping values in memory",
            path.c_str(), why.c_str());
    } else {
        if (!movedTo.empty())
            log("store: %s cannot be used (%s); moved it to %s and starting a fresh store",
                path.c_str(), why.c_str(), movedTo.c_str());
        store->_setAside = movedTo;
        std::string freshWhy;
        if (store->connect(path, freshWhy)) {
            store->_persistent = true;
            return store;
        }
        store->disconnect();
        log("store: a fresh store at %s cannot be made (%s); keeping values in memory",
            path.c_str(), freshWhy.c_str());
    }
    std::string memoryWhy;
    if (!store->connect(":memory:", memoryWhy))
        log("store: even an in-memory store failed (%s)", memoryWhy.c_str());
    return store;
}

SqliteStore::~SqliteStore() { disconnect(); }

bool SqliteStore::connect(const std::string& file, std::string& why)
{
    // NOMUTEX turns off SQLite's own locking of the connection, so each use of _db after open has
    // to hold _mutex.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // A failed open still leaves a handle, except when memory ran out; the caller must call
    // disconnect to close it.
    if (sqlite3_open_v2(file.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        why = _db ? sqlite3_errmsg(_db) : "out of memory";
        return false;
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, 2000);
    // The log makes each commit one append; FULL syncs it before the commit returns.
    if (!exec(_db, "PRAGMA journal_mode=WAL", why) || !exec(_db, "PRAGMA synchronous=FULL", why))
        return false;
    // The check comes before the schema, so a damaged file is refused before the table is created
    // in it. prepare has to come last: its statements name kv and do not compile without it.
    if (!quickCheck(_db, why))
        return false;
    if (!exec(_db, kSchema, why))
        return false;
    return prepare(why);
}

bool SqliteStore::prepare(std::string& why)
{
    struct Statement {
        sqlite3_stmt** slot;
        const char* sql;
    };
    const Statement statements[] = {
        {&_get, "SELECT type, value FROM kv WHERE key = ?1"},
        {&_set, "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&_has, "SELECT 1 FROM kv WHERE key = ?1"},
        {&_remove, "DELETE FROM kv WHERE key = ?1"},
    };
    for (const auto& s : statements) {
        // Stops at the first failure: the slots filled so far stay filled and the rest stay null,
        // and disconnect copes with both.
        if (sqlite3_prepare_v3(_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr) !=
            SQLITE_OK) {
            why = sqlite3_errmsg(_db);
            return false;
        }
    }
    return true;
}

void SqliteStore::disconnect()
{
    // Statements go first, because sqlite3_close_v2 keeps a connection alive while one of them
    // exists. Finalizing null does nothing, so the destructor can run this again after open did.
    for (sqlite3_stmt** stmt : {&_get, &_set, &_has, &_remove}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (_db)
        sqlite3_close_v2(_db);
    _db = nullptr;
}

// ---- reads -----------------------------------------------------------------------------------

bool SqliteStore::findRow(const std::string& key, Type type, int storageClass)
{
    // Runs with the lock held. On success _get stays on the row, so the getter can read column 1.
    // The getter must then reset it, since an unfinished read holds its snapshot and can keep a
    // checkpoint from completing.
    if (!_get)
        return false;
    sqlite3_reset(_get);
    sqlite3_bind_text(_get, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(_get) != SQLITE_ROW)
        return false;
    // A value written as another type, or a row whose value is not of its own type, reads as
    // absent.
    return sqlite3_column_int(_get, 0) == static_cast<int>(type) &&
           sqlite3_column_type(_get, 1) == storageClass;
}

bool SqliteStore::getBool(const std::string& key, bool d)
{
    std::lock_guard<std::mutex> lock(_mutex);
    const bool found = findRow(key, Type::Bool, SQLITE_INTEGER);
    const bool value = found ? sqlite3_column_int64(_get, 1) != 0 : d;
    if (_get)
        sqlite3_reset(_get);
    return value;
}

int SqliteStore::getInt(const std::string& key, int d)
{
    std::lock_guard<std::mutex> lock(_mutex);
    int value = d;
    if (findRow(key, Type::Int, SQLITE_INTEGER)) {
        const sqlite3_int64 v = sqlite3_column_int64(_get, 1);
        // The column can hold 64 bits: 3000000000 does not fit an int and gives the default, not a
        // cut value.
        if (v >= INT_MIN && v <= INT_MAX)
            value = static_cast<int>(v);
    }
    if (_get)
        sqlite3_reset(_get);
    return value;
}

float SqliteStore::getFloat(const std::string& key, float d)
{
    std::lock_guard<std::mutex> lock(_mutex);
    const bool found = findRow(key, Type::Float, SQLITE_FLOAT);
    // The float was widened to a double when written, which is exact, so the cast gives back the
    // same number.
    const float value = found ? static_cast<float>(sqlite3_column_double(_get, 1)) : d;
    if (_get)
        sqlite3_reset(_get);
    return value;
}

double SqliteStore::getDouble(const std::string& key, double d)
{
    std::lock_guard<std::mutex> lock(_mutex);
    // A value written by setFloat is stored as a floating-point number too, yet it reads as the
    // default here, because its type number differs.
    const bool found = findRow(key, Type::Double, SQLITE_FLOAT);
    const double value = found ? sqlite3_column_double(_get, 1) : d;
    if (_get)
        sqlite3_reset(_get);
    return value;
}

std::string SqliteStore::getString(const std::string& key, const std::string& d)
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::string value = d;
    if (findRow(key, Type::String, SQLITE_TEXT)) {
        // The pointer is valid only until the statement is reset, so the text is copied first.
        // Using the byte count, not the ending zero, keeps zero characters inside the string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_get, 1));
        const int bytes = sqlite3_column_bytes(_get, 1);
        value = text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
    }
    if (_get)
        sqlite3_reset(_get);
    return value;
}

std::vector<uint8_t> SqliteStore::getData(const std::string& key, const std::vector<uint8_t>& d)
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<uint8_t> value = d;
    if (findRow(key, Type::Data, SQLITE_BLOB)) {
        // SQLite gives a null pointer for a zero-length blob, so an empty block reads back as
        // empty and not as d.
        const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(_get, 1));
        const int size = sqlite3_column_bytes(_get, 1);
        value = bytes ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>();
    }
    if (_get)
        sqlite3_reset(_get);
    return value;
}

bool SqliteStore::has(const std::string& key)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_has)
        return false;
    sqlite3_reset(_has);
    sqlite3_bind_text(_has, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // The type is not looked at, so this can be true for a key whose getter gives the default.
    const bool found = sqlite3_step(_has) == SQLITE_ROW;
    sqlite3_reset(_has);
    return found;
}

// ---- writes ----------------------------------------------------------------------------------

void SqliteStore::writeRow(const std::string& key, Type type,
                           const std::function<void(sqlite3_stmt*)>& bind)
{
    // bind fills parameter 3 and runs with the lock held, so it must not call back into the store:
    // _mutex is not recursive.
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_set)
        return;
    sqlite3_reset(_set);
    sqlite3_bind_text(_set, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_set, 2, static_cast<int>(type));
    bind(_set);
    // Outside a transaction the statement commits by itself before step returns.
    if (sqlite3_step(_set) != SQLITE_DONE)
        log("store: cannot write %s (%s)", key.c_str(), sqlite3_errmsg(_db));
    sqlite3_reset(_set);
    // A reset keeps the bindings; clearing them frees the copy of a large value.
    sqlite3_clear_bindings(_set);
}

void SqliteStore::setBool(const std::string& key, bool v)
{
    writeRow(key, Type::Bool, [v](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, v ? 1 : 0); });
}

void SqliteStore::setInt(const std::string& key, int v)
{
    writeRow(key, Type::Int, [v](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, v); });
}

void SqliteStore::setFloat(const std::string& key, float v)
{
    writeRow(key, Type::Float, [v](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, v); });
}

void SqliteStore::setDouble(const std::string& key, double v)
{
    writeRow(key, Type::Double, [v](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, v); });
}

void SqliteStore::setString(const std::string& key, const std::string& v)
{
    writeRow(key, Type::String, [&v](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    });
}

void SqliteStore::setData(const std::string& key, const std::vector<uint8_t>& v)
{
    // The value column is NOT NULL, so a NULL bound for an empty vector would make the write fail.
    writeRow(key, Type::Data, [&v](sqlite3_stmt* s) {
        // An empty block is bound as a zero-length blob, not as NULL.
        if (v.empty())
            sqlite3_bind_zeroblob(s, 3, 0);
        else
            sqlite3_bind_blob(s, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    });
}

void SqliteStore::remove(const std::string& key)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_remove)
        return;
    sqlite3_reset(_remove);
    sqlite3_bind_text(_remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // A key that is not there also ends with SQLITE_DONE, so removing it is no error.
    if (sqlite3_step(_remove) != SQLITE_DONE)
        log("store: cannot remove %s (%s)", key.c_str(), sqlite3_errmsg(_db));
    sqlite3_reset(_remove);
}

void SqliteStore::flush()
{
    // Every write is already durable; folding the log back into the file keeps it small. Inside
    // a group the commit is still to come and makes the writes durable by itself.
    std::lock_guard<std::mutex> lock(_mutex);
    // Autocommit is off inside a transaction, which is how an open group is noticed. PASSIVE
    // copies what it can without waiting for other readers or writers.
    if (_db && _persistent && sqlite3_get_autocommit(_db))
        sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

// ---- groups ----------------------------------------------------------------------------------

namespace {
std::string savepointName(int level) { return "g" + std::to_string(level); }
} // namespace

void SqliteStore::beginGroupLevel(int level)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_db)
        return;
    std::string why;
    if (level == 1) {
        // IMMEDIATE takes the write lock now, so no other writer can make the commit fail later.
        _groupBegun = exec(_db, "BEGIN IMMEDIATE", why);
        if (!_groupBegun)
            log("store: cannot open a group (%s); its writes commit one by one", why.c_str());
        return;
    }
    // Without the outer transaction a savepoint would open one of its own; the writes then commit
    // one by one, as the outer group's do.
    if (sqlite3_get_autocommit(_db))
        return;
    if (!exec(_db, ("SAVEPOINT " + savepointName(level)).c_str(), why))
        log("store: cannot open an inner group (%s)", why.c_str());
}

void SqliteStore::endGroupLevel(int level, bool keep)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_db)
        return;
    if (sqlite3_get_autocommit(_db)) {
        // The database ended the transaction itself (a full disk, an I/O error): what was written
        // after that is committed, what came before it is lost.
        if (level == 1) {
            // Autocommit is also on when BEGIN itself failed, but that was logged at the start;
            // only a transaction that had begun and then vanished is reported here.
            if (_groupBegun)
                log("store: a group was rolled back by the database");
            _groupBegun = false;
        }
        return;
    }
    // Releasing an inner savepoint only merges its writes into the level around it, so an outer
    // ROLLBACK still drops them. ROLLBACK TO undoes the writes but leaves the savepoint open,
    // hence the RELEASE after it: a cancel at level 2 runs "ROLLBACK TO g2; RELEASE g2".
    std::string sql;
    if (level == 1)
        sql = keep ? "COMMIT" : "ROLLBACK";
    else if (keep)
        sql = "RELEASE " + savepointName(level);
    else
        sql = "ROLLBACK TO " + savepointName(level) + "; RELEASE " + savepointName(level);
    std::string why;
    if (!exec(_db, sql.c_str(), why)) {
        log("store: cannot end a group (%s: %s)", sql.c_str(), why.c_str());
        // A transaction left open would hold every later write back from the file.
        if (level == 1)
            exec(_db, "ROLLBACK", why);
    }
    if (level == 1)
        _groupBegun = false;
}

} // namespace eng
