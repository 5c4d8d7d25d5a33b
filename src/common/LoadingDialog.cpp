/*
 * Builds a dimming popup with a spinner in its middle and tracks the newest one in a static
 * handle. The constructor sets the handle and the destructor clears it, so closeCurrent can reach
 * the spinner without a pointer from its opener. The show and close actions are just Show and
 * Hide.
 */
#include "common/LoadingDialog.h"

#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"

LoadingDialog* LoadingDialog::_instance = nullptr;

LoadingDialog* LoadingDialog::create() { return eng::createAutoreleased<LoadingDialog>(); }

// With two spinners alive the handle names the later one, and closeCurrent reaches only that one.
LoadingDialog::LoadingDialog() { _instance = this; }

LoadingDialog::~LoadingDialog()
{
    // A newer spinner may have taken the handle: leave it to that one.
    if (_instance == this)
        _instance = nullptr;
}

bool LoadingDialog::init()
{
    if (!initWithMask(true, eng::Color4B(0, 0, 0, 60)))
        return false;
    closeOnBackKey = false;
    auto* clear = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), 720.f, 1280.f);
    addChild(clear);
    eng::Timeline* timeline = nullptr;
    eng::Node* spinner = eng::LayoutLoader::createNodeWithTimeline("scene/loading.csb", &timeline);
    if (!spinner) {
        eng::log("LoadingDialog: no layout");
        return false;
    }
    spinner->setPosition(360.f, 640.f);
    spinner->setScale(0.4f);
    clear->addChild(spinner);
    // A layout without a timeline still counts as success; no animation is started for it.
    if (timeline) {
        spinner->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
    }
    return true;
}

void LoadingDialog::closeCurrent()
{
    if (_instance)
        _instance->close(nullptr);
}

eng::FiniteTimeAction* LoadingDialog::getDefaultShowAction() { return eng::Show::create(); }

eng::FiniteTimeAction* LoadingDialog::getDefaultCloseAction() { return eng::Hide::create(); }
