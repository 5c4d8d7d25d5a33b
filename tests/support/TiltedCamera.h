#pragma once
// The level map's camera: flag USER1, standing low over the design plane and looking up it, so the
// plane recedes towards the top of the screen.

#include "engine/camera/Camera.h"

namespace fwtest {

inline eng::Camera* tiltedCamera()
{
    const float w = 720.f, h = 1280.f, eye = eng::Camera::getDefaultEyeDistance();
    eng::Camera* camera = eng::Camera::createPerspective(60.f, w / h, 10.f, eye + h / 2.f);
    camera->setCameraFlag(eng::CameraFlag::USER1);
    camera->setPosition3D(eng::Vec3(0.5f * w, 0.25f * h, eye));
    camera->lookAt(eng::Vec3(0.5f * w, 0.6f * h, 0.f), eng::Vec3(0.f, 1.f, 0.f));
    return camera;
}

} // namespace fwtest
