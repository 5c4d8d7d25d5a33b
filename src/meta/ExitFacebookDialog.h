#pragma once
// The logout confirmation of the map settings: "btn_No" (standard press) closes it and keeps the
// login; "btn_Yes" is wired by the opener, which logs out.

#include "common/Popup.h"

namespace eng::ui {
class Button;
}

class ExitFacebookDialog : public pro::Popup {
public:
    [[nodiscard]] static ExitFacebookDialog* create();
    [[nodiscard]] bool init() override;

    eng::ui::Button* yesButton = nullptr;
    eng::ui::Button* noButton = nullptr;
};
