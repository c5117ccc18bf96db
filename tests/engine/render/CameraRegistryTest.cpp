// The main camera comes from the list of enabled cameras that OnEnable/OnDisable keep: after
// every kind of change it must name the camera a scan of the whole scene would name (the first
// active, enabled camera marked main in the order they were added, else the first active one).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

using eng::Camera;

// The rule, read straight off the scene.
Camera* ScanForMain() {
    Camera* fallback = nullptr;
    for (Camera* c : eng::Scene::Current().FindObjectsOfType<Camera>()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->isMain) return c;
        if (!fallback) fallback = c;
    }
    return fallback;
}

class CameraRegistryTest : public testing_support::EngineTest {
protected:
    static Camera& MakeCamera(const std::string& name, bool isMain, eng::Entity* parent = nullptr) {
        auto& camera = eng::Entity::Create(name, parent)->AddComponent<Camera>();
        camera.isMain = isMain;
        return camera;
    }
    static std::string NameOf(const Camera* c) { return c ? c->Name() : "none"; }
};

TEST_F(CameraRegistryTest, MainFollowsEveryChangeLikeAScan) {
    struct Cams {
        eng::Entity* rig;
        Camera *a, *b, *c, *d;
    };
    Cams k{};
    k.rig = eng::Entity::Create("Rig");
    k.a = &MakeCamera("A", false);
    k.b = &MakeCamera("B", true, k.rig);
    k.c = &MakeCamera("C", true);
    k.d = &MakeCamera("D", false, k.rig);

    struct Step {
        const char* what;
        void (*apply)(Cams&);
        const char* expected;
    };
    const Step steps[] = {
        {"start: B is the first marked main", [](Cams&) {}, "B"},
        {"B disabled", [](Cams& x) { x.b->SetEnabled(false); }, "C"},
        {"C unmarked: the first active one", [](Cams& x) { x.c->isMain = false; }, "A"},
        {"A's entity off", [](Cams& x) { x.a->GetEntity().SetActive(false); }, "C"},
        {"B back on keeps its place in order", [](Cams& x) { x.b->SetEnabled(true); }, "B"},
        {"the rig off takes B and D", [](Cams& x) { x.rig->SetActive(false); }, "C"},
        {"D marked and moved out of the rig",
         [](Cams& x) {
             x.d->isMain = true;
             x.d->GetEntity().SetParent(nullptr);
         },
         "D"},
        {"A back; D is still the only marked one", [](Cams& x) { x.a->GetEntity().SetActive(true); }, "D"},
        {"D destroyed: gone before the end of the frame", [](Cams& x) { eng::Destroy(&x.d->GetEntity()); },
         "A"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(k);
        EXPECT_EQ(NameOf(Camera::Main()), step.expected);
        EXPECT_EQ(Camera::Main(), ScanForMain());
    }
    eng::Scene::Current().FlushDestroys();
    EXPECT_EQ(NameOf(Camera::Main()), "A");
    EXPECT_EQ(Camera::AllEnabled().size(), 2u); // A and C
}

TEST_F(CameraRegistryTest, DestroyedAndDetachedCamerasAreNeverMain) {
    {
        // A template's prototype lives outside the scene and never counts.
        auto prototype = eng::Scene::CreateDetached("Prototype");
        prototype->AddComponent<Camera>();
        EXPECT_EQ(Camera::Main(), nullptr);
    }
    Camera& only = MakeCamera("Only", true);
    EXPECT_EQ(Camera::Main(), &only);
    eng::Destroy(&only);
    EXPECT_EQ(Camera::Main(), nullptr) << "a camera waiting to be destroyed is not main";
    eng::Scene::Current().FlushDestroys();
    EXPECT_TRUE(Camera::AllEnabled().empty());

    // A scene change clears everything; the list must not keep dangling cameras.
    MakeCamera("Next", false);
    eng::Scene::Current().Clear(true);
    EXPECT_TRUE(Camera::AllEnabled().empty());
    EXPECT_EQ(Camera::Main(), nullptr);
}

} // namespace
