// Fitting the game to screens of other shapes: the resize watcher, the camera fit, the markers
// pinned to the screen edges, and the text wrappers over both label kinds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "framework/ui/BrevantTAVIKHelperText.h"
#include "framework/ui/BrevantTAVIKOnScreenResize.h"
#include "framework/ui/BrevantTAVIKScreenMarker.h"
#include "framework/ui/BrevantTAVIKTopMarkerIphoneX.h"
#include "helpers/BrevantHCamera2DSizeHelper.h"
#include "helpers/BrevantHText.h"
#include "support/EngineFixture.h"

namespace {

using Brevant::BrevantHCamera2DSizeHelper;
using Brevant::BrevantHText;
using Brevant::TAVIK::BrevantTAVIKHelperText;
using Brevant::TAVIK::BrevantTAVIKOnScreenResize;
using Brevant::TAVIK::BrevantTAVIKScreenMarker;
using Brevant::TAVIK::BrevantTAVIKTopMarkerIphoneX;
using Edge = BrevantTAVIKScreenMarker::Marker;

// Compares axis by axis, so a failure names the axis that is off. The default tolerance leaves
// room for the rounding of positions that went through a camera projection.
void ExpectVec(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// The screen size is process-wide: every test starts from and goes back to 9:16.
class ScreenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // 540 by 960 is an aspect of 0.5625, the one at which the camera fit keeps its base size
        // and the first marker positions below are worked out.
        eng::Screen::SetSize(540, 960);
    }
    void TearDown() override {
        eng::Screen::SetSize(540, 960);
        EngineTest::TearDown();
    }
};

// ---------------------------------------------------------------------------------------------

class CountingResize : public BrevantTAVIKOnScreenResize {
public:
    int calls = 0;
    // Counts the call and then forwards it, so the watcher under test still does whatever the base
    // class does on a resize.
    void OnResize() override {
        ++calls;
        BrevantTAVIKOnScreenResize::OnResize();
    }
};

using ScreenResizeTest = ScreenTest;

// The rows run in order on one watcher and build on each other: the screen size carries over from
// row to row and callsAfter is a running total, so inserting or moving a row shifts the expected
// counts after it.
TEST_F(ScreenResizeTest, OnResizeOncePerChangeAndAgainAfterResetMe) {
    auto& watcher = eng::Entity::Create("Watcher")->AddComponent<CountingResize>();
    struct Action {
        const char* name;
        int width, height; // 0: keep the size
        bool reset;
        int callsAfter;
    };
    const Action actions[] = {
        {"first frame always reacts", 0, 0, false, 1},
        {"unchanged", 0, 0, false, 1},
        {"rotated", 960, 540, false, 2},
        {"same size again", 960, 540, false, 2},
        {"height only", 960, 600, false, 3},
        {"width only", 900, 600, false, 4},
        {"ResetMe forces one more", 0, 0, true, 5},
        {"and only one", 0, 0, false, 5},
    };
    for (const Action& a : actions) {
        SCOPED_TRACE(a.name);
        if (a.width > 0) eng::Screen::SetSize(a.width, a.height);
        if (a.reset) watcher.ResetMe();
        // Three steps rather than one, so a watcher that reacted on each step instead of once per
        // change would overshoot: the rotated row would end at 4 or more, not 2.
        Step(3);
        EXPECT_EQ(watcher.calls, a.callsAfter);
    }

    // A size that changes and changes back between two checks was never seen.
    eng::Screen::SetSize(100, 100);
    // 900 by 600 is the size the last resizing row left behind, so the next step compares equal
    // sizes and the count stays at 5.
    eng::Screen::SetSize(900, 600);
    Step();
    EXPECT_EQ(watcher.calls, 5);
}

// ---------------------------------------------------------------------------------------------

using CameraFitTest = ScreenTest;

TEST_F(CameraFitTest, OrthographicSizeFollowsTheAspect) {
    eng::Entity* e = eng::Entity::Create("Main Camera");
    auto& camera = e->AddComponent<eng::Camera>();
    auto& fit = e->AddComponent<BrevantHCamera2DSizeHelper>();
    // With base 6 and factor 2 the expected size runs from 5 on wide screens (half the factor
    // less) to 8 on tall ones (the full factor more).
    fit.m_baseSize = 6.0f;
    fit.m_factor = 2.0f;
    struct Case {
        const char* name;
        int width, height;
        float size;
    };
    // Taller than 9:16, the size grows by (0.5625 - aspect) * 16 * factor: 9:18 is 0.5, so 0.0625
    // * 16 * 2 = 2 and the size is 8. Wider, the loss grows evenly up to half the factor at 3:4:
    // 10:16 is 0.625, a third of the way from 0.5625 to 0.75, so it loses 1/3. Both ends are
    // capped: 1:3 would otherwise reach about 11.3.
    const Case cases[] = {
        {"9:16 keeps the base", 540, 960, 6.0f},
        {"9:18 gets the full factor", 540, 1080, 8.0f},
        {"9:17 about 0.53 of it", 540, 1020, 6.0f + (0.5625f - 9.0f / 17.0f) * 16.0f * 2.0f},
        {"1:3 no more than the factor", 540, 1620, 8.0f},
        {"3:4 loses half the factor", 720, 960, 5.0f},
        {"10:16 a third of that", 600, 960, 6.0f - 1.0f / 3.0f},
        {"16:9 no more than half", 1920, 1080, 5.0f},
        {"back to 9:16", 1080, 1920, 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Screen::SetSize(c.width, c.height);
        Step();
        // Each size has to come from the base and not from the previous row's result; the last row
        // shows it by landing on 6 again after 5.
        EXPECT_NEAR(camera.orthographicSize, c.size, 1e-4f);
    }
    // Asks for the size directly, without resizing the screen. The tolerance is wider because 0.53
    // is rounded: the exact share is 9/17, giving about 7.0588 against 7.06.
    EXPECT_NEAR(fit.SizeForAspect(9.0f / 17.0f), 6.0f + 0.53f * 2.0f, 0.005f);
}

// Uses the component's default settings, which give 5 at 9:16 and 6 at 9:18.
TEST_F(CameraFitTest, ChangesNothingBetweenResizes) {
    eng::Entity* e = eng::Entity::Create("Main Camera");
    auto& camera = e->AddComponent<eng::Camera>();
    e->AddComponent<BrevantHCamera2DSizeHelper>();
    Step();
    EXPECT_FLOAT_EQ(camera.orthographicSize, 5.0f);
    camera.orthographicSize = 9.0f; // e.g. a camera shake zooming
    Step(3);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 9.0f);
    // The resize discards the zoom set by hand: the result is 5 + 1 = 6 from the base, not 9 + 1
    // from the current value.
    eng::Screen::SetSize(540, 1080);
    Step();
    EXPECT_FLOAT_EQ(camera.orthographicSize, 6.0f);
}

TEST_F(CameraFitTest, WithoutACameraLogsOnce) {
    // The capture starts before the component exists, so a warning logged while it is being added
    // is counted too.
    eng::LogCapture log;
    auto& fit = eng::Entity::Create("NoCamera")->AddComponent<BrevantHCamera2DSizeHelper>();
    Step();
    // A second size gives the helper another reason to look for its camera; the warning must still
    // appear just once over both steps.
    eng::Screen::SetSize(540, 1080);
    Step();
    int warnings = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("no Camera") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    // Forces one more pass with no camera. The warnings are already counted, so this only has to
    // run through.
    fit.ResetMe();
    Step(); // still safe
}

// ---------------------------------------------------------------------------------------------

using ScreenMarkerTest = ScreenTest;

eng::Camera& MakeCamera(const glm::vec3& position) {
    eng::Entity* e = eng::Entity::Create("Main Camera");
    e->GetTransform().SetPosition(position);
    return e->AddComponent<eng::Camera>();
}

// The entity is inactive while it is put together, so the edge is already chosen and the sprite
// renderer already present when the marker wakes.
BrevantTAVIKScreenMarker& MakeMarker(Edge edge) {
    eng::Entity* e = eng::Entity::Create("Marker");
    e->SetActive(false);
    e->AddComponent<eng::SpriteRenderer>();
    auto& m = e->AddComponent<BrevantTAVIKScreenMarker>();
    m.marker = edge;
    e->SetActive(true);
    return m;
}

TEST_F(ScreenMarkerTest, PinnedToTheMiddleOfEachEdgeThroughTheCamera) {
    eng::Camera& camera = MakeCamera({1.0f, 2.0f, -10.0f});
    struct Case {
        Edge edge;
        glm::vec2 screen; // as a share of the screen size
        glm::vec3 world;  // at half-height 5 and 9:16: half-width 2.8125
    };
    const Case cases[] = {
        {Edge::Top, {0.5f, 1.0f}, {1.0f, 7.0f, 0.0f}},
        {Edge::Left, {0.0f, 0.5f}, {1.0f - 2.8125f, 2.0f, 0.0f}},
        {Edge::Bottom, {0.5f, 0.0f}, {1.0f, -3.0f, 0.0f}},
        {Edge::Right, {1.0f, 0.5f}, {1.0f + 2.8125f, 2.0f, 0.0f}},
    };
    // Filled in the order of the cases, so markers[i] belongs to cases[i] and markers[3] is the
    // right edge.
    std::vector<BrevantTAVIKScreenMarker*> markers;
    for (const Case& c : cases) markers.push_back(&MakeMarker(c.edge));
    Step();

    // Reads the screen size and the camera at each call, so the same check holds after a move, a
    // zoom or a rotation.
    auto expectOnEdges = [&](const char* when) {
        SCOPED_TRACE(when);
        const glm::vec2 size{static_cast<float>(eng::Screen::Width()),
                             static_cast<float>(eng::Screen::Height())};
        for (std::size_t i = 0; i < markers.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "edge " << static_cast<int>(cases[i].edge));
            const glm::vec3 pos = markers[i]->GetTransform().Position();
            ExpectVec(markers[i]->GetPos(), pos);
            // Projects the marker back to pixels, which tests the edge without repeating the
            // world-space arithmetic: at 540 by 960 the top marker must land on (270, 960).
            const glm::vec3 onScreen = camera.WorldToScreenPoint(pos);
            EXPECT_NEAR(onScreen.x, cases[i].screen.x * size.x, 0.01f);
            EXPECT_NEAR(onScreen.y, cases[i].screen.y * size.y, 0.01f);
            EXPECT_NEAR(pos.z, 0.0f, 1e-4f) << "on the world plane";
            // The offset is the distance from the camera to the plane z = 0: 10 at first, 25 once
            // the camera has moved back.
            EXPECT_FLOAT_EQ(markers[i]->m_zOffest, -camera.GetTransform().Position().z);
        }
    };
    for (std::size_t i = 0; i < markers.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "edge " << static_cast<int>(cases[i].edge));
        ExpectVec(markers[i]->GetPos(), cases[i].world);
        EXPECT_FALSE(markers[i]->GetComponent<eng::SpriteRenderer>()->Enabled()) << "hidden";
    }
    expectOnEdges("at start");

    // The screen size stays the same here, so the markers must follow the camera itself and not
    // wait for a resize.
    camera.GetTransform().SetPosition({-4.0f, 3.0f, -25.0f});
    camera.orthographicSize = 7.0f;
    Step();
    expectOnEdges("after the camera moved and zoomed");

    eng::Screen::SetSize(960, 540);
    Step();
    expectOnEdges("after the screen turned");
    // Half-height 7 at 16:9 gives a half-width of about 12.44, so the right edge is at x = 8.44.
    ExpectVec(markers[3]->GetPos(), {-4.0f + 7.0f * 16.0f / 9.0f, 3.0f, 0.0f});
}

TEST_F(ScreenMarkerTest, WithoutACameraStaysPutAndLogs) {
    eng::LogCapture log;
    auto& m = MakeMarker(Edge::Top);
    m.GetTransform().SetPosition({3.0f, 4.0f, 5.0f});
    Step(2);
    ExpectVec(m.GetPos(), {3.0f, 4.0f, 5.0f});
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no main camera"));

    MakeCamera({0.0f, 0.0f, -10.0f}); // a camera that appears later is picked up
    Step();
    // The position is worked out afresh from the camera: nothing of the old (3, 4, 5) remains.
    ExpectVec(m.GetPos(), {0.0f, 5.0f, 0.0f});
}

TEST_F(ScreenMarkerTest, NotchMarkerNeverApplies) {
    eng::Entity* e = eng::Entity::Create("TopMarker");
    auto& notch = e->AddComponent<BrevantTAVIKTopMarkerIphoneX>();
    e->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    Step(2);
    EXPECT_FALSE(notch.IsIphoneX());
    EXPECT_FLOAT_EQ(notch.m_offset, -40.0f);
    // The position is unchanged although m_offset is -40, so the offset has not been applied.
    ExpectVec(e->GetTransform().Position(), {1.0f, 2.0f, 3.0f});
}

// ---------------------------------------------------------------------------------------------
// Text wrappers: both classes behave the same.

template <class W>
class TextWrapperTest : public ScreenTest {
protected:
    // An element with the label kinds asked for (the plain one first when both).
    static eng::Entity* Element(bool plain, bool rich) {
        // Each kind gets its own text and colour, red for plain and blue for rich, so a test can
        // tell which label a wrapper read or wrote.
        eng::Entity* e = eng::Entity::Create("Label");
        if (plain) {
            auto& t = e->AddComponent<eng::Text>();
            t.richText = false;
            t.text = "plain";
            t.color = {1.0f, 0.0f, 0.0f, 1.0f};
        }
        if (rich) {
            auto& t = e->AddComponent<eng::Text>();
            t.richText = true;
            t.text = "rich";
            t.color = {0.0f, 0.0f, 1.0f, 1.0f};
        }
        return e;
    }
    // Finds a label by its richText flag and not by its place on the entity, so it works for
    // either order of adding; null when that kind is absent.
    static eng::Text* Label(eng::Entity* e, bool rich) {
        for (eng::Text* t : e->GetComponents<eng::Text>())
            if (t->richText == rich) return t;
        return nullptr;
    }
};

using WrapperTypes = ::testing::Types<BrevantTAVIKHelperText, BrevantHText>;
TYPED_TEST_SUITE(TextWrapperTest, WrapperTypes);

TYPED_TEST(TextWrapperTest, PlainLabelFirstThenRich) {
    struct Case {
        const char* name;
        bool plain, rich;
        bool richFirstOnEntity; // the rich label added before the plain one
    };
    const Case cases[] = {
        {"both: the plain one only", true, true, false},
        {"both, rich first on the entity: still the plain one", true, true, true},
        {"only plain", true, false, false},
        {"only rich", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Entity* e = nullptr;
        // Element always adds the plain label first, so the reverse order is built by hand here.
        if (c.richFirstOnEntity) {
            e = this->Element(false, true);
            auto& plain = e->AddComponent<eng::Text>();
            plain.richText = false;
            plain.text = "plain";
            plain.color = {1.0f, 0.0f, 0.0f, 1.0f};
        } else {
            e = this->Element(c.plain, c.rich);
        }
        auto& w = e->template AddComponent<TypeParam>();
        eng::Text* plain = this->Label(e, false);
        eng::Text* rich = this->Label(e, true);
        // The rule under test: the plain label if there is one, otherwise the rich one. other is
        // set only when both exist.
        eng::Text* target = plain ? plain : rich;
        eng::Text* other = plain ? rich : nullptr;

        // The wrapper keeps a reference to both kinds, null for a missing one, even though it
        // reads and writes just the target.
        EXPECT_EQ(w.m_text.Get(), plain);
        EXPECT_EQ(w.m_tmpText.Get(), rich);
        EXPECT_EQ(w.GetText(), target->text);
        EXPECT_EQ(w.GetColor(), target->color);

        w.SetText("Claim x2");
        w.SetColor({0.5f, 0.5f, 0.5f, 1.0f});
        EXPECT_EQ(target->text, "Claim x2");
        EXPECT_EQ(target->color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
        EXPECT_EQ(w.GetText(), "Claim x2");
        if (other) {
            EXPECT_EQ(other->text, "rich") << "the rich label is left alone";
            EXPECT_EQ(other->color, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
        }
    }
}

TYPED_TEST(TextWrapperTest, WithoutALabelReadsEmptyWhiteAndLogsWrites) {
    eng::LogCapture log;
    eng::Entity* e = this->Element(false, false);
    auto& w = e->template AddComponent<TypeParam>();
    EXPECT_EQ(w.GetText(), "");
    EXPECT_EQ(w.GetColor(), glm::vec4(1.0f));
    w.SetText("lost");
    w.SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no label"));

    // A label added by code after the wrapper is still found.
    auto& late = e->AddComponent<eng::Text>();
    late.richText = false;
    // The earlier calls found nothing, and that miss must not be remembered: this write has to
    // look for a label again.
    w.SetText("found");
    EXPECT_EQ(late.text, "found");
}

TYPED_TEST(TextWrapperTest, BuiltInactiveFindsItsLabelsOnFirstUse) {
    eng::Entity* e = eng::Entity::Create("Label");
    e->SetActive(false);
    // Added before its label and on an inactive entity, so the wrapper cannot have picked the
    // label up when it was added; GetText has to do the lookup itself.
    auto& w = e->template AddComponent<TypeParam>();
    auto& rich = e->AddComponent<eng::Text>();
    rich.text = "<b>rich</b>";
    EXPECT_EQ(w.GetText(), "<b>rich</b>");
    EXPECT_FALSE(w.m_validate) << "the refresh ran once";
}

} // namespace
