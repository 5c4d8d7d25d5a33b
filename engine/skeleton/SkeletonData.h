#pragma once
// What a skeleton file holds (our JSON form, see Skeletons.md): the figure's size and its
// animations with their lengths.

#include "engine/core/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {

struct SkeletonData {
    struct Animation {
        std::string name;
        float duration = 0.f; // seconds at time scale 1
    };

    Size size{122.f, 122.f};
    std::vector<Animation> animations;

    const Animation* findAnimation(const std::string& name) const;

    // The skeleton described by `text`; nothing (with the reason logged, naming `source`) when
    // it is malformed.
    static std::optional<SkeletonData> parse(const std::string& text, const std::string& source);
    static std::optional<SkeletonData> load(const std::string& jsonFile);
};

} // namespace eng
