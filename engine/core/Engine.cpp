#include "engine/core/Engine.h"

#include <array>
#include <deque>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Sequence.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

struct HookEntry {
    int id;
    Engine::Hook hook;
};

struct EngineState {
    std::array<std::vector<HookEntry>, static_cast<std::size_t>(FramePhase::Count)> hooks;
    int nextId = 1;
    double fixedAccumulator = 0.0;
    int fixedSteps = 0;
    int frameDepth = 0;
};

EngineState& State() {
    static EngineState state;
    return state;
}

void RunHooks(FramePhase phase) {
    // Over a copy: a hook may add or remove hooks. The copies keep their storage from frame to
    // frame, one per nesting level (a hook may tick a frame of its own); a deque, so a deeper
    // level never moves the ones in use.
    static std::deque<std::vector<HookEntry>> copies;
    static std::size_t depth = 0;
    if (copies.size() <= depth) copies.emplace_back();
    std::vector<HookEntry>& hooks = copies[depth];
    hooks = State().hooks[static_cast<std::size_t>(phase)];
    struct Level {
        std::vector<HookEntry>& hooks;
        ~Level() {
            hooks.clear(); // what the hooks hold goes now, as it did with a local copy
            --depth;
        }
    } level{hooks};
    ++depth;
    for (auto& entry : hooks) entry.hook();
}

} // namespace

int Engine::AddHook(FramePhase phase, Hook hook) {
    auto& state = State();
    int id = state.nextId++;
    state.hooks[static_cast<std::size_t>(phase)].push_back({id, std::move(hook)});
    return id;
}

void Engine::RemoveHook(int id) {
    for (auto& list : State().hooks) std::erase_if(list, [id](const HookEntry& e) { return e.id == id; });
}

void Engine::Tick(double realSeconds) {
    auto& state = State();
    Scene& scene = Scene::Current();
    // Counted, not flagged, and undone by a guard: a frame may end in a throw.
    struct FrameScope {
        int& depth;
        explicit FrameScope(int& d) : depth(d) { ++depth; }
        ~FrameScope() { --depth; }
    } frame(state.frameDepth);
    Time::BeginFrame(realSeconds);

    RunHooks(FramePhase::Platform);
    RunHooks(FramePhase::Input);

    // Fixed steps catch up with frame time; a long frame runs a bounded number of them.
    state.fixedAccumulator += Time::LastStep();
    const double step = Time::FixedDeltaTime();
    int steps = 0;
    while (state.fixedAccumulator + 1e-9 >= step && steps < 8) {
        state.fixedAccumulator -= step;
        ++steps;
        ++state.fixedSteps;
        RunHooks(FramePhase::FixedStep);
        scene.RunFixedUpdate();
    }
    if (steps == 8) state.fixedAccumulator = 0.0;

    scene.RunUpdate();
    SequenceScheduler::ResumeFrame();
    scene.RunLateUpdate();
    RunHooks(FramePhase::Render);
    SequenceScheduler::ResumeEndOfFrame();
    scene.FlushDestroys();
    SceneManager::EndOfFrame();
}

int Engine::FixedStepCount() { return State().fixedSteps; }

bool Engine::InFrame() { return State().frameDepth > 0; }

void Engine::Reset() {
    SceneManager::ResetLoads();
    Scene::Current().Clear(true);
    SequenceScheduler::Clear();
    Scene::Current().SetName("");
    StaticReset::RunAll();
    Time::Reset();
    State().fixedAccumulator = 0.0;
    State().fixedSteps = 0;
}

void Engine::Shutdown() {
    Reset();
    for (auto& list : State().hooks) list.clear();
}

} // namespace eng
