/*
 * Drives the curtain's root node and its picture through a fade-in or a timed hide, with a
 * callback at the end of each. init must succeed before anything can be drawn; reset then picks
 * the picture, and close or open runs the action. The picture mode and index are static, so the
 * next scene's curtain starts from the values the previous one left.
 */
#include "common/LoadingScreen.h"

#include "common/Math.h"
#include "common/ScaledLayer.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Sprite.h"

#include <cstdio>

int LoadingScreen::_imageShow = -1;
int LoadingScreen::_imageIndex = 0;

bool LoadingScreen::init(eng::Layer* layer, int z)
{
    if (!layer)
        return false;
    eng::Node* loaded = eng::LayoutLoader::createNode("scene/loadingScene.csb");
    if (!loaded) {
        eng::log("LoadingScreen: no curtain layout");
        return false;
    }
    // The cast also turns away a node of that name that is not a sprite, since reset calls
    // setTexture on it.
    auto* picture = dynamic_cast<eng::Sprite*>(loaded->getChildByName("img_hit"));
    if (!picture) {
        eng::log("LoadingScreen: the curtain layout has no sprite img_hit");
        return false;
    }
    // Both members are set only after both lookups have succeeded, so the other methods need to
    // test root alone.
    root = loaded;
    image = picture;
    root->setPosition(360.f, 640.f);
    root->setVisible(false);
    layer->addChild(root, z);
    // close only fades in, so the picture has to start transparent.
    image->setOpacity(0);
    pro::ScaledLayer::adjustNodeScale(image, pro::ScaleMode::FIT);
    return true;
}

void LoadingScreen::reset(bool newPicture, int mode)
{
    if (mode != 0)
        _imageShow = mode;
    // The upper bound is exclusive: 0 to 3 is drawn, which gives loading1.png to loading4.png.
    if (newPicture)
        _imageIndex = pro::Math::random(0, PICTURE_COUNT);
    if (!root)
        return;
    image->setVisible(_imageShow > 0);
    char file[64];
    std::snprintf(file, sizeof file, "images/ui/loading/loading%d.png", _imageIndex + 1);
    image->setTexture(file);
    root->setVisible(true);
}

void LoadingScreen::close(std::function<void()> onClosed)
{
    // Without a curtain the callback still runs, at once, so a scene change that waits in it goes
    // ahead.
    if (!root) {
        if (onClosed)
            onClosed();
        return;
    }
    root->setVisible(true);
    image->runAction(eng::Sequence::create(eng::FadeIn::create(CLOSE_TIME), eng::CallFunc::create([onClosed] {
                                               if (onClosed)
                                                   onClosed();
                                           })));
}

void LoadingScreen::open(std::function<void()> onOpened)
{
    if (!root) {
        if (onOpened)
            onOpened();
        return;
    }
    root->setVisible(true);
    // init left this curtain's picture at opacity 0, so it is made opaque at once, with no second
    // fade.
    image->setOpacity(255);
    // The lambda captures the two node pointers instead of this, so it does not use the
    // LoadingScreen object when it runs.
    eng::Node* curtain = root;
    eng::Sprite* picture = image;
    image->runAction(eng::Sequence::create(eng::DelayTime::create(OPEN_TIME),
                                           eng::CallFunc::create([curtain, picture, onOpened] {
                                               curtain->setVisible(false);
                                               if (onOpened) {
                                                   onOpened();
                                                   picture->setOpacity(0);
                                               }
                                           })));
}
