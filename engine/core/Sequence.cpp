#include "engine/core/Sequence.h"

#include <cmath>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

struct SlotEntry {
    SequenceTask* task = nullptr;
    std::uint32_t generation = 1;
};

struct SchedulerState {
    std::vector<std::unique_ptr<SequenceTask>> order; // start order
    std::vector<SlotEntry> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t running = 0;
    int iterationDepth = 0;
    bool inEndOfFrame = false;
};

SchedulerState& State() {
    static auto* state = new SchedulerState(); // outlives every component, even at exit
    return *state;
}

SequenceTask* Lookup(std::uint32_t slot, std::uint32_t generation) {
    auto& s = State();
    if (slot >= s.slots.size() || s.slots[slot].generation != generation) return nullptr;
    return s.slots[slot].task;
}

// Lets go of the owner. A task stopped while its code runs is finished later, and by then its
// owner may be gone (a step that reloads the scene), so it lets go at the stop.
void Disown(SequenceTask* task) {
    if (task->owner) {
        SequenceScheduler::CountOwned(task->owner, -1);
        task->owner = nullptr;
    }
}

// Ends a task: frees its handle slot and destroys its coroutine frames. Never called while the
// task's own code is on the stack.
void Finish(SequenceTask* task) {
    auto& s = State();
    if (task->slot < s.slots.size() && s.slots[task->slot].task == task) {
        auto& entry = s.slots[task->slot];
        entry.task = nullptr;
        if (++entry.generation == 0) entry.generation = 1;
        s.freeSlots.push_back(task->slot);
        --s.running;
    }
    Disown(task);
    task->done = true;
    task->predicate = nullptr;
    // Destroys the root frame and, through it, any nested ones. The frame's destructors may stop
    // or start other sequences, which can free this task: it is not touched after this.
    Sequence doomed = std::move(task->root);
}

// Holds off compaction of the start order while a loop walks it by index.
struct IterationScope {
    IterationScope() { ++State().iterationDepth; }
    ~IterationScope() { --State().iterationDepth; }
    IterationScope(const IterationScope&) = delete;
    IterationScope& operator=(const IterationScope&) = delete;
};

void Run(SequenceTask* task) {
    task->wait = SequenceWait::None;
    task->running = true;
    task->leaf.resume();
    task->running = false;
    if (task->done || task->stopped || task->failed) Finish(task);
}

void Compact() {
    auto& s = State();
    if (s.iterationDepth > 0) return;
    std::erase_if(s.order, [](const std::unique_ptr<SequenceTask>& t) { return t->done; });
}

bool ReadyThisFrame(SequenceTask* task) {
    if (Time::FrameCount() <= task->waitFrame) return false;
    switch (task->wait) {
    case SequenceWait::NextFrame: return true;
    // A small tolerance so 30 steps of 1/60 s really make half a second.
    case SequenceWait::Seconds: return Time::TimeSinceStart() + 1e-6 >= task->resumeTime;
    case SequenceWait::Until: return task->predicate && task->predicate();
    case SequenceWait::While: return !task->predicate || !task->predicate();
    default: return false;
    }
}

} // namespace

bool SequenceHandle::IsRunning() const {
    SequenceTask* task = Lookup(m_slot, m_generation);
    return task && !task->done && !task->stopped;
}

void SequenceHandle::Stop() const { SequenceScheduler::Stop(*this); }

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (m_handle) m_handle.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    auto& promise = m_handle.promise();
    promise.task = parent.promise().task;
    promise.parent = parent;
    if (promise.task) promise.task->leaf = m_handle;
    return m_handle;
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    SequenceTask* task = promise.task;
    if (task && task->failed) {
        task->done = true;
        return std::noop_coroutine();
    }
    if (promise.parent) {
        if (task) task->leaf = promise.parent;
        return promise.parent;
    }
    if (task) task->done = true;
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {}
    Log::Error("A sequence failed and was stopped: " + what);
    if (task) task->failed = true;
}

void SuspendSequence(SequenceTask* task, std::coroutine_handle<> leaf, SequenceWait wait, double seconds,
                     std::function<bool()> predicate) {
    if (!task) return;
    if (std::isnan(seconds)) {
        Log::Warning("A sequence waited NaN seconds; it waits one frame instead");
        seconds = 0.0;
    }
    task->leaf = leaf;
    task->wait = wait;
    task->waitFrame = Time::FrameCount();
    if (wait == SequenceWait::EndOfFrame && State().inEndOfFrame) ++task->waitFrame;
    task->resumeTime = Time::TimeSinceStart() + seconds;
    task->predicate = std::move(predicate);
}

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence sequence) {
    if (!sequence.Valid()) return {};
    auto& s = State();
    auto owned = std::make_unique<SequenceTask>();
    SequenceTask* task = owned.get();
    if (s.freeSlots.empty()) {
        task->slot = static_cast<std::uint32_t>(s.slots.size());
        s.slots.emplace_back();
    } else {
        task->slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    }
    s.slots[task->slot].task = task;
    task->generation = s.slots[task->slot].generation;
    ++s.running;
    task->owner = owner;
    if (owner) CountOwned(owner, +1);
    sequence.m_handle.promise().task = task;
    task->leaf = sequence.m_handle;
    task->root = std::move(sequence);
    s.order.push_back(std::move(owned));

    SequenceHandle handle(task->slot, task->generation);
    Run(task);
    return handle;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    SequenceTask* task = Lookup(handle.m_slot, handle.m_generation);
    if (!task || task->done) return;
    task->stopped = true;
    // A sequence that stops itself ends at its next wait, once its code is off the stack.
    if (!task->running)
        Finish(task);
    else
        Disown(task);
    Compact();
}

void SequenceScheduler::StopAll(Component* owner) {
    if (!owner || owner->m_sequenceCount == 0) return;
    auto& s = State();
    {
        IterationScope scope; // stopping one may stop others from its destructors
        for (std::size_t i = 0; i < s.order.size(); ++i) {
            SequenceTask* task = s.order[i].get();
            if (task->owner != owner || task->done) continue;
            task->stopped = true;
            if (!task->running)
                Finish(task);
            else
                Disown(task);
        }
    }
    Compact();
}

void SequenceScheduler::ResumeFrame() {
    auto& s = State();
    ++s.iterationDepth;
    const std::size_t count = s.order.size();
    for (std::size_t i = 0; i < count; ++i) {
        SequenceTask* task = s.order[i].get();
        if (task->done || task->stopped || task->running) continue;
        if (task->wait == SequenceWait::EndOfFrame || task->wait == SequenceWait::None) continue;
        if (ReadyThisFrame(task)) Run(task);
    }
    --s.iterationDepth;
    Compact();
}

void SequenceScheduler::ResumeEndOfFrame() {
    auto& s = State();
    ++s.iterationDepth;
    s.inEndOfFrame = true;
    const std::size_t count = s.order.size();
    for (std::size_t i = 0; i < count; ++i) {
        SequenceTask* task = s.order[i].get();
        if (task->done || task->stopped || task->running) continue;
        if (task->wait == SequenceWait::EndOfFrame && Time::FrameCount() >= task->waitFrame) Run(task);
    }
    s.inEndOfFrame = false;
    --s.iterationDepth;
    Compact();
}

void SequenceScheduler::CountOwned(Component* owner, int delta) { owner->m_sequenceCount += delta; }

std::size_t SequenceScheduler::RunningCount() { return State().running; }

void SequenceScheduler::Clear() {
    auto& s = State();
    {
        IterationScope scope; // a frame's destructors may start or stop sequences meanwhile
        for (std::size_t i = 0; i < s.order.size(); ++i) {
            SequenceTask* task = s.order[i].get();
            if (task->done) continue;
            task->stopped = true;
            if (!task->running)
                Finish(task);
            else
                Disown(task); // a step that resets the engine ends at its next wait
        }
    }
    Compact();
}

} // namespace eng
