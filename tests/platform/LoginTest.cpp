/*
 * Tests the login and profile code and the picture cache, from the digest that names a cached file
 * up to real downloads over loopback. LoginTest gives each test a fresh writable folder, a
 * recording host and empty listener slots. Host callbacks and download results travel through the
 * Director's main thread queue, so a test has to drain that queue before it can see them, while
 * handleUserData and handleResponse are called directly. The listener slots, the current user and
 * the log sink are shared by the whole process and are cleared again after use.
 */
#include "LoopbackHttpServer.h"
#include "RecordingHost.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "platform/FBHelper.h"
#include "platform/HostCallbacks.h"
#include "platform/Md5.h"
#include "platform/NetTools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::vector<char> readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<char> photoPng() { return readBytes(fs::path(FW_TEST_DIR) / "platform/fixtures/photo.png"); }

// A missing response gets status 0, a failed one 404 and a good one 200, so the three fields agree
// with each other as they would in a real reply.
eng::HttpResponse response(bool got, bool ok, std::vector<char> body)
{
    eng::HttpResponse r;
    r.gotResponse = got;
    r.succeeded = ok;
    r.statusCode = got ? (ok ? 200 : 404) : 0;
    r.body = std::move(body);
    return r;
}

} // namespace

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::getInstance()->reset();
        // The process id keeps test programs that run side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("fw_login_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        eng::FileUtils::getInstance().setWritablePath(dir.string());
        FBHelper::currentUser.clear();
    }
    void TearDown() override
    {
        // The listeners capture locals of the finished test body by reference, so the slots are
        // emptied before the reset and the clean-up that follow.
        FBHelper::_onLoginListener = nullptr;
        FBHelper::_onPermissionListener = nullptr;
        FBHelper::_onLogoutListener = nullptr;
        FBHelper::_onUserPhotoDonwloadListener = nullptr;
        FBHelper::currentUser.clear();
        eng::Director::getInstance()->reset();
        fs::remove_all(dir);
    }
    // Files in the cache folder, temporary ones included.
    size_t cacheFiles() const
    {
        size_t n = 0;
        // With an error code the iterator of a folder that cannot be opened is simply at its end,
        // so a folder not yet created counts as 0 files instead of throwing. Subfolders are
        // neither counted nor entered.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec))
            n += e.is_regular_file() ? 1 : 0;
        return n;
    }
    // Constructed with the fixture, so it is already the backend when SetUp runs, and it is taken
    // out again by its destructor after TearDown.
    platformtest::RecordingHost host;
    fs::path dir;
};

TEST(Md5, Rfc1321TestSuite)
{
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : vectors)
        EXPECT_EQ(Md5::hex(text), digest) << text;
}

TEST_F(LoginTest, CacheNameIsTheUrlDigestInTheWritableFolder)
{
    const std::string url = "https://graph.facebook.com/42/picture?type=large";
    const std::string path = NetTools::getLocalFullFileNameByUrl(url.c_str());
    // A URL holds slashes and question marks that cannot stand in a file name; its digest is 32
    // hex digits whatever the URL's length. The name depends on nothing but the URL, so a later
    // lookup finds the same file.
    EXPECT_EQ(path, eng::FileUtils::getInstance().getWritablePath() + Md5::hex(url));
    EXPECT_EQ(path, NetTools::getLocalFullFileNameByUrl(url.c_str()));
    const std::string name = fs::path(path).filename().string();
    ASSERT_EQ(name.size(), 32u);
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(FBUserInfo, PhotoUrlTable)
{
    // The size is added with "?" when the URL has no query and with "&" when it has one, and not a
    // second time when it is there already. Other hosts, text without a scheme and empty text come
    // back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"https://graph.facebook.com/1/picture", "https://graph.facebook.com/1/picture?type=large"},
        {"https://graph.facebook.com/1/picture?width=9", "https://graph.facebook.com/1/picture?width=9&type=large"},
        {"https://graph.facebook.com/1/picture?type=large", "https://graph.facebook.com/1/picture?type=large"},
        {"https://x.com/a?type=large&facebook=1", "https://x.com/a?type=large&facebook=1"},
        {"https://cdn.example.com/me.png", "https://cdn.example.com/me.png"},
        {"facebook.com/me", "facebook.com/me"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(FBUserInfo::largePhotoUrl(in), out) << in;
}

TEST(FBUserInfo, ProfileParseTable)
{
    struct Case {
        const char* json;
        const char* fields; // uid|name|phone|email|photo, or "kept" for unchanged
    };
    // A text "Uid" decides whether the profile is taken at all: without it, or with a number in
    // its place, no field changes. Once it is there, every other field is replaced, and one that
    // is absent or of the wrong type becomes empty.
    const Case cases[] = {
        {"", "kept"},
        {"not json", "kept"},
        {"{}", "kept"},
        {"[]", "kept"},
        {"{\"DisplayName\":\"N\"}", "kept"},
        {"{\"Uid\":5,\"DisplayName\":\"N\"}", "kept"},
        {"{\"Uid\":\"u1\"}", "u1||||"},
        {"{\"Uid\":\"u1\",\"DisplayName\":7,\"PhoneNumber\":null,\"Email\":[],\"PhotoUrl\":{}}", "u1||||"},
        {"{\"Uid\":\"u1\",\"DisplayName\":\"Ann \\u00e9\",\"PhoneNumber\":\"+1\",\"Email\":\"a@b.c\","
         "\"PhotoUrl\":\"https://graph.facebook.com/u1/picture\"}",
         "u1|Ann \xc3\xa9|+1|a@b.c|https://graph.facebook.com/u1/picture?type=large"},
    };
    for (const Case& c : cases) {
        FBUserInfo info;
        // Starting from old values tells "kept" apart from "cleared": {"Uid":"u1"} must turn
        // "old|Old|||" into "u1||||", dropping the old name too.
        info.uid = "old";
        info.displayName = "Old";
        info.parseJson(c.json);
        const std::string fields = info.uid + "|" + info.displayName + "|" + info.phoneNumber + "|" +
                                   info.email + "|" + info.photoUrl;
        EXPECT_EQ(fields, std::string(c.fields) == "kept" ? "old|Old|||" : c.fields) << c.json;
    }
    FBUserInfo info;
    info.parseJson(nullptr);
    EXPECT_EQ(info.uid, "");
    // Nesting a million deep is refused like any object without "Uid", not a stack overflow.
    const int depth = 1000000;
    std::string deep;
    for (int i = 0; i < depth; ++i)
        deep += "{\"a\":";
    // One closing brace for each opening one keeps the text well formed, so its depth is the one
    // unusual thing about it.
    deep += "0" + std::string(depth, '}');
    info.parseJson(deep.c_str());
    EXPECT_EQ(info.uid, "");
}

TEST_F(LoginTest, LoginAsksForDefaultPermissionsAndLogoutSendsNoResult)
{
    FBHelper::login("");
    // Null and empty text both stand for the default permission list; a list that is given goes
    // out as it is.
    FBHelper::login(nullptr);
    FBHelper::login("email");
    FBHelper::logout();
    const std::vector<std::string> expected = {
        "FacebookHelper.logInWithReadPermissions(\"public_profile,email\")",
        "FacebookHelper.logInWithReadPermissions(\"public_profile,email\")",
        "FacebookHelper.logInWithReadPermissions(\"email\")",
        "FacebookHelper.logout()",
    };
    EXPECT_EQ(host.texts, expected);
    // With the class gone the question has no answer, and that reads as logged out.
    host.missingClasses.insert(HostClass::FacebookHelper);
    EXPECT_FALSE(FBHelper::isLogged());
}

TEST_F(LoginTest, CallbacksWaitForTheMainThreadAndAnEmptySlotDropsThem)
{
    std::vector<std::string> got;
    std::vector<std::string> logged;
    eng::Log::setSink([&](const std::string& line) { logged.push_back(line); });
    FBHelper::_onLoginListener = [&](int code, const char* msg) {
        got.push_back("login " + std::to_string(code) + " " + msg);
        // The listener empties its own slot on the first result, which sets up the second login as
        // one that arrives with nobody listening.
        FBHelper::_onLoginListener = nullptr;
    };
    FBHelper::_onPermissionListener = [&](int code, const char* msg) {
        got.push_back("permission " + std::to_string(code) + " " + msg);
    };
    FBHelper::_onLogoutListener = [&](int code) { got.push_back("logout " + std::to_string(code)); };
    std::thread hostThread([] {
        HostCallbacks::onLogin(0, "ok");
        HostCallbacks::onLogin(2, "late"); // its slot is empty by then
        HostCallbacks::onPermission(1, "denied");
        HostCallbacks::onLogout(0);
        HostCallbacks::onUserInfo("{\"Uid\":\"u\",\"Email\":\"secret@mail.test\",\"PhoneNumber\":\"+4412345\"}");
    });
    // Joining first means every callback has been posted, and got can be read without a race. It
    // is still empty because nothing runs on the host's own thread.
    hostThread.join();
    EXPECT_TRUE(got.empty());
    eng::Director::getInstance()->getMainThreadQueue().drain();
    // The sink refers to a local vector, so it is removed before the assertions, one of which can
    // leave the test early.
    eng::Log::setSink(nullptr);
    const std::vector<std::string> expected = {"login 0 ok", "permission 1 denied", "logout 0"};
    EXPECT_EQ(got, expected);
    // Five callbacks leave a single log line, and that line must carry neither the mail address
    // nor the phone number of the profile.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].find("secret"), std::string::npos);
    EXPECT_EQ(logged[0].find("12345"), std::string::npos);
}

TEST_F(LoginTest, ProfileRefreshResetsFieldsAndReportsACachedPhotoAtOnce)
{
    const std::string url = "https://cdn.example.com/me.png";
    // With the picture already in the cache, the listener has heard its path by the time
    // handleUserData returns; no request is waited for and no queue is drained.
    ASSERT_TRUE(NetTools::storeWhole(NetTools::getLocalFullFileNameByUrl(url.c_str()), photoPng()));
    std::vector<std::string> photos;
    FBHelper::_onUserPhotoDonwloadListener = [&](const char* path) { photos.push_back(path); };
    host.answers[HostMethodId::FacebookHelper_getCurrentUserInfo] =
        std::string("{\"Uid\":\"u9\",\"DisplayName\":\"Bo\",\"PhotoUrl\":\"" + url + "\"}");
    FBHelper::handleUserData(false);
    EXPECT_EQ(FBHelper::currentUser.displayName, "Bo");
    EXPECT_EQ(photos, std::vector<std::string>{NetTools::getLocalFullFileNameByUrl(url.c_str())});
    // A profile without "Uid" (or a host without the method) leaves every field empty.
    host.answers[HostMethodId::FacebookHelper_getCurrentUserInfo] = std::string("{\"DisplayName\":\"X\"}");
    FBHelper::handleUserData(false);
    EXPECT_EQ(FBHelper::currentUser.uid, "");
    EXPECT_EQ(FBHelper::currentUser.displayName, "");
    // A leftover uid shows that the fields are reset even when the host cannot answer, since the
    // fallback profile "{}" has no "Uid" to overwrite it with.
    FBHelper::currentUser.uid = "stale";
    host.missingClasses.insert(HostClass::FacebookHelper);
    FBHelper::handleUserData(false);
    EXPECT_EQ(FBHelper::currentUser.uid, "");
    EXPECT_EQ(photos.size(), 1u);
}

TEST_F(LoginTest, ResponsesStoreOnlyWholePictures)
{
    const std::string url = "http://127.0.0.1/p.png";
    const std::string path = NetTools::getLocalFullFileNameByUrl(url.c_str());
    struct Case {
        eng::HttpResponse reply;
        const char* outcome;
    };
    // Code 1 means no response and code 2 a failed one, even if its body is a perfect picture. The
    // fourth body has the eight PNG signature bytes and two zeros, so a check of the signature
    // alone would wrongly accept it.
    const Case cases[] = {
        {response(false, false, {}), "error 1"},
        {response(true, false, photoPng()), "error 2"},
        {response(true, true, {'h', 'i'}), "parse"},
        {response(true, true, {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n', 0, 0}), "parse"},
        {response(true, true, photoPng()), "success"},
    };
    for (const Case& c : cases) {
        fs::remove(path);
        std::string outcome;
        auto tools = NetTools::create();
        tools->onSuccess = [&](const char*) { outcome = "success"; };
        tools->onError = [&](const char*, int code) { outcome = "error " + std::to_string(code); };
        tools->onParseError = [&](const char*) { outcome = "parse"; };
        tools->handleResponse(url, c.reply, true);
        EXPECT_EQ(outcome, c.outcome);
        if (outcome == "success") {
            EXPECT_EQ(readBytes(path), photoPng());
            // Exactly one file means that the temporary side file is gone as well as that the
            // picture is there.
            EXPECT_EQ(cacheFiles(), 1u);
        } else {
            EXPECT_EQ(cacheFiles(), 0u) << c.outcome;
        }
    }
}

TEST_F(LoginTest, FailedWriteLeavesNoFile)
{
    // The cache name is taken by a folder: the write goes to the side file, the rename fails.
    const std::string url = "http://127.0.0.1/blocked.png?access_token=tok3n";
    const std::string path = NetTools::getLocalFullFileNameByUrl(url.c_str());
    // A folder with something in it cannot be deleted by a plain remove either, so the name stays
    // taken throughout.
    fs::create_directories(fs::path(path) / "inside");
    std::string outcome;
    std::vector<std::string> logged;
    eng::Log::setSink([&](const std::string& line) { logged.push_back(line); });
    auto tools = NetTools::create();
    tools->onSuccess = [&](const char*) { outcome = "success"; };
    tools->onError = [&](const char*, int code) { outcome = "error " + std::to_string(code); };
    tools->handleResponse(url, response(true, true, photoPng()), true);
    eng::Log::setSink(nullptr);
    EXPECT_EQ(outcome, "error 3");
    // Folders are not counted, so 0 means that the side file was cleaned up after the failed
    // rename.
    EXPECT_EQ(cacheFiles(), 0u);
    ASSERT_EQ(logged.size(), 1u);
    // The query of a picture URL can carry an access token, so the log line about the failure must
    // leave it out.
    EXPECT_EQ(logged[0].find("tok3n"), std::string::npos) << logged[0];
    EXPECT_FALSE(NetTools::storeWhole((dir / "no/such/folder/x").string(), photoPng()));
}

TEST_F(LoginTest, EachDownloadIsFreedWhenItsRequestEnds)
{
    const int before = NetTools::liveCount();
    bool called = false;
    NetTools::asyncLoadImageFromUrl("http://127.0.0.1:1/none.png", [&](const char* path) {
        called = true;
        EXPECT_EQ(path, nullptr);
    }, false);
    // The object must outlive the call that started it, as its answer comes later. It is counted
    // from the main thread, which has not drained the queue yet.
    EXPECT_EQ(NetTools::liveCount(), before + 1);
    eng::HttpClient::getInstance().waitIdle();
    // The answer is posted to the main thread queue, so waiting for the client alone is not
    // enough. The limit of 100 rounds turns a lost answer into a failed test instead of a hang.
    for (int i = 0; i < 100 && !called; ++i)
        eng::Director::getInstance()->getMainThreadQueue().drain();
    EXPECT_TRUE(called);
    EXPECT_EQ(NetTools::liveCount(), before);
}

TEST_F(LoginTest, LoopbackDownloadCachesPicturesOnly)
{
    const std::vector<char> png = photoPng();
    platformtest::LoopbackHttpServer server({
        {"/photo.png", {200, "image/png", std::string(png.begin(), png.end())}},
        {"/page", {200, "text/html", "<html>not a picture</html>"}},
    });
    ASSERT_TRUE(server.ok());
    // Runs one download to its end and turns the three possible outcomes into text: the path,
    // "(none)" for a null path, and "(no answer)" when the callback did not come within 1000
    // rounds.
    auto fetch = [&](const std::string& url) {
        std::optional<std::string> result;
        NetTools::asyncLoadImageFromUrl(url.c_str(), [&](const char* path) {
            result = path ? path : "(none)";
        }, true);
        for (int i = 0; i < 1000 && !result; ++i) {
            eng::HttpClient::getInstance().waitIdle();
            eng::Director::getInstance()->getMainThreadQueue().drain();
        }
        return result.value_or("(no answer)");
    };
    const std::string photoUrl = server.url("/photo.png");
    EXPECT_EQ(fetch(photoUrl), NetTools::getLocalFullFileNameByUrl(photoUrl.c_str()));
    EXPECT_EQ(readBytes(NetTools::getLocalFullFileNameByUrl(photoUrl.c_str())), png);
    EXPECT_EQ(fetch(server.url("/missing")), "(none)");
    // The page arrives with status 200, so it is refused for its content and not for its status;
    // only the photo is left in the cache.
    EXPECT_EQ(fetch(server.url("/page")), "(none)");
    EXPECT_EQ(cacheFiles(), 1u);
}
