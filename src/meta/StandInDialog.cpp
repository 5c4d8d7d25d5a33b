/*
 * Builds a placeholder popup in code, without a layout file, and lets callers hang buttons on it.
 * create runs initWithClass, which makes the panel that addAction fills, so addAction needs a
 * dialog that was initialised successfully. A tap on a button and a tap elsewhere both end in
 * close, and the isClosing check lets just the first of them set the close reason.
 */
#include "meta/StandInDialog.h"

#include "engine/render/Label.h"
#include "engine/ui/Button.h"

namespace {

constexpr float kPanelWidth = 560.f;
constexpr float kPanelHeight = 420.f;

eng::Label* text(const std::string& words, float size)
{
    eng::Label* label = eng::Label::createWithSystemFont(words, "", size);
    label->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    return label;
}

} // namespace

eng::ui::Button* makeStandInButton(const std::string& name, const std::string& title, const eng::Size& size,
                                   float fontSize)
{
    auto* button = eng::ui::Button::create("images/ui/standin_button_green.png");
    button->setName(name);
    button->setContentSize(size);
    button->setTitleText(title);
    button->setTitleFontSize(fontSize);
    return button;
}

StandInDialog* StandInDialog::create(const std::string& className)
{
    return eng::createAutoreleasedWith<StandInDialog>(
        [&](StandInDialog* dialog) { return dialog->initWithClass(className); });
}

bool StandInDialog::initWithClass(const std::string& className)
{
    if (!initWithMask(true, eng::Color4B(0, 0, 0, 120)))
        return false;
    setName(className);
    closeOnBackKey = true;
    auto* panel = eng::LayerColor::create(eng::Color4B(40, 60, 110, 235), kPanelWidth, kPanelHeight);
    // Centres the panel in a 720 by 1280 area: (720 - 560) / 2 = 80 and (1280 - 420) / 2 = 430.
    panel->setPosition((720.f - kPanelWidth) / 2.f, (1280.f - kPanelHeight) / 2.f);
    addChild(panel);
    _panel = panel;
    eng::Label* title = text(className, 40.f);
    title->setPosition(kPanelWidth / 2.f, kPanelHeight - 80.f);
    panel->addChild(title);
    eng::Label* hint = text("(stand-in: tap to close)", 26.f);
    hint->setPosition(kPanelWidth / 2.f, kPanelHeight - 140.f);
    panel->addChild(hint);
    return true;
}

void StandInDialog::addAction(const std::string& name, const std::string& title, int reason,
                              std::function<void()> action)
{
    eng::ui::Button* button = makeStandInButton(name, title, eng::Size(220.f, 80.f), 32.f);
    _panel->addChild(button);
    _actions.push_back(button);
    // Side by side, evenly along the bottom of the panel.
    const float spacing = kPanelWidth / static_cast<float>(_actions.size() + 1);
    // The earlier buttons move as well, because the spacing shrinks with each one added. A lone
    // button sits at x = 280, the middle of the panel.
    for (size_t i = 0; i < _actions.size(); ++i)
        _actions[i]->setPosition(spacing * static_cast<float>(i + 1), 90.f);
    button->addClickEventListener([this, reason, action](eng::Ref*) {
        if (isClosing())
            return;
        // close may drop the last other reference to the dialog; this one holds it until the
        // action has returned.
        eng::RefPtr<StandInDialog> keep(this);
        // Set before close, so that the closing already carries this button's reason.
        closeReason = reason;
        close(nullptr);
        if (action)
            action();
    });
}

bool StandInDialog::onTouchBegan(eng::Touch*, eng::Event*)
{
    if (!isClosing()) {
        closeReason = CLOSE_REASON_TOUCH;
        close(nullptr);
    }
    // Claimed: the tap that closes the stand-in reaches nothing below it.
    return true;
}
