// Pointer input through the real path: Input queue → EventSystem → GraphicRaycaster → handlers.
// The overlay canvas is 540×960 at scale 1, so canvas units from the centre plus (270, 480)
// are screen pixels.

#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTestScene.h"

namespace {

using glm::vec2;
using Log = std::vector<std::string>;
using ui_test::Recorder;
using ui_test::UiTest;

constexpr vec2 kCentre{270, 480};

class PointerFlow : public UiTest {
protected:
    eng::Entity* MakeButton(eng::Entity* parent, const std::string& name, vec2 position, vec2 size,
                            int* clicks) {
        eng::Entity* e = MakeBox(parent, name, position, size);
        e->AddComponent<eng::Button>().onClick.AddListener([clicks] { ++*clicks; });
        return e;
    }
};

TEST_F(PointerFlow, PressAndReleaseClickTheButtonUnderThePointerOnly) {
    auto& canvas = MakeCanvas("Canvas");
    int a = 0, b = 0;
    MakeButton(&canvas.GetEntity(), "A", {-100, 0}, {100, 100}, &a);
    MakeButton(&canvas.GetEntity(), "B", {100, 0}, {100, 100}, &b);
    Step();
    Tap(kCentre + vec2(-100, 0));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    Tap(kCentre + vec2(140, 40)); // B's inside edge region
    EXPECT_EQ(b, 1);
    Tap(kCentre); // between the two
    Tap(kCentre + vec2(100, 51));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // Press on A, release on B: neither clicks.
    eng::Input::QueuePointerDown(kCentre + vec2(-100, 0));
    eng::Input::QueuePointerUp(kCentre + vec2(100, 0));
    Step();
    EXPECT_EQ(a + b, 2);
}

TEST_F(PointerFlow, EventsGoToTheNearestParentThatHandlesThem) {
    auto& canvas = MakeCanvas("Canvas");
    eng::Entity* panel = MakeBox(&canvas.GetEntity(), "Panel", {0, 0}, {300, 300});
    panel->AddComponent<Recorder>(&m_log);
    eng::Entity* card = MakeBox(panel, "Card", {0, 0}, {200, 200}); // handles nothing
    eng::Entity* icon = MakeBox(card, "Icon", {0, 0}, {50, 50});
    eng::Entity* label = MakeBox(card, "Label", {60, 0}, {50, 50});
    label->AddComponent<Recorder>(&m_log);
    eng::Entity* shine = MakeBox(icon, "Shine", {0, 0}, {50, 50});
    shine->GetComponent<eng::Graphic>()->raycastTarget = false; // decoration on top
    Step();

    Tap(kCentre); // hits Icon (Shine is no target), bubbles past Card to Panel
    EXPECT_EQ(m_log, (Log{"down:Panel", "up:Panel", "click:Panel"}));
    m_log.clear();
    Tap(kCentre + vec2(60, 0)); // Label handles it itself
    EXPECT_EQ(m_log, (Log{"down:Label", "up:Label", "click:Label"}));

    eng::Input::QueuePointerDown(kCentre);
    Step();
    const auto& p = eng::EventSystem::Pointer();
    EXPECT_EQ(p.pointerPress.Get(), panel);
    EXPECT_EQ(p.rawPointerPress.Get(), icon);
    EXPECT_EQ(p.pointerCurrentRaycast.entity.Get(), icon);
    eng::Input::QueuePointerUp(kCentre);
    Step();
}

TEST_F(PointerFlow, DragThresholdDecidesBetweenClickAndDrag) {
    struct Case {
        const char* name;
        float move;             // pixels right of the press before release
        bool pressHandlerDrags; // the button itself takes the drag, not the list around it
        bool click;
        Log dragEvents;
    };
    const Case cases[] = {
        {"still", 0, false, true, {}},
        {"jitter under the threshold", 9, false, true, {}},
        {"exactly the threshold", 10, false, true, {}},
        {"a scroll of the list", 30, false, false, {"begin:List", "drag:List", "end:List"}},
        {"a drag on the button itself", 30, true, true, {"begin:Item", "drag:Item", "end:Item"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& canvas = MakeCanvas("Canvas");
        eng::Entity* list = MakeBox(&canvas.GetEntity(), "List", {0, 0}, {400, 400});
        Log dragLog;
        list->AddComponent<ui_test::DragRecorder>(&dragLog);
        eng::Entity* item = MakeBox(list, "Item", {0, 0}, {200, 100});
        item->AddComponent<Recorder>(&m_log);
        if (c.pressHandlerDrags) item->AddComponent<ui_test::DragRecorder>(&dragLog);
        Step();

        eng::Input::QueuePointerDown(kCentre);
        Step();
        eng::Input::QueuePointerMove(kCentre + vec2(c.move, 0));
        Step();
        const bool upBeforeRelease = !m_log.empty() && m_log.back() == "up:Item";
        eng::Input::QueuePointerUp(kCentre + vec2(c.move, 0));
        Step();

        EXPECT_EQ(dragLog, c.dragEvents);
        const bool clicked = !m_log.empty() && m_log.back() == "click:Item";
        EXPECT_EQ(clicked, c.click);
        // A list taking over the drag releases the button at once.
        EXPECT_EQ(upBeforeRelease, !c.click);
        EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "up:Item"), 1);
        m_log.clear();
        eng::Engine::Reset();
        eng::EventSystem::Reset();
    }
}

TEST_F(PointerFlow, PerFrameInputStateLastsOneFrame) {
    const vec2 at{12, 34};
    eng::Input::QueuePointerDown(at);
    EXPECT_EQ(eng::Input::PendingEventCount(), 1);
    Step();
    EXPECT_TRUE(eng::Input::PointerDownThisFrame());
    EXPECT_TRUE(eng::Input::PointerHeld());
    EXPECT_EQ(eng::Input::PointerPosition(), at);
    Step();
    EXPECT_FALSE(eng::Input::PointerDownThisFrame());
    EXPECT_TRUE(eng::Input::PointerHeld());
    eng::Input::QueuePointerMove({50, 60});
    eng::Input::QueuePointerUp({70, 80});
    Step();
    EXPECT_TRUE(eng::Input::PointerUpThisFrame());
    EXPECT_FALSE(eng::Input::PointerHeld());
    EXPECT_EQ(eng::Input::PointerPosition(), vec2(70, 80));
    Step();
    EXPECT_FALSE(eng::Input::PointerUpThisFrame());

    // Down and up in one frame: both flags for that frame.
    eng::Input::QueuePointerDown(at);
    eng::Input::QueuePointerUp(at);
    Step();
    EXPECT_TRUE(eng::Input::PointerDownThisFrame());
    EXPECT_TRUE(eng::Input::PointerUpThisFrame());
    EXPECT_FALSE(eng::Input::PointerHeld());

    EXPECT_FALSE(eng::Input::BackKeyDownThisFrame());
    eng::Input::QueueBackKey();
    Step();
    EXPECT_TRUE(eng::Input::BackKeyDownThisFrame());
    Step();
    EXPECT_FALSE(eng::Input::BackKeyDownThisFrame());

    eng::LogCapture capture;
    eng::Input::QueuePointerDown({std::nanf(""), 1});
    EXPECT_EQ(eng::Input::PendingEventCount(), 0);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "not a number"));
}

TEST_F(PointerFlow, InstallingTwiceProcessesEachEventOnce) {
    auto& canvas = MakeCanvas("Canvas");
    MakeBox(&canvas.GetEntity(), "Box", {0, 0}, {100, 100})->AddComponent<Recorder>(&m_log);
    eng::EventSystem::Install();
    eng::EventSystem::Install();
    Step();
    eng::Input::QueuePointerDown(kCentre);
    Step();
    EXPECT_TRUE(eng::Input::PointerDownThisFrame()); // a second pass would have cleared it
    EXPECT_EQ(m_log, (Log{"down:Box"}));
}

TEST_F(PointerFlow, CanvasGroupsLockButtonsAndLetHitsThrough) {
    auto& canvas = MakeCanvas("Canvas");
    int clicks = 0;
    eng::Entity* panel = eng::Entity::Create("Panel", &canvas.GetEntity());
    panel->AddComponent<eng::RectTransform>();
    auto& group = panel->AddComponent<eng::CanvasGroup>();
    eng::Entity* button = MakeButton(panel, "Button", {0, 0}, {100, 100}, &clicks);
    Step();

    group.interactable = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->GetComponent<eng::Button>()->CurrentState(), eng::Button::State::Disabled);
    // A group that ignores its parents decides alone.
    auto& inner = button->AddComponent<eng::CanvasGroup>();
    inner.ignoreParentGroups = true;
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    inner.SetEnabled(false); // a disabled group has no say: the panel's lock is back
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    group.interactable = true;
    button->GetComponent<eng::Button>()->interactable = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    button->GetComponent<eng::Button>()->interactable = true;

    // A cover that does not block raycasts lets the press reach the button under it.
    eng::Entity* cover = MakeBox(&canvas.GetEntity(), "Cover", {0, 0}, {300, 300});
    auto& coverGroup = cover->AddComponent<eng::CanvasGroup>();
    Step();
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    coverGroup.blocksRaycasts = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 2);
    // A faded-out cover (not drawn) is no target either.
    coverGroup.blocksRaycasts = true;
    coverGroup.alpha = 0.0f;
    Step();
    Tap(kCentre);
    EXPECT_EQ(clicks, 3);
}

TEST_F(PointerFlow, AGroupLockFollowsEveryChangeAboveTheButton) {
    // Panel carries a locking group, Open none; the button starts under one of them and a tap
    // finds it locked or not. Each change flips that, and the very next tap must see it.
    struct Scene {
        eng::Entity *panel, *open, *button;
        eng::CanvasGroup* lock;
    };
    using Change = std::function<void(Scene&)>;
    struct Case {
        const char* name;
        Change before, change;
        bool lockedAfter;
    };
    const Change underLock = [](Scene&) {};
    const Change underOpen = [](Scene& s) { s.button->SetParent(s.open, false); };
    const Case cases[] = {
        {"lock lifted", underLock, [](Scene& s) { s.lock->interactable = true; }, false},
        {"group switched off", underLock, [](Scene& s) { s.lock->SetEnabled(false); }, false},
        {"group destroyed", underLock, [](Scene& s) { eng::Destroy(s.lock); }, false},
        {"moved out", underLock, [](Scene& s) { s.button->SetParent(s.open, false); }, false},
        {"a group between ignores the lock", underLock,
         [](Scene& s) {
             eng::Entity* between = eng::Entity::Create("Between", s.panel);
             between->AddComponent<eng::RectTransform>();
             between->AddComponent<eng::CanvasGroup>().ignoreParentGroups = true;
             s.button->SetParent(between, false);
         },
         false},
        {"moved under the lock", underOpen, [](Scene& s) { s.button->SetParent(s.panel, false); }, true},
        {"locking group added above", underOpen,
         [](Scene& s) { s.open->AddComponent<eng::CanvasGroup>().interactable = false; }, true},
        {"locking group switched on", [](Scene& s) { s.lock->SetEnabled(false); },
         [](Scene& s) { s.lock->SetEnabled(true); }, true},
        {"lock ignored no longer",
         [](Scene& s) { s.button->AddComponent<eng::CanvasGroup>().ignoreParentGroups = true; },
         [](Scene& s) { s.button->GetComponent<eng::CanvasGroup>()->ignoreParentGroups = false; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine::Reset();
        auto& canvas = MakeCanvas("Canvas");
        int clicks = 0;
        Scene s{};
        s.panel = eng::Entity::Create("Panel", &canvas.GetEntity());
        s.panel->AddComponent<eng::RectTransform>();
        s.lock = &s.panel->AddComponent<eng::CanvasGroup>();
        s.lock->interactable = false;
        s.open = eng::Entity::Create("Open", &canvas.GetEntity());
        s.open->AddComponent<eng::RectTransform>();
        s.button = MakeButton(s.panel, "Button", {0, 0}, {100, 100}, &clicks);
        c.before(s);
        Step();
        Tap(kCentre);
        ASSERT_EQ(clicks, c.lockedAfter ? 1 : 0) << "before the change";
        c.change(s);
        Tap(kCentre);
        EXPECT_EQ(clicks, 1) << (c.lockedAfter ? "the earlier click only" : "the first click");
        EXPECT_EQ(s.button->GetComponent<eng::Button>()->IsInteractable(), !c.lockedAfter);
    }
}

TEST_F(PointerFlow, HigherSortingOrderWinsThenLaterSibling) {
    auto& top = MakeCanvas("Top", 5);
    auto& bottom = MakeCanvas("Bottom", 0);
    int onTop = 0, onBottom = 0, onLater = 0;
    MakeButton(&bottom.GetEntity(), "Under", {0, 0}, {100, 100}, &onBottom);
    MakeButton(&top.GetEntity(), "Over", {0, 0}, {100, 100}, &onTop);
    Step();
    Tap(kCentre);
    EXPECT_EQ(onTop, 1);
    EXPECT_EQ(onBottom, 0);

    bottom.sortingOrder = 10;
    Step();
    Tap(kCentre);
    EXPECT_EQ(onBottom, 1);
    const auto hits = eng::EventSystem::RaycastAt(kCentre);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].entity->Name(), "Under");
    EXPECT_EQ(hits[1].entity->Name(), "Over");

    // Within a canvas the later sibling draws on top and takes the press.
    MakeButton(&bottom.GetEntity(), "Later", {0, 0}, {100, 100}, &onLater);
    Step();
    Tap(kCentre);
    EXPECT_EQ(onLater, 1);
    EXPECT_EQ(onBottom, 1);

    // Equal orders: the canvas later in the scene draws last and wins, though depths restart
    // in every layer (its button has depth 0, the ones below have more).
    auto& third = MakeCanvas("Third", 10);
    int onThird = 0;
    MakeButton(&third.GetEntity(), "Third", {0, 0}, {100, 100}, &onThird);
    Step();
    Tap(kCentre);
    EXPECT_EQ(onThird, 1);
    EXPECT_EQ(onLater, 1);
}

TEST_F(PointerFlow, NestedCanvasesWithTheirOwnRaycastersAnswerForTheirGraphicsOnce) {
    auto& root = MakeCanvas("Root");
    auto nested = [&](const char* name, vec2 position) {
        eng::Entity* e = eng::Entity::Create(name, &root.GetEntity());
        e->AddComponent<eng::RectTransform>().SetAnchoredPosition(position);
        auto& canvas = e->AddComponent<eng::Canvas>();
        e->AddComponent<eng::GraphicRaycaster>();
        return &canvas;
    };
    eng::Canvas* popup = nested("Popup", {0, 0});
    popup->overrideSorting = true;
    popup->sortingOrder = 5;
    int onPopup = 0, onInner = 0;
    MakeButton(&popup->GetEntity(), "PopupButton", {0, 0}, {100, 100}, &onPopup);
    MakeButton(&nested("Inner", {150, 0})->GetEntity(), "InnerButton", {0, 0}, {50, 50}, &onInner);
    MakeBox(&root.GetEntity(), "Cover", {0, 0}, {200, 200}); // later sibling, but a lower layer
    Step();

    const auto hits = eng::EventSystem::RaycastAt(kCentre);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].entity->Name(), "PopupButton");
    EXPECT_EQ(hits[1].entity->Name(), "Cover");
    EXPECT_EQ(eng::EventSystem::RaycastAt(kCentre + vec2(150, 0)).size(), 1u);
    Tap(kCentre);
    Tap(kCentre + vec2(150, 0));
    EXPECT_EQ(onPopup, 1);
    EXPECT_EQ(onInner, 1);
}

TEST_F(PointerFlow, CameraCanvasButtonsAreHitThroughTheCamera) {
    eng::Entity* cam = eng::Entity::Create("Camera");
    cam->AddComponent<eng::Camera>();
    cam->GetTransform().SetLocalPosition({5, 5, -10});
    auto& canvas = MakeCanvas("Canvas");
    canvas.renderMode = eng::Canvas::RenderMode::ScreenSpaceCamera;
    int clicks = 0;
    MakeButton(&canvas.GetEntity(), "Button", {100, 100}, {50, 50}, &clicks);
    Step();
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    Tap(kCentre + vec2(110, 90));
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(eng::EventSystem::RaycastAt(kCentre + vec2(100, 100)).at(0).distance, 0.0f);
}

class Hover : public eng::Component, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
public:
    explicit Hover(Log* log) : m_log(log) {}
    void OnPointerEnter(eng::PointerEventData&) override { m_log->push_back("enter:" + GetEntity().Name()); }
    void OnPointerExit(eng::PointerEventData&) override { m_log->push_back("exit:" + GetEntity().Name()); }

private:
    Log* m_log;
};

TEST_F(PointerFlow, EnterAndExitFollowThePointerUpToTheCommonParent) {
    auto& canvas = MakeCanvas("Canvas");
    eng::Entity* panel = MakeBox(&canvas.GetEntity(), "Panel", {0, 0}, {400, 200});
    panel->AddComponent<Hover>(&m_log);
    MakeBox(panel, "Left", {-100, 0}, {100, 100})->AddComponent<Hover>(&m_log);
    MakeBox(panel, "Right", {100, 0}, {100, 100})->AddComponent<Hover>(&m_log);
    Step();
    EXPECT_FALSE(eng::EventSystem::IsPointerOverGameObject());

    eng::Input::QueuePointerDown(kCentre + vec2(-100, 0));
    eng::Input::QueuePointerMove(kCentre + vec2(100, 0));
    Step();
    EXPECT_EQ(m_log, (Log{"enter:Left", "enter:Panel", "exit:Left", "enter:Right"}));
    EXPECT_TRUE(eng::EventSystem::IsPointerOverGameObject());
    m_log.clear();
    eng::Input::QueuePointerUp(kCentre + vec2(100, 0));
    Step();
    // A lifted finger is over nothing.
    EXPECT_EQ(m_log, (Log{"exit:Right", "exit:Panel"}));
    eng::Input::QueuePointerMove(kCentre + vec2(0, 300));
    Step();
    EXPECT_FALSE(eng::EventSystem::IsPointerOverGameObject());
}

TEST_F(PointerFlow, AClickThatDestroysItsButtonAndAnEngineResetLeaveNoStaleState) {
    auto& canvas = MakeCanvas("Canvas");
    eng::Entity* e = MakeBox(&canvas.GetEntity(), "Close", {0, 0}, {100, 100});
    auto& button = e->AddComponent<eng::Button>();
    button.onClick.AddListener([e] { eng::Destroy(e); });
    Step();
    Tap(kCentre);
    EXPECT_TRUE(eng::EventSystem::RaycastAt(kCentre).empty());

    // Held across an engine reset (a scene rebuilt from scratch): the new scene starts clean.
    MakeBox(&canvas.GetEntity(), "Old", {0, 0}, {100, 100})->AddComponent<Recorder>(&m_log);
    Step(3);
    eng::Input::QueuePointerDown(kCentre);
    Step(3);
    eng::Engine::Reset();
    auto& fresh = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton(&fresh.GetEntity(), "New", {0, 0}, {100, 100}, &clicks);
    Step();
    EXPECT_FALSE(eng::Input::PointerHeld());
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

} // namespace
