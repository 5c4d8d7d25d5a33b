#pragma once
// The choice between this device's progress and the cloud's: the local snapshot's top level and
// coins beside those of the cloud's best entry, "btn_keep" to keep the local save and
// "btn_cloud" to take the cloud's. Both buttons act at once; what they do is the opener's
// (onKeep, after which the dialog closes; onCloud with the entry's device id, after which it
// stays until the opener closes it). The back key closes it, and the choice with it.

#include "common/Popup.h"

#include <functional>
#include <string>

namespace eng::ui {
class Button;
}
struct DeviceData;

class ConflictDlg : public pro::Popup {
public:
    // The conflict dialog that is open, or null.
    static ConflictDlg* _instance;

    [[nodiscard]] static ConflictDlg* createWithCloudData(const DeviceData& cloud);
    ConflictDlg();
    ~ConflictDlg() override;

    eng::ui::Button* keepButton = nullptr;
    eng::ui::Button* cloudButton = nullptr;
    std::function<void()> onKeep;
    std::function<void(const std::string& deviceId)> onCloud;

    // The cloud entry's device id, this dialog's own copy (the index it came from is gone).
    const std::string& getDeviceId() const { return _deviceId; }

    [[nodiscard]] virtual bool initWithCloudData(const DeviceData& cloud);

private:
    std::string _deviceId;
};
