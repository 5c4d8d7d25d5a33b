/*
 * Tests three singletons that keep state between tests: the registry of localized objects, the
 * stored theme and the log file. Each test therefore compares with a starting value, swaps in a
 * store of its own or puts a switch back when it is done.
 */
#include "common/Debugger.h"
#include "common/Localization.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Registers itself when built. Its destructor does nothing of its own, so the removal checked
// below comes from the base class.
class Texts : public pro::ILocalized {
public:
    Texts() { pro::Localization::getInstance().registerLocalized(this); }
    ~Texts() = default;
    void onLanguageChanged() override {}
};

TEST(Localization, RegistryKeepsOneEntryPerObjectAndForgetsTheDead)
{
    auto& registry = pro::Localization::getInstance();
    registry.init(0, nullptr, nullptr, pro::Localization::DataFormat::TEXT, "cur_lang_index");
    // The singleton may already hold other objects, so the counts are compared with this value and
    // not with 0.
    const int before = registry.registeredCount();
    {
        Texts texts;
        // A second registration of the same object and a null pointer must both leave the count at
        // one more than before.
        registry.registerLocalized(&texts);
        registry.registerLocalized(nullptr);
        EXPECT_EQ(registry.registeredCount(), before + 1);
    }
    EXPECT_EQ(registry.registeredCount(), before);
    EXPECT_EQ(registry.getLanguageCount(), 0);
}

TEST(ThemeManager, StoredThemeOutsideTheRangeFallsBackToZero)
{
    // An in-memory store keeps the test away from stored settings. It is taken out again at the
    // end.
    eng::Store::setInstance(eng::Store::createInMemory());
    eng::Store::getInstance().setInt("cur_theme", 3);
    pro::ThemeManager::getInstance().init(0, "cur_theme");
    EXPECT_EQ(pro::ThemeManager::getInstance().getCurrentTheme(), 0);
    EXPECT_EQ(eng::Store::getInstance().getInt("cur_theme", -1), 3) << "read, never written";
    eng::Store::setInstance(nullptr);
}

TEST(Debugger, LogFileIsCreatedEmptyAndStaysEmptyWithOutputsOff)
{
    EXPECT_EQ(pro::Debugger::androidLogPath("com.example.game"),
              "/data/data/com.example.game/files/debugger.log");
    const std::string dir = testing::TempDir() + "debugger_test/";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "debugger.log";
    // The temporary stream is closed at the end of this statement, so the old text is in the file
    // before the debugger opens it.
    std::ofstream(path) << "left over from the last run";
    auto* debugger = pro::Debugger::getInstance();
    // The first use made the log in the writable folder, empty.
    EXPECT_EQ(debugger->path, eng::FileUtils::getInstance().getWritablePath() + "debugger.log");
    ASSERT_TRUE(std::filesystem::exists(debugger->path));
    EXPECT_EQ(std::filesystem::file_size(debugger->path), 0u);
    debugger->open(path);
    debugger->LogInfo("level %d", 3);
    debugger->LogError("oops");
    EXPECT_EQ(std::filesystem::file_size(path), 0u);

    // The switch sits on a shared object, so it is on for this one message only.
    debugger->logToFile = true;
    debugger->LogWarning("low on %s", "coins");
    debugger->logToFile = false;
    // Binary mode keeps the "\r\n" from being translated on reading.
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "WARNING: low on coins\r\n");
}

} // namespace
