#include "engine/core/Log.h"
#include "engine/platform/SqliteStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Both stores the game can run on; a group must mean the same on either.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<eng::Store>(const std::string& path)> make;
};

const StoreKind kStoreKinds[] = {
    {"sqlite", [](const std::string& path) { return std::unique_ptr<eng::Store>(eng::SqliteStore::open(path)); }},
    {"memory", [](const std::string&) { return eng::Store::createInMemory(); }},
};

class StoreGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Log::setSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override { eng::Log::setSink({}); }

    // Runs check on a fresh store of each kind that holds coin = 100 and gift = "box".
    void forEachStore(const std::function<void(eng::Store&)>& check)
    {
        for (const StoreKind& kind : kStoreKinds) {
            SCOPED_TRACE(kind.name);
            fwtest::TempDir folder;
            auto store = kind.make(folder.file("UserDefault.sqlite"));
            store->setInt("coin", 100);
            store->setString("gift", "box");
            check(*store);
        }
        EXPECT_TRUE(logged.empty()) << logged.front();
    }

    std::vector<std::string> logged;
};

// What a second program reading the file sees: the committed value of key, or "" when absent.
std::string committedValue(const std::string& path, const std::string& key)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string value;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

} // namespace

TEST_F(StoreGroupTest, LeavingTheScopeKeepsTheWritesAndReadsSeeThemAtOnce)
{
    forEachStore([](eng::Store& store) {
        {
            eng::Store::Group group(store);
            store.setInt("coin", 40);
            store.setInt("booster4", 5);
            store.remove("gift");
            EXPECT_EQ(store.getInt("coin", 0), 40);
            EXPECT_EQ(store.getInt("booster4", 0), 5);
            EXPECT_FALSE(store.has("gift"));
            // A flush inside the group is harmless: the commit is still to come.
            store.flush();
        }
        EXPECT_EQ(store.getInt("coin", 0), 40);
        EXPECT_EQ(store.getInt("booster4", 0), 5);
        EXPECT_FALSE(store.has("gift"));
    });
}

TEST_F(StoreGroupTest, CancelPutsBackWhatTheGroupReplaced)
{
    forEachStore([](eng::Store& store) {
        eng::Store::Group group(store);
        store.setInt("coin", 40);
        store.setInt("coin", 30);
        store.setString("coin", "now a string");
        store.remove("gift");
        store.setInt("booster4", 5);
        group.cancel();
        EXPECT_EQ(store.getInt("coin", 0), 100);
        EXPECT_EQ(store.getString("gift", ""), "box");
        EXPECT_FALSE(store.has("booster4"));
        // The group is over: later writes in the scope commit one by one, and so stay.
        store.setInt("coin", 7);
        group.cancel();
        EXPECT_EQ(store.getInt("coin", 0), 7);
    });
}

TEST_F(StoreGroupTest, InnerGroupsJoinTheOuterOne)
{
    struct Case {
        const char* name;
        bool cancelInner;
        bool cancelOuter;
        int coin;         // expected at the end
        int booster;      // written by the inner group, 0 when dropped
        const char* gift; // written by the outer group after the inner one ended
    };
    const Case cases[] = {
        {"both kept", false, false, 40, 5, "bow"},
        {"inner cancelled", true, false, 40, 0, "bow"},
        {"outer cancelled drops the kept inner writes too", false, true, 100, 0, "box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forEachStore([&c](eng::Store& store) {
            {
                eng::Store::Group outer(store);
                store.setInt("coin", 40);
                {
                    eng::Store::Group inner(store);
                    store.setInt("booster4", 5);
                    EXPECT_EQ(store.getInt("coin", 0), 40);
                    if (c.cancelInner)
                        inner.cancel();
                }
                store.setString("gift", "bow");
                if (c.cancelOuter)
                    outer.cancel();
            }
            EXPECT_EQ(store.getInt("coin", 0), c.coin);
            EXPECT_EQ(store.getInt("booster4", 0), c.booster);
            EXPECT_EQ(store.getString("gift", ""), c.gift);
        });
    }
}

TEST_F(StoreGroupTest, EndingAnOuterGroupFirstEndsTheInnerOneKeepingItsWrites)
{
    forEachStore([](eng::Store& store) {
        auto outer = std::make_unique<eng::Store::Group>(store);
        eng::Store::Group inner(store);
        store.setInt("coin", 40);
        outer->commit();
        outer.reset();
        // A group opened now sits where the inner one was; the inner one's end must not touch it.
        eng::Store::Group next(store);
        store.setInt("booster4", 5);
        inner.cancel();
        EXPECT_EQ(store.getInt("booster4", 0), 5);
        next.cancel();
        EXPECT_EQ(store.getInt("coin", 0), 40);
        EXPECT_FALSE(store.has("booster4"));
    });
}

TEST_F(StoreGroupTest, OtherProgramsSeeAGroupOnlyWhenTheOutermostGroupEnds)
{
    fwtest::TempDir folder;
    const std::string path = folder.file("UserDefault.sqlite");
    auto store = eng::SqliteStore::open(path);
    store->setString("coin", "100");
    EXPECT_EQ(committedValue(path, "coin"), "100");
    {
        eng::Store::Group outer(*store);
        store->setString("coin", "40");
        {
            eng::Store::Group inner(*store);
            store->setString("booster4", "5");
        }
        EXPECT_EQ(committedValue(path, "coin"), "100");
        EXPECT_EQ(committedValue(path, "booster4"), "");
    }
    EXPECT_EQ(committedValue(path, "coin"), "40");
    EXPECT_EQ(committedValue(path, "booster4"), "5");
    store->setString("coin", "30");
    EXPECT_EQ(committedValue(path, "coin"), "30");
    EXPECT_TRUE(logged.empty());
}
