/*
 * Plays animations on a fixed set of tracks and turns them into a pose. Update moves each track's
 * clock, hands over to queued entries and records what happened in a pending list; Drain runs the
 * callbacks from that list once the tracks are settled. SetAnimation and ClearTrack change a track
 * directly and then drain in the same way. Posing is separate: Capture reduces the tracks to
 * animations, times and a mix, and Apply writes those layers onto the skeleton from track 0
 * upwards. Entries are shared, so a replaced one stays alive while a crossfade or a pending
 * notification needs it.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// A loop far shorter than the step would otherwise fire its completion thousands of times.
constexpr double kMaxLoopsPerStep = 64.0;
// Bounds the hand-overs of one update through a queue of zero-length entries.
constexpr int kMaxSwitchesPerStep = 64;

const std::string& EmptyString() {
    static const std::string empty;
    return empty;
}

} // namespace

// Maps the growing track time to a place in the animation. With a duration of 2 and a track time
// of 5, a loop gives 1 and a non-looping entry gives 2. The negated test sends a NaN duration to 0
// as well.
float TrackEntry::AnimationTime() const {
    const float duration = m_animation->duration;
    if (!(duration > 0.0f)) return 0.0f;
    if (loop) return std::fmod(m_trackTime, duration);
    return std::min(m_trackTime, duration);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {}

// The reported names are forgotten with the old data, so a name that is missing from the new data
// too is logged again.
void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    ClearTracks();
    m_data = std::move(data);
    m_reported.clear();
}

const Animation* AnimationState::Lookup(int track, std::string_view name) {
    if (track < 0 || track >= kTrackCount) {
        Log::Warning("AnimationState: track " + std::to_string(track) + " is out of range 0.." +
                     std::to_string(kTrackCount - 1) + "; ignored");
        return nullptr;
    }
    const Animation* animation = m_data ? m_data->FindAnimation(name) : nullptr;
    // insert reports true only for a name not yet in the set, so a missing animation requested
    // every frame logs one warning.
    if (!animation && m_reported.insert(std::string(name)).second) {
        const std::string skeleton = m_data ? "skeleton '" + m_data->name + "'" : "a skeleton without data";
        Log::Warning("AnimationState: " + skeleton + " has no animation '" + std::string(name) +
                     "'; keeping the current one");
    }
    return animation;
}

std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int track, const Animation& animation, bool loop) {
    auto entry = std::make_shared<TrackEntry>();
    entry->m_data = m_data;
    entry->m_animation = &animation;
    entry->m_track = track;
    entry->loop = loop;
    entry->mixDuration = std::max(0.0f, defaultMix);
    return entry;
}

// Replaces the track's entry at once, queuing End for the old one before Start for the new. It
// expects a valid track and only queues; the caller runs Drain when its own changes are done.
void AnimationState::SetCurrent(int track, std::shared_ptr<TrackEntry> entry) {
    std::shared_ptr<TrackEntry> old = std::move(m_tracks[track]);
    if (old) {
        old->m_next.reset(); // queued entries never started: they vanish without events
        old->m_current = false;
        // Fade from what was showing; a fade in progress is cut to its newer side.
        old->m_mixingFrom.reset();
        // An entry still in its start delay has shown nothing, so it gives no fade source and no
        // End, just as it sent no Start.
        if (old->m_started) {
            entry->m_mixingFrom = old;
            Queue(Kind::End, old);
        }
    }
    entry->m_current = true;
    entry->m_started = true;
    m_tracks[track] = entry;
    Queue(Kind::Start, entry);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const Animation* animation = Lookup(track, name);
    if (!animation) return nullptr;
    auto entry = MakeEntry(track, *animation, loop);
    SetCurrent(track, entry);
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop,
                                                         float delay) {
    const Animation* animation = Lookup(track, name);
    if (!animation) return nullptr;
    auto entry = MakeEntry(track, *animation, loop);
    if (!std::isfinite(delay)) delay = 0.0f;
    std::shared_ptr<TrackEntry> current = m_tracks[track];
    if (!current) {
        // The entry takes the empty track at once but stays unstarted: Update counts m_wait down
        // and queues Start when it runs out, and Capture leaves the entry out until then.
        if (delay > 0.0f) {
            entry->m_wait = delay;
            entry->m_current = true;
            m_tracks[track] = entry;
        } else {
            SetCurrent(track, entry);
            Drain();
        }
        return entry;
    }
    TrackEntry* last = current.get();
    while (last->m_next) last = last->m_next.get();
    // Start times are measured on the preceding entry's clock. A queued loop plays one pass before
    // handing over. For the current loop with a duration of 2 and a track time of 5, floor(2.5) +
    // 1 gives 3 passes and an end at 6; a delay of -0.5 then makes m_startAt 5.5.
    const float duration = last->m_animation->duration;
    float end = duration;
    // A loop in progress plays its current pass to the end before handing over.
    if (last == current.get() && last->loop && duration > 0.0f)
        end = static_cast<float>((std::floor(static_cast<double>(last->m_trackTime) / duration) + 1.0) *
                                 duration);
    entry->m_startAt = std::max(0.0f, end + delay);
    last->m_next = entry;
    return entry;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= kTrackCount) {
        Log::Warning("AnimationState: track " + std::to_string(track) + " is out of range; nothing cleared");
        return;
    }
    // Moving the entry out empties the track before Drain, so an onEnd callback can start another
    // animation there and keep it.
    std::shared_ptr<TrackEntry> current = std::move(m_tracks[track]);
    if (!current) return;
    current->m_next.reset();
    current->m_mixingFrom.reset();
    current->m_current = false;
    if (current->m_started) Queue(Kind::End, current);
    Drain();
}

void AnimationState::ClearTracks() {
    for (int t = 0; t < kTrackCount; ++t) ClearTrack(t);
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= kTrackCount) return nullptr;
    return m_tracks[track];
}

const std::string& AnimationState::CurrentAnimationName(int track) const {
    if (track < 0 || track >= kTrackCount || !m_tracks[track]) return EmptyString();
    return m_tracks[track]->AnimationName();
}

bool AnimationState::IsComplete(int track) const {
    if (track < 0 || track >= kTrackCount || !m_tracks[track]) return true;
    return m_tracks[track]->IsComplete();
}

// Moves an entry's clock on and queues the events and completions it passes. A step covers times
// from t0 up to but not including t1, so an event exactly between two steps fires once, in the
// later one.
void AnimationState::Advance(TrackEntry& e, float dt) {
    if (!(dt > 0.0f)) return;
    const Animation& anim = *e.m_animation;
    const float duration = anim.duration;
    const float t0 = e.m_trackTime;
    const float t1 = t0 + dt;
    e.m_trackTime = t1;
    const std::shared_ptr<TrackEntry>& self = m_tracks[e.m_track];
    if (self.get() != &e) return; // only the current entry is heard

    if (!e.loop || !(duration > 0.0f)) {
        if (e.m_completeCount > 0) return; // holding its last pose, quietly
        // The step that reaches the end also takes events at exactly the duration, which the open
        // upper bound would miss when t1 equals it.
        const bool reachesEnd = t1 >= duration;
        for (const AnimationEvent& ev : anim.events)
            if (ev.time >= t0 && ev.time <= duration && (ev.time < t1 || reachesEnd))
                Queue(Kind::Event, self, &ev);
        if (reachesEnd) {
            ++e.m_completeCount;
            Queue(Kind::Complete, self);
        }
        return;
    }

    // With a duration of 2, going from 3.5 to 6.5 gives first 1 and last 3: pass 1 fires events
    // from 1.5 to its end, pass 2 those from 0 to 2, pass 3 those before 0.5, with a Complete
    // after passes 1 and 2. Past the cap the oldest passes are skipped, and m_completeCount does
    // not count them.
    const double first = std::floor(static_cast<double>(t0) / duration);
    const double last = std::floor(static_cast<double>(t1) / duration);
    for (double c = std::max(first, last - kMaxLoopsPerStep); c <= last; c += 1.0) {
        const bool crossed = c < last;
        if (!anim.events.empty()) {
            const double base = c * duration;
            const float lo = static_cast<float>(std::max(0.0, static_cast<double>(t0) - base));
            const float hi = crossed ? duration : static_cast<float>(static_cast<double>(t1) - base);
            for (const AnimationEvent& ev : anim.events)
                if (ev.time >= lo && ev.time <= duration && (ev.time < hi || crossed))
                    Queue(Kind::Event, self, &ev);
        }
        if (crossed) {
            ++e.m_completeCount;
            Queue(Kind::Complete, self);
        }
    }
}

// Ignores zero, negative, infinite and NaN steps. Callbacks wait for the Drain at the end, so a
// listener sees all tracks already moved on.
void AnimationState::Update(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
    for (int track = 0; track < kTrackCount; ++track) {
        // The track owns its current entry, and nothing here runs a callback, so a plain pointer
        // to it stays good until a hand-over replaces it.
        std::shared_ptr<TrackEntry>& current = m_tracks[track];
        TrackEntry* e = current.get();
        if (!e) continue;
        float dt = seconds;
        if (e->m_wait > 0.0f) {
            if (dt < e->m_wait) {
                e->m_wait -= dt;
                continue;
            }
            dt -= e->m_wait;
            e->m_wait = 0.0f;
            e->m_started = true;
            Queue(Kind::Start, current);
        }
        for (int switches = 0;; ++switches) {
            const float scale = std::max(0.0f, e->timeScale);
            const float d = dt * scale;
            const TrackEntry* next = e->m_next.get();
            // With m_startAt 2, a track time of 1.9, a step of 0.3 and a timeScale of 2, the entry
            // would move 0.6. It uses only 0.1 of its own time, which is 0.05 of the step, and the
            // other 0.25 goes to the next entry.
            const bool handOver =
                next && switches < kMaxSwitchesPerStep && e->m_trackTime + d >= next->m_startAt;
            const float used = handOver ? std::max(0.0f, next->m_startAt - e->m_trackTime) : d;
            const float realUsed = handOver ? (scale > 0.0f ? used / scale : 0.0f) : dt;
            Advance(*e, used);
            // The outgoing entry's clock is moved here and not through Advance, so it keeps
            // animating but fires no events or completions. The fade counts step time without the
            // new entry's timeScale, so slowing that entry does not lengthen it.
            if (e->m_mixingFrom) {
                TrackEntry& from = *e->m_mixingFrom;
                from.m_trackTime += realUsed * std::max(0.0f, from.timeScale);
                e->m_mixTime += realUsed;
                if (e->m_mixTime >= e->mixDuration) e->m_mixingFrom.reset();
            }
            if (!handOver) break;
            dt = std::max(0.0f, dt - realUsed);
            // The queue link is moved out before the new entry points back at the old one; left in
            // place, the two shared pointers would keep each other alive.
            std::shared_ptr<TrackEntry> upcoming = std::move(e->m_next);
            e->m_current = false;
            e->m_mixingFrom.reset();
            upcoming->m_mixingFrom = current;
            Queue(Kind::End, current);
            upcoming->m_current = true;
            upcoming->m_started = true;
            current = std::move(upcoming);
            Queue(Kind::Start, current);
            e = current.get();
        }
    }
    if (!m_pending.empty()) Drain(); // most steps start, end and fire nothing
}

void AnimationState::Apply(Skeleton& skeleton) {
    Capture(skeleton, m_now);
    Apply(skeleton, m_now);
}

void AnimationState::Capture(const Skeleton& skeleton, Snapshot& into) const {
    into.layers.clear();
    // With any other data no layers are taken, and applying the snapshot then only resets the
    // pose.
    into.applies = m_data && skeleton.SharedData() == m_data;
    if (!into.applies) return;
    for (const std::shared_ptr<TrackEntry>& e : m_tracks) {
        if (!e || e->m_wait > 0.0f) continue;
        Snapshot::Layer layer;
        layer.animation = e->m_animation;
        const TrackEntry* from = e->m_mixingFrom.get();
        // Callers can change mixDuration during a fade, so it is checked before the division.
        // 0.025 seconds into a fade of 0.1 gives a mix of 0.25.
        if (from && e->mixDuration > 0.0f && e->m_mixTime < e->mixDuration) {
            layer.from = from->m_animation;
            layer.fromTime = from->AnimationTime();
            layer.mix = e->m_mixTime / e->mixDuration;
        }
        layer.time = e->AnimationTime();
        into.layers.push_back(layer);
    }
}

void AnimationState::Apply(Skeleton& skeleton, const Snapshot& snapshot) {
    skeleton.ResetPose();
    if (!snapshot.applies) return;
    SkeletonPose& pose = skeleton.Pose();
    const SkeletonData& data = skeleton.Data();
    for (const Snapshot::Layer& layer : snapshot.layers) {
        if (layer.from) {
            // Both sides of the fade start from the pose the lower tracks left, so a bone channel
            // that only one animation keys blends between its key and that pose.
            m_fromPose = pose;
            layer.from->Apply(data, layer.fromTime, m_fromPose);
            m_toPose = pose;
            layer.animation->Apply(data, layer.time, m_toPose);
            SkeletonPose::Blend(m_fromPose, m_toPose, layer.mix, pose);
        } else {
            layer.animation->Apply(data, layer.time, pose);
        }
    }
}

void AnimationState::Queue(Kind kind, const std::shared_ptr<TrackEntry>& entry, const AnimationEvent* event) {
    m_pending.push_back({kind, entry, event});
}

// Runs callbacks in the order queued, the entry's own before the listeners. A callback that
// changes tracks appends to m_pending, and since the size is read again on each pass, those
// notifications run in this same loop.
void AnimationState::Drain() {
    if (m_draining) return; // the outer drain reaches what this call queued
    m_draining = true;
    for (std::size_t i = 0; i < m_pending.size(); ++i) {
        const Pending p = m_pending[i]; // a copy: callbacks may queue more and move the storage
        TrackEntry& entry = *p.entry;
        const TrackEntry::Callback* own = nullptr;
        switch (p.kind) {
        case Kind::Start: own = &entry.onStart; break;
        case Kind::Complete: own = &entry.onComplete; break;
        case Kind::End: own = &entry.onEnd; break;
        case Kind::Event: break;
        }
        if (own && *own) {
            const TrackEntry::Callback cb = *own; // it may replace itself
            Guard([&] { cb(entry); });
        } else if (p.kind == Kind::Event && entry.onEvent) {
            const TrackEntry::EventCallback cb = entry.onEvent;
            Guard([&] { cb(entry, *p.event); });
        }
        if (m_listeners.empty()) continue;
        const std::vector<Listener> listeners = m_listeners; // listeners may add or remove
        for (const Listener& l : listeners) {
            if (l.kind != p.kind || !IsListening(l.id)) continue; // removed by an earlier one
            if (p.kind == Kind::Event)
                Guard([&] { l.event(entry, *p.event); });
            else
                Guard([&] { l.entry(entry); });
        }
    }
    m_pending.clear();
    m_draining = false;
}

// An exception escaping from Drain would leave m_draining set and silence every later
// notification. One flag covers all callbacks of this state, so only the first throw is logged.
template <class Fn>
void AnimationState::Guard(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        if (!m_reportedThrow) Log::Error(std::string("AnimationState: a listener threw: ") + ex.what());
        m_reportedThrow = true;
    } catch (...) {
        if (!m_reportedThrow) Log::Error("AnimationState: a listener threw");
        m_reportedThrow = true;
    }
}

int AnimationState::AddListener(Kind kind, EntryListener entry, EventListener event) {
    if (!entry && !event) return 0; // nothing to call
    // Ids count up from 1 and are not reused, so 0 can mean that nothing was kept, and an old id
    // does not remove a newer listener.
    const int id = m_nextListenerId++;
    m_listeners.push_back({id, kind, std::move(entry), std::move(event)});
    return id;
}

int AnimationState::AddStartListener(EntryListener listener) {
    return AddListener(Kind::Start, std::move(listener), {});
}
int AnimationState::AddCompleteListener(EntryListener listener) {
    return AddListener(Kind::Complete, std::move(listener), {});
}
int AnimationState::AddEndListener(EntryListener listener) {
    return AddListener(Kind::End, std::move(listener), {});
}
int AnimationState::AddEventListener(EventListener listener) {
    return AddListener(Kind::Event, {}, std::move(listener));
}

void AnimationState::RemoveListener(int id) {
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                     [id](const Listener& l) { return l.id == id; }),
                      m_listeners.end());
}

void AnimationState::RemoveAllListeners() { m_listeners.clear(); }

bool AnimationState::IsListening(int id) const {
    return std::any_of(m_listeners.begin(), m_listeners.end(),
                       [id](const Listener& l) { return l.id == id; });
}

} // namespace eng
