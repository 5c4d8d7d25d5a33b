#pragma once
// The cloud-save synchronisation that follows a social login, for both screens that offer the
// login (the title scene and the map settings dialog, each owning one CloudSync):
//   login -> the cloud's save index -> upload the local save, or let the player choose between
//   it and the cloud's best copy (ConflictDlg) -> a message -> the one-time gift of the first
//   login (FacebookGiftDialog).
// The spinner, the messages (z 100) and the two dialogs (z 3) are shown on the host node, and the
// gift's particles are added to it.
//
// Each request fills its result slot (FBHelper, FHelper) right before it goes out, and each
// handler empties its slot when it runs; the host empties them all when it leaves
// (stopListening). A handler whose CloudSync is gone does nothing, so a late reply never reaches a
// screen that has left.

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Node;
}
struct DeviceData;

class CloudSync : public std::enable_shared_from_this<CloudSync> {
public:
    static constexpr const char* kLoginFailed = "Login failed, please try again.";
    static constexpr const char* kUploaded = "Login success!Saves has been uploaded to the cloud.";
    static constexpr const char* kUploadFailed = "Login success!Saves upload failed, please log in again.";
    static constexpr const char* kDownloadFailed = "Failed to sync game progress.please try again.";
    static constexpr const char* kRestored = "Successful game progress synchronization.";
    static constexpr const char* kGiftParticles = "effects/particles/sajinbi.plist";

    struct Host {
        eng::Node* node = nullptr;
        // Shows the logged-in state once the login has succeeded.
        std::function<void()> onLoggedIn;
        // After a restored cloud copy, the live map's world is redrawn (the map settings do this).
        bool refreshesMap = false;
        // Shows the progress again after a restored cloud copy.
        std::function<void()> onRestored;
    };

    // The host node must outlive the CloudSync (the host owns it).
    static std::shared_ptr<CloudSync> create(Host host);

    // Asks the host to log in (the default permissions) and shows the spinner.
    void login();
    // Sends the local save; with handleResult its answer closes the spinner and ends the sync in
    // a message, then the gift.
    void uploadLocalData(bool handleResult);
    // Lets the player choose between the local save and the cloud entry's.
    void showConflictDialog(const DeviceData& cloud);
    // The gift when no login was recorded yet (paid with its login mark when it closes), else the
    // login is recorded at once.
    void showFacebookReward();

    // Empties the result slots of the sync: login, index, upload and download.
    static void stopListening();

private:
    explicit CloudSync(Host host) : _host(std::move(host)) {}

    // The result handlers: each empties its own slot.
    void onLogin(int code);
    void onIndex(int code, const char* json);
    void onUpload(int code);
    void onDownload(int code, const char* json);

    void downloadCloudSave(const std::string& deviceId);
    // A message on the host; with thenReward the gift follows when it closes.
    void showMessage(const char* text, bool thenReward);

    Host _host;
};
