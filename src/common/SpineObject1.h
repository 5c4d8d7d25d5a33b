#pragma once
// pro::SpineObject1: owns one skeletal animation figure (the friend animal, the pet) and plays
// named animations on it.

#include <functional>
#include <string>

namespace eng {
class SkeletonAnimation;
}

namespace pro {

class SpineObject1 {
public:
    eng::SkeletonAnimation* anim = nullptr;
    std::string currentAnim;

    SpineObject1() = default;
    SpineObject1(const SpineObject1&) = delete;
    SpineObject1& operator=(const SpineObject1&) = delete;

    // Removes the figure from its parent and forgets it.
    virtual void detach();
    // Makes the figure from base + ".json" and base + ".atlas"; the caller adds `anim` to a parent.
    // Answers whether the figure could be made.
    [[nodiscard]] bool init(const std::string& base, float scale);
    // Plays `name` on track 0; `onComplete` (when set) is called each time that entry completes
    // (every loop of a looping one), never for what other tracks play.
    void playAnim(const std::string& name, bool loop, std::function<void()> onComplete,
                  float timeScale);
    // Called, without arguments, each time an animation entry completes; empty removes it.
    void setCompleteListener(std::function<void()> listener);

protected:
    // Subclasses are not deleted through this base.
    ~SpineObject1();
};

} // namespace pro
