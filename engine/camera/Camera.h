#pragma once
// A perspective camera looking at the design plane. A scene is drawn once per camera it holds, by
// depth: its default camera (flag DEFAULT, depth 0, the plain 2D view) and every running Camera
// node in it. Each pass draws only the nodes whose camera mask has the camera's flag, and its
// draw commands carry the camera's view of the plane (DrawCommand::projection).
//
// Nodes raised off the plane (Node::setPositionZ) are drawn as the camera sees the plane at their
// height: nearer the eye they show larger, and through a tilted camera they also shift.
//
// Cameras are placed in scene space: add them to the scene itself. A camera's depth is -1 unless
// set, so by default its pass comes before the default camera's: a world seen through a camera
// lies under the HUD. A camera with flag DEFAULT takes the default camera's place.

#include "engine/core/Node.h"
#include "engine/render/Homography.h"

#include <vector>

namespace eng {

class Scene;

enum class CameraFlag : unsigned short {
    DEFAULT = 1,
    USER1 = 1 << 1,
    USER2 = 1 << 2,
    USER3 = 1 << 3,
    USER4 = 1 << 4,
    USER5 = 1 << 5,
    USER6 = 1 << 6,
    USER7 = 1 << 7,
    USER8 = 1 << 8,
};

class Camera : public Node {
public:
    // One visit of a scene: what the visit draws and how it is seen.
    struct Pass {
        unsigned short flag = 1;
        int depth = 0;
        AffineTransform view;   // the camera's view of the plane z 0 when it is a plain 2D map
        Homography projection;  // otherwise its perspective
        SpaceProjection space;  // how it sees nodes raised off the plane (Node::setPositionZ)
    };

    Camera() = default;
    ~Camera() override;
    // Degrees of vertical field of view, width / height, and the near and far planes. The camera
    // starts at the default eye: centred over the design surface at getDefaultEyeDistance(),
    // looking straight at it, which shows the surface exactly as the default camera does.
    [[nodiscard]] static Camera* createPerspective(float fieldOfView, float aspectRatio, float nearPlane,
                                                   float farPlane);
    // 60 degrees, the surface's aspect, near 1 and far 10 times the eye distance.
    [[nodiscard]] static Camera* create();
    // The distance at which a 60 degree view shows the whole height of the design surface.
    static float getDefaultEyeDistance();

    void setCameraFlag(CameraFlag flag) { _flag = flag; }
    CameraFlag getCameraFlag() const { return _flag; }
    void setDepth(int depth) { _depth = depth; }
    int getDepth() const { return _depth; }

    // The eye is the camera's 3D position (Node::setPosition3D).
    // Turns the camera towards `target`; `up` fixes its roll.
    void lookAt(const Vec3& target, const Vec3& up = Vec3(0.f, 1.f, 0.f));

    float getFOV() const { return _fieldOfView; }
    float getAspectRatio() const { return _aspect; }
    float getNearPlane() const { return _near; }
    float getFarPlane() const { return _far; }

    // How the camera sees design space: a point (x, y, z) to the design surface. The default one
    // (identity on every plane) when the camera's settings are degenerate (eye on the target, up
    // along the view).
    SpaceProjection getSpaceProjection() const;
    // How the camera sees the plane z 0: plane point to design-surface point.
    Homography getPlaneProjection() const { return getSpaceProjection().planeAt(0.f); }
    Vec2 projectToSurface(const Vec2& planePoint, float z = 0.f) const;
    // Where a design-surface point (a touch) lands on the plane at height z.
    Vec2 unprojectToPlane(const Vec2& surfacePoint, float z = 0.f) const;
    // How the default camera sees design space: from the default eye, straight at the surface,
    // so the plane z 0 shows as it is and nodes raised towards the eye show larger.
    static SpaceProjection getDefaultSpaceProjection();

    // The passes that draw `scene`, in drawing order.
    static std::vector<Pass> passesFor(const Scene* scene);

    void onEnter() override;
    void onExit() override;

protected:
    static SpaceProjection projectionFor(const Vec3& eye, const Vec3& target, const Vec3& up,
                                         float fieldOfView, float aspect);
    [[nodiscard]] bool initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);

    CameraFlag _flag = CameraFlag::DEFAULT;
    int _depth = -1;
    Vec3 _target;
    Vec3 _up{0.f, 1.f, 0.f};
    bool _hasTarget = false;
    float _fieldOfView = 60.f;
    float _aspect = 1.f;
    float _near = 1.f;
    float _far = 1000.f;
};

} // namespace eng
