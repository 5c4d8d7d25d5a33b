#pragma once
// A short message that rises from below, stays 2.5 s (or until touched) and leaves at the top.

#include "common/Popup.h"

#include <string>

class MessageDialog : public pro::Popup {
public:
    [[nodiscard]] static MessageDialog* create();
    [[nodiscard]] bool init() override;
    // Sets the text of the layout's "lbl_text".
    void setText(const std::string& text);
    eng::Node* getLabel() const { return _label; }

protected:
    void onBeforeShow() override;
    eng::FiniteTimeAction* getDefaultShowAction() override;
    eng::FiniteTimeAction* getDefaultCloseAction() override;

private:
    eng::Node* _label = nullptr;
};
