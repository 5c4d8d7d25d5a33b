// Every stand-in under assets/ loads through the engine's loaders, and every layout, node,
// animation, skeleton, particle file, sheet and frame name the game's code looks up is there, so a
// misspelt name fails here instead of giving a silent null at run time. The names are collected
// from src/ and tools/ by the scanner in SourceScan.h, not listed here.

#include "assets/AssetCatalog.h"
#include "assets/SourceScan.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/SceneFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using assetstest::AssetCatalog;
using assetstest::NameKind;
using assetstest::Reference;
using assetstest::SourceIndex;

// Names the code looks up that no stand-in is expected to hold, each with why. An entry that no
// longer matches anything fails the test, so the list stays as short as the code allows. Names the
// code builds at run time need no entry: the scanner checks them as patterns ({n} a number, {s} a
// text) or over the range of their loop, and names it cannot evaluate at all are left out.
struct Allowed {
    NameKind kind;
    std::string name; // as printed
    std::string why;
};
const std::vector<Allowed> kAllowed = {};

bool allowed(const Reference& ref, std::set<const Allowed*>& used)
{
    for (const Allowed& a : kAllowed)
        if (a.kind == ref.kind && assetstest::printable(ref.name) == a.name) {
            used.insert(&a);
            return true;
        }
    return false;
}

bool anyMatches(const std::string& pattern, const std::set<std::string>& names)
{
    if (!assetstest::hasHole(pattern))
        return names.count(pattern) > 0;
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& n) { return assetstest::matchesPattern(pattern, n); });
}

template <class Map>
std::set<std::string> keys(const Map& map)
{
    std::set<std::string> out;
    for (const auto& entry : map)
        out.insert(entry.first);
    return out;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game's sources and its tools' (a driver that taps named nodes looks them up too), named
// from the project's root.
SourceIndex scanSources()
{
    namespace fs = std::filesystem;
    const fs::path root = FW_SOURCE_DIR;
    std::vector<fs::path> files;
    for (const char* folder : {"src", "tools"})
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    SourceIndex index;
    for (const auto& file : files)
        index.addFile(fs::relative(file, root).generic_string(), readFile(file));
    index.resolve();
    return index;
}

class StandIns : public fwtest::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        oldRoot = eng::FileUtils::getInstance().getAssetRoot();
        eng::FileUtils::getInstance().setAssetRoot(FW_SOURCE_DIR "/assets");
        eng::LayoutLoader::purgeCache();
        eng::Log::setSink([this](const std::string& line) { log.push_back(line); });
        catalog.loadAll();
    }
    void TearDown() override
    {
        eng::Log::setSink(nullptr);
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::LayoutLoader::purgeCache();
        eng::FileUtils::getInstance().setAssetRoot(oldRoot);
        SceneFixture::TearDown();
    }

    // The names a node or animation looked up near `ref` can be: those of the layouts (and, for
    // an animation, the skeletons) the code names nearby, else those of every stand-in.
    std::set<std::string> namesFor(const Reference& ref, std::string* where) const
    {
        const bool animation = ref.kind == NameKind::Animation;
        std::set<std::string> names;
        std::vector<std::string> near;
        for (const std::string& path : ref.near)
            for (const auto& [file, layout] : catalog.layouts)
                if (assetstest::matchesPattern(path, file)) {
                    near.push_back(file);
                    names.insert(animation ? layout.animations.begin() : layout.nodes.begin(),
                                 animation ? layout.animations.end() : layout.nodes.end());
                    if (animation)
                        for (const std::string& skeleton : layout.skeletons)
                            if (auto it = catalog.skeletons.find(skeleton); it != catalog.skeletons.end())
                                names.insert(it->second.begin(), it->second.end());
                }
        if (animation)
            for (const std::string& path : ref.near)
                for (const auto& [file, animations] : catalog.skeletons)
                    if (assetstest::matchesPattern(path, file)) {
                        near.push_back(file);
                        names.insert(animations.begin(), animations.end());
                    }
        if (!near.empty()) {
            *where = "";
            for (size_t i = 0; i < near.size() && i < 4; ++i)
                *where += (i ? ", " : "") + near[i];
            if (near.size() > 4)
                *where += ", ...";
            return names;
        }
        *where = "any stand-in";
        for (const auto& [file, layout] : catalog.layouts)
            names.insert(animation ? layout.animations.begin() : layout.nodes.begin(),
                         animation ? layout.animations.end() : layout.nodes.end());
        if (animation)
            for (const auto& [file, animations] : catalog.skeletons)
                names.insert(animations.begin(), animations.end());
        return names;
    }

    // Why `ref` is not found, or "" when it is.
    std::string missing(const SourceIndex& index, const Reference& ref) const
    {
        std::string where;
        switch (ref.kind) {
        case NameKind::Layout:
            return anyMatches(ref.name, keys(catalog.layouts)) ? "" : "no stand-in layout";
        case NameKind::Skeleton:
            return anyMatches(ref.name, keys(catalog.skeletons)) ? "" : "no stand-in skeleton";
        case NameKind::Particle:
            return anyMatches(ref.name, catalog.particles) ? "" : "no stand-in particle file";
        case NameKind::Sheet:
            return anyMatches(ref.name, catalog.sheets) ? "" : "no stand-in sheet";
        case NameKind::Frame:
            return anyMatches(ref.name, catalog.frames) ? "" : "no sheet has it";
        case NameKind::Node:
            if (anyMatches(ref.name, index.madeNames()))
                return "";
            [[fallthrough]];
        case NameKind::Animation:
            return anyMatches(ref.name, namesFor(ref, &where)) ? "" : "not in " + where;
        }
        return "";
    }

    std::string oldRoot;
    std::vector<std::string> log; // kept out of the output: the failures say what is wrong
    AssetCatalog catalog;
};

TEST_F(StandIns, EveryStandInLoadsThroughTheEngine)
{
    std::string problems;
    for (const std::string& p : catalog.problems)
        problems += "\n  " + p;
    EXPECT_TRUE(catalog.problems.empty()) << catalog.problems.size() << " problems:" << problems;
    // The walk found each kind (a moved folder would otherwise check nothing).
    EXPECT_GT(catalog.layouts.size(), 100u);
    EXPECT_GE(catalog.skeletons.size(), 10u);
    EXPECT_GE(catalog.particles.size(), 5u);
    EXPECT_GE(catalog.sheets.size(), 6u);
    EXPECT_GT(catalog.frames.size(), 100u);
}

TEST_F(StandIns, EveryNameTheCodeLooksUpIsThere)
{
    const SourceIndex index = scanSources();
    std::map<NameKind, int> found;
    std::set<const Allowed*> used;
    std::string report;
    int failures = 0;
    for (const Reference& ref : index.references()) {
        ++found[ref.kind];
        const std::string why = missing(index, ref);
        if (why.empty() || allowed(ref, used))
            continue;
        ++failures;
        report += "\n  " + ref.file + ":" + std::to_string(ref.line) + ": " + assetstest::kindName(ref.kind) +
                  " \"" + assetstest::printable(ref.name) + "\"" + (ref.callee.empty() ? "" : " (" + ref.callee + ")") +
                  ": " + why;
    }
    EXPECT_EQ(failures, 0) << "names the code looks up that the stand-ins lack:" << report;
    for (const Allowed& a : kAllowed)
        EXPECT_TRUE(used.count(&a)) << "allow-list entry \"" << a.name << "\" matches nothing any more";
    // The scanner still finds the game's lookups of every kind.
    EXPECT_GT(found[NameKind::Node], 300);
    EXPECT_GT(found[NameKind::Animation], 80);
    EXPECT_GT(found[NameKind::Layout], 150);
    EXPECT_GT(found[NameKind::Frame], 100);
    EXPECT_GE(found[NameKind::Skeleton], 7);
    EXPECT_GE(found[NameKind::Particle], 3);
    EXPECT_GE(found[NameKind::Sheet], 6);
}

} // namespace
