/*
 * Walks the asset root, sorts its JSON files into sheets, particle files, skeletons and layouts by
 * where they lie and what lies beside them, and loads each through the engine. A file that loads
 * leaves its names in the catalog's sets and maps; one that does not adds a line to problems, and
 * the work goes on. The checks inside layouts come last, because they rely on the entries that
 * loadLayout makes only for layouts that load and build.
 */
#include "assets/AssetCatalog.h"

#include "engine/core/Ref.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ParticleConfig.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace assetstest {

namespace {

namespace fs = std::filesystem;

// Folders of other things than stand-ins: level files (checked by the model's tests), fonts, sounds.
const std::set<std::string> kNotStandIns = {"level", "level2", "fonts", "sounds"};

// Cuts at the last dot, so "images/a.json" with ".plist" gives "images/a.plist". The path must
// have an extension: without one, the cut falls at a dot in a folder name, or the ending is simply
// added.
std::string withExtension(const std::string& path, const std::string& extension)
{
    return path.substr(0, path.rfind('.')) + extension;
}

} // namespace

void AssetCatalog::loadAll()
{
    const fs::path root = eng::FileUtils::getInstance().getAssetRoot();
    std::vector<std::string> layoutFiles, skeletonFiles, particleFiles, sheetFiles;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        // generic_string() gives forward slashes on every platform, which the folder tests below
        // and the catalog's keys rely on.
        const std::string path = fs::relative(entry.path(), root).generic_string();
        if (kNotStandIns.count(path.substr(0, path.find('/'))))
            continue;
        // The order decides: a file under images/ is a sheet even with an .atlas beside it, and
        // whatever no earlier test takes is tried as a layout.
        if (path.rfind("images/", 0) == 0)
            sheetFiles.push_back(path);
        else if (entry.path().parent_path().filename() == "particles")
            particleFiles.push_back(path);
        else if (fs::exists(withExtension(entry.path().string(), ".atlas")))
            skeletonFiles.push_back(path);
        else
            layoutFiles.push_back(path);
    }
    // Sheets first: a layout built later takes the frames it names from them.
    for (const auto& path : sheetFiles)
        loadSheet(withExtension(path, ".plist"));
    for (const auto& path : particleFiles)
        loadParticles(withExtension(path, ".plist"));
    for (const auto& path : skeletonFiles)
        loadSkeleton(path);
    for (const auto& path : layoutFiles)
        loadLayout(withExtension(path, ".csb"));
    for (const auto& [path, layout] : layouts)
        checkLayoutInsides(path);
}

void AssetCatalog::loadSheet(const std::string& plist)
{
    auto* cache = eng::SpriteFrameCache::getInstance();
    // Drops frames that an earlier load of this sheet may have left in the shared cache, so the
    // result below speaks for this load.
    cache->removeSpriteFramesFromFile(plist);
    if (!cache->addSpriteFramesWithFile(plist)) {
        problems.push_back("sprite sheet " + plist + " does not load");
        return;
    }
    sheets.insert(plist);
    // The frame names, as the cache that just accepted the sheet answers them.
    const auto text = eng::FileUtils::getInstance().getStringFromFile(withExtension(plist, ".json"));
    rapidjson::Document doc;
    doc.Parse(text ? text->c_str() : "");
    // The order matters: rapidjson asserts when a member is asked of something that is not an
    // object, or when a missing one is read.
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("frames") || !doc["frames"].IsArray())
        return;
    // A name counts only if the cache also returns a frame for it, so an entry the engine did not
    // take is left out.
    for (const auto& frame : doc["frames"].GetArray())
        if (frame.IsObject() && frame.HasMember("name") && frame["name"].IsString() &&
            cache->getSpriteFrameByName(frame["name"].GetString()))
            frames.insert(frame["name"].GetString());
}

void AssetCatalog::loadParticles(const std::string& plist)
{
    eng::RefPtr<eng::ParticleSystemQuad> system(eng::ParticleSystemQuad::create(plist));
    if (!system || !eng::ParticleConfig::load(plist)) {
        problems.push_back("particle file " + plist + " does not load");
        return;
    }
    particles.insert(plist);
}

void AssetCatalog::loadSkeleton(const std::string& json)
{
    eng::RefPtr<eng::SkeletonAnimation> figure(
        eng::SkeletonAnimation::createWithJsonFile(json, withExtension(json, ".atlas")));
    const auto data = eng::SkeletonData::load(json);
    if (!figure || !data) {
        problems.push_back("skeleton " + json + " does not load");
        return;
    }
    // The entry is made even for a skeleton with no animations, so its path is still found.
    auto& animations = skeletons[json];
    for (const auto& animation : data->animations)
        animations.insert(animation.name);
}

void AssetCatalog::loadLayout(const std::string& path)
{
    std::string reason;
    const auto data = eng::LayoutLoader::load(path, &reason);
    if (!data) {
        problems.push_back("layout " + path + " does not load: " + reason);
        return;
    }
    // Built too: nested layouts are only read then.
    eng::RefPtr<eng::Node> built(eng::LayoutLoader::createNode(path));
    if (!built) {
        problems.push_back("layout " + path + " does not build");
        return;
    }
    // Made only after both steps succeeded. The reference stays valid if the map grows, as
    // std::map does not move its elements.
    Layout& layout = layouts[path];
    // gather and walk call each other: walk visits one layout's tree, and gather opens a nested
    // file one level deeper, adding its names to the same outer layout.
    std::function<void(const eng::LayoutData&, int)> gather = [&](const eng::LayoutData& d, int nesting) {
        if (d.timeline)
            for (const auto& animation : d.timeline->animations)
                layout.animations.insert(animation.name);
        std::function<void(const eng::NodeData&, bool)> walk = [&](const eng::NodeData& node, bool nestedRoot) {
            // With an outer node "a" whose file has the root "b", the set gets "a" and the names
            // below "b", but not "b".
            if (!node.name.empty() && !nestedRoot)
                layout.nodes.insert(node.name);
            if (node.custom && eng::FileUtils::getInstance().isFileExist("spine/" + *node.custom + ".json"))
                layout.skeletons.insert("spine/" + *node.custom + ".json");
            // The limit ends the recursion when a layout includes itself. A nested file that does
            // not load adds no names here.
            if (!node.file.empty() && nesting < eng::LayoutLoader::MAX_NESTING)
                if (const auto nested = eng::LayoutLoader::load(node.file))
                    gather(*nested, nesting + 1);
            for (const auto& child : node.children)
                walk(child, false);
        };
        walk(d.root, nesting > 0); // a nested root takes the outer node's name
    };
    gather(*data, 0);
}

// Inside a layout: the nodes its timeline animates, the animation a nested layout is told to play
// and its particle files must be there (the engine would skip them without a word). Pictures may be
// missing: they draw as placeholders.
void AssetCatalog::checkLayoutInsides(const std::string& path)
{
    // The path comes from layouts, so this file has already loaded once; data is used without a
    // null check on that ground.
    const auto data = eng::LayoutLoader::load(path);
    const Layout& layout = layouts[path];
    auto problem = [&](const std::string& what) { problems.push_back("layout " + path + ": " + what); };
    if (data->timeline)
        for (const auto& track : data->timeline->tracks) {
            if (!track.node.empty() && !layout.nodes.count(track.node) && track.node != data->root.name)
                problem("the timeline animates node \"" + track.node + "\", which it does not have");
        }
    std::function<void(const eng::NodeData&)> walk = [&](const eng::NodeData& node) {
        if (!node.file.empty() && !node.playAnimation.empty()) {
            const auto nested = eng::LayoutLoader::load(node.file);
            // A nested layout that does not load or has no timeline counts as lacking the
            // animation.
            const bool has = nested && nested->timeline &&
                             std::any_of(nested->timeline->animations.begin(), nested->timeline->animations.end(),
                                         [&](const auto& a) { return a.name == node.playAnimation; });
            if (!has)
                problem("node \"" + node.name + "\" plays \"" + node.playAnimation + "\", which " + node.file +
                        " does not have");
        }
        if (!node.particle.empty() && !eng::ParticleConfig::load(node.particle))
            problem("node \"" + node.name + "\" emits " + node.particle + ", which does not load");
        for (const auto& child : node.children)
            walk(child);
    };
    walk(data->root);
}

} // namespace assetstest
