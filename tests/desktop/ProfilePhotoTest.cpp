// The map settings show the player's photo in the round shape of the default photo: rendered in a
// window and read back pixel by pixel.

#include "DesktopFixture.h"

#include "engine/platform/Store.h"
#include "engine/ui/ImageView.h"
#include "meta/SettingsMapDialog.h"
#include "model/GameData.h"
#include "platform/FBHelper.h"

#include <filesystem>

namespace {

using desktoptest::near;

// Runs each test on a temporary writable folder and an in-memory store, so the player's data on
// disk is neither read nor changed.
class ProfilePhotoTest : public desktoptest::DesktopFixture {
protected:
    void SetUp() override
    {
        DesktopFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked here
        // before going on.
        if (IsSkipped())
            return;
        eng::FileUtils::getInstance().setWritablePath(data.path());
        eng::Store::setInstance(eng::Store::createInMemory());
        // Dropped after the store is swapped, so game data from an earlier test is not carried
        // into this one.
        delete GameData::getInstance();
    }
    void TearDown() override
    {
        // The listener is static and would outlive this test's dialog.
        FBHelper::_onUserPhotoDonwloadListener = nullptr;
        // The game data goes while the in-memory store is still set; the base fixture is torn down
        // last.
        delete GameData::getInstance();
        eng::Store::setInstance(nullptr);
        DesktopFixture::TearDown();
    }

    // A plain red square picture, as a downloaded photo is kept: in the writable folder.
    std::string writePhoto()
    {
        const std::string path = data.file("photo");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_RGBA32);
        // Opaque red right into the corners: any roundness in the window comes from the dialog,
        // not from the picture.
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return path;
    }

    fwtest::TempDir data;
};

} // namespace

TEST_F(ProfilePhotoTest, ThePhotoShowsInTheDefaultPhotosRoundShape)
{
    std::filesystem::create_directories(assets.file("scene"));
    std::filesystem::copy_file(FW_SOURCE_DIR "/assets/scene/SettingsMapDlg.json",
                               assets.file("scene/SettingsMapDlg.json"));
    // The default photo: opaque within 20/32 of its half width, faint (below one half) to 30/32.
    writeDiscPng(assets.file(SettingsMapDialog::kDefaultPhoto), eng::Color3B(40, 40, 200));
    const std::string photo = writePhoto();

    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(eng::Color4B(20, 20, 20, 255)));
    SettingsMapDialog* settings = SettingsMapDialog::create();
    ASSERT_NE(settings, nullptr);
    scene->addChild(settings);
    settings->setAuthUser(false);
    ASSERT_TRUE(FBHelper::_onUserPhotoDonwloadListener);
    // Stands in for a finished download: the listener gets the path of the file.
    FBHelper::_onUserPhotoDonwloadListener(photo.c_str());
    eng::ui::ImageView* frame = settings->photoImage;
    const eng::Rect box = frame->getBoundingBox();
    // The bounding box is in the parent's space, so the parent converts its middle, not the frame
    // itself.
    const eng::Vec2 centre = frame->getParent()->convertToWorldSpace(eng::Vec2(box.getMidX(), box.getMidY()));
    const float half = box.size.width / 2;

    auto shot = render(scene);
    ASSERT_TRUE(shot->ok());
    const eng::Color3B red{255, 0, 0};
    EXPECT_TRUE(near(shot->at(centre.x, centre.y), red));
    // Half the radius is within the opaque part, which ends at 20/32 = 0.625.
    EXPECT_TRUE(near(shot->at(centre.x + half * 0.5f, centre.y), red)) << "inside the opaque disc";
    EXPECT_TRUE(near(shot->at(centre.x, centre.y - half * 0.5f), red)) << "inside the opaque disc";
    // 0.8 lies between 0.625 and 30/32 = 0.9375, where the default photo is faint; a photo merely
    // blended there would also fail to match red.
    EXPECT_FALSE(near(shot->at(centre.x + half * 0.8f, centre.y), red)) << "the faint ring";
    // On the diagonal 0.8 each way is about 1.13 from the centre, beyond the disc's 0.9375 though
    // still inside the box.
    EXPECT_FALSE(near(shot->at(centre.x + half * 0.8f, centre.y + half * 0.8f), red))
        << "a corner of the box";
    EXPECT_FALSE(near(shot->at(centre.x - half * 0.9f, centre.y - half * 0.9f), red))
        << "a corner of the box";
}
