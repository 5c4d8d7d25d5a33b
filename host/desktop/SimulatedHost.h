#pragma once
// The simulated phone host the desktop game runs on. It answers like a cooperative device:
// billing is ready, purchases and videos succeed and the login goes through, each after a short
// delay counted in frames of the director; the cloud is a folder under the writable path; the
// profile is a fixed one. Every call is recorded, so tests can see what the game asked for, and
// tests can script the store's price list and how each purchase is answered, and the login
// and cloud answers can be scripted to fail with a code of their choice.

#include "platform/HostCall.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class SimulatedHost : public HostBackend {
public:
    // How the store answers one purchase.
    enum class PurchaseAnswer {
        Ok,     // succeeded, after the delay
        Failed, // failed or cancelled, after the delay
        None,   // never answered
        Twice,  // succeeded, and the same answer again a gap later (0 frames: in the same frame)
        Late,   // succeeded, after the late delay (long after a shop would have closed)
    };
    // How one rewarded video is answered.
    enum class VideoAnswer {
        Rewarded,        // watched through, after the delay
        Unrewarded,      // closed before its end, after the delay
        CloseThenReward, // the close (unrewarded) first, then the reward the twice gap later
        Twice,           // watched through, and the same answer again the twice gap later
        Late,            // watched through, after the late delay
        None,            // never answered
    };

    static SimulatedHost& getInstance();
    // Makes this the backend of every host call.
    void install();
    // Back to a fresh device: no calls, no pending answers, logged out, default settings.
    void reset();

    std::optional<HostValue> call(const HostMethod& method, const HostArgs& args) override;

    // ---- what was asked ----
    const std::vector<std::string>& getCalls() const { return _calls; }
    void clearCalls() { _calls.clear(); }
    size_t pendingAnswers() const { return _pending.size(); }

    // ---- how it answers ----
    // Frames between a request and its answer (at least 1); the twice gap also parts a video's
    // close from its reward.
    void setDelayFrames(int frames) { _delayFrames = frames < 1 ? 1 : frames; }
    void setVideoRewarded(bool rewarded) { _videoRewarded = rewarded; }
    // Each purchase takes the next scripted answer; once the script is used up, purchases succeed.
    void scriptPurchase(PurchaseAnswer answer) { _purchaseScript.push_back(answer); }
    // Each video takes the next scripted answer; once the script is used up, videos are
    // answered as setVideoRewarded says.
    void scriptVideo(VideoAnswer answer) { _videoScript.push_back(answer); }
    void setTwiceGapFrames(int frames) { _twiceGapFrames = frames < 0 ? 0 : frames; }
    void setLateFrames(int frames) { _lateFrames = frames < 1 ? 1 : frames; }
    // The text the store gives as its price list, in place of one "US$0.99" row per registered
    // id; given, like that one, only once the in-app details were asked for.
    void setPriceList(std::string json) { _priceList = std::move(json), _priceListScripted = true; }
    // The result codes of the login and the cloud requests (0, the default, is success). A login
    // that fails leaves the player logged out; a failed upload stores nothing; a failed index or
    // download answers no text.
    void setLoginCode(int code) { _loginCode = code; }
    void setIndexCode(int code) { _indexCode = code; }
    void setUploadCode(int code) { _uploadCode = code; }
    void setDownloadCode(int code) { _downloadCode = code; }
    bool isLoggedIn() const { return _loggedIn; }
    bool isBannerShown() const { return _bannerShown; }
    const std::string& getDeviceId() const { return _deviceId; }
    // The folder that stands for the cloud: <writable>/simulated_cloud/. A device that stored a
    // save has a folder of its own there: save.json, its whole save, and values.json, the top
    // level, coins, stars and boosters it last sent (the index shows its top level and coins).
    std::string cloudFolder() const;
    static const char* profileJson();

private:
    SimulatedHost() = default;
    struct Pending {
        int framesLeft;
        std::function<void()> answer;
    };

    void later(std::function<void()> answer, int frames = -1);
    void answerPurchase(const std::string& id);
    void answerVideo(int type);
    void tick();
    std::optional<HostValue> answerAppActivity(const HostMethod& m, const HostArgs& args);
    std::optional<HostValue> answerAds(const HostMethod& m, const HostArgs& args);
    std::optional<HostValue> answerStorage(const HostMethod& m, const HostArgs& args);
    std::optional<HostValue> answerFacebook(const HostMethod& m, const HostArgs& args);

    void uploadGameData(const std::string& json);
    void downloadGameData(const std::string& deviceId);
    void downloadIndex();
    void setValue(const std::string& key, int value);
    void setValues(const std::vector<std::pair<std::string, int>>& values);
    std::string skuDetails() const;

    std::vector<std::string> _calls;
    std::vector<Pending> _pending;
    // Alive while a tick is waiting in the main-thread queue (a reset director drops it).
    std::weak_ptr<int> _tickToken;
    int _delayFrames = 30;
    bool _videoRewarded = true;
    std::vector<PurchaseAnswer> _purchaseScript;
    std::vector<VideoAnswer> _videoScript;
    int _twiceGapFrames = 0;
    int _lateFrames = 600;
    std::string _priceList;
    bool _priceListScripted = false;
    int _loginCode = 0;
    int _indexCode = 0;
    int _uploadCode = 0;
    int _downloadCode = 0;
    bool _loggedIn = false;
    bool _bannerShown = false;
    bool _inAppQueried = false;
    bool _subsQueried = false;
    std::vector<std::string> _inAppSkus;
    std::string _deviceId = "desktop";
};
