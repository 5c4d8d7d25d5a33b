#pragma once
// Loads the UI editor's layouts by the path the game gives ("scene/MessageDlg.csb"): the JSON form
// of engine/layout/FORMAT.md is read from the same path under the asset root with ".json" in place
// of ".csb". A missing or malformed layout gives null and a logged reason; nothing is thrown.
//
// Nested layouts ("ProjectNode") are built from their own files; each runs its own timeline as an
// action tagged with the nested node's tag (paused at frame 0 unless the layout says to play it).
// Parsed files are kept, so loading the same layout again reads no file.

#include "engine/layout/LayoutData.h"

#include <memory>
#include <string>

namespace eng {

class Node;
class Timeline;

class LayoutLoader {
public:
    // The node tree (autoreleased), or null.
    [[nodiscard]] static Node* createNode(const std::string& file);
    // A new timeline of the layout (autoreleased, paused at frame 0, not running), or null when
    // the layout cannot be read or has no timeline.
    [[nodiscard]] static Timeline* createTimeline(const std::string& file);
    // Both from one read; `timeline` may be null to skip it, and is set to null when the layout
    // has no timeline.
    [[nodiscard]] static Node* createNodeWithTimeline(const std::string& file, Timeline** timeline);

    // The same from JSON text (tests, tools and the fuzz target); `reason` tells why it failed.
    [[nodiscard]] static Node* createNodeFromString(const std::string& json, Timeline** timeline,
                                                    std::string* reason);

    // The parsed layout of a file, or null with the reason logged.
    static std::shared_ptr<const LayoutData> load(const std::string& file, std::string* reason = nullptr);
    // The asset path of the JSON form of a layout path.
    static std::string jsonPathFor(const std::string& file);
    // Forgets the parsed files (the asset root or the files changed).
    static void purgeCache();

    // Nested layouts deeper than this are refused (a layout that nests itself stops here).
    static constexpr int MAX_NESTING = 8;
};

} // namespace eng
