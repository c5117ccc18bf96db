// Tracks over frames: completions of looping and one-shot animations, events, time scales, the
// queue, crossfades, slot colours under keys, unknown names, and listeners that change the
// state from inside a notification.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimTestScene.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Log.h"

namespace {

using eng::TrackEntry;

class AnimationStateTest : public anim_test::AnimTest {
protected:
    /// Records every notification of a skeleton's state as "kind:animation" or "event:name".
    void Listen(eng::SkeletonAnimation& skel) {
        auto& st = skel.State();
        st.AddStartListener([this](TrackEntry& e) { m_heard.push_back("start:" + e.AnimationName()); });
        st.AddCompleteListener([this](TrackEntry& e) { m_heard.push_back("complete:" + e.AnimationName()); });
        st.AddEndListener([this](TrackEntry& e) { m_heard.push_back("end:" + e.AnimationName()); });
        st.AddEventListener(
            [this](TrackEntry&, const eng::AnimationEvent& ev) { m_heard.push_back("event:" + ev.name); });
    }
    int Heard(const std::string& what) const {
        int n = 0;
        for (const auto& h : m_heard) n += h == what;
        return n;
    }
    std::vector<std::string> m_heard;
};

TEST_F(AnimationStateTest, LoopsCompleteEveryPassOneShotsOnce) {
    struct Case {
        const char* animation;
        bool loop;
        int frames;
        int completes;
        int mids;
    };
    // Both animations last 0.5 s (30 frames) with an event at 0.25 s.
    const Case cases[] = {
        {"Loop", true, 29, 0, 1},  {"Loop", true, 31, 1, 1},  {"Loop", true, 130, 4, 4},
        {"Once", false, 29, 0, 1}, {"Once", false, 31, 1, 1}, {"Once", false, 130, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " over " + std::to_string(c.frames) + " frames");
        m_heard.clear();
        auto& skel = MakeSkeleton();
        Listen(skel);
        int own = 0;
        auto entry = skel.SetAnimation(0, c.animation, c.loop);
        ASSERT_NE(entry, nullptr);
        entry->onComplete = [&own](TrackEntry&) { ++own; };
        Step(c.frames);
        EXPECT_EQ(Heard(std::string("complete:") + c.animation), c.completes);
        EXPECT_EQ(own, c.completes); // the entry's own callback hears the same
        EXPECT_EQ(entry->CompleteCount(), c.completes);
        EXPECT_EQ(Heard("event:mid"), c.mids);
        EXPECT_EQ(skel.IsComplete(0), c.completes > 0);
        eng::Destroy(&skel.GetEntity());
        Step();
    }
}

TEST_F(AnimationStateTest, EventsAtTheStartAndTheEndOfALoopFireOncePerPass) {
    auto& skel = MakeSkeleton();
    Listen(skel);
    skel.SetAnimation(0, "Loop", true);
    Step(61);                           // a little over two passes
    EXPECT_EQ(Heard("event:start"), 3); // passes 1, 2 and the one just begun
    EXPECT_EQ(Heard("event:end"), 2);
    EXPECT_EQ(Heard("complete:Loop"), 2);
    // Each end event comes before its pass's completion.
    auto end = std::find(m_heard.begin(), m_heard.end(), "event:end");
    auto complete = std::find(m_heard.begin(), m_heard.end(), "complete:Loop");
    EXPECT_LT(end - m_heard.begin(), complete - m_heard.begin());
}

TEST_F(AnimationStateTest, TimeScaleZeroPausesAndTwoRunsDoubleSpeed) {
    auto& skel = MakeSkeleton();
    Listen(skel);
    auto entry = skel.SetAnimation(0, "Loop", true);
    skel.timeScale = 0.0f;
    Step(60);
    EXPECT_EQ(entry->TrackTime(), 0.0f);
    EXPECT_EQ(Heard("event:mid"), 0);

    skel.timeScale = 2.0f;
    Step(15); // 0.25 s of frames: 0.5 s of animation, one full pass
    EXPECT_NEAR(entry->TrackTime(), 0.5f, 1e-4f);
    Step(1);
    EXPECT_EQ(Heard("complete:Loop"), 1);

    // An entry's own scale multiplies the skeleton's.
    entry->timeScale = 0.5f;
    const float before = entry->TrackTime();
    Step(30);
    EXPECT_NEAR(entry->TrackTime() - before, 0.5f, 1e-4f);
}

TEST_F(AnimationStateTest, QueuedAnimationStartsWhenTheOneBeforeEnds) {
    auto& skel = MakeSkeleton();
    Listen(skel);
    skel.SetAnimation(0, "Once", false);
    auto queued = skel.AddAnimation(0, "Right", true);
    ASSERT_NE(queued, nullptr);
    Step(29);
    EXPECT_EQ(skel.CurrentAnimationName(), "Once");
    EXPECT_FALSE(queued->IsCurrent());
    Step(6); // 35 frames: 5 frames past the end of Once
    EXPECT_EQ(skel.CurrentAnimationName(), "Right");
    EXPECT_NEAR(queued->TrackTime(), 5.0f / 60.0f, 2e-3f); // time left over carries on
    EXPECT_EQ(m_heard, (std::vector<std::string>{"start:Once", "event:mid", "complete:Once", "end:Once",
                                                 "start:Right"}));
    EXPECT_FLOAT_EQ(BodyX(skel), 1.0f);

    // A delay counts from the end; a loop in progress finishes its pass first.
    struct Case {
        const char* first;
        bool loop;
        int framesBefore;
        float delay;
        int startFrame; // frame (since the first began) at which the queued one is current
    };
    const Case cases[] = {
        {"Once", false, 0, 0.26f, 46},  // 0.5 s + 0.26 s
        {"Loop", true, 40, 0.01f, 61},  // queued in the second pass: starts at 1.01 s
        {"Loop", true, 10, -0.11f, 24}, // a negative delay starts before the end: 0.39 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " delay " + std::to_string(c.delay));
        auto& s = MakeSkeleton("Queue");
        s.SetAnimation(0, c.first, c.loop);
        Step(c.framesBefore);
        ASSERT_NE(s.AddAnimation(0, "Left", false, c.delay), nullptr);
        Step(c.startFrame - 1 - c.framesBefore);
        EXPECT_EQ(s.CurrentAnimationName(), c.first);
        Step(1);
        EXPECT_EQ(s.CurrentAnimationName(), "Left");
        eng::Destroy(&s.GetEntity());
        Step();
    }
}

TEST_F(AnimationStateTest, AddOnAnEmptyTrackWaitsItsDelay) {
    auto& skel = MakeSkeleton();
    Listen(skel);
    auto entry = skel.AddAnimation(0, "Right", true, 0.5f);
    Step(20);
    EXPECT_EQ(Heard("start:Right"), 0);
    EXPECT_FLOAT_EQ(BodyX(skel), 0.0f); // not posed while it waits
    Step(15);
    EXPECT_EQ(Heard("start:Right"), 1);
    EXPECT_FLOAT_EQ(BodyX(skel), 1.0f);
}

TEST_F(AnimationStateTest, MixingCrossfadesBonePoses) {
    auto& skel = MakeSkeleton("Mixer", 0.2f);
    skel.SetAnimation(0, "Left", true);
    Step(10);
    EXPECT_FLOAT_EQ(BodyX(skel), -1.0f);

    // Left → Right over 0.2 s: halfway after 0.1 s, there after 0.2 s.
    auto right = skel.SetAnimation(0, "Right", true);
    EXPECT_FLOAT_EQ(right->mixDuration, 0.2f);
    Step(6);
    EXPECT_NEAR(BodyX(skel), 0.0f, 1e-4f);
    Step(6);
    EXPECT_NEAR(BodyX(skel), 1.0f, 1e-4f);

    // A channel the new animation does not key fades back to the setup pose.
    skel.SetAnimation(0, "ArmUp", true);
    Step(6);
    EXPECT_NEAR(BodyX(skel), 0.5f, 1e-4f);
    EXPECT_NEAR(skel.FindBone("arm")->WorldRotation(), 45.0f, 1e-3f);

    // A mix of 0 cuts at once, even before the next frame moves time on.
    auto cut = skel.SetAnimation(0, "Left", true);
    cut->mixDuration = 0.0f;
    skel.UpdatePose();
    EXPECT_FLOAT_EQ(BodyX(skel), -1.0f);
    EXPECT_NEAR(skel.FindBone("arm")->WorldRotation(), 0.0f, 1e-4f);
}

TEST_F(AnimationStateTest, SlotColourKeysOverrideOnlyTheSlotsTheyKey) {
    auto& skel = MakeSkeleton();
    skel.FindSlot("body")->color = {0, 0, 1, 1};
    skel.FindSlot("arm")->color = {0, 1, 0, 1};
    skel.color = {0.5f, 0.5f, 0.5f, 1.0f}; // the whole skeleton's tint
    skel.SetAnimation(0, "Red", true);
    Step();
    EXPECT_EQ(skel.FindSlot("body")->DrawColor(), glm::vec4(1, 0, 0, 1)); // keyed: the key wins
    EXPECT_EQ(skel.FindSlot("arm")->DrawColor(), glm::vec4(0, 1, 0, 1));  // not keyed: its own colour
    EXPECT_EQ(skel.FindSlot("body")->color, glm::vec4(0, 0, 1, 1));       // kept underneath

    // A colour set while keyed shows once the key stops applying.
    skel.FindSlot("body")->color = {1, 1, 0, 1};
    skel.ClearTrack(0);
    Step();
    EXPECT_EQ(skel.FindSlot("body")->DrawColor(), glm::vec4(1, 1, 0, 1));

    // What is drawn is the slot colour times the tint.
    eng::RenderList list;
    eng::RenderListSink sink(list);
    skel.DrawWorld(glm::mat4(1.0f), sink);
    ASSERT_FALSE(list.batches.empty());
    EXPECT_EQ(list.batches[0].vertices[0].color, glm::vec4(0.5f, 0.5f, 0.0f, 1.0f));
}

TEST_F(AnimationStateTest, UnknownAnimationIsLoggedOnceAndTheCurrentOneKeepsPlaying) {
    auto& skel = MakeSkeleton();
    auto right = skel.SetAnimation(0, "Right", true);
    eng::LogCapture log;
    EXPECT_EQ(skel.SetAnimation(0, "Dance", false), nullptr);
    EXPECT_EQ(skel.SetAnimation(0, "Dance", true), nullptr);
    EXPECT_EQ(skel.AddAnimation(0, "Dance", true), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no animation 'Dance'"));
    EXPECT_EQ(skel.CurrentAnimationName(), "Right");
    EXPECT_EQ(skel.GetCurrent(0), right);
    Step(5);
    EXPECT_FLOAT_EQ(BodyX(skel), 1.0f);

    EXPECT_EQ(skel.SetAnimation(eng::AnimationState::kTrackCount, "Right", true), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "out of range"));
}

TEST_F(AnimationStateTest, ACompletionListenerMayStartTheNextAnimation) {
    // The hero's habit: after any one-shot, go back to idling.
    auto& skel = MakeSkeleton();
    Listen(skel);
    skel.State().AddCompleteListener([&skel](TrackEntry& e) {
        if (!e.loop) skel.SetAnimation(0, "Left", true);
    });
    skel.SetAnimation(0, "Once", false);
    Step(31);
    EXPECT_EQ(skel.CurrentAnimationName(), "Left");
    EXPECT_FLOAT_EQ(BodyX(skel), -1.0f);
    EXPECT_EQ(Heard("end:Once"), 1);
    EXPECT_EQ(Heard("start:Left"), 1);
    Step(70);
    EXPECT_EQ(Heard("start:Left"), 1); // the loop's own completions start nothing new
    EXPECT_EQ(Heard("complete:Left"), 1);
}

TEST_F(AnimationStateTest, ClearingATrackEndsItsEntryAndRestoresTheSetupPose) {
    auto& skel = MakeSkeleton();
    Listen(skel);
    skel.SetAnimation(0, "Right", true);
    skel.AddAnimation(0, "Left", true);
    skel.SetAnimation(1, "ArmUp", true);
    Step();
    EXPECT_FLOAT_EQ(BodyX(skel), 1.0f);
    EXPECT_NEAR(skel.FindBone("arm")->WorldRotation(), 90.0f, 1e-4f); // track 1 adds its own channel

    skel.ClearTrack(0);
    Step();
    EXPECT_EQ(skel.CurrentAnimationName(0), "");
    EXPECT_TRUE(skel.IsComplete(0)); // nothing left to wait for
    EXPECT_EQ(Heard("end:Right"), 1);
    EXPECT_EQ(Heard("start:Left"), 0); // the queue went with it
    EXPECT_FLOAT_EQ(BodyX(skel), 0.0f);
    EXPECT_EQ(skel.CurrentAnimationName(1), "ArmUp");
}

TEST_F(AnimationStateTest, AdvanceShowsTheNewPoseAtOnceAndPutsUnitsOutOfStep) {
    auto& a = MakeSkeleton("A");
    auto& b = MakeSkeleton("B");
    a.SetAnimation(0, "Loop", true);
    b.SetAnimation(0, "Loop", true);
    b.Advance(0.2f);
    EXPECT_NEAR(b.GetCurrent()->AnimationTime(), 0.2f, 1e-6f);
    Step(6);
    EXPECT_NEAR(b.GetCurrent()->AnimationTime() - a.GetCurrent()->AnimationTime(), 0.2f, 1e-4f);

    // The first frame of a new animation is posed without waiting for the frame's end.
    a.SetAnimation(0, "Right", false);
    a.Advance(0.01f);
    EXPECT_FLOAT_EQ(BodyX(a), 1.0f);
}

TEST_F(AnimationStateTest, ListenersThatThrowAreLoggedAndTheStateCarriesOn) {
    auto& skel = MakeSkeleton();
    skel.State().AddCompleteListener([](TrackEntry&) { throw std::runtime_error("boom"); });
    int later = 0;
    skel.State().AddCompleteListener([&later](TrackEntry&) { ++later; });
    skel.SetAnimation(0, "Loop", true);
    eng::LogCapture log;
    Step(61);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "boom"));
    EXPECT_EQ(skel.GetCurrent()->CompleteCount(), 2);
    EXPECT_EQ(later, 2); // one failing listener does not silence the others
}

} // namespace

// A skeleton posed on demand shows, whenever it is looked at, what one posed at every frame's end
// shows: also after its tracks moved on since, across crossfades, flips and skins.
TEST_F(AnimationStateTest, PosesOnDemandLookTheSameAsPosesEveryFrame) {
    const auto run = [](bool onDemand, const std::string& name) {
        eng::SkeletonAnimation::SetPosesOnDemand(onDemand);
        eng::SkeletonAnimation& skel = MakeSkeleton(name, 0.2f);
        std::vector<float> seen;
        const auto look = [&] {
            seen.push_back(BodyX(skel));
            glm::vec2 lo, hi;
            EXPECT_TRUE(skel.WorldBounds(lo, hi));
            seen.insert(seen.end(), {lo.x, lo.y, hi.x, hi.y});
            seen.push_back(skel.BoneWorldPosition("arm").x);
        };
        skel.SetAnimation(0, "Left", true);
        Step(3);
        look();
        skel.SetAnimation(0, "Right", true); // crossfades
        skel.SetAnimation(1, "ArmUp", false);
        Step(4);
        skel.State().Update(0.5f); // the tracks move on; the frame's pose stays until its end
        look();
        Step(1);
        skel.SetFlip(true, false);
        look();
        skel.SetSkin("gold");
        Step(2);
        look();
        eng::Destroy(&skel.GetEntity());
        Step(1);
        eng::SkeletonAnimation::SetPosesOnDemand(false);
        return seen;
    };
    const std::vector<float> everyFrame = run(false, "EveryFrame");
    EXPECT_EQ(run(true, "OnDemand"), everyFrame);
}
