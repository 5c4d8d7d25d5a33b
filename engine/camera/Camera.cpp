/*
 * Builds the projections through which a scene is drawn and lists the passes that draw it. A
 * camera stores its lens and target, and projectionFor combines them with its position each time a
 * projection is asked for, so a move or a new target needs no update call. onEnter and onExit keep
 * a shared list of running cameras, which passesFor filters by scene, completes with a standard
 * pass where no camera has the default flag, and sorts by depth.
 */
#include "engine/camera/Camera.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float PI = 3.14159265358979f;

// Cameras inside running scenes, in the order they entered.
std::vector<Camera*>& runningCameras()
{
    static std::vector<Camera*> cameras;
    return cameras;
}

struct V3 {
    double x, y, z;
    V3 operator-(const V3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    double dot(const V3& o) const { return x * o.x + y * o.y + z * o.z; }
    V3 cross(const V3& o) const
    {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    double length() const { return std::sqrt(dot(*this)); }
    V3 normalized() const
    {
        const double l = length();
        return l > 0 ? V3{x / l, y / l, z / l} : V3{0, 0, 0};
    }
};

V3 v3(const Vec3& v) { return {v.x, v.y, v.z}; }

// Row-major 4x4 for column vectors.
struct M4 {
    double m[4][4] = {};
    M4 operator*(const M4& o) const
    {
        M4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                for (int k = 0; k < 4; ++k)
                    r.m[i][j] += m[i][k] * o.m[k][j];
        return r;
    }
};

} // namespace

float Camera::getDefaultEyeDistance()
{
    // Half of a 60 degree view is 30 degrees, so from this distance the plane z = 0 fills the
    // height exactly: a height of 640 gives about 554.
    return Director::getInstance()->getWinSize().height / (2.f * std::tan(30.f * PI / 180.f));
}

Camera* Camera::createPerspective(float fieldOfView, float aspectRatio, float nearPlane,
                                  float farPlane)
{
    return createAutoreleasedWith<Camera>([&](Camera* camera) {
        return camera->initPerspective(fieldOfView, aspectRatio, nearPlane, farPlane);
    });
}

Camera* Camera::create()
{
    const Size surface = Director::getInstance()->getWinSize();
    const float eye = getDefaultEyeDistance();
    return createPerspective(60.f, surface.width / surface.height, 1.f, eye * 10.f);
}

bool Camera::initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane)
{
    // The comparisons are written as negated successes so that a NaN, which fails every
    // comparison, is refused too.
    if (!(fieldOfView > 0.f && fieldOfView < 180.f) || !(aspectRatio > 0.f) ||
        !(nearPlane > 0.f) || !(farPlane > nearPlane) || !std::isfinite(aspectRatio) ||
        !std::isfinite(farPlane)) {
        log("Camera::createPerspective: refused fov %g, aspect %g, near %g, far %g",
            double(fieldOfView), double(aspectRatio), double(nearPlane), double(farPlane));
        return false;
    }
    _fieldOfView = fieldOfView;
    _aspect = aspectRatio;
    _near = nearPlane;
    _far = farPlane;
    const Size surface = Director::getInstance()->getWinSize();
    setPosition3D(Vec3(surface.width / 2.f, surface.height / 2.f, getDefaultEyeDistance()));
    return true;
}

void Camera::lookAt(const Vec3& target, const Vec3& up)
{
    // The target is a fixed point: once it is set, moving the camera turns the view to keep it in
    // the centre.
    _target = target;
    _up = up;
    _hasTarget = true;
}

SpaceProjection Camera::projectionFor(const Vec3& eyeAt, const Vec3& targetAt, const Vec3& upAlong,
                                      float fieldOfView, float aspect)
{
    const V3 eye = v3(eyeAt);
    const V3 forward = (v3(targetAt) - eye).normalized();
    const V3 side = forward.cross(v3(upAlong)).normalized();
    // With the eye on the target, or the up vector along the line of sight, there is no view to
    // build, and the answer is a default-made projection.
    if (forward.length() == 0 || side.length() == 0)
        return {};
    const V3 up = side.cross(forward);
    M4 view;
    // The camera looks down its own negative z axis, so the third row is the reversed forward. The
    // -1 in the projection below turns that back, which makes w the distance ahead of the eye.
    const V3 rows[3] = {side, up, {-forward.x, -forward.y, -forward.z}};
    for (int r = 0; r < 3; ++r) {
        view.m[r][0] = rows[r].x;
        view.m[r][1] = rows[r].y;
        view.m[r][2] = rows[r].z;
        view.m[r][3] = -rows[r].dot(eye);
    }
    view.m[3][3] = 1;
    // Only x, y and w of clip space reach the surface, so the near and far planes play no part.
    const double f = 1.0 / std::tan(double(fieldOfView) * PI / 360.0);
    M4 projection;
    projection.m[0][0] = f / aspect;
    projection.m[1][1] = f;
    projection.m[3][2] = -1;
    const M4 clip = projection * view;
    // Clip space to the design surface.
    const Size surface = Director::getInstance()->getWinSize();
    SpaceProjection space;
    for (int k = 0; k < 4; ++k) {
        // After division by w, clip x runs from -1 to 1 and should land on 0 to width, which is
        // width / 2 * (x / w + 1). The rows are stored multiplied by w, and the division is left
        // to whoever applies them. With width 960, x / w = 0.5 lands on 720.
        space.m[k] = surface.width / 2 * (clip.m[0][k] + clip.m[3][k]);
        space.m[4 + k] = surface.height / 2 * (clip.m[1][k] + clip.m[3][k]);
        space.m[8 + k] = clip.m[3][k];
    }
    for (double v : space.m)
        if (!std::isfinite(v))
            return {};
    return space;
}

SpaceProjection Camera::getSpaceProjection() const
{
    const Vec3 eye = getPosition3D();
    // Without a target the camera looks straight along z at the plane z = 0. An eye lying on that
    // plane coincides with its target and gets the default-made projection.
    const Vec3 target = _hasTarget ? _target : Vec3(eye.x, eye.y, 0.f);
    return projectionFor(eye, target, _up, _fieldOfView, _aspect);
}

// Points on the plane z = 0 come out where they are, since the eye stands at the distance where
// that plane fills the surface.
SpaceProjection Camera::getDefaultSpaceProjection()
{
    const Size surface = Director::getInstance()->getWinSize();
    const Vec3 eye(surface.width / 2.f, surface.height / 2.f, getDefaultEyeDistance());
    return projectionFor(eye, Vec3(eye.x, eye.y, 0.f), Vec3(0.f, 1.f, 0.f), 60.f,
                         surface.width / surface.height);
}

Vec2 Camera::projectToSurface(const Vec2& planePoint, float z) const
{
    // Height above the plane changes the scale: with the standard view, a point at half the eye
    // distance lands twice as far from the centre as one at z = 0.
    return getSpaceProjection().planeAt(z).apply(planePoint);
}

Vec2 Camera::unprojectToPlane(const Vec2& surfacePoint, float z) const
{
    return getSpaceProjection().planeAt(z).inverse().apply(surfacePoint);
}

Camera::~Camera()
{
    auto& cameras = runningCameras();
    // The list holds plain pointers, so a camera destroyed without an onExit must still leave it.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

void Camera::onEnter()
{
    Node::onEnter();
    auto& cameras = runningCameras();
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end())
        cameras.push_back(this);
}

void Camera::onExit()
{
    auto& cameras = runningCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
    Node::onExit();
}

std::vector<Camera::Pass> Camera::passesFor(const Scene* scene)
{
    std::vector<Pass> passes;
    bool ownDefault = false;
    for (Camera* camera : runningCameras()) {
        if (camera->getScene() != scene)
            continue;
        Pass pass;
        pass.flag = static_cast<unsigned short>(camera->_flag);
        pass.depth = camera->_depth;
        pass.space = camera->getSpaceProjection();
        const Homography seen = pass.space.planeAt(0.f);
        // A view without perspective goes into the pass as an affine transform, and only a true
        // perspective fills the projection.
        if (seen.isAffine())
            pass.view = seen.toAffine();
        else
            pass.projection = seen;
        ownDefault = ownDefault || camera->_flag == CameraFlag::DEFAULT;
        passes.push_back(pass);
    }
    // The standard pass goes in front, and the stable sort keeps it ahead of cameras of equal
    // depth; those of lower depth still come before it.
    if (!ownDefault) {
        Pass standard;
        standard.space = getDefaultSpaceProjection();
        passes.insert(passes.begin(), standard);
    }
    std::stable_sort(passes.begin(), passes.end(),
                     [](const Pass& a, const Pass& b) { return a.depth < b.depth; });
    return passes;
}

} // namespace eng
