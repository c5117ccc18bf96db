// Every awaitable, nesting, and the rules that stop a sequence.

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

std::vector<std::string> g_log;

struct Host : eng::Component {
    bool flag = false;
};

// Destroys with its frame: shows that a stopped sequence's locals are cleaned up.
struct Guard {
    explicit Guard(std::string n) : name(std::move(n)) {}
    ~Guard() { g_log.push_back(name + " freed"); }
    std::string name;
};

eng::Sequence FrameSteps(int steps) {
    for (int i = 0; i < steps; ++i) {
        g_log.push_back("step " + std::to_string(i) + " @" + std::to_string(eng::Time::FrameCount()));
        co_await eng::NextFrame();
    }
    g_log.push_back("end @" + std::to_string(eng::Time::FrameCount()));
}

eng::Sequence WaitSeconds(float s) {
    co_await eng::Seconds(s);
    g_log.push_back("after " + std::to_string(eng::Time::FrameCount()));
}

eng::Sequence Guarded() {
    Guard guard("guard");
    co_await eng::Seconds(100.0f);
    g_log.push_back("never");
}

eng::Sequence Child(std::string name) {
    g_log.push_back(name + " begins @" + std::to_string(eng::Time::FrameCount()));
    co_await eng::NextFrame();
    g_log.push_back(name + " ends @" + std::to_string(eng::Time::FrameCount()));
}

eng::Sequence Parent() {
    co_await Child("a");
    co_await Child("b");
    g_log.push_back("parent ends @" + std::to_string(eng::Time::FrameCount()));
}

eng::Sequence Until(Host* host) {
    co_await eng::WaitUntil([host] { return host->flag; });
    g_log.push_back("until @" + std::to_string(eng::Time::FrameCount()));
    co_await eng::WaitWhile([host] { return host->flag; });
    g_log.push_back("while @" + std::to_string(eng::Time::FrameCount()));
}

eng::Sequence EndOfFrameProbe() {
    co_await eng::EndOfFrame();
    g_log.push_back("end of frame " + std::to_string(eng::Time::FrameCount()));
}

eng::Sequence Throws() {
    co_await eng::NextFrame();
    throw std::runtime_error("boom");
}

eng::Sequence StopsItself(Host* host) {
    Guard guard("self");
    host->StopAllSequences();
    g_log.push_back("runs to the next wait");
    co_await eng::NextFrame();
    g_log.push_back("never");
}

class SequenceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log.clear();
        host = &eng::Entity::Create("host")->AddComponent<Host>();
    }
    std::vector<std::string> Take() { return std::exchange(g_log, {}); }

public:
    Host* host = nullptr;
};

TEST_F(SequenceTest, NextFrameRunsFirstStepAtOnceThenOncePerFrame) {
    Step(); // frame 1
    host->StartSequence(FrameSteps(2));
    Step(3);
    EXPECT_EQ(Take(), (std::vector<std::string>{"step 0 @1", "step 1 @2", "end @3"}));
}

TEST_F(SequenceTest, SecondsCountFrameTime) {
    struct Case {
        float seconds;
        int resumeFrame;
    };
    // Started in frame 0 (before any tick): 0.5 s at 1/60 s per frame resumes in frame 30.
    for (Case c : {Case{0.5f, 30}, Case{0.0f, 1}, Case{1.0f / 60.0f, 1}, Case{0.02f, 2}}) {
        SCOPED_TRACE(c.seconds);
        eng::Engine::Reset();
        g_log.clear();
        host = &eng::Entity::Create("host")->AddComponent<Host>();
        host->StartSequence(WaitSeconds(c.seconds));
        Step(40);
        EXPECT_EQ(Take(), (std::vector<std::string>{"after " + std::to_string(c.resumeFrame)}));
    }
}

TEST_F(SequenceTest, NestedSequencesRunInlineAndInOrder) {
    Step();
    auto h = host->StartSequence(Parent());
    EXPECT_TRUE(h.IsRunning());
    Step(3);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a begins @1", "a ends @2", "b begins @2", "b ends @3",
                                                "parent ends @3"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(SequenceTest, WaitUntilAndWhile) {
    host->flag = true;
    host->StartSequence(Until(host)); // already true: continues at once, then waits while true
    EXPECT_EQ(Take(), (std::vector<std::string>{"until @0"}));
    Step(2);
    host->flag = false;
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"while @3"}));
}

TEST_F(SequenceTest, AwaitingAHandleWaitsForThatSequence) {
    auto other = host->StartSequence(FrameSteps(2));
    struct Waiter {
        static eng::Sequence Run(eng::SequenceHandle h) {
            co_await h;
            g_log.push_back("other done @" + std::to_string(eng::Time::FrameCount()));
        }
    };
    host->StartSequence(Waiter::Run(other));
    Step(4);
    auto log = Take();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "other done @2");
}

TEST_F(SequenceTest, EndOfFrameResumesAfterTheFrameNotBefore) {
    Step();
    host->StartSequence(EndOfFrameProbe());
    EXPECT_TRUE(Take().empty());
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"end of frame 2"}));
}

TEST_F(SequenceTest, StopRules) {
    struct Case {
        const char* name;
        std::function<void(SequenceTest&, eng::SequenceHandle)> stop;
    };
    const std::vector<Case> cases = {
        {"StopAllSequences", [](SequenceTest& t, eng::SequenceHandle) { t.host->StopAllSequences(); }},
        {"handle.Stop", [](SequenceTest&, eng::SequenceHandle h) { h.Stop(); }},
        {"entity deactivated",
         [](SequenceTest& t, eng::SequenceHandle) { t.host->GetEntity().SetActive(false); }},
        {"parent deactivated",
         [](SequenceTest& t, eng::SequenceHandle) { t.host->GetEntity().Parent()->SetActive(false); }},
        {"entity destroyed",
         [](SequenceTest& t, eng::SequenceHandle) { eng::Destroy(&t.host->GetEntity()); }},
        {"component destroyed", [](SequenceTest& t, eng::SequenceHandle) { eng::Destroy(t.host); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine::Reset();
        g_log.clear();
        auto* parent = eng::Entity::Create("parent");
        host = &eng::Entity::Create("host", parent)->AddComponent<Host>();
        auto h = host->StartSequence(Guarded());
        Step();
        EXPECT_TRUE(h.IsRunning());
        c.stop(*this, h);
        Step();
        EXPECT_FALSE(h.IsRunning());
        EXPECT_EQ(Take(), (std::vector<std::string>{"guard freed"}));
        EXPECT_EQ(eng::SequenceScheduler::RunningCount(), 0u);
    }
}

TEST_F(SequenceTest, DisablingTheComponentDoesNotStopIt) {
    auto h = host->StartSequence(FrameSteps(3));
    host->SetEnabled(false);
    Step(3);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(Take().back(), "end @3");
}

TEST_F(SequenceTest, StoppingItselfEndsAtTheNextWait) {
    auto h = host->StartSequence(StopsItself(host));
    EXPECT_FALSE(h.IsRunning());
    Step(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"runs to the next wait", "self freed"}));
}

TEST_F(SequenceTest, InactiveEntityCannotStartAndAFailureIsLoggedNotThrown) {
    eng::LogCapture capture;
    host->GetEntity().SetActive(false);
    EXPECT_FALSE(host->StartSequence(FrameSteps(1)).IsRunning());
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "inactive"));
    host->GetEntity().SetActive(true);
    auto h = host->StartSequence(Throws());
    Step(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "boom"));
}

} // namespace
