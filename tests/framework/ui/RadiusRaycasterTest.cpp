// The radius raycaster and its scene-wide handler, driven through the real input path: taps are
// queued on eng::Input and the EventSystem delivers the click to the one winning target.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "framework/common/BrevantTAVIKGeneralHelper.h"
#include "framework/ui/PageTestScene.h"

namespace page_test {
namespace {

using Priority = BrevantTAVIKRadiusTouchUI::Priority;
using Raycaster = BrevantTAVIKRadiusRaycaster;

class RadiusRaycasterTest : public PageSceneTest {
protected:
    /// The handler, one overlay layer, and a first frame so every graphic has its depth.
    Raycaster& MakeScene() {
        MakeHandler();
        Raycaster& layer = MakeLayer("Layer");
        return layer;
    }
    eng::Entity* Root(Raycaster& layer) { return &layer.GetEntity(); }

    /// The name of what a tap at `screen` clicked ("" for nothing).
    std::string TapWinner(glm::vec2 screen) {
        m_clicks.clear();
        Tap(screen);
        EXPECT_LE(m_clicks.size(), 1u) << "one touch, one target";
        return m_clicks.empty() ? std::string() : m_clicks.front();
    }
};

TEST_F(RadiusRaycasterTest, TouchRadiusWidensASmallButton) {
    // A 40×40 button at the centre spans x 250..290; the default touch radius is 35 per edge.
    struct Case {
        const char* what;
        bool touchComponent;
        bool globalOverload;
        float x;
        bool hit;
    } const cases[] = {
        {"30 left of the edge, default component", true, false, 220.0f, true},
        {"30 left of the edge, no component", false, false, 220.0f, false},
        {"inside, no component", false, false, 260.0f, true},
        {"just inside the 35 radius", true, false, 215.0f, true},
        {"just outside the 35 radius", true, false, 214.0f, false},
        {"global radius 10 without a component: 9 left", false, true, 241.0f, true},
        {"global radius 10 without a component: 11 left", false, true, 239.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Raycaster& layer = MakeScene();
        layer.m_globalRadiusOverload = c.globalOverload;
        eng::Button& button = MakeButton(Root(layer), "Small", {0.0f, 0.0f});
        if (c.touchComponent) button.GetEntity().AddComponent<BrevantTAVIKRadiusTouchUI>();
        Step();
        EXPECT_EQ(TapWinner({c.x, kCentre.y}), c.hit ? "Small" : "");
        ResetScene();
    }
}

TEST_F(RadiusRaycasterTest, RadiiAreInTheButtonsOwnUnits) {
    // Scaled ×2 the 40×40 button spans 80 pixels (230..310) and 35 units of radius are 70 pixels.
    Raycaster& layer = MakeScene();
    eng::Button& button = MakeButton(Root(layer), "Big", {0.0f, 0.0f});
    button.GetEntity().AddComponent<BrevantTAVIKRadiusTouchUI>();
    button.GetTransform().SetLocalScale(glm::vec3(2.0f, 2.0f, 1.0f));
    Step();
    EXPECT_EQ(TapWinner({230.0f - 65.0f, kCentre.y}), "Big");
    EXPECT_EQ(TapWinner({230.0f - 75.0f, kCentre.y}), "");
}

TEST_F(RadiusRaycasterTest, OverlappingTargetsPickOneByPriorityInnerRectAndDepth) {
    // Two 100×100 buttons overlap around the centre; "Top" is drawn after "Under".
    struct Case {
        const char* what;
        bool underTouch, topTouch;
        Priority underPriority, topPriority;
        bool topInnerShrunk; // Top's real-hit rectangle shrunk by 30 per edge
        const char* winner;
    } const cases[] = {
        {"no components: the later drawn wins", false, false, Priority::Normal, Priority::Normal, false,
         "Top"},
        {"both Normal: the later drawn wins", true, true, Priority::Normal, Priority::Normal, false, "Top"},
        {"High beats Normal regardless of depth", true, true, Priority::High, Priority::Normal, false,
         "Under"},
        {"Low on top never beats a target without a component", false, true, Priority::Normal, Priority::Low,
         false, "Under"},
        {"High on top beats a target without a component", false, true, Priority::Normal, Priority::High,
         false, "Top"},
        {"Normal on top, really hit: depth decides", false, true, Priority::Normal, Priority::Normal, false,
         "Top"},
        {"outside Top's inner rectangle: the real hit below wins", true, true, Priority::Normal,
         Priority::Normal, true, "Under"},
        {"outside Top's inner rectangle, Under without a component", false, true, Priority::Normal,
         Priority::Normal, true, "Under"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Raycaster& layer = MakeScene();
        eng::Button& under = MakeButton(Root(layer), "Under", {-20.0f, 0.0f}, glm::vec2(100.0f));
        eng::Button& top = MakeButton(Root(layer), "Top", {20.0f, 0.0f}, glm::vec2(100.0f));
        if (c.underTouch)
            under.GetEntity().AddComponent<BrevantTAVIKRadiusTouchUI>().m_priority = c.underPriority;
        if (c.topTouch) {
            auto& t = top.GetEntity().AddComponent<BrevantTAVIKRadiusTouchUI>();
            t.m_priority = c.topPriority;
            if (c.topInnerShrunk) {
                t.m_useInnerBorderOffset = true;
                t.m_innerBorderOffsetLeft = t.m_innerBorderOffsetRight = -30.0f;
                t.m_innerBorderOffsetTop = t.m_innerBorderOffsetBottom = -30.0f;
            }
        }
        Step();
        // x = 250: inside both real rectangles (Under 200..300, Top 240..340), 10 units inside
        // Top's left edge, so outside Top's shrunk inner rectangle (270..310).
        EXPECT_EQ(TapWinner({250.0f, kCentre.y}), c.winner);
        ResetScene();
    }
}

TEST_F(RadiusRaycasterTest, HitOnlyThroughRadiiTheNearerRectangleWins) {
    Raycaster& layer = MakeScene();
    // Left spans x 170..210, Right 270..310, both y 460..500; the radii (35) overlap in 235..245.
    MakeButton(Root(layer), "Left", {-80.0f, 0.0f}).GetEntity().AddComponent<BrevantTAVIKRadiusTouchUI>();
    MakeButton(Root(layer), "Right", {20.0f, 0.0f}).GetEntity().AddComponent<BrevantTAVIKRadiusTouchUI>();
    Step();
    EXPECT_EQ(TapWinner({235.0f, kCentre.y}), "Left");         // 25 from Left, 35 from Right
    EXPECT_EQ(TapWinner({244.0f, kCentre.y}), "Right");        // 34 from Left, 26 from Right
    EXPECT_EQ(TapWinner({238.0f, kCentre.y + 30.0f}), "Left"); // corners: 28²+10² against 32²+10²
    EXPECT_EQ(TapWinner({246.0f, kCentre.y}), "Right");        // beyond Left's reach
}

TEST_F(RadiusRaycasterTest, ReversedGraphicsAreSkippedUnlessAllowed) {
    for (bool ignoreReversed : {true, false}) {
        SCOPED_TRACE(ignoreReversed ? "ignoring reversed graphics" : "accepting reversed graphics");
        Raycaster& layer = MakeScene();
        layer.ignoreReversedGraphics = ignoreReversed;
        eng::Button& button = MakeButton(Root(layer), "Flipped", {0.0f, 0.0f});
        button.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        Step();
        EXPECT_EQ(TapWinner(kCentre), ignoreReversed ? "" : "Flipped");
        ResetScene();
    }
}

TEST_F(RadiusRaycasterTest, WinnerAcrossLayersAndDisabledRaycasters) {
    MakeHandler();
    Raycaster& lower = MakeLayer("Lower", 1);
    Raycaster& upper = MakeLayer("Upper", 2);
    // Lower's button really holds the touch point; Upper's is 30 to the right, reached only
    // through its radius.
    MakeButton(&lower.GetEntity(), "LowerButton", {0.0f, 0.0f});
    eng::Button& reach = MakeButton(&upper.GetEntity(), "UpperReach", {50.0f, 0.0f});
    reach.GetEntity().AddComponent<BrevantTAVIKRadiusTouchUI>();
    Step();
    EXPECT_EQ(TapWinner(kCentre), "LowerButton") << "a real hit beats a radius-only hit on a higher layer";

    // Both really hit: the higher layer wins.
    eng::Button& cover = MakeButton(&upper.GetEntity(), "UpperCover", {0.0f, 0.0f});
    Step();
    EXPECT_EQ(TapWinner(kCentre), "UpperCover");

    // Neither really hit: the nearer one wins, even on the lower layer. 50 above the centre:
    // LowerSide (210..250) is 20 + 30 away, UpperReach (300..340) 30 + 30.
    cover.GetEntity().SetActive(false);
    MakeButton(&lower.GetEntity(), "LowerSide", {-40.0f, 0.0f})
        .GetEntity()
        .AddComponent<BrevantTAVIKRadiusTouchUI>();
    Step();
    EXPECT_EQ(TapWinner({270.0f, kCentre.y + 50.0f}), "LowerSide");

    // A switched-off raycaster contributes nothing.
    cover.GetEntity().SetActive(true);
    upper.SetEnabled(false);
    Step();
    EXPECT_EQ(TapWinner(kCentre), "LowerButton");
    EXPECT_EQ(BrevantTAVIKRadiusRaycastHandler::I()->EnabledList().size(), 1u);
    EXPECT_EQ(BrevantTAVIKRadiusRaycastHandler::I()->PoolCount(), BrevantTAVIKRadiusRaycastHandler::kPoolSize)
        << "every record goes back to the pool after a touch";
}

TEST_F(RadiusRaycasterTest, OnlyTheHandlerTalksToTheEventSystem) {
    // A raycaster enabled before the handler exists is listed only after its next enable.
    Raycaster& early = MakeLayer("Early");
    MakeButton(&early.GetEntity(), "EarlyButton", {0.0f, 0.0f});
    BrevantTAVIKRadiusRaycastHandler& handler = MakeHandler();
    Step();
    const auto registered = eng::EventSystem::Raycasters();
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered.front(), &handler);
    EXPECT_TRUE(handler.EnabledList().empty());
    EXPECT_EQ(TapWinner(kCentre), "");

    early.SetEnabled(false);
    early.SetEnabled(true);
    EXPECT_EQ(TapWinner(kCentre), "EarlyButton");
}

TEST_F(RadiusRaycasterTest, ASecondHandlerRemovesItselfAndTheFirstKeepsWorking) {
    // The second one on an entity of its own, or on a page registry root that wakes later
    // (where the game keeps its handler); either way only that component goes.
    for (bool onRegistry : {false, true}) {
        SCOPED_TRACE(onRegistry ? "second on a registry root" : "second on its own entity");
        BrevantTAVIKRadiusRaycastHandler& first = MakeHandler();
        Raycaster& layer = MakeLayer("Layer");
        MakeButton(Root(layer), "Play", {0.0f, 0.0f});
        Step();

        eng::Entity* second = nullptr;
        if (onRegistry) {
            second = MakeRegistry();
            second->AddComponent<BrevantTAVIKRadiusRaycastHandler>();
            second->SetActive(true);
        } else {
            second = &MakeHandler().GetEntity();
        }
        EXPECT_EQ(BrevantTAVIKRadiusRaycastHandler::I(), &first);
        Step();
        const eng::Ref<eng::Entity> stays(second);
        Step();
        ASSERT_TRUE(stays) << "only the handler goes, not its entity";
        EXPECT_EQ(second->GetComponent<BrevantTAVIKRadiusRaycastHandler>(), nullptr);
        if (onRegistry) {
            EXPECT_NE(second->GetComponent<BrevantTAVIKUIHandler>(), nullptr);
        }
        EXPECT_EQ(BrevantTAVIKRadiusRaycastHandler::I(), &first);
        EXPECT_EQ(eng::EventSystem::Raycasters(), std::vector<eng::BaseRaycaster*>{&first});
        EXPECT_EQ(first.EnabledList().size(), 1u) << "the pages stay listed";
        EXPECT_EQ(TapWinner(kCentre), "Play");
        ResetScene();
    }
}

TEST_F(RadiusRaycasterTest, AHandlerDestroyedThisFrameMakesWayForTheNextOne) {
    BrevantTAVIKRadiusRaycastHandler& old = MakeHandler();
    Raycaster& layer = MakeLayer("Layer");
    MakeButton(Root(layer), "Play", {0.0f, 0.0f});
    Step();
    eng::Destroy(&old.GetEntity());
    BrevantTAVIKRadiusRaycastHandler& next = MakeHandler();
    Step();
    EXPECT_EQ(BrevantTAVIKRadiusRaycastHandler::I(), &next);
    EXPECT_EQ(eng::EventSystem::Raycasters(), std::vector<eng::BaseRaycaster*>{&next});
    // A page already enabled joins the new handler at its next enable.
    layer.SetEnabled(false);
    layer.SetEnabled(true);
    EXPECT_EQ(TapWinner(kCentre), "Play");
}

TEST_F(RadiusRaycasterTest, WorldObjectsInFrontOfACameraPageBlockItsTouches) {
    // A page drawn by the camera 100 units in front of it; a 2D collider sits between them
    // right under the page's button, or behind the page.
    using Blocking = Raycaster::BlockingObjects;
    struct Case {
        const char* what;
        Blocking blocking;
        std::uint32_t mask;
        float colliderZ;
        bool hit;
    } const cases[] = {
        {"blocking off", Blocking::None, 0xffffffffu, 0.0f, true},
        {"2D blocking", Blocking::TwoD, 0xffffffffu, 0.0f, false},
        {"all blocking", Blocking::All, 0xffffffffu, 0.0f, false},
        {"3D only: 2D colliders do not block", Blocking::ThreeD, 0xffffffffu, 0.0f, true},
        {"collider's layer outside the mask", Blocking::TwoD, ~(1u << 3), 0.0f, true},
        {"collider on a layer in the mask", Blocking::TwoD, 1u << 3, 0.0f, false},
        {"collider behind the page", Blocking::TwoD, 0xffffffffu, 150.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeHandler();
        eng::Entity* cameraEntity = eng::Entity::Create("Main Camera");
        cameraEntity->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        cameraEntity->AddComponent<eng::Camera>();
        eng::Entity* rock = eng::Entity::Create("Rock");
        rock->GetTransform().SetLocalPosition({0.0f, 0.0f, c.colliderZ});
        auto& collider = rock->AddComponent<eng::CircleCollider2D>();
        collider.SetRadius(0.1f); // about 10 pixels
        collider.SetLayer(3);

        eng::Entity* root = MakeRegistry();
        PageOptions options;
        options.buttons = {{"Behind", {0.0f, 0.0f}}};
        PageA& page = AddPage<PageA>(root, "WorldPage", options);
        page.GetComponent<eng::Canvas>()->renderMode = eng::Canvas::RenderMode::ScreenSpaceCamera;
        auto& raycaster = *page.GetComponent<BrevantTAVIKRadiusRaycaster>();
        raycaster.blockingObjects = c.blocking;
        raycaster.m_BlockingMask = c.mask;
        root->SetActive(true);
        page.Enable(true);
        Step(30);

        Tap(kCentre);
        EXPECT_EQ(page.clicks, c.hit ? std::vector<std::string>{"Behind"} : std::vector<std::string>{});
        // Beside the collider the button is still in reach through its own rectangle.
        page.clicks.clear();
        Tap(kCentre + glm::vec2(15.0f, 0.0f));
        EXPECT_EQ(page.clicks, std::vector<std::string>{"Behind"});
        ResetScene();
    }
}

TEST_F(RadiusRaycasterTest, WithoutAHandlerARaycasterAnswersWhenAskedDirectly) {
    Raycaster& layer = MakeLayer("Alone");
    eng::Button& button = MakeButton(&layer.GetEntity(), "Lonely", {0.0f, 0.0f});
    button.GetEntity().AddComponent<BrevantTAVIKRadiusTouchUI>();
    Step();
    eng::PointerEventData data;
    data.position = {230.0f, kCentre.y};
    std::vector<eng::RaycastResult> hits;
    layer.Raycast(data, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].entity.Get(), &button.GetEntity());
    EXPECT_EQ(hits[0].module.Get(), &layer);
    EXPECT_EQ(hits[0].depth, button.GetComponent<eng::Graphic>()->Depth());

    // Outside the screen nothing is hit, however wide the radius.
    data.position = {-1.0f, kCentre.y};
    hits.clear();
    layer.Raycast(data, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(RadiusRaycasterTest, PointerOverUIFollowsTheWinningTarget) {
    Raycaster& layer = MakeScene();
    MakeButton(Root(layer), "Play", {0.0f, 0.0f}).GetEntity().AddComponent<BrevantTAVIKRadiusTouchUI>();
    Step();
    using Helper = Brevant::TAVIK::BrevantTAVIKGeneralHelper;
    eng::Input::QueuePointerMove({225.0f, kCentre.y});
    Step();
    EXPECT_TRUE(Helper::IsPointerOverUIObject());
    EXPECT_TRUE(Helper::IsPointerOverUIObject("Play"));
    eng::Input::QueuePointerMove({100.0f, 100.0f});
    Step();
    EXPECT_FALSE(Helper::IsPointerOverUIObject());
}

TEST(RadiusRaycasterGeometry, SquaredDistanceToARectangle) {
    const eng::UiRect rect{10.0f, 20.0f, 40.0f, 30.0f}; // x 10..50, y 20..50
    struct Case {
        glm::vec2 p;
        float expected;
    } const cases[] = {
        {{20.0f, 25.0f}, 0.0f},  // inside, off centre
        {{7.0f, 30.0f}, 9.0f},   // 3 left
        {{55.0f, 30.0f}, 25.0f}, // 5 right
        {{30.0f, 52.0f}, 4.0f},  // 2 above
        {{30.0f, 14.0f}, 36.0f}, // 6 below
        {{7.0f, 16.0f}, 25.0f},  // below-left corner: 3, 4
        {{53.0f, 54.0f}, 25.0f}, // above-right corner: 3, 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_FLOAT_EQ(Raycaster::SquaredDistance(c.p, rect), c.expected);
    }
}

TEST(RadiusRaycasterGeometry, GrowingMovesEachEdgeByItsOwnAmount) {
    const eng::UiRect rect{-20.0f, -10.0f, 40.0f, 20.0f};
    const eng::UiRect grown = Raycaster::GrowRect(rect, 1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_FLOAT_EQ(grown.x, -21.0f);
    EXPECT_FLOAT_EQ(grown.Max().x, 23.0f);
    EXPECT_FLOAT_EQ(grown.y, -14.0f);
    EXPECT_FLOAT_EQ(grown.Max().y, 12.0f);
    const eng::UiRect shrunk = Raycaster::GrowRect(rect, -5.0f, -5.0f, -5.0f, -5.0f);
    EXPECT_FLOAT_EQ(shrunk.width, 30.0f);
    EXPECT_FLOAT_EQ(shrunk.height, 10.0f);
    EXPECT_FLOAT_EQ(shrunk.x, -15.0f);
}

} // namespace
} // namespace page_test
