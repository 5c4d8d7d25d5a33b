/*
 * Checks how file names are turned into paths under the asset root or the writable folder, which
 * paths are refused, and where the two folders come from. Each test works on the one shared
 * FileUtils with fresh temporary folders: one serves as the asset root, the other lies outside it
 * until a test makes it the writable folder. Since both the instance and the environment outlast a
 * test, they are put back afterwards.
 */
#include "engine/platform/FileUtils.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using eng::FileUtils;

namespace {

// Keeps the folders and environment of the process as they were.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The values are copied, since later changes to the environment may invalidate what getenv
        // returned. An absent variable is kept as nullopt, so that it is unset again and not
        // restored as an empty one.
        for (const char* name : {"FERNWICK3_ASSETS", "FERNWICK3_DATA", "XDG_DATA_HOME"}) {
            const char* value = std::getenv(name);
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        fs::create_directories(assets.file("levels"));
        std::ofstream(assets.file("levels/1.txt")) << "level one";
        std::ofstream(outside.file("secret.txt")) << "secret";
        files().setAssetRoot(assets.path());
    }
    void TearDown() override
    {
        for (auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        // Comes after the variables are restored, because the defaults are read from the
        // environment.
        files().resetToDefaults();
    }
    static FileUtils& files() { return FileUtils::getInstance(); }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    fwtest::TempDir assets;
    fwtest::TempDir outside;
};

} // namespace

TEST_F(FileUtilsTest, ReadsAssetsByRelativePath)
{
    EXPECT_EQ(files().fullPathForFilename("levels/1.txt"), assets.path() + "/levels/1.txt");
    EXPECT_TRUE(files().isFileExist("levels/1.txt"));
    EXPECT_FALSE(files().isFileExist("levels"));
    EXPECT_FALSE(files().isFileExist("levels/2.txt"));
    EXPECT_EQ(files().getStringFromFile("levels/1.txt").value_or(""), "level one");
    // The dots are resolved inside the root, and "level one" has 9 bytes.
    EXPECT_EQ(files().getDataFromFile("./levels/../levels/1.txt")->size(), 9u);
    EXPECT_FALSE(files().getStringFromFile("levels/2.txt").has_value());
    EXPECT_FALSE(files().getStringFromFile("levels").has_value()) << "a folder reads as nothing";
    EXPECT_FALSE(files().getDataFromFile("levels/").has_value());
}

TEST_F(FileUtilsTest, PathsThatLeaveTheAssetRootAreRefused)
{
    // Goes up from the asset root and down into the other folder by its name, which reaches a real
    // file when both folders share a parent.
    const std::string climb = "../" + fs::path(outside.path()).filename().string() + "/secret.txt";
    for (const std::string& path : {climb, std::string("levels/../../x"), std::string(".."),
                                    outside.file("secret.txt"), std::string("/etc/passwd"),
                                    std::string("")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(files().fullPathForFilename(path), "");
        EXPECT_FALSE(files().isFileExist(path));
        EXPECT_FALSE(files().getStringFromFile(path).has_value());
    }
}

TEST_F(FileUtilsTest, WritableFolderFilesAreReachableByFullPath)
{
    files().setWritablePath(outside.path());
    // The writable path ends in a slash even though it was set without one, so a name can be
    // appended directly.
    const std::string photo = files().getWritablePath() + "photo";
    EXPECT_TRUE(files().writeDataToFile({1, 2, 3}, photo));
    EXPECT_TRUE(files().isFileExist(photo));
    EXPECT_EQ(files().getDataFromFile(photo)->size(), 3u);
    // Climbing out of the writable folder is refused like any other absolute path.
    EXPECT_FALSE(files().isFileExist(files().getWritablePath() + "../" +
                                     fs::path(outside.path()).filename().string() + "/photo"));
    // Removed only now, so the photo still existed during the check above and the refusal there
    // came from the climb in the path.
    EXPECT_TRUE(files().removeFile(photo));
    EXPECT_FALSE(files().isFileExist(photo));
}

TEST_F(FileUtilsTest, EnvironmentAndSettersOverrideBothFolders)
{
    fwtest::TempDir data;
    unsetenv("FERNWICK3_ASSETS");
    unsetenv("FERNWICK3_DATA");
    // With neither variable of its own set, the writable folder falls back to a subfolder of this
    // one, which is created when missing.
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    files().resetToDefaults();
    EXPECT_EQ(files().getAssetRoot(), std::string(FW_SOURCE_DIR) + "/assets/");
    EXPECT_EQ(files().getWritablePath(), data.path() + "/fernwick3/");
    EXPECT_TRUE(fs::is_directory(data.path() + "/fernwick3"));

    setenv("FERNWICK3_ASSETS", assets.path().c_str(), 1);
    setenv("FERNWICK3_DATA", outside.path().c_str(), 1);
    // The environment is read again on a reset. XDG_DATA_HOME is still set here, so this also
    // shows that FERNWICK3_DATA goes before it.
    files().resetToDefaults();
    EXPECT_EQ(files().getAssetRoot(), assets.path() + "/");
    EXPECT_EQ(files().getWritablePath(), outside.path() + "/");
    EXPECT_TRUE(files().isFileExist("levels/1.txt"));

    // An option on the command line wins over the environment.
    files().setAssetRoot(data.path());
    files().setWritablePath(data.file("saves"));
    EXPECT_EQ(files().getAssetRoot(), data.path() + "/");
    EXPECT_EQ(files().getWritablePath(), data.path() + "/saves/");
    // The file exists only under the earlier root, so lookups follow the new root at once.
    EXPECT_FALSE(files().isFileExist("levels/1.txt"));
}
