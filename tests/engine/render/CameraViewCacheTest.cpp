// A camera keeps its view matrix while it stays where it is. Whatever moves it (its own
// transform or a parent's) must show at once in every conversion, to the bit as a fresh one.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

namespace {

using eng::Camera;

glm::mat4 FreshView(const Camera& camera) {
    const eng::Transform& t = camera.GetTransform();
    return glm::inverse(glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation()));
}

glm::vec3 FreshScreenToWorld(const Camera& camera, const glm::vec3& screen) {
    const float halfH = camera.orthographicSize;
    const float halfW = camera.orthographicSize * camera.Aspect();
    const float vx = (screen.x / static_cast<float>(eng::Screen::Width()) - 0.5f) * 2.0f * halfW;
    const float vy = (screen.y / static_cast<float>(eng::Screen::Height()) - 0.5f) * 2.0f * halfH;
    return glm::vec3(glm::inverse(FreshView(camera)) * glm::vec4(vx, vy, screen.z, 1.0f));
}

class CameraViewCacheTest : public testing_support::EngineTest {};

TEST_F(CameraViewCacheTest, EveryMoveReachesTheConversions) {
    eng::Entity* rig = eng::Entity::Create("Rig");
    eng::Entity* entity = eng::Entity::Create("Camera", rig);
    Camera* camera = &entity->AddComponent<Camera>();

    struct Move {
        const char* what;
        void (*apply)(eng::Entity* rig, eng::Entity* camera);
    };
    const Move moves[] = {
        {"nothing", [](eng::Entity*, eng::Entity*) {}},
        {"camera moved",
         [](eng::Entity*, eng::Entity* c) {
             c->GetTransform().SetLocalPosition({3.0f, -2.0f, -10.0f});
         }},
        {"camera turned",
         [](eng::Entity*, eng::Entity* c) {
             c->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
         }},
        {"parent moved",
         [](eng::Entity* r, eng::Entity*) {
             r->GetTransform().SetLocalPosition({-7.0f, 1.5f, 0.0f});
         }},
        {"parent turned",
         [](eng::Entity* r, eng::Entity*) {
             r->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -45.0f});
         }},
        {"camera moved from +0 to -0",
         [](eng::Entity* r, eng::Entity* c) {
             r->GetTransform().SetLocalPosition(glm::vec3(0.0f));
             r->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
             c->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
             c->GetTransform().SetLocalPosition({-0.0f, 0.0f, 0.0f});
         }},
    };
    const glm::vec3 screen(100.0f, 40.0f, 10.0f);
    const glm::vec3 world(1.0f, 2.0f, 0.0f);
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        (void)camera->ScreenToWorldPoint(screen); // cache the old view first
        m.apply(rig, entity);
        EXPECT_EQ(camera->ViewMatrix(), FreshView(*camera));
        EXPECT_EQ(camera->ScreenToWorldPoint(screen), FreshScreenToWorld(*camera, screen));
        const glm::vec3 view = glm::vec3(FreshView(*camera) * glm::vec4(world, 1.0f));
        EXPECT_EQ(camera->WorldToScreenPoint(world).z, view.z);
    }
}

} // namespace
