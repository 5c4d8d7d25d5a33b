#pragma once
// The spinner shown while a network request runs. The one that exists is LoadingDialog::_instance;
// openers close it through that handle when their request has ended.

#include "common/Popup.h"

class LoadingDialog : public pro::Popup {
public:
    static LoadingDialog* _instance;

    [[nodiscard]] static LoadingDialog* create();
    LoadingDialog();
    ~LoadingDialog() override;
    [[nodiscard]] bool init() override;
    // Closes the spinner that exists, if any.
    static void closeCurrent();

protected:
    void onBeforeShow() override {}
    eng::FiniteTimeAction* getDefaultShowAction() override;
    eng::FiniteTimeAction* getDefaultCloseAction() override;
};
