/*
 * Stands in for a phone's services on the desktop. Every request enters through call(), which
 * records it, picks an answer function by the owning class and returns a direct value at once.
 * Results that a device would report later are put into _pending by later(); tick() counts them
 * down on the director's main-thread queue and then fires the matching host callback. Scripts and
 * result codes are read when the request is made, so changing them afterwards leaves answers
 * already waiting as they were. The cloud requests touch their files at request time too, and only
 * the report waits.
 */
#include "host/desktop/SimulatedHost.h"

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "platform/HostCallbacks.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A missing argument and one of another type both read as empty text, since get_if gives null on a
// mismatch where get would throw.
std::string textAt(const HostArgs& args, size_t i)
{
    const std::string* s = i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
    return s ? *s : "";
}

// Works like textAt with 0 as the fallback, so a video request without its argument is answered as
// type 0.
int intAt(const HostArgs& args, size_t i)
{
    const int* n = i < args.size() ? std::get_if<int>(&args[i]) : nullptr;
    return n ? *n : 0;
}

std::vector<std::string> split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // min turns npos into the text's length, so the last piece needs no separator after it. Empty
    // pieces are dropped: "a||b" gives "a" at 0, nothing at 2, "b" at 3, and start then becomes 5,
    // past the length 4, which ends the loop.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(sep, start), text.size());
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// A device id names a folder of the simulated cloud: plain characters only.
bool isSafeName(const std::string& name)
{
    if (name.empty() || name.size() > 64)
        return false;
    // Neither a dot nor a slash passes, so a name such as ".." or "a/b" cannot lead the joined
    // path to another folder.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

// A file that can't be read and an empty one look the same to the caller; parseObject turns both
// into an empty object.
std::string readFile(const std::string& path)
{
    auto text = eng::FileUtils::getInstance().getStringFromFile(path);
    return text ? *text : "";
}

rapidjson::Document parseObject(const std::string& text)
{
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    // Empty text, broken JSON and JSON of another kind, such as "[1]", all become {}, so callers
    // can look up and add members without checking first.
    if (doc.HasParseError() || !doc.IsObject())
        doc.SetObject();
    return doc;
}

std::string write(const rapidjson::Value& value)
{
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    value.Accept(writer);
    return out.GetString();
}

int intMember(const rapidjson::Value& obj, const char* key, int fallback)
{
    auto it = obj.FindMember(key);
    // IsInt comes before GetInt because rapidjson asserts on a value of another type. A text, a
    // fraction or a number too big for an int gives the fallback, just like a missing key.
    return it != obj.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : fallback;
}

} // namespace

SimulatedHost& SimulatedHost::getInstance()
{
    static SimulatedHost instance;
    return instance;
}

void SimulatedHost::install() { HostCall::setBackend(this); }

// The files in the cloud folder, the device id and the tick token stay as they are. A tick still
// queued from before finds _pending empty and does not post itself again.
void SimulatedHost::reset()
{
    _calls.clear();
    _pending.clear();
    _delayFrames = 30;
    _videoRewarded = true;
    _purchaseScript.clear();
    _videoScript.clear();
    _twiceGapFrames = 0;
    _lateFrames = 600;
    _priceList.clear();
    _priceListScripted = false;
    _loginCode = 0;
    _indexCode = 0;
    _uploadCode = 0;
    _downloadCode = 0;
    _loggedIn = false;
    _bannerShown = false;
    _inAppQueried = false;
    _subsQueried = false;
    _inAppSkus.clear();
}

const char* SimulatedHost::profileJson()
{
    return "{\"Uid\":\"desktop-player\",\"DisplayName\":\"Desktop Player\","
           "\"PhoneNumber\":\"\",\"Email\":\"player@example.com\",\"PhotoUrl\":\"\"}";
}

std::string SimulatedHost::cloudFolder() const
{
    // Joined without a separator, so the writable path has to end in a slash.
    return eng::FileUtils::getInstance().getWritablePath() + "simulated_cloud/";
}

// Answers come on later frames: a tick task re-posts itself to the main-thread queue once per
// frame while answers are waiting, and hands each one to the host callbacks when its time is up,
// as a device's own thread would.
void SimulatedHost::later(std::function<void()> answer, int frames)
{
    // Any count below 1, the default -1 included, means the usual delay as it is set now; later
    // changes to _delayFrames don't move this answer.
    _pending.push_back({frames < 1 ? _delayFrames : frames, std::move(answer)});
    // The queued task owns the only lasting reference to the token, so a live token means a tick
    // is already waiting. Posting a second one would count every answer down twice per frame.
    if (!_tickToken.expired())
        return;
    auto token = std::make_shared<int>(0);
    _tickToken = token;
    eng::Director::getInstance()->performFunctionInMainThread([this, token] { tick(); });
}

void SimulatedHost::tick()
{
    // Due answers are moved out before any of them runs, because an answer can lead the game back
    // into later(), which grows _pending and would invalidate the iterator.
    std::vector<std::function<void()>> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        // The count drops before the test, so an answer queued with 1 goes out on the next tick
        // and one queued with 30 on the thirtieth.
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(it->answer));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    if (!_pending.empty()) {
        auto token = std::make_shared<int>(0);
        _tickToken = token;
        eng::Director::getInstance()->performFunctionInMainThread([this, token] { tick(); });
    }
    // Answers due on the same tick run in the order they were requested. With a twice gap of 0, a
    // video's close therefore still comes before its reward.
    for (auto& answer : due)
        answer();
}

std::optional<HostValue> SimulatedHost::call(const HostMethod& method, const HostArgs& args)
{
    // Recorded before the dispatch, so calls this host gives no answer to appear in the list as
    // well.
    _calls.push_back(HostCall::describe(method, args));
    // An empty HostValue means the call was taken and has nothing to return; nullopt is left for
    // owners without a case here.
    switch (method.owner) {
    case HostClass::AppActivity: return answerAppActivity(method, args);
    case HostClass::AdsController: return answerAds(method, args);
    case HostClass::FirebaseStorageHelper: return answerStorage(method, args);
    case HostClass::FacebookHelper: return answerFacebook(method, args);
    case HostClass::CPController:
    case HostClass::GAHelper: return HostValue(); // recorded only
    default: return std::nullopt;
    }
}

std::optional<HostValue> SimulatedHost::answerAppActivity(const HostMethod& m, const HostArgs& args)
{
    switch (m.id) {
    case HostMethodId::AppActivity_initGoogleBilling:
        later([] { HostCallbacks::onNativeBillingSetupSuccess(); });
        return HostValue();
    case HostMethodId::AppActivity_isUseIab: return HostValue(true);
    case HostMethodId::AppActivity_addInAppSku:
        // Replaces the earlier list rather than adding to it: "a|b" leaves exactly the two ids a
        // and b.
        _inAppSkus = split(textAt(args, 0), '|');
        return HostValue();
    // The query counts as done at once, with no callback, so the next isQuerySuccessInApp already
    // answers true and the price list opens up.
    case HostMethodId::AppActivity_queryInventoryInApp: _inAppQueried = true; return HostValue();
    case HostMethodId::AppActivity_queryInventorySubs: _subsQueried = true; return HostValue();
    case HostMethodId::AppActivity_isQuerySuccessInApp: return HostValue(_inAppQueried);
    case HostMethodId::AppActivity_isQuerySuccessSubs: return HostValue(_subsQueried);
    case HostMethodId::AppActivity_getSkuDetailsForInApp: return HostValue(skuDetails());
    case HostMethodId::AppActivity_buyProduct: answerPurchase(textAt(args, 0)); return HostValue();
    default: return HostValue();
    }
}

void SimulatedHost::answerPurchase(const std::string& id)
{
    PurchaseAnswer answer = PurchaseAnswer::Ok;
    // The script entry is used up when the purchase is asked for, not when its answer arrives, so
    // overlapping purchases take their entries in the order they were made.
    if (!_purchaseScript.empty()) {
        answer = _purchaseScript.front();
        _purchaseScript.erase(_purchaseScript.begin());
    }
    // The closure keeps its own copy of the id, because the caller's argument is gone by the time
    // the answer runs.
    auto pay = [id](bool ok) { return [id, ok] { HostCallbacks::onNativePayFinish(id, ok); }; };
    switch (answer) {
    case PurchaseAnswer::Ok: later(pay(true)); break;
    case PurchaseAnswer::Failed: later(pay(false)); break;
    case PurchaseAnswer::None: break;
    case PurchaseAnswer::Twice:
        later(pay(true));
        // The gap is added to the delay since both answers count from now: with a delay of 30 and
        // a gap of 5 they arrive on ticks 30 and 35.
        later(pay(true), _delayFrames + _twiceGapFrames);
        break;
    case PurchaseAnswer::Late: later(pay(true), _lateFrames); break;
    }
}

void SimulatedHost::answerVideo(int type)
{
    VideoAnswer answer = _videoRewarded ? VideoAnswer::Rewarded : VideoAnswer::Unrewarded;
    // A scripted entry overrides the _videoRewarded setting for this one video and leaves the
    // setting itself unchanged.
    if (!_videoScript.empty()) {
        answer = _videoScript.front();
        _videoScript.erase(_videoScript.begin());
    }
    auto result = [type](bool rewarded) { return [type, rewarded] { HostCallbacks::rewardedVideoOnRedward(rewarded, type); }; };
    switch (answer) {
    case VideoAnswer::Rewarded: later(result(true)); break;
    case VideoAnswer::Unrewarded: later(result(false)); break;
    case VideoAnswer::CloseThenReward:
        later(result(false));
        later(result(true), _delayFrames + _twiceGapFrames);
        break;
    case VideoAnswer::Twice:
        later(result(true));
        later(result(true), _delayFrames + _twiceGapFrames);
        break;
    case VideoAnswer::Late: later(result(true), _lateFrames); break;
    case VideoAnswer::None: break;
    }
}

std::string SimulatedHost::skuDetails() const
{
    // Before the query the answer is empty text; after it, a store without registered ids answers
    // "[]" instead.
    if (!_inAppQueried)
        return "";
    // Handed over exactly as the test gave it, without parsing, so it may also be malformed.
    if (_priceListScripted)
        return _priceList;
    rapidjson::Document doc;
    doc.SetArray();
    auto& alloc = doc.GetAllocator();
    for (const std::string& sku : _inAppSkus) {
        rapidjson::Value row(rapidjson::kObjectType);
        row.AddMember("price", "US$0.99", alloc);
        // The id is copied into the document's allocator, while the literals around it are only
        // referenced, as they live as long as the program.
        row.AddMember("sku", rapidjson::Value(sku.c_str(), alloc), alloc);
        row.AddMember("code", "USD", alloc);
        doc.PushBack(row, alloc);
    }
    return write(doc);
}

std::optional<HostValue> SimulatedHost::answerAds(const HostMethod& m, const HostArgs& args)
{
    switch (m.id) {
    case HostMethodId::AdsController_hasInterstitial:
    case HostMethodId::AdsController_hasRewardVideoAds: return HostValue(true);
    case HostMethodId::AdsController_showRewardVideoAds: answerVideo(intAt(args, 0)); return HostValue();
    case HostMethodId::AdsController_showBanner: _bannerShown = true; return HostValue();
    case HostMethodId::AdsController_hideBanner: _bannerShown = false; return HostValue();
    default: return HostValue();
    }
}

std::optional<HostValue> SimulatedHost::answerStorage(const HostMethod& m, const HostArgs& args)
{
    switch (m.id) {
    case HostMethodId::FirebaseStorageHelper_uploadGameData: uploadGameData(textAt(args, 0)); break;
    case HostMethodId::FirebaseStorageHelper_downloadGameData: downloadGameData(textAt(args, 0)); break;
    case HostMethodId::FirebaseStorageHelper_downloadGameDataIndex: downloadIndex(); break;
    // Stored straight away and without a callback; the three requests above each report through
    // one.
    case HostMethodId::FirebaseStorageHelper_setGameSaveData: setValue(textAt(args, 0), intAt(args, 1)); break;
    default: break;
    }
    return HostValue();
}

void SimulatedHost::uploadGameData(const std::string& json)
{
    const int code = _uploadCode;
    // A scripted refusal returns before the disk is touched, so an earlier save stays as it was.
    if (code != 0) {
        later([code] { HostCallbacks::onGameSaveUploadResult(code, "upload refused"); });
        return;
    }
    const std::string dir = cloudFolder() + _deviceId + "/";
    std::error_code ec;
    // The error_code form doesn't throw. If the folder can't be made, the write below fails and
    // the upload is reported with code 1.
    fs::create_directories(dir, ec);
    const bool ok = eng::FileUtils::getInstance().writeStringToFile(json, dir + "save.json");
    // The index shows what the whole save says, as it shows the single values when they come.
    if (ok) {
        const rapidjson::Document save = parseObject(json);
        // A save without these members still gets index values: {"totalCoins":250} stores top
        // level 1 and 250 coins.
        setValues(
            {{"topLevel", intMember(save, "topLevel", 1)}, {"totalCoins", intMember(save, "totalCoins", 0)}});
    }
    later([ok] { HostCallbacks::onGameSaveUploadResult(ok ? 0 : 1, ok ? "" : "cloud folder not writable"); });
}

void SimulatedHost::downloadGameData(const std::string& deviceId)
{
    const std::string path = cloudFolder() + deviceId + "/save.json";
    // The name is checked first, so the file system is never asked about a path built from a
    // rejected id.
    const bool found = isSafeName(deviceId) && eng::FileUtils::getInstance().isFileExist(path);
    // A scripted code wins over what is on disk: 5 is reported as 5 even when the save exists.
    // Without one, the code is 0 for a save that was found and 1 otherwise.
    const int code = _downloadCode != 0 ? _downloadCode : found ? 0 : 1;
    // Read now rather than on delivery, so an upload made while this answer waits does not change
    // its text.
    const std::string json = code == 0 ? readFile(path) : "";
    later([code, json] {
        HostCallbacks::onDownloadGameSaveResult(code, json, code == 0 ? "" : "no save for this device");
    });
}

// One entry per device that stored a whole save, with the values it last sent.
void SimulatedHost::downloadIndex()
{
    const int code = _indexCode;
    if (code != 0) {
        later([code] { HostCallbacks::onDownloadGameSaveIndexResult(code, "", "index not available"); });
        return;
    }
    rapidjson::Document index;
    index.SetArray();
    auto& alloc = index.GetAllocator();
    std::error_code ec;
    std::vector<std::string> devices;
    // With the error_code a cloud folder that doesn't exist yet gives an empty loop instead of an
    // exception, and the index is then "[]" with code 0.
    for (const auto& entry : fs::directory_iterator(cloudFolder(), ec))
        if (entry.is_directory() && fs::exists(entry.path() / "save.json"))
            devices.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting gives the same index text on every run.
    std::sort(devices.begin(), devices.end());
    for (const std::string& device : devices) {
        // A device that has a save but no values.json is still listed, with top level 1 and 0
        // coins.
        const rapidjson::Document values = parseObject(readFile(cloudFolder() + device + "/values.json"));
        rapidjson::Value row(rapidjson::kObjectType);
        row.AddMember("deviceId", rapidjson::Value(device.c_str(), alloc), alloc);
        row.AddMember("topLevel", intMember(values, "topLevel", 1), alloc);
        row.AddMember("totalCoins", intMember(values, "totalCoins", 0), alloc);
        index.PushBack(row, alloc);
    }
    const std::string json = write(index);
    later([json] { HostCallbacks::onDownloadGameSaveIndexResult(0, json, ""); });
}

void SimulatedHost::setValue(const std::string& key, int value)
{
    if (!key.empty())
        setValues({{key, value}});
}

// Merges the changes into the stored values: keys not named here keep what they had, and the whole
// file is then rewritten.
void SimulatedHost::setValues(const std::vector<std::pair<std::string, int>>& changes)
{
    const std::string dir = cloudFolder() + _deviceId + "/";
    std::error_code ec;
    fs::create_directories(dir, ec);
    rapidjson::Document values = parseObject(readFile(dir + "values.json"));
    auto& alloc = values.GetAllocator();
    for (const auto& [key, value] : changes) {
        // AddMember doesn't look for an existing key and would leave two members of the same name,
        // so a known key is overwritten in place.
        if (values.HasMember(key.c_str()))
            values[key.c_str()].SetInt(value);
        else
            values.AddMember(rapidjson::Value(key.c_str(), alloc), rapidjson::Value(value), alloc);
    }
    eng::FileUtils::getInstance().writeStringToFile(write(values), dir + "values.json");
}

std::optional<HostValue> SimulatedHost::answerFacebook(const HostMethod& m, const HostArgs&)
{
    switch (m.id) {
    case HostMethodId::FacebookHelper_logInWithReadPermissions: {
        const int code = _loginCode;
        later([this, code] {
            // The state changes on delivery, not on request, and just before the callback, so a
            // listener that asks isLoggedIn sees the new state.
            _loggedIn = code == 0;
            HostCallbacks::onLogin(code, code == 0 ? "" : "login refused");
        });
        return HostValue();
    }
    case HostMethodId::FacebookHelper_logout:
        // Unlike a login, this takes effect at once; only its callback waits.
        _loggedIn = false;
        later([] { HostCallbacks::onLogout(0); });
        return HostValue();
    case HostMethodId::FacebookHelper_isLoggedIn: return HostValue(_loggedIn);
    case HostMethodId::FacebookHelper_getCurrentUserInfo:
        // Logged out, the answer is an empty object rather than empty text, so it still parses as
        // JSON.
        return HostValue(std::string(_loggedIn ? profileJson() : "{}"));
    default: return HostValue();
    }
}
