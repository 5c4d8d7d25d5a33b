/*
 * Checks how save data travels to the host's cloud storage and how answers come back. Single
 * values are sent only while the player is logged in, whereas requests for a whole save go out
 * without that question. The index of saves is parsed from JSON, appended to a list and sorted by
 * topLevel, highest first. Answers from the host thread wait for the main thread queue, then go to
 * static listener slots that the fixture empties after each test.
 */
#include "RecordingHost.h"
#include "engine/core/Director.h"
#include "platform/FHelper.h"
#include "platform/HostCallbacks.h"
#include "platform/HostState.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Owns the DeviceData entries of its list and releases them on destruction, so a test can leave
// its scope at any point. text() writes an entry as id:topLevel:totalCoins, for example "y:40:2",
// with a space between entries.
struct IndexList {
    pro::List<DeviceData> list;
    ~IndexList() { DeviceData::releaseAll(list); }
    std::string text() const
    {
        std::string out;
        for (const DeviceData& d : list)
            out += std::string(out.empty() ? "" : " ") + d.id() + ":" + std::to_string(d.topLevel) +
                   ":" + std::to_string(d.totalCoins);
        return out;
    }
};

} // namespace

class CloudTransportTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::getInstance()->reset(); }
    void TearDown() override
    {
        // The listeners capture test locals by reference and the slots are static, so a listener
        // must not outlive its test.
        FHelper::_onUploadListener = nullptr;
        FHelper::_onDownloadListener = nullptr;
        FHelper::_onDownloadGameIndexListener = nullptr;
        eng::Director::getInstance()->reset();
    }
    platformtest::RecordingHost host;
};

TEST_F(CloudTransportTest, SingleValuesUseTheirKeyPathsOnlyWhileLoggedIn)
{
    FHelper::uploadTopLevel(31);
    FHelper::uploadCoin(900);
    FHelper::uploadLevelStar(12, 3);
    FHelper::uploadBooster(6, 2);
    // Only the storage call is checked here, because the login question itself is recorded even
    // when the answer is no.
    EXPECT_TRUE(host.callsOf(HostMethodId::FirebaseStorageHelper_setGameSaveData).empty());

    host.answers[HostMethodId::FacebookHelper_isLoggedIn] = true;
    host.texts.clear();
    FHelper::uploadTopLevel(31);
    FHelper::uploadCoin(900);
    FHelper::uploadLevelStar(12, 3);
    FHelper::uploadBooster(6, 2);
    // Every upload asks for the login state again, so a logout between two uploads takes effect at
    // once. The number goes into the key: level 12 with 3 stars becomes "levelData/Level_12" with
    // the value 3.
    const std::vector<std::string> expected = {
        "FacebookHelper.isLoggedIn()",
        "FirebaseStorageHelper.setGameSaveData(\"topLevel\", 31)",
        "FacebookHelper.isLoggedIn()",
        "FirebaseStorageHelper.setGameSaveData(\"totalCoins\", 900)",
        "FacebookHelper.isLoggedIn()",
        "FirebaseStorageHelper.setGameSaveData(\"levelData/Level_12\", 3)",
        "FacebookHelper.isLoggedIn()",
        "FirebaseStorageHelper.setGameSaveData(\"boosterData/Booster_6\", 2)",
    };
    EXPECT_EQ(host.texts, expected);
}

TEST_F(CloudTransportTest, WholeSaveRequestsNeedNoLogin)
{
    FHelper::uploadLevelData("{\"a\":1}");
    FHelper::downloadLevelData("dev-1");
    FHelper::downloadGameDataIndex();
    // The list holds no isLoggedIn entry, so even asking the question would fail the test.
    const std::vector<std::string> expected = {
        "FirebaseStorageHelper.uploadGameData(\"{\"a\":1}\")",
        "FirebaseStorageHelper.downloadGameData(\"dev-1\")",
        "FirebaseStorageHelper.downloadGameDataIndex()",
    };
    EXPECT_EQ(host.texts, expected);
}

// Entries with equal levels need not keep their order. From a:20 b:20 c:30, one exchange of the
// first and last entries gives c b a, which leaves b ahead of a. In the first case y and z, both
// at 40, stay as they were.
TEST_F(CloudTransportTest, IndexIsReadAndSortedByExchanges)
{
    struct Case {
        const char* json;
        std::string sorted;
    };
    // A missing member gives an empty id or 0. The value 4294967296 is 2 to the power 32, too
    // large for a 32-bit integer, and is read as 0 rather than cut down.
    const Case cases[] = {
        {"[{\"deviceId\":\"x\",\"topLevel\":12,\"totalCoins\":1},"
         "{\"deviceId\":\"y\",\"topLevel\":40,\"totalCoins\":2},"
         "{\"deviceId\":\"z\",\"topLevel\":40,\"totalCoins\":3}]",
         "y:40:2 z:40:3 x:12:1"},
        {"[{\"deviceId\":\"a\",\"topLevel\":20},{\"deviceId\":\"b\",\"topLevel\":20},"
         "{\"deviceId\":\"c\",\"topLevel\":30}]",
         "c:30:0 b:20:0 a:20:0"},
        {"[]", ""},
        {"[{\"topLevel\":5}]", ":5:0"},
        // Wrong types are taken as missing members; elements that are not objects are skipped.
        {"[{\"deviceId\":7,\"topLevel\":\"9\",\"totalCoins\":1.5},3,\"s\",null,[],"
         "{\"deviceId\":\"big\",\"topLevel\":4294967296}]",
         ":0:0 big:0:0"},
    };
    for (const Case& c : cases) {
        // Parsing adds to the list it is given, so each case needs a fresh one.
        IndexList index;
        FHelper::jsonToDeviceData(c.json, index.list);
        EXPECT_EQ(index.text(), c.sorted) << c.json;
    }
}

// The entry already present takes part in the sort: n with 30 is added last but ends up ahead of
// old with 25.
TEST_F(CloudTransportTest, IndexAppendsAndSortsWholeList)
{
    IndexList index;
    index.list.add(DeviceData::make("old", 25, 7));
    FHelper::jsonToDeviceData("[{\"deviceId\":\"n\",\"topLevel\":30}]", index.list);
    EXPECT_EQ(index.text(), "n:30:0 old:25:7");
}

TEST_F(CloudTransportTest, MalformedIndexChangesNothing)
{
    // Nested a million deep, unclosed: refused as it is read, without exhausting the stack.
    const std::string deep(1000000, '[');
    for (const char* bad : std::initializer_list<const char*>{"", "{", "{\"deviceId\":\"a\"}", "12", "[{\"topLevel\":1},", nullptr, deep.c_str()}) {
        IndexList index;
        // The two entries are deliberately out of order, so refused input that still triggered the
        // sort would show up as "high" before "low".
        index.list.add(DeviceData::make("low", 2, 0));
        index.list.add(DeviceData::make("high", 9, 0));
        FHelper::jsonToDeviceData(bad, index.list);
        // The message keeps at most 32 characters, since one input is a million long, and null is
        // handled apart because a std::string cannot be built from it.
        EXPECT_EQ(index.text(), "low:2:0 high:9:0") << (bad ? std::string(bad).substr(0, 32) : "(null)");
    }
}

// The slot is looked up when a queued answer runs, not when the host reports it. Both downloads
// are queued while a listener is set, but the first one empties the slot, so "second" is dropped
// and the later answers still arrive in order.
TEST_F(CloudTransportTest, AnswersFromTheHostThreadWaitForTheMainThread)
{
    std::vector<std::string> got;
    FHelper::_onDownloadListener = [&](int code, const char* json, const char* err) {
        got.push_back("download " + std::to_string(code) + " " + json + " " + err);
        FHelper::_onDownloadListener = nullptr; // a handler may empty its own slot
    };
    FHelper::_onUploadListener = [&](int code, const char* msg) {
        got.push_back("upload " + std::to_string(code) + " " + msg);
    };
    FHelper::_onDownloadGameIndexListener = [&](int code, const char* json, const char*) {
        got.push_back("index " + std::to_string(code) + " " + json);
    };
    std::thread hostThread([] {
        HostCallbacks::onDownloadGameSaveResult(0, "{}", "");
        HostCallbacks::onDownloadGameSaveResult(0, "second", ""); // finds the slot empty
        HostCallbacks::onGameSaveUploadResult(3, "quota");
        HostCallbacks::onDownloadGameSaveIndexResult(0, "[]", "");
    });
    hostThread.join();
    EXPECT_TRUE(got.empty());
    eng::Director::getInstance()->getMainThreadQueue().drain();
    const std::vector<std::string> expected = {"download 0 {} ", "upload 3 quota", "index 0 []"};
    EXPECT_EQ(got, expected);
}

// Without a stored state the host is told level 1 and that ads are not switched off. These
// questions are answered directly on the calling thread, with no queue to drain.
TEST(HostState, SafeAnswersBeforeSetAndAfterClear)
{
    // The state is shared by the whole process, so it is cleared first to make the defaults
    // visible whatever ran before.
    HostState::clear();
    EXPECT_EQ(HostCallbacks::getTopLevel(), 1);
    EXPECT_FALSE(HostCallbacks::isNoAds());
    HostState::setTopLevel(57);
    HostState::setNoAds(true);
    int level = 0;
    bool noAds = false;
    std::thread hostThread([&] {
        level = HostCallbacks::getTopLevel();
        noAds = HostCallbacks::isNoAds();
    });
    // The thread writes to plain local variables, so they may be read only after the join.
    hostThread.join();
    EXPECT_EQ(level, 57);
    EXPECT_TRUE(noAds);
    HostState::clear();
    EXPECT_EQ(HostCallbacks::getTopLevel(), 1);
    EXPECT_FALSE(HostCallbacks::isNoAds());
}
