#pragma once
// Which animations play on a skeleton: a few tracks (higher tracks override the channels they
// key), each with a current entry and a queue. A new entry crossfades from the one it replaces
// over its mix duration. Listeners hear when entries start, complete (every loop of a looping
// entry, once at the end of a non-looping one), end (replaced or cleared) and fire events.
//
// Callbacks run after the state has finished changing, so a listener may set or clear
// animations (even on the same track) without disturbing the update that notified it.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonData.h"

namespace eng {

class Skeleton;
class AnimationState;

class TrackEntry {
public:
    using Callback = std::function<void(TrackEntry&)>;
    using EventCallback = std::function<void(TrackEntry&, const AnimationEvent&)>;

    /// Starts over at the end instead of holding the last pose.
    bool loop = false;
    /// Speed of this entry on top of the state's (0 holds it).
    float timeScale = 1.0f;
    /// Seconds to crossfade from the entry it replaced (0: cut).
    float mixDuration = 0.1f;

    Callback onStart;
    Callback onComplete;
    Callback onEnd;
    EventCallback onEvent;

    const Animation& GetAnimation() const { return *m_animation; }
    const std::string& AnimationName() const { return m_animation->name; }
    int TrackIndex() const { return m_track; }
    /// Animation seconds played since it started (keeps growing past the end and over loops).
    float TrackTime() const { return m_trackTime; }
    /// Where in the animation it is: wraps for a loop, holds at the end otherwise.
    float AnimationTime() const;
    /// The animation's duration.
    float AnimationEnd() const { return m_animation->duration; }
    /// True once it has played to its end at least once.
    bool IsComplete() const { return m_trackTime >= m_animation->duration; }
    /// How many times it has completed.
    int CompleteCount() const { return m_completeCount; }
    /// Seconds of the crossfade done so far.
    float MixTime() const { return m_mixTime; }
    /// True while it is a track's current entry.
    bool IsCurrent() const { return m_current; }

private:
    friend class AnimationState;

    std::shared_ptr<const SkeletonData> m_data; // keeps m_animation alive
    const Animation* m_animation = nullptr;
    int m_track = 0;
    float m_trackTime = 0.0f;
    float m_mixTime = 0.0f;
    float m_wait = 0.0f;    // seconds before a current entry starts (AddAnimation on an empty track)
    float m_startAt = 0.0f; // previous entry's track time at which this queued entry starts
    int m_completeCount = 0;
    bool m_started = false;
    bool m_current = false;
    std::shared_ptr<TrackEntry> m_mixingFrom;
    std::shared_ptr<TrackEntry> m_next;
};

class AnimationState {
public:
    static constexpr int kTrackCount = 4;

    using EntryListener = std::function<void(TrackEntry&)>;
    using EventListener = std::function<void(TrackEntry&, const AnimationEvent&)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);

    /// Switches skeleton data: every track is cleared (their entries end) first.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& Data() const { return m_data; }

    /// Crossfade given to new entries (seconds, default 0.1; 0 switches at once).
    float defaultMix = 0.1f;

    /// Plays an animation now on a track, replacing its current entry and queue. An unknown name
    /// or track is logged (once per name) and changes nothing; then null.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    /// Queues an animation after the track's last entry: it starts `delay` seconds after that
    /// entry's end (for a looping one, the end of the loop in progress; a negative delay starts it
    /// earlier). On an empty track it starts after `delay` seconds. Unknown names: as SetAnimation.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
    /// Empties a track: its current entry ends, its queue is dropped; the bones it moved go back
    /// to their setup pose.
    void ClearTrack(int track);
    /// Clears every track.
    void ClearTracks();

    /// The current entry of a track, or null.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    /// The same entry without sharing it, for reads in a frame (null for none or out of range).
    const TrackEntry* CurrentEntry(int track) const {
        return track >= 0 && track < kTrackCount ? m_tracks[track].get() : nullptr;
    }
    /// Name of the current animation, empty when the track is empty.
    const std::string& CurrentAnimationName(int track = 0) const;
    /// True when the track's current entry has played to its end (and for an empty track).
    bool IsComplete(int track = 0) const;

    /// Moves every track on by `seconds` (already scaled by the caller's time scale), firing
    /// events, completions and queued starts.
    void Update(float seconds);
    /// Poses the skeleton: setup pose, then each track's entries (crossfaded while mixing).
    /// The skeleton must have been made from the same data.
    void Apply(Skeleton& skeleton);

    /// What Apply reads of the tracks, taken at one moment: applying it later poses the skeleton
    /// as Apply would have then, whatever the tracks did since. It refers to the animations of
    /// the data in use, so it is applied before the skeleton's data changes.
    struct Snapshot {
        struct Layer {
            const Animation* animation = nullptr;
            float time = 0.0f;
            const Animation* from = nullptr; // crossfading from this one while set
            float fromTime = 0.0f;
            float mix = 0.0f;
        };
        bool applies = false;
        std::vector<Layer> layers;
    };
    void Capture(const Skeleton& skeleton, Snapshot& into) const;
    void Apply(Skeleton& skeleton, const Snapshot& snapshot);

    /// Listeners for every entry of this state; each returns an id for RemoveListener (0 for an
    /// empty function, which is not kept).
    int AddStartListener(EntryListener listener);
    int AddCompleteListener(EntryListener listener);
    int AddEndListener(EntryListener listener);
    int AddEventListener(EventListener listener);
    void RemoveListener(int id);
    void RemoveAllListeners();

private:
    enum class Kind { Start, Complete, End, Event };
    struct Pending {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        const AnimationEvent* event;
    };
    struct Listener {
        int id;
        Kind kind;
        EntryListener entry;
        EventListener event;
    };

    const Animation* Lookup(int track, std::string_view name);
    std::shared_ptr<TrackEntry> MakeEntry(int track, const Animation& animation, bool loop);
    void SetCurrent(int track, std::shared_ptr<TrackEntry> entry);
    void Advance(TrackEntry& entry, float dt);
    void Queue(Kind kind, const std::shared_ptr<TrackEntry>& entry, const AnimationEvent* event = nullptr);
    void Drain();
    // Runs a callback; one that throws is logged (once) and the state carries on.
    template <class Fn>
    void Guard(Fn&& fn);
    int AddListener(Kind kind, EntryListener entry, EventListener event);
    bool IsListening(int id) const;

    std::shared_ptr<const SkeletonData> m_data;
    std::shared_ptr<TrackEntry> m_tracks[kTrackCount];
    std::vector<Pending> m_pending;
    bool m_draining = false;
    std::vector<Listener> m_listeners;
    int m_nextListenerId = 1;
    std::set<std::string, std::less<>> m_reported;
    bool m_reportedThrow = false;
    SkeletonPose m_fromPose; // scratch for crossfades
    SkeletonPose m_toPose;
    Snapshot m_now; // scratch for Apply
};

} // namespace eng
