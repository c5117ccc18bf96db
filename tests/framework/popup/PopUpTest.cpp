// The pop-up notice: created once from its named template and kept across scene loads; a
// message's two seconds after its delay, a new message restarting the count, the waiting icon's
// delayed hide, and what happens without a template. Fixed 1/60 s frames.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/PrefabLibrary.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/popup/BrevantTAVIKRedeemWaitting.h"
#include "framework/popup/BrevantTAVIKUIPopUp.h"
#include "framework/ui/BrevantTAVIKMovOnEnable.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::TAVIK::BrevantTAVIKMovOnEnable;
using Brevant::TAVIK::BrevantTAVIKRedeemWaitting;
using Brevant::TAVIK::BrevantTAVIKUIPopUp;

// SetUp, TearDown and the lookups must agree on this name, since the notice finds its template by
// it.
constexpr const char* kTemplate = BrevantTAVIKUIPopUp::TEMPLATE;

// A bare notice: a box that slides down with its label, and a spinning waiting icon, all shown
// as authored so the notice itself must hide them.
void BuildTestNotice(eng::Entity& root) {
    root.AddComponent<eng::RectTransform>();
    root.AddComponent<eng::Canvas>();
    eng::Entity* box = eng::Entity::Create("MessageBox", &root);
    box->AddComponent<eng::RectTransform>().SetSizeDelta({300.0f, 60.0f});
    auto& group = box->AddComponent<eng::CanvasGroup>();
    auto& mover = box->AddComponent<BrevantTAVIKMovOnEnable>();
    // 50 units above its place, so the box comes down into view and leaves upwards.
    mover.m_offsetOut = glm::vec3(0.0f, 50.0f, 0.0f);
    mover.m_speedFactor = 0.1f;
    eng::Entity* label = eng::Entity::Create("Text", box);
    label->AddComponent<eng::RectTransform>();
    auto& text = label->AddComponent<eng::Text>();
    eng::Entity* icon = eng::Entity::Create("WaitingIcon", &root);
    icon->AddComponent<eng::RectTransform>();
    eng::Entity::Create("Spinner", icon)->AddComponent<BrevantTAVIKRedeemWaitting>();

    // Added last because its four fields point at the components and the icon entity built above.
    auto& popup = root.AddComponent<BrevantTAVIKUIPopUp>();
    popup.m_canvasGroup = &group;
    popup.m_movHelper = &mover;
    popup.m_text = &text;
    popup.m_waitingIcon = icon;
}

class PopUpTest : public testing_support::EngineTest {
protected:
    // The template has to be registered before a test first calls I(), because that call builds
    // the notice from it.
    void SetUp() override {
        EngineTest::SetUp();
        eng::PrefabLibrary::Register(kTemplate, BuildTestNotice);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Removed after the base teardown, so the library does not carry this template into other
        // tests.
        eng::PrefabLibrary::Remove(kTemplate);
    }

    // The first call in a test builds the notice and later calls get the same one, so it can also
    // be called inside a loop.
    static BrevantTAVIKUIPopUp& Notice() {
        BrevantTAVIKUIPopUp* popup = BrevantTAVIKUIPopUp::I();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    /// Steps to `seconds` after the moment this is first called in a test.
    void StepTo(float seconds) {
        // Time is measured in whole frames: StepTo(0.5f) stops at frame 30, and StepTo(2.95f)
        // after it adds 147 more to reach 177. The small margin keeps float rounding from adding
        // an extra frame.
        while (static_cast<float>(m_frames) / 60.0f < seconds - 1e-4f) {
            Step();
            ++m_frames;
        }
    }
    // Makes later StepTo times count from now. It leaves the engine clock and the notice
    // untouched.
    void RestartClock() { m_frames = 0; }

    // Frames stepped through StepTo since the last restart; direct calls to Step are not included.
    int m_frames = 0;
};

TEST_F(PopUpTest, CreatedOnceFromItsTemplateWithBoxAndIconHidden) {
    BrevantTAVIKUIPopUp* first = BrevantTAVIKUIPopUp::I();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BrevantTAVIKUIPopUp::I(), first);
    EXPECT_EQ(BrevantTAVIKUIPopUp::Existing(), first);
    // The template is authored with the box and icon visible, so these checks show that the notice
    // hides them itself.
    EXPECT_FALSE(first->IsShowing());
    EXPECT_FALSE(first->IsWaitingIconShowing());
    EXPECT_FALSE(first->NoticeText().has_value());
    EXPECT_TRUE(first->GetEntity().IsPersistent());
}

TEST_F(PopUpTest, AMessageStaysTwoSecondsAfterItsDelayThenSlidesOut) {
    BrevantTAVIKUIPopUp& popup = Notice();
    popup.Show("Not Enough Coins", 1.0f);
    EXPECT_TRUE(popup.IsShowing());
    // The delay is held as negative time. The timer climbs from -1 through 0 to 2, so the message
    // leaves 3 s after Show, which the steps to 2.95 and 3.05 enclose.
    EXPECT_FLOAT_EQ(popup.Timer(), -1.0f);
    EXPECT_EQ(popup.NoticeText(), std::optional<std::string>("Not Enough Coins"));

    StepTo(0.5f);
    EXPECT_NEAR(popup.m_canvasGroup->alpha, popup.m_movHelper->GetFactor(), 1e-6f)
        << "it fades with its slide";
    StepTo(2.95f);
    EXPECT_TRUE(popup.IsShowing()) << "1 s delay + 2 s";
    EXPECT_TRUE(popup.m_movHelper->IsDone());
    StepTo(3.05f);
    EXPECT_FALSE(popup.IsShowing()) << "sliding out";
    // IsShowing and NoticeText part ways here: the first turns false when the slide-out begins,
    // the second keeps its text until the box is switched off.
    EXPECT_TRUE(popup.NoticeText().has_value()) << "still on screen while it leaves";
    StepTo(5.0f);
    EXPECT_FALSE(popup.m_movHelper->GetEntity().ActiveSelf()) << "the mover hid the box once out";
    EXPECT_FALSE(popup.NoticeText().has_value());
}

TEST_F(PopUpTest, ASecondMessageReplacesTheFirstAndRestartsTheCount) {
    BrevantTAVIKUIPopUp& popup = Notice();
    popup.Show("first", 0.0f);
    StepTo(0.5f);
    // An unusual rate is set on purpose, so the next Show has something to put back to 1.
    popup.SetSpeedFactor(3.0f);
    popup.Show("second", 0.0f);
    EXPECT_FLOAT_EQ(popup.SpeedFactor(), 1.0f) << "every Show runs the clock at its normal rate";
    EXPECT_FLOAT_EQ(popup.m_movHelper->GetFactor(), 0.0f) << "the slide-in starts over";
    EXPECT_EQ(popup.m_text->text, "second");
    // The second message arrived at 0.5 s and StepTo still counts from the first, so it is due to
    // leave at 0.5 + 2 = 2.5 s.
    StepTo(2.45f);
    EXPECT_TRUE(popup.IsShowing()) << "the first would have left at 2 s";
    StepTo(2.55f);
    EXPECT_FALSE(popup.IsShowing());

    // A faster clock shortens the stay.
    RestartClock();
    popup.Show("quick", 0.0f);
    // The rate has to be set after Show, which would put it back to 1. At rate 2 the two seconds
    // pass in one.
    popup.SetSpeedFactor(2.0f);
    StepTo(0.95f);
    EXPECT_TRUE(popup.IsShowing());
    StepTo(1.05f);
    EXPECT_FALSE(popup.IsShowing());
}

TEST_F(PopUpTest, HidePopUpTakesTheBoxAwayAtOnce) {
    BrevantTAVIKUIPopUp& popup = Notice();
    popup.Show("gone", 0.0f);
    // Ten frames are a sixth of a second, so the message is well short of its two seconds when it
    // is hidden.
    Step(10);
    popup.HidePopUp();
    EXPECT_FALSE(popup.IsShowing());
    // Unlike a message that runs out, this one has no slide-out: the text is gone in the same
    // call, with no frame stepped.
    EXPECT_FALSE(popup.NoticeText().has_value());
}

TEST_F(PopUpTest, TheWaitingIconHidesAfterItsDelayOrAtOnce) {
    struct Case {
        float delay;
        bool shownAt045;
    };
    // A delay of 0.5 s must still show the icon at 0.45 and hide it by 0.55. Zero and negative
    // delays count as none. The same notice serves all three rows, so the frame count is restarted
    // for each.
    for (const Case& c : std::vector<Case>{{0.5f, true}, {0.0f, false}, {-1.0f, false}}) {
        SCOPED_TRACE("delay " + std::to_string(c.delay));
        RestartClock();
        BrevantTAVIKUIPopUp& popup = Notice();
        popup.ShowWaitingIcon();
        EXPECT_TRUE(popup.IsWaitingIconShowing());
        popup.HideWaitingIcon(c.delay);
        StepTo(0.45f);
        EXPECT_EQ(popup.IsWaitingIconShowing(), c.shownAt045);
        StepTo(0.55f);
        EXPECT_FALSE(popup.IsWaitingIconShowing());
    }
    // Shown again while a hide is pending: the new wait is not cut short.
    RestartClock();
    BrevantTAVIKUIPopUp& popup = Notice();
    popup.ShowWaitingIcon();
    popup.HideWaitingIcon(0.5f);
    StepTo(0.25f);
    // The pending hide would fall at 0.5 s. Showing the icon again has to cancel it, or the check
    // at 1 s would find the icon gone.
    popup.ShowWaitingIcon();
    StepTo(1.0f);
    EXPECT_TRUE(popup.IsWaitingIconShowing());
}

TEST_F(PopUpTest, TheSpinnerTurnsAQuarterPerSecond) {
    BrevantTAVIKUIPopUp& popup = Notice();
    popup.ShowWaitingIcon();
    eng::Entity* spinner = popup.m_waitingIcon->FindChild("Spinner");
    ASSERT_NE(spinner, nullptr);
    Step(60);
    // 60 frames are one second, and a turn of -90 degrees reads back as 270.
    EXPECT_NEAR(spinner->GetTransform().LocalEulerAngles().z, 270.0f, 0.5f) << "-90 degrees";
}

TEST_F(PopUpTest, TheAppOpenWaitEndsWhenNoAdIsShowing) {
    BrevantTAVIKUIPopUp& popup = Notice();
    popup.ShowAppOpen();
    EXPECT_TRUE(popup.IsWaitingIconShowing());
    // The icon is not hidden by ShowAppOpen itself; the frames that follow find no ad on screen
    // and end the wait.
    Step(2);
    EXPECT_FALSE(popup.IsWaitingIconShowing()) << "no app-open ad exists, so the icon goes";
}

TEST_F(PopUpTest, TheNoticeOutlivesASceneLoad) {
    eng::SceneManager::Register("PopUpOtherScene", [] { eng::Entity::Create("SomethingElse"); });
    BrevantTAVIKUIPopUp& popup = Notice();
    popup.ShowWaitingIcon();
    // The load is followed by a frame before the new scene is expected to be active.
    eng::SceneManager::LoadScene("PopUpOtherScene");
    Step();
    ASSERT_EQ(eng::SceneManager::ActiveSceneName(), "PopUpOtherScene");
    EXPECT_EQ(BrevantTAVIKUIPopUp::Existing(), &popup);
    EXPECT_EQ(BrevantTAVIKUIPopUp::I(), &popup);
    // The waiting state has to survive along with the object: a notice rebuilt from the template
    // would have its icon hidden.
    EXPECT_TRUE(popup.IsWaitingIconShowing());
    popup.Show("still here", 0.0f);
    StepTo(1.0f);
    EXPECT_TRUE(popup.IsShowing());
}

TEST_F(PopUpTest, WithoutATemplateThereIsNoNoticeAndOneClearError) {
    // Done before the first I() in this test, so no notice exists yet that the call could return.
    eng::PrefabLibrary::Remove(kTemplate);
    eng::LogCapture log;
    EXPECT_EQ(BrevantTAVIKUIPopUp::I(), nullptr);
    EXPECT_EQ(BrevantTAVIKUIPopUp::I(), nullptr);
    // Counts all captured lines, so a second error or an extra warning from the repeated call
    // would also fail here.
    ASSERT_EQ(log.Lines().size(), 1u) << "reported once, not on every call";
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "No template \"PopUpMenu\""));

    // A template that builds no notice is refused too, and leaves nothing behind.
    log.Clear();
    eng::PrefabLibrary::Register(kTemplate, [](eng::Entity&) {});
    // Starts the second half on a fresh engine, so I() tries the new template instead of staying
    // quiet after the failure already reported.
    eng::Engine::Reset();
    EXPECT_EQ(BrevantTAVIKUIPopUp::I(), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "builds no notice"));
    // One frame passes before the search, so that the removal of the refused entity has been
    // carried out.
    Step();
    EXPECT_EQ(eng::Scene::Current().Find(kTemplate), nullptr);
}

} // namespace
