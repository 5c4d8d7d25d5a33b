/*
 * Plays named animations on numbered tracks by advancing clocks; no bones are posed here, and the
 * figure is drawn as one placeholder box. update scales the frame time and passes it to advance
 * for each track, which moves the current entry's time, reports completions through complete and
 * lets startNextIfDue bring in the queued follow-up. Listeners run in the middle of this and may
 * change the tracks, so entries are held by shared pointer and the slot is looked up again after
 * each call.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Completions this close to a loop's end count as reached: frame steps of 1/60 s summed in
// floating point land a hair short of 0.5 s after 30 frames.
constexpr double END_TOLERANCE = 1e-4;
// Shorter animations complete once per frame, however many loops would fit.
constexpr double MIN_LOOP = 1e-3;
// A frame never reports more loops than this, whatever its length.
constexpr long MAX_COMPLETIONS_PER_FRAME = 1000;
} // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonFile,
                                                         const std::string& atlasFile, float scale)
{
    // Only the atlas's presence is checked; its content is not read here.
    if (!FileUtils::getInstance().isFileExist(atlasFile)) {
        log("skeleton %s: atlas %s not found", jsonFile.c_str(), atlasFile.c_str());
        return nullptr;
    }
    auto data = SkeletonData::load(jsonFile);
    if (!data)
        return nullptr;
    return createAutoreleasedWith<SkeletonAnimation>([&](SkeletonAnimation* skeleton) {
        return skeleton->initWithData(std::move(*data), jsonFile, scale);
    });
}

bool SkeletonAnimation::initWithData(SkeletonData data, const std::string& jsonFile, float scale)
{
    if (!std::isfinite(scale) || scale <= 0.f) {
        log("skeleton %s: scale %g is not a positive number", jsonFile.c_str(), double(scale));
        return false;
    }
    _data = std::move(data);
    _jsonFile = jsonFile;
    _scale = scale;
    return true;
}

// Checks and builds an entry without touching the tracks, so both callers can fail and leave the
// track as it was. Name and duration are copied, so an entry keeps no pointer into _data.
std::shared_ptr<TrackEntry> SkeletonAnimation::makeEntry(int track, const std::string& name,
                                                         bool loop, const char* caller) const
{
    if (track < 0 || track >= MAX_TRACKS) {
        log("skeleton %s: %s on track %d, outside 0..%d", _jsonFile.c_str(), caller, track,
            MAX_TRACKS - 1);
        return nullptr;
    }
    const SkeletonData::Animation* animation = _data.findAnimation(name);
    if (!animation) {
        log("skeleton %s: %s: no animation \"%s\"", _jsonFile.c_str(), caller, name.c_str());
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->trackIndex = track;
    entry->animation = name;
    entry->duration = animation->duration;
    entry->loop = loop;
    return entry;
}

TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop)
{
    auto entry = makeEntry(track, name, loop, "setAnimation");
    if (!entry)
        return nullptr;
    // Slots are made on first use: playing on track 3 of a fresh figure creates slots 0 to 3, the
    // first three with no current entry.
    if (_tracks.size() <= size_t(track))
        _tracks.resize(size_t(track) + 1);
    _tracks[size_t(track)].current = entry;
    _tracks[size_t(track)].queue.clear();
    return entry.get();
}

TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop,
                                            float delay)
{
    auto entry = makeEntry(track, name, loop, "addAnimation");
    if (!entry)
        return nullptr;
    // A delay that is not finite counts as 0, which on a busy track means waiting for a
    // completion.
    entry->delay = std::isfinite(delay) ? delay : 0.f;
    if (_tracks.size() <= size_t(track))
        _tracks.resize(size_t(track) + 1);
    Track& slot = _tracks[size_t(track)];
    if (!slot.current && slot.queue.empty()) {
        // With nothing to follow, the delay becomes a plain wait that advance counts down, so a
        // negative one is raised to 0.
        entry->delay = std::max(0.f, entry->delay);
        slot.current = entry;
    } else {
        slot.queue.push_back(entry);
    }
    return entry.get();
}

TrackEntry* SkeletonAnimation::getCurrent(int track) const
{
    if (track < 0 || size_t(track) >= _tracks.size())
        return nullptr;
    return _tracks[size_t(track)].current.get();
}

void SkeletonAnimation::clearTrack(int track)
{
    if (track >= 0 && size_t(track) < _tracks.size())
        _tracks[size_t(track)] = Track();
}

void SkeletonAnimation::clearTracks() { _tracks.clear(); }

void SkeletonAnimation::setTimeScale(float scale)
{
    // A scale of 0 is accepted and freezes the tracks, delays included; a refused value leaves the
    // old scale in force.
    if (std::isfinite(scale) && scale >= 0.f)
        _timeScale = scale;
}

bool SkeletonAnimation::hasAnimation(const std::string& name) const
{
    return _data.findAnimation(name) != nullptr;
}

// A result of 0 can also be the real length of an animation; hasAnimation tells the two cases
// apart.
float SkeletonAnimation::getAnimationDuration(const std::string& name) const
{
    const SkeletonData::Animation* animation = _data.findAnimation(name);
    return animation ? animation->duration : 0.f;
}

void SkeletonAnimation::onEnter()
{
    // Here rather than at creation: a figure removed with cleanup and added again plays on.
    scheduleUpdate();
    Node::onEnter();
}

void SkeletonAnimation::update(float dt)
{
    RefPtr<SkeletonAnimation> keep(this); // a listener may remove the figure from its parent
    const float scaled = dt * _timeScale;
    // Written as a negated test so that a NaN step is turned away along with zero and negative
    // ones.
    if (!(scaled > 0.f))
        return;
    // The size is read again on each pass because a listener may clear the tracks or add one
    // during the loop.
    for (size_t track = 0; track < _tracks.size(); ++track)
        advance(static_cast<int>(track), scaled);
}

bool SkeletonAnimation::complete(int track, const std::shared_ptr<TrackEntry>& entry)
{
    // Counted before the call, so the listener already sees this completion in the entry.
    ++entry->completions;
    // A copy: the listener may replace or clear the slot while it runs.
    CompleteListener listener = _completeListener;
    if (listener)
        listener(entry.get());
    // The listener may have shrunk or reallocated _tracks, so the slot is found afresh. Comparing
    // pointers also detects a new entry that plays the same animation.
    return size_t(track) < _tracks.size() && _tracks[size_t(track)].current == entry;
}

// Moves the front of the queue into the slot when its moment has come, and tells whether it did.
// The new entry starts at time 0; time left over from this frame is not carried into it.
bool SkeletonAnimation::startNextIfDue(int track, bool completed)
{
    Track& slot = _tracks[size_t(track)];
    if (slot.queue.empty())
        return false;
    const std::shared_ptr<TrackEntry>& current = slot.current;
    const std::shared_ptr<TrackEntry>& next = slot.queue.front();
    bool due = !current;
    // A positive delay is measured on the current entry's own clock, loops included: with 0.7
    // behind a 0.5 s loop, the switch comes 0.2 s into the second loop. Otherwise a completion is
    // needed, either just now or, for a one-shot, at some earlier time.
    if (!due && next->delay > 0.f)
        due = current->time + END_TOLERANCE >= next->delay;
    else if (!due)
        due = completed || (!current->loop && current->completions > 0);
    if (!due)
        return false;
    // The delay has been served on the previous entry's clock; left in place, advance would wait
    // it out a second time.
    next->delay = 0.f;
    slot.current = next;
    slot.queue.pop_front();
    return true;
}

void SkeletonAnimation::advance(int track, float dt)
{
    // A copy of the pointer, not a reference: it keeps the entry alive when a listener clears or
    // replaces the slot.
    const std::shared_ptr<TrackEntry> entry = _tracks[size_t(track)].current;
    if (!entry) {
        startNextIfDue(track, false);
        return;
    }
    double step = double(dt) * entry->timeScale;
    // Only the part of the step beyond the wait is played: a delay of 0.01 s and a step of 0.016 s
    // leave 0.006 s of animation time.
    if (entry->delay > 0.f) {
        const double wait = std::min<double>(entry->delay, step);
        entry->delay -= static_cast<float>(wait);
        step -= wait;
        if (step <= 0.0)
            return;
    }
    const double before = entry->time;
    entry->time += step;
    const double length = entry->duration;
    // Handled apart because the loop count below divides by the length, which may be 0. A one-shot
    // completes once, a looping entry once per frame.
    if (length < MIN_LOOP) {
        if ((entry->loop || entry->completions == 0) && !complete(track, entry))
            return;
        startNextIfDue(track, true);
        return;
    }
    if (entry->loop) {
        // Counts loop ends passed before and after the step. For a 0.5 s loop, going from 0.4833
        // to 0.49999 gives 0 and 1, hence one completion. The next frame starts from 1, so using
        // the same tolerance on both sides keeps that end from being reported twice.
        const long reached = static_cast<long>((before + END_TOLERANCE) / length);
        const long now = static_cast<long>((entry->time + END_TOLERANCE) / length);
        // Loop ends beyond the cap are dropped, not postponed, since the next frame counts from
        // the entry's new time.
        for (long k = reached; k < now && k - reached < MAX_COMPLETIONS_PER_FRAME; ++k) {
            if (!complete(track, entry) || startNextIfDue(track, true))
                return;
        }
    } else if (entry->completions == 0 && entry->time + END_TOLERANCE >= length) {
        if (!complete(track, entry) || startNextIfDue(track, true))
            return;
    }
    // Catches what no completion of this frame triggers: a positive delay that has run out, or a
    // follow-up queued after a one-shot had already ended.
    startNextIfDue(track, false);
}

void SkeletonAnimation::draw(RenderContext& context, const AffineTransform& transform,
                             uint8_t opacity, const Color3B& color)
{
    if (!context.list || opacity == 0)
        return;
    const Size figure = getFigureSize();
    // The figure stands on the node's origin, centred horizontally.
    const AffineTransform box{1.f, 0.f, 0.f, 1.f, -figure.width / 2.f, 0.f};
    DrawCommand command;
    command.kind = DrawCommand::Kind::Image;
    command.node = this;
    command.transform = transform.concat(box);
    command.size = figure;
    command.color = Color4B(color, opacity);
    command.image = _jsonFile;
    command.placeholder = true;
    if (TrackEntry* entry = getCurrent(0))
        command.text = entry->animation;
    context.emit(std::move(command));
}

} // namespace eng
