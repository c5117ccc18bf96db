// Layout of RectTransforms (anchors, pivots, stretching, parent resizes), the canvas scale
// factor, and conversions between screen points and rect space through overlay and camera canvases.

#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiTestScene.h"

namespace {

using eng::RectTransform;
using glm::vec2;
using ui_test::UiTest;

void ExpectVec2(vec2 actual, vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

vec2 LocalXY(const RectTransform& rt) {
    const glm::vec3& p = rt.GetTransform().LocalPosition();
    return {p.x, p.y};
}

class RectLayout : public testing_support::EngineTest {
protected:
    /// A 400×300 parent box at the origin (no canvas: plain layout).
    RectTransform& MakeParent(vec2 pivot = vec2(0.5f)) {
        eng::Entity* e = eng::Entity::Create("Parent");
        auto& rt = e->AddComponent<RectTransform>();
        rt.SetPivot(pivot);
        rt.SetSizeDelta({400, 300});
        return rt;
    }
    static RectTransform& MakeChild(RectTransform& parent, const char* name = "Child") {
        return eng::Entity::Create(name, &parent.GetEntity())->AddComponent<RectTransform>();
    }
};

TEST_F(RectLayout, AnchorsPivotsAndStretchPlaceTheRect) {
    struct Case {
        const char* name;
        vec2 parentPivot, anchorMin, anchorMax, pivot, anchored, sizeDelta;
        vec2 local, size;
    };
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {0, 0}, {100, 50}},
        {"top-left corner", {.5f, .5f}, {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {-190, 130}, {100, 50}},
        {"bottom-right corner", {.5f, .5f}, {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {80, 40}, {195, -145}, {80, 40}},
        {"full stretch", {.5f, .5f}, {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0}, {400, 300}},
        {"stretch minus margins",
         {.5f, .5f},
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-40, -20},
         {0, 0},
         {360, 280}},
        {"top bar", {.5f, .5f}, {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, {0, 150}, {400, 80}},
        {"stretched, pivot off centre",
         {.5f, .5f},
         {0, 0},
         {1, 1},
         {0, 0},
         {0, 0},
         {0, 0},
         {-200, -150},
         {400, 300}},
        {"parent pivot bottom-left",
         {0, 0},
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {10, 0},
         {20, 20},
         {210, 150},
         {20, 20}},
        {"parent pivot top-right, child top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {1, 1},
         {0, 0},
         {20, 20},
         {0, 0},
         {20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& parent = MakeParent(c.parentPivot);
        auto& child = MakeChild(parent);
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetSizeDelta(c.sizeDelta);
        child.SetAnchoredPosition(c.anchored);
        ExpectVec2(LocalXY(child), c.local);
        ExpectVec2(child.Size(), c.size);
        ExpectVec2(child.GetRect().Min(), -c.pivot * c.size);
        ExpectVec2(child.AnchoredPosition(), c.anchored);
        eng::Engine::Reset();
    }
}

TEST_F(RectLayout, WorldCornersRunClockwiseFromBottomLeftAndFollowRotationAndScale) {
    auto& parent = MakeParent();
    auto& child = MakeChild(parent);
    child.SetSizeDelta({100, 50});
    child.SetAnchoredPosition({20, 10});
    child.GetTransform().SetLocalScale({2, 2, 1});
    glm::vec3 corners[4];
    child.GetWorldCorners(corners);
    ExpectVec2(vec2(corners[0]), {-80, -40});
    ExpectVec2(vec2(corners[1]), {-80, 60});
    ExpectVec2(vec2(corners[2]), {120, 60});
    ExpectVec2(vec2(corners[3]), {120, -40});

    child.GetTransform().SetLocalScale({1, 1, 1});
    child.GetTransform().SetLocalEulerAngles({0, 0, 90});
    child.GetWorldCorners(corners);
    ExpectVec2(vec2(corners[0]), {20 + 25, 10 - 50}); // local (-50, -25) turned a quarter left
}

TEST_F(RectLayout, ParentResizeReappliesTheWholeSubtree) {
    auto& parent = MakeParent();
    auto& panel = MakeChild(parent, "Panel");
    panel.SetAnchors({0, 0}, {1, 1});
    panel.SetOffsets({10, 20}, {-30, -40});
    auto& badge = MakeChild(panel, "Badge");
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    badge.SetSizeDelta({30, 30});
    glm::vec3 p = badge.GetTransform().LocalPosition();
    badge.GetTransform().SetLocalPosition({p.x, p.y, -3}); // z belongs to the Transform

    ExpectVec2(panel.Size(), {360, 240});
    ExpectVec2(LocalXY(panel), {-10, -10});
    ExpectVec2(panel.OffsetMin(), {10, 20});
    ExpectVec2(panel.OffsetMax(), {-30, -40});

    parent.SetSizeDelta({600, 500});
    ExpectVec2(panel.Size(), {560, 440});
    ExpectVec2(panel.OffsetMin(), {10, 20});
    ExpectVec2(panel.OffsetMax(), {-30, -40});
    ExpectVec2(LocalXY(panel), {-10, -10});
    // The badge sticks to the panel's top-right corner, and keeps the z it was given.
    ExpectVec2(LocalXY(badge), {280, 220});
    EXPECT_FLOAT_EQ(badge.GetTransform().LocalPosition().z, -3.0f);
    // Moved by hand (as a tween does): the move counts as part of the anchored position.
    ExpectVec2(badge.AnchoredPosition(), {0, 0});
    badge.GetTransform().SetLocalPosition({270, 200, -3});
    ExpectVec2(badge.AnchoredPosition(), {-10, -20});
    parent.SetSizeDelta({400, 300});
    ExpectVec2(LocalXY(badge), {180 - 10, 120 - 20});

    // SetSize works under stretched anchors by solving for the size delta.
    panel.SetSize({100, 100});
    ExpectVec2(panel.Size(), {100, 100});
    ExpectVec2(panel.SizeDelta(), {-300, -200});
}

TEST_F(RectLayout, PivotChangeMovesChildrenButAnchoredMoveDoesNot) {
    auto& parent = MakeParent();
    auto& child = MakeChild(parent);
    child.SetAnchors({0, 0}, {0, 0});
    child.SetSizeDelta({10, 10});
    const vec2 before = LocalXY(child);
    parent.SetAnchoredPosition({50, 50});
    ExpectVec2(LocalXY(child), before);
    parent.SetPivot({0, 0});
    ExpectVec2(LocalXY(child), {0, 0}); // the parent's rect now starts at its pivot
}

TEST_F(RectLayout, AnAnchoredPositionCountsFromTheParentAsItIsNow) {
    // A child anchored over the left half of a 400×300 parent, pivot centred: its reference
    // point sits at (-100, 0). Each change moves that point; the next placement must use it.
    struct Case {
        const char* name;
        std::function<void(RectTransform& parent, RectTransform& child, RectTransform& other)> change;
        vec2 local;
    };
    const Case cases[] = {
        {"nothing", [](RectTransform&, RectTransform&, RectTransform&) {}, {-97, 4}},
        {"parent's pivot",
         [](RectTransform& p, RectTransform&, RectTransform&) {
             p.SetPivot({0, 0});
         },
         {103, 154}},
        {"parent's size",
         [](RectTransform& p, RectTransform&, RectTransform&) {
             p.SetSizeDelta({600, 500});
         },
         {-147, 4}},
        {"own anchors",
         [](RectTransform&, RectTransform& c, RectTransform&) {
             c.SetAnchors({0, 0}, {1, 1});
         },
         {3, 4}},
        {"own pivot",
         [](RectTransform&, RectTransform& c, RectTransform&) {
             c.SetPivot({0, 0});
         },
         {-197, -146}},
        {"reparented",
         [](RectTransform&, RectTransform& c, RectTransform& o) {
             c.GetEntity().SetParent(&o.GetEntity(), false);
         },
         {-22, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine::Reset();
        auto& parent = MakeParent();
        auto& child = MakeChild(parent);
        auto& other = eng::Entity::Create("Other")->AddComponent<RectTransform>(); // 100×100
        child.SetAnchors({0, 0}, {0.5f, 1});
        child.SetAnchoredPosition({3, 4});
        ExpectVec2(LocalXY(child), {-97, 4});
        c.change(parent, child, other);
        child.SetAnchoredPosition({3, 4});
        ExpectVec2(LocalXY(child), c.local);
    }
}

class CanvasScale : public UiTest {};

TEST_F(CanvasScale, FactorMatchesWidthOnTallScreensAndHeightOnWideOnes) {
    struct Case {
        int w, h;
        float factor;
        vec2 size;
    };
    const Case cases[] = {
        {540, 960, 1.0f, {540, 960}},            // the reference
        {1080, 1920, 2.0f, {540, 960}},          // same aspect, twice the pixels
        {1080, 2400, 2.0f, {540, 1200}},         // taller phone: full width, more height
        {768, 1024, 1.0666667f, {720, 960}},     // tablet: full height, more width
        {1920, 1080, 1.125f, {1706.6667f, 960}}, // landscape desktop window
        {720, 1280, 4.0f / 3.0f, {540, 960}},    // exactly 9:16 either way
    };
    auto& canvas = MakeCanvas("Canvas");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        eng::Screen::SetSize(c.w, c.h);
        Step();
        EXPECT_NEAR(canvas.ScaleFactor(), c.factor, 1e-4f);
        ExpectVec2(canvas.GetRectTransform()->Size(), c.size, 1e-2f);
        const eng::Transform& t = canvas.GetTransform();
        ExpectVec2(vec2(t.LocalPosition()), {c.w / 2.0f, c.h / 2.0f});
        EXPECT_NEAR(t.LocalScale().x, c.factor, 1e-4f);
        EXPECT_NEAR(t.LocalScale().y, c.factor, 1e-4f);
    }
    canvas.scaleWithScreenSize = false;
    Step();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
    ExpectVec2(canvas.GetRectTransform()->Size(), {720, 1280});
}

TEST_F(CanvasScale, AScreenOverlayPutsBackWhateverWasChangedOnIt) {
    // The screen drives a root overlay every frame: whatever moved it, resized it or changed
    // how it scales since the last frame, the next frame has it follow the screen again.
    struct Case {
        const char* name;
        std::function<void(eng::Canvas&)> change;
        float factor = 2.0f; // a 1080×1920 screen over the 540×960 reference
        vec2 size{540, 960};
    };
    using Canvas = eng::Canvas;
    const Case cases[] = {
        {"moved",
         [](Canvas& c) {
             c.GetTransform().SetLocalPosition({1, 2, 3});
         }},
        {"turned",
         [](Canvas& c) {
             c.GetTransform().SetLocalEulerAngles({0, 0, 30});
         }},
        {"scaled", [](Canvas& c) { c.GetTransform().SetLocalScale(glm::vec3(3.0f)); }},
        {"rect resized",
         [](Canvas& c) {
             c.GetRectTransform()->SetSizeDelta({10, 10});
         }},
        {"rect pivot",
         [](Canvas& c) {
             c.GetRectTransform()->SetPivot({0, 0});
         }},
        {"rect placed",
         [](Canvas& c) {
             c.GetRectTransform()->SetAnchoredPosition({7, 7});
         }},
        {"reference resolution",
         [](Canvas& c) {
             c.referenceResolution = {270, 480};
         },
         4.0f,
         {270, 480}},
        {"scaling off", [](Canvas& c) { c.scaleWithScreenSize = false; }, 1.0f, {1080, 1920}},
        {"screen resized", [](Canvas&) { eng::Screen::SetSize(540, 960); }, 1.0f, {540, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine::Reset();
        eng::Screen::SetSize(1080, 1920);
        auto& canvas = MakeCanvas("Canvas");
        Step(2);
        c.change(canvas);
        Step();
        const eng::Transform& t = canvas.GetTransform();
        const vec2 pixels(eng::Screen::Width(), eng::Screen::Height());
        EXPECT_EQ(t.LocalPosition(), glm::vec3(pixels * 0.5f, 0.0f));
        EXPECT_EQ(t.LocalRotation(), glm::quat(1, 0, 0, 0));
        EXPECT_EQ(t.LocalScale(), glm::vec3(c.factor));
        ExpectVec2(canvas.GetRectTransform()->Size(), c.size);
    }
}

TEST_F(CanvasScale, AWorldSpaceCanvasKeepsItsOwnTransformAndSize) {
    auto& canvas = MakeCanvas("World");
    eng::Entity* child = MakeBox(&canvas.GetEntity(), "Child", {0, 0}, {10, 10});
    auto& childRt = *child->GetComponent<RectTransform>();
    childRt.SetAnchors({1, 1}, {1, 1});
    eng::Screen::SetSize(1080, 1920);
    Step();
    canvas.renderMode = eng::Canvas::RenderMode::WorldSpace;
    canvas.GetTransform().SetLocalPosition({3, 4, 5});
    canvas.GetTransform().SetLocalScale(glm::vec3(0.01f));
    canvas.GetRectTransform()->SetSizeDelta({200, 100});
    Step();
    EXPECT_EQ(canvas.GetTransform().LocalPosition(), glm::vec3(3, 4, 5));
    EXPECT_EQ(canvas.GetTransform().LocalScale(), glm::vec3(0.01f));
    ExpectVec2(canvas.GetRectTransform()->Size(), {200, 100});
    ExpectVec2(LocalXY(childRt), {100, 50}); // re-laid in the new rect
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
}

TEST_F(CanvasScale, NestedCanvasesShareTheRootsFactorAndLayers) {
    auto& root = MakeCanvas("Root", 3);
    eng::Entity* popup = eng::Entity::Create("Popup", &root.GetEntity());
    popup->AddComponent<RectTransform>();
    auto& nested = popup->AddComponent<eng::Canvas>();
    eng::Entity* inner = eng::Entity::Create("Inner", &root.GetEntity());
    inner->AddComponent<RectTransform>();
    auto& plain = inner->AddComponent<eng::Canvas>();
    nested.overrideSorting = true;
    nested.sortingOrder = -1;
    eng::Screen::SetSize(1080, 1920);
    Step();
    EXPECT_FALSE(nested.IsRootCanvas());
    EXPECT_FLOAT_EQ(nested.ScaleFactor(), 2.0f);
    EXPECT_EQ(plain.LayerCanvas(), &root);
    EXPECT_EQ(plain.EffectiveSortingOrder(), 3);
    // Layers: the nested one with its own order first, the plain nested canvas is none.
    const auto layers = eng::Canvas::AllSorted();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0], &nested);
    EXPECT_EQ(layers[1], &root);
}

TEST_F(CanvasScale, SizesFollowEveryChangeAboveThemAtOnce) {
    // Root canvas 540×960 > Panel (stretched) > Half (lower-left quarter) > Leaf (stretched, 10
    // in); beside them a plain 200×100 box and a bare entity. Each change is read straight away,
    // with no frame in between, after the sizes were asked once before it.
    struct Tree {
        RectTransform *panel, *half, *leaf, *other;
        eng::Entity* bare;
    };
    struct Case {
        const char* name;
        std::function<void(Tree&)> change;
        vec2 leaf;
    };
    const Case cases[] = {
        {"nothing", [](Tree&) {}, {260, 470}},
        {"reparented under another rect",
         [](Tree& t) { t.half->GetEntity().SetParent(&t.other->GetEntity(), false); },
         {90, 40}},
        {"parent's size delta",
         [](Tree& t) {
             t.panel->SetSizeDelta({-40, -60});
         },
         {240, 440}},
        {"grandparent's anchors",
         [](Tree& t) {
             t.panel->SetAnchors({0, 0}, {0.5f, 1});
         },
         {125, 470}},
        {"grandparent's offsets",
         [](Tree& t) {
             t.panel->SetOffsets({20, 0}, {0, -60});
         },
         {250, 440}},
        {"screen resized",
         [](Tree&) {
             eng::Screen::SetSize(1080, 2400);
             Step();
         },
         {260, 590}},
        {"moved under an entity without a rect",
         [](Tree& t) { t.leaf->GetEntity().SetParent(t.bare, false); },
         {-10, -10}},
        {"a rect added to that entity",
         [](Tree& t) {
             t.leaf->GetEntity().SetParent(t.bare, false);
             (void)t.leaf->Size();
             t.bare->AddComponent<RectTransform>().SetSizeDelta({50, 30});
         },
         {40, 20}},
        {"parent's rect destroyed", [](Tree& t) { eng::Destroy(t.half); }, {-10, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine::Reset();
        eng::Screen::SetSize(540, 960);
        auto& canvas = MakeCanvas("Canvas");
        Tree t{};
        t.panel = MakeBox(&canvas.GetEntity(), "Panel", {0, 0}, {0, 0})->GetComponent<RectTransform>();
        t.panel->SetAnchors({0, 0}, {1, 1});
        t.half = MakeBox(&t.panel->GetEntity(), "Half", {0, 0}, {0, 0})->GetComponent<RectTransform>();
        t.half->SetAnchors({0, 0}, {0.5f, 0.5f});
        t.leaf = MakeBox(&t.half->GetEntity(), "Leaf", {0, 0}, {-10, -10})->GetComponent<RectTransform>();
        t.leaf->SetAnchors({0, 0}, {1, 1});
        t.other = MakeBox(nullptr, "Other", {0, 0}, {200, 100})->GetComponent<RectTransform>();
        t.bare = eng::Entity::Create("Bare", &canvas.GetEntity());
        Step();
        ExpectVec2(t.leaf->Size(), {260, 470});
        ExpectVec2(t.half->Size(), {270, 480});
        c.change(t);
        ExpectVec2(t.leaf->Size(), c.leaf);
    }
}

TEST_F(CanvasScale, ACanvasStopsAndStartsFollowingTheScreenWithItsRootState) {
    // A root canvas inside a plain 200×100 rect takes the screen's size and centre. Switched
    // off, made a world canvas or put under another canvas it no longer does, so a resize of
    // the screen leaves it as it was; undone, it follows again from the next frame.
    using Change = std::function<void(eng::Canvas&, eng::Entity & holder)>;
    struct Case {
        const char* name;
        Change release, takeBack;
    };
    const Case cases[] = {
        {"switched off", [](eng::Canvas& c, eng::Entity&) { c.SetEnabled(false); },
         [](eng::Canvas& c, eng::Entity&) { c.SetEnabled(true); }},
        {"world space",
         [](eng::Canvas& c, eng::Entity&) { c.renderMode = eng::Canvas::RenderMode::WorldSpace; },
         [](eng::Canvas& c, eng::Entity&) { c.renderMode = eng::Canvas::RenderMode::ScreenSpaceOverlay; }},
        {"a canvas above", [](eng::Canvas&, eng::Entity& holder) { holder.AddComponent<eng::Canvas>(); },
         [](eng::Canvas&, eng::Entity& holder) { holder.GetComponent<eng::Canvas>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine::Reset();
        eng::Screen::SetSize(540, 960);
        eng::Entity* holder = MakeBox(nullptr, "Holder", {0, 0}, {200, 100});
        eng::Entity* inner = eng::Entity::Create("Inner", holder);
        auto& rt = inner->AddComponent<RectTransform>();
        auto& canvas = inner->AddComponent<eng::Canvas>();
        Step();
        ExpectVec2(rt.Size(), {540, 960});
        ExpectVec2(LocalXY(rt), {270, 480});
        c.release(canvas, *holder);
        eng::Entity::Create("Elsewhere"); // the rest of the scene changes meanwhile
        eng::Screen::SetSize(1080, 2400); // a following canvas is 540×1200 at (540, 1200)
        Step();
        ExpectVec2(rt.Size(), {540, 960});
        ExpectVec2(LocalXY(rt), {270, 480});
        c.takeBack(canvas, *holder);
        Step();
        ExpectVec2(rt.Size(), {540, 1200});
        ExpectVec2(LocalXY(rt), {540, 1200});
    }
}

TEST_F(CanvasScale, ScreenOverlaysDrawOverWorldCanvasesWhateverTheirOrder) {
    auto& menu = MakeCanvas("Menu", 1);
    eng::Entity* label = eng::Entity::Create("WorldLabel");
    label->SetActive(false); // a world canvas must know its mode before it wakes
    label->AddComponent<RectTransform>();
    auto& world = label->AddComponent<eng::Canvas>();
    world.renderMode = eng::Canvas::RenderMode::WorldSpace;
    world.sortingOrder = 60;
    label->SetActive(true);
    Step();
    const auto layers = eng::Canvas::AllSorted();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0], &world);
    EXPECT_EQ(layers[1], &menu);
}

TEST_F(CanvasScale, GraphicsComeInHierarchyOrderWithoutOverrideLayers) {
    auto& canvas = MakeCanvas("Canvas");
    eng::Entity* root = &canvas.GetEntity();
    eng::Entity* a = MakeBox(root, "A", {0, 0}, {10, 10});
    eng::Entity* a1 = MakeBox(a, "A1", {0, 0}, {10, 10});
    eng::Entity* layer = MakeBox(root, "Layer", {0, 0}, {10, 10});
    layer->AddComponent<eng::Canvas>().overrideSorting = true;
    MakeBox(layer, "InLayer", {0, 0}, {10, 10});
    eng::Entity* hidden = MakeBox(root, "Hidden", {0, 0}, {10, 10});
    eng::Entity* b = MakeBox(root, "B", {0, 0}, {10, 10});
    hidden->SetActive(false);
    auto names = [](const std::vector<eng::Graphic*>& graphics) {
        std::vector<std::string> out;
        for (auto* g : graphics) out.push_back(g->GetEntity().Name());
        return out;
    };
    EXPECT_EQ(names(canvas.Graphics()), (std::vector<std::string>{"A", "A1", "B"}));
    EXPECT_EQ(names(layer->GetComponent<eng::Canvas>()->Graphics()),
              (std::vector<std::string>{"Layer", "InLayer"}));
    b->SetAsFirstSibling();
    a1->SetParent(b, false);
    EXPECT_EQ(names(canvas.Graphics()), (std::vector<std::string>{"B", "A1", "A"}));
}

class ScreenConversion : public UiTest {};

TEST_F(ScreenConversion, OverlayCanvasMapsScreenPointsAtAnyScreenSize) {
    auto& canvas = MakeCanvas("Canvas");
    eng::Entity* e = eng::Entity::Create("Card", &canvas.GetEntity());
    auto& card = e->AddComponent<RectTransform>();
    card.SetAnchors({0, 1}, {0, 1});
    card.SetPivot({0, 1});
    card.SetSizeDelta({100, 60});
    card.SetAnchoredPosition({20, -30});

    struct Case {
        int w, h;
        vec2 topLeft; // the card's top-left corner on screen
        float factor;
    };
    const Case cases[] = {
        {540, 960, {20, 930}, 1.0f},
        {1920, 1080, {960 - 1.125f * (1706.6667f / 2 - 20), 540 + 1.125f * (480 - 30)}, 1.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        eng::Screen::SetSize(c.w, c.h);
        Step(); // the canvas follows the screen before anything reads it
        glm::vec3 corners[4];
        card.GetWorldCorners(corners);
        ExpectVec2(eng::RectTransformUtility::WorldToScreenPoint(nullptr, corners[1]), c.topLeft, 1e-2f);

        const vec2 screen = c.topLeft + c.factor * vec2(50, -30);
        vec2 local;
        ASSERT_TRUE(
            eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(card, screen, nullptr, local));
        ExpectVec2(local, {50, -30}, 1e-2f);
        EXPECT_TRUE(eng::RectTransformUtility::RectangleContainsScreenPoint(card, screen, nullptr));
        EXPECT_FALSE(eng::RectTransformUtility::RectangleContainsScreenPoint(
            card, c.topLeft + c.factor * vec2(101, -30), nullptr));
        EXPECT_FALSE(eng::RectTransformUtility::RectangleContainsScreenPoint(
            card, c.topLeft + c.factor * vec2(50, 1), nullptr));
        ExpectVec2(vec2(canvas.FromScreen(screen)), screen, 1e-3f);
    }
}

TEST_F(ScreenConversion, CameraCanvasLiesOnItsPlaneAndFillsTheView) {
    eng::Entity* camEntity = eng::Entity::Create("Camera");
    auto& camera = camEntity->AddComponent<eng::Camera>();
    camEntity->GetTransform().SetLocalPosition({3, -2, -10});
    auto& canvas = MakeCanvas("Canvas");
    canvas.renderMode = eng::Canvas::RenderMode::ScreenSpaceCamera;
    canvas.planeDistance = 50;
    eng::Entity* e = MakeBox(&canvas.GetEntity(), "Box", {100, 50}, {40, 40});
    eng::Screen::SetSize(1080, 1920);
    Step();

    EXPECT_EQ(canvas.EventCamera(), &camera);
    EXPECT_NEAR(canvas.GetTransform().Position().z, 40.0f, 1e-4f);
    // Canvas units → pixels by the scale factor, centred on the screen, whatever the camera's size.
    const auto* rt = e->GetComponent<RectTransform>();
    const glm::vec3 centre = rt->GetTransform().Position();
    ExpectVec2(vec2(canvas.ToScreen(centre)), {540 + 200, 960 + 100}, 1e-2f);
    vec2 local;
    ASSERT_TRUE(eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {740 + 30, 1060 - 10},
                                                                              &camera, local));
    ExpectVec2(local, {15, -5}, 1e-2f);
    const glm::vec3 back = canvas.FromScreen({740, 1060});
    EXPECT_NEAR(glm::distance(back, centre), 0.0f, 1e-3f);
    // The affine matrix agrees with the point conversion.
    const glm::vec4 m = camera.WorldToScreenMatrix() * glm::vec4(centre, 1.0f);
    ExpectVec2(vec2(m), vec2(camera.WorldToScreenPoint(centre)), 1e-2f);
}

TEST(CameraMatrix, MatchesWorldToScreenPointForMovedAndTurnedCameras) {
    eng::Engine::Reset();
    eng::Screen::SetSize(720, 1280);
    eng::Entity* e = eng::Entity::Create("Camera");
    auto& camera = e->AddComponent<eng::Camera>();
    camera.orthographicSize = 7;
    e->GetTransform().SetLocalPosition({3, -2, -10});
    e->GetTransform().SetLocalEulerAngles({0, 0, 30});
    const glm::mat4 m = camera.WorldToScreenMatrix();
    for (glm::vec3 p : {glm::vec3(0), glm::vec3(4, 5, 0), glm::vec3(-8, 1, 20)}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        const glm::vec3 expected = camera.WorldToScreenPoint(p);
        const glm::vec3 got = glm::vec3(m * glm::vec4(p, 1.0f));
        EXPECT_NEAR(got.x, expected.x, 1e-2f);
        EXPECT_NEAR(got.y, expected.y, 1e-2f);
        EXPECT_NEAR(got.z, expected.z, 1e-3f);
    }
    eng::Engine::Reset();
    eng::Screen::SetSize(540, 960);
}

} // namespace
