#pragma once
// A dialog that another part of the game provides, standing in until it is built: a plain popup
// named after the dialog's class, showing that name, that closes on a tap anywhere (close reason
// -3) or on the back key (-2). The buttons a flow needs of it (play, go, quit) are added by name;
// each closes the dialog with its own reason and then acts. The map's flows, queue and gates run
// on stand-ins exactly as they will on the real dialogs.

#include "common/Popup.h"

#include <functional>
#include <string>
#include <vector>

namespace eng::ui {
class Button;
}

// A stand-in's button: a green placeholder named `name`, its title in white.
eng::ui::Button* makeStandInButton(const std::string& name, const std::string& title, const eng::Size& size,
                                   float fontSize);

class StandInDialog : public pro::Popup {
public:
    [[nodiscard]] static StandInDialog* create(const std::string& className);
    [[nodiscard]] bool initWithClass(const std::string& className);

    // A button named `name` (titled `title`): a tap closes the dialog with `reason`, then calls
    // `action` (when set) while the dialog slides out.
    void addAction(const std::string& name, const std::string& title, int reason,
                   std::function<void()> action);

protected:
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

private:
    eng::Node* _panel = nullptr;
    std::vector<eng::Node*> _actions;
};
