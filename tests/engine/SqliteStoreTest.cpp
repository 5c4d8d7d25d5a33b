/*
 * Checks the SQLite-backed key-value store against real files in temporary folders: round trips,
 * spoiled or locked files, shared threads and writers killed half-way. Several tests write in an
 * inner scope, so the store is destroyed and a second open must read its values from the file. The
 * crash tests fork a child that reports its progress through a pipe; the parent kills it, reopens
 * the same path and compares what survived with what had been reported. The fixture supplies the
 * folder and captures log lines.
 */
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SqliteStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using eng::SqliteStore;

namespace {

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures this fixture, so TearDown must replace it; a later log line would
        // otherwise write into a destroyed vector.
        eng::Log::setSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override { eng::Log::setSink({}); }

    // GetInstanceOpensTheStoreInTheWritableFolder relies on this name: it expects the global store
    // to create exactly this file.
    std::string storePath() const { return dir.file("UserDefault.sqlite"); }

    fwtest::TempDir dir;
    std::vector<std::string> logged;
};

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace

TEST_F(SqliteStoreTest, EveryTypeSurvivesClosingAndReopening)
{
    // The explicit length keeps the NUL and the b; built from the bare literal, the string would
    // stop at "a".
    const std::string withNul("a\0b", 3);
    const std::vector<uint8_t> block{0, 1, 2, 3, 0xfc, 0xfd, 0xfe, 0xff};
    {
        auto store = SqliteStore::open(storePath());
        ASSERT_TRUE(store->isPersistent());
        store->setBool("on", true);
        store->setBool("off", false);
        store->setInt("min", INT_MIN);
        store->setInt("max", INT_MAX);
        // Neither 0.1f nor 1.0 / 3.0 is exact in binary, so the exact comparisons after reopening
        // fail if saving loses even the last bit.
        store->setFloat("f", 0.1f);
        store->setDouble("d", 1.0 / 3.0);
        store->setString("s", "caf\xc3\xa9");
        store->setString("nul", withNul);
        store->setString("empty", "");
        store->setData("block", block);
        store->setData("none", {});
        // A second write under the same key must replace the type along with the value.
        store->setInt("replaced", 1);
        store->setString("replaced", "now a string");
        store->setInt("gone", 5);
        store->remove("gone");
        store->flush();
    }
    auto store = SqliteStore::open(storePath());
    // An empty path means the existing file was accepted, not moved away and replaced by a new
    // one.
    EXPECT_TRUE(store->setAsidePath().empty());
    EXPECT_TRUE(store->getBool("on", false));
    // The default differs from the stored value, here true against false, so a lost entry cannot
    // pass as a correct read.
    EXPECT_FALSE(store->getBool("off", true));
    EXPECT_EQ(store->getInt("min", 0), INT_MIN);
    EXPECT_EQ(store->getInt("max", 0), INT_MAX);
    EXPECT_EQ(store->getFloat("f", 0.f), 0.1f);
    EXPECT_EQ(store->getDouble("d", 0.0), 1.0 / 3.0);
    EXPECT_EQ(store->getString("s", ""), "caf\xc3\xa9");
    EXPECT_EQ(store->getString("nul", ""), withNul);
    // has() tells a stored empty value from an absent key; the read must then give "" and not
    // "default".
    EXPECT_TRUE(store->has("empty"));
    EXPECT_EQ(store->getString("empty", "default"), "");
    EXPECT_EQ(store->getData("block", {}), block);
    EXPECT_TRUE(store->has("none"));
    EXPECT_EQ(store->getData("none", {9}), std::vector<uint8_t>{});
    EXPECT_EQ(store->getString("replaced", ""), "now a string");
    EXPECT_FALSE(store->has("gone"));
    EXPECT_EQ(store->getInt("gone", 42), 42);
    EXPECT_EQ(store->getInt("never", 7), 7);
}

// The stored type must match the getter exactly. Nothing is converted: "5" is not parsed as 5, 1
// does not read as true, and a float is not widened to a double.
TEST_F(SqliteStoreTest, ValueReadAsAnotherTypeAnswersTheDefault)
{
    auto store = SqliteStore::open(storePath());
    store->setInt("i", 1);
    store->setString("s", "5");
    store->setFloat("f", 2.5f);
    store->setBool("b", true);
    store->setData("d", {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(store->getString("i", "def"), "def");
    EXPECT_FALSE(store->getBool("i", false));
    EXPECT_EQ(store->getFloat("i", -1.f), -1.f);
    EXPECT_EQ(store->getInt("s", -1), -1);
    EXPECT_EQ(store->getInt("b", -1), -1);
    EXPECT_EQ(store->getDouble("f", -1.0), -1.0);
    EXPECT_EQ(store->getString("d", "def"), "def");
    EXPECT_EQ(store->getData("s", {9}), std::vector<uint8_t>{9});
}

TEST_F(SqliteStoreTest, KeysAndValuesAreDataNotSql)
{
    // Pasted into SQL text, the quote would end the literal and the rest would run as a statement
    // dropping the table.
    const std::string nasty = "x'); DROP TABLE kv; --";
    {
        auto store = SqliteStore::open(storePath());
        store->setString(nasty, nasty);
        store->setInt("a\"b", 3);
        // Pasted into a DELETE, this would match every row and erase both entries above. As a
        // plain key it matches nothing.
        store->remove("' OR '1'='1");
    }
    auto store = SqliteStore::open(storePath());
    EXPECT_EQ(store->getString(nasty, ""), nasty);
    EXPECT_EQ(store->getInt("a\"b", 0), 3);
}

// Whatever spoils the path, open must move it aside, log that once and hand back a working
// persistent store.
TEST_F(SqliteStoreTest, BrokenStoreFileIsSetAsideAndAFreshStoreWorks)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
    };
    const Case cases[] = {
        {"not a database", [](const std::string& p) { writeFile(p, std::string(8192, 'z')); }},
        {"truncated", [](const std::string& p) {
             {
                 auto store = SqliteStore::open(p);
                 // 400 values of 300 bytes are about 120,000 bytes, enough to spread over many
                 // pages before the file is halved.
                 for (int i = 0; i < 400; ++i)
                     store->setString("k" + std::to_string(i), std::string(300, 'v'));
                 store->flush();
             }
             // Fold the log into the file so that the cut really loses pages.
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             // Leaving WAL mode also deletes the log file, so nothing beside the database can
             // supply the missing pages.
             sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             fs::resize_file(p, fs::file_size(p) / 2);
         }},
        {"a folder in its place", [](const std::string& p) { fs::create_directory(p); }},
        {"other schema", [](const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             // This is a sound database that SQLite opens without complaint; only the columns of
             // kv are wrong.
             sqlite3_exec(db, "CREATE TABLE kv (a INTEGER)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so a file set aside by one cannot affect the next.
        fwtest::TempDir folder;
        const std::string path = folder.file("UserDefault.sqlite");
        c.spoil(path);
        // Exactly one line is expected per case, so lines from the previous case must go first.
        logged.clear();
        {
            auto store = SqliteStore::open(path);
            EXPECT_TRUE(store->isPersistent());
            ASSERT_FALSE(store->setAsidePath().empty());
            EXPECT_TRUE(fs::exists(store->setAsidePath()));
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_NE(logged[0].find(store->setAsidePath()), std::string::npos) << logged[0];
            // The truncated case stored k1; its absence shows that the fresh store took over
            // nothing from the broken file.
            EXPECT_FALSE(store->has("k1"));
            store->setInt("coin", 1000);
        }
        auto reopened = SqliteStore::open(path);
        EXPECT_TRUE(reopened->setAsidePath().empty());
        EXPECT_EQ(reopened->getInt("coin", 0), 1000);
    }
}

// A locked file is not a broken one: it must stay in place while the store runs without
// persistence.
TEST_F(SqliteStoreTest, StoreHeldByAnotherProgramIsLeftAlone)
{
    {
        auto store = SqliteStore::open(storePath());
        store->setInt("coin", 700);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storePath().c_str(), &other), SQLITE_OK);
    // The deleted key was never stored, so the transaction takes the lock without changing any
    // entry.
    sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM kv WHERE key='none'",
                 nullptr, nullptr, nullptr);
    {
        auto store = SqliteStore::open(storePath());
        EXPECT_FALSE(store->isPersistent());
        EXPECT_TRUE(store->setAsidePath().empty());
        // This value must stay out of the file; the last read expects 700, not 1.
        store->setInt("coin", 1);
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // In exclusive locking mode the connection keeps its locks after COMMIT, so closing it is what
    // frees the file.
    sqlite3_close(other);
    auto store = SqliteStore::open(storePath());
    EXPECT_TRUE(store->isPersistent());
    EXPECT_EQ(store->getInt("coin", 0), 700);
}

TEST_F(SqliteStoreTest, NoWritableFileKeepsValuesInMemory)
{
    // The parent folder does not exist and SQLite creates no folders, so the file cannot be
    // opened.
    auto store = SqliteStore::open(dir.file("missing-folder/UserDefault.sqlite"));
    EXPECT_FALSE(store->isPersistent());
    EXPECT_FALSE(logged.empty());
    store->setInt("coin", 5);
    EXPECT_EQ(store->getInt("coin", 0), 5);
}

TEST_F(SqliteStoreTest, GetInstanceOpensTheStoreInTheWritableFolder)
{
    auto& files = eng::FileUtils::getInstance();
    const std::string before = files.getWritablePath();
    files.setWritablePath(dir.path());
    // Dropping the instance makes the next getInstance() open the store anew: here in the new
    // folder, later to read 12 back from the file, and finally so that no store outlives the
    // temporary folder.
    eng::Store::setInstance(nullptr);
    eng::Store::getInstance().setInt("toplevel", 12);
    eng::Store::setInstance(nullptr);
    EXPECT_TRUE(fs::exists(storePath()));
    EXPECT_EQ(eng::Store::getInstance().getInt("toplevel", 1), 12);
    eng::Store::setInstance(nullptr);
    files.setWritablePath(before);
}

TEST_F(SqliteStoreTest, ThreadsMayShareTheStore)
{
    auto store = SqliteStore::open(storePath());
    std::vector<std::thread> threads;
    // Each thread uses keys of its own, so it can expect its value back however the threads
    // interleave. The index is captured by value because the loop goes on changing it.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&store, t] {
            for (int i = 0; i < 50; ++i) {
                const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
                store->setInt(key, i);
                EXPECT_EQ(store->getInt(key, -1), i);
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(store->getInt("t3_49", -1), 49);
}

// ---- a crash in the middle of a burst of writes ----------------------------------------------

namespace {

// Depends on i alone, so the parent can rebuild what the child wrote. For 27 it gives 1500 times
// 'b', then "27"; the number tells apart rounds that share a letter.
std::string bigValue(int i) { return std::string(1500, static_cast<char>('a' + i % 26)) + std::to_string(i); }

// Lays out the four bytes of i twice, lowest first: 260 gives 4, 1, 0, 0, 4, 1, 0, 0. The b % 4
// keeps the shift at 24 or less, within the width of an int.
std::vector<uint8_t> block(int i)
{
    std::vector<uint8_t> bytes(8);
    for (int b = 0; b < 8; ++b)
        bytes[b] = static_cast<uint8_t>(i >> (b % 4 * 8));
    return bytes;
}

// The child writes rounds of three values from `first` on and reports each finished round.
[[noreturn]] void writeUntilKilled(const std::string& path, int first, int reportFd)
{
    // Opened after the fork, because an SQLite connection must not be carried from one process
    // into another.
    auto store = SqliteStore::open(path);
    for (int i = first;; ++i) {
        const std::string n = std::to_string(i);
        store->setInt("n" + n, i);
        store->setString("s" + n, bigValue(i));
        store->setData("d" + n, block(i));
        // The report follows the three setters, with no flush between, so a number read by the
        // parent means that each setter alone must have made its value survive a kill.
        if (write(reportFd, &i, sizeof i) != sizeof i)
            _exit(3);
    }
}

} // namespace

TEST_F(SqliteStoreTest, KilledWriterLosesAtMostTheWriteInFlight)
{
    int first = 0;
    std::vector<int> cutRounds; // rounds a kill may have cut short
    for (int killAfter : {20, 117, 260}) {
        SCOPED_TRACE(killAfter);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(storePath(), first, fds[1]);
        }
        // With its own write end open, the parent would wait forever in the draining loop below
        // instead of reaching the end of the pipe.
        close(fds[1]);
        int lastReported = first - 1;
        int reported = 0;
        int value = 0;
        while (reported < killAfter && read(fds[0], &value, sizeof value) == sizeof value) {
            lastReported = value;
            ++reported;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Proves that the child died by the signal and did not leave early through _exit(3).
        ASSERT_TRUE(WIFSIGNALED(status));
        // Rounds reported after we stopped reading had returned too.
        while (read(fds[0], &value, sizeof value) == sizeof value)
            lastReported = value;
        close(fds[0]);
        ASSERT_GE(lastReported, first + killAfter - 1);

        auto store = SqliteStore::open(storePath());
        ASSERT_TRUE(store->isPersistent());
        ASSERT_TRUE(store->setAsidePath().empty());
        // All runs write to the same file, so this also rechecks the rounds from before earlier
        // kills.
        for (int i = 0; i <= lastReported; ++i) {
            if (std::find(cutRounds.begin(), cutRounds.end(), i) != cutRounds.end())
                continue;
            const std::string n = std::to_string(i);
            ASSERT_EQ(store->getInt("n" + n, -1), i) << n;
            ASSERT_EQ(store->getString("s" + n, ""), bigValue(i)) << n;
            ASSERT_EQ(store->getData("d" + n, {}), block(i)) << n;
        }
        // The rounds in flight: each value is either absent or whole.
        cutRounds.push_back(lastReported + 1);
        for (int i : cutRounds) {
            const std::string n = std::to_string(i);
            if (store->has("n" + n)) {
                EXPECT_EQ(store->getInt("n" + n, -1), i);
            }
            if (store->has("s" + n)) {
                EXPECT_EQ(store->getString("s" + n, ""), bigValue(i));
            }
            if (store->has("d" + n)) {
                EXPECT_EQ(store->getData("d" + n, {}), block(i));
            }
        }
        // Skips the round that may be partial: after a last report of 19, round 20 stays as the
        // kill left it and the next child starts at 21.
        first = lastReported + 2;
    }
}

// ---- a crash inside a grouped commit ---------------------------------------------------------

namespace {

constexpr int kGroupWrites = 12;
// Large enough that the group outgrows SQLite's page cache and spills pages into the log before
// its commit: the file then holds frames of a transaction that never committed.
constexpr size_t kGroupValueBytes = 300 * 1024;

// Both the filling and the tail name the generation: groupValue("new", 3) is 307,200 times 'n',
// then "new3".
std::string groupValue(const char* generation, int i)
{
    return std::string(kGroupValueBytes, generation[0]) + generation + std::to_string(i);
}

// The child rewrites every value in one group, reporting 0 when the group is open, k after its
// k-th write and kGroupWrites + 1 once it has committed, then waits after each report until it
// is told to go on (or killed).
[[noreturn]] void writeGroupUntilKilled(const std::string& path, int reportFd, int goOnFd)
{
    // Blocks until the parent answers, which pins the child at a known point. If the parent is
    // gone, the read returns 0 and the child exits.
    auto step = [&](int reached) {
        char go = 0;
        if (write(reportFd, &reached, sizeof reached) != sizeof reached || read(goOnFd, &go, 1) != 1)
            _exit(3);
    };
    auto store = SqliteStore::open(path);
    {
        // The group commits when this scope closes, so the last report below is sent only after
        // the commit.
        eng::Store::Group group(*store);
        step(0);
        for (int i = 0; i < kGroupWrites; ++i) {
            store->setString("v" + std::to_string(i), groupValue("new", i));
            step(i + 1);
        }
    }
    step(kGroupWrites + 1);
    _exit(0);
}

} // namespace

TEST_F(SqliteStoreTest, WriterKilledInsideAGroupLeavesTheOldValuesOrTheNewNeverAMix)
{
    for (int killAt : {0, 1, kGroupWrites / 2, kGroupWrites, kGroupWrites + 1}) {
        SCOPED_TRACE(killAt);
        fwtest::TempDir folder;
        const std::string path = folder.file("UserDefault.sqlite");
        {
            // This store closes before the fork, so the old values are committed and the child
            // inherits no open connection.
            auto store = SqliteStore::open(path);
            for (int i = 0; i < kGroupWrites; ++i)
                store->setString("v" + std::to_string(i), groupValue("old", i));
        }
        int report[2];
        int goOn[2];
        ASSERT_EQ(pipe(report), 0);
        ASSERT_EQ(pipe(goOn), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            close(goOn[1]);
            writeGroupUntilKilled(path, report[1], goOn[0]);
        }
        // Once only the child holds these ends, its early death ends the read below, and the check
        // on reached fails instead of the test hanging.
        close(report[1]);
        close(goOn[0]);
        int reached = -1;
        // Answers every report except the one awaited. For killAt 6 it releases 0 to 5 and leaves
        // the child blocked at 6. Starting from -1 makes killAt 0 read one report too.
        while (reached < killAt && read(report[0], &reached, sizeof reached) == sizeof reached) {
            if (reached < killAt) {
                ASSERT_EQ(write(goOn[1], "g", 1), 1);
            }
        }
        ASSERT_EQ(reached, killAt);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(report[0]);
        close(goOn[1]);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto store = SqliteStore::open(path);
        ASSERT_TRUE(store->isPersistent());
        ASSERT_TRUE(store->setAsidePath().empty());
        // At 12 all writes are done but the group is still open, so the old values must remain;
        // only 13 is reported after the commit.
        const char* expected = killAt > kGroupWrites ? "new" : "old";
        for (int i = 0; i < kGroupWrites; ++i) {
            // Compared with ASSERT_TRUE so that a failure prints the last 8 characters and not 300
            // KiB; the min keeps substr in range for an empty value.
            const std::string value = store->getString("v" + std::to_string(i), "");
            ASSERT_TRUE(value == groupValue(expected, i))
                << "value " << i << " ends in \"" << value.substr(value.size() - std::min<size_t>(value.size(), 8))
                << "\", not in " << expected << i;
        }
    }
}
