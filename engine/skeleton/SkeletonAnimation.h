#pragma once
// A skeletal animation figure: created from "<base>.json" and "<base>.atlas" (our JSON form, see
// Skeletons.md), it plays named animations on tracks (track 0 for the figure, track 1 and up for
// layers played over it, such as a room's scenery), each once or looping, with queued follow-ups
// and a time scale. Headless it is drawn as a placeholder box named after its file, with the
// animation of track 0 as the command's text.
//
// The completion listener is called each time an entry completes: at the end of a one-shot, and
// at the end of every loop of a looping entry. It may clear or replace itself, set another
// animation, or remove the figure while it runs.

#include "engine/core/Node.h"
#include "engine/skeleton/SkeletonData.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// One animation played on a track.
struct TrackEntry {
    int trackIndex = 0;
    std::string animation;
    float duration = 0.f; // of one play, seconds at time scale 1
    bool loop = false;
    // Seconds still to wait before it starts (a queued entry's delay).
    float delay = 0.f;
    float timeScale = 1.f;
    double time = 0.0; // animation time played, loops included
    int completions = 0;
};

class SkeletonAnimation : public Node {
public:
    using CompleteListener = std::function<void(TrackEntry* entry)>;
    static constexpr int MAX_TRACKS = 8;

    SkeletonAnimation() = default;
    // Null when either file is missing or the json is malformed (the log says why).
    [[nodiscard]] static SkeletonAnimation*
    createWithJsonFile(const std::string& jsonFile, const std::string& atlasFile, float scale = 1.f);

    // Plays `name` on `track` now, dropping what the track played and had queued. Null (with a
    // log line, the track unchanged) for an unknown animation or a track outside 0..7. The entry
    // returned here and by addAnimation lives while it is on its track.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Queues `name` after the track's current entry: with a delay of 0 or less it starts when the
    // current entry next completes (its end, or the end of its current loop); with a positive
    // delay, once the current entry has played that long. On an empty track it starts after the
    // delay.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0.f);
    // The entry playing on the track, or null.
    TrackEntry* getCurrent(int track = 0) const;
    void clearTrack(int track = 0);
    void clearTracks();

    void setTimeScale(float scale);
    float getTimeScale() const { return _timeScale; }
    // An empty listener removes it.
    void setCompleteListener(CompleteListener listener) { _completeListener = std::move(listener); }

    bool hasAnimation(const std::string& name) const;
    // Length of an animation at time scale 1, or 0 when there is none of that name.
    float getAnimationDuration(const std::string& name) const;
    const std::string& getSkeletonFile() const { return _jsonFile; }
    float getSkeletonScale() const { return _scale; }
    // The figure's box at the skeleton's scale.
    Size getFigureSize() const { return _data.size * _scale; }

    void onEnter() override;
    void update(float dt) override;
    void draw(RenderContext& context, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };

    [[nodiscard]] bool initWithData(SkeletonData data, const std::string& jsonFile, float scale);
    std::shared_ptr<TrackEntry> makeEntry(int track, const std::string& name, bool loop,
                                          const char* caller) const;
    void advance(int track, float dt);
    // Calls the listener for a completion of `entry`; false when the listener replaced the
    // entry or cleared its track.
    bool complete(int track, const std::shared_ptr<TrackEntry>& entry);
    bool startNextIfDue(int track, bool completed);

    SkeletonData _data;
    std::string _jsonFile;
    float _scale = 1.f;
    float _timeScale = 1.f;
    std::vector<Track> _tracks;
    CompleteListener _completeListener;
};

} // namespace eng
