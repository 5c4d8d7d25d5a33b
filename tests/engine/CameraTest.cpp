/*
 * Checks which camera draws which node, in what order, and where a point of the plane or of a
 * raised node ends up on the 720 by 1280 surface. Tests place sprites with a camera mask, step a
 * frame, then read the draw list, where a command carries the flag of its camera, a transform and
 * a projection. The same projection is used backwards to find the plane point under a touch. A
 * camera takes part in drawing only once it is in the running scene.
 */
#include "engine/camera/Camera.h"

#include "RenderFixture.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "support/TiltedCamera.h"

#include <cmath>
#include <string>
#include <vector>

using eng::Camera;
using eng::CameraFlag;
using eng::Vec2;
using eng::Vec3;

namespace {

// A flag is one bit of a mask: USER1 is 2 and USER2 is 4, as the numbers in the expected draw
// lists show.
constexpr unsigned short USER1 = static_cast<unsigned short>(CameraFlag::USER1);
constexpr unsigned short USER2 = static_cast<unsigned short>(CameraFlag::USER2);

class CameraTest : public enginetest::RenderFixture {
protected:
    // The mask is set before the sprite joins the scene, which owns it from then on.
    eng::Sprite* sprite(const std::string& name, unsigned short mask)
    {
        auto* node = eng::Sprite::createWithSpriteFrameName(name);
        node->setCameraMask(mask);
        scene->addChild(node);
        return node;
    }
    // "<frame>/<camera flag>" of every image drawn in the last frame, in order.
    static std::vector<std::string> drawn()
    {
        std::vector<std::string> found;
        for (const auto& command : eng::Director::getInstance()->getDrawList().commands)
            found.push_back(command.image + "/" + std::to_string(command.cameraFlag));
        return found;
    }
    // Where a command draws a point of its content.
    static Vec2 shownAt(const eng::DrawCommand& command, const Vec2& local)
    {
        // The order matters: the transform places the content point first, then the projection
        // maps that to the surface.
        return command.projection.apply(command.transform.apply(local));
    }
    // The level map's camera: tilted, looking up the plane.
    static Camera* mapCamera() { return fwtest::tiltedCamera(); }
};

TEST_F(CameraTest, CameraMasksSelectWhatEachCameraDraws)
{
    sprite("hud", 1);
    eng::Sprite* world = sprite("world", USER1);
    // The mask is 1 | 2 = 3, so both passes match and the sprite is drawn twice once the second
    // camera exists.
    sprite("both", 1 | USER1);
    step();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"hud/1", "both/1"})) << "no camera sees mask 2";

    Camera* camera = mapCamera();
    scene->addChild(camera);
    step();
    // The camera's pass comes first, so the HUD of the default camera lies over its world.
    EXPECT_EQ(drawn(), (std::vector<std::string>{"world/2", "both/2", "hud/1", "both/1"}));
    // The default camera looks straight at the plane and needs no projection; the tilted one does.
    for (const auto& command : eng::Director::getInstance()->getDrawList().commands)
        EXPECT_EQ(command.projection.isIdentity(), command.cameraFlag == 1) << command.image;

    // A mask set on a parent reaches the subtree.
    auto* child = eng::Sprite::createWithSpriteFrameName("child");
    world->addChild(child);
    // The only extra camera looks for bit 2, so with mask 4 the sprite and its child both drop out
    // of the list.
    world->setCameraMask(USER2);
    step();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"both/2", "hud/1", "both/1"}));

    camera->removeFromParent();
    step();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"hud/1", "both/1"}));
}

TEST_F(CameraTest, PassesRunByDepthAndACameraWithTheDefaultFlagTakesItsPlace)
{
    sprite("hud", 1);
    sprite("one", USER1);
    sprite("two", USER2);
    Camera* first = Camera::create();
    first->setCameraFlag(CameraFlag::USER1);
    // Passes run by rising depth, so the camera at 1 draws before the one at 2 although it was
    // added later. The default pass comes ahead of both.
    first->setDepth(2);
    Camera* second = Camera::create();
    second->setCameraFlag(CameraFlag::USER2);
    second->setDepth(1);
    scene->addChild(first);
    scene->addChild(second);
    step();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"hud/1", "two/4", "one/2"}));

    // A camera keeps the default flag unless told otherwise, so this one takes over the default
    // pass instead of adding one. At depth 5 the HUD moves to the end and is still drawn once.
    Camera* replacement = Camera::create();
    replacement->setDepth(5);
    scene->addChild(replacement);
    step();
    EXPECT_EQ(drawn(), (std::vector<std::string>{"two/4", "one/2", "hud/1"}));

    // A camera of another scene draws nothing here.
    auto* other = eng::Scene::create();
    // This scene is never run, so its camera must not add a fourth command.
    other->addChild(Camera::create());
    step();
    EXPECT_EQ(drawn().size(), 3u);
}

TEST_F(CameraTest, DefaultEyeShowsTheSurfaceAsTheDefaultCameraDoes)
{
    Camera* camera = Camera::create();
    const eng::Homography seen = camera->getPlaneProjection();
    // The four corners and one point off the centre lines must map to themselves, within rounding.
    for (Vec2 corner : {Vec2(0, 0), Vec2(720, 0), Vec2(0, 1280), Vec2(720, 1280), Vec2(100, 900)})
        EXPECT_TRUE(seen.apply(corner).fuzzyEquals(corner, 0.05f))
            << corner.x << "," << corner.y;
    EXPECT_TRUE(seen.isAffine());
}

TEST_F(CameraTest, TiltedCameraSeesThePlaneRecedeTowardsTheTop)
{
    Camera* camera = mapCamera();
    // The look-at point is the centre of the surface.
    EXPECT_TRUE(camera->projectToSurface(Vec2(360, 768)).fuzzyEquals(Vec2(360, 640), 0.05f));
    // The same 100-unit stretch shows smaller further up the map.
    auto shown = [&](float y) {
        // Projects both ends of a stretch 100 units wide, centred on x 360, and returns its width
        // on the surface.
        return camera->projectToSurface(Vec2(410, y)).x - camera->projectToSurface(Vec2(310, y)).x;
    };
    EXPECT_GT(shown(200), shown(768));
    EXPECT_GT(shown(768), shown(1800));
    EXPECT_FALSE(camera->getPlaneProjection().isAffine());
    // A touch on the surface finds the plane point under it.
    const Vec2 plane(123, 1500);
    // Projecting and then unprojecting must give back the same plane point; touches depend on this
    // round trip.
    EXPECT_TRUE(camera->unprojectToPlane(camera->projectToSurface(plane)).fuzzyEquals(plane, 0.1f));

    // Commands drawn through it carry that view; a painter maps corners with it.
    auto* world = sprite("world", USER1);
    world->setPosition(360, 768);
    scene->addChild(camera);
    step();
    const auto commands = commandsOf(world);
    ASSERT_EQ(commands.size(), 1u);
    // The pictures are 122 units across, so (61, 61) is their centre.
    const Vec2 centre(61, 61);
    EXPECT_TRUE(commands[0]
                    .projection.apply(commands[0].transform.apply(centre))
                    .fuzzyEquals(Vec2(360, 640), 0.05f));
}

TEST_F(CameraTest, CameraFacingThePlaneFromElsewhereShiftsItThroughTheView)
{
    Camera* camera = Camera::create();
    camera->setCameraFlag(CameraFlag::USER1);
    // The eye moves 100 to the right at the default distance, so a node at x 460 appears at 360.
    camera->setPosition3D(Vec3(460, 640, Camera::getDefaultEyeDistance()));
    scene->addChild(camera);
    auto* world = sprite("world", USER1);
    world->setPosition(460, 640);
    step();
    const auto commands = commandsOf(world);
    ASSERT_EQ(commands.size(), 1u);
    // A camera that faces the plane squarely puts its shift into the transform, which leaves the
    // projection at identity.
    EXPECT_TRUE(commands[0].projection.isIdentity());
    EXPECT_TRUE(commands[0].transform.apply(Vec2(61, 61)).fuzzyEquals(Vec2(360, 640), 0.05f));
}

TEST_F(CameraTest, RaisedNodesAreDrawnAsTheCameraSeesThePlaneAtTheirHeight)
{
    // A cloud raised 150 above the tilted map, beside the same picture on the plane, and a
    // picture raised as far through a parent that doubles the z of its subtree.
    Camera* camera = mapCamera();
    scene->addChild(camera);
    auto* flat = sprite("flat", USER1);
    flat->setPosition(360, 1200);
    auto* raised = sprite("raised", USER1);
    raised->setPosition(360, 1200);
    raised->setPositionZ(150);
    auto* stretched = eng::Node::create();
    stretched->setScaleZ(2);
    // The inner sprite's world height is 30 + 2 * 60 = 150, the same as that of the raised sprite.
    stretched->setPositionZ(30);
    stretched->setCameraMask(USER1);
    scene->addChild(stretched);
    auto* inner = eng::Sprite::createWithSpriteFrameName("inner");
    inner->setPosition(360, 1200);
    inner->setPositionZ(60);
    inner->setCameraMask(USER1);
    stretched->addChild(inner);
    step();

    EXPECT_FLOAT_EQ(inner->getWorldPositionZ(), 150.f);
    const Vec2 centre(61, 61);
    const auto onPlane = commandsOf(flat), above = commandsOf(raised), through = commandsOf(inner);
    ASSERT_EQ(onPlane.size(), 1u);
    ASSERT_EQ(above.size(), 1u);
    ASSERT_EQ(through.size(), 1u);
    EXPECT_TRUE(shownAt(onPlane[0], centre).fuzzyEquals(camera->projectToSurface(Vec2(360, 1200)), 0.05f));
    // The second argument is the height above the plane.
    const Vec2 lifted = camera->projectToSurface(Vec2(360, 1200), 150);
    EXPECT_TRUE(shownAt(above[0], centre).fuzzyEquals(lifted, 0.05f));
    EXPECT_TRUE(shownAt(through[0], centre).fuzzyEquals(lifted, 0.05f));
    EXPECT_GT(shownAt(onPlane[0], centre).distance(lifted), 20.f) << "the tilted view shifts it";
    // Nearer the eye it shows larger.
    auto width = [&](const eng::DrawCommand& c) {
        // Compares the left and right edges of the 122-unit picture at mid height.
        return shownAt(c, Vec2(122, 61)).x - shownAt(c, Vec2(0, 61)).x;
    };
    EXPECT_GT(width(above[0]), width(onPlane[0]) * 1.05f);

    // The HUD's default camera sees a raised node larger about the centre of the screen, and the
    // plane z 0 exactly as before.
    auto* hud = sprite("hud", 1);
    hud->setPosition(460, 640);
    hud->setPositionZ(100);
    auto* plain = sprite("plain", 1);
    plain->setPosition(460, 640);
    step();
    // With the eye at distance D, a node raised by 100 is D - 100 away and shows D / (D - 100)
    // times as large. Its offset of 100 from the centre grows by the same factor, which gives 360
    // + 100 * grow.
    const float grow = Camera::getDefaultEyeDistance() / (Camera::getDefaultEyeDistance() - 100);
    const auto hudCommands = commandsOf(hud), plainCommands = commandsOf(plain);
    ASSERT_EQ(hudCommands.size(), 1u);
    ASSERT_EQ(plainCommands.size(), 1u);
    EXPECT_TRUE(shownAt(hudCommands[0], centre).fuzzyEquals(Vec2(360 + 100 * grow, 640), 0.05f));
    EXPECT_NEAR(width(hudCommands[0]), 122 * grow, 0.05f);
    EXPECT_TRUE(plainCommands[0].projection.isIdentity());
    EXPECT_TRUE(shownAt(plainCommands[0], centre).fuzzyEquals(Vec2(460, 640), 1e-4f));
}

TEST_F(CameraTest, RaisedButtonIsHitWhereItIsDrawnAndLayoutsGiveTheHeight)
{
    eng::Node* layout = eng::LayoutLoader::createNodeFromString(
        R"({"root": {"children": [{"kind": "Button", "name": "lock", "position": [360, 1000],
            "size": [100, 100], "positionZ": 150},
            {"name": "deep", "scaleZ": 2}]}})",
        nullptr, nullptr);
    ASSERT_NE(layout, nullptr);
    auto* button = layout->getChildByName<eng::ui::Button*>("lock");
    EXPECT_FLOAT_EQ(button->getPositionZ(), 150.f);
    EXPECT_FLOAT_EQ(layout->getChildByName("deep")->getScaleZ(), 2.f);
    std::string reason;
    // A value of the wrong type makes the whole load return null, and the reason names the path of
    // the faulty key.
    EXPECT_EQ(eng::LayoutLoader::createNodeFromString(R"({"root": {"positionZ": "high"}})", nullptr,
                                                      &reason),
              nullptr);
    EXPECT_NE(reason.find("root.positionZ"), std::string::npos) << reason;

    Camera* camera = mapCamera();
    scene->addChild(camera);
    // Set on the root of the layout, the mask reaches the button, which is then both drawn and hit
    // through the tilted camera.
    layout->setCameraMask(USER1);
    scene->addChild(layout);
    int clicks = 0;
    button->addClickEventListener([&](eng::Ref*) { ++clicks; });
    step();
    const Vec2 onPlane = camera->projectToSurface(Vec2(360, 1000));
    const Vec2 drawn = camera->projectToSurface(Vec2(360, 1000), 150);
    // The first tap proves a miss only if the two points lie farther apart than half the button,
    // which is 50 units before the view scales it.
    ASSERT_GT(onPlane.distance(drawn), 60.f);
    tap(onPlane);
    EXPECT_EQ(clicks, 0) << "where it would lie on the plane";
    tap(drawn);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CameraTest, DegenerateSettingsAreRefused)
{
    // A zero field of view, a zero aspect ratio and a near plane equal to the far one leave no
    // usable projection, so creation answers null.
    EXPECT_EQ(Camera::createPerspective(0, 1, 1, 10), nullptr);
    EXPECT_EQ(Camera::createPerspective(60, 0, 1, 10), nullptr);
    EXPECT_EQ(Camera::createPerspective(60, 1, 10, 10), nullptr);
    EXPECT_TRUE(logged("Camera::createPerspective: refused"));
    Camera* camera = Camera::create();
    // From the eye to itself there is no direction, and the projection must fall back to identity
    // instead of filling with invalid numbers.
    camera->lookAt(camera->getPosition3D()); // looking at its own eye
    EXPECT_TRUE(camera->getPlaneProjection().isIdentity());
}

} // namespace
