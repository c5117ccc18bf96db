// World matrices and rotations are kept until a transform or one above it changes. Every way of changing one
// (local setters, world setters, a new parent, a root moved among the roots) must show at once
// in everything below, exactly as a fresh product of the local matrices.

#include <cmath>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

namespace {

// Root first, as the uncached chain multiplies (same order, so the same bits).
glm::mat4 FreshWorld(const eng::Transform& t) {
    const eng::Transform* parent = t.Parent();
    return parent ? FreshWorld(*parent) * t.LocalMatrix() : t.LocalMatrix();
}

glm::quat FreshRotation(const eng::Transform& t) {
    const eng::Transform* parent = t.Parent();
    return parent ? FreshRotation(*parent) * t.LocalRotation() : t.LocalRotation();
}

class TransformCacheTest : public testing_support::EngineTest {};

TEST_F(TransformCacheTest, EveryChangeReachesTheLeaf) {
    eng::Entity* root = eng::Entity::Create("Root");
    eng::Entity* mid = eng::Entity::Create("Mid", root);
    eng::Entity* leaf = eng::Entity::Create("Leaf", mid);
    eng::Entity* other = eng::Entity::Create("Other");
    other->GetTransform().SetLocalPosition({100.0f, 0.0f, 0.0f});
    leaf->GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});

    struct Change {
        const char* what;
        void (*apply)(eng::Entity* root, eng::Entity* mid, eng::Entity* leaf, eng::Entity* other);
    };
    const Change changes[] = {
        {"root moved",
         [](eng::Entity* r, eng::Entity*, eng::Entity*, eng::Entity*) {
             r->GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
         }},
        {"mid rotated",
         [](eng::Entity*, eng::Entity* m, eng::Entity*, eng::Entity*) {
             m->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
         }},
        {"root scaled",
         [](eng::Entity* r, eng::Entity*, eng::Entity*, eng::Entity*) {
             r->GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
         }},
        {"mid placed in world space",
         [](eng::Entity*, eng::Entity* m, eng::Entity*, eng::Entity*) {
             m->GetTransform().SetPosition({-4.0f, 7.0f, 0.0f});
             m->GetTransform().SetRotation(glm::angleAxis(0.5f, glm::vec3(0, 0, 1)));
         }},
        {"mid under another parent, local kept",
         [](eng::Entity*, eng::Entity* m, eng::Entity*, eng::Entity* o) { m->SetParent(o, false); }},
        {"mid back to the roots",
         [](eng::Entity*, eng::Entity* m, eng::Entity*, eng::Entity*) { m->SetParent(nullptr, false); }},
        {"a moved root keeps its world",
         [](eng::Entity*, eng::Entity* m, eng::Entity*, eng::Entity*) { m->SetAsFirstSibling(); }},
        {"root set to what it has: the kept matrices hold",
         [](eng::Entity* r, eng::Entity*, eng::Entity*, eng::Entity*) {
             eng::Transform& t = r->GetTransform();
             t.SetLocalPosition(t.LocalPosition());
             t.SetLocalRotation(t.LocalRotation());
             t.SetLocalScale(t.LocalScale());
         }},
        {"root moved from +0 to -0: another value, however equal",
         [](eng::Entity* r, eng::Entity*, eng::Entity*, eng::Entity*) {
             r->GetTransform().SetLocalPosition({5.0f, 0.0f, 0.0f});
             (void)r->GetTransform().LocalToWorldMatrix();
             r->GetTransform().SetLocalPosition({5.0f, -0.0f, 0.0f});
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        (void)leaf->GetTransform().LocalToWorldMatrix(); // cache the old state first
        (void)leaf->GetTransform().Rotation();
        c.apply(root, mid, leaf, other);
        EXPECT_EQ(leaf->GetTransform().LocalToWorldMatrix(), FreshWorld(leaf->GetTransform()));
        EXPECT_EQ(leaf->GetTransform().Position(), glm::vec3(FreshWorld(leaf->GetTransform())[3]));
        EXPECT_EQ(leaf->GetTransform().Rotation(), FreshRotation(leaf->GetTransform()));
    }
    // The last change is kept to the bit although it compares equal.
    EXPECT_TRUE(std::signbit(root->GetTransform().LocalPosition().y));
}

// The matrix, the rotation and the position are kept on their own: one may be cached while the
// others were never asked for, and a change above must still reach it.
TEST_F(TransformCacheTest, OneCachedAloneIsForgottenToo) {
    const char* const alone[] = {"matrix", "rotation", "position"};
    for (int cached = 0; cached < 3; ++cached) {
        SCOPED_TRACE(alone[cached]);
        eng::Entity* root = eng::Entity::Create("Root");
        eng::Entity* mid = eng::Entity::Create("Mid", root);
        eng::Entity* leaf = eng::Entity::Create("Leaf", mid);
        leaf->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
        const eng::Transform& t = leaf->GetTransform();
        if (cached == 0)
            (void)t.LocalToWorldMatrix();
        else if (cached == 1)
            (void)t.Rotation();
        else
            (void)t.Position();
        root->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        EXPECT_EQ(t.LocalToWorldMatrix(), FreshWorld(t));
        EXPECT_EQ(t.Rotation(), FreshRotation(t));
        EXPECT_EQ(t.Position(), glm::vec3(FreshWorld(*t.Parent()) * glm::vec4(t.LocalPosition(), 1.0f)));
    }
}

} // namespace
