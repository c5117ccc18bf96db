// Button listeners, tint transitions and interactability; Slider values, fill and handle
// anchors, and dragging through the real input path.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTestScene.h"

namespace {

using glm::vec2;
using glm::vec4;
using ui_test::UiTest;

// Screen point at the middle of a box placed at {0, 0} on the test canvas; the taps aim here.
constexpr vec2 kCentre{270, 480};

void ExpectVec4(vec4 actual, vec4 expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

TEST(UiEventListeners, AddRemoveAndRemoveAllWhileInvoking) {
    eng::UiEvent<> onClick;
    std::vector<int> calls;
    const int first = onClick.AddListener([&] { calls.push_back(1); });
    // Declared before the listener is added because the lambda captures it by reference: the id is
    // known only once AddListener returns, and by the time the lambda runs it holds the real
    // value.
    int second = 0;
    second = onClick.AddListener([&] {
        calls.push_back(2);
        onClick.RemoveListener(second); // one-shot: gone from the next invoke on
    });
    const int third = onClick.AddListener([&] { calls.push_back(3); });
    EXPECT_EQ(onClick.ListenerCount(), 3);
    // A null listener is refused with id 0 and leaves the count as it was.
    EXPECT_EQ(onClick.AddListener(nullptr), 0);
    EXPECT_EQ(onClick.ListenerCount(), 3);

    onClick.Invoke();
    // The second listener removes itself in the middle of this round, and the third must still be
    // called.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    calls.clear();
    onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));

    EXPECT_TRUE(onClick.RemoveListener(first));
    EXPECT_FALSE(onClick.RemoveListener(first));
    EXPECT_FALSE(onClick.RemoveListener(12345));
    EXPECT_EQ(onClick.ListenerCount(), 1);
    EXPECT_NE(onClick.AddListener([] {}), third); // ids are never reused
    onClick.RemoveAllListeners();
    EXPECT_EQ(onClick.ListenerCount(), 0);
    calls.clear();
    onClick.Invoke();
    EXPECT_TRUE(calls.empty());
}

// A red 100 × 100 button at the centre that counts its clicks. SetUp doesn't assign targetGraphic,
// so the tests rely on the button finding the Graphic on its own entity, which is there before the
// button is added.
class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& canvas = MakeCanvas("Canvas");
        m_entity = MakeBox(&canvas.GetEntity(), "Button", {0, 0}, {100, 100});
        m_graphic = m_entity->GetComponent<eng::Graphic>();
        m_graphic->color = {1, 0, 0, 1};
        m_button = &m_entity->AddComponent<eng::Button>();
        m_button->onClick.AddListener([this] { ++m_clicks; });
        Step();
    }
    eng::Entity* m_entity = nullptr;
    eng::Graphic* m_graphic = nullptr;
    eng::Button* m_button = nullptr;
    int m_clicks = 0;
};

TEST_F(ButtonTest, TintFadesToEachStateOverRealFrameTimeAndKeepsTheAuthoredColour) {
    EXPECT_EQ(m_button->targetGraphic.Get(), m_graphic);
    const vec4 pressed = m_button->colors.pressedColor;
    // Queued input takes effect during the next Step, so the state is checked after it.
    eng::Input::QueuePointerDown(kCentre);
    Step();
    EXPECT_EQ(m_button->CurrentState(), eng::Button::State::Pressed);
    // One frame of the 0.1 s fade.
    ExpectVec4(m_graphic->tint, vec4(1.0f) + (pressed - vec4(1.0f)) / 6.0f, 1e-3f);
    // The fade lasts six frames, and one has passed; six more are sure to reach the end.
    Step(6);
    ExpectVec4(m_graphic->tint, pressed);
    ExpectVec4(m_graphic->color, {1, 0, 0, 1});
    // The drawn colour is the authored colour times the tint, so green and blue stay 0 and red
    // shows the pressed tint's 0.78.
    ExpectVec4(m_graphic->DrawColor(), {0.78f, 0, 0, 1});

    eng::Input::QueuePointerUp(kCentre);
    // One frame to take in the release, and enough after it to complete the fade back to white.
    Step(7);
    EXPECT_EQ(m_clicks, 1);
    EXPECT_EQ(m_button->CurrentState(), eng::Button::State::Normal); // the finger is gone
    ExpectVec4(m_graphic->tint, vec4(1.0f));

    m_button->interactable = false;
    Step(7);
    ExpectVec4(m_graphic->tint, m_button->colors.disabledColor);

    // No fade: the tint jumps.
    m_button->colors.fadeDuration = 0.0f;
    m_button->interactable = true;
    Step();
    ExpectVec4(m_graphic->tint, vec4(1.0f));
    // Switched off, it forgets the pointer and shows normal at once.
    m_button->colors.fadeDuration = 0.1f;
    eng::Input::QueuePointerDown(kCentre);
    Step();
    // No Step follows: the half-faded tint has to be back to white as soon as the call returns.
    m_button->SetEnabled(false);
    ExpectVec4(m_graphic->tint, vec4(1.0f));
}

TEST_F(ButtonTest, PressInvokesOnlyWhileActiveAndInteractable) {
    m_button->Press();
    EXPECT_EQ(m_clicks, 1);
    m_button->interactable = false;
    // Ignored, as is the press on the inactive entity below; the count stays at the 1 from the
    // first press.
    m_button->Press();
    m_button->interactable = true;
    m_entity->SetActive(false);
    m_button->Press();
    EXPECT_EQ(m_clicks, 1);
    m_entity->SetActive(true);
    m_button->SetEnabled(false);
    Tap(kCentre); // a disabled button takes no events at all
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(ButtonTest, APressSelectsTheButtonAndAPressElsewhereClearsIt) {
    // A label on the button: a press on it selects the button above it.
    MakeBox(m_entity, "Label", {0, 0}, {40, 20});
    Step();
    EXPECT_EQ(eng::EventSystem::CurrentSelected(), nullptr);
    Tap(kCentre);
    EXPECT_EQ(eng::EventSystem::CurrentSelected(), m_entity);
    // The button covers 50 points either side of the centre, so this corner is well outside it.
    Tap({10, 10}); // nothing there
    EXPECT_EQ(eng::EventSystem::CurrentSelected(), nullptr);

    m_button->interactable = false;
    Tap(kCentre);
    EXPECT_EQ(eng::EventSystem::CurrentSelected(), nullptr);
    // Selecting from code works although the button is not interactable; it is the tap that was
    // refused.
    eng::EventSystem::SetSelected(m_entity);
    EXPECT_EQ(eng::EventSystem::CurrentSelected(), m_entity);
    eng::Destroy(m_entity);
    Step();
    EXPECT_EQ(eng::EventSystem::CurrentSelected(), nullptr) << "a destroyed control is no longer selected";
}

// The fill and the handle each sit in an area stretched over the slider, so their anchors are
// fractions of its 400 points. Value changes are collected in m_changes, which lets the tests
// check how often listeners were told as well as what.
class SliderTest : public UiTest {
protected:
    /// A 400×40 slider at the centre: background, a stretched fill area with its fill, a handle.
    void SetUp() override {
        UiTest::SetUp();
        auto& canvas = MakeCanvas("Canvas");
        m_entity = MakeBox(&canvas.GetEntity(), "Slider", {0, 0}, {400, 40});
        eng::Entity* area = eng::Entity::Create("Fill Area", m_entity);
        auto& areaRt = area->AddComponent<eng::RectTransform>();
        areaRt.SetAnchors({0, 0}, {1, 1});
        areaRt.SetSizeDelta({0, 0});
        // Zero size of its own, so its width comes from the anchors alone: at 0.3 it is 0.3 × 400
        // = 120.
        m_fill = MakeBox(area, "Fill", {0, 0}, {0, 0})->GetComponent<eng::RectTransform>();
        eng::Entity* handleArea = eng::Entity::Create("Handle Area", m_entity);
        auto& handleAreaRt = handleArea->AddComponent<eng::RectTransform>();
        handleAreaRt.SetAnchors({0, 0}, {1, 1});
        handleAreaRt.SetSizeDelta({0, 0});
        m_handle = MakeBox(handleArea, "Handle", {0, 0}, {20, 0})->GetComponent<eng::RectTransform>();
        m_slider = &m_entity->AddComponent<eng::Slider>();
        m_slider->fillRect = m_fill;
        m_slider->handleRect = m_handle;
        m_slider->onValueChanged.AddListener([this](float v) { m_changes.push_back(v); });
        Step();
    }
    /// The screen point at a fraction of the slider's width.
    static vec2 At(float fraction) { return kCentre + vec2(-200 + 400 * fraction, 0); }

    eng::Entity* m_entity = nullptr;
    eng::Slider* m_slider = nullptr;
    eng::RectTransform* m_fill = nullptr;
    eng::RectTransform* m_handle = nullptr;
    std::vector<float> m_changes;
};

TEST_F(SliderTest, ValueIsClampedToTheRangeAndRoundedForWholeNumbers) {
    struct Case {
        float min, max;
        bool whole;
        float set, value, normalized;
    };
    // The normalized value is (value - min) / (max - min). In the reversed range that is (4 - 10)
    // / (0 - 10) = 0.6; in the empty range the divisor would be 0, and the expected result is 0.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f, 0.25f},
        {0, 1, false, -3, 0, 0},
        {0, 1, false, 7, 1, 1},
        {-5, 5, false, 0, 0, 0.5f},
        {0, 10, true, 3.4f, 3, 0.3f},
        {0, 10, true, 2.5f, 2, 0.2f}, // halves to even
        {0, 10, true, 12, 10, 1},
        {5, 5, false, 7, 5, 0},     // empty range
        {10, 0, false, 4, 4, 0.6f}, // a reversed range still clamps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " set " << c.set);
        m_slider->minValue = c.min;
        m_slider->maxValue = c.max;
        m_slider->wholeNumbers = c.whole;
        m_slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(m_slider->Value(), c.value);
        EXPECT_NEAR(m_slider->NormalizedValue(), c.normalized, 1e-6f);
    }
    eng::LogCapture capture;
    m_slider->SetValue(std::nanf(""));
    // Still the 4 left by the last case: a value that is not a number is refused with a warning.
    EXPECT_FLOAT_EQ(m_slider->Value(), 4);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "not a number"));
}

TEST_F(SliderTest, FillAndHandleFollowTheNormalizedValueAndListenersHearChangesOnly) {
    m_slider->SetValue(0.3f);
    EXPECT_EQ(m_fill->AnchorMin(), vec2(0, 0));
    EXPECT_EQ(m_fill->AnchorMax(), vec2(0.3f, 1));
    EXPECT_NEAR(m_fill->Size().x, 120.0f, 1e-3f);
    EXPECT_EQ(m_handle->AnchorMin(), vec2(0.3f, 0));
    EXPECT_EQ(m_handle->AnchorMax(), vec2(0.3f, 1));
    EXPECT_NEAR(m_handle->GetTransform().Position().x, kCentre.x - 200 + 120, 1e-3f);

    m_slider->SetValue(0.3f);
    // Moves the fill without telling listeners. Together with the repeated 0.3 above, this is why
    // m_changes holds a single entry.
    m_slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(m_fill->AnchorMax(), vec2(0.5f, 1));
    EXPECT_EQ(m_changes, (std::vector<float>{0.3f}));

    // A range changed directly shows on the next frame.
    m_slider->maxValue = 2.0f;
    Step();
    // The value stays 0.5, and over the new range 0..2 that is a quarter.
    EXPECT_EQ(m_fill->AnchorMax(), vec2(0.25f, 1));
}

TEST_F(SliderTest, PressAndDragSetTheValueFromTheFirstPixel) {
    // The press alone sets the value, before the pointer has moved.
    eng::Input::QueuePointerDown(At(0.25f));
    Step();
    EXPECT_NEAR(m_slider->Value(), 0.25f, 1e-4f);
    // 4 points of 400 add 0.01 to the value.
    eng::Input::QueuePointerMove(At(0.25f) + vec2(4, 0)); // under the drag threshold
    Step();
    EXPECT_NEAR(m_slider->Value(), 0.26f, 1e-4f);
    eng::Input::QueuePointerMove(At(0.75f) + vec2(0, 100)); // off the bar vertically: still dragging
    Step();
    EXPECT_NEAR(m_slider->Value(), 0.75f, 1e-4f);
    // 200 points past the right end, so the value is clamped to 1. The release counts as a change
    // too, which makes four: 0.25, 0.26, 0.75 and 1.
    eng::Input::QueuePointerUp(At(1.5f));
    Step();
    EXPECT_FLOAT_EQ(m_slider->Value(), 1.0f);
    EXPECT_EQ(m_changes.size(), 4u);

    // The group switches off the controls on its entity, so a tap at 0.1 must leave the value at
    // 1.
    m_entity->AddComponent<eng::CanvasGroup>().interactable = false;
    eng::Input::QueuePointerDown(At(0.1f));
    eng::Input::QueuePointerUp(At(0.1f));
    Step();
    EXPECT_FLOAT_EQ(m_slider->Value(), 1.0f);
}

} // namespace
