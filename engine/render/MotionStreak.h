#pragma once
// A fading trail behind a moving node: every frame the node's position (in its parent's space) is
// recorded when it has moved at least the minimum segment from the last point; points older than
// the fade time are dropped. Drawn as Line commands of the stroke width from the oldest point to
// the node, each fading out with its age. The node's own transform places nothing: the trail is
// drawn in the parent's space, where its points were recorded.

#include "engine/core/Node.h"

#include <deque>
#include <string>

namespace eng {

class MotionStreak : public Node {
public:
    MotionStreak() = default;
    // Null when the fade time is not positive or a size is negative.
    [[nodiscard]] static MotionStreak* create(float fadeTime, float minSegment, float strokeWidth,
                                              const Color3B& color, const std::string& texture);
    [[nodiscard]] bool initWithFade(float fadeTime, float minSegment, float strokeWidth, const Color3B& color,
                                    const std::string& texture);

    float getFadeTime() const { return _fadeTime; }
    float getMinSeg() const { return _minSegment; }
    void setStroke(float width) { _stroke = width >= 0.f ? width : 0.f; }
    float getStroke() const { return _stroke; }
    void setTexture(const std::string& file) { _texture = file; }
    const std::string& getTexture() const { return _texture; }
    void tintWithColor(const Color3B& color) { setColor(color); }
    // Kept for callers that choose it; every streak is drawn the same way here.
    void setFastMode(bool fast) { _fastMode = fast; }
    bool isFastMode() const { return _fastMode; }
    // Drops the trail.
    void reset() { _points.clear(); }
    // Points of the trail now, oldest first.
    size_t getPointCount() const { return _points.size(); }

    void onEnter() override;
    void update(float dt) override;
    void draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

private:
    struct Point {
        Vec2 at; // parent space
        float age = 0.f;
    };

    float _fadeTime = 1.f;
    float _minSegment = 0.f;
    float _stroke = 1.f;
    std::string _texture;
    bool _fastMode = false;
    std::deque<Point> _points;
};

} // namespace eng
