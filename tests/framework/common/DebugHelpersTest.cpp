// The log line helper, the debug-only entity marker and the selection query of menus.

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/common/BrevantTAVIKDebugGameObj.h"
#include "framework/common/BrevantTAVIKSelectionHelper.h"
#include "helpers/BrevantHLogHelper.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::BrevantHLogHelper;

// Drives three small components on live entities: a log helper with a bounded history, a marker
// that hides its entity, and a query about the selected control. The log and selection helpers are
// reached through a static I(), so their tests destroy the owning entity at the end and check that
// I() is null again. Start-up, self-removal and destruction are checked only after Step(), because
// they show once the engine has run a frame.
class DebugHelpersTest : public testing_support::EngineTest {};

TEST_F(DebugHelpersTest, LogHelperWritesLinesAndKeepsTheLastThirty) {
    eng::LogCapture capture;
    BrevantHLogHelper::Log("no instance", "still logged");
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Info, "no instance | still logged"));

    auto& helper = eng::Entity::Create("LogHelper")->AddComponent<BrevantHLogHelper>();
    EXPECT_EQ(BrevantHLogHelper::I(), &helper);
    EXPECT_TRUE(helper.Logs().empty()) << "lines from before it existed are not kept";

    for (int n = 0; n < 35; ++n) BrevantHLogHelper::Log("line " + std::to_string(n));
    // The braces must come out as typed, so message text may not be treated as a format string.
    BrevantHLogHelper::Log("Wave", "3 {0}");
    ASSERT_EQ(helper.Logs().size(), 30u);
    EXPECT_EQ(helper.Logs().front(), "line 6");
    EXPECT_EQ(helper.Logs().back(), "Wave | 3 {0}");
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Info, "line 34"));

    // A second one leaves the first in charge and removes itself.
    eng::Entity* other = eng::Entity::Create("LogHelper2");
    other->AddComponent<BrevantHLogHelper>();
    Step();
    EXPECT_EQ(BrevantHLogHelper::I(), &helper);
    EXPECT_EQ(other->GetComponent<BrevantHLogHelper>(), nullptr);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "LogHelper2"));

    eng::Destroy(&helper.GetEntity());
    Step();
    EXPECT_EQ(BrevantHLogHelper::I(), nullptr);
    BrevantHLogHelper::Log("after"); // no instance to keep it: must not touch the old one
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Info, "after"));
}

TEST_F(DebugHelpersTest, DebugEntitySwitchesItselfOffAtStart) {
    auto* debug = eng::Entity::Create("DebugPanel");
    auto* child = eng::Entity::Create("child", debug);
    debug->AddComponent<Brevant::TAVIK::BrevantTAVIKDebugGameObj>();
    EXPECT_TRUE(debug->ActiveSelf()) << "only at start, not when added";
    Step();
    EXPECT_FALSE(debug->ActiveSelf());
    // The child's own switch is not touched; it goes inactive because its parent did.
    EXPECT_FALSE(child->ActiveInHierarchy());
}

TEST_F(DebugHelpersTest, SelectionHelperAnswersAboutTheSelectedControl) {
    using Brevant::TAVIK::BrevantTAVIKSelectionHelper;
    // Paired with the Reset and Uninstall at the end. A failing ASSERT placed in between would
    // return early and skip both.
    eng::EventSystem::Install();
    auto& helper = eng::Entity::Create("Selection")->AddComponent<BrevantTAVIKSelectionHelper>();
    EXPECT_EQ(BrevantTAVIKSelectionHelper::I(), &helper);
    eng::Entity* play = eng::Entity::Create("PlayButton");
    play->AddComponent<eng::Button>();
    eng::Entity* other = eng::Entity::Create("Other");

    // GetSelected() is null at this point, so a bare pointer comparison would answer true.
    EXPECT_FALSE(helper.IsSelected(nullptr)) << "nothing selected is not a selection of nothing";
    eng::EventSystem::SetSelected(play);
    EXPECT_EQ(helper.GetSelected(), play);
    EXPECT_TRUE(helper.IsSelected(play));
    EXPECT_FALSE(helper.IsSelected(other));
    EXPECT_TRUE(helper.IsSelectedOfType<eng::Button>());
    EXPECT_TRUE(helper.IsSelectedNamed("PlayButton"));
    EXPECT_FALSE(helper.IsSelectedNamed("Other"));
    helper.ClearSelection();
    EXPECT_EQ(helper.GetSelected(), nullptr);
    // The type query has to cope with an empty selection, not just with a control of another type.
    EXPECT_FALSE(helper.IsSelectedOfType<eng::Button>());

    eng::Destroy(&helper.GetEntity());
    Step();
    EXPECT_EQ(BrevantTAVIKSelectionHelper::I(), nullptr);
    eng::EventSystem::Reset();
    eng::EventSystem::Uninstall();
}

} // namespace
