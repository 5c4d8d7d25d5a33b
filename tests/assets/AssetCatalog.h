#pragma once
// Every stand-in under an asset root, loaded through the engine's own loaders (layouts, skeletons,
// particle files, sprite sheets), and the names each one offers: the nodes and animations of a
// layout (its nested layouts included), a skeleton's animations, the sheets' frames. What fails to
// load, or names inside a stand-in that lead nowhere, are listed as problems.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace assetstest {

class AssetCatalog {
public:
    // Loads every stand-in under the engine's current asset root.
    void loadAll();

    struct Layout {
        std::set<std::string> nodes;      // names in the tree, nested layouts included
        std::set<std::string> animations; // of its timeline and its nested layouts' timelines
        std::set<std::string> skeletons;  // "spine/<custom>.json" of nodes whose custom names one
    };
    std::map<std::string, Layout> layouts;                       // by editor path "scene/X.csb"
    std::map<std::string, std::set<std::string>> skeletons;      // json path -> animations
    std::set<std::string> particles;                             // ".plist" paths
    std::set<std::string> sheets;                                // ".plist" paths
    std::set<std::string> frames;                                // every sheet's frames
    std::vector<std::string> problems;

private:
    void loadLayout(const std::string& path);
    void loadSkeleton(const std::string& json);
    void loadParticles(const std::string& plist);
    void loadSheet(const std::string& plist);
    void checkLayoutInsides(const std::string& path);
};

} // namespace assetstest
