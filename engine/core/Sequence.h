#pragma once
// Timed step sequences as C++20 coroutines. A sequence is a member or free function returning
// eng::Sequence and taking its arguments by value (never a capturing coroutine lambda: its
// captures die before the coroutine does). A component starts it; it then runs on later frames:
//
//   co_await eng::NextFrame();        // resume on the next frame, after Update
//   co_await eng::Seconds(0.5f);      // after that much frame time has passed
//   co_await eng::EndOfFrame();       // after this frame was drawn
//   co_await eng::WaitUntil(pred);    // once pred() is true (at once when it already is)
//   co_await eng::WaitWhile(pred);    // once pred() is false
//   co_await OtherSequence(...);      // run another sequence to its end, inline
//   co_await handle;                  // until a sequence started elsewhere has ended
//
// Sequences stop on StopAllSequences(), when their entity is deactivated and when their
// component is destroyed; a stopped sequence is destroyed at its current wait (its locals are
// destroyed, no further step runs).

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace eng {

class Component;
struct SequenceTask;

/// Names one running sequence; stale once it ended or was stopped.
class SequenceHandle {
public:
    SequenceHandle() = default;
    /// True while the sequence has not ended and was not stopped.
    bool IsRunning() const;
    /// Stops it (nothing when it already ended).
    void Stop() const;
    bool operator==(const SequenceHandle&) const = default;

    // Awaiting a handle waits until that sequence has ended.
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> h) const;
    void await_resume() const {}

private:
    friend class SequenceScheduler;
    SequenceHandle(std::uint32_t slot, std::uint32_t generation) : m_slot(slot), m_generation(generation) {}
    std::uint32_t m_slot = 0xffffffffu;
    std::uint32_t m_generation = 0;
};

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        SequenceTask* task = nullptr;
        std::coroutine_handle<> parent; // the sequence awaiting this one, when nested

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool Valid() const { return static_cast<bool>(m_handle); }

    // Awaiting a sequence runs it inline until it ends.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class SequenceScheduler;
    explicit Sequence(Handle h) : m_handle(h) {}
    Handle m_handle;
};

/// What a suspended sequence waits for.
enum class SequenceWait { None, NextFrame, Seconds, EndOfFrame, Until, While };

/// The scheduler's record of one running sequence (internal; visible for the awaitables).
struct SequenceTask {
    Sequence root;
    std::coroutine_handle<> leaf; // the innermost frame, resumed next
    Component* owner = nullptr;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    SequenceWait wait = SequenceWait::None;
    int waitFrame = 0;       // frame on which the wait began
    double resumeTime = 0.0; // Seconds: time since start at which to resume
    std::function<bool()> predicate;
    bool running = false; // inside a resume right now
    bool stopped = false;
    bool done = false;
    bool failed = false;
};

/// Internal: records what the innermost frame waits for.
void SuspendSequence(SequenceTask* task, std::coroutine_handle<> leaf, SequenceWait wait,
                     double seconds = 0.0, std::function<bool()> predicate = {});

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        SuspendSequence(h.promise().task, h, SequenceWait::NextFrame);
    }
    void await_resume() const noexcept {}
};

struct Seconds {
    explicit Seconds(float seconds) : m_seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        SuspendSequence(h.promise().task, h, SequenceWait::Seconds, m_seconds);
    }
    void await_resume() const noexcept {}
    float m_seconds;
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        SuspendSequence(h.promise().task, h, SequenceWait::EndOfFrame);
    }
    void await_resume() const noexcept {}
};

/// Internal: true once the sequence was stopped; it then ends at its next wait, even one that is
/// already met.
inline bool SequenceStopped(const SequenceTask* task) { return task && task->stopped; }

// The conditional waits decide in await_suspend, where the sequence is known: one that holds
// goes on at once (no frame passes) unless the sequence was stopped.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : m_predicate(std::move(predicate)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Sequence::Handle h) {
        SequenceTask* task = h.promise().task;
        if (!SequenceStopped(task) && m_predicate()) return false;
        SuspendSequence(task, h, SequenceWait::Until, 0.0, std::move(m_predicate));
        return true;
    }
    void await_resume() const noexcept {}
    std::function<bool()> m_predicate;
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> predicate) : m_predicate(std::move(predicate)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Sequence::Handle h) {
        SequenceTask* task = h.promise().task;
        if (!SequenceStopped(task) && !m_predicate()) return false;
        SuspendSequence(task, h, SequenceWait::While, 0.0, std::move(m_predicate));
        return true;
    }
    void await_resume() const noexcept {}
    std::function<bool()> m_predicate;
};

template <class Promise>
bool SequenceHandle::await_suspend(std::coroutine_handle<Promise> h) const {
    SequenceTask* task = h.promise().task;
    if (!SequenceStopped(task) && !IsRunning()) return false;
    SequenceHandle self = *this;
    SuspendSequence(task, h, SequenceWait::Until, 0.0, [self] { return !self.IsRunning(); });
    return true;
}

/// Runs every sequence. The engine calls the phases in frame order.
class SequenceScheduler {
public:
    static SequenceHandle Start(Component* owner, Sequence sequence);
    static void Stop(SequenceHandle handle);
    static void StopAll(Component* owner);
    /// After Update: resumes sequences waiting for a frame, for seconds or on a condition.
    static void ResumeFrame();
    /// After rendering: resumes sequences waiting for the end of the frame.
    static void ResumeEndOfFrame();
    /// Number of running sequences.
    static std::size_t RunningCount();
    /// Stops everything (engine reset).
    static void Clear();
    /// Internal: keeps a component's count of running sequences.
    static void CountOwned(Component* owner, int delta);
};

} // namespace eng
